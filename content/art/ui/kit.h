// The UI kit's drawing helpers, shared by every art group that draws buttons:
// the paints (a face colour over a darker base), outlined rounded rectangles
// and paths, glyphs (white shapes with one ink edge) and the round button.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"

namespace bs::art {

inline constexpr double kUiLine = 5;    // buttons, panels, frames, bars
inline constexpr double kIconLine = 4;  // icons, badges, marks (smaller art)
inline constexpr const char* kWhite = "#ffffff";
inline constexpr const char* kCream = "#fff8ec";

struct Paint {
  const char* face;
  const char* base;  // the darker underside
};
inline constexpr Paint kGreen{"#6fd35b", "#3f9a35"};
inline constexpr Paint kPink{"#ff7fb8", "#d1497f"};
inline constexpr Paint kBlue{"#5bb8ff", "#2f7fcc"};
inline constexpr Paint kYellow{"#ffd34a", "#d19a1c"};
inline constexpr Paint kOrange{"#ffa048", "#d0691f"};
inline constexpr Paint kPurple{"#b483ff", "#7a52cc"};
inline constexpr Paint kRed{"#ff5a73", "#c2324f"};
inline constexpr Paint kGrey{"#c9c2d8", "#8f86a6"};  // switched-off buttons

inline std::string RoundRect(double x, double y, double w, double h, double r, const std::string& fill, double line,
                      const std::string& extra = {}) {
  std::string s = "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) +
                  "\" rx=\"" + N(r) + "\" fill=\"" + fill + "\"";
  if (line > 0) s += " stroke=\"" + std::string(kInk) + "\" stroke-width=\"" + N(line) + "\"";
  return s + extra + "/>";
}

inline std::string Path(const std::string& d, const std::string& fill, double line) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + fill + "\"";
  if (line > 0) s += " stroke=\"" + std::string(kInk) + "\" stroke-width=\"" + N(line) + "\" stroke-linejoin=\"round\"";
  return s + "/>";
}

// A glyph drawn in a 96-unit box centred on (0, 0): filled shapes and stroked
// lines. All ink edges are drawn first and the colour on top, so overlapping
// parts merge into one clean silhouette.
struct Glyph {
  std::vector<std::string> fills;
  std::vector<std::pair<std::string, double>> lines;  // path, stroke width
  std::string details;                                 // drawn last, as is
};

inline std::string DrawGlyph(const Glyph& g, double cx, double cy, double scale, const char* colour = kWhite,
                      double edge = kIconLine) {
  const double e = edge / scale;  // keep the ink edge the same pixel width at any scale
  std::string ink, top;
  for (const auto& d : g.fills) {
    ink += "<path d=\"" + d + "\" fill=\"" + kInk + "\" stroke=\"" + kInk + "\" stroke-width=\"" + N(2 * e) +
           "\" stroke-linejoin=\"round\"/>";
    top += "<path d=\"" + d + "\" fill=\"" + colour + "\"/>";
  }
  for (const auto& [d, w] : g.lines) {
    const std::string cap = "\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    ink += "<path d=\"" + d + "\" stroke=\"" + kInk + "\" stroke-width=\"" + N(w + 2 * e) + cap;
    top += "<path d=\"" + d + "\" stroke=\"" + colour + "\" stroke-width=\"" + N(w) + cap;
  }
  return "<g transform=\"translate(" + N(cx) + " " + N(cy) + ") scale(" + N(scale) + ")\">" + ink + top +
         g.details + "</g>";
}

inline std::string CircleD(double cx, double cy, double r) {
  return "M" + P(cx - r, cy) + " A" + N(r) + "," + N(r) + " 0 1 0 " + P(cx + r, cy) + " A" + N(r) + "," +
         N(r) + " 0 1 0 " + P(cx - r, cy) + "Z";
}

inline std::string RectD(double x, double y, double w, double h, double r) {
  return "M" + P(x + r, y) + " H" + N(x + w - r) + " Q" + P(x + w, y) + " " + P(x + w, y + r) + " V" +
         N(y + h - r) + " Q" + P(x + w, y + h) + " " + P(x + w - r, y + h) + " H" + N(x + r) + " Q" +
         P(x, y + h) + " " + P(x, y + h - r) + " V" + N(y + r) + " Q" + P(x, y) + " " + P(x + r, y) + "Z";
}

/// The tick of "yes" and "done".
inline Glyph TickGlyph() { return {{}, {{"M-19,1 L-6,14 L19,-13", 11}}, {}}; }

inline std::string RoundBase(double size, Paint p) {
  const double c = size / 2, r = size / 2 - 8;
  return Circle(c, c + 4, r, p.base, kUiLine) + Circle(c, c - 2, r, p.face, kUiLine) +
         Gloss(c - r * 0.42, c - 2 - r * 0.5, r * 0.3, r * 0.16, -30, 0.45);
}

/// A round button of `size` px with an optional white glyph; `off` adds the red slash.
inline ArtSprite RoundButton(const std::string& group, const std::string& name, int size, Paint p,
                             const Glyph* g = nullptr, bool off = false) {
  std::string b = RoundBase(size, p);
  const double k = size / 96.0, c = size / 2.0;
  if (g) b += DrawGlyph(*g, c, c - 2, k);
  if (off) {
    // The same slash on every switched-off button.
    Glyph slash{{}, {{"M-24,-24 L24,24", 8}}, {}};
    b += DrawGlyph(slash, c, c - 2, k, "#ff5a73");
  }
  return MakeSprite(group, "buttons", name, Box{0, 0, double(size), double(size)}, size / 2.0, size / 2.0, b);
}

}  // namespace bs::art
