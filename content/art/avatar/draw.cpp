/*
 * Turns numbers, colours and path data into SVG text, then wraps a finished drawing as a sprite.
 * Blob, StarPath and HeartPath return bare path data, which Shape, Line or Fill turns into an
 * element. Elements are joined as plain strings, can be grouped by MirrorX or Translate, and end
 * up as the body given to MakeSprite. Strings passed in are inserted verbatim, so they must
 * already be valid SVG.
 */
#include "content/art/avatar/draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bs::art {

// Expects six digits, with or without the leading '#': "#3b2a5a" gives 59, 42, 90.
Rgb Hex(const char* hex) {
  const char* s = hex[0] == '#' ? hex + 1 : hex;
  unsigned long v = std::strtoul(s, nullptr, 16);
  return {double((v >> 16) & 255), double((v >> 8) & 255), double(v & 255)};
}

std::string Css(Rgb c) {
  // Mix can leave the 0..255 range when t is outside 0..1. Clamping keeps each channel to two hex
  // digits, so seven characters and the terminator exactly fill buf.
  auto clamp = [](double v) { return v < 0 ? 0 : v > 255 ? 255 : int(std::lround(v)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", clamp(c.r), clamp(c.g), clamp(c.b));
  return buf;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// White at t = 0.25 becomes 206, 201.75, 213.75, which Css rounds to "#cecad6".
Rgb Darker(Rgb c, double t) { return Mix(c, Hex("#3b2a5a"), t); }
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{255, 255, 255}, t); }

std::string N(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The two fixed decimals guarantee a point, so zero stripping stops there: "100.00" becomes
  // "100." and then "100", not "1".
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Tiny negatives such as -0.001 print as "-0.00" and reach this point as "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string P(double x, double y) { return N(x) + "," + N(y); }

std::string Shape(const std::string& d, const std::string& fill, double line) {
  return "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + kInk + "\" stroke-width=\"" + N(line) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>";
}

std::string Line(const std::string& d, double width, const std::string& color) {
  return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + N(width) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>";
}

std::string Fill(const std::string& d, const std::string& fill, double opacity) {
  std::string s = "<path d=\"" + d + "\" fill=\"" + fill + "\"";
  if (opacity < 1.0) s += " fill-opacity=\"" + N(opacity) + "\"";
  return s + "/>";
}

std::string Circle(double cx, double cy, double r, const std::string& fill, double line) {
  std::string s = "<circle cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\" fill=\"" + fill + "\"";
  // A width of zero or less leaves the stroke out altogether.
  if (line > 0) s += " stroke=\"" + std::string(kInk) + "\" stroke-width=\"" + N(line) + "\"";
  return s + "/>";
}

std::string Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, double line) {
  std::string s = "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) +
                  "\" fill=\"" + fill + "\"";
  if (line > 0) s += " stroke=\"" + std::string(kInk) + "\" stroke-width=\"" + N(line) + "\"";
  return s + "/>";
}

std::string Gloss(double cx, double cy, double rx, double ry, double rotDeg, double opacity) {
  std::string s = "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) +
                  "\" fill=\"#ffffff\" fill-opacity=\"" + N(opacity) + "\"";
  // Rotates about the ellipse's own centre, so the highlight tilts without moving.
  if (rotDeg != 0) s += " transform=\"rotate(" + N(rotDeg) + " " + N(cx) + " " + N(cy) + ")\"";
  return s + "/>";
}

std::string MirrorX(double cx, const std::string& body) {
  // The scale applies first, then the shift, so x maps to 2 * cx - x: with cx = 50, 30 lands on
  // 70.
  return "<g transform=\"translate(" + N(2 * cx) + ",0) scale(-1,1)\">" + body + "</g>";
}

std::string Translate(double dx, double dy, const std::string& body) {
  return "<g transform=\"translate(" + N(dx) + "," + N(dy) + ")\">" + body + "</g>";
}

std::string Blob(const std::vector<std::pair<double, double>>& pts) {
  if (pts.size() < 3) return "";
  auto mid = [&](size_t i) {
    const auto& a = pts[i % pts.size()];
    const auto& b = pts[(i + 1) % pts.size()];
    return std::pair<double, double>{(a.first + b.first) / 2, (a.second + b.second) / 2};
  };
  auto m0 = mid(0);
  std::string d = "M" + P(m0.first, m0.second);
  // The given points are control points, so the curve bends toward them and passes through the
  // midpoints instead. Running to pts.size() inclusive makes pts[0] the last control and ends on
  // the starting midpoint; four points use controls 1, 2, 3, 0.
  for (size_t i = 1; i <= pts.size(); ++i) {
    const auto& c = pts[i % pts.size()];
    auto m = mid(i);
    d += " Q" + P(c.first, c.second) + " " + P(m.first, m.second);
  }
  return d + "Z";
}

std::string StarPath(double cx, double cy, double rOut, double rIn, double rotDeg) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    // Ten vertices 36 degrees apart alternate between outer and inner radius. With y down, a
    // rotDeg of -90 puts the first tip straight above the centre.
    double a = (rotDeg + i * 36.0) * kPi / 180.0;
    double r = (i % 2 == 0) ? rOut : rIn;
    d += (i == 0 ? "M" : " L") + P(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return d + "Z";
}

std::string HeartPath(double cx, double cy, double s) {
  // Two lobes meeting in a soft point; (cx, cy) is the heart's centre.
  double top = cy - 0.55 * s;
  // Four cubics run from the bottom tip up the left side, over the left lobe to the notch, then
  // mirror back. For s = 10 at the origin, the tip is at y = 9.5 and the notch at y = -5.
  return "M" + P(cx, cy + 0.95 * s) + " C" + P(cx - 0.4 * s, cy + 0.6 * s) + " " + P(cx - 1.05 * s, cy + 0.15 * s) +
         " " + P(cx - 1.0 * s, top + 0.1 * s) + " C" + P(cx - 0.95 * s, top - 0.55 * s) + " " +
         P(cx - 0.2 * s, top - 0.6 * s) + " " + P(cx, top + 0.05 * s) + " C" + P(cx + 0.2 * s, top - 0.6 * s) + " " +
         P(cx + 0.95 * s, top - 0.55 * s) + " " + P(cx + 1.0 * s, top + 0.1 * s) + " C" +
         P(cx + 1.05 * s, cy + 0.15 * s) + " " + P(cx + 0.4 * s, cy + 0.6 * s) + " " + P(cx, cy + 0.95 * s) + "Z";
}

ArtSprite MakeSprite(const std::string& group, const std::string& family, const std::string& name, Box box,
                     double ax, double ay, const std::string& body) {
  ArtSprite s;
  s.group = group;
  s.family = family;
  s.name = name;
  s.width = int(std::lround(box.w));
  s.height = int(std::lround(box.h));
  s.pivotX = float((ax - box.x) / box.w);
  // The pivot is a fraction of the box, with y flipped to count from the bottom: anchor y 150 in a
  // box from 0 to 200 gives 0.25. Box width and height must be non-zero.
  s.pivotY = float((box.y + box.h - ay) / box.h);
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(s.width) + "\" height=\"" +
          std::to_string(s.height) + "\" viewBox=\"" + N(box.x) + " " + N(box.y) + " " + N(box.w) + " " + N(box.h) +
          "\">" + body + "</svg>";
  return s;
}

// Xorshift step; state must be non-zero, because zero only ever maps to itself.
unsigned Rng::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// Keeps 24 bits and divides by 2^24, so the result stays below 1.
double Rng::Unit() { return (Next() & 0xffffff) / double(0x1000000); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// A non-positive n returns 0 without advancing state, so later draws are unaffected.
int Rng::Pick(int n) { return n <= 0 ? 0 : int(Next() % unsigned(n)); }

}  // namespace bs::art
