// Head base, body and the small face features (eyes, brows, nose, mouth).
#include <cmath>
#include <string>

#include "content/art/avatar/draw.h"
#include "content/art/avatar/parts.h"
#include "content/art/avatar/rig.h"

namespace bs::art {
namespace {

using namespace rig;

// Builds the avatar's face and body as SVG markup strings and appends one finished sprite per
// variant to the caller's vector. Variant numbers start at 1 and pick a row of a shape table, or a
// style plus a colour or size by remainder and division. Paired features are drawn for the
// viewer's left side and mirrored about kHeadX, so a left shape must keep to its own side. Pieces
// are painted in the order they are joined, so later strings cover earlier ones. Positions, boxes
// and anchors come from the rig constants, which keeps separately drawn layers aligned.
std::string Num(int n) { return std::to_string(n); }

// ---------------------------------------------------------------- head
struct HeadShape {
  double widen;   // x scale of the whole head
  double jaw;     // how much the lower half narrows toward the chin
  double chin;    // extra length of the chin
  double cheeks;  // side puff around cheek height
  int ear;        // 0 round, 1 small, 2 tall
  bool blush;     // soft cheek blush baked into the base
};

// Row n - 1 belongs to face n, so inserting or reordering rows changes the look behind existing
// sprite numbers. The size has to agree with the loop bound in AddFaces.
constexpr HeadShape kHeads[9] = {
    {1.00, 0.16, 4, 0.04, 0, true},  {0.96, 0.26, 10, 0.00, 1, false}, {1.03, 0.10, 0, 0.08, 0, true},
    {0.97, 0.32, 12, 0.02, 2, false}, {1.02, 0.20, 6, 0.06, 1, true},  {0.95, 0.22, 8, 0.00, 0, false},
    {1.04, 0.06, 2, 0.10, 2, true},  {0.99, 0.28, 12, 0.03, 0, false}, {1.01, 0.18, 5, 0.05, 1, true},
};

// Samples an oval at 36 points, 10 degrees apart, and lets Blob turn them into a path. Angles
// start at the viewer's right and pass through the chin first, because y grows downward.
std::string HeadPath(const HeadShape& s) {
  std::vector<std::pair<double, double>> pts;
  const int kSteps = 36;
  for (int i = 0; i < kSteps; ++i) {
    double t = 2 * kPi * i / kSteps;
    double c = std::cos(t), sn = std::sin(t);
    double rx = kHeadRx * s.widen, ry = kHeadRy;
    double x = c * rx, y = sn * ry;
    // Positive sine means the lower half. The three adjustments below fade to nothing as the sine
    // reaches 0, so the shaped jaw meets the plain upper half without a step.
    if (sn > 0) {
      // For face 4 at 30 degrees the sine is 0.5: the jaw scales x by 1 - 0.32 * 0.25 = 0.92, the
      // chin adds 12 * 0.125 = 1.5 to y, and the cheeks scale x by 1 + 0.02 * 0.75 = 1.015.
      x *= 1.0 - s.jaw * sn * sn;
      // The cube keeps the extra length near the tip: straight down gets the full value, while 30
      // degrees gets an eighth of it.
      y += s.chin * sn * sn * sn;
      // The squared sine of the doubled angle peaks at 45 degrees on both sides and is 0 at the
      // chin, so the puff widens the cheeks without moving the tip.
      x *= 1.0 + s.cheeks * std::sin(t * 2) * std::sin(t * 2);
    }
    pts.push_back({kHeadX + x, kHeadY + y});
  }
  return Blob(pts);
}

// Draws the viewer's left ear with its inner fold; AddFace mirrors it for the other side.
std::string Ear(const HeadShape& s) {
  double rx = s.ear == 1 ? 11 : 13, ry = s.ear == 2 ? 20 : s.ear == 1 ? 14 : 17;
  // The offset follows the head's widen factor so the ear stays attached to narrow and wide heads;
  // the extra 2 pushes it slightly inward, where the head shape will cover its edge.
  double ex = kHeadX - kEarDx * s.widen + 2;
  std::string e = Ellipse(ex, kEarY, rx, ry, kSkin);
  e += Line("M" + P(ex + 2, kEarY - ry * 0.5) + " Q" + P(ex - rx * 0.55, kEarY) + " " + P(ex + 3, kEarY + ry * 0.45),
            3, kSkinShade);
  return e;
}

void AddFace(std::vector<ArtSprite>& out, int n) {
  const HeadShape& s = kHeads[n - 1];
  // Ears go in before the head so that the head's fill hides their inner halves.
  std::string body = Ear(s) + MirrorX(kHeadX, Ear(s));
  body += Shape(HeadPath(s), kSkin);
  // Soft shade under the fringe line keeps the flat face from looking pasted on.
  body += Gloss(kHeadX - 34, kHeadY - 30, 22, 14, -20, 0.3);
  if (s.blush) {
    std::string cheeks = Ellipse(kHeadX - kCheekDx - 4, kCheekY, 13, 8, kBlush, 0) +
                         Ellipse(kHeadX + kCheekDx + 4, kCheekY, 13, 8, kBlush, 0);
    // The opacity sits on the group, so both cheeks fade together and the ellipses themselves can
    // use the plain blush colour.
    body += "<g opacity=\"0.45\">" + cheeks + "</g>";
  }
  // The longer chins and the widest heads' ears reach past the rig canvas; a
  // few pixels more keep their outline.
  const Box box{kFace.box.x - 4, kFace.box.y, kFace.box.w + 8, kFace.box.h + 6};
  // The enlarged box gains 4 on the left, 4 on the right and 6 at the bottom, while the anchor is
  // still the rig's own.
  out.push_back(MakeSprite("avatar", "faces", SpriteOf("face", n), box, kFace.ax, kFace.ay, body));
}

}  // namespace

void AddFaces(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 9; ++n) AddFace(out, n);
}

