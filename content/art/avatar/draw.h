// Small SVG toolkit shared by the avatar and UI recipes: one outline colour,
// one outline width, flat fills and a single soft highlight per shape.
#pragma once
#include <numbers>
#include <string>
#include <vector>

#include "content/art/recipe.h"

namespace bs::art {

inline constexpr const char* kInk = "#3b2a5a";  // outline everywhere, matches the UI kit
inline constexpr double kLine = 4.0;             // avatar outline width in pixels
inline constexpr double kPi = std::numbers::pi;

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255
};

Rgb Hex(const char* hex);
std::string Css(Rgb c);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Darker(Rgb c, double t = 0.25);   // mix toward a cool dark so shades stay lively
Rgb Lighter(Rgb c, double t = 0.35);  // mix toward white

/// Number for SVG text: at most two decimals, no trailing zeros.
std::string N(double v);
std::string P(double x, double y);  // "x,y"

/// Outlined filled path.
std::string Shape(const std::string& d, const std::string& fill, double line = kLine);
/// Outline only (no fill), round caps.
std::string Line(const std::string& d, double width = kLine, const std::string& color = kInk);
/// Filled path without outline (highlights, inner shading, masks).
std::string Fill(const std::string& d, const std::string& fill, double opacity = 1.0);
std::string Circle(double cx, double cy, double r, const std::string& fill, double line = kLine);
std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, double line = kLine);
/// The one soft highlight of a shape: a white blob at low opacity.
std::string Gloss(double cx, double cy, double rx, double ry, double rotDeg = 0, double opacity = 0.38);
/// Mirror a fragment about the vertical line x = cx.
std::string MirrorX(double cx, const std::string& body);
std::string Translate(double dx, double dy, const std::string& body);
/// Closed path through points with rounded corners (quadratic through midpoints).
std::string Blob(const std::vector<std::pair<double, double>>& pts);
/// Five-pointed star path.
std::string StarPath(double cx, double cy, double rOut, double rIn, double rotDeg = -90);
/// Heart path with the point at the bottom, width ~2*s.
std::string HeartPath(double cx, double cy, double s);

/// Box in the drawing's coordinates (y down) that becomes the sprite canvas.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

/// Builds a sprite whose canvas is `box` of a shared drawing; the pivot is the
/// holder anchor (ax, ay) expressed in the same coordinates.
ArtSprite MakeSprite(const std::string& group, const std::string& family, const std::string& name,
                     Box box, double ax, double ay, const std::string& body);

/// Deterministic per-item variation so recipes never depend on run order.
struct Rng {
  unsigned state;
  explicit Rng(unsigned seed) : state(seed * 2654435761u + 12345u) {}
  unsigned Next();
  double Unit();                        // [0, 1)
  double Range(double lo, double hi);  // [lo, hi)
  int Pick(int n);                     // [0, n)
};

}  // namespace bs::art
