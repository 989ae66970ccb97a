// RectTransform: the rectangle of a UI object, placed inside its parent's
// rectangle by anchors, pivot, anchored position and size delta.
//
// Canvas space: a root Canvas covers the screen; inside it, units are
// reference pixels (screen pixels divided by the canvas scale), x right, y up.
// Rectangles are computed on demand from the current values, so a change is
// visible at once to hit tests and layout. The layout pass copies the
// computed position into the object's Transform each frame so that code
// reading transform().position() sees canvas-world pixels (y up from the
// bottom-left of the screen).
// Needs: a root Canvas above the object for anything screen-related.
// Limits: move UI objects through anchoredPosition, not through the
// Transform's position (the layout pass overwrites it); rotation and scale
// come from the Transform as usual.
#pragma once
#include <array>

#include "engine/core/object.h"

namespace bs {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
  BS_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  /// Pivot position relative to the anchor reference point.
  Vec2 anchoredPosition{};
  /// Size minus the distance between the anchors.
  Vec2 sizeDelta{100, 100};

  /// Local rectangle (x, y = lower-left corner relative to the pivot).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  /// Rectangle of the parent in the parent's local space (zero when none).
  Rect ParentRect() const;
  /// Position of the pivot in the parent's local space.
  Vec2 LocalPositionInParent() const;

  /// Lower-left corner relative to the lower-left anchor.
  Vec2 offsetMin() const;
  /// Upper-right corner relative to the upper-right anchor.
  Vec2 offsetMax() const;
  /// Moves the lower-left corner, keeping the upper-right one.
  void setOffsetMin(Vec2 v);
  /// Moves the upper-right corner, keeping the lower-left one.
  void setOffsetMax(Vec2 v);
  /// Makes the size along `axis` equal `size` with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Stretches over the whole parent (anchors 0..1, offsets 0).
  void FillParent();

  /// Maps local points to canvas-world pixels (y up from the screen's bottom-left).
  Affine2D LocalToCanvas() const;
  /// Rectangle corners in screen pixels (top-left origin, y down):
  /// lower-left, upper-left, upper-right, lower-right of the local rect.
  std::array<Vec2, 4> ScreenCorners() const;
  /// Screen bounding box (x, y = top-left corner, y down).
  Rect ScreenRect() const;
  /// Local point under a screen pixel.
  Vec2 ScreenToLocal(Vec2 screenPx) const;
  /// Whether a screen pixel lies inside the rectangle.
  bool ContainsScreenPoint(Vec2 screenPx) const;
  /// The root canvas above (or on) this object, or null.
  Canvas* canvas() const;

  /// "screenRect": [x, y, w, h] in screen pixels, top-left origin.
  void DescribeState(nlohmann::json& out) const override;
};

/// Maps local points of any object under a canvas to canvas-world pixels;
/// outside any canvas it is the plain world transform.
Affine2D UiLocalToCanvas(const Transform& t);
/// Local matrix of one object as the UI sees it (rect position for
/// RectTransforms, the Transform position otherwise).
Affine2D UiLocalMatrix(const Transform& t);
/// The root canvas above (or on) an object, or null.
Canvas* FindRootCanvas(const Transform& t);
/// Canvas-world pixels to screen pixels for a screen of height h.
inline Vec2 CanvasToScreen(Vec2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }
/// Axis-aligned screen box of four screen points.
Rect BoundsOf(const std::array<Vec2, 4>& pts);
/// Gives an object a RectTransform if it has none; returns it.
RectTransform* EnsureRectTransform(GameObject& go);
/// Creates an object with a RectTransform under `parent` (root when null).
GameObject* CreateUiObject(World& world, std::string name, Transform* parent);

}  // namespace bs
