// The hub (atlas group "choosemodel"): a concert stage for the band, the
// candidate cards a new boy is picked from, and the hub's buttons. Scene
// sprites are drawn at 100 px per world unit, at the size they are shown.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"
#include "content/art/ui/kit.h"

namespace bs::art {
namespace {

constexpr const char* kGroup = "choosemodel";

ArtSprite Make(const char* family, const std::string& name, int w, int h, const std::string& body) {
  return MakeSprite(kGroup, family, name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
}

// ---- the stage ------------------------------------------------------------------

// A loudspeaker cabinet: two cones and a grille edge.
std::string Speaker(double x, double y, double w, double h) {
  std::string b = RoundRect(x, y, w, h, 14, "#4a3a78", kUiLine) + RoundRect(x + 10, y + 10, w - 20, h - 20, 10, "#3b2f62", 0);
  const double cx = x + w / 2;
  b += Circle(cx, y + h * 0.3, w * 0.26, "#6b5aa6", kIconLine) + Circle(cx, y + h * 0.3, w * 0.1, "#2d2450", 3);
  b += Circle(cx, y + h * 0.7, w * 0.34, "#6b5aa6", kIconLine) + Circle(cx, y + h * 0.7, w * 0.14, "#2d2450", 3);
  b += Gloss(cx - w * 0.14, y + h * 0.62, w * 0.08, w * 0.05, -30, 0.35);
  return b;
}

// A stage lamp hanging from the truss, pointing down and in.
std::string Lamp(double x, double y, double rot, const char* lens) {
  return "<g transform=\"translate(" + P(x, y) + ") rotate(" + N(rot) + ")\">" +
         Line("M0,-26 V-8", 5) + RoundRect(-20, -10, 40, 44, 10, "#5a4a8a", kIconLine) +
         Ellipse(0, 34, 17, 7, lens, 3) + "</g>";
}

std::string Stage() {
  std::string b;
  b += "<defs>"
       "<linearGradient id=\"wall\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#5b3fa8\"/><stop offset=\"1\" stop-color=\"#a768d8\"/></linearGradient>"
       "<linearGradient id=\"boards\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#ff9fcb\"/><stop offset=\"1\" stop-color=\"#d86aa8\"/></linearGradient>"
       "<linearGradient id=\"beam\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#fff6b0\" stop-opacity=\"0.7\"/>"
       "<stop offset=\"1\" stop-color=\"#fff6b0\" stop-opacity=\"0\"/></linearGradient>"
       "<radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
       "<stop offset=\"0\" stop-color=\"#ffe9f6\" stop-opacity=\"0.9\"/>"
       "<stop offset=\"1\" stop-color=\"#ffe9f6\" stop-opacity=\"0\"/></radialGradient>"
       "</defs>";
  b += "<rect width=\"1280\" height=\"720\" fill=\"url(#wall)\"/>";
  // The big screen behind the band: a star burst on a night sky.
  b += RoundRect(330, 120, 620, 330, 26, "#2c2160", kUiLine);
  b += "<rect x=\"346\" y=\"136\" width=\"588\" height=\"298\" rx=\"16\" fill=\"#3a2b86\"/>";
  for (int i = 0; i < 12; ++i) {
    const double a0 = (i * 30) * kPi / 180, a1 = (i * 30 + 14) * kPi / 180, cx = 640, cy = 285;
    b += "<path d=\"M" + P(cx, cy) + " L" + P(cx + 420 * std::cos(a0), cy + 420 * std::sin(a0)) + " L" +
         P(cx + 420 * std::cos(a1), cy + 420 * std::sin(a1)) + " Z\" fill=\"#7a5cff\" fill-opacity=\"0.45\"/>";
  }
  // Keep the burst inside the screen: paint the wall back over what spills.
  b += "<path d=\"M0,0 H1280 V720 H0 Z M346,152 Q346,136 362,136 H918 Q934,136 934,152 V418 Q934,434 918,434 H362 "
       "Q346,434 346,418 Z\" fill=\"url(#wall)\" fill-rule=\"evenodd\"/>";
  b += RoundRect(330, 120, 620, 330, 26, "none", kUiLine);
  b += Shape(StarPath(640, 285, 96, 42), "#ffd34a", kUiLine) + Gloss(615, 245, 18, 10, -30, 0.5);
  const struct { double x, y, r; const char* c; } twinkles[] = {
      {420, 190, 14, "#ffffff"}, {870, 200, 12, "#ff9fcb"}, {470, 380, 10, "#5bb8ff"}, {820, 370, 14, "#ffffff"}};
  for (const auto& t : twinkles) b += Shape(StarPath(t.x, t.y, t.r, t.r * 0.45), t.c, 3);
  // Spotlight beams onto the middle of the stage.
  b += "<path d=\"M250,60 L300,60 L700,640 L470,640 Z\" fill=\"url(#beam)\"/>";
  b += "<path d=\"M980,60 L1030,60 L810,640 L580,640 Z\" fill=\"url(#beam)\"/>";
  // The truss along the top, with lamps.
  b += RoundRect(-10, 40, 1300, 34, 8, "#c9c2d8", kUiLine);
  for (int i = 0; i < 26; ++i) b += Line("M" + P(i * 50, 44) + " L" + P(i * 50 + 50, 70), 3, "#8f86a6");
  const char* lens[] = {"#fff6b0", "#ff9fcb", "#a6d9ff", "#fff6b0", "#b4ee9f", "#ff9fcb"};
  const double lx[] = {140, 275, 450, 830, 1005, 1140};
  for (int i = 0; i < 6; ++i) b += Lamp(lx[i], 100, lx[i] < 640 ? -18 : 18, lens[i]);
  // Speakers stacked on both sides.
  b += Speaker(20, 300, 150, 230) + Speaker(1110, 300, 150, 230);
  b += Speaker(40, 190, 110, 110) + Speaker(1130, 190, 110, 110);
  // The stage floor: boards, a lit front edge and footlights.
  b += Shape("M-10,520 Q640,478 1290,520 L1290,730 L-10,730 Z", "url(#boards)", kUiLine);
  for (int i = 1; i < 8; ++i) {
    const double x = i * 160;
    b += Line("M" + P(640 + (x - 640) * 0.8, 505) + " L" + P(640 + (x - 640) * 1.3, 720), 3, "#c25590");
  }
  b += "<ellipse cx=\"640\" cy=\"590\" rx=\"360\" ry=\"70\" fill=\"url(#glow)\"/>";
  b += Shape("M-10,660 Q640,622 1290,660 L1290,676 Q640,638 -10,676 Z", "#ffd34a", 0);
  for (int i = 0; i < 10; ++i) b += Circle(64 + i * 128, 690, 8, "#fff0a6", 3);
  // Music notes floating near the speakers.
  const char* notes[] = {"#ffd34a", "#5bb8ff", "#ff7fb8", "#b4ee9f"};
  const double nx[] = {200, 230, 1050, 1080}, ny[] = {250, 420, 260, 430};
  for (int i = 0; i < 4; ++i)
    b += "<g transform=\"translate(" + P(nx[i], ny[i]) + ")\">" + Ellipse(0, 0, 11, 8, notes[i], 3.5) +
         "<path d=\"M9,-2 V-40 Q22,-34 26,-22\" fill=\"none\" stroke=\"" + kInk +
         "\" stroke-width=\"4\" stroke-linecap=\"round\"/></g>";
  return b;
}

// The round light under the boy's feet; it rides with the stage.
std::string Podium() {
  return "<defs><radialGradient id=\"pool\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
         "<stop offset=\"0\" stop-color=\"#fff6c2\" stop-opacity=\"0.95\"/>"
         "<stop offset=\"0.7\" stop-color=\"#ffd7f0\" stop-opacity=\"0.6\"/>"
         "<stop offset=\"1\" stop-color=\"#ffd7f0\" stop-opacity=\"0\"/></radialGradient></defs>"
         "<ellipse cx=\"210\" cy=\"50\" rx=\"210\" ry=\"50\" fill=\"url(#pool)\"/>" +
         Ellipse(210, 50, 150, 28, "#ffe680", 4) + Ellipse(210, 46, 124, 18, "#fff6c2", 0);
}

// ---- the candidate panel ------------------------------------------------------------

// The banner the cards stand on: cream with a pink rim and a row of stars.
std::string Panel(int w, int h) {
  std::string b = RoundRect(6, 14, w - 12, h - 20, 40, "#c85a92", kUiLine) +
                  RoundRect(6, 6, w - 12, h - 20, 40, "#ff8fc4", kUiLine) +
                  RoundRect(26, 24, w - 52, h - 60, 26, "#fff8ec", kIconLine);
  for (int i = 0; i < 9; ++i) b += Fill(StarPath(70 + i * (w - 140) / 8.0, h - 22, 7, 3), "#ffffff", 0.9);
  return b;
}

// One card: a portrait frame with a soft sky and sparkles; its shape also
// clips the candidate's body at the bottom.
std::string CardArt(int w, int h, const char* top, const char* bottom, int seed) {
  const std::string id = "cardsky" + std::to_string(seed);
  std::string b = "<defs><linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                  "<stop offset=\"0\" stop-color=\"" + top + "\"/><stop offset=\"1\" stop-color=\"" + bottom +
                  "\"/></linearGradient></defs>";
  b += RoundRect(3, 3, w - 6, h - 6, 28, "url(#" + id + ")", kUiLine);
  b += RoundRect(14, 14, w - 28, h - 28, 20, "none", 0, " stroke=\"#ffffff\" stroke-opacity=\"0.7\" stroke-width=\"4\"");
  Rng rng(seed);
  for (int i = 0; i < 5; ++i)
    b += Fill(StarPath(rng.Range(26, w - 26), rng.Range(26, h * 0.4), rng.Range(5, 9), 2.6), "#ffffff", 0.85);
  return b;
}

// The pick marker: a thick golden frame round the card and a tick badge.
std::string Tip(int w, int h) {
  std::string b = RoundRect(8, 8, w - 16, h - 16, 34, "none", 0, " stroke=\"" + std::string(kInk) + "\" stroke-width=\"16\"");
  b += RoundRect(8, 8, w - 16, h - 16, 34, "none", 0, " stroke=\"#ffd34a\" stroke-width=\"10\"");
  b += Circle(w - 34, h - 34, 26, "#6fd35b", kIconLine) + DrawGlyph(TickGlyph(), w - 34, h - 33, 0.8);
  return b;
}

// A wide pill sprite for the scene buttons under the cards, with a glyph.
std::string Pill(int w, int h, Paint p, const Glyph& g, double gx) {
  std::string b = RoundRect(4, 10, w - 8, h - 14, (h - 14) / 2.0, p.base, kUiLine) +
                  RoundRect(4, 4, w - 8, h - 14, (h - 14) / 2.0, p.face, kUiLine) +
                  RoundRect(28, 14, w - 56, 12, 6, kWhite, 0, " fill-opacity=\"0.45\"");
  return b + DrawGlyph(g, gx, (h - 10) / 2.0, (h - 14) / 96.0);
}

// ---- glyphs of the hub's buttons ----------------------------------------------------

// Two arrows chasing round: "other faces" and "next boy".
Glyph SwitchGlyph() {
  return {{"M14,-26 L30,-12 L12,-2 Z", "M-14,26 L-30,12 L-12,2 Z"},
          {{"M-22,4 Q-22,-18 2,-18 H18", 9}, {"M22,-4 Q22,18 -2,18 H-18", 9}},
          {}};
}
// A folded map with a dotted road and a pin.
Glyph MapGlyph(const char* pin) {
  return {{"M-30,-18 L-10,-26 L10,-18 L30,-26 V20 L10,28 L-10,20 L-30,28 Z"},
          {},
          "<path d=\"M-20,14 Q-8,-4 4,8 T22,-10\" fill=\"none\" stroke=\"#ff7fb8\" stroke-width=\"4\" "
          "stroke-dasharray=\"5 5\" stroke-linecap=\"round\"/>" +
              Shape("M22,-8 C12,-20 14,-32 22,-32 C30,-32 32,-20 22,-8 Z", pin, 3) + Circle(22, -24, 3.5, "#ffffff", 0)};
}
// Three friends side by side.
Glyph TeamGlyph() {
  return {{CircleD(0, -12, 11), "M-17,24 Q-17,2 0,2 Q17,2 17,24 Z", CircleD(-22, -4, 8),
           "M-36,24 Q-36,8 -22,8 Q-12,8 -9,14 L-11,24 Z", CircleD(22, -4, 8),
           "M36,24 Q36,8 22,8 Q12,8 9,14 L11,24 Z"},
          {},
          {}};
}
// A T-shirt.
Glyph ShirtGlyph(const char* star) {
  return {{"M-10,-26 Q0,-18 10,-26 L30,-16 L22,0 L15,-4 V26 H-15 V-4 L-22,0 L-30,-16 Z"},
          {},
          Shape(StarPath(0, 6, 9, 4), star, 2.5)};
}
// A lipstick and a brush.
Glyph MakeupGlyph(const char* tip) {
  return {{RectD(-24, -2, 20, 28, 4), "M-22,-2 V-16 L-6,-26 V-2 Z", "M6,20 L22,-22 L30,-18 L14,24 Z",
           "M22,-22 Q26,-34 34,-30 Q34,-22 30,-18 Z"},
          {},
          Path("M-20,-4 V-14 L-9,-21 V-4 Z", tip, 0)};
}
// A photo with a mountain and a sun.
Glyph PhotoGlyph(const char* sky) {
  return {{RectD(-28, -22, 56, 44, 6)},
          {},
          "<rect x=\"-21\" y=\"-15\" width=\"42\" height=\"30\" rx=\"3\" fill=\"" + std::string(sky) + "\"/>" +
              Path("M-21,15 L-6,-2 L4,8 L10,2 L21,15 Z", "#6fd35b", 2.5) + Circle(10, -7, 5, "#ffd34a", 2.5)};
}
// A heart with a plus: more hearts.
Glyph HeartPlusGlyph() {
  return {{HeartPath(-4, 2, 24)}, {{"M22,-22 V-2 M12,-12 H32", 7}}, {}};
}

void Buttons(std::vector<ArtSprite>& out) {
  const Glyph map = MapGlyph("#ff5a73"), team = TeamGlyph(), shirt = ShirtGlyph("#ffd34a"),
              makeup = MakeupGlyph("#ff5a73"), photo = PhotoGlyph("#a6d9ff"), hearts = HeartPlusGlyph(),
              sw = SwitchGlyph(), tick = TickGlyph();
  out.push_back(RoundButton(kGroup, "choose_btn_journey", 150, kGreen, &map));
  out.push_back(RoundButton(kGroup, "choose_btn_team", 128, kBlue, &team));
  out.push_back(RoundButton(kGroup, "choose_btn_dress", 128, kOrange, &shirt));
  out.push_back(RoundButton(kGroup, "choose_btn_makeup", 128, kPink, &makeup));
  out.push_back(RoundButton(kGroup, "choose_btn_photo", 128, kPurple, &photo));
  out.push_back(RoundButton(kGroup, "choose_btn_hearts", 80, kPink, &hearts));
  out.push_back(RoundButton(kGroup, "choose_btn_switch", 110, kYellow, &sw));
  // Scene sprites under the cards: "other faces" (with the film mark of an
  // advert) and "yes, this one".
  {
    const int w = 240, h = 104;
    std::string b = Pill(w, h, kPurple, sw, 78);
    b += RoundRect(130, 26, 72, 48, 10, "#4a3a78", kIconLine) + Path("M156,36 L178,50 L156,64 Z", kWhite, 3);
    out.push_back(Make("cards", "choose_more", w, h, b));
  }
  out.push_back(Make("cards", "choose_yes", 240, 104, Pill(240, 104, kGreen, tick, 120)));
}

// The marquee sign over the stage: a star of bulbs.
std::string Sign(int w, int h) {
  std::string b = RoundRect(6, 10, w - 12, h - 16, 30, "#d1497f", kUiLine) +
                  RoundRect(6, 4, w - 12, h - 16, 30, "#ff7fb8", kUiLine);
  for (int i = 0; i < 9; ++i) b += Circle(30 + i * (w - 60) / 8.0, 18, 6, "#fff0a6", 2.5);
  for (int i = 0; i < 9; ++i) b += Circle(30 + i * (w - 60) / 8.0, h - 28, 6, "#fff0a6", 2.5);
  b += Shape(StarPath(w / 2.0, h / 2.0 - 4, 30, 13), "#ffd34a", kIconLine);
  b += Shape(StarPath(w / 2.0 - 62, h / 2.0 - 2, 16, 7), "#ffffff", 3) +
       Shape(StarPath(w / 2.0 + 62, h / 2.0 - 2, 16, 7), "#ffffff", 3);
  return b;
}

}  // namespace

void CollectChooseModelArt(std::vector<ArtSprite>& out) {
  out.push_back(Make("stage", "choose_stage", 1280, 720, Stage()));
  out.push_back(Make("stage", "choose_podium", 420, 100, Podium()));
  out.push_back(Make("stage", "choose_sign", 240, 100, Sign(240, 100)));
  out.push_back(Make("cards", "choose_panel", 960, 340, Panel(960, 340)));
  const char* skies[][2] = {{"#a6d9ff", "#e8f5ff"}, {"#ffc2de", "#fff0f7"}, {"#b4ee9f", "#f0fbe8"}, {"#ffe08a", "#fffbea"}};
  for (int i = 0; i < 4; ++i)
    out.push_back(Make("cards", "choose_card" + std::to_string(i), 210, 290, CardArt(210, 290, skies[i][0], skies[i][1], i + 3)));
  out.push_back(Make("cards", "choose_tip", 236, 316, Tip(236, 316)));
  Buttons(out);
}

}  // namespace bs::art
