// Accessories: face decorations, hats, glasses, earrings and necklaces.
//
// Every piece is drawn in the shared figure drawing around its holder anchor.
// Hats 11 and 12 are drawn just below the front hair and hat 20 just below the
// back hair layer, so those three are designed to be worn under hair: a cat-ear
// band and headphones whose band and cups reach out of the hair, and a bear
// hood whose rim and ears frame the back hair.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/avatar/parts.h"
#include "content/art/avatar/rig.h"

namespace bs::art {
namespace {

using namespace rig;
using Pt = std::pair<double, double>;


// Palette: bright and friendly, shades derived so every item stays in family.
constexpr const char* kGold = "#ffc93c";
// Colours stay CSS hex strings because they are used in two ways: written straight into the
// markup, and parsed by Hex when Shade or Tint derives another tone.
constexpr const char* kSilver = "#d4dcea";
constexpr const char* kWhite = "#ffffff";
constexpr const char* kRed = "#ff5a5f";
constexpr const char* kPink = "#ff8cc6";
constexpr const char* kOrange = "#ff9a3c";
constexpr const char* kYellow = "#ffe04a";
constexpr const char* kGreen = "#4fd18b";
constexpr const char* kTeal = "#35c9c0";
constexpr const char* kBlue = "#4aa8ff";
constexpr const char* kNavy = "#3b4f9a";
constexpr const char* kPurple = "#a77bff";
constexpr const char* kBrown = "#b97a4e";
constexpr const char* kDark = "#4a3f66";  // "black" items: a soft ink so the outline still reads

// Parses the colour, darkens it by the share t and writes it back as CSS, so the result fits
// wherever a palette colour does. The input has to be a colour that Hex can read.
std::string Shade(const std::string& c, double t = 0.25) { return Css(Darker(Hex(c.c_str()), t)); }
std::string Tint(const std::string& c, double t = 0.35) { return Css(Lighter(Hex(c.c_str()), t)); }

// The first point becomes a move, the others become lines, and Z draws the last side back to the
// start. The starting point therefore need not be repeated at the end of the list.
std::string Poly(const std::vector<Pt>& pts) {
  std::string d;
  for (std::size_t i = 0; i < pts.size(); ++i) d += (i ? " L" : "M") + P(pts[i].first, pts[i].second);
  return d + "Z";
}

std::string RoundRect(double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side, or opposite corners would overlap. A 172 x 30 cuff
  // with radius 13 keeps it, since the cap is 15; a radius of 0 gives square corners.
  r = std::min(r, std::min(w, h) / 2);
  // Runs clockwise from the end of the top left corner. Each corner is a quadratic curve with its
  // control point on the sharp corner, so it is close to a circular arc but not exactly one.
  return "M" + P(x + r, y) + " H" + N(x + w - r) + " Q" + P(x + w, y) + " " + P(x + w, y + r) + " V" +
         N(y + h - r) + " Q" + P(x + w, y + h) + " " + P(x + w - r, y + h) + " H" + N(x + r) + " Q" + P(x, y + h) +
         " " + P(x, y + h - r) + " V" + N(y + r) + " Q" + P(x, y) + " " + P(x + r, y) + "Z";
}

// Two half-circle arcs, starting and ending at the leftmost point. One arc cannot do it, because
// SVG draws nothing for an arc whose ends coincide. The result is path data rather than an
// element, so Band and Frame can stroke it.
std::string CirclePath(double cx, double cy, double r) {
  return "M" + P(cx - r, cy) + " a" + N(r) + "," + N(r) + " 0 1 0 " + N(2 * r) + ",0 a" + N(r) + "," + N(r) +
         " 0 1 0 " + N(-2 * r) + ",0Z";
}

// Built like CirclePath from two arcs, with a separate radius for each axis.
std::string EllipsePath(double cx, double cy, double rx, double ry) {
  return "M" + P(cx - rx, cy) + " a" + N(rx) + "," + N(ry) + " 0 1 0 " + N(2 * rx) + ",0 a" + N(rx) + "," + N(ry) +
         " 0 1 0 " + N(-2 * rx) + ",0Z";
}

// Half-ellipse dome standing on the line y = baseY.
std::string Dome(double cx, double baseY, double rx, double topY) {
  // y grows downwards, so topY has to be smaller than baseY. Dome(160, 80, 80, 8) gets a height of
  // 72 and runs from (80, 80) over (160, 8) to (240, 80).
  const double ry = baseY - topY;
  return "M" + P(cx - rx, baseY) + " A" + N(rx) + "," + N(ry) + " 0 0 1 " + P(cx + rx, baseY) + "Z";
}

// Turns finished markup about (cx, cy), so highlights and outlines turn with the shape. Positive
// angles are clockwise on screen, because y points down.
std::string Rotate(double deg, double cx, double cy, const std::string& body) {
  return "<g transform=\"rotate(" + N(deg) + " " + N(cx) + " " + N(cy) + ")\">" + body + "</g>";
}

// A coloured band with the ink outline on both sides (frames, cords, straps).
std::string Band(const std::string& d, double width, const std::string& colour, double line = 3) {
  return Line(d, width + 2 * line, kInk) + Line(d, width, colour);
}

// Four-point sparkle.
std::string SparklePath(double cx, double cy, double r) {
  // The control points sit close to the centre and pull the four sides inwards. For r = 10 they
  // are 2.8 away on each axis, and a side passes through (3.9, -3.9) from the centre. At a factor
  // of 0.5 the sides would be straight.
  const double k = r * 0.28;
  return "M" + P(cx, cy - r) + " Q" + P(cx + k, cy - k) + " " + P(cx + r, cy) + " Q" + P(cx + k, cy + k) + " " +
         P(cx, cy + r) + " Q" + P(cx - k, cy + k) + " " + P(cx - r, cy) + " Q" + P(cx - k, cy - k) + " " +
         P(cx, cy - r) + "Z";
}

// Here s is half the height: the bolt reaches s above and below the centre and s / 2 to each side.
// A size of 34 therefore gives a bolt 34 wide and 68 tall.
std::string BoltPath(double cx, double cy, double s) {
  return Poly({{cx + 0.2 * s, cy - s},
               {cx - 0.5 * s, cy + 0.1 * s},
               {cx - 0.05 * s, cy + 0.1 * s},
               {cx - 0.25 * s, cy + s},
               {cx + 0.5 * s, cy - 0.15 * s},
               {cx + 0.05 * s, cy - 0.15 * s}});
}

// Eighth note with its stem on the right; (cx, cy) is the note head.
std::string Note(double cx, double cy, double s, const std::string& fill, double line) {
  // Stem and flag are one ink stroke, drawn before the head so the head covers the foot of the
  // stem. Only the head takes the fill colour. For s = 5 the stem stands 4 to the right and ends
  // 12 above the head's centre.
  std::string b = Line("M" + P(cx + s * 0.8, cy - s * 0.1) + " L" + P(cx + s * 0.8, cy - s * 2.4) + " Q" +
                           P(cx + s * 1.6, cy - s * 1.9) + " " + P(cx + s * 1.7, cy - s * 1.2),
                       line + 1.2, kInk);
  b += Ellipse(cx, cy, s, s * 0.75, fill, line);
  return b;
}

std::string Flower(double cx, double cy, double r, const std::string& petal, const std::string& heart, double line) {
  std::string b;
  // Five petals 72 degrees apart, the first one straight up. For r = 10 their centres lie 6.2 out
  // with radius 4.8, so neighbours overlap and the flower reaches 11 before its outline, a little
  // more than r.
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / 5;
    b += Circle(cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, r * 0.48, petal, line);
  }
  // Drawn last so that it covers the middle, where the petals overlap.
  return b + Circle(cx, cy, r * 0.36, heart, line);
}

// ================================================================ hats
// Hats sit with their band around y 80: the fringe tips peek out below and the
// crown covers the top of every hair style.
// Canvases with room for plumes, pom-poms and tilted cones over the rig's.
constexpr Box kHatBox{28, -50, 264, 184};
// Only the height differs from kHatBox. The lower edge moves from y 134 to y 180, which takes in
// the headphone cups, whose shape ends at y 174.
constexpr Box kHatTall{28, -50, 264, 230};   // reaches down beside the face
// The lower edge is at y 256, below the hood's lowest outline points at y 238.
constexpr Box kHoodBox{28, -50, 264, 306};   // the hood hangs down to the shoulders

// The peak comes last because it has to cover the lower ends of the two seams, which run down to y
// 84, and the crown's bottom edge.
std::string Cap(const std::string& c) {
  std::string b = Shape("M76,86 C76,22 118,10 160,10 C202,10 244,22 244,86Z", c);
  b += Line("M160,14 Q146,48 144,84", 3, Shade(c, 0.3)) + Line("M160,14 Q174,48 176,84", 3, Shade(c, 0.3));
  b += Gloss(122, 40, 22, 12, -25);
  b += Circle(160, 11, 6, Shade(c, 0.15), 3);
  b += Shape("M86,82 Q160,68 234,82 Q228,102 160,104 Q92,102 86,82Z", Shade(c, 0.2));
  return b;
}

// Returns the markup of one hat in figure coordinates. Pieces appended later are painted over
// earlier ones, so the order of the += lines decides what hides what. Numbers without a case of
// their own get the sun visor.
std::string HatBody(int n) {
  std::string b;
  switch (n) {
    case 1:  // cap with a star
      b = Cap(kRed) + Shape(StarPath(160, 54, 15, 6.5), kWhite, 3);
      break;
    case 2: {  // beanie with pom-pom
      b = Shape(Dome(160, 80, 80, 8), kBlue) + Gloss(124, 36, 20, 11, -25);
      b += Shape(RoundRect(74, 66, 172, 30, 13), Tint(kBlue, 0.25));
      // Thirteen ribs, 12 apart from x 88 to x 232. They run from y 72 to y 90 and so stay inside
      // the cuff, which spans y 66 to 96.
      for (int x = 88; x <= 232; x += 12) b += Line("M" + P(x, 72) + " L" + P(x, 90), 2.5, Shade(kBlue, 0.1));
      b += Circle(160, 6, 17, kWhite) + Gloss(154, 0, 7, 5);
      break;
    }
    case 3: {  // top hat
      const char* c = "#5b4a8c";
      // The brim is a full ellipse drawn first. The crown then covers its back middle, which makes
      // the hat look as if it stands in the brim.
      b = Ellipse(160, 76, 104, 15, Shade(c, 0.15));
      b += Shape("M106,76 L110,-24 Q160,-32 210,-24 L214,76 Q160,86 106,76Z", c);
      b += Ellipse(160, -24, 50, 8, Tint(c, 0.2), 3);
      b += Shape("M108,46 Q160,54 212,46 L213,64 Q160,72 107,64Z", kPink, 3);
      b += Gloss(128, 10, 8, 22, 0, 0.3);
      break;
    }
    case 4: {  // cowboy hat
      const char* c = "#d08b4c";
      b = Shape("M40,62 Q58,92 160,94 Q262,92 280,62 Q266,78 246,74 Q160,62 74,74 Q54,78 40,62Z", Shade(c, 0.12));
      b += Shape("M86,74 C78,22 102,2 136,6 Q160,22 184,6 C218,2 242,22 234,74 Q160,86 86,74Z", c);
      b += Shape("M86,58 Q160,68 234,58 L234,72 Q160,82 86,72Z", "#7a4a34", 3);
      b += Shape(StarPath(160, 72, 9, 4), kGold, 2.5);
      b += Gloss(126, 34, 8, 14, -10, 0.3);
      break;
    }
    case 5: {  // crown
      b = Shape("M104,82 L98,28 L130,54 L160,14 L190,54 L222,28 L216,82 Q160,90 104,82Z", kGold);
      // The balls sit 2 above the three tips of the outline, so moving a tip means moving its ball
      // as well.
      for (Pt t : {Pt{98, 26}, Pt{160, 12}, Pt{222, 26}}) b += Circle(t.first, t.second, 6, kPink, 3);
      b += Line("M106,70 Q160,78 214,70", 3, Shade(kGold, 0.3));
      b += Circle(160, 64, 8, kRed, 3) + Circle(128, 66, 5.5, kBlue, 2.5) + Circle(192, 66, 5.5, kGreen, 2.5);
      b += Gloss(120, 50, 6, 12, 20);
      break;
    }
    case 6: {  // party cone
      std::string cone = Shape("M116,78 L162,-26 L208,78 Q162,90 116,78Z", kPink);
      cone += Circle(150, 40, 6, kYellow, 2.5) + Circle(176, 56, 6, kBlue, 2.5) + Circle(162, 14, 5, kGreen, 2.5) +
              Circle(136, 66, 5, kBlue, 2.5) + Circle(188, 30, 4.5, kYellow, 2.5);
      std::string zig = "M114,80";
      // Even steps go down to y 94 and odd ones up to y 84: (120, 94), (132, 84) and so on to
      // (204, 84). The line after the loop ties the trim to the cone's right edge.
      for (int i = 0; i < 8; ++i) zig += " L" + P(120 + i * 12, i % 2 ? 84 : 94);
      zig += " L210,80";
      cone += Line(zig, 3.5, kWhite);
      cone += Circle(162, -26, 12, kYellow) + Gloss(158, -30, 5, 3);
      // The cone is drawn upright and tilted as a whole, so trim, dots and pom-pom stay in place
      // on it. The tip at (162, -26) moves to about (147, -25).
      b = Rotate(-8, 162, 80, cone);
      break;
    }
    case 7: {  // beret
      const char* c = "#e8434f";
      std::string beret = Ellipse(156, 50, 98, 38, c) + Gloss(124, 34, 26, 10, -10);
      beret += Band("M86,72 Q160,92 228,72", 9, Shade(c, 0.25));
      beret += Line("M162,13 Q166,4 172,2", 5);
      b = Rotate(-10, 160, 60, beret);
      break;
    }
    case 8: {  // bandana with a knot at the side
      const char* c = "#e53950";
      // The two tails go under the cloth, and the knot is drawn at the end to hide the place where
      // they meet it.
      b = Shape("M238,80 Q262,82 268,104 Q254,100 246,92Z", Shade(c, 0.1), 3);
      b += Shape("M238,80 Q258,94 254,118 Q244,104 240,92Z", Shade(c, 0.15), 3);
      b += Shape("M78,90 C78,24 120,12 160,12 C200,12 242,24 242,90 Q160,74 78,90Z", c);
      for (Pt d : {Pt{116, 40}, Pt{150, 28}, Pt{186, 34}, Pt{214, 58}, Pt{134, 66}, Pt{174, 62}, Pt{100, 70},
                   Pt{206, 80}})
        b += Circle(d.first, d.second, 4.5, kWhite, 0);
      b += Circle(242, 86, 9, Shade(c, 0.1), 3);
      break;
    }
    case 9: {  // cap worn backwards: the strap arch faces us
      const char* c = kGreen;
      b = Shape("M120,20 Q160,-14 222,2 Q204,16 192,22Z", Shade(c, 0.2), 3);
      // The same crown outline as in Cap, painted over the piece before it so that only its upper
      // part shows. A change to the crown's shape belongs in both places.
      b += Shape("M76,86 C76,22 118,10 160,10 C202,10 244,22 244,86Z", c);
      b += Line("M160,14 Q150,48 148,84", 3, Shade(c, 0.3)) + Line("M160,14 Q170,48 172,84", 3, Shade(c, 0.3));
      // The dark arch stands for the opening, and the silver strap afterwards crosses its lower
      // edge.
      b += Shape("M132,88 Q132,60 160,60 Q188,60 188,88Z", Shade(c, 0.45), 3);
      b += Shape(RoundRect(128, 78, 64, 10, 4), kSilver, 3);
      b += Gloss(118, 40, 20, 11, -25);
      break;
    }
    case 10: {  // fedora
      const char* c = "#6d7fa8";
      b = Ellipse(160, 76, 118, 17, Shade(c, 0.15));
      b += Shape("M84,76 C78,22 100,4 132,6 L160,14 L188,6 C220,4 242,22 236,76 Q160,88 84,76Z", c);
      b += Shape("M85,56 Q160,64 235,56 L236,72 Q160,80 84,72Z", kDark, 3);
      b += Shape("M214,60 Q232,36 240,30 Q238,48 222,62Z", kYellow, 2.5);
      b += Gloss(118, 34, 8, 14, -10, 0.3);
      break;
    }
    case 11: {  // cat-ear band: the band hides under the hair, the ears poke out
      b = Band("M90,104 Q92,44 160,36 Q228,44 230,104", 7, kPink);
      std::string ear = Shape("M98,78 L84,0 L148,50Z", kDark) + Fill("M102,60 L93,20 L128,48Z", kPink);
      // At this point b still holds the band. Placing it after the two ears paints it over them,
      // although it was built first.
      b = ear + MirrorX(kHeadX, ear) + b;
      break;
    }
    case 12: {  // headphones worn under the hair: band over the top, cups at the ears
      // The ends of the band lie inside the area of the cups, which are drawn later and cover
      // them.
      b = Band("M56,136 C44,34 104,-4 160,-4 C216,-4 276,34 264,136", 9, kPurple);
      std::string cup = Shape(RoundRect(44, 118, 44, 56, 16), kPurple) + Shape(RoundRect(34, 126, 16, 40, 7), kDark, 3);
      cup += Gloss(64, 130, 6, 9, 0, 0.45);
      b += cup + MirrorX(kHeadX, cup);
      // Added after the mirroring, so the star appears on one cup only.
      b += Shape(StarPath(66, 150, 9, 4), kYellow, 2.5);
      break;
    }
    case 13: {  // sailor cap
      b = Shape(Dome(160, 76, 68, 26), kWhite) + Gloss(136, 50, 14, 8, -20);
      b += Shape("M76,68 Q160,88 244,68 L238,96 Q160,110 82,96Z", kWhite);
      b += Line("M80,86 Q160,102 240,86", 4, kBlue);
      break;
    }
    case 14: {  // bucket hat
      const char* c = kYellow;
      b = Shape("M82,76 L96,18 Q160,2 224,18 L238,76Z", c);
      b += Line("M94,30 Q160,16 226,30", 2.5, Shade(c, 0.25));
      b += Shape("M60,98 L84,68 Q160,58 236,68 L260,98 Q160,108 60,98Z", Shade(c, 0.1));
      b += Line("M72,94 Q160,102 248,94", 2.5, Shade(c, 0.35));
      b += Flower(208, 50, 12, kWhite, kOrange, 2);
      b += Gloss(120, 38, 8, 12, -10, 0.35);
      break;
    }
    case 15: {  // flat cap
      const char* c = "#8f7a6a";
      b = Shape("M80,86 C74,40 110,18 170,20 C230,24 252,56 240,86Z", c);
      b += Line("M92,60 Q160,40 232,62", 2.5, Shade(c, 0.3));
      b += Shape("M92,84 Q160,70 228,84 Q220,100 160,100 Q100,100 92,84Z", Shade(c, 0.2));
      b += Circle(170, 22, 5, Shade(c, 0.25), 2.5) + Gloss(126, 40, 18, 9, -15);
      break;
    }
    case 16: {  // captain's hat
      b = Shape("M86,58 L234,58 L230,86 L90,86Z", kNavy);
      b += Shape("M62,50 Q68,6 160,2 Q252,6 258,50 Q242,70 160,70 Q78,70 62,50Z", kWhite) + Gloss(120, 28, 20, 8, -8);
      b += Shape("M94,84 Q160,76 226,84 Q214,102 160,102 Q106,102 94,84Z", kDark);
      b += Line("M100,86 Q160,80 220,86", 3, kGold);
      b += Shape("M140,66 Q150,58 158,66 M162,66 Q170,58 180,66", kGold, 2.5) + Shape(StarPath(160, 68, 9, 4), kGold, 2.5);
      break;
    }
    case 17: {  // viking helmet
      // The horns go first so that the dome covers their roots.
      std::string horn = Shape("M94,66 Q52,56 46,6 Q70,40 106,44Z", "#fff1c9") +
                         Line("M70,42 Q64,32 62,24", 2.5, "#e0cfa0");
      b = horn + MirrorX(kHeadX, horn);
      b += Shape(Dome(160, 82, 76, 12), "#b7c2d6") + Gloss(128, 36, 18, 12, -25);
      b += Shape(RoundRect(80, 68, 160, 22, 8), "#8d98b4");
      // Five rivets, at x 96, 128, 160, 192 and 224, along the middle of the rim.
      for (int x = 96; x <= 224; x += 32) b += Circle(x, 79, 3.5, kSilver, 2);
      break;
    }
    case 18: {  // trapper hat with fur flaps over the ears
      const char* c = "#a0673f";
      const char* fur = "#fff4e0";
      std::string flap = Shape("M70,76 L68,158 Q84,178 104,160 L106,84Z", c) + Fill("M76,96 L75,152 Q86,164 98,152 L99,96Z", fur);
      b = flap + MirrorX(kHeadX, flap);
      b += Shape(Dome(160, 80, 82, 2), c) + Gloss(122, 34, 18, 11, -25);
      // The fur edge comes last and hides the seam between the dome and the two flaps.
      b += Shape(Blob({{76, 64}, {120, 58}, {160, 56}, {200, 58}, {244, 64}, {246, 96}, {160, 92}, {74, 96}}), fur);
      break;
    }
    case 19: {  // straw sun hat: a round crown over the whole top of the head, a wide brim
      const char* c = "#f7d88a";
      // The brim is a whole ellipse, and the crown, drawn next, covers its far middle part. The
      // ribbon comes after the weave so that the lines do not cross it.
      b = Ellipse(160, 80, 128, 24, c);
      b += Line("M62,88 Q160,110 258,88", 2.5, Shade(c, 0.2));
      b += Shape("M80,84 C80,24 120,10 160,10 C200,10 240,24 240,84Z", c);
      // The weave follows the crown.
      b += Line("M100,34 Q160,22 220,34", 2, Shade(c, 0.18)) + Line("M86,52 Q160,40 234,52", 2, Shade(c, 0.18));
      b += Shape("M81,62 Q160,72 239,62 L240,80 Q160,90 80,80Z", kPink, 3);
      b += Flower(220, 70, 14, kWhite, kYellow, 2.5) + Gloss(118, 40, 9, 13, -15, 0.35);
      break;
    }
    case 20: {  // bear hood behind the head: rim and ears frame the hair
      const char* c = "#c58b5c";
      std::string ear = Circle(70, 26, 27, c) + Circle(70, 26, 14, "#f2b8a2", 0);
      b = ear + MirrorX(kHeadX, ear);
      // The outer hood covers the lower part of the ears. The darker ellipse on top of it is the
      // inside, which leaves the lighter colour showing as a rim.
      b += Shape(Blob({{160, -2}, {264, 20}, {290, 124}, {266, 204}, {204, 238}, {116, 238}, {54, 204}, {30, 124},
                       {56, 20}}),
                 c);
      b += Fill(EllipsePath(160, 134, 96, 102), Shade(c, 0.35));
      b += Gloss(84, 60, 12, 24, 25, 0.3);
      break;
    }
    case 21: {  // propeller beanie
      b = Shape(Dome(160, 84, 78, 2), kRed);
      b += Fill("M130,84 Q132,24 160,2 Q150,36 150,84Z", kYellow) + Fill("M170,84 Q170,36 160,2 Q188,24 190,84Z", kBlue);
      // Repeats the dome with no fill, for its outline alone. The yellow and blue panels run up to
      // the edge at the top and would otherwise leave their colour over the ink there.
      b += Shape(Dome(160, 84, 78, 2), "none");
      b += Shape("M118,82 Q160,74 202,82 Q194,98 160,98 Q126,98 118,82Z", kGreen);
      b += Line("M160,2 L160,-6", 4);
      b += Ellipse(138, -8, 22, 6, kYellow, 3) + Ellipse(182, -8, 22, 6, kBlue, 3) + Circle(160, -8, 5, kRed, 3);
      b += Gloss(126, 46, 14, 10, -25);
      break;
    }
    case 22: {  // winter holiday hat
      b = Shape("M76,80 C78,10 170,-10 216,18 C244,38 256,72 258,98 Q238,62 212,58 Q222,70 232,80Z", kRed);
      b += Shape(Blob({{78, 64}, {160, 58}, {242, 64}, {244, 96}, {160, 92}, {76, 96}}), kWhite);
      b += Circle(258, 102, 14, kWhite) + Gloss(130, 36, 14, 9, -25);
      break;
    }
    case 23: {  // tricorn
      const char* c = "#3f3658";
      b = Shape("M48,62 Q100,6 160,8 Q220,6 272,62 Q220,52 160,92 Q100,52 48,62Z", c);
      b += Line("M56,60 Q104,52 160,86 Q216,52 264,60", 3.5, kGold);
      b += Shape(StarPath(160, 40, 14, 6), kGold, 3) + Gloss(112, 32, 14, 7, -20, 0.25);
      break;
    }
    case 24: {  // marching band hat with a plume
      // The plume is drawn before the hat body and its top, which cover the foot of it.
      b = Shape("M154,-10 C130,-22 132,-44 152,-46 C164,-46 166,-36 164,-30 C176,-36 182,-22 168,-10Z", kWhite, 3);
      b += Line("M160,-12 Q150,-26 152,-40", 2.5, "#e6e0f0");
      b += Shape("M112,82 L116,-10 Q160,-18 204,-10 L208,82Z", kRed);
      b += Ellipse(160, -10, 44, 7, Shade(kRed, 0.2), 3);
      b += Line("M116,40 Q160,62 204,40", 4, kGold) + Shape(StarPath(160, 24, 13, 5.5), kGold, 3);
      b += Shape("M110,78 Q160,72 210,78 Q200,96 160,96 Q120,96 110,78Z", kDark);
      b += Gloss(130, 20, 7, 20, 0, 0.3);
      break;
    }
    default: {  // 25: sun visor, the top of the hair stays free
      b = Shape("M78,72 Q160,54 242,72 L242,90 Q160,72 78,90Z", kTeal);
      b += Shape("M90,84 Q160,70 230,84 Q222,104 160,104 Q98,104 90,84Z", Tint(kTeal, 0.2));
      b += Shape(StarPath(160, 70, 8, 3.5), kYellow, 2.5) + Gloss(122, 86, 16, 5, -5);
      break;
    }
  }
  return b;
}

// ================================================================ glasses
// Lenses around the eye centres; the light tint keeps the eyes readable.
constexpr Box kGlassesBox{78, 98, 164, 90};
// Lens shapes are drawn around this one centre, and the other lens is a mirror image about kHeadX.
// Changing these constants moves lenses, temples, bridge and highlights together.
constexpr double kLx = kHeadX - kEyeDx, kLy = kEyeY;  // viewer's left lens centre

// Expects a closed path around the viewer's left eye. The glass goes down first and the frame is
// centred on its edge, so half of the frame lies over the glass. At width 6 the frame with its ink
// reaches 3 + 2.5 = 5.5 outside the path.
std::string Frame(const std::string& lens, const std::string& frame, const std::string& glass, double opacity,
                  double width = 4.5) {
  std::string left = Fill(lens, glass, opacity) + Band(lens, width, frame, 2.5);
  return left + MirrorX(kHeadX, left);
}

// The outer end is fixed at x 86, while the inner end follows the lens centre. The cases add the
// temples before the frame, which hides the inner end.
std::string Temples(const std::string& colour, double y = kLy - 6, double width = 4.5) {
  const std::string t = Band("M" + P(kLx - 26, y) + " L" + P(86, y - 2), width, colour, 2.5);
  return t + MirrorX(kHeadX, t);
}

// Spans from 24 inside the left lens centre to the same point at the right one. The control point
// is 8 higher, so the curve itself rises by half of that, 4, in the middle.
std::string Bridge(const std::string& colour, double y = kLy - 6, double width = 4.5) {
  return Band("M" + P(kLx + 24, y) + " Q" + P(kHeadX, y - 8) + " " + P(kHeadX + kEyeDx - 24, y), width, colour, 2.5);
}

// A small highlight at the upper left of the left lens. The other one is mirrored, not shifted, so
// it sits at the upper right of its lens.
std::string LensGloss() {
  std::string g = Fill("M" + P(kLx - 14, kLy - 4) + " Q" + P(kLx - 12, kLy - 16) + " " + P(kLx - 2, kLy - 18) + " Q" +
                           P(kLx - 8, kLy - 10) + " " + P(kLx - 14, kLy - 4) + "Z",
                       kWhite, 0.7);
  return g + MirrorX(kHeadX, g);
}

// Builds one pair back to front: mostly temples, then lenses with frames, then the bridge. The
// shared highlights are added at the end for every design except the shield, which returns early.
// Numbers without a case of their own get the shield.
std::string GlassesBody(int n) {
  const double x = kLx, y = kLy;
  std::string b;
  switch (n) {
    case 1:  // thin round gold
      b = Temples(kGold, y - 4, 3) + Frame(CirclePath(x, y, 24), kGold, "#bfe8ff", 0.25, 3) + Bridge(kGold, y - 4, 3);
      break;
    case 2:  // thick square
      b = Temples(kDark) + Frame(RoundRect(x - 26, y - 20, 52, 40, 8), kDark, "#bfe8ff", 0.22, 6) + Bridge(kDark);
      break;
    case 3: {  // cat-eye
      const std::string lens = "M" + P(x - 30, y - 22) + " Q" + P(x - 6, y - 14) + " " + P(x + 22, y - 14) + " Q" +
                               P(x + 26, y + 18) + " " + P(x, y + 20) + " Q" + P(x - 24, y + 18) + " " +
                               P(x - 30, y - 22) + "Z";
      b = Temples(kRed, y - 10) + Frame(lens, kRed, "#ffd1dc", 0.25, 5) + Bridge(kRed, y - 10);
      break;
    }
    case 4:  // heart sunglasses
      b = Temples(kPink, y - 8) + Frame(HeartPath(x, y + 2, 26), kPink, "#e0357a", 0.6, 5) + Bridge(kPink, y - 10);
      break;
    case 5:  // star party glasses
      b = Temples(kYellow, y - 6) + Frame(StarPath(x, y + 2, 32, 17), kYellow, "#fff6b0", 0.25, 5) +
          Bridge(kYellow, y - 6);
      break;
    case 6: {  // aviator sunglasses
      const std::string lens = "M" + P(x - 26, y - 16) + " Q" + P(x, y - 20) + " " + P(x + 24, y - 16) + " Q" +
                               P(x + 24, y + 8) + " " + P(x + 6, y + 20) + " Q" + P(x - 22, y + 26) + " " +
                               P(x - 26, y - 16) + "Z";
      b = Temples(kGold, y - 14, 3) + Frame(lens, kGold, "#2d5f6e", 0.82, 3) +
          Band("M" + P(x + 24, y - 16) + " L" + P(kHeadX + kEyeDx - 24, y - 16), 3, kGold, 2.5) + Bridge(kGold, y - 8, 3);
      break;
    }
    case 7: {  // shutter shades
      b = Temples(kGreen) + Frame(RoundRect(x - 26, y - 18, 52, 36, 10), kGreen, kGreen, 0.15, 5) + Bridge(kGreen);
      std::string slats;
      // Three slats, at y - 9, y + 0.5 and y + 10. The last one just meets the limit, so even a
      // slightly larger step would drop it.
      for (double sy = y - 9; sy <= y + 10; sy += 9.5) slats += Band("M" + P(x - 24, sy) + " L" + P(x + 24, sy), 3, kGreen, 1.5);
      b += slats + MirrorX(kHeadX, slats);
      break;
    }
    case 8: {  // ski goggles: one wide lens and a strap
      // The path holds two separate strokes, each with its own M, so one Band call draws the strap
      // on both sides.
      b = Band("M" + P(90, y - 4) + " L" + P(100, y - 4) + " M" + P(220, y - 4) + " L" + P(230, y - 4), 10, kDark, 2.5);
      // This outline already spans both eyes, with a notch for the nose in the middle, so it is
      // not passed through Frame, which would add a mirrored copy.
      const std::string lens = "M" + P(96, y - 22) + " Q" + P(160, y - 32) + " " + P(224, y - 22) + " Q" + P(236, y + 6) +
                               " " + P(218, y + 22) + " Q" + P(190, y + 28) + " " + P(170, y + 14) + " Q" + P(160, y + 8) +
                               " " + P(150, y + 14) + " Q" + P(130, y + 28) + " " + P(102, y + 22) + " Q" + P(84, y + 6) +
                               " " + P(96, y - 22) + "Z";
      b += Fill(lens, "#7fd3ff", 0.45) + Band(lens, 6, kOrange, 2.5);
      b += Fill("M" + P(104, y - 12) + " Q" + P(130, y - 22) + " " + P(156, y - 20) + " Q" + P(128, y - 14) + " " +
                    P(104, y - 12) + "Z",
                kWhite, 0.8);
      break;
    }
    case 9: {  // 3D glasses
      b = Temples(kWhite);
      const std::string lens = RoundRect(x - 25, y - 17, 50, 34, 6);
      b += Fill(lens, "#ff4d5e", 0.55) + Band(lens, 5, kWhite, 2.5);
      // Frame would give both lenses the same glass. Here the left and right lens are built
      // separately, and the second is mirrored with its own colour.
      b += MirrorX(kHeadX, Fill(lens, "#3aa7ff", 0.55) + Band(lens, 5, kWhite, 2.5));
      b += Bridge(kWhite);
      break;
    }
    case 10:  // blue ovals
      b = Temples(kBlue) + Frame(EllipsePath(x, y, 26, 20), kBlue, "#cfeaff", 0.25) + Bridge(kBlue);
      break;
    case 11: {  // browline: heavy top, thin gold bottom
      const std::string lens = RoundRect(x - 25, y - 18, 50, 36, 12);
      b = Temples(kBrown, y - 12) + Frame(lens, kGold, "#e8f4ff", 0.22, 2.5);
      // The heavy bar is laid over the upper edge of the thin gold frame, so it has to come after
      // Frame.
      const std::string top = Band("M" + P(x - 27, y - 10) + " Q" + P(x - 24, y - 20) + " " + P(x, y - 20) + " Q" +
                                       P(x + 24, y - 20) + " " + P(x + 27, y - 10),
                                   7, kBrown, 2.5);
      b += top + MirrorX(kHeadX, top) + Bridge(kBrown, y - 14);
      break;
    }
    case 12:  // rock star sunglasses
      b = Temples(kPurple, y - 10) + Frame(RoundRect(x - 28, y - 16, 56, 30, 6), kPurple, "#3a2a5a", 0.85, 5) +
          Band("M" + P(x + 26, y - 12) + " L" + P(kHeadX + kEyeDx - 26, y - 12), 5, kPurple, 2.5);
      break;
    case 13: {  // hexagon silver
      std::vector<Pt> hex;
      // Corners every 60 degrees, starting at the right. The lens is 50 wide but only about 40
      // tall, because the upper corners reach 23 * sin 60 = 19.9.
      for (int i = 0; i < 6; ++i) hex.push_back({x + 25 * std::cos(i * kPi / 3), y + 23 * std::sin(i * kPi / 3)});
      b = Temples(kSilver, y) + Frame(Poly(hex), kSilver, "#d8f0ff", 0.25, 4) + Bridge(kSilver, y - 4, 4);
      break;
    }
    case 14:  // small round tinted
      b = Temples(kDark, y - 2, 3) + Frame(CirclePath(x, y + 2, 21), kDark, "#ff7ab8", 0.55, 3) + Bridge(kDark, y - 2, 3);
      break;
    case 15:  // heart frames, clear lenses
      b = Temples(kRed, y - 8) + Frame(HeartPath(x, y + 2, 25), kRed, "#ffe0e6", 0.2, 5) + Bridge(kRed, y - 10);
      break;
    case 16: {  // flower frames
      b = Temples(kPink) + Frame(CirclePath(x, y, 20), kPink, "#fff0f8", 0.25, 4) + Bridge(kPink);
      std::string petals;
      // Eight dots 45 degrees apart on a circle of radius 27, just outside the lens of radius 20.
      // Even ones are pink and odd ones yellow; an even count lets the colours alternate all the
      // way round.
      for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        petals += Circle(x + 27 * std::cos(a), y + 27 * std::sin(a), 7, i % 2 ? kYellow : kPink, 2.5);
      }
      b += petals + MirrorX(kHeadX, petals);
      break;
    }
    case 17: {  // pixel sunglasses
      // Only horizontal and vertical moves, in steps of 7, give the stair edge. The lens is 56
      // wide down to y + 2, 42 wide to y + 9 and 28 wide to y + 16.
      const std::string lens = "M" + P(x - 28, y - 16) + " H" + N(x + 28) + " V" + N(y + 2) + " H" + N(x + 21) +
                               " V" + N(y + 9) + " H" + N(x + 14) + " V" + N(y + 16) + " H" + N(x - 14) + " V" +
                               N(y + 9) + " H" + N(x - 21) + " V" + N(y + 2) + " H" + N(x - 28) + "Z";
      std::string left = Shape(lens, "#2b2238", 2.5) + Fill(RoundRect(x - 20, y - 12, 7, 7, 0), kWhite, 0.9) +
                         Fill(RoundRect(x - 13, y - 5, 7, 7, 0), kWhite, 0.9);
      // One bar across both lenses takes the place of temples and bridge, so this case calls
      // neither helper.
      b = left + MirrorX(kHeadX, left) + Shape(RoundRect(86, y - 16, 148, 7, 0), "#2b2238", 2.5);
      break;
    }
    default: {  // 18: sport wrap-around shield
      const std::string shield = "M" + P(92, y - 20) + " Q" + P(160, y - 30) + " " + P(228, y - 20) + " Q" +
                                 P(232, y + 8) + " " + P(210, y + 18) + " Q" + P(184, y + 22) + " " + P(166, y + 10) +
                                 " L" + P(154, y + 10) + " Q" + P(136, y + 22) + " " + P(110, y + 18) + " Q" +
                                 P(88, y + 8) + " " + P(92, y - 20) + "Z";
      b = Fill(shield, "#ff7a3c", 0.55) + Line(shield, 4.5);
      b += Fill("M" + P(100, y - 12) + " Q" + P(140, y - 22) + " " + P(180, y - 20) + " Q" + P(140, y - 14) + " " +
                    P(100, y - 12) + "Z",
                kWhite, 0.7);
      // Leaves before LensGloss, which is placed for two separate lenses. The shield has its own
      // single streak instead.
      return b;
    }
  }
  return b + LensGloss();
}

