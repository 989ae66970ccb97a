// Camera component: an orthographic view of the world (y up). The view's
// height is 2 * orthographicSize world units; its width follows the screen's
// aspect. The main camera draws the world pass; screen coordinates are window
// pixels with the origin top-left and y down, like Input.
// Limits: the camera's rotation and scale are ignored (2D game).
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/batch.h"

namespace bs {

class World;

class Camera final : public Component {
  BS_COMPONENT(Camera)
 public:
  /// Half the view height in world units (3.6 shows the 720-pixel reference at 100 px/unit).
  float orthographicSize = 3.6f;
  Color background{0.19f, 0.30f, 0.47f, 1};
  /// Clear the target with the background before drawing.
  bool clearBackground = true;
  /// The one the world pass draws through (the first active with isMain).
  bool isMain = true;

  /// The first active, enabled camera with isMain; null when none.
  static Camera* Main(World& world);

  /// World point under a screen pixel of `screenSize` (z = 0).
  Vec3 ScreenToWorld(Vec2 screenPx, Vec2 screenSize) const;
  /// Screen pixel over a world point, for a screen of `screenSize`.
  Vec2 WorldToScreen(Vec3 worldPos, Vec2 screenSize) const;
  /// Same, against the world's screen size.
  Vec3 ScreenToWorld(Vec2 screenPx) const;
  Vec2 WorldToScreen(Vec3 worldPos) const;
  /// The world rectangle the camera sees on a target of this size.
  Rect ViewRect(Vec2 targetSize) const;
  /// The batch view for a target of this size.
  View ViewFor(Vec2 targetSize) const;
  /// The batch view for a sub-rectangle of the screen (pixels, top-left origin).
  View ViewForScreenRect(Rect screenPx, Vec2 screenSize) const;
};

}  // namespace bs
