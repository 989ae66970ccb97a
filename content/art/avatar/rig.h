// The avatar rig: every avatar part is drawn in one shared figure drawing
// (y down, 100 px per world unit) and cut out around its holder's anchor, so
// parts line up wherever the holders are placed at these anchors.
#pragma once
#include <string>
#include <string_view>

#include "content/art/avatar/draw.h"
#include "wardrobe/avatar/avatar_parts.h"

namespace bs::art::rig {

// Avatar root: the ground point between the feet.
inline constexpr double kRootX = avatar::kRootX, kRootY = avatar::kRootY;

// Head (face ellipse) the head parts are drawn around.
inline constexpr double kHeadX = 160, kHeadY = 128, kHeadRx = 80, kHeadRy = 76;
inline constexpr double kEyeY = 142, kEyeDx = 34;  // eye centres at kHeadX +- kEyeDx
inline constexpr double kBrowY = 106;
inline constexpr double kNoseY = 163;
inline constexpr double kLipY = 183;
inline constexpr double kEarDx = 84, kEarY = 150;  // ear centres; lobes ~12 px lower
inline constexpr double kCheekDx = 50, kCheekY = 170;

// Body.
inline constexpr double kNeckY = 208;
inline constexpr double kShoulderY = 216, kShoulderDx = 38;
inline constexpr double kHemY = 298;
inline constexpr double kWaistY = 284;
inline constexpr double kLegDx = 17;  // leg centre lines at kHeadX +- kLegDx
inline constexpr double kAnkleY = 404;
inline constexpr double kHandDx = 58, kHandY = 290;

struct Holder {
  const char* name;
  double ax, ay;  // anchor in figure coordinates
  Box box;        // default sprite canvas in figure coordinates
};

// Anchors and canvases come from the avatar's parts table, so the art is cut
// around the very points the avatar's holders sit at.
constexpr Holder HolderOf(std::string_view holder, const char* name) {
  const avatar::Part& p = avatar::PartAt(holder);
  return {name, p.ax, p.ay, {p.canvas.x, p.canvas.y, p.canvas.w, p.canvas.h}};
}

inline constexpr Holder kFace = HolderOf("face", "face");
inline constexpr Holder kEyes = HolderOf("eye", "eye");
inline constexpr Holder kBrow = HolderOf("eyebrow", "eyebrow");
inline constexpr Holder kNose = HolderOf("nose", "nose");
inline constexpr Holder kLip = HolderOf("lip", "lip");
inline constexpr Holder kDecor = HolderOf("facedecor", "facedecor");
inline constexpr Holder kHair = HolderOf("hair", "hair");
inline constexpr Holder kHairBack = HolderOf("hair/hair2", "hair2");
inline constexpr Holder kHat = HolderOf("hat", "hat");
inline constexpr Holder kGlasses = HolderOf("glasses", "glasses");
inline constexpr Holder kEarrings = HolderOf("earrings", "earrings");
inline constexpr Holder kNecklace = HolderOf("necklace", "necklace");
inline constexpr Holder kTop = HolderOf("top", "top");
inline constexpr Holder kPants = HolderOf("pants", "pants");
inline constexpr Holder kShoes = HolderOf("shoes", "shoes");
inline constexpr Holder kBody = HolderOf("body", "body");

using avatar::SpriteOf;

}  // namespace bs::art::rig