// ================================================================ earrings
// Hung from the ear lobes; (0, 0) of each design is the piercing.
constexpr double kLobeX = kHeadX - kEarDx + 3, kLobeY = kEarY + 14;

// Earring has a case for each kind and no default, so a compiler that checks switches can point
// out a kind added here but not drawn there.
enum class Ear { Stud, Star, Heart, Gem, Hoop, BigHoop, Drop, Pearl, StarDangle, Moon, Bolt, NoteDangle,
                 Feather, BallChain, FlowerStud, Cherry, Triangle, HoopCharm, DoubleStud, Square, Pick };

// One row describes one sprite. The same kind can serve several sprites that differ in colour,
// size or number of ears.
struct EarringDef {
  Ear kind;
  const char* colour;
  double size;  // 1 = the normal size
  int sides;    // 0 both ears, 1 the viewer's left ear only
};


// Sprite n uses row n - 1. The first 21 rows show each kind once at size 1, and the other 14 vary
// them. With fewer than 35 rows the rest would be zeroed, leaving a null colour that Earring would
// turn into a std::string, so rows, array size and the loop in AddEarrings must change together.
constexpr EarringDef kEarringDefs[35] = {
    {Ear::Stud, kGold, 1, 0},         {Ear::Star, kGold, 1, 0},          {Ear::Heart, kPink, 1, 0},
    {Ear::Gem, kBlue, 1, 0},          {Ear::Hoop, kGold, 1, 0},          {Ear::BigHoop, kSilver, 1, 0},
    {Ear::Drop, kTeal, 1, 0},         {Ear::Pearl, kWhite, 1, 0},        {Ear::StarDangle, kYellow, 1, 0},
    {Ear::Moon, kGold, 1, 0},         {Ear::Bolt, kYellow, 1, 0},        {Ear::NoteDangle, kDark, 1, 0},
    {Ear::Feather, kTeal, 1, 0},      {Ear::BallChain, kSilver, 1, 0},   {Ear::FlowerStud, kPink, 1, 0},
    {Ear::Cherry, kRed, 1, 0},        {Ear::Triangle, kPurple, 1, 0},    {Ear::HoopCharm, kGold, 1, 0},
    {Ear::DoubleStud, kSilver, 1, 0}, {Ear::Square, kDark, 1, 0},        {Ear::Pick, kOrange, 1, 0},
    {Ear::Stud, kRed, 1.25, 0},       {Ear::Star, kSilver, 1.35, 1},     {Ear::Heart, kRed, 1.25, 0},
    {Ear::Gem, kGreen, 1.2, 0},       {Ear::Hoop, kPink, 1.2, 0},        {Ear::BigHoop, kGold, 1.15, 1},
    {Ear::Drop, kPurple, 1.2, 0},     {Ear::Bolt, kSilver, 1.25, 1},     {Ear::Moon, kSilver, 1.2, 0},
    {Ear::StarDangle, kPink, 1.2, 0}, {Ear::Feather, kPink, 1.15, 0},    {Ear::NoteDangle, kGold, 1.2, 1},
    {Ear::Triangle, kTeal, 1.2, 0},   {Ear::Pick, kPurple, 1.2, 1},
};

