// Renderer: the per-world drawing service. Each drawn frame it
//   1. draws the world pass through the main Camera: every active
//      SpriteRenderer, MeshRenderer and world drawable, sorted by
//      (sorting layer, order, world z (higher first), creation order), with
//      SpriteMasks written into the stencil;
//   2. runs the overlay passes in ascending order (the UI draws its canvases
//      there in screen pixels, origin top-left, y down);
//   3. draws the sorting layers added as drawn over the overlays (effects
//      that must show above full-screen pages) through the main Camera again.
// The frame is recorded first; when it holds exactly the draws of the frame
// before (same vertices, same texture contents), nothing is drawn and the
// window keeps showing it. A new frame goes straight into the window's
// framebuffer, or into an off-screen frame target when frames are only ever
// captured (headless). A capture of a frame drawn to the window replays its
// recording into the frame target, so it reads exactly what was shown.
// Needs: a RenderDevice (no device: the draw system does nothing, so
// logic-only worlds work). Limits: one main camera; masks are either global
// or ranged (see SpriteMask); a mask range does not cross from a world layer
// into a layer drawn over the overlays.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/batch.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

class Camera;
class RenderTarget;

/// One sortable item a world drawable yields; `draw` emits into the batch.
struct WorldDrawItem {
  int layer = 0;      ///< sorting layer index
  int order = 0;
  float z = 0;
  std::uint64_t serial = 0;  ///< creation order of the owner (ties)
  std::function<void(DrawBatch&)> draw;
};

class Renderer final : public Service {
 public:
  /// Adds the Draw-phase system to the world.
  explicit Renderer(World& world);
  ~Renderer() override;

  // ---- sorting layers ----
  /// Appends a layer (drawn after those before it); returns its index.
  /// An existing name returns its index unchanged.
  int AddSortingLayer(const std::string& name);
  /// Appends a layer drawn after the overlay passes (over the UI), or marks an
  /// existing one so; returns its index. Captures of the world leave it out.
  int AddSortingLayerOverOverlays(const std::string& name);
  /// Whether the layer at `index` draws after the overlay passes.
  bool IsOverOverlays(int index) const;
  /// Index of a layer; unknown names give 0 ("Default") and log once.
  int SortingLayerIndex(std::string_view name) const;
  const std::vector<std::string>& sortingLayers() const { return layers_; }

  // ---- other modules ----
  using OverlayFn = std::function<void(DrawBatch&, Vec2 screenSize)>;
  using ProviderFn = std::function<void(std::vector<WorldDrawItem>&)>;
  /// Registers a screen-space pass run after the world pass; lower order
  /// first. Returns an id for RemoveOverlayPass.
  int AddOverlayPass(int order, OverlayFn fn);
  void RemoveOverlayPass(int id);
  /// Registers a provider that adds sortable items to the world pass each frame.
  int AddWorldDrawable(ProviderFn fn);
  void RemoveWorldDrawable(int id);

  // ---- drawing ----
  /// Draws a full frame (world + overlays) into the frame target and the
  /// window; the Draw system calls it. No device: does nothing.
  void RenderFrame();
  /// Draws only the world through `camera` into `target` (no overlays).
  void RenderWorld(RenderTarget& target, const Camera& camera);
  /// Same for a screen sub-rectangle: the target shows what the screen shows there.
  void RenderWorldRect(RenderTarget& target, const Camera& camera, Rect screenPx);
  /// The frame target holding the last drawn frame (drawn into it again
  /// when it went to the window); null before the first frame.
  RenderTarget* frameTarget();
  /// True when a frame different from the one before was drawn into the
  /// window since the last call (the host presents only then).
  bool TakeNewWindowFrame();
  /// Forgets what the window shows (exposed, resized, context lost): the
  /// next frame is drawn even when nothing changed.
  void Invalidate() { windowHolds_ = targetHolds_ = false; }
  /// Frames drawn (the picture changed) and frames skipped (it did not).
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  std::uint64_t framesRested() const { return framesRested_; }
  /// Counters of the last frame.
  const BatchStats& lastStats() const { return lastStats_; }
  /// The batch (for tests and benchmarks that draw directly).
  DrawBatch& batch() { return batch_; }
  /// Whether RenderFrame also copies to the window (off for captures-only tests).
  void setPresentToWindow(bool on) { presentToWindow_ = on; }

  /// Builds the sorted world list without drawing (benchmarks: CPU cost).
  std::size_t BuildWorldList();

  /// Lists / unlists an enabled renderer (their enable hooks call these).
  void Track(SortedRenderer* r);
  void Untrack(SortedRenderer* r);

 private:
  struct Item;
  // overOverlays picks the layers drawn after the overlay passes (true, reusing
  // the list the world pass built) or before (false, building the list).
  void DrawWorld(DrawBatch& batch, const View& view, Vec2 targetPx, bool overOverlays);
  World& world_;
  std::vector<std::string> layers_;
  std::vector<bool> overOverlays_;  // per layer
  struct Overlay { int id; int order; OverlayFn fn; };
  struct Provider { int id; ProviderFn fn; };
  std::vector<Overlay> overlays_;
  std::vector<Provider> providers_;
  int nextId_ = 1;
  bool EnsureFrameTarget(int w, int h);
  void DrawRecorded(Color clear, int w, int h);
  DrawBatch batch_;
  std::unique_ptr<RenderTarget> frame_;
  DrawRecording last_, next_;
  Color lastClear_;
  int lastW_ = 0, lastH_ = 0;
  bool haveLast_ = false;
  bool windowHolds_ = false;  // the window shows last_
  bool targetHolds_ = false;  // frame_ holds last_
  bool newWindowFrame_ = false;
  std::uint64_t framesDrawn_ = 0, framesRested_ = 0;
  BatchStats lastStats_;
  bool presentToWindow_ = true;
  unsigned lastGlError_ = 0;
  std::vector<SortedRenderer*> tracked_;
  std::vector<Item> items_;
  std::vector<WorldDrawItem> extra_;
  mutable std::vector<std::string> warnedLayers_;
};

/// Registers SpriteRenderer, SpriteMask, MeshRenderer and Camera with their
/// template property readers. Safe to call more than once.
void RegisterRenderComponents();

}  // namespace bs
