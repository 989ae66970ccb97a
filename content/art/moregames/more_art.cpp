// The studio's other games, as the more-games panel shows them when no
// downloaded list exists: an icon (108 x 108) and a picture (434 x 240) per
// game, plus the blank icon the panel's button starts with. They are built-in
// picture files, not atlas sprites: the panel loads them one by one.
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"

namespace bs::art {
namespace {

// Builds two SVG drawings per game from one table row, which holds an id, three colours and a
// pointer to the function that draws the game's emblem. Emblem functions return SVG fragments
// placed around a given centre and scale, so one drawing serves the icon once and the picture
// three times. Icon and Picture add the backgrounds, BuiltIn turns each body into a sprite with a
// target file, and CollectMoreGamesArt appends the results to the caller's list. Later fragments
// paint over earlier ones, so the order of the appends is the layering.
constexpr int kIcon = 108;
// The paths and rectangles below repeat the sizes as literal coordinates, so a new size here also
// needs new drawing numbers.
constexpr int kPicW = 434, kPicH = 240;

// The id goes into sprite names, file paths and a gradient id, so it must be unique and valid in
// all three. The emblem is called without a null check.
struct SisterGame {
  const char* id;
  const char* sky;     // picture background, top
  const char* ground;  // picture background, bottom
  const char* tile;    // icon tile
  std::string (*emblem)(double cx, double cy, double s);  // drawn around (cx, cy), size s ~ 1 for the icon
};

// As in the other emblems, offsets, radii and outline widths all scale with s, which keeps the
// proportions at any size.
std::string Paw(double cx, double cy, double s) {
  std::string b;
  b += Ellipse(cx, cy + 10 * s, 22 * s, 18 * s, "#ffb3c7", 3.5 * s);
  const double toes[4][2] = {{-22, -14}, {-8, -26}, {8, -26}, {22, -14}};
  for (const auto& t : toes) b += Ellipse(cx + t[0] * s, cy + t[1] * s, 8 * s, 10 * s, "#ffb3c7", 3 * s);
  b += Gloss(cx - 6 * s, cy + 4 * s, 8 * s, 5 * s);
  return b;
}

std::string Cupcake(double cx, double cy, double s) {
  std::string b;
  b += Shape("M" + P(cx - 24 * s, cy) + " L" + P(cx + 24 * s, cy) + " L" + P(cx + 16 * s, cy + 30 * s) + " L" +
                 P(cx - 16 * s, cy + 30 * s) + " Z",
             "#7fd4ff", 3.5 * s);
  b += Shape("M" + P(cx - 28 * s, cy) + " Q" + P(cx - 30 * s, cy - 22 * s) + " " + P(cx, cy - 26 * s) + " Q" +
                 P(cx + 30 * s, cy - 22 * s) + " " + P(cx + 28 * s, cy) + " Z",
             "#ff8fc0", 3.5 * s);
  b += Circle(cx, cy - 30 * s, 7 * s, "#ff4d6d", 3 * s);
  // In C++ -1 % 2 is -1, so the odd sprinkles move opposite ways: for i = -2..2 they sit 10, 4,
  // 10, 16 and 10 times s above cy.
  for (int i = -2; i <= 2; ++i) b += Circle(cx + i * 9 * s, cy - 10 * s - (i % 2) * 6 * s, 2.2 * s, "#fff36b", 0);
  return b;
}

std::string Dino(double cx, double cy, double s) {
  std::string b;
  b += Shape("M" + P(cx - 30 * s, cy + 22 * s) + " Q" + P(cx - 34 * s, cy - 6 * s) + " " + P(cx - 8 * s, cy - 8 * s) +
                 " Q" + P(cx + 2 * s, cy - 34 * s) + " " + P(cx + 22 * s, cy - 30 * s) + " Q" +
                 P(cx + 36 * s, cy - 26 * s) + " " + P(cx + 30 * s, cy - 14 * s) + " Q" + P(cx + 18 * s, cy - 12 * s) +
                 " " + P(cx + 14 * s, cy + 2 * s) + " Q" + P(cx + 20 * s, cy + 22 * s) + " " +
                 P(cx + 4 * s, cy + 24 * s) + " Z",
             "#8be07a", 3.5 * s);
  b += Circle(cx + 20 * s, cy - 22 * s, 3.5 * s, "#3b2a5a", 0);
  // The lower-case l steps are relative, so they take bare offsets without cx and cy. The spikes
  // start at (-20, -6), (-10, -9) and (0, -12) times s, climbing along the back.
  for (int i = 0; i < 3; ++i)
    b += Shape("M" + P(cx - 20 * s + i * 10 * s, cy - 6 * s - i * 3 * s) + " l" + P(4 * s, -9 * s) + " l" +
                   P(5 * s, 8 * s) + " Z",
               "#ffd34a", 2.5 * s);
  return b;
}

std::string Rocket(double cx, double cy, double s) {
  std::string b;
  // Drawn first so that the rocket covers part of it.
  b += Circle(cx + 22 * s, cy + 18 * s, 14 * s, "#ffb84d", 3 * s);
  b += Shape("M" + P(cx, cy - 34 * s) + " Q" + P(cx + 16 * s, cy - 14 * s) + " " + P(cx + 12 * s, cy + 16 * s) +
                 " L" + P(cx - 12 * s, cy + 16 * s) + " Q" + P(cx - 16 * s, cy - 14 * s) + " " + P(cx, cy - 34 * s) +
                 " Z",
             "#f2f4ff", 3.5 * s);
  b += Circle(cx, cy - 8 * s, 6 * s, "#7fd4ff", 3 * s);
  b += Shape("M" + P(cx - 12 * s, cy + 6 * s) + " l" + P(-10 * s, 14 * s) + " l" + P(10 * s, -2 * s) + " Z", "#ff6b8b",
             3 * s);
  b += Shape("M" + P(cx + 12 * s, cy + 6 * s) + " l" + P(10 * s, 14 * s) + " l" + P(-10 * s, -2 * s) + " Z", "#ff6b8b",
             3 * s);
  // The curve passes only halfway to its control point: the flame's tip is at cy + 25 * s, not 34.
  b += Shape("M" + P(cx - 7 * s, cy + 16 * s) + " Q" + P(cx, cy + 34 * s) + " " + P(cx + 7 * s, cy + 16 * s) + " Z",
             "#ffd34a", 2.5 * s);
  return b;
}

std::string Fish(double cx, double cy, double s) {
  std::string b;
  b += Shape("M" + P(cx - 28 * s, cy) + " Q" + P(cx - 4 * s, cy - 26 * s) + " " + P(cx + 20 * s, cy) + " Q" +
                 P(cx - 4 * s, cy + 26 * s) + " " + P(cx - 28 * s, cy) + " Z",
             "#ff9f43", 3.5 * s);
  b += Shape("M" + P(cx + 18 * s, cy) + " L" + P(cx + 34 * s, cy - 14 * s) + " L" + P(cx + 34 * s, cy + 14 * s) + " Z",
             "#ff9f43", 3.5 * s);
  b += Line("M" + P(cx - 4 * s, cy - 18 * s) + " Q" + P(cx + 4 * s, cy) + " " + P(cx - 4 * s, cy + 18 * s), 3 * s,
            "#ffffff");
  b += Circle(cx - 16 * s, cy - 4 * s, 3.5 * s, "#3b2a5a", 0);
  // Bubbles grow as they rise. In the icon the last one is centred at x = 54 - 42 * 1.05 = 9.9
  // with radius 5.25, so it ends at 4.65, just inside the tile's edge at 4.
  for (int i = 0; i < 3; ++i) b += Circle(cx - 34 * s - i * 4 * s, cy - 16 * s - i * 9 * s, (3 + i) * s, "#d9f4ff", 2 * s);
  return b;
}

const SisterGame kGames[] = {
    {"petsalon", "#ffe0ef", "#ffc2dc", "#ff8fb8", Paw},
    {"cupcakecafe", "#fff3c4", "#ffd98a", "#ffb84d", Cupcake},
    {"dinogarden", "#d8f7c8", "#a8e58f", "#56c271", Dino},
    {"spacepets", "#3d3a8f", "#28245c", "#6a5cff", Rocket},
    {"oceanfriends", "#bfefff", "#6fc8f2", "#2e9fd9", Fish},
};

std::string Icon(const SisterGame& g) {
  std::string b;
  b += Shape("M14,4 H94 Q104,4 104,14 V94 Q104,104 94,104 H14 Q4,104 4,94 V14 Q4,4 14,4 Z", g.tile, 4);
  b += Gloss(40, 24, 30, 10, -10, 0.3);
  // Centred below the tile's middle because emblems can reach higher than they hang: the cupcake
  // spans 37 * s up and 30 * s down, about y 19 to 90.
  b += g.emblem(54, 58, 1.05);
  return b;
}

std::string Picture(const SisterGame& g) {
  std::string b;
  const std::string gid = std::string("sky_") + g.id;
  b += "<defs><linearGradient id=\"" + gid + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
       g.sky + "\"/><stop offset=\"1\" stop-color=\"" + g.ground + "\"/></linearGradient></defs>";
  b += "<rect width=\"434\" height=\"240\" fill=\"url(#" + gid + ")\"/>";
  // Rolling hills and a few sparkles, then three emblems of the game.
  b += Fill("M0,190 Q110,150 220,185 Q330,215 434,178 V240 H0 Z", "#ffffff", 0.35);
  // The seed depends only on the id's length (petsalon: 8 * 977 = 7816), so two ids of equal
  // length would share one.
  Rng rng(static_cast<unsigned>(std::string(g.id).size() * 977u));
  for (int i = 0; i < 9; ++i)
    b += Fill(StarPath(rng.Range(20, 414), rng.Range(16, 120), rng.Range(5, 10), rng.Range(2, 4)), "#ffffff", 0.7);
  b += g.emblem(110, 150, 1.1);
  b += g.emblem(217, 120, 1.9);
  b += g.emblem(330, 156, 1.2);
  // The 4 px stroke is centred on a rectangle inset by 2, so it fills the outermost 4 px without
  // being cut off.
  b += "<rect x=\"2\" y=\"2\" width=\"430\" height=\"236\" rx=\"18\" fill=\"none\" stroke=\"" + std::string(kInk) +
       "\" stroke-width=\"4\"/>";
  return b;
}

// Repeats the tile outline of Icon; change both together.
std::string Blank() {
  std::string b;
  b += Shape("M14,4 H94 Q104,4 104,14 V94 Q104,104 94,104 H14 Q4,104 4,94 V14 Q4,4 14,4 Z", "#b483ff", 4);
  b += Fill(StarPath(54, 56, 30, 14), "#ffffff", 0.9);
  return b;
}

// The pivot is passed in picture pixels, (54, 54) for an icon.
ArtSprite BuiltIn(const std::string& name, const std::string& file, int w, int h, const std::string& body) {
  ArtSprite s = MakeSprite("moregames", "moregames", name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
  s.resourceFile = file;
  return s;
}

}  // namespace

void CollectMoreGamesArt(std::vector<ArtSprite>& out) {
  for (const SisterGame& g : kGames) {
    out.push_back(BuiltIn(std::string("logo_") + g.id, std::string("MoreImage/logo/") + g.id + ".png", kIcon, kIcon,
                          Icon(g)));
    out.push_back(BuiltIn(std::string("bg_") + g.id, std::string("MoreImage/bg/") + g.id + ".png", kPicW, kPicH,
                          Picture(g)));
  }
  // An id of "space" in the table would clash with this sprite's name and file.
  out.push_back(BuiltIn("logo_space", "MoreImage/logo/space.png", kIcon, kIcon, Blank()));
}

}  // namespace bs::art
