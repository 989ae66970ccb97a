// The avatar rig: every avatar part is drawn in one shared figure drawing
// (y down, 100 px per world unit) and cut out around its holder's anchor, so
// parts line up wherever the holders are placed at these anchors.
#pragma once
#include "content/art/avatar/draw.h"

namespace bs::art::rig {

// Avatar root: the ground point between the feet.
inline constexpr double kRootX = 160, kRootY = 430;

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

// Anchors and canvases per holder.
inline constexpr Holder kFace{"face", 160, 128, {60, 44, 200, 172}};
inline constexpr Holder kEyes{"eye", 160, 142, {96, 106, 128, 72}};
inline constexpr Holder kBrow{"eyebrow", 160, 106, {98, 84, 124, 40}};
inline constexpr Holder kNose{"nose", 160, 163, {138, 148, 44, 32}};
inline constexpr Holder kLip{"lip", 160, 183, {126, 166, 68, 38}};
inline constexpr Holder kDecor{"facedecor", 160, 150, {78, 96, 164, 106}};
inline constexpr Holder kHair{"hair", 160, 128, {52, 8, 216, 196}};
inline constexpr Holder kHairBack{"hair2", 160, 128, {44, 14, 232, 262}};
inline constexpr Holder kHat{"hat", 160, 128, {36, -34, 248, 168}};
inline constexpr Holder kGlasses{"glasses", 160, 142, {86, 112, 148, 62}};
inline constexpr Holder kEarrings{"earrings", 160, 150, {58, 140, 204, 76}};
inline constexpr Holder kNecklace{"necklace", 160, 212, {112, 196, 96, 82}};
inline constexpr Holder kTop{"top", 160, 255, {74, 190, 172, 126}};
inline constexpr Holder kPants{"pants", 160, 330, {110, 276, 100, 140}};
inline constexpr Holder kShoes{"shoes", 160, 420, {102, 380, 116, 54}};
inline constexpr Holder kBody{"body", 160, 300, {74, 186, 172, 232}};

}  // namespace bs::art::rig
