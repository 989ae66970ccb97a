// Picker cell icons of the dress-up and makeup screens, cut from the avatar's
// own recipes: each icon fits the item's sprites (back and front layers where
// an item has two) into a square, so a cell shows exactly what the boy wears.
// Colour cells are light drawings the screens tint from the colour tables.
#include <algorithm>
#include <map>
#include <string>

#include "content/art/avatar/draw.h"
#include "content/art/avatar/parts.h"
#include "content/art/recipe.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs::art {
namespace {

constexpr int kIcon = 96;
constexpr double kInset = 6;

struct Layer {
  double x, y, w, h;  // viewBox, figure coordinates
  std::string body;
};

Layer LayerOf(const ArtSprite& s) {
  Layer l{};
  const auto vb = s.svg.find("viewBox=\"");
  if (vb != std::string::npos) std::sscanf(s.svg.c_str() + vb + 9, "%lf %lf %lf %lf", &l.x, &l.y, &l.w, &l.h);
  const auto open = s.svg.find('>');
  const auto close = s.svg.rfind("</svg>");
  if (open != std::string::npos && close != std::string::npos && close > open)
    l.body = s.svg.substr(open + 1, close - open - 1);
  return l;
}

// The layers drawn back to front over one square, fitted to their union or
// to `crop` (figure coordinates) when it is given.
ArtSprite Icon(const std::string& name, const std::vector<Layer>& layers, const Box* crop = nullptr) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  std::string body;
  for (const Layer& l : layers) {
    x0 = std::min(x0, l.x), y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x + l.w), y1 = std::max(y1, l.y + l.h);
    body += l.body;
  }
  if (crop) x0 = crop->x, y0 = crop->y, x1 = crop->x + crop->w, y1 = crop->y + crop->h;
  ArtSprite s;
  s.group = "wardrobe";
  s.family = "icons";
  s.name = name;
  s.width = s.height = kIcon;
  const double in = kIcon - 2 * kInset;
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kIcon) + "\" height=\"" +
          std::to_string(kIcon) + "\"><svg x=\"" + N(kInset) + "\" y=\"" + N(kInset) + "\" width=\"" + N(in) +
          "\" height=\"" + N(in) + "\" viewBox=\"" + N(x0) + " " + N(y0) + " " + N(x1 - x0) + " " + N(y1 - y0) +
          "\" preserveAspectRatio=\"xMidYMid meet\">" + body + "</svg></svg>";
  return s;
}

// An eye drawn in light greys: the tint colours the iris, the pupil stays dark.
ArtSprite EyeColourIcon(int n) {
  std::string b = Ellipse(48, 48, 40, 30, "#ffffff", 4);
  b += Circle(48, 48, 22, "#f4f4f4", 3);
  b += Circle(48, 48, 10, "#2a2030", 0);
  b += Circle(40, 40, 6, "#ffffff", 0);
  ArtSprite s;
  s.group = "wardrobe";
  s.family = "icons";
  s.name = "icon_eyes_" + std::to_string(n);
  s.width = s.height = kIcon;
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">" + b + "</svg>";
  return s;
}

// A lock of hair in white with soft grey strands, tinted to the colour.
ArtSprite HairColourIcon(int n) {
  std::string b = Shape("M22,78 C10,50 20,18 48,12 C76,18 86,50 74,78 C64,66 58,60 48,70 C38,60 32,66 22,78 Z",
                        "#ffffff", 4);
  b += Line("M48,20 C40,36 38,50 42,62", 3, "#d8d8d8");
  b += Line("M60,24 C64,40 64,54 60,64", 3, "#d8d8d8");
  b += Gloss(38, 32, 8, 12, -20, 0.6);
  ArtSprite s;
  s.group = "wardrobe";
  s.family = "icons";
  s.name = "icon_haircolor_" + std::to_string(n);
  s.width = s.height = kIcon;
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">" + b + "</svg>";
  return s;
}

