// Tops (front + back layer), trousers and shoes. Everything is drawn on the
// shared figure around the body sprite's limbs, so a piece placed at its
// holder covers the right skin: sleeves follow the arm curve, trouser legs
// the leg lines, shoes the leg ends.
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

// Lets the art code pass either a C string or a std::string. The qualified name picks the function
// declared directly in bs::art, so this does not call itself. A null pointer cannot become a
// std::string, which is why optional colours get a fallback before they arrive here.
Rgb Hex(const std::string& s) { return bs::art::Hex(s.c_str()); }
double MX(double x) { return 2 * kHeadX - x; }  // mirror about the figure's centre line

// Clip-path ids only have to be unique inside one sprite document.
struct Ids {
  int n = 0;
  // Post-increment, so a fresh Ids hands out c0, then c1 and so on. One Ids has to be passed by
  // reference through the helpers of a drawing; a copy would hand out the same names again.
  std::string Next() { return "c" + std::to_string(n++); }
};

// Writes the clip path and the group that uses it side by side, so the result can be pasted
// anywhere in the sprite. An empty body returns nothing and takes no id, which is how a piece with
// a plain pattern stays free of clip markup.
std::string Clip(Ids& ids, const std::string& d, const std::string& body) {
  if (body.empty()) return "";
  std::string id = ids.Next();
  return "<clipPath id=\"" + id + "\"><path d=\"" + d + "\"/></clipPath><g clip-path=\"url(#" + id + ")\">" + body +
         "</g>";
}

// Flat fill, its pattern kept inside the shape, outline on top.
std::string Piece(Ids& ids, const std::string& d, const std::string& fill, const std::string& pattern = "",
                  double line = kLine) {
  return Fill(d, fill) + Clip(ids, d, pattern) + Line(d, line);
}

// The first point becomes a move, the others become lines, and the trailing Z draws the closing
// edge, so callers do not repeat the first point. An outline that must stay open goes through
// EdgeLine instead.
std::string Poly(const std::vector<Pt>& pts) {
  std::string d;
  for (size_t i = 0; i < pts.size(); ++i) d += (i ? " L" : "M") + P(pts[i].first, pts[i].second);
  return d + "Z";
}

// Traced with relative steps: right by w, down by h, back by w, then closed. (x, y) is therefore
// the top left corner, and y grows downwards as in the rest of the art.
std::string Rect(double x, double y, double w, double h, const std::string& fill, double opacity = 1.0) {
  return Fill("M" + P(x, y) + " h" + N(w) + " v" + N(h) + " h" + N(-w) + "Z", fill, opacity);
}

// ---------------------------------------------------------------- patterns
// Patterns cover the whole top/trouser canvas and are clipped to a piece.
std::string HStripes(double y0, double y1, double step, double width, const std::string& col) {
  std::string s;
  // The end is exclusive and tests the top of a stripe. With 214, 320 and step 14 the tops are
  // 214, 228 and so on up to 312, which makes eight stripes; the last one may reach past y1 and is
  // left to the clip.
  for (double y = y0; y < y1; y += step) s += Rect(60, y, 200, width, col);
  return s;
}

// Two translucent grids make the weave. Bands of 7 px in the first colour repeat every 16 px, and
// thin 1.6 px lines in the second start 6 px after each band. Where two bands cross, the coverage
// is 1 - 0.45 * 0.45, about 0.8, so the crossings look darker. The grid spans y 180 to 440, enough
// for tops and trousers alike.
std::string Checks(const std::string& a, const std::string& b) {
  std::string s;
  for (double x = 64; x < 260; x += 16) s += Rect(x, 180, 7, 260, a, 0.55);
  for (double y = 184; y < 440; y += 16) s += Rect(60, y, 200, 7, a, 0.55);
  for (double x = 70; x < 260; x += 16) s += Rect(x, 180, 1.6, 260, b, 0.7);
  for (double y = 190; y < 440; y += 16) s += Rect(60, y, 200, 1.6, b, 0.7);
  return s;
}

std::string Sequins(const std::string& col, double y0, double y1, unsigned seed) {
  Rng r(seed);
  std::string s;
  int row = 0;
  // Odd rows start 4.5 px later, half the 9 px pitch, so the dots interlock instead of forming
  // columns. The row counter has to advance together with y for that shift to alternate.
  for (double y = y0; y < y1; y += 9, ++row)
    for (double x = 64 + (row % 2) * 4.5; x < 256; x += 9)
      s += Circle(x, y, 2.1 + r.Range(0, 0.8), r.Unit() < 0.25 ? "#ffffff" : col, 0);
  return s;
}

std::string StarField(const std::string& col, double y0, double y1, unsigned seed, int count, double size) {
  Rng r(seed);
  std::string s;
  for (int i = 0; i < count; ++i) {
    // The three draws happen in this order for each star, so adding or removing a draw changes the
    // position of the later stars for the same seed. The inner radius is kept at 0.45 of the outer
    // one, so stars differ in size and tilt but not in shape.
    double x = r.Range(100, 220), y = r.Range(y0, y1), k = size * r.Range(0.75, 1.2);
    s += Fill(StarPath(x, y, k, k * 0.45, -90 + r.Range(-20, 20)), col);
  }
  return s;
}

std::string Zigzag(double y, double amp, double step, double width, const std::string& col) {
  std::string d = "M" + P(60, y);
  bool up = true;
  // Flips direction at each step, going up first. With y 238, amplitude 5 and step 10 the points
  // run (60,238), (70,233), (80,243) and end at x 260. The path stays open because it is stroked,
  // not filled.
  for (double x = 60 + step; x <= 262; x += step, up = !up) d += " L" + P(x, y + (up ? -amp : amp));
  return Line(d, width, col);
}

// Blobs of two shades, for camouflage.
std::string Camo(const std::string& a, const std::string& b, double y0, double y1, unsigned seed) {
  // Rows lie 13 px apart and blobs 22 px apart, both jittered so that no grid shows. The start of
  // a row is drawn again for each y. Neighbouring blobs may overlap, and the later one then covers
  // part of the earlier.
  Rng r(seed);
  std::string s;
  for (double y = y0; y < y1; y += 13)
    for (double x = 100 + r.Range(-6, 6); x < 224; x += 22) {
      std::vector<Pt> pts;
      double cx = x + r.Range(-4, 4), cy = y + r.Range(-4, 4), rad = r.Range(5, 9);
      for (int k = 0; k < 6; ++k) {
        // Six points, 60 degrees apart, each with its own radius, give an uneven outline. The
        // factor 1.3 stretches x, so a blob with radius 9 can reach 9 * 1.2 * 1.3, about 14 px,
        // sideways but 10.8 px or less up and down.
        double a6 = k * kPi / 3, rr = rad * r.Range(0.7, 1.2);
        pts.push_back({cx + std::cos(a6) * rr * 1.3, cy + std::sin(a6) * rr});
      }
      s += Fill(Blob(pts), r.Unit() < 0.5 ? a : b);
    }
  return s;
}

// ---------------------------------------------------------------- arm and torso geometry
// Torso of a garment, closed by a neckline segment from the right neck corner
// back to the left one.
struct Cut {
  // Holds measurements for the left half; the right half comes from MX, so a change here widens or
  // narrows both sides equally. TopCut adjusts these defaults for some necks, and the front, the
  // back and the sleeves read the result, which keeps their edges together.
  double neckX = 142, neckY = 205;
  double shoulderX = 120, shoulderY = 211;
  // hemDip is how far the hem sags in the middle. TorsoPath puts its control point 2 * hemDip
  // below hemY because a quadratic reaches half of that: a hem at 300 with dip 3 uses control 306
  // and has its lowest point at 303.
  double sideX = 120, hemX = 118, hemY = 300, hemDip = 3;
};

// The body sprite's left arm: a quadratic from the shoulder to the hand.
constexpr Pt kArm0{kHeadX - (kShoulderDx - 8), kShoulderY + 6};
// Control point of the curve, which bends towards it without passing through it. It lies 14 px
// below kArm0 and 4 px to the right of kArm1, so the tangent cannot vanish at either end and
// ArmOut has a length to divide by there.
constexpr Pt kArmC{kHeadX - (kHandDx - 4), kShoulderY + 20};
constexpr Pt kArm1{kHeadX - kHandDx, kHandY - 6};

// Plain quadratic Bezier evaluation. At t 0.5 the three points weigh 0.25, 0.5 and 0.25. t is the
// curve parameter and not a measured length, so equal steps of t need not be equal distances along
// the arm; sleeveEnd is given in this same parameter.
Pt ArmAt(double t) {
  double u = 1 - t;
  return {u * u * kArm0.first + 2 * u * t * kArmC.first + t * t * kArm1.first,
          u * u * kArm0.second + 2 * u * t * kArmC.second + t * t * kArm1.second};
}

// Unit normal pointing away from the body.
Pt ArmOut(double t) {
  // The derivative of ArmAt, giving the direction of travel towards the hand. It has to be changed
  // together with the curve formula, or sleeves would no longer follow the arm.
  double tx = 2 * (1 - t) * (kArmC.first - kArm0.first) + 2 * t * (kArm1.first - kArmC.first);
  double ty = 2 * (1 - t) * (kArmC.second - kArm0.second) + 2 * t * (kArm1.second - kArmC.second);
  double len = std::hypot(tx, ty);
  // A quarter turn of the tangent, scaled to length 1. For an arm hanging straight down the
  // tangent is (0, 1) and the result (-1, 0), which points left and so outwards on the left arm.
  // Negative offsets in ArmEdge use this to reach the inner side.
  return {-ty / len, tx / len};
}

// One edge of the left sleeve, `off` pixels out from the arm's centre line.
std::vector<Pt> ArmEdge(double t0, double t1, double off0, double off1) {
  std::vector<Pt> pts;
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    // Both ends are included, giving 13 points. The offset is interpolated with the same k as the
    // position, so the edge tapers evenly from off0 to off1.
    double k = double(i) / steps, t = t0 + (t1 - t0) * k, off = off0 + (off1 - off0) * k;
    Pt p = ArmAt(t), o = ArmOut(t);
    pts.push_back({p.first + o.first * off, p.second + o.second * off});
  }
  return pts;
}

// Left sleeve from t0 to t1 along the arm, half width hw0 at the shoulder
// and hw1 at the cuff.
std::string SleevePath(double t0, double t1, double hw0, double hw1) {
  auto outer = ArmEdge(t0, t1, hw0, hw1);
  auto inner = ArmEdge(t0, t1, -hw0, -hw1);
  std::vector<Pt> pts = outer;
  // The outer edge runs towards the cuff and the inner one is added backwards, so the outline goes
  // round the sleeve. Added in forward order, the two edges would cross and the shape would fold
  // over itself.
  pts.insert(pts.end(), inner.rbegin(), inner.rend());
  return Poly(pts);
}

// A set-in sleeve: the seam runs from the shoulder point down to the armpit,
// so the sleeve reads as cloth hanging off the shoulder.
std::string SetInSleeve(const Cut& c, double t1, double hw0, double hw1) {
  // The inner edge starts further along the arm than the outer one, which puts the lower end of
  // the seam at the armpit.
  const double ta = 0.3, tOuter = 0.1;
  Pt shoulder{c.shoulderX + 1, c.shoulderY - 1};
  auto outer = ArmEdge(tOuter, t1, hw0, hw1);
  // Width of the inner edge at the armpit, taken from the same taper as the outer edge. A long
  // sleeve with 18 at the shoulder, 15 at the cuff and t1 0.9 gets 18 - 3 / 3 = 17 there; a short
  // one with t1 0.42 gets about 15.9. t1 must not be zero, which LeftSleeve sees to by returning
  // early.
  double hwa = hw0 + (hw1 - hw0) * (ta / t1);
  // For a sleeve that ends before the armpit parameter, the start is pulled back to just before
  // the cuff, so the inner edge still runs in the right direction.
  auto inner = ArmEdge(std::min(ta, t1 - 0.02), t1, -hwa, -hw1);
  std::string d = "M" + P(shoulder.first, shoulder.second);
  for (const auto& pt : outer) d += " L" + P(pt.first, pt.second);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) d += " L" + P(it->first, it->second);
  Pt a = inner.front();
  // Closes the seam with a curve from the armpit back to the shoulder. The control point sits
  // straight above the armpit, 2 px higher than halfway, so the seam bows instead of cutting
  // across in a line.
  return d + " Q" + P(a.first, (a.second + shoulder.second) / 2 - 2) + " " + P(shoulder.first, shoulder.second) + "Z";
}

