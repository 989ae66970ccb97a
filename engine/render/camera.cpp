/*
 * Converts between window pixels and world units for an orthographic camera. The conversions build
 * on ViewRect, which derives the visible world rectangle from the camera's position and
 * half-height, so a change there moves drawing and picking together. Pixel y runs down while world
 * y runs up, so the pixel conversions measure y from the rectangle's top edge.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace bs {

Camera* Camera::Main(World& world) {
  for (Camera* c : world.FindComponents<Camera>())
    if (c->isMain && c->isActiveAndEnabled()) return c;
  return nullptr;
}

Rect Camera::ViewRect(Vec2 targetSize) const {
  const float h = 2.f * orthographicSize;
  const float aspect = targetSize.y > 0 ? targetSize.x / targetSize.y : 1.f;
  const float w = h * aspect;
  const Vec3 p = transform().position();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

View Camera::ViewFor(Vec2 targetSize) const {
  const Rect r = ViewRect(targetSize);
  return {r.x, r.x + r.width, r.y, r.y + r.height};
}

// Scales by the whole screen's view, so the part keeps its magnification: with half-height 3.6,
// the camera at the origin and a 1280x720 screen, pixels (0, 0, 640, 360) give left -6.4, right 0,
// bottom 0, top 3.6.
View Camera::ViewForScreenRect(Rect px, Vec2 screenSize) const {
  const Rect r = ViewRect(screenSize);
  const float sx = r.width / screenSize.x, sy = r.height / screenSize.y;
  const float left = r.x + px.x * sx;
  const float top = r.y + r.height - px.y * sy;
  return {left, left + px.width * sx, top - px.height * sy, top};
}

Vec3 Camera::ScreenToWorld(Vec2 px, Vec2 screenSize) const {
  if (screenSize.x <= 0 || screenSize.y <= 0) return {};
  const Rect r = ViewRect(screenSize);
  return {r.x + px.x / screenSize.x * r.width, r.y + r.height - px.y / screenSize.y * r.height, 0};
}

Vec2 Camera::WorldToScreen(Vec3 p, Vec2 screenSize) const {
  const Rect r = ViewRect(screenSize);
  if (r.width <= 0 || r.height <= 0) return {};
  return {(p.x - r.x) / r.width * screenSize.x, (r.y + r.height - p.y) / r.height * screenSize.y};
}

Vec3 Camera::ScreenToWorld(Vec2 px) const { return ScreenToWorld(px, world().screenSize()); }
Vec2 Camera::WorldToScreen(Vec3 p) const { return WorldToScreen(p, world().screenSize()); }

}  // namespace bs
