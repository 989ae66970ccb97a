// The journey map (atlas group "journey"): a sunny island map with a dotted
// road between the seven job spots, one round picture per job, the lock
// over a job still to earn, the cool-down pill, and the theme cards of the
// jobs that ask for one. Drawn at the size shown on a 1280 x 720 canvas.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"
#include "content/art/ui/kit.h"

namespace bs::art {
namespace {

// Builds the journey sprites as strings of SVG markup and appends them to the caller's list.
// CollectJourneyArt fixes each name and canvas size, a drawing function returns the body for that
// size, and Make wraps the two into a sprite. SVG paints in document order, so the order in which
// pieces are joined decides what covers what: outlines and shadows come first, details last. The
// map and the backdrop theme scatter details with a generator seeded by a constant. Pictures are
// mostly laid out from their centre, so a new canvas size moves them but rarely scales them.
constexpr const char* kGroup = "journey";

// The canvas starts at 0,0 and the anchor is its middle, so a 190 x 190 picture is anchored at
// 95,95. The casts are needed because braces refuse to narrow a non-constant int to double.
ArtSprite Make(const char* family, const std::string& name, int w, int h, const std::string& body) {
  return MakeSprite(kGroup, family, name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
}

// Job spots on the map, in canvas pixels from the top left (the job buttons
// of the template sit on them): the same order as the job numbers.
constexpr double kSpots[7][2] = {{190, 250}, {640, 520}, {490, 250}, {940, 520}, {790, 250}, {340, 520}, {1090, 250}};

// ---- the map -------------------------------------------------------------------

std::string Cloud(double x, double y, double s) {
  // The shape is drawn around 0,0, then scaled and moved. The scale applies to the outline too: at
  // 0.5 the 4 px line shows as 2 px.
  return "<g transform=\"translate(" + P(x, y) + ") scale(" + N(s) + ")\">" +
         Path("M-60,20 Q-70,-10 -38,-14 Q-30,-44 4,-36 Q24,-58 48,-30 Q78,-30 70,2 Q84,22 56,24 Z", kWhite, 4) +
         Gloss(-20, -18, 18, 8, -10, 0.5) + "</g>";
}

std::string Tree(double x, double y, double s) {
  // The origin is the top of the trunk, which runs from 0 to 26. The crown reaches down to about
  // 12, so it has to be painted after the trunk to hide its upper end.
  return "<g transform=\"translate(" + P(x, y) + ") scale(" + N(s) + ")\">" + RoundRect(-6, 0, 12, 26, 4, "#a86a3c", 3) +
         Circle(0, -12, 24, "#4fbf5a", 4) + Circle(-14, 2, 15, "#45b050", 3) + Circle(14, 2, 15, "#45b050", 3) +
         Gloss(-8, -22, 8, 5, -30, 0.5) + "</g>";
}

std::string Flower(double x, double y, const char* c) {
  std::string b;
  // Five petals, 72 degrees apart, sit 6 px from the centre. Neighbouring centres are about 7 px
  // apart and each petal is 5 px in radius, so they overlap into one bloom; the yellow middle is
  // added last to cover the join.
  for (int i = 0; i < 5; ++i) {
    const double a = i * 72 * kPi / 180;
    b += Circle(x + 6 * std::cos(a), y + 6 * std::sin(a), 5, c, 0);
  }
  return b + Circle(x, y, 4, "#ffd34a", 0);
}

std::string Map() {
  std::string b =
      "<defs><linearGradient id=\"sea\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#8fdcff\"/><stop offset=\"1\" stop-color=\"#4fb3f0\"/></linearGradient>"
      "<linearGradient id=\"land\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#a6ea7a\"/><stop offset=\"1\" stop-color=\"#74cf5c\"/></linearGradient></defs>";
  b += "<rect width=\"1280\" height=\"720\" fill=\"url(#sea)\"/>";
  // Little waves on the sea.
  Rng rng(19);
  // Waves are scattered over the whole sea without testing for land, because the island painted
  // afterwards covers those that fall under it. The flowers draw from the same generator, so
  // changing the number of waves can move them.
  for (int i = 0; i < 26; ++i) {
    const double x = rng.Range(20, 1260), y = rng.Range(130, 700);
    b += Line("M" + P(x, y) + " q8,-6 16,0 q8,6 16,0", 3, "#ffffff");
  }
  // The big island, sand under grass.
  const std::string island =
      "M60,170 Q120,120 300,140 Q480,110 640,150 Q820,112 1000,140 Q1180,120 1230,190 Q1270,330 1220,470 "
      "Q1250,600 1120,640 Q900,680 640,650 Q380,684 160,640 Q40,610 50,470 Q20,320 60,170 Z";
  // The same outline is painted twice. The sand copy sits 10 px lower, so only a strip of beach
  // shows below the grass.
  b += "<g transform=\"translate(0,10)\">" + Path(island, "#f7dc8f", kUiLine) + "</g>";
  b += Path(island, "url(#land)", kUiLine);
  // A river with a bridge.
  b += "<path d=\"M700,150 Q660,260 720,330 Q780,400 700,470\" fill=\"none\" stroke=\"#3b2a5a\" stroke-width=\"40\" "
       "stroke-linecap=\"round\"/>";
  // The same curve again, 30 px wide over the dark 40 px stroke, which leaves a 5 px bank on
  // either side. Both paths must stay identical.
  b += "<path d=\"M700,150 Q660,260 720,330 Q780,400 700,470\" fill=\"none\" stroke=\"#6cc8ff\" stroke-width=\"30\" "
       "stroke-linecap=\"round\"/>";
  // The bridge spans x 678 to 774 and y 372 to 398. The road's stretch from 640,520 to 790,250
  // passes 735,385 halfway, so it crosses here; moving either spot or the bend means moving the
  // bridge.
  b += RoundRect(678, 372, 96, 26, 8, "#c98a55", 4);
  // The dotted road that visits every spot, left to right, top then bottom.
  const int order[] = {0, 5, 2, 1, 4, 3, 6};
  // The order array holds indices into kSpots, not job numbers. Sorted this way x rises by 150
  // each step, from 190 to 1090, while y alternates between 250 and 520, so the road zigzags.
  std::string road = "M" + P(kSpots[order[0]][0], kSpots[order[0]][1]);
  for (int i = 1; i < 7; ++i) {
    const double *a = kSpots[order[i - 1]], *c = kSpots[order[i]];
    // The control point is the midpoint pushed 40 px left on odd steps and right on even ones. The
    // first step, 190,250 to 340,520, has its midpoint at 265,385 and so bends through control
    // point 225,385.
    road += " Q" + P((a[0] + c[0]) / 2 + (i % 2 ? -40 : 40), (a[1] + c[1]) / 2) + " " + P(c[0], c[1]);
  }
  b += "<path d=\"" + road + "\" fill=\"none\" stroke=\"#e9b86a\" stroke-width=\"30\" stroke-linecap=\"round\"/>";
  // Round caps add 5 px to both ends of a 4 px dash, so the dots are 14 px long with 12 px of bare
  // road between them.
  b += "<path d=\"" + road + "\" fill=\"none\" stroke=\"#fff2c4\" stroke-width=\"10\" stroke-dasharray=\"4 22\" "
       "stroke-linecap=\"round\"/>";
  // A clearing under each job.
  for (const auto& s : kSpots) b += Ellipse(s[0], s[1] + 78, 96, 22, "#5fb84c", 0) + Ellipse(s[0], s[1] + 76, 80, 16, "#8fe06a", 0);
  // Trees and flowers in the gaps.
  const double trees[][3] = {{90, 420, 1.1}, {1200, 420, 1.0}, {560, 420, 0.9}, {870, 380, 0.8},
                             {250, 610, 0.9}, {1160, 600, 1.1}, {400, 180, 0.7}, {1020, 190, 0.8}};
  for (const auto& t : trees) b += Tree(t[0], t[1], t[2]);
  const char* petals[] = {"#ff7fb8", "#ffffff", "#b483ff", "#ffa048"};
  for (int i = 0; i < 22; ++i) b += Flower(rng.Range(80, 1200), rng.Range(330, 640), petals[i % 4]);
  // A bright sun and clouds in the top band, which the counters sit on.
  b += Circle(1010, 66, 38, "#ffd34a", kUiLine) + Gloss(998, 52, 12, 7, -30, 0.6);
  b += Cloud(300, 70, 0.9) + Cloud(760, 56, 0.7) + Cloud(1090, 96, 0.5);
  return b;
}

// ---- one round picture per job ------------------------------------------------------

// The badge every job sits in: a coloured disc with a white rim.
std::string Badge(int size, Paint p) {
  // The 8 px margin leaves room for the lower disc and the outline. At size 190 the radius is 87
  // and the lower disc, shifted by 5, ends at 187. LevelLock relies on the same radius.
  const double c = size / 2.0, r = c - 8;
  return Circle(c, c + 5, r, p.base, kUiLine) + Circle(c, c, r, p.face, kUiLine) +
         Circle(c, c, r - 12, "none", 0) + Gloss(c - r * 0.45, c - r * 0.55, r * 0.28, r * 0.14, -30, 0.5);
}

// Drawn around 0,0, from the cap at -70 to the base at 60, before scaling. The label is 52 px
// wide, exactly the width of the body, and the star sits at its middle height, 17. Both the advert
// job and the beverages theme use this bottle.
std::string Bottle(double x, double y, double s, const char* drink) {
  return "<g transform=\"translate(" + P(x, y) + ") scale(" + N(s) + ")\">" +
         Path("M-8,-60 H8 V-40 Q26,-26 26,0 V48 Q26,60 14,60 H-14 Q-26,60 -26,48 V0 Q-26,-26 -8,-40 Z", drink, 4) +
         RoundRect(-11, -70, 22, 14, 4, "#ff5a73", 4) + RoundRect(-26, 4, 52, 26, 2, kWhite, 3) +
         Fill(StarPath(0, 17, 10, 4), "#ff7fb8") + Gloss(-14, -10, 5, 16, 0, 0.5) + "</g>";
}

std::string JobArt(int job) {
  constexpr int S = 190;
  const double c = S / 2.0;
  const Paint paints[] = {kOrange, kBlue, kPurple, kGreen, kRed, kPink, kYellow};
  // The job number counts from 1 and indexes the paints here, before the switch, so it must be 1
  // to 7. A new job needs a paint as well as a case.
  std::string b = Badge(S, paints[job - 1]);
  switch (job) {
    case 1:  // advert shoot: a fizzy drink under a spotlight
      b += Bottle(c, c + 4, 0.95, "#7fd7ff");
      // The bubbles drift right, rise and shrink: with c at 95 they sit at 133,65, then 139,49,
      // then 145,33, with radii 6, 5 and 4.
      for (int i = 0; i < 3; ++i) b += Circle(c + 38 + i * 6, c - 30 - i * 16, 6 - i, kWhite, 3);
      break;
    case 2:  // magazine cover
      b += RoundRect(c - 44, c - 56, 88, 112, 8, kWhite, 4) + RoundRect(c - 34, c - 46, 68, 16, 4, "#ff7fb8", 0) +
           Circle(c, c + 6, 22, "#ffd9b8", 4) + Path("M" + P(c - 22, c + 2) + " Q" + P(c, c - 30) + " " + P(c + 22, c + 2) + " Z", "#6b3f2a", 3) +
           Shape(StarPath(c + 28, c + 38, 12, 5), "#ffd34a", 3);
      break;
    case 3:  // movie: a clapperboard
      // The bar turns about its own lower left corner, which acts as the hinge. A negative angle
      // is anticlockwise in SVG, so the right end lifts by about 24 px. The stripes are inside the
      // group and tilt with it.
      b += RoundRect(c - 50, c - 12, 100, 66, 8, "#3b2a5a", 4) +
           "<g transform=\"rotate(-14 " + P(c - 50, c - 16) + ")\">" + RoundRect(c - 50, c - 38, 100, 22, 4, kWhite, 4) +
           Fill("M" + P(c - 34, c - 38) + " h14 l-10,22 h-14 Z M" + P(c - 6, c - 38) + " h14 l-10,22 h-14 Z M" +
                P(c + 22, c - 38) + " h14 l-10,22 h-14 Z", "#3b2a5a") + "</g>" +
           Shape(StarPath(c, c + 22, 18, 8), "#ffd34a", 3);
      break;
    case 4:  // TV show: a television with antennae
      // The antennae start at c - 34, 2 px below the top of the cabinet, so painting the cabinet
      // second hides their ends.
      b += Line("M" + P(c - 8, c - 34) + " L" + P(c - 30, c - 62), 5) + Line("M" + P(c + 8, c - 34) + " L" + P(c + 28, c - 60), 5) +
           RoundRect(c - 56, c - 36, 112, 84, 16, "#ffa048", 4) + RoundRect(c - 44, c - 26, 80, 62, 10, "#8fdcff", 4) +
           Circle(c + 46, c - 14, 5, kWhite, 3) + Circle(c + 46, c + 4, 5, kWhite, 3) +
           Shape(HeartPath(c - 4, c + 4, 24), "#ff5a73", 3);
      break;
    case 5:  // fan meeting: a big heart and a small one, with a pen
      // The red heart on the larger white one leaves a white border. The pen is drawn upright and
      // turned 35 degrees clockwise about a point on its axis, which swings the nib to the lower
      // left.
      b += Shape(HeartPath(c - 8, c + 2, 50), kWhite, 4) + Shape(HeartPath(c - 8, c + 2, 34), "#ff5a73", 0) +
           Shape(HeartPath(c + 40, c - 36, 18), "#ffd34a", 3) +
           "<g transform=\"rotate(35 " + P(c + 36, c + 30) + ")\">" + RoundRect(c + 28, c, 16, 58, 6, "#5bb8ff", 4) +
           Path("M" + P(c + 28, c + 58) + " L" + P(c + 36, c + 72) + " L" + P(c + 44, c + 58) + " Z", "#3b2a5a", 3) + "</g>";
      break;
    case 6:  // live show: a phone streaming, with a red live dot
      b += RoundRect(c - 34, c - 58, 68, 116, 14, "#3b2a5a", 4) + RoundRect(c - 26, c - 46, 52, 88, 6, "#ffe0f0", 0) +
           Circle(c - 14, c - 34, 6, "#ff3b5c", 2) + Shape(HeartPath(c, c + 2, 24), "#ff5a73", 3) +
           Shape(HeartPath(c + 46, c - 20, 14), kWhite, 3) + Shape(HeartPath(c + 52, c + 20, 10), "#ffd34a", 3);
      break;
    case 7:  // singing: a microphone and notes
      // The head overlaps the top of the handle, so it follows it. Only the microphone is in the
      // tilted group; the notes come after the closing tag and stay upright.
      b += "<g transform=\"rotate(-20 " + P(c, c) + ")\">" + RoundRect(c - 9, c - 6, 18, 66, 8, "#8f86a6", 4) +
           Circle(c, c - 26, 28, "#c9c2d8", 4) +
           Line("M" + P(c - 20, c - 36) + " h40 M" + P(c - 24, c - 24) + " h48 M" + P(c - 20, c - 12) + " h40", 3, "#8f86a6") +
           "</g>" + Circle(c + 42, c + 22, 9, "#3b2a5a", 0) + Line("M" + P(c + 50, c + 22) + " V" + N(c - 8) + " l12,6", 5) +
           Circle(c - 48, c + 34, 7, "#3b2a5a", 0) + Line("M" + P(c - 42, c + 34) + " V" + N(c + 10), 4);
      break;
  }
  return b;
}

// The lock over a job still to earn: a veil on the badge and a padlock.
std::string LevelLock(int size) {
  const double c = size / 2.0;
  // The veil's radius is the one Badge uses, so at equal sizes it covers the coloured face and
  // leaves the darker lip below it clear.
  std::string b = "<circle cx=\"" + N(c) + "\" cy=\"" + N(c) + "\" r=\"" + N(c - 8) +
                  "\" fill=\"#3b2a5a\" fill-opacity=\"0.55\"/>";
  b += Path("M" + P(c - 22, c - 8) + " V" + N(c - 26) + " Q" + P(c - 22, c - 50) + " " + P(c, c - 50) + " Q" + P(c + 22, c - 50) + " " +
                P(c + 22, c - 26) + " V" + N(c - 8),
            "none", 0) +
       Line("M" + P(c - 22, c - 8) + " V" + N(c - 26) + " Q" + P(c - 22, c - 48) + " " + P(c, c - 48) + " Q" + P(c + 22, c - 48) + " " +
                P(c + 22, c - 26) + " V" + N(c - 8),
            12, "#c9c2d8");
  // The body begins at c - 12 while the shackle's legs end at c - 8, so it must be painted after
  // them to hide the ends. The slot of the keyhole starts inside the round hole, which joins the
  // two.
  b += RoundRect(c - 38, c - 12, 76, 62, 14, "#ffd34a", kUiLine) + Circle(c, c + 14, 8, "#3b2a5a", 0) +
       RoundRect(c - 3, c + 16, 6, 16, 3, "#3b2a5a", 0) + Gloss(c - 22, c - 2, 10, 5, -20, 0.5);
  return b;
}

// ---- theme cards ------------------------------------------------------------------

std::string Card(int w, int h, const char* top, const char* bottom, const std::string& id) {
  // The id has to match between the gradient and the fill that refers to it, and each theme passes
  // its own. The darker copy 6 px lower forms a lip. The inner frame is inset 12 px on all sides
  // of the face: at height 230 the face spans 4 to 220 and the frame 16 to 208.
  return "<defs><linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         top + "\"/><stop offset=\"1\" stop-color=\"" + bottom + "\"/></linearGradient></defs>" +
         RoundRect(4, 10, w - 8, h - 14, 28, "#c85a92", kUiLine) + RoundRect(4, 4, w - 8, h - 14, 28, "url(#" + id + ")", kUiLine) +
         RoundRect(16, 16, w - 32, h - 38, 18, "none", 0, " stroke=\"#ffffff\" stroke-opacity=\"0.7\" stroke-width=\"4\"");
}

std::string Theme(const std::string& name, int w, int h) {
  // The pictures centre on m, not on half the height, to allow for the lip at the bottom: at
  // height 230 that is 110 rather than 115.
  const double c = w / 2.0, m = (h - 10) / 2.0;
  if (name == "beverages") return Card(w, h, "#bff0ff", "#6cc8ff", "t1") + Bottle(c - 26, m, 0.9, "#ffa048") + Bottle(c + 30, m + 6, 0.8, "#b4ee9f");
  if (name == "sports")
    return Card(w, h, "#d8ffc4", "#7fd35b", "t2") + Circle(c, m, 50, kWhite, 4) +
           Fill(StarPath(c, m, 18, 12, -90), "#3b2a5a") + Line("M" + P(c - 48, m - 12) + " Q" + P(c, m - 30) + " " + P(c + 48, m - 12), 3);
  // The moon is painted before the bat. The wings mirror each other about c, so a change to a
  // point on one side needs the same change on the other.
  if (name == "vampire")
    return Card(w, h, "#4a3a78", "#2c2160", "t3") + Circle(c + 40, m - 40, 24, "#fff6b0", 3) +
           Path("M" + P(c - 70, m) + " Q" + P(c - 50, m - 30) + " " + P(c - 20, m - 10) + " L" + P(c, m - 26) + " L" + P(c + 20, m - 10) +
                " Q" + P(c + 50, m - 30) + " " + P(c + 70, m) + " Q" + P(c + 40, m - 4) + " " + P(c + 30, m + 14) + " Q" + P(c + 10, m + 2) + " " +
                P(c, m + 20) + " Q" + P(c - 10, m + 2) + " " + P(c - 30, m + 14) + " Q" + P(c - 40, m - 4) + " " + P(c - 70, m) + " Z",
                "#b483ff", 4) +
           Circle(c - 7, m - 6, 3, kWhite, 0) + Circle(c + 7, m - 6, 3, kWhite, 0);
  if (name == "hero")
    return Card(w, h, "#fff1a8", "#ffb648", "t4") + Shape(StarPath(c, m, 58, 24), "#ff5a73", 4) +
           Gloss(c - 14, m - 20, 10, 6, -30, 0.5) + Shape(StarPath(c + 56, m - 44, 14, 6), kWhite, 3);
  if (name == "hand")
    return Card(w, h, "#ffe0f0", "#ff9fcb", "t5") + Shape(HeartPath(c, m - 6, 52), "#ff5a73", 4) +
           Ellipse(c - 44, m + 40, 22, 16, "#ffd9b8", 4) + Ellipse(c + 44, m + 40, 22, 16, "#ffd9b8", 4);
  if (name == "cloth")
    return Card(w, h, "#e6dcff", "#b483ff", "t6") +
           Path("M" + P(c - 24, m - 50) + " Q" + P(c, m - 36) + " " + P(c + 24, m - 50) + " L" + P(c + 62, m - 28) + " L" + P(c + 46, m) +
                " L" + P(c + 32, m - 8) + " V" + N(m + 52) + " H" + N(c - 32) + " V" + N(m - 8) + " L" + P(c - 46, m) + " L" + P(c - 62, m - 28) + " Z",
                "#5bb8ff", 4) + Shape(StarPath(c, m + 10, 16, 7), "#ffd34a", 3);
  // The tiers are stacked from the bottom up, and the upper one overlaps the lower by 4 px so that
  // no gap shows. The flame likewise dips 3 px into the candle.
  if (name == "cake")
    return Card(w, h, "#fff8ec", "#ffd7a8", "t7") + RoundRect(c - 56, m, 112, 46, 10, "#ff9fcb", 4) +
           RoundRect(c - 40, m - 34, 80, 38, 10, kWhite, 4) + RoundRect(c - 4, m - 62, 8, 28, 3, "#5bb8ff", 3) +
           Ellipse(c, m - 68, 6, 9, "#ffd34a", 2) + Circle(c - 20, m - 16, 6, "#ff5a73", 0) + Circle(c + 20, m - 16, 6, "#ff5a73", 0);
  // "bg": a starry stage backdrop with fireworks.
  std::string b = Card(w, h, "#5b3fa8", "#a768d8", "t8");
  Rng rng(5);
  // The ranges keep the stars, up to 10 px in radius, within the inner frame: at 220 x 230 the
  // centres stay between 30 and 190 across and 26 and 190 down.
  for (int i = 0; i < 6; ++i) b += Fill(StarPath(rng.Range(30, w - 30), rng.Range(26, h - 40), rng.Range(6, 10), 3), kWhite, 0.9);
  // Eight rays, 45 degrees apart, run from 14 to 44 px from the centre, starting outside the hub's
  // 10 px radius. On this card the first goes from 124,110 to 154,110.
  for (int i = 0; i < 8; ++i) {
    const double a = i * 45 * kPi / 180;
    b += Line("M" + P(c + 14 * std::cos(a), m + 14 * std::sin(a)) + " L" + P(c + 44 * std::cos(a), m + 44 * std::sin(a)), 6, "#ffd34a");
  }
  return b + Circle(c, m, 10, "#ff7fb8", 3);
}

}  // namespace

void CollectJourneyArt(std::vector<ArtSprite>& out) {
  out.push_back(Make("map", "journey_map", 1280, 720, Map()));
  for (int job = 1; job <= 7; ++job) out.push_back(Make("jobs", "journey_job" + std::to_string(job), 190, 190, JobArt(job)));
  // The lock must keep the size of the job pictures for its veil to fit their badges.
  out.push_back(Make("jobs", "journey_levelbg", 190, 190, LevelLock(190)));
  // The corner radius of 26 is half the 52 px height, which makes the ends full half circles.
  out.push_back(Make("jobs", "journey_timebg", 170, 60, RoundRect(4, 4, 162, 52, 26, "#3b2a5a", kIconLine, " fill-opacity=\"0.85\"")));
  // Each string serves both as the sprite's suffix and as the key Theme compares, so a new entry
  // needs a matching branch there.
  for (const char* t : {"beverages", "sports", "vampire", "hero", "hand", "cloth", "cake", "bg"})
    out.push_back(Make("themes", std::string("journey_type_") + t, 220, 230, Theme(t, 220, 230)));
}

}  // namespace bs::art
