// Pointer events for the UI. Each frame the EventSystem reads the primary
// pointer from World::input(), raycasts the raycast-target graphics of every
// root canvas top-down (the last drawn is hit first) and sends pointer
// events to the components that handle them.
//
// Dispatch: for each event, the system walks from the hit object up through
// its parents and gives the event to the first component that implements the
// matching handler interface below. So a ScrollRect receives drags that begin
// on the Buttons of its cells, while the Button keeps its click. Once a drag
// begins on another component than the one pressed, the pressed one gets its
// pointer-up and no click.
// A click needs press and release on the same click handler.
//
// Needs: a root Canvas (its creation makes the service). Runs in the Animate
// phase, after component updates. Limits: one pointer (the primary one);
// extra fingers are ignored here.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

class Canvas;
class Graphic;

/// State of the pointer as handlers see it. Positions are screen pixels,
/// origin top-left, y down.
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  /// Movement since the previous event of this press.
  Vec2 delta;
  bool dragging = false;
  /// Object first hit when the press began (null: nothing).
  GameObject* pressRaycastObject = nullptr;
  /// The object that took the press (handles pointer-down or click).
  GameObject* pointerPress = nullptr;
  /// The object receiving the drag.
  GameObject* pointerDrag = nullptr;
  /// Object hit under the pointer now.
  GameObject* currentRaycastObject = nullptr;
  bool eligibleForClick = false;
  /// Set by a handler to stop the event from going further (unused by the chain).
  bool used = false;
};

// Handler interfaces: a component implements those it wants.
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
/// Called on press for the object that would receive a drag (stops inertia).
class InitializeDragHandler { public: virtual ~InitializeDragHandler() = default; virtual void OnInitializeDrag(PointerEventData& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
/// Told when the selection moves away (input fields end their edit).
class DeselectHandler { public: virtual ~DeselectHandler() = default; virtual void OnDeselect() = 0; };

/// Walks up from `go` to the first live, active and enabled component of
/// type H; returns its object and the component, or nulls.
template <class H>
H* FindHandler(GameObject* go, GameObject** owner = nullptr) {
  for (GameObject* g = go; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
    for (auto& c : g->components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (owner) *owner = g;
        return h;
      }
    }
  }
  if (owner) *owner = nullptr;
  return nullptr;
}

/// One raycast hit.
struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
};

struct EventSystemSettings {
  /// Pixels the pointer must move from the press before a drag begins.
  float dragThresholdPx = 10;
};

class EventSystem final : public Service {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;

  EventSystemSettings settings;

  /// Graphics under a screen pixel over all root canvases, top first.
  std::vector<UiHit> RaycastAll(Vec2 screenPx) const;
  /// Graphics of one canvas under a screen pixel, top first.
  std::vector<UiHit> Raycast(Canvas& canvas, Vec2 screenPx) const;
  /// Whether the primary pointer is over a raycast target.
  bool IsPointerOverControl() const;
  /// Whether a screen pixel is over a raycast target of any root canvas.
  bool IsPointerOverControl(Vec2 screenPx) const;
  /// Same, for one canvas only.
  bool IsPointerOverControl(Canvas& canvas, Vec2 screenPx) const;

  /// The selected object (last pressed control), or null.
  GameObject* selected() const { return selected_.get(); }
  /// Changes the selection, telling the previous one it lost it.
  void SetSelected(GameObject* go);
  /// Whether a press is in progress and currently dragging.
  bool dragging() const { return pressed_ && data_.dragging; }

  /// Processes this frame's pointer (the Animate system calls it).
  void Process();

 private:
  void Press(Vec2 pos);
  void Move(Vec2 pos);
  void Release(Vec2 pos);
  void UpdateHover(GameObject* hit);
  GameObject* TopObject(Vec2 pos) const;

  World& world_;
  PointerEventData data_;
  bool pressed_ = false;
  Ref<GameObject> press_, drag_, pressHit_, hover_, selected_;
  Vec2 lastPos_{};
  std::vector<Ref<GameObject>> hoverChain_;
};

}  // namespace bs
