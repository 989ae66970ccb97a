// Canvases: the roots of UI trees, their screen scaling, group fading, and
// the per-world UI service that lays them out and draws them.
//
// A root Canvas (a Canvas with no Canvas above it) covers the whole screen.
// Its CanvasScaler picks the scale from the screen size; the canvas object's
// local scale is kept equal to that scale factor, and its rectangle is the
// screen size divided by it (1280x720 reference pixels at any 16:9 size).
// Canvases draw in the UI overlay pass by sortOrder, then hierarchy order;
// inside a canvas later siblings draw on top.
// Needs: engine_render for drawing (no Renderer: layout and events still run).
// Limits: nested Canvas components act as plain containers (no own sorting);
// clipping is by axis-aligned screen rectangles (scissor), so rotated masks
// clip to their bounding box.
#pragma once
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

class DrawBatch;
class Graphic;
struct UiMesh;

class Canvas final : public Component {
  BS_COMPONENT(Canvas)
 public:
  /// Higher orders draw later (on top) and are hit first.
  int sortOrder = 0;

  /// Screen pixels per canvas unit (from the CanvasScaler, 1 without one).
  float scaleFactor() const;
  /// The canvas rectangle in its own space (pivot at the centre).
  Rect rect() const;
  /// Canvas-local to canvas-world (screen pixels, y up) placement.
  Affine2D Placement() const;
  /// True when no Canvas sits above this one.
  bool isRootCanvas() const;
  /// Screen size the canvas covers.
  Vec2 screenSize() const;

 protected:
  void OnCreate() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Picks the canvas scale: constant, or blended from the screen's width and
/// height ratios to the reference resolution (0 follows width, 1 height).
class CanvasScaler final : public Component {
  BS_COMPONENT(CanvasScaler)
 public:
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  /// Used by ConstantPixelSize.
  float constantScale = 1;
  /// Sprite pixels per unit that map to one canvas unit at native size.
  float referencePixelsPerUnit = 100;

  /// Scale factor for a screen of this size.
  float ScaleFor(Vec2 screen) const;
};

/// Fades and gates a subtree: alpha multiplies every graphic's alpha below;
/// interactable=false disables controls; blocksRaycasts=false lets touches pass.
class CanvasGroup final : public Component {
  BS_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Ignore groups above this one.
  bool ignoreParentGroups = false;

  /// The alpha value (for tweens).
  float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
};

/// Combined CanvasGroup state over an object and its ancestors.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
/// Walks up from `go` combining every enabled CanvasGroup.
GroupState GroupStateOf(const GameObject& go);

/// One graphic as a canvas draws it.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  Affine2D toCanvas;   ///< graphic local -> canvas-world pixels (y up)
  bool clipped = false;
  Rect clip;           ///< screen pixels, top-left origin (when clipped)
  GroupState group;
};

/// Per-world UI state: layout each frame, the draw lists of all canvases and
/// the overlay pass. Created by the first Canvas.
class UiSystem final : public Service {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  /// Lays out every canvas now (the Input and Layout phases do it every frame).
  void UpdateLayout();
  /// Root canvases, first drawn first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  /// Graphics of one canvas in draw order (active, enabled ones only).
  std::vector<UiDrawItem> BuildDrawList(Canvas& canvas) const;
  /// Final screen-space mesh of one item (positions in screen pixels, group
  /// alpha applied); empty when the graphic draws nothing.
  static void ScreenMesh(const UiDrawItem& item, float screenHeight, UiMesh& out);
  /// Draws every canvas into a batch whose view is screen pixels.
  void Draw(DrawBatch& batch, Vec2 screenSize);

  /// Overlay pass order used for the canvases.
  static constexpr int kOverlayOrder = 100;

 private:
  // Layout first: pointer events hit what tests and builders changed between frames.
  void LayOutAndProcessEvents();
  void TryRegisterOverlay();
  World& world_;
  int overlayId_ = 0;
};

}  // namespace bs