// Same points as ArmEdge, but as an open path. Without the closing Z, stroking it draws one line
// along the arm, which suits sleeve stripes and cuff ribs.
std::string EdgeLine(double t0, double t1, double off0, double off1) {
  auto pts = ArmEdge(t0, t1, off0, off1);
  std::string d;
  for (size_t i = 0; i < pts.size(); ++i) d += (i ? " L" : "M") + P(pts[i].first, pts[i].second);
  return d;
}

// Starts at the left neck corner, goes down the left side, across the hem and up the mirrored
// right side, and stops at the right neck corner. The neckline has to continue from there and end
// at the left corner with a leading space, as CrewLine, VLine and BackLine do.
std::string TorsoPath(const Cut& c, const std::string& neckline) {
  double sy = c.shoulderY + 28;
  return "M" + P(c.neckX, c.neckY) + " L" + P(c.shoulderX, c.shoulderY) + " Q" + P(c.sideX - 1, c.shoulderY + 12) +
         " " + P(c.sideX, sy) + " L" + P(c.hemX, c.hemY) + " Q" + P(kHeadX, c.hemY + 2 * c.hemDip) + " " +
         P(MX(c.hemX), c.hemY) + " L" + P(MX(c.sideX), sy) + " Q" + P(MX(c.sideX - 1), c.shoulderY + 12) + " " +
         P(MX(c.shoulderX), c.shoulderY) + " L" + P(MX(c.neckX), c.neckY) + neckline + "Z";
}

// Depth is what the curve reaches in the middle, so the control point is set twice as deep. With
// neckY 205 and depth 7 the control lies at 219 and the lowest point of the neckline at 212.
std::string CrewLine(const Cut& c, double depth) {
  return " Q" + P(kHeadX, c.neckY + 2 * depth) + " " + P(c.neckX, c.neckY);
}
// Straight lines reach their corner, so depth is not doubled here as it is in CrewLine. Depth 24
// on a neck at 205 puts the point of the V at 229.
std::string VLine(const Cut& c, double depth) { return " L" + P(kHeadX, c.neckY + depth) + " L" + P(c.neckX, c.neckY); }
// The back of a garment rises behind the neck.
std::string BackLine(const Cut& c) { return " Q" + P(kHeadX, c.neckY - 16) + " " + P(c.neckX, c.neckY); }

// ---------------------------------------------------------------- tops
enum Neck { kCrew, kVee, kCollar, kHood, kTurtle, kZip, kLapels, kOpen, kVest, kTank };
// Cloth patterns drawn by TorsoPattern in canvas coordinates. SleevePattern decides which of them
// go on over the arms: kZigzag and kRugby stay on the torso.
enum TopPattern { kPlain, kStripes, kChecks, kSequins, kStars, kZigzag, kQuilt, kKnit, kCamoTop, kRugby };
// Single motifs in the accent colour. PrintArt draws them around a centre point, except kFlames,
// which Flames draws from the hem upwards and TopFront adds to the torso pattern.
enum Print { kNoPrint, kStar, kBolt, kHeart, kNotes, kSeven, kFlames, kGuitar, kBadge, kSmile, kCrown };
// Decides what TopBack adds to the dark rear silhouette. Cape and hood go underneath it, the stand
// collar on top.
enum TopBack { kBackPlain, kBackHood, kBackCape, kBackStand };
// Independent bits, joined with | in the table: kCuffs | kHemBand | kPouch is 7. Which bits show
// depends on the neck. Ties, bow ties and studs belong to the open fronts; hem band, pouch and
// side stripes to the closed ones. Buttons and chest pocket are drawn in both branches, each with
// its own placement.
enum TopDetail : unsigned {
  kCuffs = 1u << 0,       // rib cuffs in the trim colour
  kHemBand = 1u << 1,     // rib band at the hem
  kPouch = 1u << 2,       // kangaroo pocket
  kButtons = 1u << 3,     // buttons down the front
  kTie = 1u << 4,
  kBowTie = 1u << 5,
  kEpaulettes = 1u << 6,  // stage shoulder boards with fringe
  kSleeveStripes = 1u << 7,
  kChestPocket = 1u << 8,
  kStuds = 1u << 9,
  kSideStripes = 1u << 10,
};

struct TopLook {
  // Chooses more than the neckline: kLapels, kOpen and kVest switch TopFront to two panels over a
  // shirt, and TopCut takes some of its measurements from it.
  Neck neck;
  double sleeveEnd;  // 0 sleeveless, ~0.42 short, ~0.9 long (fraction of the arm)
  double sleeveHw;   // sleeve half width at the cuff (shoulder is a little wider)
  // Must be set, since it is turned into a std::string without a check; so must accent, which
  // TorsoPattern reads even for a plain top.
  const char* main;
  const char* sleeve;  // sleeve colour; null = main
  // Falls back to kWhite under an open front. TopBack also reads it, as the lining of a cape and
  // as the back colour of a waistcoat.
  const char* inner;   // shirt shown inside an open front
  // May be null for the body of the garment, where TopFront then uses main. LeftSleeve takes it as
  // it is, so a top with kCuffs has to name a trim colour.
  const char* trim;    // collar, cuffs, bands
  const char* accent;  // print / pattern colour
  TopPattern pattern;
  Print print;
  TopBack back;
  unsigned details;
  // Height of the hem at the sides. The table rows leave it out and get 300; TopCut copies it into
  // the Cut, and hem band, pouch and buttons are placed relative to it.
  double hemY = 300;
};

constexpr const char* kWhite = "#fbfaff";
constexpr const char* kGold = "#ffc93c";

// Chest prints centred at (x, y).
std::string PrintArt(Print p, double x, double y, const std::string& col) {
  // Points are given relative to (x, y), so a print can be moved without touching its drawing. The
  // parts of a motif are added back to front, and the caller's colour fills the main shape while
  // small details keep fixed colours.
  switch (p) {
    case kStar:
      return Shape(StarPath(x, y, 17, 7.5), col, 3) + Gloss(x - 4, y - 5, 5, 3, -20, 0.45);
    case kBolt:
      return Shape(Poly({{x + 4, y - 20}, {x - 11, y + 2}, {x - 1, y + 2}, {x - 6, y + 20}, {x + 11, y - 4}, {x + 1, y - 4}}),
                   col, 3);
    case kHeart:
      return Shape(HeartPath(x, y, 14), col, 3) + Gloss(x - 6, y - 5, 4, 3, -30, 0.5);
    case kNotes: {
      std::string s = Ellipse(x - 9, y + 11, 6, 4.6, col, 3) + Ellipse(x + 9, y + 7, 6, 4.6, col, 3);
      s += Line("M" + P(x - 4, y + 10) + " L" + P(x - 4, y - 12) + " L" + P(x + 14, y - 16) + " L" + P(x + 14, y + 6),
                3.4, col);
      s += Line("M" + P(x - 4, y - 6) + " L" + P(x + 14, y - 10), 3.4, col);
      return s;
    }
    case kSeven:
      return Shape(Poly({{x - 13, y - 18}, {x + 13, y - 18}, {x + 13, y - 11}, {x - 1, y + 19}, {x - 10, y + 19},
                         {x + 3, y - 10}, {x - 13, y - 10}}),
                   col, 3);
    case kGuitar: {
      std::string body = "M" + P(x - 4, y - 4) + " Q" + P(x - 18, y - 8) + " " + P(x - 16, y + 6) + " Q" +
                         P(x - 20, y + 20) + " " + P(x - 4, y + 20) + " Q" + P(x + 10, y + 20) + " " +
                         P(x + 6, y + 8) + " Q" + P(x + 12, y - 4) + " " + P(x - 4, y - 4) + "Z";
      // The neck is stroked twice along the same line, 7 px wide and then 3 px in a light wood
      // tone, which leaves a 2 px rim on both sides. It comes before the body so that the body
      // covers its lower end.
      std::string s = Line("M" + P(x - 2, y + 6) + " L" + P(x + 14, y - 18), 7) +
                      Line("M" + P(x - 2, y + 6) + " L" + P(x + 14, y - 18), 3, "#e8c39e");
      s += Shape(body, col, 3) + Circle(x - 5, y + 8, 3.5, "#3b2a5a", 0);
      s += Shape(Poly({{x + 12, y - 22}, {x + 18, y - 26}, {x + 20, y - 20}, {x + 15, y - 16}}), "#8b5a3c", 2.5);
      return s;
    }
    case kBadge:
      return Circle(x, y, 11, col, 3) + Fill(StarPath(x, y, 7, 3), "#3b2a5a");
    case kSmile:
      return Circle(x, y, 15, col, 3) + Circle(x - 5, y - 4, 2.4, "#3b2a5a", 0) + Circle(x + 5, y - 4, 2.4, "#3b2a5a", 0) +
             Line("M" + P(x - 8, y + 3) + " Q" + P(x, y + 11) + " " + P(x + 8, y + 3), 3);
    case kCrown:
      return Shape(Poly({{x - 15, y + 10}, {x - 16, y - 10}, {x - 7, y - 1}, {x, y - 15}, {x + 7, y - 1},
                         {x + 16, y - 10}, {x + 15, y + 10}}),
                   col, 3) +
             Circle(x, y + 3, 3, "#ff5a7a", 0);
    // Flames depend on the hem and have to be clipped to the torso, so they give nothing here and
    // are added to the pattern by TopFront.
    case kFlames:
    case kNoPrint:
      break;
  }
  return "";
}

// One closed shape with ten tongues, based 10 px below the hem and wider than the torso. It relies
// on the caller clipping it: TopFront adds it to the pattern, and the torso outline cuts off the
// sides and the base.
std::string Flames(double hemY, const std::string& outer, const std::string& inner) {
  std::string d = "M" + P(60, hemY + 10);
  const double xs[] = {100, 114, 128, 142, 156, 170, 184, 198, 212, 226};
  for (int i = 0; i < 10; ++i) {
    // Tongues alternate between 30 and 44 px. For a hem at 300 the tips lie at 270, 256, 270 and
    // so on, with the valleys between them at 296.
    double tip = hemY - (i % 2 ? 44 : 30);
    d += " Q" + P(xs[i] - 6, hemY - 10) + " " + P(xs[i], tip) + " Q" + P(xs[i] + 2, hemY - 14) + " " +
         P(xs[i] + 7, hemY - 4);
  }
  d += " L" + P(262, hemY + 10) + "Z";
  // The inner flame is the same path narrowed to 0.9 about x 160 and moved down 12 px, so the
  // outer colour stays visible around the tips. Moving to the origin and back keeps the centre
  // fixed: x 100 ends up at 106.
  std::string in = Translate(0, 12, "<g transform=\"translate(160,0) scale(0.9,1) translate(-160,0)\">" +
                                        Fill(d, inner) + "</g>");
  return Fill(d, outer) + in;
}

