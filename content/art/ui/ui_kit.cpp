// The shared UI kit (atlas group "ui", loaded with every screen): buttons,
// panels and pop-up frames, counter icons, lock badges, progress bars, marks
// and particle sprites.
//
// Look: flat fills, one ink outline (kInk), a darker "base" under buttons so
// they read as pressable, one soft highlight. Panels, wide buttons and bar
// tracks carry 9-slice borders and keep their centre slice plain, so they
// stretch to any size without smearing detail. Icons on buttons are white with
// an ink edge so they read on every button colour at phone size.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"
#include "content/art/ui/kit.h"

namespace bs::art {
namespace {

ArtSprite Make(const char* family, const std::string& name, int w, int h, const std::string& body,
               std::initializer_list<float> border = {}) {
  ArtSprite s = MakeSprite("ui", family, name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
  int i = 0;
  for (float b : border)
    if (i < 4) s.border[i++] = b;
  return s;
}

// The kit's own buttons join the "ui" group.
ArtSprite RoundButton(const std::string& name, int size, Paint p, const Glyph* g = nullptr, bool off = false) {
  return RoundButton("ui", name, size, p, g, off);
}

// ---- glyphs -----------------------------------------------------------------

Glyph PlayGlyph() { return {{"M-11,-24 Q-14,-24 -14,-20 V20 Q-14,24 -11,24 L23,3 Q26,0 23,-3 Z"}, {}, {}}; }
Glyph ArrowGlyph(bool right) {
  const double s = right ? 1 : -1;
  return {{}, {{"M" + P(-18 * s, 0) + " H" + N(17 * s) + " M" + P(2 * s, -16) + " L" + P(18 * s, 0) + " L" +
                    P(2 * s, 16),
                11}},
          {}};
}
Glyph CrossGlyph() { return {{}, {{"M-15,-15 L15,15 M15,-15 L-15,15", 11}}, {}}; }
Glyph PlusGlyph() { return {{}, {{"M-17,0 H17 M0,-17 V17", 11}}, {}}; }
Glyph MinusGlyph() { return {{}, {{"M-17,0 H17", 11}}, {}}; }
Glyph HomeGlyph() {
  return {{"M0,-25 L27,-1 Q28,2 25,2 H19 V21 Q19,24 16,24 H6 V9 H-6 V24 H-16 Q-19,24 -19,21 V2 H-25 Q-28,2 -27,-1 Z"},
          {},
          {}};
}
Glyph GearGlyph(const char* hole) {
  std::string d;
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45.0;
    auto at = [&](double deg, double r) {
      const double t = deg * kPi / 180.0;
      return P(r * std::cos(t), r * std::sin(t));
    };
    d += (i == 0 ? "M" : " L") + at(a - 15, 19) + " L" + at(a - 9, 27) + " L" + at(a + 9, 27) + " L" + at(a + 15, 19);
  }
  d += "Z";
  return {{d}, {}, Circle(0, 0, 8, hole, 3)};
}
Glyph SpeakerGlyph(bool waves) {
  Glyph g{{"M-24,-9 H-13 L2,-22 V22 L-13,9 H-24 Z"}, {}, {}};
  if (waves) g.lines = {{"M10,-10 Q17,0 10,10", 5}, {"M17,-19 Q30,0 17,19", 5}};
  return g;
}
Glyph NoteGlyph() {
  return {{CircleD(-13, 15, 8.5), CircleD(15, 9, 8.5), "M-7,-16 L21,-24 V9 H16 V-14 L-2,-9 V15 H-7 Z"}, {}, {}};
}
Glyph MicGlyph() {
  return {{RectD(-9, -26, 18, 32, 9)}, {{"M-16,-4 Q-16,15 0,15 Q16,15 16,-4", 5}, {"M0,15 V23 M-10,24 H10", 5}}, {}};
}
Glyph CameraGlyph(const char* lens) {
  return {{RectD(-27, -13, 54, 36, 7), RectD(-11, -22, 22, 14, 4)}, {}, Circle(0, 5, 10, lens, 3)};
}
Glyph DownloadGlyph() {
  return {{}, {{"M0,-24 V6 M-12,-6 L0,6 L12,-6", 9}, {"M-23,10 V20 H23 V10", 7}}, {}};
}
Glyph SaveGlyph() { return {{HeartPath(0, 0, 24)}, {}, {}}; }
Glyph DeleteGlyph() {
  return {{"M-17,-12 H17 L14,22 Q13.5,25 10,25 H-10 Q-13.5,25 -14,22 Z"},
          {{"M-23,-17 H23", 6}, {"M-7,-22 H7", 6}},
          "<path d=\"M-6,-5 V17 M6,-5 V17\" stroke=\"" + std::string(kInk) +
              "\" stroke-width=\"3\" stroke-linecap=\"round\"/>"};
}
Glyph ShareGlyph() {
  return {{CircleD(-15, 0, 8), CircleD(15, -15, 8), CircleD(15, 15, 8)}, {{"M-15,0 L15,-15 M-15,0 L15,15", 6}}, {}};
}
Glyph FilmGlyph(const char* play) {
  return {{RectD(-26, -19, 52, 38, 8)},
          {},
          Path("M-7,-10 L11,0 L-7,10 Z", play, 3)};
}

// ---- buttons ------------------------------------------------------------------

// Wide pill with a darker base and a glossy top. Sliced to stretch sideways
// only: the rounded ends leave no straight band to stretch upwards.
ArtSprite WideButton(const std::string& name, int w, Paint p) {
  const double iw = w - 8;
  std::string b = RoundRect(4, 10, iw, 80, 36, p.base, kUiLine) + RoundRect(4, 4, iw, 78, 36, p.face, kUiLine) +
                  RoundRect(26, 14, w - 52, 16, 8, kWhite, 0, " fill-opacity=\"0.45\"");
  return Make("buttons", name, w, 96, b, {44, 48, 44, 48});
}

void Buttons(std::vector<ArtSprite>& out) {
  const std::pair<const char*, Paint> wide[] = {{"btn_green", kGreen},   {"btn_pink", kPink},
                                                {"btn_blue", kBlue},     {"btn_yellow", kYellow},
                                                {"btn_orange", kOrange}, {"btn_purple", kPurple}};
  for (const auto& [name, p] : wide) out.push_back(WideButton(name, 240, p));
  const std::pair<const char*, Paint> small[] = {
      {"btn_small_yellow", kYellow}, {"btn_small_green", kGreen}, {"btn_small_pink", kPink}};
  for (const auto& [name, p] : small) out.push_back(WideButton(name, 120, p));

  const std::pair<const char*, Paint> plain[] = {{"btn_round_green", kGreen},
                                                 {"btn_round_pink", kPink},
                                                 {"btn_round_blue", kBlue},
                                                 {"btn_round_yellow", kYellow},
                                                 {"btn_round_purple", kPurple}};
  for (const auto& [name, p] : plain) out.push_back(RoundButton(name, 96, p));

  const Glyph play = PlayGlyph(), back = ArrowGlyph(false), next = ArrowGlyph(true), cross = CrossGlyph(),
              plus = PlusGlyph(), minus = MinusGlyph(), home = HomeGlyph(), tick = TickGlyph(),
              gearOn = GearGlyph(kPurple.face), speakerOn = SpeakerGlyph(true), speakerOff = SpeakerGlyph(false),
              note = NoteGlyph(), mic = MicGlyph(), camera = CameraGlyph(kBlue.face), download = DownloadGlyph(),
              save = SaveGlyph(), del = DeleteGlyph(), film = FilmGlyph(kPurple.face);
  out.push_back(RoundButton("btn_play", 160, kGreen, &play));
  out.push_back(RoundButton("btn_back", 96, kBlue, &back));
  out.push_back(RoundButton("btn_home", 96, kOrange, &home));
  out.push_back(RoundButton("btn_close", 80, kRed, &cross));
  out.push_back(RoundButton("btn_next", 96, kGreen, &next));
  out.push_back(RoundButton("btn_settings", 96, kPurple, &gearOn));
  out.push_back(RoundButton("btn_ok", 96, kGreen, &tick));
  out.push_back(RoundButton("btn_plus", 80, kGreen, &plus));
  out.push_back(RoundButton("btn_minus", 80, kRed, &minus));
  out.push_back(RoundButton("btn_sound_on", 96, kBlue, &speakerOn));
  out.push_back(RoundButton("btn_sound_off", 96, kGrey, &speakerOff, true));
  out.push_back(RoundButton("btn_music_on", 96, kPink, &note));
  out.push_back(RoundButton("btn_music_off", 96, kGrey, &note, true));
  out.push_back(RoundButton("btn_voice_on", 96, kYellow, &mic));
  out.push_back(RoundButton("btn_voice_off", 96, kGrey, &mic, true));
  out.push_back(RoundButton("btn_camera", 96, kBlue, &camera));
  out.push_back(RoundButton("btn_download", 96, kGreen, &download));
  out.push_back(RoundButton("btn_save", 96, kPink, &save));
  out.push_back(RoundButton("btn_delete", 96, kRed, &del));
  out.push_back(RoundButton("btn_ad", 96, kPurple, &film));
  const Glyph share = ShareGlyph();
  out.push_back(RoundButton("btn_share", 96, kBlue, &share));
}

// ---- panels and pop-up frames -----------------------------------------------------

// Rounded card with a thin inner line; plain centre, sliced at `edge`.
ArtSprite Card(const std::string& name, int size, double radius, const char* fill, const char* inner, float edge) {
  const double o = kUiLine / 2 + 1;
  std::string b = RoundRect(o, o, size - 2 * o, size - 2 * o, radius, fill, kUiLine) +
                  RoundRect(o + 10, o + 10, size - 2 * o - 20, size - 2 * o - 20, radius - 8, "none", 0,
                            " stroke=\"" + std::string(inner) + "\" stroke-width=\"4\"");
  return Make("panels", name, size, size, b, {edge, edge, edge, edge});
}

void Panels(std::vector<ArtSprite>& out) {
  out.push_back(Card("panel", 128, 30, "#fff6fb", "#ffc2de", 40));
  out.push_back(Card("panel_blue", 128, 30, "#f1f8ff", "#b9dcff", 40));
  out.push_back(Card("panel_yellow", 128, 30, "#fffbea", "#ffe08a", 40));
  out.push_back(Card("panel_slot", 120, 24, kWhite, "#e7e0f3", 36));

  {  // Pop-up frame: a thick pink rim around a cream card, with a soft drop.
    const int s = 240;
    std::string b = RoundRect(6, 12, s - 12, s - 16, 46, "#c85a92", kUiLine) +
                    RoundRect(6, 4, s - 12, s - 16, 46, "#ff8fc4", kUiLine) +
                    RoundRect(24, 22, s - 48, s - 52, 30, kCream, kIconLine) +
                    RoundRect(40, 10, s - 80, 7, 3.5, kWhite, 0, " fill-opacity=\"0.5\"");
    out.push_back(Make("panels", "popup_frame", s, s, b, {80, 80, 80, 80}));
  }
  {  // Title ribbon for pop-ups: folded tails at both ends; stretches sideways.
    const int w = 360, h = 96;
    const std::string tailL = "M6,30 H70 V86 H6 L24,58 Z", tailR = "M354,30 H290 V86 H354 L336,58 Z";
    std::string b = Path(tailL, "#d1497f", kIconLine) + Path(tailR, "#d1497f", kIconLine) +
                    Path("M52,72 L70,86 V72 Z", "#8f2f5c", kIconLine) +
                    Path("M308,72 L290,86 V72 Z", "#8f2f5c", kIconLine) +
                    RoundRect(44, 8, w - 88, 64, 14, "#ff7fb8", kUiLine) +
                    RoundRect(60, 16, w - 120, 10, 5, kWhite, 0, " fill-opacity=\"0.45\"");
    out.push_back(Make("panels", "popup_title", w, h, b, {96, 0, 96, 0}));
  }
  // Backdrop behind a pop-up, stretched over the whole screen. Opaque on
  // purpose: the page's image colour sets how much it dims (e.g. "#ffffff99").
  out.push_back(Make("panels", "popup_dim", 16, 16, "<rect width=\"16\" height=\"16\" fill=\"#241a38\"/>"));
  {  // Counter pill of the top bar (icon on the left end, number inside).
    const int w = 220, h = 64;
    std::string b = RoundRect(3.5, 3.5, w - 7, h - 7, 28.5, "#fff6fb", kUiLine, " fill-opacity=\"0.92\"") +
                    RoundRect(20, 11, w - 40, 8, 4, kWhite, 0, " fill-opacity=\"0.8\"");
    out.push_back(Make("panels", "panel_counter", w, h, b, {32, 32, 32, 32}));
  }
}

// ---- icons ------------------------------------------------------------------------

std::string CoinBody(double cx, double cy, double r) {
  return Circle(cx, cy + 3, r, "#d1951c", kIconLine) + Circle(cx, cy - 1, r, "#ffd34a", kIconLine) +
         "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy - 1) + "\" r=\"" + N(r * 0.66) +
         "\" fill=\"none\" stroke=\"#e8a92a\" stroke-width=\"" + N(r * 0.12) + "\"/>" +
         Fill(StarPath(cx, cy - 1, r * 0.42, r * 0.19), "#fff1a8") + Gloss(cx - r * 0.45, cy - r * 0.55, r * 0.24, r * 0.13, -30, 0.7);
}

// A small padlock in ink-edged gold: the mark every gold and heart badge shares.
std::string Padlock(double cx, double cy, double k) {
  const std::string t = "translate(" + N(cx) + " " + N(cy) + ") scale(" + N(k) + ")";
  const double e = 3.5 / k;
  return "<g transform=\"" + t + "\"><path d=\"M-8,-1 V-8 A8,8 0 0 1 8,-8 V-1\" fill=\"none\" stroke=\"" + kInk +
         "\" stroke-width=\"" + N(6 + 2 * e) + "\" stroke-linecap=\"round\"/><path d=\"M-8,-1 V-8 A8,8 0 0 1 8,-8 V-1\" fill=\"none\" stroke=\"#eef0f8\" stroke-width=\"6\" stroke-linecap=\"round\"/>" +
         "<rect x=\"-13\" y=\"-3\" width=\"26\" height=\"21\" rx=\"5\" fill=\"#ffb52e\" stroke=\"" + kInk +
         "\" stroke-width=\"" + N(e) + "\"/><circle cx=\"0\" cy=\"5\" r=\"3.2\" fill=\"" + kInk +
         "\"/><path d=\"M0,6 V12\" stroke=\"" + kInk + "\" stroke-width=\"3\" stroke-linecap=\"round\"/></g>";
}

void Icons(std::vector<ArtSprite>& out) {
  out.push_back(Make("icons", "icon_coin", 72, 72, CoinBody(36, 35, 30)));
  out.push_back(Make("icons", "icon_heart", 72, 68,
                     Shape(HeartPath(36, 34, 31), "#ff4f86", kIconLine) + Gloss(23, 22, 8, 5, -35, 0.6)));
  out.push_back(Make("icons", "icon_star", 76, 72,
                     Shape(StarPath(38, 39, 34, 15.5), "#ffcf33", kIconLine) + Gloss(32, 24, 6, 4, -30, 0.6)));
  {
    const Glyph film = FilmGlyph(kPurple.face);
    out.push_back(Make("icons", "icon_ad", 72, 64,
                       DrawGlyph(Glyph{{RectD(-30, -23, 60, 46, 10)}, {}, {}}, 36, 32, 1, kPurple.face) +
                           DrawGlyph(film, 36, 32, 0.78, kWhite, 3)));
  }
  out.push_back(Make("icons", "icon_lock", 56, 64, Padlock(28, 34, 1.3)));
  {
    const Glyph gift{{RectD(-24, -6, 48, 30, 5), RectD(-28, -16, 56, 12, 4)}, {},
                     "<path d=\"M0,-16 V24\" stroke=\"#ff5a73\" stroke-width=\"8\"/>"};
    std::string bow = "<path d=\"M0,-16 C-12,-34 -26,-22 -14,-16 Z M0,-16 C12,-34 26,-22 14,-16 Z\" fill=\"#ff5a73\" stroke=\"" +
                      std::string(kInk) + "\" stroke-width=\"3.5\" stroke-linejoin=\"round\"/>";
    out.push_back(Make("icons", "icon_gift", 72, 72,
                       "<g transform=\"translate(36 40)\">" + bow + "</g>" + DrawGlyph(gift, 36, 40, 1, "#5bb8ff")));
  }
}

// ---- lock badges --------------------------------------------------------------------

// Gold and heart badges are a round mark with a cream price tag to its right.
// The price label sits centred 40 px right of the badge's centre, so the tag's
// open part is centred there: the tag runs from x = 40 to 160 of a 164 wide
// badge (centre 82), so a four-digit price centred at 122 stays on cream.
constexpr int kBadgeW = 164, kBadgeH = 64;

std::string PriceTag() {
  return RoundRect(40, 11, kBadgeW - 44, kBadgeH - 22, 21, kCream, kIconLine) +
         RoundRect(70, 17, kBadgeW - 96, 6, 3, kWhite, 0, " fill-opacity=\"0.9\"");
}

void Badges(std::vector<ArtSprite>& out) {
  out.push_back(Make("badges", "lock_gold", kBadgeW, kBadgeH,
                     PriceTag() + CoinBody(29, 32, 26) + Padlock(45, 41, 0.72)));
  out.push_back(Make("badges", "lock_heart", kBadgeW, kBadgeH,
                     PriceTag() + Shape(HeartPath(30, 32, 26), "#ff4f86", kIconLine) +
                         Gloss(19, 21, 6, 3.5, -35, 0.6) + Padlock(45, 41, 0.72)));
  {  // Advert: a little film screen with a play mark; no price.
    const Glyph screen{{RectD(-30, -22, 60, 44, 10)}, {}, {}};
    std::string b = DrawGlyph(screen, 36, 33, 1, kPurple.face) +
                    "<rect x=\"13\" y=\"17\" width=\"46\" height=\"32\" rx=\"6\" fill=\"#4a3a78\"/>" +
                    Path("M30,23 L46,33 L30,43 Z", kWhite, 3) + Gloss(17, 16, 6, 3, -25, 0.5);
    // Film perforations along the top and bottom edge.
    for (int i = 0; i < 5; ++i)
      b += "<rect x=\"" + N(16 + i * 9.5) + "\" y=\"12\" width=\"5\" height=\"3\" rx=\"1\" fill=\"#ffffff\" fill-opacity=\"0.8\"/>" +
           "<rect x=\"" + N(16 + i * 9.5) + "\" y=\"51\" width=\"5\" height=\"3\" rx=\"1\" fill=\"#ffffff\" fill-opacity=\"0.8\"/>";
    out.push_back(Make("badges", "lock_ad", 72, 64, b));
  }
}

// ---- progress bars ------------------------------------------------------------------

std::string Stripes(double w, double h, const char* colour, double step) {
  std::string s;
  for (double x = -h; x < w + h; x += step)
    s += "<path d=\"M" + P(x, h) + " L" + P(x + h, 0) + " L" + P(x + h + step / 2, 0) + " L" + P(x + step / 2, h) +
         "Z\" fill=\"" + colour + "\"/>";
  return s;
}

// A fill sprite: rounded bar, flat colour, optional candy stripes, a gloss line.
ArtSprite BarFill(const std::string& name, int w, int h, const char* fill, const char* stripe) {
  const std::string id = name + "_clip";
  std::string b = "<defs><clipPath id=\"" + id + "\"><rect width=\"" + N(w) + "\" height=\"" + N(h) + "\" rx=\"" +
                  N(h / 2.0) + "\"/></clipPath></defs><g clip-path=\"url(#" + id + ")\"><rect width=\"" + N(w) +
                  "\" height=\"" + N(h) + "\" fill=\"" + fill + "\"/>";
  if (stripe) b += Stripes(w, h, stripe, h * 1.1);
  b += "<rect y=\"" + N(h * 0.72) + "\" width=\"" + N(w) + "\" height=\"" + N(h * 0.28) +
       "\" fill=\"#000000\" fill-opacity=\"0.12\"/>";
  b += "<rect x=\"" + N(h * 0.4) + "\" y=\"" + N(h * 0.16) + "\" width=\"" + N(w - h * 0.8) + "\" height=\"" +
       N(h * 0.2) + "\" rx=\"" + N(h * 0.1) + "\" fill=\"#ffffff\" fill-opacity=\"0.55\"/></g>";
  return Make("bars", name, w, h, b);
}

ArtSprite BarTrack(const std::string& name, int w, int h, const char* fill) {
  const double o = kUiLine / 2 + 1;
  std::string b = RoundRect(o, o, w - 2 * o, h - 2 * o, (h - 2 * o) / 2, fill, kUiLine) +
                  // Inner shadow under the top edge; square ends tucked under the
                  // rounded ends keep the stretched middle uniform.
                  "<rect x=\"" + N(h * 0.3) + "\" y=\"" + N(o + 3) + "\" width=\"" + N(w - h * 0.6) +
                  "\" height=\"4\" fill=\"#000000\" fill-opacity=\"0.18\"/>";
  const float e = float(h / 2);
  return Make("bars", name, w, h, b, {e, e, e, e});
}

void Bars(std::vector<ArtSprite>& out) {
  // Counter-bar level progress and any small bar: the fill fits inside the
  // track with 6 px all round.
  out.push_back(BarTrack("bar_track", 320, 44, "#6b5a8e"));
  out.push_back(BarFill("bar_fill", 308, 32, "#8fe35a", nullptr));
  out.push_back(BarFill("bar_fill_pink", 308, 32, "#ff7fb8", nullptr));
  out.push_back(BarFill("bar_fill_yellow", 308, 32, "#ffd34a", nullptr));
  // The loading bar of the transition and intro screens: 700 wide, so the
  // heart that slides to x = +350 ends on the bar's right end.
  out.push_back(BarTrack("progress_track", 724, 56, "#fff0f7"));
  out.push_back(BarFill("progress_fill", 700, 32, "#ff6fae", "#ff9fcb"));
  out.push_back(Make("bars", "progress_heart", 80, 74,
                     Shape(HeartPath(40, 37, 34), "#ff4f86", kIconLine) + Gloss(25, 25, 9, 5.5, -35, 0.6) +
                         Fill(StarPath(58, 46, 6, 2.6), kWhite, 0.9)));
}

// ---- marks ----------------------------------------------------------------------------

void Marks(std::vector<ArtSprite>& out) {
  out.push_back(Make("marks", "tick", 72, 64, DrawGlyph(TickGlyph(), 36, 33, 1.15, "#6fd35b", kIconLine)));
  // "This one is on": a white badge with a green tick, readable on buttons of any colour.
  out.push_back(Make("marks", "mark_current", 60, 60,
                     Circle(30, 30, 26, kWhite, kIconLine) + DrawGlyph(TickGlyph(), 30, 31, 0.8, "#4fc23a", kIconLine)));
  // The chosen cell's background: the yellow twin of panel_slot, swapped in
  // behind the item that is on (same size and slicing).
  ArtSprite marker = Card("select_marker", 120, 24, "#ffe066", "#fff6c2", 36);
  marker.family = "marks";
  out.push_back(std::move(marker));
  // A small bouncing pointer that shows "tap here".
  out.push_back(Make("marks", "select_arrow", 56, 56,
                     Path("M28,50 L6,24 H18 V6 H38 V24 H50 Z", "#ffd34a", kIconLine) + Gloss(24, 14, 3, 5, 0, 0.6)));
}

// ---- particles -------------------------------------------------------------------------
// Light art, no heavy outline: emitters tint and scale these freely.

void Particles(std::vector<ArtSprite>& out) {
  out.push_back(Make("particles", "sparkle", 48, 48,
                     Fill("M24,2 Q27,21 46,24 Q27,27 24,46 Q21,27 2,24 Q21,21 24,2 Z", kWhite) +
                         "<circle cx=\"24\" cy=\"24\" r=\"6\" fill=\"#fff3a6\"/>"));
  out.push_back(Make("particles", "particle_star", 40, 40,
                     Shape(StarPath(20, 21, 17, 7.8), "#ffd84a", 2.5) + Gloss(17, 13, 3, 2, -30, 0.7)));
  out.push_back(Make("particles", "particle_heart", 40, 38,
                     Shape(HeartPath(20, 19, 16.5), "#ff5c93", 2.5) + Gloss(14, 13, 4, 2.5, -35, 0.6)));
  const char* colours[][2] = {{"#ff7fb8", "#ffb3d6"}, {"#5bb8ff", "#a6d9ff"}, {"#ffd34a", "#fff0a6"}, {"#6fd35b", "#b4ee9f"}};
  for (int i = 0; i < 4; ++i) {
    std::string b = i % 2 == 0
                        ? RoundRect(3, 2, 14, 24, 3, colours[i][0], 0) + RoundRect(6, 4, 4, 20, 2, colours[i][1], 0)
                        : "<path d=\"M5,4 Q17,4 12,14 Q7,24 16,24\" fill=\"none\" stroke=\"" +
                              std::string(colours[i][0]) + "\" stroke-width=\"6\" stroke-linecap=\"round\"/>";
    out.push_back(Make("particles", "confetti_" + std::to_string(i + 1), 20, 28, b));
  }
}

}  // namespace

void CollectUiKitArt(std::vector<ArtSprite>& out) {
  Buttons(out);
  Panels(out);
  Icons(out);
  Badges(out);
  Bars(out);
  Marks(out);
  Particles(out);
}

}  // namespace bs::art
