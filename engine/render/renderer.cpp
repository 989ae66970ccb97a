/*
 * Collects a world's visible renderers into one sorted list, records a whole frame of draws from
 * it, and touches the framebuffer only if that recording differs from the last one or the
 * destination no longer holds it. RenderFrame records the world, the overlays and then the layers
 * above them; DrawRecorded replays the result into the window or the frame target. The list in
 * items_ is shared by both world passes, so the lower pass has to run first. World captures skip
 * the recording and draw straight into their target.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/device.h"

namespace bs {

// One entry of the sorted world list. `tier` 1 puts ranged mask edges after
// everything of their (layer, order), so a range covers back < item <= front.
struct Renderer::Item {
  SortKey key;
  // For a range with back (0, 2) and front (0, 5), the opening edge sorts after the items of order
  // 2 and the closing edge after those of order 5, so orders 3 to 5 are masked.
  int tier = 0;
  enum Kind { Sprite, Mesh, Extra, MaskOn, MaskOff } kind = Sprite;
  const void* ptr = nullptr;
  // Index into extra_, used by Extra items only; their ptr stays null.
  std::size_t extra = 0;
};

namespace {
// The tier is compared before DrawsBefore, so depth and creation order cannot move a mask edge in
// among the items of its own order.
bool ItemBefore(const SortKey& a, int ta, const SortKey& b, int tb) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (ta != tb) return ta < tb;
  return DrawsBefore(a, b);
}

// Needs a sprite: the callers pick out masks that have one. The texture coordinates depend on the
// corner order of WorldCorners, with v1 going to the first two corners and v0 to the last two.
void MaskQuad(const SpriteMask& m, Vertex out[4]) {
  Vec2 c[4];
  m.WorldCorners(c);
  float u0, v0, u1, v1;
  m.sprite->Uvs(u0, v0, u1, v1);
  out[0] = {c[0], {u0, v1}, Color::White()};
  out[1] = {c[1], {u1, v1}, Color::White()};
  out[2] = {c[2], {u1, v0}, Color::White()};
  out[3] = {c[3], {u0, v0}, Color::White()};
}
}  // namespace

Renderer::Renderer(World& world) : world_(world) {
  // Index 0 must be Default, as SortingLayerIndex falls back to 0. overOverlays_ grows together
  // with layers_ so that one index serves both.
  layers_.push_back("Default");
  overOverlays_.push_back(false);
  world.AddSystem(Phase::Draw, SystemOrder::kScene, [this](World&) { RenderFrame(); });
}

Renderer::~Renderer() = default;

int Renderer::AddSortingLayer(const std::string& name) {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  layers_.push_back(name);
  overOverlays_.push_back(false);
  return static_cast<int>(layers_.size() - 1);
}

int Renderer::AddSortingLayerOverOverlays(const std::string& name) {
  const int i = AddSortingLayer(name);
  // This also moves an existing layer over the overlays; a later AddSortingLayer with the same
  // name does not move it back.
  overOverlays_[static_cast<std::size_t>(i)] = true;
  return i;
}

bool Renderer::IsOverOverlays(int index) const {
  // World drawables supply their own layer numbers, so an index out of range is possible; it
  // counts as below the overlays.
  return index >= 0 && static_cast<std::size_t>(index) < overOverlays_.size() && overOverlays_[index];
}

int Renderer::SortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i] == name) return static_cast<int>(i);
  // Runs for tracked renderers whenever the list is built, so without this memory one misspelt
  // name would log on each frame.
  if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
    warnedLayers_.emplace_back(name);
    LogWarning("render: unknown sorting layer '" + std::string(name) + "', drawing it as Default");
  }
  return 0;
}

int Renderer::AddOverlayPass(int order, OverlayFn fn) {
  // Overlay passes and world drawables draw from the same counter, so an id is never shared
  // between them.
  const int id = nextId_++;
  overlays_.push_back({id, order, std::move(fn)});
  // Stable, so passes of equal order run as registered: orders 10, 0, 10 become 0, first 10,
  // second 10.
  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlayPass(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

int Renderer::AddWorldDrawable(ProviderFn fn) {
  const int id = nextId_++;
  providers_.push_back({id, std::move(fn)});
  return id;
}

void Renderer::RemoveWorldDrawable(int id) {
  std::erase_if(providers_, [id](const Provider& p) { return p.id == id; });
}

void Renderer::Track(SortedRenderer* r) {
  // A second entry would draw the renderer twice.
  if (std::find(tracked_.begin(), tracked_.end(), r) == tracked_.end()) tracked_.push_back(r);
}

// tracked_ holds plain pointers that BuildWorldList dereferences, so a renderer has to be unlisted
// before it is destroyed.
void Renderer::Untrack(SortedRenderer* r) { std::erase(tracked_, r); }

std::size_t Renderer::BuildWorldList() {
  items_.clear();
  extra_.clear();
  for (SortedRenderer* r : tracked_) {
    if (!r->IsAlive() || !r->isActiveAndEnabled()) continue;
    const SortKey key{SortingLayerIndex(r->sortingLayer), r->sortingOrder, r->transform().position().z,
                      r->serial()};
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      if (s->sprite) items_.push_back({key, 0, Item::Sprite, s, 0});
    } else if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      items_.push_back({key, 0, Item::Mesh, m, 0});
    } else if (auto* k = dynamic_cast<SpriteMask*>(r); k && k->sprite && k->customRange) {
      // Both edges keep the mask's own z and serial. Only layer and order set the range, and a
      // range whose ends are equal ties completely, leaving the choice to the kind test in the
      // sort.
      SortKey back{SortingLayerIndex(k->backSortingLayer), k->backSortingOrder, key.z, key.serial};
      SortKey front{SortingLayerIndex(k->frontSortingLayer), k->frontSortingOrder, key.z, key.serial};
      items_.push_back({back, 1, Item::MaskOn, k, 0});
      items_.push_back({front, 1, Item::MaskOff, k, 0});
    }
  }
  for (auto& p : providers_) p.fn(extra_);
  for (std::size_t i = 0; i < extra_.size(); ++i) {
    const auto& e = extra_[i];
    // Entries without a draw function are dropped here, so DrawWorld can call `draw` unchecked.
    if (e.draw) items_.push_back({{e.layer, e.order, e.z, e.serial}, 0, Item::Extra, nullptr, i});
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (ItemBefore(a.key, a.tier, b.key, b.tier)) return true;
    if (ItemBefore(b.key, b.tier, a.key, a.tier)) return false;
    return a.kind == Item::MaskOn && b.kind == Item::MaskOff;  // an empty range opens then closes
  });
  return items_.size();
}

// items_ holds raw component pointers, so the components drawn in the world pass must still exist
// when the pass over the overlays reads the list again.
void Renderer::DrawWorld(DrawBatch& batch, const View& view, Vec2 targetPx, bool overOverlays) {
  // The pass over the overlays reuses the list the frame's world pass built.
  if (!overOverlays) BuildWorldList();
  const bool any = std::any_of(items_.begin(), items_.end(),
                               [&](const Item& it) { return IsOverOverlays(it.key.layer) == overOverlays; });
  if (overOverlays && !any) return;  // the usual frame: nothing over the UI, no second pass
  batch.Begin(view, targetPx);
  // Masks without a range cover the whole frame: write them first.
  for (SortedRenderer* r : tracked_) {
    // These masks are not in items_, so they are looked up in tracked_. Both passes write them,
    // because RenderFrame clears the mask in between.
    auto* k = dynamic_cast<SpriteMask*>(r);
    if (!k || !k->sprite || k->customRange || !k->IsAlive() || !k->isActiveAndEnabled()) continue;
    Vertex v[4];
    MaskQuad(*k, v);
    batch.WriteMask(k->sprite->texture, v, k->alphaCutoff);
  }
  for (const Item& it : items_) {
    if (IsOverOverlays(it.key.layer) != overOverlays) continue;
    switch (it.kind) {
      case Item::Sprite: static_cast<const SpriteRenderer*>(it.ptr)->Draw(batch); break;
      case Item::Mesh: static_cast<const MeshRenderer*>(it.ptr)->Draw(batch); break;
      case Item::Extra:
        // World drawables carry no mask setting, so a mode left by an earlier item must not clip
        // them.
        batch.SetMaskMode(MaskMode::None);
        extra_[it.extra].draw(batch);
        break;
      case Item::MaskOn:
      case Item::MaskOff: {
        auto* k = static_cast<const SpriteMask*>(it.ptr);
        Vertex v[4];
        MaskQuad(*k, v);
        if (it.kind == Item::MaskOn)
          batch.WriteMask(k->sprite->texture, v, k->alphaCutoff);
        else
          batch.EraseMask(k->sprite->texture, v, k->alphaCutoff);
        break;
      }
    }
  }
  batch.SetMaskMode(MaskMode::None);
  // RenderWorld and RenderWorldRect unbind their target right after this returns, so nothing may
  // stay queued.
  batch.Flush();
}

// Keeps the target while the size matches. A new one has no picture yet, so targetHolds_ drops
// first; on failure frame_ is null again and the next call retries.
bool Renderer::EnsureFrameTarget(int w, int h) {
  if (!frame_ || frame_->width() != w || frame_->height() != h) {
    targetHolds_ = false;
    frame_ = std::make_unique<RenderTarget>(w, h);
    if (!frame_->ok()) {
      frame_.reset();
      return false;
    }
  }
  return true;
}

// The bound framebuffer is cleared to `clear` and the last recording drawn.
void Renderer::DrawRecorded(Color clear, int w, int h) {
  glViewport(0, 0, w, h);
  // glClear obeys the scissor box and the colour and stencil masks, so state left by earlier
  // drawing could make the clear partial.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  batch_.Replay(last_);
}

void Renderer::RenderFrame() {
  if (!RenderDevice::Current()) return;
  const Vec2 screen = world_.screenSize();
  // A screen size of zero, or a fraction below one, becomes 1, so targets and views never get an
  // empty size.
  const int w = std::max(1, static_cast<int>(screen.x)), h = std::max(1, static_cast<int>(screen.y));
  const Vec2 px{float(w), float(h)};
  Camera* cam = Camera::Main(world_);
  const Color clear = cam && cam->clearBackground ? cam->background : Color::Black();

  batch_.ResetStats();
  batch_.StartRecording(next_);
  // Starts the batch in screen pixels even without a camera, since the overlays are drawn either
  // way.
  batch_.Begin(View::ScreenPixels(px), px);
  if (cam) DrawWorld(batch_, cam->ViewFor(px), px, false);

  batch_.SetView(View::ScreenPixels(px));
  batch_.ClearMask();  // UI masks start from a clean stencil (a no-op when no mask was written)
  for (auto& o : overlays_) {
    o.fn(batch_, px);
    batch_.SetMaskMode(MaskMode::None);
  }
  batch_.Flush();
  if (cam) {
    // Masks written by the overlays must not clip the layers drawn above them.
    batch_.ClearMask();
    DrawWorld(batch_, cam->ViewFor(px), px, true);
  }
  batch_.StopRecording();
  lastStats_ = batch_.stats();

  // The clear colour and size are compared separately because DrawRecorded takes them as
  // arguments.
  const bool same = haveLast_ && lastClear_ == clear && lastW_ == w && lastH_ == h && next_.SameDrawsAs(last_);
  // An identical picture is not enough: the destination must still hold it. After Invalidate both
  // flags are false, so an unchanged frame is drawn again and counted as drawn.
  if (same && (presentToWindow_ ? windowHolds_ : targetHolds_)) {
    ++framesRested_;
    return;
  }
  // last_ now describes the new frame, both for the next comparison and for frameTarget to replay.
  std::swap(last_, next_);
  next_.Clear();  // drops the older frame's textures now rather than a frame later
  lastClear_ = clear;
  lastW_ = w;
  lastH_ = h;
  haveLast_ = true;
  ++framesDrawn_;
  if (presentToWindow_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawRecorded(clear, w, h);
    windowHolds_ = newWindowFrame_ = true;
    // The off-screen target is now out of date; frameTarget redraws it only when someone asks.
    targetHolds_ = false;
  } else {
    // A failure leaves targetHolds_ false, so the next frame tries again even if nothing changed.
    if (!EnsureFrameTarget(w, h)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_->framebuffer());
    DrawRecorded(clear, w, h);
    targetHolds_ = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // One line per distinct error: a broken driver state should be visible, not flood the log.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR && err != lastGlError_) {
    lastGlError_ = err;
    LogError("render: GL error " + std::to_string(err) + " while drawing a frame");
  }
}

RenderTarget* Renderer::frameTarget() {
  if (!haveLast_ || !RenderDevice::Current()) return nullptr;
  if (!targetHolds_) {
    // Uses the size of the recorded frame, not the current screen size, which may have changed
    // since.
    if (!EnsureFrameTarget(lastW_, lastH_)) return nullptr;
    frame_->Bind();
    DrawRecorded(lastClear_, lastW_, lastH_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetHolds_ = true;
  }
  return frame_.get();
}

bool Renderer::TakeNewWindowFrame() {
  const bool fresh = newWindowFrame_;
  newWindowFrame_ = false;
  return fresh;
}

// Uses its own batch, so the frame recording and its statistics are not disturbed, but it does
// rebuild the shared items_. Layers over the overlays are left out.
void Renderer::RenderWorld(RenderTarget& target, const Camera& camera) {
  if (!RenderDevice::Current() || !target.ok()) return;
  const Vec2 px{float(target.width()), float(target.height())};
  DrawBatch batch;
  target.Bind();
  target.Clear(camera.clearBackground ? camera.background : Color::Clear());
  DrawWorld(batch, camera.ViewFor(px), px, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RenderWorldRect(RenderTarget& target, const Camera& camera, Rect screenPx) {
  if (!RenderDevice::Current() || !target.ok()) return;
  const Vec2 px{float(target.width()), float(target.height())};
  DrawBatch batch;
  target.Bind();
  target.Clear(camera.clearBackground ? camera.background : Color::Clear());
  // screenPx is measured against the current screen, while px is the target's own size, so the two
  // sizes need not match.
  DrawWorld(batch, camera.ViewForScreenRect(screenPx, world_.screenSize()), px, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bs