// Returns unclipped art that is larger than the garment; Piece or Clip trims it. The seed matters
// for sequins, stars and camouflage, while the other patterns are the same for any seed.
std::string TorsoPattern(const TopLook& t, unsigned seed) {
  std::string a = t.accent;
  switch (t.pattern) {
    case kStripes: return HStripes(214, 320, 14, 6, a);
    case kRugby: return HStripes(226, 320, 24, 12, a);
    // The thin lines of the check are not a table colour: they are the main colour darkened by
    // half, so a new check top needs just its main and accent.
    case kChecks: return Checks(a, Css(Darker(Hex(t.main), 0.5)));
    case kSequins: return Sequins(a, 196, 320, seed);
    case kStars: return StarField(a, 214, 300, seed, 11, 5.5);
    // Three rows 14 px apart. An amplitude of 5 leaves 4 px between the centre lines of
    // neighbouring rows, so wider strokes or taller teeth would soon make them touch.
    case kZigzag: return Zigzag(238, 5, 10, 5, a) + Zigzag(252, 5, 10, 3, kWhite) + Zigzag(266, 5, 10, 5, a);
    case kQuilt: {
      std::string s;
      // Quilt seams at 228, 244 and so on down to 308. The control point is 5 px lower than the
      // ends, so each seam sags 2.5 px in the middle and the padding looks rounded.
      for (double y = 228; y < 310; y += 16) s += Line("M" + P(60, y) + " Q" + P(160, y + 5) + " " + P(262, y), 2.6, a);
      return s;
    }
    case kKnit: {
      std::string s;
      for (double x = 66; x < 258; x += 7) s += Rect(x, 190, 1.8, 130, a, 0.35);
      return s;
    }
    case kCamoTop: return Camo(a, Css(Darker(Hex(t.main), 0.35)), 200, 312, seed);
    case kPlain: break;
  }
  return "";
}

std::string SleevePattern(const TopLook& t, unsigned seed) {
  // Large prints stay on the chest; all-over patterns continue on the sleeves.
  switch (t.pattern) {
    case kStripes:
    case kChecks:
    case kSequins:
    case kKnit:
    case kCamoTop:
      // The art is reused at its canvas position and not turned along the arm, so stripes and
      // checks on the sleeve lie at the same height as those on the torso. The seed is moved by 7
      // so that sequins and blobs do not repeat the torso's.
      return TorsoPattern(t, seed + 7);
    case kStars: return StarField(t.accent, 214, 290, seed + 3, 14, 4.5);
    case kQuilt: {
      std::string s;
      // Sleeve seams rise 6 px over 80 px instead of sagging, which sets them roughly across the
      // slanting arm. They stop at x 140, which is enough because just the left sleeve is drawn
      // here.
      for (double y = 232; y < 300; y += 14) s += Line("M" + P(60, y) + " L" + P(140, y - 6), 2.4, t.accent);
      return s;
    }
    default: break;
  }
  return "";
}

// Left sleeve with cuffs and stripes; mirrored by the caller.
Cut TopCut(const TopLook& t);

// With back set, the result is one flat shape, 0.3 darker than the sleeve colour, without pattern,
// stripes or cuffs. Front and back use the same outline, so the two layers line up.
std::string LeftSleeve(const TopLook& t, Ids& ids, unsigned seed, bool back) {
  // Sleeveless tops leave here, before SetInSleeve divides by the sleeve's end.
  if (t.sleeveEnd <= 0) return "";
  // The shoulder is 3 px wider per side than the cuff, so a table value of 15 gives a sleeve that
  // narrows from 18 to 15.
  double t0 = 0, t1 = t.sleeveEnd, hw0 = t.sleeveHw + 3, hw1 = t.sleeveHw;
  std::string col = t.sleeve ? t.sleeve : t.main;
  std::string d = SetInSleeve(TopCut(t), t1, hw0, hw1);
  if (back) return Shape(d, Css(Darker(Hex(col), 0.3)));
  std::string s = Piece(ids, d, col, SleevePattern(t, seed));
  if (t.details & kSleeveStripes) {
    // Two stripes that keep 5 and 10 px inside the outer edge and follow its taper. With a cuff
    // half width of 15 they end at offsets 10 and 5 from the arm's centre line.
    std::string stripe = Line(EdgeLine(t0 + 0.08, t1, hw0 - 5, hw1 - 5), 3.2, t.accent) +
                         Line(EdgeLine(t0 + 0.08, t1, hw0 - 10, hw1 - 10), 3.2, t.accent);
    // Builds the sleeve again instead of adding to it, because the stripes have to lie over the
    // pattern but under the outline. The id taken by the first version is simply skipped.
    s = Fill(d, col) + Clip(ids, d, SleevePattern(t, seed) + stripe) + Line(d);
  }
  if (t.details & kCuffs) {
    // The cuff covers the last part of the arm parameter, 0.82 to 0.9 on a long sleeve. The limit
    // of 0.6 separates long sleeves from short ones, here and for the ribs below.
    double c0 = t1 - (t1 > 0.6 ? 0.08 : 0.07);
    // Half a pixel wider than the sleeve on both sides, so the band lies over the sleeve's own
    // outline.
    s += Piece(ids, SleevePath(c0, t1, hw1 + 0.5, hw1 + 0.5), t.trim);
    if (t1 > 0.6) {
      // Ribs run along the arm at fixed offsets across the cuff. For a half width of 15 they lie
      // at -11, -6, -1, 4 and 9; the limits keep them away from the outline.
      for (double k = -hw1 + 4; k < hw1 - 2; k += 5)
        s += Line(EdgeLine(c0 + 0.01, t1 - 0.01, k, k), 1.4, Css(Darker(Hex(t.trim), 0.25)));
    }
  }
  return s;
}

// The right sleeve is drawn as a second left one with the next seed and then mirrored, so random
// patterns differ between the arms. Both share one Ids, and separate statements fix which sleeve
// takes its ids first.
std::string BothSleeves(const TopLook& t, Ids& ids, unsigned seed, bool back) {
  std::string left = LeftSleeve(t, ids, seed, back);
  std::string right = LeftSleeve(t, ids, seed + 1, back);
  return left + MirrorX(kHeadX, right);
}

// The single source for the cut of a top: TopFront, TopBack and LeftSleeve call it with the same
// look and get the same edges. Adjusting the numbers in one of those callers instead would pull
// the layers apart.
Cut TopCut(const TopLook& t) {
  Cut c;
  c.hemY = t.hemY;
  switch (t.neck) {
    case kLapels:
    case kOpen:
      // Jackets are 2 px wider at each shoulder and 1 px wider at each side and hem than the
      // default. A waistcoat keeps the default cut.
      c.shoulderX = 118;
      c.sideX = 119;
      c.hemX = 117;
      break;
    case kTank:
      // Narrows the strap from 22 px to 16 px, measured from neck corner to shoulder, and drops
      // both points by 2 px.
      c.neckX = 140;
      c.neckY = 207;
      c.shoulderX = 124;
      c.shoulderY = 213;
      break;
    default:
      break;
  }
  return c;
}

// Skin inside a low neckline hides the body's own chest outline.
std::string NeckSkin(double depth) {
  // The lower point lies 3 px deeper than depth asks for. A V neck with depth 24 ends at 229 and
  // this patch at 232, so the garment painted over it hides the edge and no gap shows.
  return Fill(Poly({{146, 200}, {174, 200}, {174, 206}, {160, 205 + depth + 3}, {146, 206}}), kSkin) +
         Line("M" + P(153, 212) + " Q" + P(160, 216) + " " + P(167, 212), 2, kSkinShade);
}

std::string ShirtCollar(const std::string& col) {
  std::string flap = Poly({{140, 204}, {149, 199}, {159, 214}, {148, 228}});
  return Shape(flap, col, 3.2) + MirrorX(kHeadX, Shape(flap, col, 3.2));
}

std::string Buttons(double x, double y0, double y1, int count, const std::string& col) {
  std::string s;
  // Spreads the buttons evenly with one at each end: three from 256 to 290 lie at 256, 273 and
  // 290. The max keeps the divisor at 1 for a single button, which then sits at y0.
  for (int i = 0; i < count; ++i) s += Circle(x, y0 + (y1 - y0) * i / std::max(1, count - 1), 2.8, col, 2);
  return s;
}

std::string Tie(const std::string& col) {
  std::string knot = Poly({{155, 212}, {165, 212}, {163, 221}, {157, 221}});
  std::string blade = Poly({{157, 221}, {163, 221}, {168, 262}, {160, 272}, {152, 262}});
  // Blade first, knot second, so the darker knot covers the join at y 221. The highlight is a
  // lighter tone of the same colour and follows any tie colour.
  return Shape(blade, col, 3) + Shape(knot, Css(Darker(Hex(col), 0.15)), 3) +
         Line("M" + P(155, 240) + " L" + P(166, 232), 2.4, Css(Lighter(Hex(col), 0.4)));
}

std::string BowTie(const std::string& col) {
  return Shape(Poly({{160, 217}, {146, 209}, {146, 225}}), col, 3) + Shape(Poly({{160, 217}, {174, 209}, {174, 225}}), col, 3) +
         Circle(160, 217, 4, col, 3);
}

std::string Epaulette(const TopLook& t) {
  std::string s = Shape("M" + P(118, 208) + " Q" + P(130, 202) + " " + P(141, 207) + " L" + P(139, 215) + " Q" +
                            P(128, 212) + " " + P(117, 217) + "Z",
                        kGold, 3);
  // Six fringe strands from x 119 to 139. Their tops rise by 0.15 px per pixel, from 216 to 213,
  // to follow the slanting lower edge of the board.
  for (double x = 119; x <= 139; x += 4) s += Line("M" + P(x, 216 - (x - 119) * 0.15) + " l-1,7", 2.4, kGold);
  return s + Circle(131, 208, 2.2, t.accent, 0);
}

// Open-front panels (jackets, waistcoats): the left one, mirrored by the caller.
std::string LeftPanelPath(const Cut& c, double gapX, double breakY, bool vee) {
  double sy = c.shoulderY + 28;
  // Follows the same points as the left side of TorsoPath, so panel and shirt share their outer
  // edge. A change to one of the two paths has to be made in the other as well.
  std::string d = "M" + P(c.neckX, c.neckY) + " L" + P(c.shoulderX, c.shoulderY) + " Q" +
                  P(c.sideX - 1, c.shoulderY + 12) + " " + P(c.sideX, sy) + " L" + P(c.hemX, c.hemY) + " Q" +
                  P((c.hemX + gapX) / 2, c.hemY + 2 * c.hemDip) + " " + P(gapX, c.hemY + c.hemDip * 1.6);
  // With vee set, the front edge goes straight up to breakY and then slants to the neck. Otherwise
  // it runs nearly to the collar. With gapX 150 the two panels leave 20 px of shirt visible around
  // x 160; with 160 they meet.
  if (vee) d += " L" + P(gapX, breakY) + " L" + P(c.neckX + 3, c.neckY + 4);
  else d += " L" + P(gapX - 2, c.neckY + 8) + " Q" + P(gapX - 4, c.neckY + 2) + " " + P(c.neckX + 2, c.neckY + 1);
  return d + "Z";
}

std::string Lapel(const Cut& c, double gapX, double breakY, const std::string& col) {
  // The first two points are those of the slanted edge in LeftPanelPath, so the lapel folds
  // exactly along it. The three fixed points make the notch and do not move with the cut.
  std::string d = Poly({{c.neckX + 3, c.neckY + 4}, {gapX, breakY}, {138, 234}, {139, 224}, {133, 218}, {c.neckX, c.neckY}});
  return Shape(d, col, 3.2);
}