// Neck, arms, hands and legs: the scene's fixed body under the clothes.
void AddBody(std::vector<ArtSprite>& out) {
  // Fakes an outlined limb with two strokes on the same path: a wider ink one, then a skin one on
  // top. The extra kLine * 2 leaves kLine of ink visible along either side.
  auto limb = [](const std::string& d, double w) {
    return Line(d, w + kLine * 2, kInk) + Line(d, w, kSkin);
  };
  std::string b;
  // Legs first so the torso and arms overlap them.
  for (int side : {-1, 1}) {
    double x = kHeadX + side * kLegDx;
    b += limb("M" + P(x, kWaistY) + " L" + P(x, kAnkleY + 6), 22);
  }
  for (int side : {-1, 1}) {
    // The arm starts 8 inside the shoulder offset, so its upper end is covered by the torso
    // painted later.
    double sx = kHeadX + side * (kShoulderDx - 8), hx = kHeadX + side * kHandDx;
    b += limb("M" + P(sx, kShoulderY + 6) + " Q" + P(kHeadX + side * (kHandDx - 4), kShoulderY + 20) + " " +
                  P(hx, kHandY - 6),
              18);
    // Painted after the arm, whose end lies 6 above the hand's centre, so the circle hides the
    // arm's blunt end.
    b += Circle(hx, kHandY, 10.5, kSkin);
  }
  // The neck ends at y 214, while the torso's top edge curves up to about 211 in the middle. The
  // torso therefore covers the neck's lower outline. Neck and torso use literal coordinates
  // centred on x 160 and will not follow a change of kHeadX as the limbs do.
  b += Shape("M" + P(148, 190) + " L" + P(148, 214) + " L" + P(172, 214) + " L" + P(172, 190) + "Z", kSkin);
  b += Shape("M" + P(122, 216) + " Q" + P(160, 206) + " " + P(198, 216) + " L" + P(200, 294) + " Q" + P(160, 300) +
                 " " + P(120, 294) + "Z",
             kSkin);
  // Shadow under the chin, inset by 1 from the neck's sides at 148 and 172 so it does not paint
  // over the middle of their outlines.
  b += Fill("M" + P(149, 196) + " L" + P(171, 196) + " L" + P(171, 203) + " Q" + P(160, 209) + " " + P(149, 203) + "Z",
            kSkinShade);
  out.push_back(MakeSprite("avatar", "body", "body", kBody.box, kBody.ax, kBody.ay, b));
}

