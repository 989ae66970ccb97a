// Hair styles (front mass + back layer, twelve colours each) and hats.
#include <cmath>
#include <string>

#include "content/art/avatar/draw.h"
#include "content/art/avatar/parts.h"
#include "content/art/avatar/rig.h"

namespace bs::art {
namespace {

using namespace rig;
using Pt = std::pair<double, double>;

// Swatch colours of the makeup screen's hair picker, so a swatch matches the hair.
constexpr const char* kHairColours[12] = {"#ffe254", "#fcd490", "#f5afd2", "#91d496", "#bb8ed0", "#dfe6f2",
                                          "#7c769a", "#715d50", "#d4b39c", "#ef4d43", "#65c1df", "#f5e8a6"};

struct HairStyle {
  double volume;    // how far the mass rises over the head
  int outer;        // outline of the mass: 0 smooth, 1 spiky, 2 curly, 3 soft tufts
  int bumps;        // number of spikes / curls over the top
  double bumpLen;   // their size
  int locks;        // fringe locks
  double fringeY;   // lowest fringe tip
  double sweep;     // -1 .. 1, fringe leaning toward the viewer's left / right
  int fringe;       // 0 pointed, 1 rounded, 2 straight bowl, 3 middle part, 4 swept up
  double sideY;     // bottom of the sideburns
  int back;         // 0 short, 1 nape, 2 long, 3 ponytail, 4 spiky, 5 fluffy
  int top;          // 0 none, 1 cowlick, 2 crest, 3 bun
};

constexpr HairStyle kStyles[18] = {
    {16, 1, 7, 14, 5, 100, 0.3, 0, 150, 4, 0},   // 1 spiky
    {14, 0, 0, 0, 6, 98, -0.5, 1, 148, 1, 1},    // 2 soft swoop with cowlick
    {18, 2, 9, 7, 7, 96, 0.0, 1, 146, 5, 0},     // 3 curly
    {12, 0, 0, 0, 1, 96, 0.0, 2, 140, 0, 0},     // 4 bowl cut
    {14, 0, 0, 0, 4, 100, 0.0, 3, 152, 2, 0},    // 5 long, middle part
    {20, 3, 5, 9, 3, 80, 0.6, 4, 138, 0, 0},     // 6 quiff
    {10, 1, 5, 18, 4, 92, 0.2, 0, 136, 0, 2},    // 7 crest
    {14, 0, 0, 0, 5, 100, 0.8, 0, 150, 3, 0},    // 8 side sweep + ponytail
    {16, 3, 6, 8, 6, 99, -0.2, 1, 150, 1, 3},    // 9 tufts with bun
    {18, 1, 9, 10, 7, 102, -0.4, 0, 154, 4, 1},  // 10 wild spikes
    {12, 0, 0, 0, 8, 98, 0.0, 0, 146, 1, 0},     // 11 neat fringe
    {16, 2, 7, 9, 5, 94, 0.4, 1, 150, 2, 0},     // 12 long curls
    {14, 3, 4, 10, 4, 92, -0.7, 4, 142, 0, 1},   // 13 swept up, cowlick
    {12, 0, 0, 0, 1, 94, 0.0, 2, 150, 1, 3},     // 14 bob with bun
    {16, 1, 6, 12, 3, 100, 0.9, 0, 148, 3, 0},   // 15 long side fringe + ponytail
    {20, 2, 11, 6, 6, 97, 0.0, 1, 148, 5, 1},    // 16 fluffy cloud
    {12, 1, 4, 8, 5, 96, -0.3, 3, 146, 2, 0},    // 17 long parted spikes
    {14, 3, 5, 7, 6, 100, 0.35, 0, 148, 1, 0},   // 18 classic
};

Pt OnOval(double a, double rx, double ry) { return {kHeadX + rx * std::cos(a), kHeadY + ry * std::sin(a)}; }

// Outer outline over the top, from the left side to the right side.
std::string OuterEdge(const HairStyle& s, double rx, double ry, double a0, double a1) {
  std::string d;
  int n = s.outer == 0 ? 10 : s.bumps + 2;
  for (int i = 1; i <= n; ++i) {
    double t0 = a0 + (a1 - a0) * (i - 1) / n, t1 = a0 + (a1 - a0) * i / n, tm = (t0 + t1) / 2;
    Pt e = OnOval(t1, rx, ry);
    bool edge = i == 1 || i == n;  // ends stay tight so the sides meet the sideburns
    switch (edge ? 0 : s.outer) {
      case 1: {  // flame spike: curved rise, tip leaning along the outline
        Pt tip = OnOval(tm + 0.05, rx + s.bumpLen, ry + s.bumpLen);
        Pt c1 = OnOval(t0 + 0.02, rx + s.bumpLen * 0.4, ry + s.bumpLen * 0.4);
        Pt c2 = OnOval(t1 - 0.02, rx + 1, ry + 1);
        d += " Q" + P(c1.first, c1.second) + " " + P(tip.first, tip.second) + " Q" + P(c2.first, c2.second) + " " +
             P(e.first, e.second);
        break;
      }
      case 2: {  // curl
        Pt c = OnOval(tm, rx + s.bumpLen * 2.2, ry + s.bumpLen * 2.2);
        d += " Q" + P(c.first, c.second) + " " + P(e.first, e.second);
        break;
      }
      case 3: {  // soft tuft
        Pt c = OnOval(tm - 0.06, rx + s.bumpLen * 1.6, ry + s.bumpLen * 1.6);
        d += " Q" + P(c.first, c.second) + " " + P(e.first, e.second);
        break;
      }
      default: {
        Pt c = OnOval(tm, rx / std::cos((t1 - t0) / 2), ry / std::cos((t1 - t0) / 2));
        d += " Q" + P(c.first, c.second) + " " + P(e.first, e.second);
        break;
      }
    }
  }
  return d;
}

// Fringe from the right temple to the left one.
std::string FringeEdge(const HairStyle& s) {
  const double right = kHeadX + 70, left = kHeadX - 70, rootY = s.fringe == 4 ? 62 : 74;
  std::string d;
  if (s.fringe == 2) {  // straight bowl: gentle waves
    int n = 7;
    for (int i = 1; i <= n; ++i) {
      double x0 = right - (right - left) * (i - 1) / n, x1 = right - (right - left) * i / n;
      d += " Q" + P((x0 + x1) / 2, s.fringeY + 6) + " " + P(x1, s.fringeY - (i == n ? 8 : 0));
    }
    return d;
  }
  if (s.fringe == 3) {  // middle part: two curtains
    d += " Q" + P(kHeadX + 60, s.fringeY + 4) + " " + P(kHeadX + 46, s.fringeY);
    d += " Q" + P(kHeadX + 18, s.fringeY - 6) + " " + P(kHeadX + 2, 64);
    d += " Q" + P(kHeadX - 18, s.fringeY - 6) + " " + P(kHeadX - 46, s.fringeY);
    d += " Q" + P(kHeadX - 60, s.fringeY + 4) + " " + P(left, 112);
    return d;
  }
  int n = s.locks;
  for (int i = 0; i < n; ++i) {
    double x0 = right - (right - left) * i / n, x1 = right - (right - left) * (i + 1) / n;
    double mid = (x0 + x1) / 2;
    // Outer locks are shorter so the face frame stays open at the temples.
    double edge = std::abs(mid - kHeadX) / 70.0;
    double tipY = s.fringeY - edge * edge * 16 - ((i % 2) ? 4 : 0);
    double tipX = mid - s.sweep * 10;
    double valleyY = i == n - 1 ? 112 : rootY + edge * 18;
    if (s.fringe == 1) {
      d += " Q" + P(x0 - 2, tipY + 4) + " " + P(tipX, tipY) + " Q" + P(x1 + 2, tipY + 2) + " " + P(x1, valleyY);
    } else {
      d += " Q" + P(x0 - (x0 - tipX) * 0.3, tipY - 8) + " " + P(tipX, tipY) + " Q" +
           P(tipX - (tipX - x1) * 0.2, tipY - 14) + " " + P(x1, valleyY);
    }
  }
  return d;
}

std::string FrontMass(const HairStyle& s) {
  const double rx = kHeadRx + 6 + s.volume * 0.35, ry = kHeadRy + s.volume;
  const double a0 = kPi + 0.3, a1 = 2 * kPi - 0.3;
  Pt l0 = {kHeadX - rx + 2, s.sideY};
  Pt r0 = {kHeadX + rx - 2, s.sideY};
  Pt lTop = OnOval(a0, rx, ry);
  std::string d = "M" + P(l0.first, l0.second) + " Q" + P(l0.first - 2, (l0.second + lTop.second) / 2) + " " +
                  P(lTop.first, lTop.second);
  d += OuterEdge(s, rx, ry, a0, a1);
  d += " Q" + P(r0.first + 2, (r0.second + OnOval(a1, rx, ry).second) / 2) + " " + P(r0.first, r0.second);
  // Sideburn tip then up the inside to the temple.
  d += " Q" + P(kHeadX + 74, s.sideY - 4) + " " + P(kHeadX + 72, 112);
  d += FringeEdge(s);
  d += " Q" + P(kHeadX - 74, s.sideY - 4) + " " + P(l0.first, l0.second) + "Z";
  return d;
}

std::string TopPiece(const HairStyle& s, const std::string& base) {
  double topY = kHeadY - kHeadRy - s.volume;
  switch (s.top) {
    case 1:  // cowlick
      return Shape("M" + P(kHeadX + 2, topY + 6) + " Q" + P(kHeadX - 4, topY - 20) + " " + P(kHeadX + 18, topY - 22) +
                       " Q" + P(kHeadX + 4, topY - 12) + " " + P(kHeadX + 12, topY + 6) + "Z",
                   base);
    case 2: {  // crest of spikes along the top
      std::string d = "M" + P(kHeadX - 26, topY + 14);
      for (int i = 0; i < 4; ++i) {
        double x = kHeadX - 20 + i * 14;
        d += " L" + P(x, topY - 18 - (i == 1 || i == 2 ? 6 : 0)) + " L" + P(x + 7, topY + 6);
      }
      d += " L" + P(kHeadX + 30, topY + 14) + "Z";
      return Shape(d, base);
    }
    case 3:  // bun
      return Circle(kHeadX + 10, topY - 6, 19, base) + Line("M" + P(kHeadX - 2, topY - 12) + " Q" +
                                                               P(kHeadX + 10, topY - 20) + " " + P(kHeadX + 22, topY - 10),
                                                           2.5, Css(Darker(Hex(base.c_str()), 0.3)));
    default:
      return "";
  }
}

std::string FrontLayer(const HairStyle& s, Rgb base) {
  const std::string fill = Css(base), shade = Css(Darker(base, 0.32));
  std::string b;
  if (s.top == 3) b += TopPiece(s, fill);  // the bun sits behind the mass
  b += Shape(FrontMass(s), fill);
  // Strand lines: a few curves from the crown toward the fringe.
  for (int i = 0; i < 3; ++i) {
    double x = kHeadX - 36 + i * 34 - s.sweep * 8;
    b += Line("M" + P(x + 10, 62 - s.volume * 0.4) + " Q" + P(x - 2, 74) + " " + P(x - 6 - s.sweep * 6, 88), 2.6,
              shade);
  }
  // The one soft highlight: a crescent over the crown.
  double hy = kHeadY - kHeadRy - s.volume * 0.6 + 20;
  b += Fill("M" + P(kHeadX - 50, hy + 14) + " Q" + P(kHeadX - 20, hy - 12) + " " + P(kHeadX + 20, hy - 6) + " Q" +
                P(kHeadX - 14, hy - 2) + " " + P(kHeadX - 50, hy + 14) + "Z",
            "#ffffff", 0.4);
  if (s.top != 3) b += TopPiece(s, fill);
  return b;
}

std::string BackLayer(const HairStyle& s, Rgb base) {
  const std::string fill = Css(Darker(base, 0.16)), shade = Css(Darker(base, 0.38));
  const double rx = kHeadRx + 8 + s.volume * 0.35, ry = kHeadRy + s.volume - 2;
  std::string b;
  auto mass = [&](double bottom, double widen, int tips, double tipLen) {
    // From the left side up over the top, down the right, tips along the bottom.
    Pt l = {kHeadX - rx - widen, bottom - tipLen};
    std::string d = "M" + P(l.first, l.second);
    Pt lt = OnOval(kPi + 0.25, rx + widen, ry);
    d += " Q" + P(l.first - 4, (l.second + lt.second) / 2) + " " + P(lt.first, lt.second);
    HairStyle edge = s;
    if (edge.outer == 1) edge.outer = 3;
    d += OuterEdge(edge, rx + widen, ry, kPi + 0.25, 2 * kPi - 0.25);
    Pt r = {kHeadX + rx + widen, bottom - tipLen};
    Pt rt = OnOval(2 * kPi - 0.25, rx + widen, ry);
    d += " Q" + P(r.first + 4, (r.second + rt.second) / 2) + " " + P(r.first, r.second);
    for (int i = 0; i < tips; ++i) {
      double x0 = r.first - (r.first - l.first) * i / tips, x1 = r.first - (r.first - l.first) * (i + 1) / tips;
      d += " Q" + P((x0 + x1) / 2 + 3, bottom + tipLen) + " " + P(x1, bottom - tipLen);
    }
    return d + "Z";
  };
  switch (s.back) {
    case 1:
      b += Shape(mass(204, 2, 5, 6), fill);
      break;
    case 2:
      b += Shape(mass(258, 10, 6, 8), fill);
      b += Line("M" + P(kHeadX - rx - 2, 190) + " Q" + P(kHeadX - rx + 4, 226) + " " + P(kHeadX - rx + 2, 250), 2.6,
                shade);
      b += Line("M" + P(kHeadX + rx + 2, 190) + " Q" + P(kHeadX + rx - 4, 226) + " " + P(kHeadX + rx - 2, 250), 2.6,
                shade);
      break;
    case 3: {
      // Ponytail falling behind the viewer's right shoulder.
      std::string tail = "M" + P(kHeadX + 60, 130) + " Q" + P(kHeadX + 112, 150) + " " + P(kHeadX + 100, 214) +
                         " Q" + P(kHeadX + 96, 240) + " " + P(kHeadX + 84, 252) + " Q" + P(kHeadX + 86, 216) + " " +
                         P(kHeadX + 62, 176) + "Z";
      b += Shape(tail, fill);
      b += Line("M" + P(kHeadX + 84, 160) + " Q" + P(kHeadX + 96, 196) + " " + P(kHeadX + 88, 236), 2.6, shade);
      b += Shape(mass(176, 0, 4, 5), fill);
      b += Ellipse(kHeadX + 78, 142, 9, 7, "#ff6f91");
      break;
    }
    case 4: {
      b += Shape(mass(184, 4, 4, 5), fill);
      for (int side : {-1, 1}) {
        std::string sp = "M" + P(kHeadX + side * (rx - 4), 140) + " L" + P(kHeadX + side * (rx + 20), 160) + " L" +
                         P(kHeadX + side * (rx - 2), 166) + " L" + P(kHeadX + side * (rx + 14), 188) + " L" +
                         P(kHeadX + side * (rx - 10), 184) + "Z";
        b += Shape(sp, fill);
      }
      break;
    }
    case 5:
      b += Shape(mass(214, 14, 7, 9), fill);
      break;
    default:
      b += Shape(mass(180, 0, 4, 4), fill);
      break;
  }
  return b;
}

}  // namespace

void AddHair(std::vector<ArtSprite>& out) {
  // A margin around the rig canvases: the tallest crests and the widest back
  // spikes reach the edges of those and would lose their outline.
  const Box front{kHair.box.x - 6, kHair.box.y - 6, kHair.box.w + 12, kHair.box.h + 6};
  const Box back{kHairBack.box.x - 6, kHairBack.box.y, kHairBack.box.w + 12, kHairBack.box.h};
  for (int h = 1; h <= 18; ++h) {
    for (int c = 1; c <= 12; ++c) {
      Rgb base = Hex(kHairColours[c - 1]);
      out.push_back(MakeSprite("avatar", "hair", SpriteOf("hair", h, c), front, kHair.ax, kHair.ay,
                               FrontLayer(kStyles[h - 1], base)));
      out.push_back(MakeSprite("avatar", "hair", SpriteOf("hair/hair2", h, c), back, kHairBack.ax, kHairBack.ay,
                               BackLayer(kStyles[h - 1], base)));
    }
  }
}

}  // namespace bs::art