// Builds the picture back to front: shirt or skin, torso or panels, bands and prints, sleeves,
// then collars and shoulder boards. In SVG later elements cover earlier ones, so moving a block
// changes what hides what.
std::string TopFront(const TopLook& t, unsigned seed) {
  Ids ids;
  Cut c = TopCut(t);
  std::string main = t.main, trim = t.trim ? t.trim : t.main;
  std::string shade = Css(Darker(Hex(t.main), 0.3));
  std::string s;
  bool openFront = t.neck == kLapels || t.neck == kOpen || t.neck == kVest;

  std::string torso;
  if (openFront) {
    // The shirt underneath, then the two panels over it.
    std::string inner = t.inner ? t.inner : kWhite;
    // An open jacket is worn over a collarless tee, while lapels and waistcoat show a shirt
    // collar. The collar is drawn before tie and bow tie so that the knot lies over it.
    bool collar = t.neck != kOpen;
    std::string shirt = TorsoPath(c, CrewLine(c, 6));
    s += Piece(ids, shirt, inner);
    // The print belongs to the tee underneath, so it comes before the panels and they may cover
    // its sides. Of the open fronts, kOpen is the one that shows a print.
    if (t.neck == kOpen && t.print != kNoPrint) s += PrintArt(t.print, 160, 258, t.accent);
    if (collar) s += ShirtCollar(inner);
    if (t.details & kTie) s += Tie(t.accent);
    if (t.details & kBowTie) s += BowTie(t.accent);
    if (t.neck == kVest) {
      // Shirt sleeves under a sleeveless waistcoat.
      s += BothSleeves(t, ids, seed, false);
    }
    // breakY is where the front edges start to part. The waistcoat closes higher, at 248 instead
    // of 262, and that leaves room for its third button.
    double gapX = t.neck == kOpen ? 150 : 160, breakY = t.neck == kVest ? 248 : 262;
    bool vee = t.neck != kOpen;
    std::string panel = LeftPanelPath(c, gapX, breakY, vee);
    std::string pat = TorsoPattern(t, seed);
    // The right panel is drawn as a second left one with its own seed and then mirrored. Mirroring
    // the finished left panel would give both sides the same sequins.
    s += Piece(ids, panel, main, pat) + MirrorX(kHeadX, Piece(ids, panel, main, TorsoPattern(t, seed + 1)));
    if (t.neck == kLapels) {
      // Does not use the trim variable, which would equal main when no trim is given and make the
      // lapel vanish into the panel. Darkening by 0.18 keeps it visible.
      std::string lap = t.trim ? t.trim : Css(Darker(Hex(t.main), 0.18));
      s += Lapel(c, gapX, breakY, lap) + MirrorX(kHeadX, Lapel(c, gapX, breakY, lap));
    }
    if (t.neck == kOpen) {
      // Folded-out collar lying on the shoulders.
      std::string fold = Poly({{c.neckX - 2, c.neckY - 3}, {126, 212}, {137, 226}, {gapX - 1, c.neckY + 9}});
      s += Shape(fold, trim, 3.2) + MirrorX(kHeadX, Shape(fold, trim, 3.2));
    }
    // Waistcoat buttons sit on the centre line, jacket buttons 5 px to the right of it. With a hem
    // at 300 the jacket's two lie at y 270 and 290.
    if (t.details & kButtons) s += Buttons(t.neck == kVest ? 160 : 165, breakY + 8, c.hemY - 10, t.neck == kVest ? 3 : 2, trim);
    if (t.details & kChestPocket) {
      s += Line("M" + P(126, 238) + " L" + P(143, 238), 3) + MirrorX(kHeadX, Line("M" + P(126, 238) + " L" + P(143, 238), 3));
    }
    if (t.details & kStuds)
      for (int i = 0; i < 5; ++i) {
        // Runs from 0 to 1 over the five studs; the 4.0 keeps the division from being done in
        // integers. On an open jacket the studs go from (148, 217) to (150, 262) beside the front
        // edge.
        double k = i / 4.0;
        s += Circle(c.neckX + 6 + (gapX - c.neckX - 6) * k, c.neckY + 12 + (breakY - c.neckY - 12) * k, 1.8, "#dfe6f2", 1.2);
      }
  } else {
    std::string neckline;
    switch (t.neck) {
      case kVee: neckline = VLine(c, 24); break;
      case kCollar: neckline = VLine(c, 14); break;
      case kTank: neckline = CrewLine(c, 13); break;
      // Crew, hood, turtle and zip share a shallow opening of 7 px; the collars of the last three
      // are drawn over it at the end.
      default: neckline = CrewLine(c, 7); break;
    }
    if (t.neck == kVee) s += NeckSkin(24);
    if (t.neck == kTank) s += NeckSkin(20);
    if (t.neck == kCollar) s += NeckSkin(14);
    torso = TorsoPath(c, neckline);
    std::string pat = TorsoPattern(t, seed);
    // Added to the pattern and not to s, so that Piece clips the flames to the torso and draws the
    // outline over them.
    if (t.print == kFlames) pat += Flames(c.hemY, t.accent, kGold);
    s += Piece(ids, torso, main, pat);
    if (t.details & kSideStripes) {
      std::string st = Line("M" + P(124, 222) + " L" + P(121, 304), 4, t.accent) +
                       Line("M" + P(MX(124), 222) + " L" + P(MX(121), 304), 4, t.accent);
      s += Clip(ids, torso, st);
    }
    if (t.details & kHemBand) {
      // The band is filled far past the torso, down to 330, and the clip gives it its shape. Its
      // upper edge uses the same dip as the hem and runs parallel to it: 291 at the sides and 294
      // in the middle for a hem at 300. The torso outline is drawn again because the fill covers
      // its inner half.
      s += Clip(ids, torso, Fill("M" + P(60, c.hemY - 9) + " Q" + P(160, c.hemY - 9 + 2 * c.hemDip) + " " +
                                     P(262, c.hemY - 9) + " L" + P(262, 330) + " L" + P(60, 330) + "Z",
                                 trim)) +
           Line("M" + P(c.hemX + 0.5, c.hemY - 9) + " Q" + P(160, c.hemY - 9 + 2 * c.hemDip) + " " +
                    P(MX(c.hemX + 0.5), c.hemY - 9),
                3) +
           Line(torso);
    }
    if (t.print != kNoPrint && t.print != kFlames) {
      // A badge goes to one side of the chest, the larger prints on the centre line and 14 px
      // lower.
      double px = t.print == kBadge ? 140 : 160, py = t.print == kBadge ? 240 : 254;
      s += PrintArt(t.print, px, py, t.accent);
    }
    if (t.details & kPouch) {
      // The pocket ends at hemY - 9, the height at which the hem band starts at the sides, so the
      // two meet when a hoodie has both.
      std::string pouch = "M" + P(134, 270) + " L" + P(186, 270) + " Q" + P(192, 284) + " " + P(194, c.hemY - 9) +
                          " L" + P(126, c.hemY - 9) + " Q" + P(128, 284) + " " + P(134, 270) + "Z";
      // The shade is filled at a quarter opacity, so the cloth still shows through and the pocket
      // reads as a second layer.
      s += Fill(pouch, shade, 0.25) + Line(pouch, 3);
    }
    if (t.details & kButtons) s += Buttons(160, 222, 244, 2, trim);
    if (t.details & kChestPocket) s += Shape(Poly({{168, 230}, {184, 230}, {184, 245}, {176, 248}, {168, 245}}), main, 3);
    if (t.neck == kZip) {
      // A dark line with a thinner light one on top gives the zip an edge on both sides. It starts
      // at 206, which the stand collar drawn later covers.
      s += Line("M" + P(160, 206) + " L" + P(160, c.hemY + 2), 3.5) +
           Line("M" + P(160, 206) + " L" + P(160, c.hemY + 2), 1.4, "#dfe6f2");
    }
  }
  s += Gloss(146, 240, 8, 5, -25, 0.2);
  // The waistcoat's sleeves belong to the shirt and were drawn before its panels; drawing them
  // here would put them over the armholes.
  if (t.neck != kVest) s += BothSleeves(t, ids, seed, false);

  // Necklines drawn last so they sit over the sleeve seams.
  switch (t.neck) {
    case kCrew:
      s += Line("M" + P(c.neckX + 2, c.neckY + 3) + " Q" + P(kHeadX, c.neckY + 17) + " " + P(MX(c.neckX + 2), c.neckY + 3),
                3.2, trim);
      break;
    case kVee:
      s += Line("M" + P(c.neckX + 3, c.neckY + 3) + " L" + P(kHeadX, c.neckY + 29) + " L" + P(MX(c.neckX + 3), c.neckY + 3),
                3.2, trim);
      break;
    case kCollar:
      s += ShirtCollar(trim);
      s += Line("M" + P(160, 220) + " L" + P(160, 252), 2.4, shade);
      break;
    case kHood: {
      std::string rim = "M" + P(128, 210) + " Q" + P(160, 246) + " " + P(192, 210) + " L" + P(176, 205) + " Q" +
                        P(160, 224) + " " + P(144, 205) + "Z";
      s += Shape(rim, trim, 3.2);
      // Draws both cords of the hood from one set of numbers, side being -1 or 1. They start at x
      // 152 and 168, and the tip is placed at x - side, where the cord ends.
      for (int side : {-1, 1}) {
        double x = 160 + side * 8;
        s += Line("M" + P(x, 224) + " Q" + P(x + side * 2, 238) + " " + P(x - side * 1, 250), 2.6, kWhite);
        s += Circle(x - side, 252, 2.4, kWhite, 1.6);
      }
      break;
    }
    case kTurtle: {
      std::string roll = "M" + P(143, 194) + " Q" + P(160, 190) + " " + P(177, 194) + " L" + P(180, 210) + " Q" +
                         P(160, 218) + " " + P(140, 210) + "Z";
      s += Piece(ids, roll, trim,
                 Line("M148,196 L147,212 M154,195 L153.5,214 M160,194 L160,215 M166,195 L166.5,214 M172,196 L173,212",
                      1.6, shade));
      break;
    }
    case kZip: {
      std::string stand = "M" + P(141, 198) + " Q" + P(160, 195) + " " + P(179, 198) + " L" + P(180, 208) + " Q" +
                          P(160, 214) + " " + P(140, 208) + "Z";
      s += Shape(stand, trim, 3.2);
      s += Line("M160,197 L160,213", 3.5) + Rect(157.5, 212, 5, 9, "#dfe6f2") + Line("M157.5,212 h5 v9 h-5Z", 1.6);
      break;
    }
    case kTank:
      s += Line("M" + P(c.neckX + 3, c.neckY + 3) + " Q" + P(kHeadX, c.neckY + 29) + " " + P(MX(c.neckX + 3), c.neckY + 3),
                3, trim);
      break;
    // The open fronts come here: their collars were drawn together with the shirt and the panels.
    default:
      break;
  }
  if (t.details & kEpaulettes) s += Epaulette(t) + MirrorX(kHeadX, Epaulette(t));
  return s;
}

// The back of the garment: same silhouette, darker (it is the inside seen
// past the neck), plus hoods, capes and high collars that stand behind.
std::string TopBack(const TopLook& t, unsigned seed) {
  Ids ids;
  Cut c = TopCut(t);
  // Behind a waistcoat the shirt colour is used, so that the strip seen past the neck matches the
  // sleeves. The test on inner keeps a null pointer out of the string.
  std::string col = t.neck == kVest && t.inner ? t.inner : t.main;
  Rgb base = Hex(col);
  std::string dark = Css(Darker(base, 0.32));
  std::string s;
  // Cape and hood are drawn before the torso shape, which then covers their lower middle. A stand
  // collar is added after it, since it has to rise in front of the dark inside.
  switch (t.back) {
    case kBackCape: {
      std::string lining = t.inner ? t.inner : "#ff4d6d";
      std::string cape = "M" + P(126, 206) + " Q" + P(102, 250) + " " + P(86, 312) + " Q" + P(160, 304) + " " +
                         P(234, 312) + " Q" + P(218, 250) + " " + P(194, 206) + "Z";
      s += Shape(cape, lining);
      s += Line("M" + P(112, 270) + " Q" + P(104, 292) + " " + P(100, 308), 2.4, Css(Darker(Hex(lining), 0.3)));
      s += Line("M" + P(208, 270) + " Q" + P(216, 292) + " " + P(220, 308), 2.4, Css(Darker(Hex(lining), 0.3)));
      // Tall stage collar behind the head.
      std::string collar = "M" + P(136, 210) + " L" + P(121, 195) + " Q" + P(160, 204) + " " + P(199, 195) + " L" +
                           P(184, 210) + "Z";
      // The collar is painted in the main colour and a smaller shape in the lining colour goes on
      // top, which leaves the main colour as a rim.
      s += Shape(collar, t.main) + Fill("M" + P(138, 206) + " L" + P(128, 199) + " Q" + P(160, 207) + " " +
                                            P(192, 199) + " L" + P(182, 206) + "Z",
                                        lining);
      break;
    }
    case kBackHood: {
      std::string hood = "M" + P(120, 216) + " Q" + P(108, 200) + " " + P(132, 197) + " Q" + P(160, 194) + " " +
                         P(188, 197) + " Q" + P(212, 200) + " " + P(200, 216) + "Z";
      s += Shape(hood, t.main);
      s += Fill("M" + P(134, 210) + " Q" + P(129, 202) + " " + P(146, 200) + " L" + P(174, 200) + " Q" + P(191, 202) +
                    " " + P(186, 210) + "Z",
                Css(Darker(Hex(t.trim ? t.trim : t.main), 0.35)));
      break;
    }
    default:
      break;
  }
  // BackLine puts its control point 16 px above the neck corners, so the rear edge rises 8 px in
  // the middle, to 197 for a neck at 205. That is the part seen above the front neckline.
  s += Shape(TorsoPath(c, BackLine(c)), dark);
  if (t.back == kBackStand) {
    std::string stand = "M" + P(137, 206) + " L" + P(135, 196) + " Q" + P(160, 192) + " " + P(185, 196) + " L" +
                        P(183, 206) + "Z";
    s += Shape(stand, t.trim ? t.trim : t.main);
  }
  // The rear sleeves are flat shapes, and LeftSleeve returns before it reads the seed, so the back
  // of a top looks the same for any seed.
  s += BothSleeves(t, ids, seed, true);
  return s;
}