// ---------------------------------------------------------------- eyes
namespace {

// One row describes the viewer's left eye. EyePoints turns w, h and kind into the contour, and the
// iris and sparkle are sized from w * iris, so a wider eye also gets a larger iris.
struct EyeShape {
  double w, h;       // half width / height of the white
  int kind;          // 0 oval, 1 flat-top, 2 almond, 3 droopy, 4 sharp
  double iris;       // iris radius as a fraction of w
  int lashes;        // 0 none, 1 one flick, 2 two flicks, 3 three
  int sparkle;       // 0 round pair, 1 star, 2 three dots, 3 big oval
};

constexpr EyeShape kEyeShapes[15] = {
    {17, 21, 0, 0.78, 1, 0}, {18, 19, 1, 0.80, 2, 0}, {16, 22, 0, 0.82, 0, 3}, {19, 17, 2, 0.72, 2, 2},
    {17, 20, 3, 0.78, 1, 0}, {18, 18, 4, 0.70, 1, 2}, {16, 23, 0, 0.85, 3, 1}, {19, 20, 1, 0.76, 0, 0},
    {17, 18, 2, 0.80, 1, 3}, {18, 22, 0, 0.74, 2, 1}, {20, 18, 4, 0.72, 2, 0}, {16, 20, 3, 0.86, 0, 2},
    {18, 21, 1, 0.82, 3, 3}, {17, 19, 0, 0.80, 2, 1}, {19, 21, 2, 0.76, 1, 0},
};

// The viewer's left eye; the right one is its mirror image.
constexpr double kLeftEyeX = kHeadX - kEyeDx;

// Returns eight contour points, clockwise from the outer corner: 0 outer corner, 1 to 3 along the
// top, 4 inner corner, 5 to 7 along the bottom. UpperLid and EyeOutline address them by index, so
// count and order must not change.
std::vector<std::pair<double, double>> EyePoints(const EyeShape& e) {
  double cx = kLeftEyeX, cy = kEyeY, w = e.w, h = e.h;
  // These are fractions of h, negative meaning up. Kind 4 with h 18 puts the outer corner at -0.35
  // * 18 = 6.3 above the centre line, while kind 3 with h 20 drops it by 6.
  double outerY = 0, innerY = 0, topOuter = -0.85, topInner = -0.8;
  switch (e.kind) {
    case 1: topOuter = -1.0; topInner = -1.0; break;
    case 2: outerY = -0.15; innerY = 0.1; topOuter = -0.9; break;
    case 3: outerY = 0.3; topOuter = -0.6; topInner = -0.95; break;
    case 4: outerY = -0.35; topOuter = -1.05; topInner = -0.55; break;
    default: break;
  }
  return {{cx - w, cy + outerY * h},          {cx - w * 0.85, cy + topOuter * h}, {cx, cy - h * 1.02},
          {cx + w * 0.85, cy + topInner * h}, {cx + w, cy + innerY * h},          {cx + w * 0.8, cy + h * 0.85},
          {cx, cy + h},                      {cx - w * 0.8, cy + h * 0.85}};
}

// Traces the lid from just below the outer corner to just below the inner one. Points 0 to 4 serve
// as curve controls and the curves join at midpoints between neighbours, which keeps the joins
// smooth. The path stays open so the heavy stroke leaves out the lower lid.
std::string UpperLid(const std::vector<std::pair<double, double>>& p) {
  auto mid = [&](int a, int b) { return P((p[a].first + p[b].first) / 2, (p[a].second + p[b].second) / 2); };
  return "M" + mid(7, 0) + " Q" + P(p[0].first, p[0].second) + " " + mid(0, 1) + " Q" + P(p[1].first, p[1].second) +
         " " + mid(1, 2) + " Q" + P(p[2].first, p[2].second) + " " + mid(2, 3) + " Q" + P(p[3].first, p[3].second) +
         " " + mid(3, 4) + " Q" + P(p[4].first, p[4].second) + " " + mid(4, 5);
}

// Suits pieces without ids. Markup holding a clipPath would carry the same id twice here, which is
// why AddEye builds its two irises separately.
std::string Both(const std::string& left) { return left + MirrorX(kHeadX, left); }

std::string EyeWhite(const EyeShape& e) { return Fill(Blob(EyePoints(e)), "#ffffff"); }

// Strokes the whole contour thinly, then the upper lid again at more than double the width, and
// finally adds the lashes.
std::string EyeOutline(const EyeShape& e) {
  auto p = EyePoints(e);
  std::string s = Line(Blob(p), 3);
  s += Line(UpperLid(p), 6.5);
  double ox = p[0].first, oy = p[0].second;
  for (int i = 0; i < e.lashes; ++i) {
    // The first lash points up and outward at -2.6 radians with length 9. Later ones turn more
    // upright and shrink, giving 7.5 and 6.
    double a = -2.6 + i * 0.38, len = 9 - i * 1.5;
    // Lashes root 40 percent of the way from the upper outer point to the outer corner, then step
    // 5 inward and 2 up along the lid.
    double bx = p[1].first + (ox - p[1].first) * 0.4 + i * 5, by = p[1].second + (oy - p[1].second) * 0.4 - i * 2;
    s += Line("M" + P(bx, by) + " Q" + P(bx + std::cos(a) * len * 0.6, by + std::sin(a) * len * 0.3) + " " +
                  P(bx + std::cos(a) * len, by + std::sin(a) * len),
              3.5);
  }
  return s;
}

// Iris in light greys so the game's tint colours it; clipped to a slightly
// widened white so it stays inside the eye without a mask and still covers
// the white when the game slides it a few pixels sideways.
std::string EyeIris(const EyeShape& e, int idx, Rgb tint = {255, 255, 255}) {
  // Multiplies a grey by the tint per channel, so white leaves it unchanged and a red of 141 turns
  // 180 into about 99. The pupil and lid shadow skip this and keep their colour.
  auto mul = [&](const char* hex) {
    Rgb c = Hex(hex);
    return Css({c.r * tint.r / 255, c.g * tint.g / 255, c.b * tint.b / 255});
  };
  auto pts = EyePoints(e);
  // Widens x about the eye's centre and leaves y alone, so the lids still cut the iris at the
  // right height. A half width of 17 becomes about 20.7, giving 3.7 of room on either side.
  for (auto& pt : pts) pt.first = kLeftEyeX + (pt.first - kLeftEyeX) * 1.22;
  // Must be unique within one SVG, since the clip is looked up by this id.
  std::string id = "ic" + std::to_string(idx);
  // The centre lies 1 toward the nose and 2 below the eye's centre. EyeSparkle repeats this radius
  // and centre, so change both together or the highlights drift off the iris.
  double r = e.w * e.iris, cx = kLeftEyeX + 1, cy = kEyeY + 2;
  std::string s = "<clipPath id=\"" + id + "\"><path d=\"" + Blob(pts) + "\"/></clipPath><g clip-path=\"url(#" + id +
                  ")\">";
  s += "<ellipse cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(r) + "\" ry=\"" + N(r * 1.12) + "\" fill=\"" +
       mul("#b4b4b4") + "\" stroke=\"" + mul("#6a6a6a") + "\" stroke-width=\"2\"/>";
  s += Ellipse(cx, cy + r * 0.12, r * 0.74, r * 0.8, mul("#e2e2e2"), 0);
  s += Ellipse(cx, cy + r * 0.05, r * 0.4, r * 0.46, "#2b2238", 0);
  // A light crescent between two curves. In the middle it spans from 0.625 to 0.8 of r below the
  // centre, just under the pupil, which ends at 0.51.
  s += Fill("M" + P(cx - r * 0.7, cy + r * 0.45) + " Q" + P(cx, cy + r * 1.15) + " " + P(cx + r * 0.7, cy + r * 0.45) +
                " Q" + P(cx, cy + r * 0.8) + " " + P(cx - r * 0.7, cy + r * 0.45) + "Z",
            mul("#fafafa"));
  // Lid shadow across the top of the iris.
  s += Fill("M" + P(cx - r * 1.2, cy - r * 1.3) + " L" + P(cx + r * 1.2, cy - r * 1.3) + " L" +
                P(cx + r * 1.2, cy - r * 0.7) + " Q" + P(cx, cy - r * 0.45) + " " + P(cx - r * 1.2, cy - r * 0.7) + "Z",
            "#000000", 0.18);
  return s + "</g>";
}

std::string EyeSparkle(const EyeShape& e) {
  double r = e.w * e.iris, cx = kLeftEyeX + 1, cy = kEyeY + 2;
  std::string s;
  // Offsets and sizes are fractions of the iris radius, so highlights scale with it. The main one
  // sits up and outward, with a smaller one diagonally opposite.
  switch (e.sparkle) {
    case 1:
      s += Fill(StarPath(cx - r * 0.35, cy - r * 0.42, r * 0.45, r * 0.2), "#ffffff");
      s += Circle(cx + r * 0.4, cy + r * 0.45, r * 0.14, "#ffffff", 0);
      break;
    case 2:
      s += Circle(cx - r * 0.38, cy - r * 0.4, r * 0.28, "#ffffff", 0);
      s += Circle(cx + r * 0.1, cy - r * 0.62, r * 0.13, "#ffffff", 0);
      s += Circle(cx + r * 0.42, cy + r * 0.4, r * 0.14, "#ffffff", 0);
      break;
    case 3:
      s += Ellipse(cx - r * 0.32, cy - r * 0.38, r * 0.42, r * 0.3, "#ffffff", 0);
      s += Circle(cx + r * 0.38, cy + r * 0.42, r * 0.15, "#ffffff", 0);
      break;
    default:
      s += Circle(cx - r * 0.35, cy - r * 0.4, r * 0.34, "#ffffff", 0);
      s += Circle(cx + r * 0.4, cy + r * 0.42, r * 0.16, "#ffffff", 0);
      break;
  }
  return s;
}

std::string EyeShut(const EyeShape& e) {
  // The closed lid sits below the eye's centre by about a third of its half height. With h 21 the
  // ends lie about 5 below the centre and the middle about 12, so the line bows downward.
  double cx = kLeftEyeX, cy = kEyeY + e.h * 0.35, w = e.w + 1;
  std::string s = Line("M" + P(cx - w, cy - 2) + " Q" + P(cx, cy + e.h * 0.55) + " " + P(cx + w, cy - 2), 6);
  // A closed eye gets a single outer flick however many lashes the open shape has.
  if (e.lashes > 0)
    s += Line("M" + P(cx - w + 3, cy + 1) + " L" + P(cx - w - 5, cy + 6), 3.5);
  return s;
}

void AddEye(std::vector<ArtSprite>& out, int n) {
  const EyeShape& e = kEyeShapes[n - 1];
  // Every eye layer is cut around the one eye anchor.
  auto add = [&](const char* holder, const std::string& body) {
    out.push_back(MakeSprite("avatar", "eyes", SpriteOf(holder, n), kEyes.box, kEyes.ax, kEyes.ay, body));
  };
  add("eye/eye1", Both(EyeOutline(e)));
  // The halves need different clip ids. Eye 15 uses ic30 and ic130 here and ic230 in the
  // one-eye-shut sprite, and the offsets of 100 keep these ranges apart for all 15 shapes.
  add("eye/eye2", EyeIris(e, 2 * n) + MirrorX(kHeadX, EyeIris(e, 2 * n + 100)));
  add("eye", Both(EyeWhite(e)));
  add("eye/eye2/eye4", Both(EyeSparkle(e)));
  add("eye/close", Both(EyeShut(e)));
  // One shut: the other eye is drawn whole in the default iris colour so
  // this sprite alone replaces the open pair while it shows.
  std::string open = EyeWhite(e) + EyeIris(e, 2 * n + 200, Rgb{141, 104, 79}) + EyeSparkle(e) + EyeOutline(e);
  // The viewer's left eye is the shut one. The open eye is composed white, iris, sparkle, outline,
  // the order that keeps the lid line on top, and is then mirrored across.
  add("eye/singleclose", EyeShut(e) + MirrorX(kHeadX, open));
}

}  // namespace