// Shared outline width for earrings and pendants. It is not scaled with the piece, so large and
// small ones keep the same line.
constexpr double kJewelLine = 2.5;
constexpr Box kEarringBox{50, 134, 220, 108};  // long dangles hang below the rig's canvas

// A wire straight down from the piercing. Callers mostly draw the ornament after it, so that its
// lower end disappears behind the piece.
std::string Hook(double len) { return Band("M0,0 L0," + N(len), 1.6, kGold, 1.2); }

std::string Earring(const EarringDef& e) {
  // All measures are multiplied by s, while the outline w stays fixed. A stud has radius 5.5 * 1.3
  // = 7.15 at size 1 and about 8.9 at size 1.25.
  const double s = e.size * 1.3, w = kJewelLine;
  const std::string c = e.colour;
  switch (e.kind) {
    case Ear::Stud:
      return Circle(0, 0, 5.5 * s, c, w) + Gloss(-1.8 * s, -1.8 * s, 1.8 * s, 1.4 * s, 0, 0.7);
    case Ear::Star:
      return Shape(StarPath(0, 0, 8.5 * s, 3.8 * s), c, w);
    case Ear::Heart:
      return Shape(HeartPath(0, 1, 7 * s), c, w) + Gloss(-3 * s, -2 * s, 1.8 * s, 1.4 * s, 0, 0.7);
    case Ear::Gem:
      return Shape(Poly({{0, -7 * s}, {6 * s, 0}, {0, 9 * s}, {-6 * s, 0}}), c, w) +
             Line("M" + P(-6 * s, 0) + " L" + P(6 * s, 0), 1.5, Tint(c, 0.5));
    case Ear::Hoop:
      // The centre lies one radius below the piercing, so the top of the ring passes through (0,
      // 0) at any size. BigHoop follows the same rule.
      return Band(CirclePath(0, 8 * s, 8 * s), 3, c, 1.6);
    case Ear::BigHoop:
      return Band(CirclePath(0, 14 * s, 14 * s), 3.2, c, 1.6);
    case Ear::Drop: {
      // The point is at y - 2.2 * r = 4.8 * s, above the end of the hook at 6 * s, so the wire
      // runs into the drop without a gap.
      const double y = 18 * s, r = 6 * s;
      const std::string drop = "M" + P(0, y - 2.2 * r) + " Q" + P(r * 1.1, y - r * 0.4) + " " + P(r, y) + " A" + N(r) +
                               "," + N(r) + " 0 0 1 " + P(-r, y) + " Q" + P(-r * 1.1, y - r * 0.4) + " " +
                               P(0, y - 2.2 * r) + "Z";
      return Hook(6 * s) + Circle(0, 0, 3, kGold, 2) + Shape(drop, c, w) + Gloss(-2 * s, y - 1, 1.6 * s, 2.4 * s);
    }
    case Ear::Pearl:
      return Hook(9 * s) + Circle(0, 0, 3.2, kGold, 2) + Circle(0, 14 * s, 6 * s, c, w) +
             Gloss(-2 * s, 12 * s, 2 * s, 1.6 * s, 0, 0.9);
    case Ear::StarDangle:
      return Hook(10 * s) + Shape(StarPath(0, 18 * s, 9 * s, 4 * s), c, w);
    case Ear::Moon: {
      // The outer arc goes round the left side, and a flatter arc of 1.6 times the radius comes
      // back on the same side, which leaves the hollow on the right. The crescent is about 0.65 *
      // r thick at its widest.
      const double y = 17 * s, r = 9 * s;
      const std::string moon = "M" + P(2 * s, y - r) + " A" + N(r) + "," + N(r) + " 0 1 0 " + P(2 * s, y + r) + " A" +
                               N(r * 1.6) + "," + N(r * 1.6) + " 0 0 1 " + P(2 * s, y - r) + "Z";
      return Hook(8 * s) + Shape(moon, c, w);
    }
    case Ear::Bolt:
      return Hook(6 * s) + Shape(BoltPath(0, 18 * s, 12 * s), c, w);
    case Ear::NoteDangle:
      return Hook(8 * s) + Note(-2 * s, 24 * s, 5 * s, c, 2);
    case Ear::Feather: {
      const std::string f = "M" + P(0, 8 * s) + " Q" + P(9 * s, 20 * s) + " " + P(2 * s, 36 * s) + " Q" +
                            P(-8 * s, 22 * s) + " " + P(0, 8 * s) + "Z";
      return Hook(8 * s) + Shape(f, c, w) + Line("M" + P(0, 10 * s) + " Q" + P(2 * s, 22 * s) + " " + P(2 * s, 34 * s), 1.5, Shade(c, 0.35));
    }
    case Ear::BallChain:
      // The balls are centred at 0, 11 * s and 22 * s, the start, middle and end of the chain.
      // They come after the chain so that they cover it.
      return Band("M0,0 L0," + N(22 * s), 1.6, c, 1.2) + Circle(0, 0, 3.5 * s, c, 2) + Circle(0, 11 * s, 3.5 * s, c, 2) +
             Circle(0, 22 * s, 4.5 * s, c, 2);
    case Ear::FlowerStud:
      return Flower(0, 0, 9 * s, c, kYellow, 2);
    case Ear::Cherry:
      return Line("M0,0 Q" + P(-2 * s, 8 * s) + " " + P(-6 * s, 15 * s), 2.5, "#3f8a4a") +
             Line("M0,0 Q" + P(3 * s, 8 * s) + " " + P(6 * s, 17 * s), 2.5, "#3f8a4a") +
             Circle(-6 * s, 17 * s, 5.5 * s, c, w) + Circle(6 * s, 19 * s, 5.5 * s, c, w) +
             Gloss(-8 * s, 15 * s, 1.6 * s, 1.3 * s, 0, 0.8) + Gloss(4 * s, 17 * s, 1.6 * s, 1.3 * s, 0, 0.8);
    case Ear::Triangle:
      return Hook(8 * s) + Shape(Poly({{-8 * s, 10 * s}, {8 * s, 10 * s}, {0, 24 * s}}), c, w);
    case Ear::HoopCharm:
      // The star is centred 19 * s down, just below the hoop's lowest point at 18 * s, so it
      // overlaps the ring it hangs from.
      return Band(CirclePath(0, 9 * s, 9 * s), 3, c, 1.6) + Shape(StarPath(0, 19 * s, 6 * s, 2.7 * s), kPink, 2);
    case Ear::DoubleStud:
      return Circle(0, 0, 4.5 * s, c, w) + Hook(10 * s) + Circle(0, 12 * s, 4.5 * s, c, w);
    case Ear::Square:
      return Shape(RoundRect(-5.5 * s, -5.5 * s, 11 * s, 11 * s, 2), c, w) + Gloss(-2 * s, -2 * s, 1.8 * s, 1.4 * s, 0, 0.6);
    case Ear::Pick: {
      const double y = 10 * s;
      const std::string pick = "M" + P(-8 * s, y) + " Q" + P(0, y - 3 * s) + " " + P(8 * s, y) + " Q" +
                               P(8 * s, y + 10 * s) + " " + P(0, y + 17 * s) + " Q" + P(-8 * s, y + 10 * s) + " " +
                               P(-8 * s, y) + "Z";
      return Hook(y) + Shape(pick, c, w) + Gloss(-3 * s, y + 4 * s, 1.8 * s, 3 * s, 0, 0.5);
    }
  }
  // Reached only with a value outside the enum; it gives an empty drawing.
  return "";
}

