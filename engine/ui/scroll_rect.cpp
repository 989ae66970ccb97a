/*
 * Moves a content rectangle in response to drags, and keeps it gliding or springing back between
 * them. UpdateBounds expresses view and content in the viewport's local space, and the other steps
 * measure against those cached bounds, so it has to run after anything moves. The drag handlers
 * set the position directly from the pointer, while Update samples the speed during a drag and
 * applies spring, inertia or clamping once it ends. Update also compares the result with the last
 * recorded state to decide whether to fire onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace bs {

namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overscroll shows: grows ever slower the further the finger pulls.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = over < 0 ? -1.f : 1.f;
  // Approaches viewSize but does not pass it: in a view of 100, a pull of 100 shows as (1 - 1 /
  // 1.55) * 100, about 35.5.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// Critically damped spring toward target; `vel` carries the speed between frames.
float SpringDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x), which stays stable for long frames.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the result has passed the target from either side; stopping there also drops the
  // speed, so the spring doesn't swing back.
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    vel = 0;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::CursorInView(Vec2 screenPx) const {
  RectTransform* v = viewRect();
  return v ? v->ScreenToLocal(screenPx) : Vec2{};
}

void ScrollRect::UpdateBounds() {
  RectTransform* v = viewRect();
  if (!v || !content) return;
  Rect vr = v->rect();
  view_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  Affine2D toView = v->LocalToCanvas().Inverse() * content->LocalToCanvas();
  Rect cr = content->rect();
  // Two opposite corners are enough because no rotation is expected; the min and max below handle
  // a negative scale.
  Vec2 a = toView.Apply(Vec2{cr.x, cr.y}), b = toView.Apply(Vec2{cr.x + cr.width, cr.y + cr.height});
  content_ = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  // Content smaller than the view behaves as if it filled it, placed by its pivot.
  for (int ax = 0; ax < 2; ++ax) {
    // Content of 200 in a view of 300 grows by 100: pivot 0.5 adds 50 on both sides, while pivot 1
    // adds it all at the low end and so pins the content to the top or right.
    float diff = At(view_.size(), ax) - At(content_.size(), ax);
    if (diff > 0) {
      float p = At(content->pivot, ax);
      At(content_.min, ax) -= diff * p;
      At(content_.max, ax) += diff * (1 - p);
    }
  }
}

// Returns the correction that would bring the content back over the view after moving it by
// `delta`. With view 0..300 and content 0..500, a delta of 40 gives -40 and a delta of -230 gives
// 30. UpdateBounds makes the content at least as large as the view, so both ends can't be short at
// once.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  bool on[2] = {horizontal, vertical};
  for (int ax = 0; ax < 2; ++ax) {
    if (!on[ax]) continue;
    float mn = At(content_.min, ax) + At(delta, ax), mx = At(content_.max, ax) + At(delta, ax);
    float maxOffset = At(view_.max, ax) - mx;
    float minOffset = At(view_.min, ax) - mn;
    if (minOffset < -0.001f) At(offset, ax) = minOffset;
    else if (maxOffset > 0.001f) At(offset, ax) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  if (!content) return;
  Vec2 cur = content->anchoredPosition;
  if (horizontal) cur.x = anchored.x;
  if (vertical) cur.y = anchored.y;
  content->anchoredPosition = cur;
  // Refreshes the bounds at once so that later reads match the new position.
  UpdateBounds();
}

Vec2 ScrollRect::normalizedPosition() const {
  // The cast is there because reading the position refreshes the cached bounds.
  auto* self = const_cast<ScrollRect*>(this);
  self->UpdateBounds();
  Vec2 out;
  for (int ax = 0; ax < 2; ++ax) {
    float hidden = At(content_.size(), ax) - At(view_.size(), ax);
    float fromMin = At(view_.min, ax) - At(content_.min, ax);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    // Otherwise content -50..450 in view 0..300 gives 50 / 200 = 0.25, and overscroll can give
    // values outside 0..1.
    if (hidden <= 0.001f) At(out, ax) = fromMin > 0.001f ? 1.f : 0.f;
    else At(out, ax) = fromMin / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(float value, Axis axis) {
  if (!content) return;
  int ax = static_cast<int>(axis);
  UpdateBounds();
  float hidden = At(content_.size(), ax) - At(view_.size(), ax);
  // Inverts normalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50 below the
  // view's. The value isn't clamped, and the horizontal and vertical switches aren't consulted.
  float targetMin = At(view_.min, ax) - value * hidden;
  float delta = targetMin - At(content_.min, ax);
  if (std::abs(delta) > 0.01f) {
    At(content->anchoredPosition, ax) += delta;
    UpdateBounds();
  }
}

void ScrollRect::setNormalizedPosition(Vec2 v) {
  SetNormalizedPosition(v.x, Axis::Horizontal);
  SetNormalizedPosition(v.y, Axis::Vertical);
}

void ScrollRect::OnInitializeDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  cursorStart_ = CursorInView(e.position);
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
  onBeginDrag(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Measured from the start of the drag and not added up per event, so earlier rubber-band
  // corrections don't accumulate.
  Vec2 pos = contentStart_ + (CursorInView(e.position) - cursorStart_);
  Vec2 offset = CalculateOffset(pos - content->anchoredPosition);
  pos += offset;
  if (movementType == MovementType::Elastic) {
    // The offset has already put the content back on its edge; subtracting the damped amount lets
    // it out again in the direction of the pull.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view_.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view_.size().y);
  }
  SetContentPosition(pos);
  onDrag(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  // The velocity is kept, so Update carries on with the glide.
  dragging_ = false;
  onEndDrag(e);
}

void ScrollRect::OnDisable() {
  // Later drag events are ignored until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Update() {
  if (!content) return;
  float dt = world().time().unscaledDeltaTime;
  UpdateBounds();
  // Also guards the division by dt in the speed sample below.
  if (dt > 0) {
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 pos = content->anchoredPosition;
      bool on[2] = {horizontal, vertical};
      for (int ax = 0; ax < 2; ++ax) {
        float& v = At(velocity_, ax);
        if (!on[ax]) { v = 0; continue; }
        // Out of bounds, the spring takes over from inertia and works from the same velocity, so a
        // glide runs smoothly into the rebound.
        if (movementType == MovementType::Elastic && At(offset, ax) != 0) {
          float p = At(pos, ax);
          At(pos, ax) = SpringDamp(p, p + At(offset, ax), v, elasticity, dt);
          if (std::abs(v) < 1) v = 0;
        } else if (inertia) {
          // The exponent makes the slowdown independent of frame rate: at 0.135, half a second
          // leaves about 0.37 of the speed.
          v *= std::pow(decelerationRate, dt);
          if (std::abs(v) < 1) v = 0;
          At(pos, ax) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        // The bounds still describe the old position, so the planned move is passed as the delta
        // and cut back before it is applied.
        Vec2 off = CalculateOffset(pos - content->anchoredPosition);
        pos += off;
      }
      SetContentPosition(pos);
    }
    if (dragging_ && inertia && havePrev_) {
      Vec2 fresh = (content->anchoredPosition - prevPosition_) / dt;
      // Blends in the latest speed to smooth jitter: a frame of 0.02 s counts for 20 %, one of 0.1
      // s or longer replaces the old value.
      velocity_ = Lerp(velocity_, fresh, std::min(1.f, dt * 10));
    }
  }
  bool changed = !havePrev_ || content->anchoredPosition != prevPosition_ ||
                 view_.min != prevView_.min || view_.max != prevView_.max ||
                 content_.min != prevContent_.min || content_.max != prevContent_.max;
  if (changed) {
    bool first = !havePrev_;
    prevPosition_ = content->anchoredPosition;
    prevView_ = view_;
    prevContent_ = content_;
    havePrev_ = true;
    // The first frame just records a baseline. State is saved before the event fires, so a
    // listener that moves the content is noticed in the next Update.
    if (!first) onValueChanged(normalizedPosition());
  }
}

}  // namespace bs