void AddEyes(std::vector<ArtSprite>& out) {
  for (int n = 1; n <= 15; ++n) AddEye(out, n);
}

// ---------------------------------------------------------------- brows
void AddEyebrows(std::vector<ArtSprite>& out) {
  const char* colours[3] = {"#5b3a31", "#8b5a3c", "#3b2a5a"};
  for (int n = 1; n <= 24; ++n) {
    // Eight shapes run through three colours: brow 10 gives style 1 in the second colour. In the
    // paths below, larger x is the inner end, nearer the nose.
    int style = (n - 1) % 8;
    std::string col = colours[(n - 1) / 8];
    double cx = kLeftEyeX, cy = kBrowY;
    std::string d;
    double t = 6;
    switch (style) {
      case 0:  // straight and bold
        d = "M" + P(cx - 14, cy + 1) + " L" + P(cx + 13, cy - 1);
        t = 7;
        break;
      case 1:  // high arch
        d = "M" + P(cx - 15, cy + 4) + " Q" + P(cx - 2, cy - 9) + " " + P(cx + 14, cy);
        t = 5.5;
        break;
      case 2:  // cheerful lift at the outside
        d = "M" + P(cx - 15, cy - 3) + " Q" + P(cx, cy - 2) + " " + P(cx + 14, cy + 2);
        t = 6.5;
        break;
      case 3:  // short round dots
        // The stroke is 10 thick but only about 9 long, which turns the line into a dot.
        d = "M" + P(cx - 4, cy) + " L" + P(cx + 5, cy - 1);
        t = 10;
        break;
      case 4:  // determined: inner end down
        d = "M" + P(cx - 15, cy - 4) + " Q" + P(cx, cy - 3) + " " + P(cx + 14, cy + 4);
        t = 7.5;
        break;
      case 5:  // worried: inner end up
        d = "M" + P(cx - 15, cy + 3) + " Q" + P(cx + 2, cy + 2) + " " + P(cx + 14, cy - 5);
        t = 5.5;
        break;
      case 6:  // thin soft arch
        d = "M" + P(cx - 14, cy + 2) + " Q" + P(cx, cy - 6) + " " + P(cx + 14, cy + 1);
        t = 3.8;
        break;
      default:  // friendly default arch
        d = "M" + P(cx - 15, cy + 2) + " Q" + P(cx - 1, cy - 6) + " " + P(cx + 14, cy + 1);
        t = 6.5;
        break;
    }
    std::string left = Line(d, t, col);
    std::string body = left + MirrorX(kHeadX, left);
    out.push_back(MakeSprite("avatar", "eyebrows", SpriteOf("eyebrow", n), kBrow.box, kBrow.ax, kBrow.ay, body));
  }
}

