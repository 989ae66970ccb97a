// The duel stage is split in two halves, the player's warm and the rival's
// cool, with a lit track along the front where the hearts run.
#include "content/art/battle/battle_art.h"

#include <cmath>
#include <string>

#include "content/art/avatar/draw.h"

namespace bs::art {
namespace {

constexpr int kBgW = 1280, kBgH = 720;

std::string Background() {
  std::string b;
  b += "<defs>"
       "<linearGradient id=\"warm\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#ff9ccf\"/><stop offset=\"1\" stop-color=\"#ffd7a0\"/></linearGradient>"
       "<linearGradient id=\"cool\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#7fb6ff\"/><stop offset=\"1\" stop-color=\"#c7b2ff\"/></linearGradient>"
       "<linearGradient id=\"floor\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#9a6cf0\"/><stop offset=\"1\" stop-color=\"#5d3fb0\"/></linearGradient>"
       "<linearGradient id=\"beam\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.7\"/>"
       "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></linearGradient>"
       "</defs>";
  // The two halves meet in a zigzag behind the VS badge.
  b += "<rect width=\"1280\" height=\"720\" fill=\"url(#cool)\"/>";
  b += "<path d=\"M0,0 L660,0 L610,120 L670,240 L600,360 L660,480 L620,720 L0,720 Z\" fill=\"url(#warm)\"/>";
  for (int i = 0; i < 12; ++i) {
    const double a0 = (i * 30) * kPi / 180, a1 = (i * 30 + 13) * kPi / 180;
    for (double cx : {300.0, 980.0})
      b += "<path d=\"M" + P(cx, 260) + " L" + P(cx + 900 * std::cos(a0), 260 + 900 * std::sin(a0)) + " L" +
           P(cx + 900 * std::cos(a1), 260 + 900 * std::sin(a1)) + " Z\" fill=\"#ffffff\" fill-opacity=\"0.16\"/>";
  }
  b += "<path d=\"M250,0 L350,0 L460,560 L140,560 Z\" fill=\"url(#beam)\"/>";
  b += "<path d=\"M930,0 L1030,0 L1140,560 L820,560 Z\" fill=\"url(#beam)\"/>";
  // Stage floor and its lit edge; the track lies on it.
  b += Shape("M-10,470 Q640,430 1290,470 L1290,730 L-10,730 Z", "url(#floor)", 5);
  b += Shape("M-10,500 Q640,462 1290,500 L1290,514 Q640,476 -10,514 Z", "#ffd34a", 0);
  for (int i = 0; i < 10; ++i) b += Circle(64 + i * 128, 690, 8, "#fff0a6", 3);
  // Hearts and notes in the air, clear of the boys.
  const struct { double x, y, s; const char* c; } hearts[] = {
      {120, 230, 1.0, "#ff5a8a"}, {1160, 240, 1.0, "#ffffff"},
      {40, 380, 0.8, "#ffffff"}, {1240, 400, 0.9, "#5bb8ff"}};
  for (const auto& h : hearts) b += Shape(HeartPath(h.x, h.y, 26 * h.s), h.c, 3);
  for (const auto& s : {std::pair{470.0, 200.0}, std::pair{820.0, 200.0}})
    b += Shape(StarPath(s.first, s.second, 22, 10), "#ffd34a", 3);
  return b;
}

// The lane the hearts run along, with rounded ends.
std::string Track() {
  return Shape("M30,10 H1070 A40,40 0 0 1 1070,90 H30 A40,40 0 0 1 30,10 Z", "#ffffff", 5) +
         Fill("M36,22 H1064 A28,28 0 0 1 1064,78 H36 A28,28 0 0 1 36,22 Z", "#ffe1f0") +
         Line("M60,50 H1040", 4, "#ffb3d6");
}

// The check zone: a ring of light that the hearts must be tapped in.
std::string Zone() {
  return Circle(65, 65, 56, "#fff6b0", 6) + Circle(65, 65, 40, "#ffffff", 3) +
         "<circle cx=\"65\" cy=\"65\" r=\"48\" fill=\"none\" stroke=\"#ff5a8a\" stroke-width=\"5\" "
         "stroke-dasharray=\"10 8\"/>";
}

std::string Heart(bool broken) {
  const char* fill = broken ? "#9b8fb8" : "#ff4f86";
  std::string h = Shape(HeartPath(45, 44, 36), fill, 5);
  if (broken) {
    h += Line("M45,22 L36,40 L52,52 L40,76", 5) + Line("M45,22 L36,40 L52,52 L40,76", 2.5, "#ffffff");
  } else {
    h += Gloss(32, 32, 10, 7, -30, 0.55);
  }
  return h;
}

// A pointing hand, finger down towards the waiting heart.
std::string Finger() {
  std::string f;
  f += Shape("M34,8 Q46,2 52,14 L54,60 Q70,52 80,62 Q88,74 80,92 Q70,112 44,112 Q20,112 16,90 L14,66 "
             "Q14,56 24,56 L30,58 L30,16 Q30,10 34,8 Z",
             "#ffe0c4", 4);
  f += Line("M54,66 Q58,76 56,84", 3) + Line("M30,66 Q32,74 30,80", 3);
  return "<g transform=\"rotate(180 50 60)\">" + f + "</g>";
}

// The end of the lane: a big star the hearts disappear behind.
std::string Goal() {
  return Shape(StarPath(60, 62, 56, 26, -90), "#ffd34a", 5) + Gloss(46, 46, 12, 8, -30, 0.5);
}

std::string VsBadge() {
  return Shape(StarPath(80, 80, 76, 52, -90), "#ffd34a", 5) +
         "<text x=\"80\" y=\"98\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"52\" "
         "text-anchor=\"middle\" fill=\"#ff4f86\" stroke=\"#3b2a5a\" stroke-width=\"3\">VS</text>";
}

// The result pictures carry no words: the page's label says it in every language.
// The first of each pair is the one shown in simplified Chinese, with the
// gold and red of the festive posters there.
std::string Winner(bool festive) {
  const char* ribbon = festive ? "#ff3b3b" : "#ff5a8a";
  const char* cup = festive ? "#ffc93a" : "#ffd34a";
  std::string w;
  for (int i = 0; i < 14; ++i) {
    const double a0 = (i * 360.0 / 14) * kPi / 180, a1 = (i * 360.0 / 14 + 12) * kPi / 180;
    w += "<path d=\"M" + P(260, 150) + " L" + P(260 + 145 * std::cos(a0), 150 + 145 * std::sin(a0)) + " L" +
         P(260 + 145 * std::cos(a1), 150 + 145 * std::sin(a1)) + " Z\" fill=\"#fff6b0\" fill-opacity=\"0.8\"/>";
  }
  w += Shape("M200,60 H320 Q322,150 260,172 Q198,150 200,60 Z", cup, 5);
  w += Shape("M200,78 Q160,78 166,112 Q172,140 206,140", "none", 6);
  w += Shape("M320,78 Q360,78 354,112 Q348,140 314,140", "none", 6);
  w += Shape("M244,170 H276 V210 H244 Z", cup, 4) + Shape("M210,210 H310 V236 H210 Z", ribbon, 4);
  w += Shape(StarPath(260, 108, 26, 12), "#ffffff", 3);
  w += Shape(HeartPath(110, 70, 30), ribbon, 4) + Shape(HeartPath(410, 70, 30), ribbon, 4);
  w += Shape(StarPath(90, 200, 22, 10), "#ffffff", 3) + Shape(StarPath(430, 200, 22, 10), "#ffffff", 3);
  return w;
}

std::string Loser(bool festive) {
  const char* cloud = festive ? "#c9d2e8" : "#d8d2ee";
  std::string l;
  l += Shape("M150,120 Q140,70 190,66 Q210,24 262,36 Q300,10 336,50 Q384,48 380,96 Q410,126 372,146 H168 "
             "Q128,146 150,120 Z",
             cloud, 5);
  for (int i = 0; i < 5; ++i) {
    const double x = 190 + i * 40;
    l += Shape("M" + P(x, 168) + " q8,14 0,22 q-8,-8 0,-22 Z", "#7fb6ff", 3);
  }
  l += Shape(HeartPath(260, 236, 40), "#9b8fb8", 5) + Line("M260,212 L248,236 L270,250 L256,280", 5);
  l += Circle(236, 98, 6, kInk, 0) + Circle(290, 98, 6, kInk, 0) + Line("M244,124 Q262,112 282,124", 4);
  return l;
}


// The judged words are pictures every child reads: a golden star burst for a
// perfect tap, a green tick for a good one, a grey puff with a cross for a miss.
std::string WordPerfect() {
  return Shape(StarPath(80, 78, 70, 34, -90), "#ffd34a", 5) + Shape(StarPath(80, 80, 30, 14, -90), "#ffffff", 3) +
         Shape(StarPath(20, 24, 16, 7, -90), "#ff7fb8", 3) + Shape(StarPath(142, 30, 14, 6, -90), "#5bb8ff", 3);
}

std::string WordGood() {
  return Circle(70, 70, 58, "#6fd35b", 5) + Line("M40,72 L62,94 L102,48", 12, kInk) +
         Line("M40,72 L62,94 L102,48", 6, "#ffffff");
}

std::string WordMiss() {
  return Shape("M30,92 Q14,70 36,56 Q36,28 66,30 Q82,10 106,26 Q132,24 130,54 Q150,70 130,92 Z", "#cfc8e0", 5) +
         Line("M64,46 L96,78 M96,46 L64,78", 10, kInk) + Line("M64,46 L96,78 M96,46 L64,78", 4, "#ffffff");
}

}  // namespace

void CollectBattleArt(std::vector<ArtSprite>& out) {
  const char* g = "battle";
  out.push_back(MakeSprite(g, "battle", "battle_bg", Box{0, 0, kBgW, kBgH}, kBgW / 2.0, kBgH / 2.0, Background()));
  out.push_back(MakeSprite(g, "battle", "battle_track", Box{0, 0, 1100, 100}, 550, 50, Track()));
  out.push_back(MakeSprite(g, "battle", "battle_zone", Box{0, 0, 130, 130}, 65, 65, Zone()));
  out.push_back(MakeSprite(g, "battle", "heart_like", Box{0, 0, 90, 90}, 45, 45, Heart(false)));
  out.push_back(MakeSprite(g, "battle", "heart_dislike", Box{0, 0, 90, 90}, 45, 45, Heart(true)));
  out.push_back(MakeSprite(g, "battle", "battle_finger", Box{0, 0, 100, 120}, 50, 120, Finger()));
  out.push_back(MakeSprite(g, "battle", "battle_goal", Box{0, 0, 120, 120}, 60, 60, Goal()));
  out.push_back(MakeSprite(g, "battle", "battle_vs", Box{0, 0, 160, 160}, 80, 80, VsBadge()));
  out.push_back(MakeSprite(g, "words", "word_perfect", Box{0, 0, 160, 150}, 80, 75, WordPerfect()));
  out.push_back(MakeSprite(g, "words", "word_good", Box{0, 0, 140, 140}, 70, 70, WordGood()));
  out.push_back(MakeSprite(g, "words", "word_miss", Box{0, 0, 160, 120}, 80, 60, WordMiss()));
  out.push_back(MakeSprite(g, "result", "succeed1", Box{0, 0, 520, 300}, 260, 150, Winner(true)));
  out.push_back(MakeSprite(g, "result", "succeed2", Box{0, 0, 520, 300}, 260, 150, Winner(false)));
  out.push_back(MakeSprite(g, "result", "lose1", Box{0, 0, 520, 300}, 260, 150, Loser(true)));
  out.push_back(MakeSprite(g, "result", "lose2", Box{0, 0, 520, 300}, 260, 150, Loser(false)));
}

}  // namespace bs::art