// ================================================================ necklaces
// A chain lies from both sides of the neck down over the top's neckline;
// pendants hang from its lowest point.
enum class Chain { Cord, Links, Beads, Pearls, Choker, Thick, None };
// None and BowTie are the two values PendantArt draws nothing for. The bow tie is built by
// NecklaceBody, since it sits at the neck and does not hang from a chain.
enum class Pendant { None, Star, Heart, Note, Bolt, Medal, Gem, Crown, Moon, Pick, Tag, Key, Lock, Flower, Mic, Disc, BowTie };

// Some fields are ignored for some chains: Pearls are white whatever chainColour says, None draws
// no chain, and Choker has its own fixed curve instead of using depth.
struct NecklaceDef {
  Chain chain;
  const char* chainColour;
  double depth;  // how far the chain hangs below the neck
  Pendant pendant;
  const char* colour;
};

// Sprite n uses row n - 1. As with the earrings, the row count, the array size and the loop limit
// in AddNecklaces have to agree, because missing rows would be zeroed and hold null colours.
constexpr NecklaceDef kNecklaceDefs[30] = {
    {Chain::Links, kGold, 26, Pendant::Star, kGold},     {Chain::Cord, kDark, 28, Pendant::Heart, kRed},
    {Chain::Links, kSilver, 30, Pendant::Note, kSilver}, {Chain::Beads, kPink, 24, Pendant::None, kPink},
    {Chain::Pearls, kWhite, 24, Pendant::None, kWhite},  {Chain::Choker, kDark, 0, Pendant::Heart, kPink},
    {Chain::Thick, kGold, 26, Pendant::None, kGold},     {Chain::Links, kGold, 32, Pendant::Bolt, kYellow},
    {Chain::Cord, kBrown, 28, Pendant::Medal, kGold},    {Chain::Links, kSilver, 30, Pendant::Gem, kBlue},
    {Chain::Links, kGold, 28, Pendant::Crown, kGold},    {Chain::Cord, kNavy, 28, Pendant::Moon, kSilver},
    {Chain::Cord, kDark, 30, Pendant::Pick, kOrange},    {Chain::Links, kSilver, 34, Pendant::Tag, kSilver},
    {Chain::Links, kGold, 30, Pendant::Key, kGold},      {Chain::Thick, kSilver, 28, Pendant::Lock, kSilver},
    {Chain::Beads, kGreen, 26, Pendant::Flower, kPink},  {Chain::Links, kSilver, 32, Pendant::Mic, kSilver},
    {Chain::Cord, kPurple, 30, Pendant::Disc, kDark},    {Chain::None, kRed, 0, Pendant::BowTie, kRed},
    {Chain::Choker, kPink, 0, Pendant::Star, kGold},     {Chain::Pearls, kWhite, 30, Pendant::Heart, kPink},
    {Chain::Beads, kBlue, 28, Pendant::Star, kYellow},   {Chain::Thick, kGold, 30, Pendant::Medal, kGold},
    {Chain::Cord, kTeal, 26, Pendant::Gem, kGreen},      {Chain::None, kBlue, 0, Pendant::BowTie, kNavy},
    {Chain::Links, kGold, 30, Pendant::Note, kGold},     {Chain::Choker, kTeal, 0, Pendant::None, kTeal},
    {Chain::Cord, kRed, 32, Pendant::Bolt, kSilver},     {Chain::Beads, kOrange, 30, Pendant::Heart, kYellow},
};

