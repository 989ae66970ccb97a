// The avatar's parts, written once: which wardrobe category and record field
// each holder shows, where it sits, what its sprites are called and in which
// order it draws. The art cuts every sprite around its holder's anchor, the
// sprite avatar (BoyDress, NpcDress) and the canvas avatar (BoyDressUI) name
// their holders and sprites from here, and the content check holds the
// avatar templates to it.
//
// Anchors are points of the shared figure drawing (y down, 100 px per world
// unit); the avatar's root is the ground point kRootX, kRootY. A sprite
// holder sits at ((ax - kRootX) / 100, (kRootY - ay) / 100) from the root
// (nested holders: minus their parent's), a canvas holder at
// (ax - kRootX, kRootY - ay) reference pixels from the bottom centre.
//
// Sprite patterns: "{n}" is the item number, "{c}" the hair colour.
// Header only and free of other code, so the art recipes can use it too.
#pragma once
#include <string>
#include <string_view>

namespace bs::avatar {

inline constexpr double kRootX = 160, kRootY = 430;
inline constexpr double kPixelsPerUnit = 100;

struct Canvas {
  double x, y, w, h;  ///< the art's default sprite canvas, figure coordinates
};

struct Part {
  const char* category;  ///< wardrobe category ("" for the body)
  const char* field;     ///< wardrobe record field ("" for the body)
  const char* holder;    ///< holder path in the sprite avatar
  const char* uiHolder;  ///< holder path in the canvas avatar ("" when it has none)
  const char* sprite;    ///< sprite name pattern
  double ax, ay;         ///< anchor, figure coordinates
  Canvas canvas;
  int order;  ///< sorting order in the sprite avatar; the canvas avatar draws in this order too
};

// In draw order, back to front.
inline constexpr Part kParts[] = {
    {"hair", "hairnum", "hair/hair2", "hair2", "hair{n}_{c}_f", 160, 128, {44, 14, 232, 262}, 2},
    {"top", "topnum", "top/top1", "", "top_{n}_b", 160, 255, {74, 190, 172, 126}, 4},
    {"", "", "body", "body", "body", 160, 300, {74, 186, 172, 232}, 6},
    {"shoes", "shoesnum", "shoes", "", "shoes_{n}", 160, 420, {102, 380, 116, 54}, 8},
    {"pants", "pantsnum", "pants", "", "pants_{n}", 160, 330, {110, 276, 100, 140}, 10},
    {"top", "topnum", "top", "top", "top_{n}", 160, 255, {74, 190, 172, 126}, 12},
    {"necklace", "necklacenum", "necklace", "necklace", "necklace_{n}", 160, 212, {112, 196, 96, 82}, 14},
    {"face", "facenum", "face", "face", "face_{n}", 160, 128, {60, 44, 200, 172}, 16},
    {"earrings", "earringsnum", "earrings", "earrings", "earrings_{n}", 160, 150, {58, 140, 204, 76}, 18},
    {"eyes", "eyenum", "eye", "eye", "eye{n}_3", 160, 142, {96, 106, 128, 72}, 20},
    {"eyes", "eyenum", "eye/eye2", "eye/eye2", "eye{n}_2", 160, 142, {96, 106, 128, 72}, 21},
    {"eyes", "eyenum", "eye/eye2/eye4", "eye/eye4", "eye{n}_4", 160, 142, {96, 106, 128, 72}, 22},
    {"eyes", "eyenum", "eye/eye1", "eye1", "eye{n}_1", 160, 142, {96, 106, 128, 72}, 23},
    {"eyes", "eyenum", "eye/close", "", "eye{n}_close", 160, 142, {96, 106, 128, 72}, 24},
    {"eyes", "eyenum", "eye/singleclose", "", "eye{n}_close1", 160, 142, {96, 106, 128, 72}, 24},
    {"eyes", "eyenum", "eyesmile", "", "eye{n}_close", 160, 142, {96, 106, 128, 72}, 24},
    {"eyebrow", "eyebrownum", "eyebrow", "eyebrow", "eyebrow_{n}", 160, 106, {98, 84, 124, 40}, 26},
    {"nose", "nosenum", "nose", "nose", "nose{n}", 160, 163, {138, 148, 44, 32}, 27},
    {"lip", "lipnum", "lip", "lip", "lip_{n}", 160, 183, {126, 166, 68, 38}, 28},
    {"facedecor", "facedecornum", "facedecor", "facedecor", "facedecor_{n}", 160, 150, {78, 96, 164, 106}, 29},
    {"hair", "hairnum", "hair", "hair", "hair{n}_{c}", 160, 128, {52, 8, 216, 196}, 32},
    {"glasses", "glassesnum", "glasses", "glasses", "glasses_{n}", 160, 142, {86, 112, 148, 62}, 33},
    {"hat", "hatnum", "hat", "hat", "hat_{n}", 160, 128, {36, -34, 248, 168}, 34},
};

/// The part whose sprite-avatar holder is `holder` (a path as in kParts).
constexpr const Part& PartAt(std::string_view holder) {
  for (const Part& p : kParts)
    if (holder == p.holder) return p;
  // Only reached for a name kParts lacks, which fails a constant expression.
  throw "no avatar part with that holder";
}

/// Sprite name of `part` for item `n` (and hair colour `c`).
inline std::string SpriteName(const Part& part, int n, int c = 1) {
  std::string out;
  for (const char* s = part.sprite; *s; ++s) {
    if (s[0] == '{' && s[1] && s[2] == '}' && (s[1] == 'n' || s[1] == 'c')) {
      out += std::to_string(s[1] == 'n' ? n : c);
      s += 2;
    } else {
      out += *s;
    }
  }
  return out;
}

/// Sprite name on `holder` for item `n` (and hair colour `c`).
inline std::string SpriteOf(std::string_view holder, int n, int c = 1) { return SpriteName(PartAt(holder), n, c); }

/// The holder's local position in the sprite avatar, world units (x, y):
/// relative to its parent holder when it is nested.
struct Position {
  double x, y;
};
constexpr Position SpritePosition(const Part& part) {
  double x = (part.ax - kRootX) / kPixelsPerUnit, y = (kRootY - part.ay) / kPixelsPerUnit;
  std::string_view path = part.holder;
  if (const auto slash = path.rfind('/'); slash != std::string_view::npos) {
    const Part& parent = PartAt(path.substr(0, slash));
    x -= (parent.ax - kRootX) / kPixelsPerUnit;
    y -= (kRootY - parent.ay) / kPixelsPerUnit;
  }
  return {x, y};
}
/// The canvas holder's anchored position, reference pixels from the bottom
/// centre (nested holders: from their parent's pivot).
constexpr Position UiPosition(const Part& part) {
  double x = part.ax - kRootX, y = kRootY - part.ay;
  std::string_view path = part.uiHolder;
  if (const auto slash = path.rfind('/'); slash != std::string_view::npos) {
    for (const Part& p : kParts)
      if (path.substr(0, slash) == p.uiHolder) {
        x -= p.ax - kRootX;
        y -= kRootY - p.ay;
        break;
      }
  }
  return {x, y};
}

}  // namespace bs::avatar