// ---------------------------------------------------------------- noses
void AddNoses(std::vector<ArtSprite>& out) {
  const double x = kHeadX, y = kNoseY;
  for (int n = 1; n <= 17; ++n) {
    // Numbers 10 to 17 repeat styles 0 to 7 at 1.25 times the size, so the last style appears
    // once, as nose 9.
    int style = (n - 1) % 9;
    // Scales offsets from the nose anchor, so shapes grow in place; stroke widths stay the same in
    // both sizes.
    double k = n > 9 ? 1.25 : 1.0;  // the second round is a size up
    std::string b;
    switch (style) {
      case 0:  // little hook
        b = Line("M" + P(x + 1 * k, y - 6 * k) + " Q" + P(x + 5 * k, y + 3 * k) + " " + P(x - 2 * k, y + 4 * k), 3.5);
        break;
      case 1:  // dot
        b = Ellipse(x, y, 3.2 * k, 2.6 * k, kInk, 0);
        break;
      case 2:  // button with a shine
        b = Ellipse(x, y, 7 * k, 5.5 * k, kSkinShade, 2.5) + Circle(x - 2 * k, y - 2 * k, 1.8 * k, "#ffffff", 0);
        break;
      case 3:  // soft v
        b = Line("M" + P(x - 5 * k, y) + " Q" + P(x, y + 5 * k) + " " + P(x + 5 * k, y), 3);
        break;
      case 4:  // two nostrils
        b = Ellipse(x - 4 * k, y + 1, 2 * k, 1.6 * k, kInk, 0) + Ellipse(x + 4 * k, y + 1, 2 * k, 1.6 * k, kInk, 0);
        break;
      case 5:  // shaded side
        b = Fill("M" + P(x + 2 * k, y - 9 * k) + " Q" + P(x + 9 * k, y + 3 * k) + " " + P(x - 1 * k, y + 5 * k) + " Q" +
                     P(x + 4 * k, y) + " " + P(x + 2 * k, y - 9 * k) + "Z",
                 kSkinShade) +
            Line("M" + P(x - 1 * k, y + 5 * k) + " L" + P(x + 4 * k, y + 4 * k), 2.5);
        break;
      case 6:  // pointy line
        b = Line("M" + P(x, y - 8 * k) + " L" + P(x + 4 * k, y + 3 * k) + " L" + P(x - 1 * k, y + 4 * k), 3);
        break;
      case 7:  // rosy round
        b = Ellipse(x, y, 6 * k, 4.5 * k, "#ffb3a8", 0) + Circle(x - 1.5 * k, y - 1.5 * k, 1.6 * k, "#ffffff", 0);
        break;
      default:  // wide smile curve
        b = Line("M" + P(x - 6 * k, y + 1) + " Q" + P(x - 3 * k, y + 5 * k) + " " + P(x, y + 2) + " Q" +
                     P(x + 3 * k, y + 5 * k) + " " + P(x + 6 * k, y + 1),
                 2.8);
        break;
    }
    out.push_back(MakeSprite("avatar", "noses", SpriteOf("nose", n), kNose.box, kNose.ax, kNose.ay, b));
  }
}