// Both ends of a hanging chain. They share one height, which is what puts the lowest point of the
// drape exactly halfway between them.
constexpr Pt kNeckL{140, 205}, kNeckR{180, 205};
constexpr Box kNecklaceBox{104, 186, 112, 100};  // chokers sit higher than the rig's canvas

// The drape: a U from both sides of the neck, lowest point `depth` below them.
Pt Drape(double depth, double t) {
  // At t = 0.5 the two inner control points together weigh 3/8 + 3/8 = 0.75, so they must lie
  // depth / 0.75 down for the curve to reach depth. For depth 30 they are 40 down, at y 245, and
  // the lowest point is (160, 235).
  const double k = depth / 0.75, u = 1 - t;
  const Pt a = kNeckL, b{kNeckL.first, kNeckL.second + k}, c{kNeckR.first, kNeckR.second + k}, d = kNeckR;
  // The cubic Bezier weights add up to 1, so t = 0 gives the left end and t = 1 the right end.
  return {u * u * u * a.first + 3 * u * u * t * b.first + 3 * u * t * t * c.first + t * t * t * d.first,
          u * u * u * a.second + 3 * u * u * t * b.second + 3 * u * t * t * c.second + t * t * t * d.second};
}

// Each design is laid out downwards from top, the height it hangs at, and around cx. A new pendant
// that keeps to this works with every chain depth.
std::string PendantArt(Pendant p, double cx, double top, const std::string& c) {
  const double w = kJewelLine;
  switch (p) {
    case Pendant::None:
    case Pendant::BowTie:
      return "";
    case Pendant::Star:
      return Shape(StarPath(cx, top + 10, 11, 5), c, w);
    case Pendant::Heart:
      return Shape(HeartPath(cx, top + 9, 9), c, w) + Gloss(cx - 4, top + 5, 2.4, 1.8, 0, 0.7);
    case Pendant::Note:
      // The head is shifted 3 to the left because the stem stands 0.8 * 5.5 = 4.4 to its right.
      // The stem, which the note hangs by, thus ends up only 1.4 from the centre.
      return Note(cx - 3, top + 16, 5.5, c, 2);
    case Pendant::Bolt:
      return Shape(BoltPath(cx, top + 12, 12), c, w);
    case Pendant::Medal:
      return Circle(cx, top + 11, 10, c, w) + Shape(StarPath(cx, top + 11, 6, 2.6), Tint(c, 0.5), 1.8);
    case Pendant::Gem:
      return Shape(Poly({{cx - 8, top + 4}, {cx + 8, top + 4}, {cx + 11, top + 9}, {cx, top + 22}, {cx - 11, top + 9}}),
                   c, w) +
             Line("M" + P(cx - 11, top + 9) + " L" + P(cx + 11, top + 9), 1.5, Tint(c, 0.5));
    case Pendant::Crown:
      return Shape(Poly({{cx - 10, top + 16}, {cx - 11, top + 3}, {cx - 5, top + 9}, {cx, top + 1}, {cx + 5, top + 9},
                         {cx + 11, top + 3}, {cx + 10, top + 16}}),
                   c, w);
    case Pendant::Moon: {
      const double y = top + 11, r = 10;
      return Shape("M" + P(cx + 2, y - r) + " A" + N(r) + "," + N(r) + " 0 1 0 " + P(cx + 2, y + r) + " A16,16 0 0 1 " +
                       P(cx + 2, y - r) + "Z",
                   c, w);
    }
    case Pendant::Pick:
      return Shape("M" + P(cx - 9, top + 3) + " Q" + P(cx, top) + " " + P(cx + 9, top + 3) + " Q" + P(cx + 9, top + 14) +
                       " " + P(cx, top + 22) + " Q" + P(cx - 9, top + 14) + " " + P(cx - 9, top + 3) + "Z",
                   c, w) +
             Shape(StarPath(cx, top + 10, 4.5, 2), kWhite, 1.5);
    case Pendant::Tag:
      return Shape(RoundRect(cx - 8, top + 2, 16, 22, 5), c, w) + Circle(cx, top + 6, 1.8, kInk, 0) +
             Line("M" + P(cx - 4, top + 13) + " H" + N(cx + 4) + " M" + P(cx - 4, top + 18) + " H" + N(cx + 3), 1.6,
                  Shade(c, 0.4));
    case Pendant::Key:
      // Shaft and the two teeth are three strokes in one path. The ring is drawn afterwards and
      // covers the top of the shaft.
      return Band("M" + P(cx, top + 12) + " L" + P(cx, top + 26) + " M" + P(cx, top + 21) + " L" + P(cx + 5, top + 21) +
                      " M" + P(cx, top + 25) + " L" + P(cx + 4, top + 25),
                  2.5, c, 1.3) +
             Band(CirclePath(cx, top + 7, 5.5), 3, c, 1.3);
    case Pendant::Lock:
      // The shackle's legs end at top + 10, 1 below the upper edge of the body, which is drawn
      // over them and closes the joint.
      return Band("M" + P(cx - 5, top + 10) + " L" + P(cx - 5, top + 6) + " A5,5 0 0 1 " + P(cx + 5, top + 6) + " L" +
                      P(cx + 5, top + 10),
                  2.5, c, 1.3) +
             Shape(RoundRect(cx - 9, top + 9, 18, 14, 3), c, w) + Circle(cx, top + 15, 2, kInk, 0);
    case Pendant::Flower:
      return Flower(cx, top + 10, 10, c, kYellow, 2);
    case Pendant::Mic:
      return Shape(RoundRect(cx - 3, top + 12, 6, 14, 2), kDark, 2) + Circle(cx, top + 9, 7, c, w) +
             Line("M" + P(cx - 5, top + 7) + " L" + P(cx + 5, top + 7) + " M" + P(cx - 6, top + 11) + " L" +
                      P(cx + 6, top + 11),
                  1.4, Shade(c, 0.4));
    case Pendant::Disc:
      return Circle(cx, top + 11, 11, c, w) + Circle(cx, top + 11, 6, kRed, 1.5) + Circle(cx, top + 11, 1.5, kWhite, 0) +
             Line("M" + P(cx - 7, top + 4) + " Q" + P(cx - 9, top + 9) + " " + P(cx - 8, top + 14), 1.3, "#8a7fa8");
  }
  return "";
}

