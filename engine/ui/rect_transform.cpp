/*
 * Computes where a UI rectangle lies from its anchors, pivot, offsets and parent, and maps it to
 * and from screen pixels. Sizes recurse upward: rect() asks ParentRect(), which asks the parent's
 * rect(), until a root canvas or a parent without a rectangle ends the chain. Positions build on
 * that, as UiLocalMatrix turns each object's place into a matrix and UiLocalToCanvas multiplies
 * them from the canvas down. Screen functions add a y flip, since canvas space runs up and screen
 * space down.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace bs {

namespace {
Canvas* RootCanvasOn(const GameObject& go) {
  Canvas* c = go.GetComponent<Canvas>();
  return (c && c->isRootCanvas()) ? c : nullptr;
}
}  // namespace

Rect RectTransform::ParentRect() const {
  const Transform* p = transform().parent();
  if (!p) return {};
  if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) return prt->rect();
  if (Canvas* c = RootCanvasOn(*p->gameObject())) return c->rect();
  // A zero rectangle makes the anchors contribute nothing, so the child's size is then just its
  // sizeDelta.
  return {};
}

Rect RectTransform::rect() const {
  // A root canvas dictates the rectangle, so this object's own anchors and sizeDelta are ignored.
  if (Canvas* c = RootCanvasOn(gameObject())) return c->rect();
  Rect pr = ParentRect();
  Vec2 span{(anchorMax.x - anchorMin.x) * pr.width, (anchorMax.y - anchorMin.y) * pr.height};
  // Anchors 0..1 in a parent 800 wide with sizeDelta -20 give 780; with pivot 0.5 the left edge is
  // then at -390.
  Vec2 sz = span + sizeDelta;
  return {-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y};
}

Vec2 RectTransform::LocalPositionInParent() const {
  if (Canvas* c = RootCanvasOn(gameObject())) {
    Affine2D p = c->Placement();
    return {p.tx, p.ty};
  }
  Rect pr = ParentRect();
  Vec2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  Vec2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  // The reference point lies between the anchors in proportion to the pivot. In a parent 800 wide
  // with its pivot at the centre, both anchors at 0 and anchoredPosition 30 give -400 + 30 = -370.
  return {amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
          amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Shrinking the size by d and moving the pivot by d * (1 - pivot) holds the other corner still.
// With size 100, position 60 and pivot 0.5 the offsets are 10 and 110; setting 30 gives size 80,
// position 70 and still 110.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect pr = ParentRect();
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  setOffsetMin({0, 0});
  setOffsetMax({0, 0});
}

Affine2D RectTransform::LocalToCanvas() const { return UiLocalToCanvas(transform()); }

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  Affine2D m = LocalToCanvas();
  Rect r = rect();
  float h = world().screenSize().y;
  return {CanvasToScreen(m.Apply(Vec2{r.x, r.y}), h),
          CanvasToScreen(m.Apply(Vec2{r.x, r.y + r.height}), h),
          CanvasToScreen(m.Apply(Vec2{r.x + r.width, r.y + r.height}), h),
          CanvasToScreen(m.Apply(Vec2{r.x + r.width, r.y}), h)};
}

Rect RectTransform::ScreenRect() const { return BoundsOf(ScreenCorners()); }

Vec2 RectTransform::ScreenToLocal(Vec2 screenPx) const {
  float h = world().screenSize().y;
  // Undoes ScreenCorners in reverse order: the y flip first, then the matrix. Pixel y 100 on a
  // screen 720 high is canvas y 620.
  return LocalToCanvas().Inverse().Apply(Vec2{screenPx.x, h - screenPx.y});
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const {
  // Testing in local space follows the rotated shape, which the ScreenRect box would overstate.
  return rect().Contains(ScreenToLocal(screenPx));
}

Canvas* RectTransform::canvas() const { return FindRootCanvas(transform()); }

void RectTransform::DescribeState(nlohmann::json& out) const {
  Rect r = ScreenRect();
  out["screenRect"] = {r.x, r.y, r.width, r.height};
}

Affine2D UiLocalMatrix(const Transform& t) {
  Vec2 pos = t.localPosition().xy();
  if (auto* rt = t.gameObject()->GetComponent<RectTransform>()) pos = rt->LocalPositionInParent();
  // A root canvas's placement replaces the whole matrix, including the Transform's rotation and
  // scale.
  if (Canvas* c = RootCanvasOn(*t.gameObject())) return c->Placement();
  Vec3 s = t.localScale();
  return Affine2D::TRS(Vec3{pos, 0}, t.localEulerAngles().z, {s.x, s.y});
}

namespace {
// Only called below a root canvas, so the walk always ends on one.
Affine2D ChainToCanvas(const Transform& t) {
  if (RootCanvasOn(*t.gameObject())) return UiLocalMatrix(t);
  // The parent's matrix stands on the left so that the object's own is applied to the point first.
  return ChainToCanvas(*t.parent()) * UiLocalMatrix(t);
}
}  // namespace

Affine2D UiLocalToCanvas(const Transform& t) {
  if (!FindRootCanvas(t)) return t.localToWorld();
  return ChainToCanvas(t);
}

Canvas* FindRootCanvas(const Transform& t) {
  Canvas* found = nullptr;
  for (const Transform* p = &t; p; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

Rect BoundsOf(const std::array<Vec2, 4>& pts) {
  // Starts from a real point, not from zero, which would stretch the box to the origin.
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* EnsureRectTransform(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return rt;
  return go.AddComponent<RectTransform>();
}

GameObject* CreateUiObject(World& world, std::string name, Transform* parent) {
  GameObject* go = world.CreateObject(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace bs
