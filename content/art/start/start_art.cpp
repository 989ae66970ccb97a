// The start screen: a bright concert stage with curtains, spotlights and
// confetti. The titles drawn over it are in content/art/logos/.
#include "content/art/start/start_art.h"

#include <cmath>
#include <string>

#include "content/art/avatar/draw.h"

namespace bs::art {
namespace {

constexpr int kBgW = 1280, kBgH = 720;
constexpr int kStageTop = 496;  // the floor's highest point, with its outline

std::string Star(double cx, double cy, double r, const char* fill, double rot = -90) {
  return Shape(StarPath(cx, cy, r, r * 0.48, rot), fill, r > 20 ? 4 : 3);
}

// An eighth note: head, stem and flag.
std::string Note(double x, double y, double s, const char* fill) {
  const std::string body = "<g transform=\"translate(" + N(x) + "," + N(y) + ") scale(" + N(s) + ")\">" +
                           Ellipse(0, 0, 11, 8, fill, 3.5) +
                           "<path d=\"M9,-2 V-46 Q22,-40 26,-26\" fill=\"none\" stroke=\"" + std::string(kInk) +
                           "\" stroke-width=\"4\" stroke-linecap=\"round\"/></g>";
  return body;
}

// The stage floor with its lit front edge. Also a sprite of its own, laid
// over the band standing on the stage so their feet are behind its edge.
std::string StageFront() {
  std::string b = "<defs><linearGradient id=\"floor\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                  "<stop offset=\"0\" stop-color=\"#b483ff\"/><stop offset=\"1\" stop-color=\"#7a52cc\"/>"
                  "</linearGradient></defs>";
  b += Shape("M-10,560 Q640,500 1290,560 L1290,730 L-10,730 Z", "url(#floor)", 5);
  b += Shape("M-10,600 Q640,545 1290,600 L1290,618 Q640,563 -10,618 Z", "#ffd34a", 0);
  for (int i = 0; i < 9; ++i) b += Circle(80 + i * 140, 655, 9, "#fff0a6", 3);
  return b;
}

std::string Background() {
  std::string b;
  b += "<defs>"
       "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#8fd8ff\"/><stop offset=\"0.55\" stop-color=\"#ffc4e6\"/>"
       "<stop offset=\"1\" stop-color=\"#ffe7a8\"/></linearGradient>"
       "<linearGradient id=\"beam\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#fff6b0\" stop-opacity=\"0.85\"/>"
       "<stop offset=\"1\" stop-color=\"#fff6b0\" stop-opacity=\"0\"/></linearGradient>"
       "</defs>";
  b += "<rect width=\"1280\" height=\"720\" fill=\"url(#sky)\"/>";
  // Sun rays from behind the title.
  const double cx = 640, cy = 250;
  for (int i = 0; i < 16; ++i) {
    const double a0 = (i * 22.5) * M_PI / 180, a1 = (i * 22.5 + 11) * M_PI / 180;
    b += "<path d=\"M" + P(cx, cy) + " L" + P(cx + 1100 * std::cos(a0), cy + 1100 * std::sin(a0)) + " L" +
         P(cx + 1100 * std::cos(a1), cy + 1100 * std::sin(a1)) + " Z\" fill=\"#ffffff\" fill-opacity=\"0.22\"/>";
  }
  // Spotlight beams from the top corners.
  b += "<path d=\"M90,0 L150,0 L560,640 L300,640 Z\" fill=\"url(#beam)\"/>";
  b += "<path d=\"M1130,0 L1190,0 L980,640 L720,640 Z\" fill=\"url(#beam)\"/>";
  b += StageFront();
  // Curtains with folds, tied back on both sides.
  auto curtain = [&](bool left) {
    std::string c = Shape("M-10,-10 L260,-10 Q230,120 170,240 Q120,330 150,420 Q60,470 -10,470 Z", "#ff5a73", 5);
    c += Line("M60,-5 Q70,200 40,440", 4, "#c2324f") + Line("M130,-5 Q150,170 110,420", 4, "#c2324f") +
         Line("M200,-5 Q190,110 160,230", 4, "#c2324f");
    c += Ellipse(150, 420, 26, 16, "#ffd34a", 4);
    // The valance along the top.
    return left ? c : MirrorX(640, c);
  };
  b += curtain(true) + curtain(false);
  std::string valance;
  for (int i = 0; i < 10; ++i) {
    const double x = i * 128;
    valance += "M" + P(x, 0) + " L" + P(x + 128, 0) + " L" + P(x + 128, 40) + " Q" + P(x + 64, 90) + " " +
               P(x, 40) + " Z ";
  }
  b += Shape(valance, "#ff7fb8", 5);
  for (int i = 0; i < 10; ++i) b += Circle(i * 128 + 64, 62, 8, "#ffd34a", 3);
  // Stars, notes and confetti in the air.
  const struct { double x, y, r; const char* c; } stars[] = {
      {250, 140, 30, "#ffd34a"}, {1040, 150, 34, "#ffd34a"}, {330, 470, 22, "#ffffff"},
      {960, 470, 24, "#ffffff"}, {420, 90, 16, "#ff7fb8"},  {870, 96, 18, "#5bb8ff"},
      {170, 330, 18, "#6fd35b"}, {1110, 330, 18, "#b483ff"}};
  for (const auto& s : stars) b += Star(s.x, s.y, s.r, s.c);
  // Notes float beside the play button, clear of the title and the buttons.
  b += Note(440, 420, 1.2, "#5bb8ff") + Note(850, 410, 1.2, "#ff7fb8");
  Rng rng(7);
  const char* confetti[] = {"#ff7fb8", "#5bb8ff", "#ffd34a", "#6fd35b", "#b483ff", "#ffa048"};
  for (int i = 0; i < 46; ++i) {
    const double x = rng.Range(20, 1260), y = rng.Range(90, 520);
    if (x > 420 && x < 860 && y > 130 && y < 390) continue;  // keep the title clear
    b += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"10\" height=\"18\" rx=\"3\" fill=\"" +
         confetti[rng.Pick(6)] + "\" transform=\"rotate(" + N(rng.Range(-60, 60)) + " " + P(x + 5, y + 9) +
         ")\"/>";
  }
  return b;
}

}  // namespace

void CollectStartArt(std::vector<ArtSprite>& out) {
  out.push_back(MakeSprite("start", "start", "start_bg", Box{0, 0, kBgW, kBgH}, kBgW / 2.0, kBgH / 2.0,
                           Background()));
  out.push_back(MakeSprite("start", "start", "start_stage", Box{0, kStageTop, kBgW, kBgH - kStageTop}, kBgW / 2.0,
                           (kBgH + kStageTop) / 2.0, StageFront()));
}

}  // namespace bs::art
