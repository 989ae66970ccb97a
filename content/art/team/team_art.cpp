// The band's rehearsal room: a warm wall with band posters and a garland of
// stars, a round rug where the chosen boy stands, amplifiers at the sides.
#include "content/art/team/team_art.h"

#include <string>

#include "content/art/avatar/draw.h"

namespace bs::art {
namespace {

constexpr int kBgW = 1280, kBgH = 720;

std::string Poster(double x, double y, double rot, const char* paper, const std::string& picture) {
  return "<g transform=\"translate(" + N(x) + "," + N(y) + ") rotate(" + N(rot) + ")\">" +
         Shape("M-60,-80 H60 V80 H-60 Z", paper, 4) + picture + Circle(0, -74, 6, "#ff5a73", 3) + "</g>";
}

std::string Amp(double x) {
  return Shape("M" + P(x, 430) + " h130 v170 h-130 Z", "#5d3fb0", 5) + Circle(x + 65, 495, 40, "#3b2a5a", 4) +
         Circle(x + 65, 495, 18, "#9a6cf0", 3) + Circle(x + 30, 570, 8, "#ffd34a", 3) +
         Circle(x + 100, 570, 8, "#ffd34a", 3);
}

std::string Background() {
  std::string b;
  b += "<defs><linearGradient id=\"wall\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#ffd0e6\"/><stop offset=\"1\" stop-color=\"#ffe9c9\"/></linearGradient>"
       "<linearGradient id=\"floor\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#c99a6b\"/><stop offset=\"1\" stop-color=\"#a87a4f\"/></linearGradient></defs>";
  b += "<rect width=\"1280\" height=\"720\" fill=\"url(#wall)\"/>";
  for (int i = 0; i < 14; ++i) b += Fill("M" + P(i * 100.0, 0) + " h40 v520 h-40 Z", "#ffffff", 0.18);
  // The floor and the rug the chosen boy stands on.
  b += Shape("M-10,520 H1290 V730 H-10 Z", "url(#floor)", 5);
  for (int i = 1; i < 8; ++i) b += Line("M" + P(i * 170.0, 520) + " L" + P(i * 170.0 - 60, 720), 3, "#8d623c");
  b += Ellipse(330, 560, 230, 56, "#ff7fb8", 5) + Ellipse(330, 560, 170, 36, "#ffb3d6", 3);
  // A garland of stars over the whole wall.
  b += Line("M0,40 Q320,120 640,50 Q960,-10 1280,70", 4);
  for (int i = 0; i < 9; ++i) {
    const double x = 70 + i * 142, y = 66 + ((i % 2) ? 14 : 34);
    b += Shape(StarPath(x, y, 20, 9), (i % 3 == 0) ? "#ffd34a" : (i % 3 == 1 ? "#5bb8ff" : "#6fd35b"), 3);
  }
  // Posters behind the boy: a guitar, a heart and a note.
  b += Poster(110, 260, -6, "#fff6b0",
              Shape("M-10,30 Q-40,30 -36,4 Q-34,-14 -14,-10 L20,-50 L28,-44 L0,-4 Q14,14 -2,28 Z", "#ff7fb8", 3));
  b += Poster(560, 230, 5, "#d6ecff", Shape(HeartPath(0, 0, 34), "#ff5a8a", 4));
  b += Poster(300, 150, -3, "#e8dcff", Circle(-8, 26, 14, kInk, 0) + Line("M4,24 V-40 Q24,-34 30,-16", 5));
  b += Amp(-20) + Amp(1170);
  return b;
}

}  // namespace

void CollectTeamArt(std::vector<ArtSprite>& out) {
  out.push_back(MakeSprite("team", "team", "team_bg", Box{0, 0, kBgW, kBgH}, kBgW / 2.0, kBgH / 2.0, Background()));
}

}  // namespace bs::art