// Colour families are picked so that most tops go with most trousers:
// bright tops over denim, navy, khaki and black bottoms.
const TopLook kTops[27] = {
    // 1 red tee with a white star
    {kCrew, 0.42, 15, "#ff5a5f", nullptr, nullptr, "#d63c4a", kWhite, kPlain, kStar, kBackPlain, 0},
    // 2 sailor-striped sky tee
    {kCrew, 0.42, 15, "#5cc8ff", nullptr, nullptr, "#2f7fd1", kWhite, kStripes, kNoPrint, kBackPlain, 0},
    // 3 yellow tee with a lightning bolt
    {kCrew, 0.42, 15, "#ffd43b", nullptr, nullptr, "#f59f00", "#7048e8", kPlain, kBolt, kBackPlain, 0},
    // 4 green hoodie
    {kHood, 0.9, 15, "#51cf66", nullptr, nullptr, "#2f9e44", kWhite, kPlain, kNoPrint, kBackHood, kCuffs | kHemBand | kPouch},
    // 5 purple zip hoodie with stars
    {kHood, 0.9, 15, "#9775fa", nullptr, nullptr, "#ffd43b", "#ffd43b", kPlain, kStar, kBackHood, kCuffs | kHemBand},
    // 6 denim jacket over a white tee
    {kOpen, 0.9, 16, "#5b8def", nullptr, kWhite, "#4470cc", "#ff5a5f", kPlain, kHeart, kBackPlain,
     kButtons | kChestPocket | kCuffs},
    // 7 black rock jacket with studs over a red tee
    {kOpen, 0.9, 16, "#3d3852", nullptr, "#ff4d6d", "#2a2540", "#ffd43b", kPlain, kBolt, kBackStand, kStuds | kCuffs},
    // 8 gold sequin stage jacket
    {kLapels, 0.9, 16, "#ffc93c", nullptr, "#3d3852", "#f08c00", "#fff3bf", kSequins, kNoPrint, kBackPlain, kBowTie},
    // 9 varsity jacket: navy body, white sleeves
    {kZip, 0.9, 15, "#3b5bdb", kWhite, nullptr, "#ff5a5f", "#ffd43b", kPlain, kBadge, kBackPlain,
     kCuffs | kHemBand | kButtons},
    // 10 orange sports jersey number 7
    {kVee, 0.42, 16, "#ff922b", nullptr, nullptr, kWhite, kWhite, kPlain, kSeven, kBackPlain, kSideStripes},
    // 11 teal polo
    {kCollar, 0.42, 15, "#20c997", nullptr, nullptr, "#12b886", kWhite, kPlain, kNoPrint, kBackStand, kButtons},
    // 12 navy blazer, white shirt, red tie
    {kLapels, 0.9, 16, "#364fc7", nullptr, kWhite, "#2b3d99", "#ff4d6d", kPlain, kNoPrint, kBackPlain,
     kTie | kButtons | kChestPocket},
    // 13 tuxedo with bow tie
    {kLapels, 0.9, 16, "#2c2838", nullptr, kWhite, "#4a4560", "#2c2838", kPlain, kNoPrint, kBackPlain,
     kBowTie | kButtons},
    // 14 waistcoat over a light blue shirt
    {kVest, 0.9, 14, "#8d6e63", "#a5d8ff", "#a5d8ff", "#6d4c41", "#ff6b6b", kPlain, kNoPrint, kBackPlain,
     kButtons | kCuffs | kTie},
    // 15 sporty lime tank top
    {kTank, 0.0, 15, "#a9e34b", nullptr, nullptr, "#2f9e44", "#2f9e44", kPlain, kSeven, kBackPlain, kSideStripes},
    // 16 coral zigzag jumper
    {kCrew, 0.9, 15, "#ff8a65", nullptr, nullptr, "#f4511e", "#ffe066", kZigzag, kNoPrint, kBackPlain,
     kCuffs | kHemBand},
    // 17 pink and white striped long sleeve
    {kCrew, 0.9, 14, "#f783ac", nullptr, nullptr, "#e64980", kWhite, kStripes, kNoPrint, kBackPlain, 0},
    // 18 red check flannel shirt
    {kCollar, 0.9, 15, "#e03131", nullptr, nullptr, "#c92a2a", "#3b2a5a", kChecks, kNoPrint, kBackStand,
     kButtons | kCuffs | kChestPocket},
    // 19 white band jacket with gold shoulder boards
    {kZip, 0.9, 15, kWhite, nullptr, nullptr, kGold, "#ff4d6d", kPlain, kNoPrint, kBackStand,
     kEpaulettes | kCuffs | kButtons | kHemBand},
    // 20 neon pink stage shirt with flames
    {kVee, 0.9, 17, "#ff4fa3", nullptr, nullptr, "#c2255c", "#ff922b", kPlain, kFlames, kBackPlain, kCuffs},
    // 21 royal stage top with cape
    {kCrew, 0.9, 15, "#7048e8", nullptr, "#ff4d6d", kGold, kGold, kPlain, kCrown, kBackCape, kCuffs | kHemBand},
    // 22 blue track jacket
    {kZip, 0.9, 15, "#228be6", nullptr, nullptr, kWhite, kWhite, kPlain, kNoPrint, kBackStand,
     kSleeveStripes | kCuffs | kHemBand},
    // 23 orange puffer jacket
    {kZip, 0.9, 17, "#ff922b", nullptr, nullptr, "#e8590c", "#d9480f", kQuilt, kNoPrint, kBackStand,
     kCuffs | kHemBand},
    // 24 black music tee
    {kCrew, 0.42, 15, "#3d3852", nullptr, nullptr, "#2a2540", "#63e6be", kPlain, kNotes, kBackPlain, 0},
    // 25 pink heart tee
    {kCrew, 0.42, 15, "#ffc9de", nullptr, nullptr, "#f783ac", "#ff4d6d", kPlain, kHeart, kBackPlain, 0},
    // 26 green camo bomber
    {kZip, 0.9, 16, "#82a45b", nullptr, nullptr, "#ff922b", "#5c7a3a", kCamoTop, kNoPrint, kBackPlain,
     kCuffs | kHemBand | kChestPocket},
    // 27 silver star stage tee with guitar
    {kCrew, 0.42, 15, "#ced4f2", nullptr, nullptr, "#7c83c4", "#ffd43b", kStars, kGuitar, kBackPlain, 0},
};

// The plain everyday tee the boy wears when nothing is chosen.
const TopLook kNormalTop{kCrew, 0.42, 15, "#f4f6ff", nullptr, nullptr, "#9fb4e8", "#9fb4e8", kPlain, kNoPrint,
                         kBackPlain, 0};

// ---------------------------------------------------------------- trousers
enum PantsPattern { kPantsPlain, kPantsChecks, kPantsSequins, kPantsStars, kPantsCamo, kPantsPatches, kPantsHearts };
// Numbered from bit 0 like TopDetail, so the two sets overlap: kRolled and kCuffs are both 1. The
// compiler accepts either in an unsigned field, so take care which table a flag goes into.
enum PantsDetail : unsigned {
  kRolled = 1u << 0,     // turned-up hems
  kJogCuff = 1u << 1,    // rib cuffs at the ankle
  kSideStripe = 1u << 2, // sporty stripe down the outer seam
  kCargo = 1u << 3,      // thigh pockets
  kRips = 1u << 4,       // torn knees
  kCrease = 1u << 5,     // pressed front crease
  kSatin = 1u << 6,      // thin dark stripe (dress trousers)
  // Runs beside the outer seam like kSideStripe, but 3 px wide instead of 5, and takes the look's
  // accent colour.
  kSocks = 1u << 7,      // long football socks
  kBolts = 1u << 8,      // lightning stripe
  kSeams = 1u << 9,      // jeans top-stitching
  kDrawstring = 1u << 10,
};

// Describes the left leg; PantsPath and PantsArt mirror it. Both colours must be set, since they
// are turned into strings even when pattern and details do not need them.
struct PantsLook {
  const char* main;
  const char* accent;
  // Also sets the knee, which lies halfway between crotch and hem: 364 for full length. Rips,
  // cargo pockets and the curve of the leg move with it.
  double hemY;      // 406 full length, ~345 shorts
  // A smaller x means a wider leg, since the outer edge lies on the left: 127 is narrow and 113 a
  // flare.
  double outerHem;  // outer edge x at the hem (left leg)
  double innerHem;  // inner edge x at the hem
  PantsPattern pattern;
  unsigned details;
};

// The waist lies 20 px above the default hem of the tops, so the two garments overlap instead of
// meeting edge to edge.
constexpr double kPantsWaist = 280, kCrotchY = 322, kHipX = 121;

std::string PantsPath(const PantsLook& p) {
  // The 1 added here is taken off again in the path, so the control point sits halfway between hip
  // and hem. With outerHem 124 that is x 122, and the leg comes out nearly straight.
  double kneeOuter = (kHipX - 1 + p.outerHem) / 2 + 1, kneeY = (kCrotchY + p.hemY) / 2;
  // One outline for both legs, so the fill has no seam in the middle. The crotch is a small arch
  // from 158 to 162: its control point at 320 brings the curve up to 325, between two inner legs
  // that start at 330.
  return "M" + P(kHipX, kPantsWaist) + " L" + P(kHipX - 1, 316) + " Q" + P(kneeOuter - 1, kneeY) + " " +
         P(p.outerHem, p.hemY) + " L" + P(p.innerHem, p.hemY + 1) + " L" + P(158, kCrotchY + 8) + " Q" +
         P(160, kCrotchY - 2) + " " + P(162, kCrotchY + 8) + " L" + P(MX(p.innerHem), p.hemY + 1) + " L" +
         P(MX(p.outerHem), p.hemY) + " Q" + P(MX(kneeOuter - 1), kneeY) + " " + P(MX(kHipX - 1), 316) + " L" +
         P(MX(kHipX), kPantsWaist) + "Z";
}

std::string PantsPatternArt(const PantsLook& p, unsigned seed) {
  std::string a = p.accent;
  switch (p.pattern) {
    case kPantsChecks: return Checks(a, Css(Darker(Hex(p.main), 0.45)));
    case kPantsSequins: return Sequins(a, 284, 412, seed);
    case kPantsStars: {
      Rng r(seed);
      std::string s;
      // The stars reach down to y 404 whatever the length of the trousers; on a shorter pair the
      // clip in PantsArt drops the rest.
      for (int i = 0; i < 16; ++i) {
        double x = r.Range(118, 202), y = r.Range(300, 404), k = r.Range(3.5, 5.5);
        s += Fill(StarPath(x, y, k, k * 0.45, -90 + r.Range(-25, 25)), a);
      }
      return s;
    }
    case kPantsCamo: return Camo(a, Css(Darker(Hex(p.main), 0.35)), 286, 410, seed);
    case kPantsPatches: {
      const char* cols[] = {"#ffd43b", "#ff6b6b", "#51cf66", "#9775fa"};
      std::string s;
      Rng r(seed);
      for (int i = 0; i < 6; ++i) {
        // Even patches go on the left leg and odd ones on the right, each 14 px lower than the
        // last give or take 4. The height is tied to i, so the patches spread over the leg instead
        // of gathering in one place.
        double x = i % 2 ? r.Range(166, 182) : r.Range(124, 140), y = 312 + i * 14 + r.Range(-4, 4);
        std::string d = "M" + P(x, y) + " h14 v12 h-14Z";
        s += Fill(d, cols[i % 4]) + Line(d, 1.4, "#3b2a5a") +
             Line("M" + P(x + 2, y + 2) + " h10 v8 h-10Z", 1, kWhite);
      }
      return s;
    }
    case kPantsHearts: {
      std::string s;
      Rng r(seed);
      // The lower limit follows the hem, so on shorts ending at 346 the ten hearts stay between
      // 304 and 340 and are not lost below the cloth.
      for (int i = 0; i < 10; ++i) s += Fill(HeartPath(r.Range(124, 196), r.Range(304, p.hemY - 6), 4.5), a);
      return s;
    }
    case kPantsPlain: break;
  }
  return "";
}

