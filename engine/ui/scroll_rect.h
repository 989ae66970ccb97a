// ScrollRect: a content rectangle moved inside a viewport by dragging, with
// inertia, elastic or clamped ends, and a normalised position per axis
// (0 = left/bottom end shown, 1 = right/top end shown).
// RectMask: clips the drawing and hit tests of its children to its rectangle.
//
// Game code can subclass ScrollRect (the drag handlers are virtual; call the
// base) or listen to onBeginDrag/onDrag/onEndDrag to tell taps, scrolls and
// drag-outs apart; onValueChanged reports the normalised position whenever
// the content or the bounds moved since the last frame.
// Needs: content and viewport RectTransforms under the same canvas (the
// viewport defaults to the ScrollRect's own object). Limits: the content is
// assumed unrotated relative to the viewport.
#pragma once
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace bs {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializeDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  BS_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic spring takes to bring the content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Clip the content's drawing and hits to the viewport.
  bool clipToViewport = true;

  Event<Vec2> onValueChanged;
  Event<const PointerEventData&> onBeginDrag;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onEndDrag;

  /// Both axes, 0..1 (see the header).
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetNormalizedPosition(float value, Axis axis);
  /// Content speed in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  /// Stops gliding.
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }
  /// The rect that clips (viewport, or own rect).
  RectTransform* viewRect() const;

  void OnInitializeDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Bounds { Vec2 min, max; Vec2 size() const { return max - min; } };
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  Vec2 CursorInView(Vec2 screenPx) const;
  Bounds view_{}, content_{};
  Bounds prevView_{}, prevContent_{};
  Vec2 prevPosition_{};
  bool havePrev_ = false;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 cursorStart_{}, contentStart_{};
};

/// Clips children to this object's rectangle (screen-aligned).
class RectMask final : public Component {
  BS_COMPONENT(RectMask)
};

}  // namespace bs
