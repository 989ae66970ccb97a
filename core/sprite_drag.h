// Dragging a scene sprite with one finger: pick it up where it was pressed,
// follow the finger smoothly, and on release leave it there or send it back
// with one of several effects. Objects under a trigger shape around the
// dragged object can be told that something hovers over or is dropped on them
// (messages by name, sent with SendMessage).
//
// Works on scene sprites hit-tested through the physics queries, not on canvas
// controls; a press over a control does not start a drag (dragCheckUGUI).
// Owners listen to the events; they never move the target while it is dragged.
// Needs: a camera (the main one by default), a collider on this object, the
// world's TweenManager for the scale, rotation and going-back effects.
// Limits: one finger; a frame with two or more fingers down is skipped whole.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/ease.h"

namespace bs {

class Camera;
class Collider;
class SortedRenderer;

/// Shape searched for hover and drop receivers.
enum class TriggerType { Point = 0, Circle = 1, Range = 2 };

/// How a released object goes back to where it was picked up.
enum class DragBackEffect {
  None = 0,
  Immediately = 1,
  TweenPosition = 2,
  TweenScale = 3,
  ScaleDestroy = 4,
  FadeOutDestroy = 5,
  Destroy = 6,
};

class SpriteDrag final : public Component {
  BS_COMPONENT(SpriteDrag)
 public:
  // ---- settings (template properties of the same names) ----
  /// The object that moves (this object when unset).
  Ref<GameObject> dragTarget;
  /// Camera for screen/world conversion (the main camera when unset).
  Ref<Camera> rayCastCamera;
  std::uint32_t dragRayCastMask = kAllLayers;
  std::uint32_t dropRayCastMask = kAllLayers;
  /// Depth range (-depth .. +depth) of the hover/drop search.
  float raycastDepth = 100;
  /// A press over a canvas control does not start a drag.
  bool dragCheckUGUI = true;
  /// Only the top-most collider under the finger may be this object.
  bool dragIgnoreTop = true;
  /// Only the first receiver found gets the hover/drop message.
  bool dropIgnoreBottom = true;
  /// False: the object keeps its grab point; true: it sits at finger + dragOffset.
  bool isDragOriginPoint = false;
  Vec2 dragOffset{};
  /// Depth added while dragged, removed on drop.
  float dragOffsetZ = 0;
  float dragChangeScale = 1;
  /// Degrees added to the local z rotation while dragged.
  float dragChangeRotate = 0;
  /// Added to the sort order of every renderer under the target while dragged.
  int dragChangeOrder = 0;
  /// Sort layer while dragged (the target's own layer when left empty).
  std::string dragSortLayerName;
  /// Centre of the hover/drop trigger shape (the target when unset).
  Ref<GameObject> triggerPos;
  TriggerType triggerType = TriggerType::Point;
  float triggerRadius = 0.5f;
  /// Half extents of the box.
  Vec2 triggerRange{0.5f, 0.5f};
  bool sendHoverEvent = false;
  std::string onHoverMethodName = "OnHover";
  std::string onHoverOutMethodName = "OnHoverOut";
  std::string onDropMethodName = "OnDrop";
  /// On release, go back (true) or stay (false).
  bool releaseAutoBack = false;
  DragBackEffect backEffect = DragBackEffect::None;
  /// Seconds of the going-back tweens.
  float backDuring = 0.5f;
  Ease tweenEase = Ease::Linear;

  // ---- events ----
  Event<SpriteDrag*> OnPrevBeginDragAction, OnBeginDragAction, OnDragAction, OnEndDragAction,
      OnTweenStartAction, OnTweenBackAction;
  using ValidCheck = std::function<bool()>;
  /// Adds a check that may veto a drag (any false vetoes); returns an id.
  std::uint64_t AddDragValidCheck(ValidCheck check);
  void RemoveDragValidCheck(std::uint64_t id);

  // ---- operations ----
  /// Marks the finger as down on this object without a hit test (an object
  /// created under the finger is handed straight to the drag).
  void OnPointerDownHandler() { m_isDown = true; }
  /// Back to the values taken when the scene started: world position, local
  /// rotation, local scale.
  void SetDefaultPosition();
  void SetDefaultRotation();
  void SetDefaultScale();
  /// Runs the going-back effect of backEffect.
  void BackPosition() { BackPosition(backEffect); }
  /// Runs another effect once; backEffect stays as it is.
  void BackPosition(DragBackEffect effect);

  bool isDragging() const { return m_isDragging; }
  bool isDown() const { return m_isDown; }
  /// Real time of the last press.
  double mouseDownTime() const { return m_downTime; }
  /// Screen position of the last press.
  Vec2 mousePressPosition() const { return m_mousePressPosition; }
  bool canDrag() const { return m_canDrag; }
  void setCanDrag(bool v) { m_canDrag = v; }
  /// Target world position minus trigger centre world position.
  Vec3 orginToTriggerOffset() const;
  /// The object that moves (this object when dragTarget is unset).
  GameObject& target() const;

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void DragStep();
  void BeginDrag();
  void ReleaseStep();
  /// Colliders under the trigger shape; false for an unknown shape.
  bool SearchTrigger(std::vector<Collider*>& out) const;
  /// First hit to tell (or every hit when dropIgnoreBottom is off), skipping
  /// this object's own colliders.
  void SendToReceivers(const std::vector<Collider*>& found, const std::string& method);
  void ApplyDragSorting();
  void RestoreSorting();
  Camera* camera() const;
  Vec3 FingerWorldAtTargetDepth() const;
  void KillTargetTweens();

  bool m_isDown = false;
  bool m_isDragging = false;
  bool m_canDrag = true;
  double m_downTime = 0;
  Vec2 m_mousePressPosition{};
  float m_dragMoveDamp = 0.3f;
  Vec3 m_cachePosition{}, m_cacheScale{1, 1, 1}, m_cacheRotation{};
  Vec3 m_defaultPosition{}, m_defaultScale{1, 1, 1}, m_defaultRotation{};
  Vec3 m_dragOffset{};
  Vec2 m_screenPosition{};
  Vec3 m_currentPosition{};
  std::string m_sortLayerName = "Default";
  // Renderers the pick-up re-sorted, with their own layers: the drop undoes
  // exactly that, once, and lowers the orders by the amount it raised them (so
  // order changes the owner makes during the drag survive).
  struct SortChange {
    Ref<SortedRenderer> renderer;
    std::string layer;
  };
  std::vector<SortChange> m_sortChanges;
  bool m_sortingApplied = false;
  struct ValidEntry {
    std::uint64_t id;
    ValidCheck fn;
  };
  std::vector<ValidEntry> m_validChecks;
  std::uint64_t m_nextCheckId = 0;
};

/// Template names of the enums, in the order of their values.
inline constexpr const char* kTriggerTypeNames[] = {"Point", "Circle", "Range"};
inline constexpr const char* kDragBackEffectNames[] = {"None", "Immediately", "TweenPosition", "TweenScale",
                                                       "ScaleDestroy", "FadeOutDestroy", "Destroy"};

}  // namespace bs