// Collects pattern, left-leg details and hem bands first, then clips them together to the trouser
// outline. Seams, highlights and the outline are drawn afterwards so that no pattern covers them.
std::string PantsArt(const PantsLook& p, unsigned seed) {
  Ids ids;
  std::string d = PantsPath(p);
  std::string shade = Css(Darker(Hex(p.main), 0.3));
  std::string light = Css(Lighter(Hex(p.main), 0.35));
  std::string inside = PantsPatternArt(p, seed);
  double kneeY = (kCrotchY + p.hemY) / 2;
  // Left leg centre line; details are drawn on the left leg and mirrored.
  auto legX = [&](double y) {
    // Runs from 0 at the crotch to 1 at the hem and blends the middle of the leg between the two.
    // Flares with hem edges 113 and 157 have their centre at 139.5 on top, 135 at the hem and
    // 137.25 at the knee. The hem must not be at kCrotchY, or this divides by zero.
    double k = (y - kCrotchY) / (p.hemY - kCrotchY);
    return ((kHipX + 158) / 2) * (1 - k) + ((p.outerHem + p.innerHem) / 2) * k;
  };
  std::string left;
  if (p.details & kSideStripe)
    left += Line("M" + P(kHipX + 4, 284) + " Q" + P((kHipX + p.outerHem) / 2 + 4, kneeY) + " " + P(p.outerHem + 4, p.hemY),
                 5, p.accent);
  if (p.details & kSatin)
    left += Line("M" + P(kHipX + 3, 284) + " Q" + P((kHipX + p.outerHem) / 2 + 3, kneeY) + " " + P(p.outerHem + 3, p.hemY),
                 3, p.accent);
  if (p.details & kBolts)
    left += Fill(Poly({{kHipX + 2, 300}, {kHipX + 14, 300}, {kHipX + 8, 334}, {kHipX + 16, 334}, {kHipX + 4, 380},
                       {kHipX + 6, 346}, {kHipX, 346}}),
                 p.accent);
  if (p.details & kRips) {
    // Placed by the knee height and the leg's centre, so the tear stays on the knee for another
    // length or width.
    double y = kneeY - 4, x = legX(y);
    std::string hole = "M" + P(x - 9, y) + " L" + P(x - 5, y - 4) + " L" + P(x - 1, y) + " L" + P(x + 3, y - 4) +
                       " L" + P(x + 8, y) + " L" + P(x + 5, y + 6) + " L" + P(x + 1, y + 3) + " L" + P(x - 3, y + 7) +
                       " L" + P(x - 7, y + 4) + "Z";
    // Skin fill, dark edge, then one pale thread across the hole. As it is part of left, the
    // mirrored leg gets the same tear.
    left += Fill(hole, kSkin) + Line(hole, 2) + Line("M" + P(x - 7, y + 1) + " h14", 1.6, kWhite);
  }
  if (p.details & kCrease) left += Line("M" + P(legX(312), 312) + " L" + P(legX(p.hemY - 8), p.hemY - 8), 2, shade);
  if (p.details & kSeams)
    left += Line("M" + P(kHipX + 6, 300) + " Q" + P((kHipX + p.outerHem) / 2 + 6, kneeY) + " " +
                     P(p.outerHem + 6, p.hemY - 2),
                 1.4, Css(Hex(p.accent)));
  // Kept apart from left because the bands must cover the lower ends of the stripes and seams of
  // both legs; they are added last inside the clip.
  std::string hemBands;
  if (p.details & kRolled) {
    std::string cuff = Poly({{p.outerHem - 1, p.hemY - 11}, {p.innerHem + 1, p.hemY - 10}, {p.innerHem + 1, p.hemY + 1},
                             {p.outerHem - 1, p.hemY}});
    hemBands += Fill(cuff, light) + Line(cuff, 3);
  }
  if (p.details & kJogCuff) {
    std::string cuff = Poly({{p.outerHem, p.hemY - 12}, {p.innerHem, p.hemY - 11}, {p.innerHem, p.hemY + 1},
                             {p.outerHem, p.hemY}});
    hemBands += Fill(cuff, p.accent) + Line(cuff, 3);
    // Ribs every 5 px inside the outline. On joggers from 127 to 155 they lie at 132, 137, 142,
    // 147 and 152.
    for (double x = p.outerHem + 5; x < p.innerHem - 2; x += 5)
      hemBands += Line("M" + P(x, p.hemY - 9) + " l0,8", 1.4, Css(Darker(Hex(p.accent), 0.25)));
  }
  if (p.details & kCargo) {
    // The pocket starts just inside the outer edge and takes up 0.4 of the difference between hip
    // and hem, so it stays near the seam when the leg narrows or widens. For outerHem 124 its x is
    // 124.8.
    double y = kneeY - 14, x = p.outerHem + 2 + (kHipX - p.outerHem) * 0.4;
    std::string pocket = "M" + P(x, y) + " h15 v20 q0,4 -4,4 h-7 q-4,0 -4,-4Z";
    left += Fill(pocket, shade, 0.35) + Line(pocket, 2.6) + Line("M" + P(x - 1, y + 6) + " h17", 2.6);
  }
  std::string s;
  // Long socks show under shorts.
  if (p.details & kSocks) {
    // Socks are drawn first and outside the clip, since they lie below the hem. They start at 364,
    // so shorts ending at 344 leave 20 px of bare leg. Both are placed from kLegDx and need no
    // mirroring.
    for (double cx : {kHeadX - kLegDx, kHeadX + kLegDx}) {
      std::string sock = "M" + P(cx - 14, 364) + " L" + P(cx + 14, 364) + " L" + P(cx + 14, 412) + " L" +
                         P(cx - 14, 412) + "Z";
      s += Shape(sock, p.accent) + Fill("M" + P(cx - 13, 372) + " h26 v5 h-26Z", kWhite);
    }
  }
  // The left details are mirrored inside the same clip group, so one id serves both legs. The
  // order matters: pattern, then stripes and pockets, then hem bands.
  s += Fill(d, p.main) + Clip(ids, d, inside + left + MirrorX(kHeadX, left) + hemBands + MirrorX(kHeadX, hemBands));
  // Fly, hip pocket curves and the seam between the legs.
  s += Line("M" + P(165, 300) + " Q" + P(166, 314) + " " + P(160, 320), 2.4, shade);
  std::string pocket = "M" + P(kHipX + 2, 300) + " Q" + P(kHipX + 14, 302) + " " + P(kHipX + 17, 314);
  s += Line(pocket, 2.4, shade) + MirrorX(kHeadX, Line(pocket, 2.4, shade));
  if (p.details & kDrawstring)
    s += Line("M" + P(156, 298) + " Q" + P(152, 308) + " " + P(155, 318), 2.4, kWhite) +
         Line("M" + P(164, 298) + " Q" + P(168, 308) + " " + P(165, 318), 2.4, kWhite);
  s += Gloss(134, 330, 5, 16, 4, 0.22) + Gloss(MX(134) + 4, 330, 4, 14, -4, 0.16);
  s += Line(d);
  // The upper edge of the turned-up hem is drawn again after the outline and outside the clip, so
  // it reaches the edges of the leg at full width.
  if (p.details & (kRolled | kJogCuff)) s += Line("M" + P(p.outerHem, p.hemY - 11) + " L" + P(p.innerHem, p.hemY - 10), 3) +
                                            Line("M" + P(MX(p.outerHem), p.hemY - 11) + " L" + P(MX(p.innerHem), p.hemY - 10), 3);
  return s;
}

// Item n is row n - 1, and AddPants derives the seed from n, so inserting a row renumbers the
// later sprites and changes their random patterns. New rows belong at the end, with the array size
// and the loop limit in AddPants raised together: a row left empty would have null colours.
const PantsLook kPantsList[25] = {
    {"#4c7bd9", "#f5c451", 406, 124, 155, kPantsPlain, kSeams},                     // 1 blue jeans
    {"#2f4a8a", "#f5c451", 400, 123, 155, kPantsPlain, kSeams | kRolled},           // 2 dark rolled jeans
    {"#8fb3f0", "#f5c451", 406, 124, 155, kPantsPlain, kSeams | kRips},             // 3 light ripped jeans
    {"#d9b88f", "#b08d5f", 406, 124, 155, kPantsPlain, kCrease},                    // 4 khaki chinos
    {"#3d3852", "#5a5470", 406, 127, 155, kPantsPlain, 0},                          // 5 black skinny
    {"#a8aec2", "#8a90a6", 406, 127, 155, kPantsPlain, kJogCuff | kDrawstring},     // 6 grey joggers
    {"#364fc7", kWhite, 406, 127, 155, kPantsPlain, kJogCuff | kSideStripe},        // 7 navy joggers, stripes
    {"#f03e3e", kWhite, 406, 124, 155, kPantsPlain, kSideStripe},                   // 8 red track pants
    {"#5b8def", "#f5c451", 346, 121, 156, kPantsPlain, kSeams | kRolled},           // 9 denim shorts
    {"#339af0", kWhite, 342, 120, 156, kPantsPlain, kSideStripe | kDrawstring},     // 10 sporty shorts
    {"#c9a66b", "#a3814a", 350, 121, 156, kPantsPlain, kCargo},                     // 11 cargo shorts
    {"#6b8f47", "#4f6e33", 406, 123, 155, kPantsPlain, kCargo},                     // 12 olive cargo trousers
    {"#ffc93c", "#fff3bf", 406, 123, 155, kPantsSequins, 0},                        // 13 gold sequin stage trousers
    {"#ced4f2", "#7048e8", 406, 123, 155, kPantsPlain, kBolts},                     // 14 silver, lightning stripe
    {"#2c2838", "#ff4d6d", 406, 125, 155, kPantsPlain, kSatin | kSeams},            // 15 black rock trousers
    {"#364fc7", "#2b3d99", 406, 124, 155, kPantsPlain, kCrease},                    // 16 navy suit trousers
    {"#2c2838", "#6c6786", 406, 124, 155, kPantsPlain, kSatin | kCrease},           // 17 tuxedo trousers
    {"#e03131", "#1c7ed6", 406, 124, 155, kPantsChecks, 0},                         // 18 tartan trousers
    {"#b197fc", "#ffd8e8", 346, 121, 156, kPantsHearts, kRolled},                   // 19 lilac heart shorts
    {"#ff922b", "#ffd43b", 406, 113, 157, kPantsPlain, kSideStripe},                // 20 orange flares
    {"#82a45b", "#5c7a3a", 406, 124, 155, kPantsCamo, kCargo},                      // 21 camo trousers
    {"#5f3dc4", "#ffd43b", 406, 118, 156, kPantsStars, 0},                          // 22 purple star stage flares
    {"#f8f9fa", "#c5cbe0", 406, 124, 155, kPantsPlain, kCrease},                    // 23 white summer trousers
    {kWhite, "#1c7ed6", 344, 120, 156, kPantsPlain, kSideStripe | kSocks},          // 24 football shorts, socks
    {"#4c7bd9", "#f5c451", 406, 124, 155, kPantsPatches, kSeams},                   // 25 patchwork jeans
};

