// The pay-out, photo and tip pages' own pictures (atlas group "pages",
// loaded with every screen beside the UI kit): the rays behind a reward, the
// mount of an album photo and the tip page's photo-into-folder picture.
// Same look as the UI kit: flat fills, one ink outline, one soft highlight.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/avatar/draw.h"
#include "content/art/recipe.h"

namespace bs::art {
namespace {

constexpr double kLineW = 5;
constexpr double kIconW = 4;

ArtSprite Make(const std::string& name, int w, int h, const std::string& body, float border = 0) {
  ArtSprite s = MakeSprite("pages", "pages", name, Box{0, 0, double(w), double(h)}, w / 2.0, h / 2.0, body);
  for (float& b : s.border) b = border;
  return s;
}

// A rounded rectangle as a path, for Shape and Fill.
std::string RoundRectD(double x, double y, double w, double h, double r) {
  return "M" + P(x + r, y) + " H" + N(x + w - r) + " Q" + P(x + w, y) + " " + P(x + w, y + r) + " V" +
         N(y + h - r) + " Q" + P(x + w, y + h) + " " + P(x + w - r, y + h) + " H" + N(x + r) + " Q" +
         P(x, y + h) + " " + P(x, y + h - r) + " V" + N(y + r) + " Q" + P(x, y) + " " + P(x + r, y) + "Z";
}

}  // namespace

void CollectPagesArt(std::vector<ArtSprite>& out) {
  {  // Sun rays behind a reward: soft yellow wedges round a warm glow, no outline.
    // Small on the atlas: soft rays scale up without showing it.
    const int s = 160;
    const double c = s / 2.0, r = c - 3, pi = std::acos(-1.0);
    std::string b = Fill("M" + P(c - c * 0.55, c) + " A" + N(c * 0.55) + "," + N(c * 0.55) + " 0 1 0 " +
                             P(c + c * 0.55, c) + " A" + N(c * 0.55) + "," + N(c * 0.55) + " 0 1 0 " +
                             P(c - c * 0.55, c) + "Z",
                         "#fff3b0", 0.85);
    for (int i = 0; i < 12; ++i) {
      const double a0 = (i * 30 - 7) * pi / 180.0, a1 = (i * 30 + 7) * pi / 180.0;
      b += Fill("M" + P(c, c) + " L" + P(c + r * std::cos(a0), c + r * std::sin(a0)) + " L" +
                    P(c + r * std::cos(a1), c + r * std::sin(a1)) + " Z",
                "#ffd34a", 0.55);
    }
    b += Fill(StarPath(c - 50, c - 42, 7, 3), "#ffffff", 0.9) + Fill(StarPath(c + 54, c - 32, 5, 2.2), "#ffffff", 0.9) +
         Fill(StarPath(c + 42, c + 50, 6, 2.7), "#ffffff", 0.9);
    out.push_back(Make("reward_burst", s, s, b));
  }
  {  // A photo's mount in the album: a white card on a lilac shadow, pink tape on top.
    const int w = 120, h = 120;
    std::string b = Shape(RoundRectD(6, 10, w - 12, h - 14, 18), "#e7e0f3", kLineW) +
                    Shape(RoundRectD(6, 4, w - 12, h - 14, 18), "#ffffff", kLineW) +
                    Shape(RoundRectD(w / 2.0 - 24, 1, 48, 18, 5), "#ff9fcb", kIconW);
    out.push_back(Make("photo_card", w, h, b, 40));
  }
  {  // The tip page's picture: a photo going into a folder with a heart.
    const int w = 150, h = 130;
    std::string b = Shape("M14,40 H58 L70,28 H136 V116 H14 Z", "#ffd34a", kLineW) +
                    "<g transform=\"rotate(-8 75 43)\">" + Shape(RoundRectD(36, 12, 78, 62, 8), "#ffffff", kIconW) +
                    Shape("M48,60 L64,40 L78,54 L88,44 L102,60 Z", "#6fd35b", 3) + Circle(58, 30, 6, "#ff9fcb", 3) +
                    "</g>" + Shape("M10,56 H140 L130,120 H20 Z", "#ffb52e", kLineW) +
                    Shape(HeartPath(75, 88, 16), "#ff4f86", kIconW) + Gloss(66, 80, 5, 3, -35, 0.6);
    out.push_back(Make("tip_album", w, h, b));
  }
}

}  // namespace bs::art
