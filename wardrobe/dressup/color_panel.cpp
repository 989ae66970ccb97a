/*
 * Turns a press on the colour disc into a colour. Update decides whether a press began on the disc
 * and passes touch points to MoveTip, which places the marker, asks ColorAt for the texel there
 * and raises GetColor. The texture is read back once, at the first lookup, and kept for later
 * ones.
 */
#include "wardrobe/dressup/color_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

// Called from Start and at the top of every Update; the flag lets the work happen once, whichever
// comes first.
void ColorPanel::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  auto* circle = GetComponent<CircleCollider>();
  if (!circle) {
    CircleColliderSettings s;
    s.isSensor = true;
    // An added sensor gets half the sprite's width as its radius, so the touch area meets the
    // disc's edge.
    if (auto* r = GetComponent<SpriteRenderer>(); r && r->sprite) s.radius = r->sprite->worldSize().x / 2;
    circle = gameObject().AddComponent<CircleCollider>(s);
  }
  // A sensor radius of 1.5 on an object scaled by 2 gives 3 world units.
  radius = circle->radius() * transform().lossyScale().x;
  if (auto* r = GetComponent<SpriteRenderer>()) tex = r->sprite;
}

std::optional<Color> ColorPanel::ColorAt(Vec2 local) {
  const Sprite* s = tex.get();
  if (!s || !s->texture) return std::nullopt;
  if (!read_) {
    pixels_ = s->texture->ReadPixels();
    // Set even if the read gave nothing, so a failed read is not repeated on every move.
    read_ = true;
  }
  if (pixels_.empty()) return std::nullopt;
  // Rows run top first; local y runs up from the pivot.
  const int x = int(s->rect.x + s->pivot.x * s->rect.width) + int(std::trunc(local.x * s->pixelsPerUnit));
  // Finds the pivot's texel, then steps away from it. For a rectangle at (100, 40) of 200 by 200,
  // a centred pivot and 100 pixels per unit, the local point (0.5, 0.25) gives x = 200 + 50 = 250
  // and y = 140 - 25 = 115.
  const int y = int(s->rect.y + (1 - s->pivot.y) * s->rect.height) - int(std::trunc(local.y * s->pixelsPerUnit));
  // The sprite's own rectangle is tested as well as the image, because a texel beyond it may
  // belong to a neighbour in the atlas.
  if (x < int(s->rect.x) || y < int(s->rect.y) || x >= int(s->rect.x + s->rect.width) ||
      y >= int(s->rect.y + s->rect.height) || x >= pixels_.width || y >= pixels_.height)
    return std::nullopt;
  const std::uint8_t* p = pixels_.At(x, y);
  return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void ColorPanel::MoveTip(Vec2 worldPoint) {
  GameObject* marker = tip.get();
  Vec2 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0}).xy();
  if (marker) {
    marker->transform().setPosition({worldPoint.x, worldPoint.y, marker->transform().position().z});
    // The marker is a child of the disc, so its local position is already in the disc's units. The
    // converted touch point is used when there is no marker.
    local = marker->transform().localPosition().xy();
  }
  // With no listener the texture need not be read at all.
  if (GetColor.Empty()) return;
  if (auto c = ColorAt(local)) GetColor(*c);
}

void ColorPanel::Update() {
  SetUp();
  const Input& in = world().input();
  if (in.PointerUp()) {
    isOnIt = false;
    return;
  }
  if (!in.PointerDown() && !(in.PointerHeld() && isOnIt)) return;
  Camera* cam = Camera::Main(world());
  if (!cam) return;
  const Vec2 p = cam->ScreenToWorld(in.PointerPosition()).xy();
  if (in.PointerDown()) {
    const PhysicsWorld* physics = world().FindService<PhysicsWorld>();
    const auto* mine = GetComponent<Collider>();
    isOnIt = false;
    // A ray of zero length gathers the colliders at the point. The disc counts as hit wherever it
    // stands in the list, even if another collider lies over it.
    if (physics)
      for (Collider* hit : physics->RaycastAll(p, {0, 0}, 0))
        if (hit == mine) isOnIt = true;
    if (isOnIt) MoveTip(p);
    return;
  }
  const Vec3 centre = transform().position();
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  // Compares squares, so no root is needed: with radius 3, an offset of (2, 2) gives 8 against 9
  // and counts as inside. Outside, the marker waits where it is, and isOnIt stays set, so it
  // follows again when the finger returns.
  if (dx * dx + dy * dy <= radius * radius) MoveTip(p);
}

void RegisterColorPanel() {
  ComponentRegistry::Get().Register<ColorPanel>(Fields<ColorPanel>().Reference("tip", &ColorPanel::tip));
}

}  // namespace bs