// Everyday blue shorts when no trousers are chosen.
const PantsLook kNormalPants{"#7fa7e8", "#5b84c9", 344, 121, 156, kPantsPlain, 0};

// ---------------------------------------------------------------- shoes
enum ShoeStyle { kSneaker, kHighTop, kLaceBoot, kRockBoot, kCowboy, kWellie, kSandal, kFlipFlop, kFormal, kLoafer,
                 kStageBoot, kSlipOn, kCleats, kPlatform, kSnowBoot, kSlipper, kBoat };
// Sneakers and boots show these, high-tops on the shaft. kCowboy, kWellie, the sandals, kFormal,
// kLoafer and kSlipper do not read the field. kDecoRainbow replaces the sole and gives nothing in
// ShoeDecoArt.
enum ShoeDeco { kDecoNone, kDecoStars, kDecoSparkle, kDecoFlames, kDecoBolt, kDecoRainbow, kDecoChecks, kDecoStripe,
                kDecoHeart };

// The three colours must be set, as LeftShoe turns each into a string whatever the style. The role
// of accent depends on the style: laces, fur, stitching or the decoration.
struct ShoeLook {
  ShoeStyle style;
  const char* main;
  const char* sole;
  const char* accent;
  ShoeDeco deco;
};

constexpr double kGround = kRootY;  // sole bottom

// The left shoe, toe turned a little outward; the right one is its mirror.
// The foot outline covers the leg end (x 128..158 down to y ~425).
// The inner edge stops at x 157 so a sliver of floor shows between the pair.
std::string FootPath(double top, double toeX) {
  // top is the height of the opening and toeX shifts the toe, while the heel side stays fixed. The
  // lower edge lies 6 to 8 px above the ground, so a sole of 7 px drawn afterwards covers the
  // join.
  return "M" + P(128, top) + " L" + P(155, top) + " Q" + P(158, top + 6) + " " + P(157, kGround - 8) + " L" +
         P(toeX + 8, kGround - 6) + " Q" + P(toeX - 3, kGround - 6) + " " + P(toeX - 2, kGround - 15) + " Q" +
         P(toeX, top + 6) + " " + P(127, top + 2) + "Z";
}

std::string SolePath(double h, double toeX) {
  // The bottom stays on the ground and h raises the upper edge, so a thicker sole grows into the
  // shoe and the figure keeps its height.
  return "M" + P(toeX - 3, kGround - h) + " L" + P(157, kGround - h) + " Q" + P(159, kGround - h) + " " +
         P(159, kGround - h + 3) + " L" + P(159, kGround - 3) + " Q" + P(159, kGround) + " " + P(155, kGround) +
         " L" + P(toeX + 2, kGround) + " Q" + P(toeX - 4, kGround) + " " + P(toeX - 4, kGround - 4) + "Z";
}

std::string ShaftPath(double top, double x0, double x1) {
  // The lower end is fixed at 412, below the foot's opening at about 402. The overlap lets the
  // foot, drawn second, hide the bottom edge of the shaft.
  return "M" + P(x0, top) + " L" + P(x1, top) + " L" + P(x1 + 1, 412) + " L" + P(x0 - 1, 412) + "Z";
}

// top is where the decorated part begins, which may be the foot or the shaft. The result is not
// clipped; callers hand it to Piece together with the outline.
std::string ShoeDecoArt(ShoeDeco d, const std::string& col, double top, unsigned seed) {
  switch (d) {
    case kDecoStars: {
      Rng r(seed);
      std::string s;
      for (int i = 0; i < 4; ++i) {
        // Four stars 9 px apart that alternate between two heights, with at most 2 px of random
        // shift, so they look scattered but cannot overlap by chance.
        double x = 122 + i * 9 + r.Range(-2, 2), y = top + 8 + (i % 2) * 7;
        s += Fill(StarPath(x, y, 3.6, 1.6), col);
      }
      return s;
    }
    case kDecoSparkle: return Sequins(col, top, kGround, seed);
    case kDecoFlames:
      return Fill("M" + P(112, kGround - 8) + " Q" + P(118, kGround - 20) + " " + P(122, kGround - 26) + " Q" +
                      P(124, kGround - 16) + " " + P(130, kGround - 24) + " Q" + P(134, kGround - 14) + " " +
                      P(140, kGround - 22) + " Q" + P(144, kGround - 12) + " " + P(150, kGround - 18) + " L" +
                      P(156, kGround - 8) + "Z",
                  col);
    case kDecoBolt:
      return Fill(Poly({{150, top + 2}, {140, top + 12}, {146, top + 12}, {136, top + 22}, {152, top + 9}, {146, top + 9}}),
                  col);
    case kDecoChecks: {
      std::string s;
      for (double y = top; y < kGround; y += 6)
        for (double x = 110 + (int((y - top) / 6) % 2) * 6; x < 164; x += 12) s += Rect(x, y, 6, 6, col);
      return s;
    }
    case kDecoStripe:
      return Line("M" + P(117, kGround - 12) + " Q" + P(134, kGround - 14) + " " + P(152, top + 6), 4, col);
    case kDecoHeart: return Fill(HeartPath(124, kGround - 15, 4.5), col);
    case kDecoRainbow:
    case kDecoNone:
      break;
  }
  return "";
}

std::string RainbowSole(double h, double toeX, Ids& ids) {
  const char* cols[] = {"#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#9775fa"};
  std::string bands;
  // The bands are 9 px apart but 9.2 px wide, so no thin line of the base shows between them. With
  // toeX 114 they cover x 110 to 164.2, past the end of the sole at 159; the clip removes the
  // rest.
  for (int i = 0; i < 6; ++i) bands += Rect(toeX - 4 + i * 9, kGround - h - 1, 9.2, h + 2, cols[i]);
  return Piece(ids, SolePath(h, toeX), "#ffffff", bands, 3);
}

std::string LeftShoe(const ShoeLook& s, unsigned seed) {
  Ids ids;
  std::string main = s.main, sole = s.sole, accent = s.accent;
  std::string shade = Css(Darker(Hex(s.main), 0.3));
  std::string out;
  double toeX = 114, top = 402, soleH = 7;
  // Made for the height of the low foot. Styles that decorate a shaft starting elsewhere call
  // ShoeDecoArt again with their own top.
  std::string deco = ShoeDecoArt(s.deco, accent, top, seed);
  // Shared by most closed styles: foot outline, clipped decoration and a highlight that moves with
  // the toe. Cowboy boots, slippers and bare feet bring their own outline.
  auto foot = [&](double topY, double toe, const std::string& extra) {
    std::string d = FootPath(topY, toe);
    return Piece(ids, d, main, extra) + Gloss(toe + 10, kGround - 16, 5, 3, -15, 0.4);
  };
  switch (s.style) {
    case kSneaker:
    case kCleats:
    case kSlipOn:
    case kBoat: {
      out += foot(top, toeX, deco);
      if (s.style == kSneaker || s.style == kCleats) {
        // Toe cap and laces.
        out += Line("M" + P(toeX + 1, kGround - 14) + " Q" + P(toeX + 6, top + 9) + " " + P(129, top + 7), 2.4, shade);
        // Three crossed laces, each 6 px further back and 2.5 px lower than the last, so they
        // follow the slope of the instep.
        for (int i = 0; i < 3; ++i) {
          double x = 136 + i * 6, y = top + 5 + i * 2.5;
          out += Line("M" + P(x - 4, y) + " L" + P(x + 4, y + 3), 2.4, kWhite) + Line("M" + P(x - 4, y + 3) + " L" + P(x + 4, y), 2.4, kWhite);
        }
      }
      if (s.style == kBoat) out += Line("M" + P(126, top + 5) + " Q" + P(140, top + 11) + " " + P(156, top + 4), 2, accent) +
                                   Circle(128, top + 6, 1.8, accent, 0) + Circle(154, top + 5, 1.8, accent, 0);
      if (s.style == kSlipOn) out += Line("M" + P(128, top + 2) + " Q" + P(142, top + 9) + " " + P(157, top + 2), 3, shade);
      // The sole comes after the foot in both cases and hides its lower edge. For the rainbow the
      // colour in s.sole is not used.
      if (s.deco == kDecoRainbow) out += RainbowSole(soleH, toeX, ids);
      else out += Shape(SolePath(soleH, toeX), sole, 3);
      // The studs hang 1.8 px below the ground line and are drawn after the sole.
      if (s.style == kCleats)
        for (double x : {120.0, 132.0, 144.0, 156.0}) out += Shape("M" + P(x - 2.5, kGround) + " h5 l-0.5,1.8 h-4Z", sole, 2);
      break;
    }
    case kHighTop: {
      double shaftTop = 386;
      std::string shaft = ShaftPath(shaftTop, 127, 157.5);
      // Shaft before foot, so the foot covers the open lower end. The decoration goes on the shaft
      // here and the foot gets none.
      out += Piece(ids, shaft, main, deco);
      out += foot(top + 2, toeX, "");
      out += Shape("M" + P(126, shaftTop - 2) + " L" + P(159, shaftTop - 2) + " L" + P(159, shaftTop + 4) + " L" +
                       P(126, shaftTop + 4) + "Z",
                   kWhite, 3);
      out += Circle(131, 398, 4.5, kWhite, 2) + Fill(StarPath(131, 398, 3.4, 1.5), accent);
      for (int i = 0; i < 4; ++i) {
        double y = 392 + i * 5;
        out += Line("M" + P(141, y) + " L" + P(153, y + 3), 2.4, kWhite) + Line("M" + P(141, y + 3) + " L" + P(153, y), 2.4, kWhite);
      }
      // Rubber toe cap.
      out += Shape("M" + P(toeX - 1, kGround - 8) + " Q" + P(toeX, top + 12) + " " + P(toeX + 14, top + 10) + " L" +
                       P(toeX + 14, kGround - 8) + "Z",
                   kWhite, 2.6);
      out += Shape(SolePath(soleH, toeX), sole, 3);
      break;
    }
    case kLaceBoot:
    case kRockBoot:
    case kStageBoot:
    case kSnowBoot:
    case kPlatform: {
      double shaftTop = s.style == kStageBoot ? 385 : 388;
      double x0 = 126, x1 = 157.5;
      std::string shaft = ShaftPath(shaftTop, x0, x1);
      // Sole thickness: 14 px for platforms, 9 for snow boots, 7 for the others. The platform's
      // foot also starts 2 px higher, since the thick sole takes up part of it.
      double pt = s.style == kPlatform ? 14 : s.style == kSnowBoot ? 9 : soleH;
      double ft = top + (s.style == kPlatform ? -2 : 0);
      // Flames lick up from the sole; other decorations sit on the shaft.
      bool onFoot = s.deco == kDecoSparkle || s.deco == kDecoChecks || s.deco == kDecoFlames;
      // Decorations for the shaft are drawn again with shaftTop; the version made earlier starts
      // at the foot's opening and would sit too low.
      out += Piece(ids, shaft, main, onFoot ? "" : ShoeDecoArt(s.deco, accent, shaftTop, seed));
      out += foot(ft, toeX, onFoot ? deco : "");
      if (s.style == kLaceBoot)
        for (int i = 0; i < 4; ++i) {
          double y = 394 + i * 6;
          out += Line("M" + P(140, y) + " L" + P(152, y + 3), 2.2, accent) + Line("M" + P(140, y + 3) + " L" + P(152, y), 2.2, accent);
        }
      // Both straps are drawn after shaft and foot, because the lower one at 410 lies where the
      // two overlap.
      if (s.style == kRockBoot)
        for (double y : {396.0, 410.0}) out += Line("M" + P(126, y) + " L" + P(157, y + 1), 4, "#2a2540") +
                                               Shape("M" + P(137, y - 4) + " h8 v8 h-8Z", "#dfe6f2", 2);
      if (s.style == kSnowBoot)
        out += Shape(Blob({{122, shaftTop - 1}, {143, shaftTop - 5}, {163, shaftTop - 1}, {164, shaftTop + 9},
                           {143, shaftTop + 12}, {121, shaftTop + 9}}),
                     accent, 3);
      if (s.style == kStageBoot) out += Line("M" + P(126, shaftTop + 6) + " L" + P(157, shaftTop + 6), 3, accent);
      if (s.deco == kDecoRainbow) out += RainbowSole(pt, toeX, ids);
      else out += Shape(SolePath(pt, toeX), sole, 3);
      if (s.style == kPlatform)
        out += Line("M" + P(toeX, kGround - 7) + " L" + P(157, kGround - 7), 2, Css(Lighter(Hex(s.sole), 0.4)));
      break;
    }
    case kCowboy: {
      std::string shaft = "M" + P(125, 384) + " Q" + P(142, 390) + " " + P(159, 384) + " L" + P(158, 412) + " L" +
                          P(127, 412) + "Z";
      out += Piece(ids, shaft, main, "");
      // A separate outline with a long pointed toe that reaches x 108, which FootPath with its
      // rounded front cannot give. The sole below is drawn to match, so change the two together.
      std::string d = "M" + P(128, 404) + " L" + P(155, 404) + " Q" + P(158, 412) + " " + P(158, kGround - 7) + " L" +
                      P(108, kGround - 5) + " Q" + P(112, 414) + " " + P(126, 408) + "Z";
      out += Piece(ids, d, main, "") + Gloss(122, kGround - 13, 5, 2.6, -15, 0.4);
      out += Line("M" + P(133, 390) + " Q" + P(143, 398) + " " + P(153, 390) + " M" + P(137, 396) + " L" + P(143, 404) +
                      " L" + P(149, 396),
                  2.2, accent);
      out += Shape("M" + P(106, kGround - 5) + " L" + P(159, kGround - 7) + " L" + P(159, kGround) + " L" +
                       P(110, kGround) + "Z",
                   sole, 3);
      break;
    }
    case kWellie: {
      std::string shaft = ShaftPath(384, 124, 158);
      out += Piece(ids, shaft, main, "") + Gloss(132, 396, 3, 8, 0, 0.45);
      out += foot(top, toeX, "");
      out += Shape("M" + P(123, 382) + " h36 v6 h-36Z", shade, 3);
      out += Shape(SolePath(5, toeX), sole, 3);
      break;
    }
    case kSandal:
    case kFlipFlop: {
      // Bare foot with a sole under it and straps over it.
      std::string footD = "M" + P(130, 402) + " L" + P(156, 402) + " Q" + P(160, 412) + " " + P(159, kGround - 6) +
                          " L" + P(118, kGround - 6) + " Q" + P(112, kGround - 8) + " " + P(116, kGround - 14) + " Q" +
                          P(122, 414) + " " + P(130, 410) + "Z";
      // Sole, then foot in skin colour, then straps, in the order they lie on each other. The main
      // colour goes to the straps here, not to the foot.
      out += Shape(SolePath(5, 113), sole, 3);
      out += Shape(footD, kSkin, 3);
      for (double x : {118.0, 123.0, 128.0}) out += Line("M" + P(x, kGround - 8) + " l0,-3", 1.8, kSkinShade);
      if (s.style == kSandal) {
        out += Line("M" + P(124, kGround - 14) + " Q" + P(140, kGround - 20) + " " + P(158, kGround - 14), 5, main) +
               Line("M" + P(124, kGround - 14) + " Q" + P(140, kGround - 20) + " " + P(158, kGround - 14), 1.5, shade);
        out += Line("M" + P(132, 408) + " Q" + P(146, 404) + " " + P(158, 408), 5, main);
        out += Circle(150, 406, 2.4, accent, 1.4);
      } else {
        // The strap is one open line from both sides of the foot up to (132, 416); the star sits
        // on that point and covers the bend.
        out += Line("M" + P(128, kGround - 7) + " L" + P(132, 416) + " L" + P(121, kGround - 7), 3.4, main);
        out += Fill(StarPath(132, 416, 4, 1.8), accent);
      }
      break;
    }
    case kFormal:
    case kLoafer: {
      out += foot(top + 1, toeX + 1, "");
      out += Gloss(toeX + 12, kGround - 18, 7, 2.4, -10, 0.6);
      if (s.style == kLoafer)
        out += Shape("M" + P(132, top + 7) + " Q" + P(143, top + 3) + " " + P(154, top + 7) + " L" + P(153, top + 12) +
                         " L" + P(133, top + 12) + "Z",
                     shade, 2.4) +
               Circle(143, top + 9, 2, accent, 0);
      else
        out += Line("M" + P(136, top + 6) + " L" + P(152, top + 6), 2.2, accent);
      out += Shape(SolePath(4, toeX + 1), sole, 2.6);
      // A small heel block that reaches 2 px past the end of the sole, drawn after it so that its
      // outline stays visible.
      out += Shape("M" + P(150, kGround - 4) + " h11 v4 h-11Z", sole, 2.4);
      break;
    }
    case kSlipper: {
      // One soft shape takes in both foot and sole, so SolePath and the sole colour are not used.
      // The ears come after it and stand on its upper edge, followed by eyes and nose.
      std::string d = Blob({{126, 400}, {160, 400}, {163, kGround - 2}, {112, kGround - 1}, {110, 412}});
      out += Shape(d, main);
      for (double x : {118.0, 132.0}) out += Circle(x, 406, 5.5, main) + Circle(x, 406, 2.6, accent, 0);
      out += Circle(121, 417, 1.9, "#3b2a5a", 0) + Circle(131, 417, 1.9, "#3b2a5a", 0) +
             Ellipse(126, 421, 3, 2.2, "#3b2a5a", 0) + Gloss(142, 408, 8, 3, -10, 0.35);
      break;
    }
  }
  return out;
}