// Draws the chain first and the pendant over it. Every chain except Choker and None follows the
// drape given by depth, and the pendant hangs from the lowest point of whatever was drawn.
std::string NecklaceBody(const NecklaceDef& d) {
  const double k = d.depth / 0.75;
  const Pt low = Drape(d.depth, 0.5);
  // The same four control points as in Drape, written as a path. The beads are placed by Drape and
  // the thread by this string, so a change to one has to be made in the other or the beads leave
  // the thread.
  const std::string curve = "M" + P(kNeckL.first, kNeckL.second) + " C" + P(kNeckL.first, kNeckL.second + k) + " " +
                            P(kNeckR.first, kNeckR.second + k) + " " + P(kNeckR.first, kNeckR.second);
  const std::string c = d.chainColour;
  std::string b;
  double hangY = low.second;
  // Places count + 1 circles, one on each end of the chain, and goes through the colours in turn.
  // With count 10 and four colours the eleventh bead has index 10 and takes colour 2. The steps
  // are even in t, not in distance. count must be above 0 and the colour list must not be empty.
  auto along = [&](int count, double r, const std::vector<std::string>& colours) {
    std::string s;
    for (int i = 0; i <= count; ++i) {
      const Pt p = Drape(d.depth, double(i) / count);
      s += Circle(p.first, p.second, r, colours[std::size_t(i) % colours.size()], 2);
    }
    return s;
  };
  switch (d.chain) {
    case Chain::Cord:
      b = Band(curve, 2.2, c, 1.4);
      break;
    case Chain::Links:
      // A solid ink line lies under a dashed coloured one, so the ink shows through the gaps and
      // separates the links. The widths 4.6 and 2.6 leave an ink edge of 1 on each side.
      b = Line(curve, 4.6, kInk) + "<path d=\"" + curve + "\" fill=\"none\" stroke=\"" + c +
          "\" stroke-width=\"2.6\" stroke-dasharray=\"4 2\"/>";
      break;
    case Chain::Thick:
      // Built like Links, but heavier: longer dashes and an ink edge of 1.5 on each side.
      b = Line(curve, 7.5, kInk) + "<path d=\"" + curve + "\" fill=\"none\" stroke=\"" + c +
          "\" stroke-width=\"4.5\" stroke-dasharray=\"6 2.5\"/>";
      break;
    case Chain::Beads:
      // The thread goes first so that the beads lie on top of it.
      b = Line(curve, 1.5, kInk) + along(10, 3.8, {c, kYellow, kWhite, Tint(c, 0.3)});
      break;
    case Chain::Pearls:
      b = Line(curve, 1.5, kInk) + along(12, 3.6, {kWhite});
      break;
    case Chain::Choker: {
      // Sits above the chain's end points and ignores the drape. The curve's middle is at y 202,
      // and with the ink the band covers about y 197 to 207, so the hanging height of 204 lies
      // inside it.
      const std::string band = "M146,199 Q160,205 174,199";
      b = Band(band, 6, c, 2);
      hangY = 204;
      break;
    }
    case Chain::None:
      break;
  }
  // Handled apart from the other pendants, at a fixed height and regardless of hangY. The early
  // return keeps it away from PendantArt.
  if (d.pendant == Pendant::BowTie) {
    const double y = 210;
    const std::string wing = Shape("M160," + N(y) + " L138," + N(y - 11) + " Q132," + N(y) + " 138," + N(y + 11) + "Z", d.colour, 3);
    // The knot is drawn last and covers the points where the wings meet. The wing starts at a
    // literal x of 160 but is mirrored about kHeadX, so the halves meet only while the two agree.
    b += wing + MirrorX(kHeadX, wing) + Shape(RoundRect(153, y - 6, 14, 12, 4), Shade(d.colour, 0.15), 3);
    b += Gloss(142, y - 4, 3, 2, 0, 0.5);
    return b;
  }
  // Starting 1 above the hanging point makes the pendant overlap the chain instead of just
  // touching it.
  if (d.pendant != Pendant::None) b += PendantArt(d.pendant, kHeadX, hangY - 1, d.colour);
  return b;
}