// ---------------------------------------------------------------- lips
void AddLips(std::vector<ArtSprite>& out) {
  const double x = kHeadX, y = kLipY;
  const char* mouth = "#b8385a";
  const char* tongue = "#ff8fa3";
  for (int n = 1; n <= 20; ++n) {
    // Ten styles appear twice: lip 12 is lip 2 at 0.85 size. Mouth corner heights are mostly left
    // unscaled, so the smaller round is chiefly narrower and shallower.
    int style = (n - 1) % 10;
    double k = n > 10 ? 0.85 : 1.0;  // second round: a touch smaller
    std::string b;
    switch (style) {
      case 0:  // simple smile
        b = Line("M" + P(x - 12 * k, y - 3) + " Q" + P(x, y + 9 * k) + " " + P(x + 12 * k, y - 3), 4);
        break;
      case 1:  // open D smile with tongue
        // The sprite number in the id keeps the clips of lips 2 and 12 distinct. This path is
        // repeated for the outline below, and the two must stay identical.
        b = "<clipPath id=\"m" + Num(n) + "\"><path d=\"M" + P(x - 14 * k, y - 5) + " L" + P(x + 14 * k, y - 5) +
            " Q" + P(x + 13 * k, y + 13 * k) + " " + P(x, y + 13 * k) + " Q" + P(x - 13 * k, y + 13 * k) + " " +
            P(x - 14 * k, y - 5) + "Z\"/></clipPath>";
        // The rectangle is larger than the mouth and the clip trims it. The tongue is centred on
        // the bottom edge, so its upper half shows.
        b += "<g clip-path=\"url(#m" + Num(n) + ")\">" + Fill("M" + P(x - 20, y - 8) + "H" + N(x + 20) + "V" +
                                                               N(y + 20) + "H" + N(x - 20) + "Z",
                                                           mouth) +
             Ellipse(x, y + 13 * k, 9 * k, 6 * k, tongue, 0) + "</g>";
        // The outline comes last, unfilled and outside the clipped group; inside it, the outer
        // half of the stroke would be cut away.
        b += Shape("M" + P(x - 14 * k, y - 5) + " L" + P(x + 14 * k, y - 5) + " Q" + P(x + 13 * k, y + 13 * k) + " " +
                       P(x, y + 13 * k) + " Q" + P(x - 13 * k, y + 13 * k) + " " + P(x - 14 * k, y - 5) + "Z",
                   "none", 3.5);
        break;
      case 2:  // cat mouth
        b = Line("M" + P(x - 11 * k, y - 2) + " Q" + P(x - 6 * k, y + 6 * k) + " " + P(x, y) + " Q" +
                     P(x + 6 * k, y + 6 * k) + " " + P(x + 11 * k, y - 2),
                 3.5);
        break;
      case 3:  // grin with teeth
        b = Shape("M" + P(x - 15 * k, y - 4) + " Q" + P(x, y - 1) + " " + P(x + 15 * k, y - 4) + " Q" +
                      P(x + 12 * k, y + 12 * k) + " " + P(x, y + 12 * k) + " Q" + P(x - 12 * k, y + 12 * k) + " " +
                      P(x - 15 * k, y - 4) + "Z",
                  mouth, 3.5);
        b += Fill("M" + P(x - 12 * k, y - 2) + " Q" + P(x, y + 1) + " " + P(x + 12 * k, y - 2) + " L" +
                      P(x + 11 * k, y + 3) + " Q" + P(x, y + 5) + " " + P(x - 11 * k, y + 3) + "Z",
                  "#ffffff");
        break;
      case 4:  // small o
        b = Ellipse(x, y + 2, 5.5 * k, 6.5 * k, mouth, 3.5);
        break;
      case 5:  // smirk
        b = Line("M" + P(x - 10 * k, y + 1) + " Q" + P(x + 2 * k, y + 6 * k) + " " + P(x + 12 * k, y - 5), 4);
        break;
      case 6:  // tongue out
        // The tongue goes first so the smile line crosses its top and it seems to hang out of the
        // mouth; the crease is added last.
        b = Ellipse(x + 3, y + 6 * k, 6 * k, 7 * k, tongue, 3) +
            Line("M" + P(x - 12 * k, y - 1) + " Q" + P(x, y + 5 * k) + " " + P(x + 12 * k, y - 1), 4) +
            Line("M" + P(x + 3, y + 4) + " L" + P(x + 3, y + 9 * k), 2, "#e0607a");
        break;
      case 7:  // big laugh
        // No clip is needed here: the tongue's lowest point, 15.5 * k, stays just above the
        // mouth's bottom at 16 * k.
        b = Shape("M" + P(x - 16 * k, y - 6) + " Q" + P(x, y - 2) + " " + P(x + 16 * k, y - 6) + " Q" +
                      P(x + 14 * k, y + 16 * k) + " " + P(x, y + 16 * k) + " Q" + P(x - 14 * k, y + 16 * k) + " " +
                      P(x - 16 * k, y - 6) + "Z",
                  mouth, 3.5) +
            Ellipse(x, y + 11 * k, 8 * k, 4.5 * k, tongue, 0);
        break;
      case 8:  // closed smile with dimples
        b = Line("M" + P(x - 11 * k, y - 1) + " Q" + P(x, y + 8 * k) + " " + P(x + 11 * k, y - 1), 4) +
            Line("M" + P(x - 14 * k, y - 4) + " Q" + P(x - 12 * k, y) + " " + P(x - 13 * k, y + 2), 2.5) +
            Line("M" + P(x + 14 * k, y - 4) + " Q" + P(x + 12 * k, y) + " " + P(x + 13 * k, y + 2), 2.5);
        break;
      default:  // smile with a little fang
        // The white fang is filled first, then its two free sides are stroked. The smile line
        // comes last and covers the open top edge.
        b = Fill("M" + P(x + 2 * k, y + 2) + " L" + P(x + 8 * k, y + 1) + " L" + P(x + 5 * k, y + 7 * k) + "Z",
                 "#ffffff") +
            Line("M" + P(x + 2 * k, y + 2) + " L" + P(x + 5 * k, y + 7 * k) + " L" + P(x + 8 * k, y + 1), 2) +
            Line("M" + P(x - 12 * k, y - 2) + " Q" + P(x, y + 6 * k) + " " + P(x + 12 * k, y - 2), 4);
        break;
    }
    out.push_back(MakeSprite("avatar", "lips", SpriteOf("lip", n), kLip.box, kLip.ax, kLip.ay, b));
  }
}

}  // namespace bs::art