// Row n - 1 belongs to item n, and the first row also serves as the everyday pair, so it should
// stay a plain shoe. AddShoes repeats the array size as its loop limit.
const ShoeLook kShoeList[33] = {
    {kSneaker, kWhite, "#dfe6f2", "#74c0fc", kDecoNone},        // 1 white sneakers (also the everyday pair)
    {kSneaker, "#ff5a5f", kWhite, kWhite, kDecoStripe},         // 2 red sneakers
    {kSneaker, "#4dabf7", kWhite, kWhite, kDecoStripe},         // 3 blue sneakers
    {kHighTop, "#3d3852", kWhite, "#ff5a5f", kDecoNone},        // 4 black high-tops
    {kHighTop, "#ff5a5f", kWhite, "#ffd43b", kDecoNone},        // 5 red high-tops
    {kSneaker, "#51cf66", kWhite, "#2b8a3e", kDecoStripe},      // 6 green sneakers
    {kSneaker, "#ffd43b", kWhite, "#f08c00", kDecoStars},       // 7 yellow star sneakers
    {kHighTop, "#9775fa", kWhite, "#ffd43b", kDecoNone},        // 8 purple high-tops
    {kLaceBoot, "#a0663f", "#5c3a22", "#f3d9b1", kDecoNone},    // 9 brown lace-up boots
    {kRockBoot, "#3d3852", "#2a2540", "#dfe6f2", kDecoNone},    // 10 black buckle boots
    {kCowboy, "#c98a4b", "#6d4426", "#ffd43b", kDecoNone},      // 11 cowboy boots
    {kWellie, "#ffd43b", "#f08c00", "#f08c00", kDecoNone},      // 12 yellow rain boots
    {kSandal, "#a0663f", "#6d4426", "#ffd43b", kDecoNone},      // 13 sandals
    {kFlipFlop, "#339af0", "#a5d8ff", "#ffd43b", kDecoNone},    // 14 flip-flops
    {kFormal, "#2c2838", "#1c1826", "#6c6786", kDecoNone},      // 15 shiny black dress shoes
    {kLoafer, "#8d5a3b", "#4a2e1c", "#ffd43b", kDecoNone},      // 16 brown loafers
    {kStageBoot, "#ffc93c", "#e67700", "#fff3bf", kDecoSparkle},  // 17 gold sparkle stage boots
    {kSneaker, "#ced4f2", "#7c83c4", "#7048e8", kDecoStars},    // 18 silver star sneakers
    {kSlipOn, kWhite, "#dfe6f2", "#3d3852", kDecoChecks},       // 19 checked slip-ons
    {kCleats, "#f03e3e", "#3d3852", kWhite, kDecoStripe},       // 20 football boots
    {kSneaker, "#ff922b", kWhite, "#ffd43b", kDecoBolt},        // 21 orange runners
    {kSneaker, "#f783ac", kWhite, kWhite, kDecoHeart},          // 22 pink heart sneakers
    {kSneaker, "#20c997", kWhite, kWhite, kDecoStripe},         // 23 teal sneakers
    {kPlatform, "#7048e8", "#ffd43b", "#ffd43b", kDecoStars},   // 24 purple platform stage boots
    {kSnowBoot, "#4dabf7", "#364fc7", "#fff9db", kDecoNone},    // 25 snow boots with fur
    {kSlipper, "#c98a4b", "#6d4426", "#ffc9de", kDecoNone},     // 26 teddy slippers
    {kStageBoot, kWhite, "#adb5bd", "#4dabf7", kDecoBolt},      // 27 white lightning stage boots
    {kSneaker, kWhite, kWhite, "#9775fa", kDecoRainbow},        // 28 light-up rainbow sneakers
    {kHighTop, "#ff922b", kWhite, "#3d3852", kDecoNone},        // 29 orange high-tops
    {kBoat, "#364fc7", kWhite, "#ffd8a8", kDecoNone},           // 30 navy boat shoes
    {kRockBoot, "#e03131", "#2a2540", "#ffd43b", kDecoFlames},  // 31 red flame boots
    {kSneaker, "#9775fa", kWhite, kWhite, kDecoRainbow},        // 32 rainbow-sole sneakers
    {kSneaker, "#2b3a67", kWhite, "#ffd43b", kDecoStars},       // 33 night-sky star sneakers
};

std::string Shoes(const ShoeLook& s, unsigned seed) {
  // The right shoe is a second left shoe with the next seed, then mirrored, so scattered stars and
  // sequins differ slightly between the two.
  return LeftShoe(s, seed) + MirrorX(kHeadX, LeftShoe(s, seed + 1));
}

}  // namespace

void AddTops(std::vector<ArtSprite>& out) {
  // Registers two sprites for one number: the front under "top" and the back under "top/top1".
  // Both use the same box and anchor, so the layers fall on each other when placed at the same
  // holder.
  auto add = [&](int n, const TopLook& t, unsigned seed) {
    out.push_back(MakeSprite("avatar", "tops", SpriteOf("top", n), kTop.box, kTop.ax, kTop.ay, TopFront(t, seed)));
    out.push_back(
        MakeSprite("avatar", "tops", SpriteOf("top/top1", n), kTop.box, kTop.ax, kTop.ay, TopBack(t, seed)));
  };
  // The seed depends on the item number alone, so a top does not change when others are edited.
  // Offsets added inside TopFront go up to 8, well below the step of 31, so neighbouring tops do
  // not share a seed.
  for (int n = 1; n <= 27; ++n) add(n, kTops[n - 1], unsigned(n * 31));
  // The everyday tee also gets a back layer, so showing item 1000 by number
  // finds both sprites like any other top.
  add(1000, kNormalTop, 1000);
}

void AddPants(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 25; ++n)
    out.push_back(MakeSprite("avatar", "pants", SpriteOf("pants", n), kPants.box, kPants.ax, kPants.ay,
                             PantsArt(kPantsList[n - 1], unsigned(n * 17))));
  // Number 1000 stands for the everyday shorts and lies far outside the table's range, as with the
  // everyday tee. Trousers have a single layer, so one sprite is enough.
  out.push_back(MakeSprite("avatar", "pants", SpriteOf("pants", 1000), kPants.box, kPants.ax, kPants.ay,
                           PantsArt(kNormalPants, 1000)));
}

void AddShoes(std::vector<ArtSprite>& out) {
  // shoes_1 doubles as the everyday pair.
  for (int n = 1; n <= 33; ++n)
    out.push_back(
        MakeSprite("avatar", "shoes", SpriteOf("shoes", n), kShoes.box, kShoes.ax, kShoes.ay, Shoes(kShoeList[n - 1], unsigned(n * 13))));
}

}  // namespace bs::art