// ================================================================ face decorations
// Paint and stickers on the skin; drawn under the eyes, brows, nose and mouth.
constexpr double kCheekL = kHeadX - kCheekDx, kCheekR = kHeadX + kCheekDx;

// Takes art drawn on the viewer's left and adds its mirror image. Stickers meant for one side are
// left out of it on purpose.
std::string Both(const std::string& left) { return left + MirrorX(kHeadX, left); }

// Drawn level around its centre and then turned by deg, so len and the position do not depend on
// the angle. The height is fixed at 11, and a radius of 5.5 makes the ends fully round.
std::string Plaster(double cx, double cy, double len, double deg) {
  std::string p = Shape(RoundRect(cx - len / 2, cy - 5.5, len, 11, 5.5), "#ffd39a", 2.5) +
                  Fill(RoundRect(cx - 5, cy - 4, 10, 8, 2), "#f2b87a");
  for (double dx : {-2.5, 2.5})
    for (double dy : {-1.8, 1.8}) p += Circle(cx + dx, cy + dy, 0.8, "#d8955a", 0);
  return Rotate(deg, cx, cy, p);
}

// Positions come from the rig's eye, cheek, nose and lip constants, so most designs follow the
// face when the rig changes. Numbers without a case of their own get the paw prints.
std::string DecorBody(int n) {
  const double ey = kEyeY + 26;  // just under the eyes
  std::string b;
  switch (n) {
    case 1:  // round blush
      b = "<g opacity=\"0.55\">" + Both(Ellipse(kCheekL - 4, kCheekY, 15, 9, kBlush, 0)) + "</g>";
      break;
    case 2: {  // freckles
      std::string f;
      // The pairs are offsets from one point near the left cheek, uneven so the freckles do not
      // form a pattern; the first lands at kCheekL - 6, kCheekY - 8.
      for (Pt p : {Pt{-12, -4}, Pt{-4, -8}, Pt{4, -3}, Pt{-8, 3}, Pt{2, 5}}) f += Circle(kCheekL + 6 + p.first, kCheekY - 4 + p.second, 1.9, "#c98a63", 0);
      b = Both(f);
      break;
    }
    case 3:  // star sticker under one eye
      b = Shape(StarPath(kHeadX + kEyeDx + 14, ey + 2, 10, 4.5), kYellow, 2.5);
      break;
    case 4:  // heart sticker on a cheek
      b = Shape(HeartPath(kCheekL - 2, kCheekY, 9), kRed, 2.5) + Gloss(kCheekL - 6, kCheekY - 4, 2.5, 1.8, 0, 0.7);
      break;
    case 5:  // plaster across the nose
      b = Plaster(kHeadX, kNoseY - 8, 38, -12);
      break;
    case 6:  // lightning paint over one eye
      b = Shape(BoltPath(kHeadX + kEyeDx, kEyeY - 2, 34), kYellow, 2.5);
      break;
    case 7: {  // sporty cheek stripes
      const std::string s = Band("M" + P(kCheekL - 14, kCheekY - 6) + " L" + P(kCheekL + 6, kCheekY - 8), 3.5, kBlue, 1.2) +
                            Band("M" + P(kCheekL - 14, kCheekY + 2) + " L" + P(kCheekL + 6, kCheekY), 3.5, kRed, 1.2);
      b = Both(s);
      break;
    }
    case 8:  // sparkles by the eyes
      b = Both(Shape(SparklePath(kHeadX - kEyeDx - 26, kEyeY - 10, 10), kYellow, 2) +
               Shape(SparklePath(kHeadX - kEyeDx - 20, kEyeY + 16, 6), kWhite, 1.8));
      break;
    case 9: {  // cat whiskers and a nose tip
      std::string w;
      // Three whiskers that fan out: they start 6 apart near the nose and end 11 apart, at -13, -2
      // and +9 from the cheek's height.
      for (int i = -1; i <= 1; ++i)
        w += Line("M" + P(kCheekL + 8, kCheekY + i * 6) + " Q" + P(kCheekL - 8, kCheekY + i * 8 - 2) + " " +
                      P(kCheekL - 22, kCheekY + i * 11 - 2),
                  2.5);
      b = Both(w) + Ellipse(kHeadX, kNoseY - 1, 7, 5, "#ff8fa3", 2);
      break;
    }
    case 10:  // music notes under one eye
      b = Note(kHeadX - kEyeDx - 12, ey + 4, 4.5, kPurple, 2) + Note(kHeadX - kEyeDx + 6, ey + 10, 3.5, kPink, 1.8);
      break;
    case 11: {  // gem tear under one eye
      const double x = kHeadX + kEyeDx + 6, y = ey;
      b = Shape("M" + P(x, y - 8) + " Q" + P(x + 7, y) + " " + P(x + 6, y + 4) + " A6,6 0 0 1 " + P(x - 6, y + 4) +
                    " Q" + P(x - 7, y) + " " + P(x, y - 8) + "Z",
                kTeal, 2.5) +
          Gloss(x - 2, y + 2, 1.6, 2.4, 0, 0.8);
      break;
    }
    case 12: {  // painted curly moustache
      // The outline begins and ends on the centre line, 13 and 7 above the lip, so the mirrored
      // half joins it along that short edge.
      const std::string half = "M" + P(kHeadX, kLipY - 13) + " Q" + P(kHeadX - 14, kLipY - 20) + " " +
                               P(kHeadX - 24, kLipY - 10) + " Q" + P(kHeadX - 32, kLipY - 2) + " " +
                               P(kHeadX - 30, kLipY - 14) + " Q" + P(kHeadX - 28, kLipY - 4) + " " +
                               P(kHeadX - 14, kLipY - 5) + " Q" + P(kHeadX - 6, kLipY - 5) + " " +
                               P(kHeadX, kLipY - 7) + "Z";
      b = Both(Shape(half, "#6b4a3a", 2));
      break;
    }
    case 13: {  // rainbow sticker on a cheek
      const char* bands[4] = {kRed, kYellow, kGreen, kBlue};
      for (int i = 0; i < 4; ++i) {
        // The radii are 14, 10.8, 7.6 and 4.4. The stroke of 3.4 is slightly wider than the step
        // of 3.2, so no skin shows between the bands.
        const double r = 14 - i * 3.2;
        b += Line("M" + P(kCheekR - r, kCheekY + 4) + " A" + N(r) + "," + N(r) + " 0 0 1 " + P(kCheekR + r, kCheekY + 4),
                  3.4, bands[i]);
      }
      // The white puffs are centred on the ends of the outer band and hide where it stops.
      b += Circle(kCheekR - 14, kCheekY + 6, 4, kWhite, 1.5) + Circle(kCheekR + 14, kCheekY + 6, 4, kWhite, 1.5);
      break;
    }
    case 14: {  // glitter dots
      const char* cs[4] = {kPink, kYellow, kBlue, kPurple};
      std::string g;
      // Seven dots 5.5 apart. The height repeats every three dots and the colour every four, so
      // the two patterns do not line up within the row.
      for (int i = 0; i < 7; ++i) g += Circle(kCheekL - 16 + i * 5.5, kCheekY - 9 + (i % 3) * 5, 2.8, cs[i % 4], 0);
      b = Both(g);
      break;
    }
    case 15:  // flower sticker
      b = Flower(kCheekL - 4, kCheekY, 10, kPink, kYellow, 2);
      break;
    case 16:  // crossed plasters on a cheek
      b = Plaster(kCheekR, kCheekY, 26, 40) + Plaster(kCheekR, kCheekY, 26, -40);
      break;
    case 17:  // blush hearts
      b = "<g opacity=\"0.75\">" + Both(Fill(HeartPath(kCheekL - 4, kCheekY, 8), kBlush)) + "</g>";
      break;
    case 18: {  // tiny stars over the nose
      // The stars run from 28 left to 28 right of the centre, with every second one 5 lower. The
      // row is symmetrical, so it needs no mirroring.
      for (int i = 0; i < 5; ++i) b += Shape(StarPath(kHeadX - 28 + i * 14, kNoseY - 8 + (i % 2) * 5, 6, 2.7), kYellow, 1.6);
      break;
    }
    case 19: {  // hero mask painted around the eyes
      const std::string mask = "M" + P(84, kEyeY - 18) + " Q" + P(122, kEyeY - 36) + " " + P(160, kEyeY - 20) + " Q" +
                               P(198, kEyeY - 36) + " " + P(236, kEyeY - 18) + " Q" + P(230, kEyeY + 24) + " " +
                               P(196, kEyeY + 26) + " Q" + P(172, kEyeY + 24) + " " + P(160, kEyeY + 8) + " Q" +
                               P(148, kEyeY + 24) + " " + P(124, kEyeY + 26) + " Q" + P(90, kEyeY + 24) + " " +
                               P(84, kEyeY - 18) + "Z";
      b = Shape(mask, kPurple, 2.5) + Gloss(104, kEyeY - 14, 8, 4, -20, 0.4);
      break;
    }
    case 20:  // red clown nose
      b = Circle(kHeadX, kNoseY, 12, kRed, 2.5) + Gloss(kHeadX - 4, kNoseY - 4, 3.5, 2.5, 0, 0.7);
      break;
    case 21:  // moon and star sticker
      b = Shape("M" + P(kCheekR + 2, kCheekY - 10) + " A10,10 0 1 0 " + P(kCheekR + 2, kCheekY + 10) +
                    " A16,16 0 0 1 " + P(kCheekR + 2, kCheekY - 10) + "Z",
                kYellow, 2.5) +
          Shape(StarPath(kCheekR + 14, kCheekY - 10, 5.5, 2.4), kYellow, 2);
      break;
    case 22: {  // butterfly paint over the nose and cheeks
      const std::string wing = Shape("M" + P(kHeadX - 4, kNoseY - 10) + " Q" + P(kHeadX - 40, kNoseY - 40) + " " +
                                         P(kHeadX - 46, kNoseY - 6) + " Q" + P(kHeadX - 40, kNoseY + 16) + " " +
                                         P(kHeadX - 4, kNoseY + 2) + "Z",
                                     kPink, 2.5) +
                               Circle(kHeadX - 32, kNoseY - 12, 4.5, kYellow, 0);
      // The opacity is set on the group, so each wing is flattened before it turns see-through,
      // and the pink does not shine through the yellow spot.
      b = "<g opacity=\"0.85\">" + Both(wing) + "</g>";
      break;
    }
    case 23:  // bolts on both cheeks
      b = Both(Shape(BoltPath(kCheekL - 4, kCheekY, 11), kYellow, 2));
      break;
    default: {  // 24: paw prints
      std::string paw = Ellipse(kCheekL - 4, kCheekY + 3, 6.5, 5.5, kPink, 2);
      // The + 4 cancels the - 4, so the toes are at kCheekL - 13, - 8, + 0 and + 5. Their middle
      // is kCheekL - 4, the centre of the pad.
      for (Pt t : {Pt{-13, -5}, Pt{-8, -10}, Pt{0, -10}, Pt{5, -5}}) paw += Circle(kCheekL - 4 + t.first + 4, kCheekY + t.second, 2.8, kPink, 1.6);
      b = Both(paw);
      break;
    }
  }
  return b;
}

}  // namespace

