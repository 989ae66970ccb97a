/*
 * Turns scene components into batch geometry: a local quad or mesh is carried into world space by
 * the object's transform and handed to a DrawBatch with its material and mask mode. Enabling a
 * component tracks it with the world's Renderer, and DrawsBefore gives the order between two sort
 * keys. SpriteRenderer and SpriteMask build their corners with one shared helper, and the same
 * corners feed the screen rectangle in their state dumps.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace bs {

namespace {
std::atomic<std::uint64_t> g_serial{1};

// Local quad of a sprite around its pivot, in world units: BL, BR, TR, TL.
void LocalCorners(const Sprite& s, bool flipX, bool flipY, Vec2 out[4]) {
  const Vec2 size = s.worldSize();
  // With size.x 4 and pivot.x 0.25 the edges are -1 and 3; flipX makes them 1 and -3. The "left"
  // corners then lie on the right, and since Draw assigns texture coordinates by corner index, the
  // image comes out mirrored.
  float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
  // Flips mirror about the pivot, so a flipped sprite stays in place.
  if (flipX) { x0 = -x0; x1 = -x1; }
  if (flipY) { y0 = -y0; y1 = -y1; }
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y1};
}

void ScreenRectOf(const Component& c, const Vec2 corners[4], nlohmann::json& out) {
  Camera* cam = Camera::Main(c.world());
  // Without a main camera the screenRect key is left out of the dump.
  if (!cam) return;
  const Vec2 screen = c.world().screenSize();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = cam->WorldToScreen(Vec3(corners[i]), screen);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  out["screenRect"] = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

bool DrawsBefore(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // further back (higher z) first
  // The serial, taken from a shared counter at construction, settles full ties, so equal layer,
  // order and z still give a fixed draw order.
  return a.serial < b.serial;
}

SortedRenderer::SortedRenderer() : serial_(g_serial++) {}

void SortedRenderer::OnEnable() { world().Service<Renderer>().Track(this); }
void SortedRenderer::OnDisable() {
  // The lookup is checked for null, so teardown also works in a world without a Renderer.
  if (auto* r = world().FindService<Renderer>()) r->Untrack(this);
}
void SortedRenderer::OnDestroy() {
  if (auto* r = world().FindService<Renderer>()) r->Untrack(this);
}

// ---- SpriteRenderer ----

void SpriteRenderer::SetSprite(SpriteRef s) {
  // The name has to be read before s is moved from.
  spriteName = s ? s->name : std::string();
  sprite = std::move(s);
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  if (!sprite) return false;
  LocalCorners(*sprite, flipX, flipY, out);
  const Affine2D& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
  return true;
}

Rect SpriteRenderer::WorldBounds() const {
  Vec2 c[4];
  if (!WorldCorners(c)) {
    const Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(DrawBatch& batch) const {
  Vec2 c[4];
  if (!sprite || !sprite->texture || !WorldCorners(c)) return;
  float u0, v0, u1, v1;
  sprite->Uvs(u0, v0, u1, v1);
  const Vertex v[4] = {{c[0], {u0, v1}, color},
                       {c[1], {u1, v1}, color},
                       {c[2], {u1, v0}, color},
                       {c[3], {u0, v0}, color}};
  batch.SetMaskMode(maskInteraction);
  batch.Quad(sprite->texture, v, material);
}

void SpriteRenderer::DescribeState(nlohmann::json& out) const {
  out["sprite"] = spriteName;
  Vec2 c[4];
  if (WorldCorners(c)) ScreenRectOf(*this, c, out);
}

// ---- SpriteMask ----

void SpriteMask::SetSprite(SpriteRef s) {
  spriteName = s ? s->name : std::string();
  sprite = std::move(s);
}

bool SpriteMask::WorldCorners(Vec2 out[4]) const {
  if (!sprite) return false;
  LocalCorners(*sprite, false, false, out);
  const Affine2D& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
  return true;
}

void SpriteMask::DescribeState(nlohmann::json& out) const {
  out["sprite"] = spriteName;
  Vec2 c[4];
  if (WorldCorners(c)) ScreenRectOf(*this, c, out);
}

// ---- MeshRenderer ----

void MeshRenderer::Draw(DrawBatch& batch) const {
  const std::size_t n = mesh.positions.size();
  // Indices are 16 bits wide, so a mesh with more vertices is skipped whole.
  if (n == 0 || mesh.indices.empty() || n > 65535) return;
  const Affine2D& m = transform().localToWorld();
  std::vector<Vertex> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    v[i].pos = m.Apply(mesh.positions[i]);
    // Uv and colour lists shorter than the positions are filled up with (0,0) and white.
    v[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    v[i].color = (i < mesh.colors.size() ? mesh.colors[i] : Color::White()) * color;
  }
  batch.SetMaskMode(maskInteraction);
  batch.Mesh(texture, v, mesh.indices, material);
}

}  // namespace bs