// The dressing room behind both screens: a striped wall, a stage floor and
// a mirror frame on the left where the boy stands.
ArtSprite Backdrop() {
  std::string b = "<rect width=\"640\" height=\"360\" fill=\"#ffd6ec\"/>";
  for (int x = 0; x < 640; x += 64) b += "<rect x=\"" + std::to_string(x) + "\" width=\"32\" height=\"300\" fill=\"#ffc4e4\"/>";
  b += "<rect y=\"292\" width=\"640\" height=\"68\" fill=\"#c9a0f0\"/>";
  b += Line("M0,292 L640,292", 4);
  b += Shape("M40,40 h180 a20,20 0 0 1 20,20 v220 h-220 v-220 a20,20 0 0 1 20,-20 z", "#e8f6ff", 6);
  b += Gloss(90, 100, 24, 60, -15, 0.5);
  for (int i = 0; i < 6; ++i) b += Shape(StarPath(300 + i * 56, 40 + (i % 2) * 26, 10, 4.5), "#fff3a6", 2);
  ArtSprite s;
  s.group = "wardrobe";
  s.family = "screens";
  s.name = "wardrobe_bg";
  s.width = 640;
  s.height = 360;
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"360\">" + b + "</svg>";
  return s;
}

// The chosen cell's marker: a ring around the cell with a star on its
// corner, so the item inside stays in sight.
ArtSprite CellMarker() {
  std::string b = "<rect x=\"5\" y=\"5\" width=\"106\" height=\"106\" rx=\"22\" fill=\"none\" stroke=\"#ff5fa2\" "
                  "stroke-width=\"8\"/>";
  b += Shape(StarPath(96, 20, 17, 7.5), "#ffe066", 3);
  ArtSprite s;
  s.group = "wardrobe";
  s.family = "screens";
  s.name = "cell_marker";
  s.width = s.height = 116;
  s.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"116\" height=\"116\">" + b + "</svg>";
  return s;
}

}  // namespace

void CollectWardrobeArt(std::vector<ArtSprite>& out) {
  std::vector<ArtSprite> parts;
  CollectAvatarArt(parts);
  std::map<std::string, Layer> byName;
  for (const ArtSprite& s : parts) byName.emplace(s.name, LayerOf(s));
  // Category, item count, the sprite names of item n back to front.
  struct Family {
    const char* category;
    int count;
    std::vector<std::string> (*names)(int n);
    const Box* crop = nullptr;
  };
  // Earrings come in pairs far apart: the icon shows the left ear's, large.
  static const Box kLeftEar{52, 138, 52, 78};
  // The cheeks and nose of the face, where decorations sit.
  static const Box kDecorArea{78, 92, 164, 116};
  static const Family kFamilies[] = {
      {"hair", 18, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("hair/hair2", n), "face_1",
                                                                ::bs::avatar::SpriteOf("hair", n)}; }},
      {"eyebrow", 24, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("eyebrow", n)}; }},
      {"nose", 17, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("nose", n)}; }},
      {"lip", 20, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("lip", n)}; }},
      {"face", 9, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("face", n)}; }},
      // On a face, so a small sticker shows where it goes.
      {"facedecor", 24, [](int n) { return std::vector<std::string>{"face_1", ::bs::avatar::SpriteOf("facedecor", n)}; },
       &kDecorArea},
      {"earrings", 35, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("earrings", n)}; },
       &kLeftEar},
      {"necklace", 30, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("necklace", n)}; }},
      {"top", 27, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("top/top1", n), ::bs::avatar::SpriteOf("top", n)}; }},
      {"pants", 25, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("pants", n)}; }},
      {"shoes", 33, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("shoes", n)}; }},
      {"hat", 25, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("hat", n)}; }},
      {"glasses", 18, [](int n) { return std::vector<std::string>{::bs::avatar::SpriteOf("glasses", n)}; }},
  };
  for (const Family& f : kFamilies)
    for (int n = 1; n <= f.count; ++n) {
      std::vector<Layer> ls;
      for (const std::string& name : f.names(n))
        if (auto it = byName.find(name); it != byName.end()) ls.push_back(it->second);
      if (!ls.empty()) out.push_back(Icon(std::string("icon_") + f.category + "_" + std::to_string(n), ls, f.crop));
    }
  for (int n = 1; n <= 22; ++n) out.push_back(EyeColourIcon(n));
  for (int n = 1; n <= 12; ++n) out.push_back(HairColourIcon(n));
  out.push_back(Backdrop());
  out.push_back(CellMarker());
}

}  // namespace bs::art