// Appends sprites 1 to 24 in order. Raising the limit without adding a case to DecorBody would
// repeat the last design under a new name, because of its default branch.
void AddFaceDecor(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 24; ++n)
    out.push_back(MakeSprite("avatar", "facedecor", SpriteOf("facedecor", n), kDecor.box, kDecor.ax, kDecor.ay, DecorBody(n)));
}

void AddHats(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 25; ++n) {
    // The box depends on how far a hat reaches: 20 hangs to the shoulders, while 12 and 18 cover
    // the ears. A new hat that goes below y 134 needs one of the taller boxes.
    const Box box = n == 20 ? kHoodBox : (n == 12 || n == 18) ? kHatTall : kHatBox;
    // The anchor is the same for every hat, whichever box is used, so a larger canvas does not
    // change the holder point.
    out.push_back(MakeSprite("avatar", "hats", SpriteOf("hat", n), box, kHat.ax, kHat.ay, HatBody(n)));
  }
}

// Glasses share one box and anchor, so each design must fit in kGlassesBox. The limit of 18
// matches the cases in GlassesBody, whose default is the last design.
void AddGlasses(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 18; ++n)
    out.push_back(
        MakeSprite("avatar", "glasses", SpriteOf("glasses", n), kGlassesBox, kGlasses.ax, kGlasses.ay, GlassesBody(n)));
}

void AddEarrings(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 35; ++n) {
    const EarringDef& e = kEarringDefs[n - 1];
    // Earring draws around (0, 0), and this moves that origin to the left lobe. The mirroring
    // comes afterwards, so the copy lands on the other lobe with its highlights flipped.
    const std::string one = Translate(kLobeX, kLobeY, Earring(e));
    // Only the value 1 keeps a single earring; any other value gives a pair.
    const std::string body = e.sides == 1 ? one : one + MirrorX(kHeadX, one);
    out.push_back(
        MakeSprite("avatar", "earrings", SpriteOf("earrings", n), kEarringBox, kEarrings.ax, kEarrings.ay, body));
  }
}

// Appends necklaces 1 to 30 from the table. They share one box, so a deeper chain or a longer
// pendant has to stay within its lower edge at y 286.
void AddNecklaces(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 30; ++n)
    out.push_back(MakeSprite("avatar", "necklaces", SpriteOf("necklace", n), kNecklaceBox, kNecklace.ax, kNecklace.ay,
                             NecklaceBody(kNecklaceDefs[n - 1])));
}

}  // namespace bs::art
