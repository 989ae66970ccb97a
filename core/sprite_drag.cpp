/*
 * Lets the pointer pick up a scene object by its collider, carry it with a damped follow and drop
 * it or send it back. Update finds the press and then calls DragStep while the pointer is held and
 * ReleaseStep when it goes up. DragStep begins the drag itself through BeginDrag, which saves the
 * pose and sorting that ReleaseStep and BackPosition later return to. m_isDown marks a press on
 * our collider, while m_isDragging marks a drag that passed the valid checks.
 */
#include "core/sprite_drag.h"

#include <algorithm>
#include <any>
#include <memory>

#include "core/input_util.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace bs {

namespace {

constexpr float kPickScaleSeconds = 0.25f;
constexpr float kPickRotateSeconds = 0.4f;
constexpr float kDropSeconds = 0.25f;
constexpr float kStartDamp = 0.3f;
constexpr float kDampStep = 0.01f;

}  // namespace

std::uint64_t SpriteDrag::AddDragValidCheck(ValidCheck check) {
  // The counter only goes up, so the id of a removed check never comes to match a newer one.
  m_validChecks.push_back({++m_nextCheckId, std::move(check)});
  return m_nextCheckId;
}

void SpriteDrag::RemoveDragValidCheck(std::uint64_t id) {
  std::erase_if(m_validChecks, [id](const ValidEntry& e) { return e.id == id; });
}

GameObject& SpriteDrag::target() const {
  GameObject* t = dragTarget.get();
  return t ? *t : gameObject();
}

Camera* SpriteDrag::camera() const {
  if (Camera* c = rayCastCamera.get()) return c;
  return Camera::Main(world());
}

Vec3 SpriteDrag::orginToTriggerOffset() const {
  const GameObject* trig = triggerPos.get();
  const Vec3 t = target().transform().position();
  return trig ? t - trig->transform().position() : Vec3{};
}

Vec3 SpriteDrag::FingerWorldAtTargetDepth() const {
  Camera* cam = camera();
  Vec3 p = cam ? cam->ScreenToWorld(world().input().PointerPosition()) : Vec3{};
  // Taking the target's own z keeps the follow in the x/y plane, whatever depth the camera
  // conversion gives.
  p.z = target().transform().position().z;
  return p;
}

void SpriteDrag::KillTargetTweens() { TweensOf(target()).KillTweensOf(&target()); }

void SpriteDrag::Start() {
  // Made here, outside the frame's systems, so the first drag never creates it
  // from inside a tween callback.
  world().Service<TweenManager>();
  if (!dragTarget) dragTarget = &gameObject();
  if (!triggerPos) triggerPos = dragTarget;
  if (!rayCastCamera) rayCastCamera = Camera::Main(world());
  Transform& t = target().transform();
  // The default pose stays as it is here for the SetDefault methods. The cached pose starts equal
  // but is overwritten at each pick-up, so BackPosition before any drag returns to this starting
  // pose.
  m_defaultScale = m_cacheScale = t.localScale();
  m_defaultRotation = m_cacheRotation = t.localEulerAngles();
  m_defaultPosition = m_cachePosition = m_currentPosition = t.position();
  if (auto* r = target().GetComponentInChildren<SortedRenderer>(true)) m_sortLayerName = r->sortingLayer;
  // With no drag layer given, a pick-up changes only the sorting order and leaves the object on
  // its first renderer's layer.
  if (dragSortLayerName.empty()) dragSortLayerName = m_sortLayerName;
}

void SpriteDrag::Update() {
  const Input& in = world().input();
  if (in.TouchCount() >= 2) return;

  if (in.PointerDown() && !m_isDown) {
    const bool blocked =
        InputUtil::isOnUI || (dragCheckUGUI && InputUtil::IsPointerOverControl(world()));
    const PhysicsWorld* physics = world().FindService<PhysicsWorld>();
    Camera* cam = camera();
    if (!blocked && physics && cam) {
      const Vec3 p = cam->ScreenToWorld(in.PointerPosition());
      // With dragIgnoreTop set, the press counts only if the first collider returned is ours.
      // Without it, ours may come anywhere in the list.
      for (Collider* hit : physics->RaycastAll(p.xy(), {}, 0, dragRayCastMask)) {
        if (&hit->gameObject() == &gameObject()) {
          m_isDown = true;
          m_downTime = world().time().realtimeSinceStart;
          m_mousePressPosition = in.PointerPosition();
          break;
        }
        if (dragIgnoreTop) break;
      }
    }
  }
  if (in.PointerHeld() && m_isDown) DragStep();
  if (in.PointerUp() && m_isDown) ReleaseStep();
}

void SpriteDrag::OnApplicationFocus(bool focused) {
  // Losing focus in mid-drag ends the drag just as lifting the pointer would, with the same drop
  // messages and end event.
  if (!focused && m_isDragging && m_canDrag) ReleaseStep();
}

void SpriteDrag::DragStep() {
  if (isActiveAndEnabled() && !m_isDragging) BeginDrag();
  // Tested again because BeginDrag may have been refused by a valid check, or a listener it called
  // may have disabled this component.
  if (!isActiveAndEnabled() || !m_isDragging) return;

  // The follow tightens per step, not per second. BeginDrag sets 0.3, so the first move already
  // uses 0.31: a goal 10 units away moves the target 3.1. After about 70 steps the factor reaches
  // 1 and the target sits exactly on the goal.
  if (m_dragMoveDamp < 1) m_dragMoveDamp = std::min(1.f, m_dragMoveDamp + kDampStep);

  Transform& t = target().transform();
  if (Camera* cam = camera()) m_screenPosition = cam->WorldToScreen(t.position());
  Vec3 goal = FingerWorldAtTargetDepth();
  // With isDragOriginPoint the target's origin goes to the pointer plus dragOffset. Otherwise the
  // offset measured at pick-up is kept, so the object does not jump to centre itself under the
  // pointer.
  goal += isDragOriginPoint ? Vec3{dragOffset.x, dragOffset.y, 0} : m_dragOffset;
  m_currentPosition = Lerp(t.position(), goal, m_dragMoveDamp);
  t.setPosition(m_currentPosition);

  if (sendHoverEvent) {
    std::vector<Collider*> found;
    if (SearchTrigger(found)) {
      SendToReceivers(found, onHoverMethodName);
      if (!found.empty())
        SendMessage(gameObject(), onHoverMethodName, {std::any(found)});
      else
        SendMessage(gameObject(), onHoverOutMethodName);
    }
  }
  OnDragAction(this);
}

void SpriteDrag::BeginDrag() {
  if (!isActiveAndEnabled() || !m_isDown) return;
  // Works on a copy, so a check may add or remove checks while it runs. A refusal leaves m_isDown
  // set, so the checks are asked again on the next held frame.
  for (auto& c : std::vector<ValidEntry>(m_validChecks)) {
    if (c.fn && !c.fn()) {
      m_canDrag = false;
      return;
    }
  }
  OnPrevBeginDragAction(this);
  m_dragMoveDamp = kStartDamp;
  m_isDragging = true;
  m_canDrag = true;
  // Must come before the pose is cached, since a tween still running would go on changing the
  // values and fight the drag.
  KillTargetTweens();

  Transform& t = target().transform();
  // Cached before the dragOffsetZ shift below, so returning to this position also undoes the
  // shift. From z 0 with an offset of -5, the drag runs at z -5 and the cache holds 0.
  m_cachePosition = t.position();
  m_cacheScale = t.localScale();
  m_cacheRotation = t.localEulerAngles();

  if (dragChangeScale != 1) TweenScale(t, m_cacheScale * dragChangeScale, kPickScaleSeconds);
  if (dragChangeRotate != 0)
    TweenLocalEuler(t, m_cacheRotation + Vec3{0, 0, dragChangeRotate}, kPickRotateSeconds);

  t.setPosition(t.position() + Vec3{0, 0, dragOffsetZ});
  m_currentPosition = m_cachePosition;
  m_dragOffset = {};

  ApplyDragSorting();

  if (Camera* cam = camera()) m_screenPosition = cam->WorldToScreen(t.position());
  // Measured after the z shift, and the pointer position takes the target's z, so this offset has
  // z 0 and never adds depth during the drag.
  if (!isDragOriginPoint) m_dragOffset = t.position() - FingerWorldAtTargetDepth();
  OnBeginDragAction(this);
}

void SpriteDrag::ReleaseStep() {
  // Cleared before the early return, so a press whose drag was refused or never began is forgotten
  // too.
  m_isDown = false;
  if (!isActiveAndEnabled() || !m_isDragging) return;
  m_isDragging = false;
  KillTargetTweens();

  Transform& t = target().transform();
  if (dragChangeScale != 0) TweenScale(t, m_cacheScale, kDropSeconds);
  if (dragChangeRotate != 0) TweenLocalEuler(t, m_cacheRotation, kDropSeconds);

  // Staying where it was dropped, the target only loses its z shift and drag sorting here. In the
  // other case BackPosition deals with both according to its effect.
  if (!releaseAutoBack) {
    t.setPosition(t.position() - Vec3{0, 0, dragOffsetZ});
    RestoreSorting();
  } else {
    BackPosition();
  }

  if (sendHoverEvent) {
    std::vector<Collider*> found;
    if (SearchTrigger(found)) {
      SendToReceivers(found, onDropMethodName);
      if (!found.empty()) SendMessage(gameObject(), onDropMethodName, {std::any(found)});
    }
  }
  OnEndDragAction(this);
}

// The result tells whether triggerType is a known shape, not whether anything was hit. Callers
// must look at the list for that, and send no messages on false.
bool SpriteDrag::SearchTrigger(std::vector<Collider*>& out) const {
  out.clear();
  const PhysicsWorld* physics = world().FindService<PhysicsWorld>();
  const GameObject* trig = triggerPos.get();
  if (!trig) trig = &target();
  const Vec2 centre = trig->transform().position().xy();
  // The depth range is centred on z 0, not on the trigger: a raycastDepth of 10 covers z -10 to
  // 10.
  const DepthRange depth{-raycastDepth, raycastDepth};
  switch (triggerType) {
    case TriggerType::Point:
      if (physics) out = physics->OverlapPoint(centre, dropRayCastMask, depth);
      return true;
    case TriggerType::Circle:
      if (physics) out = physics->OverlapCircle(centre, triggerRadius, dropRayCastMask, depth);
      return true;
    case TriggerType::Range:
      // triggerRange is doubled for the query, so (1, 0.5) is passed as a 2 by 1 box, turned with
      // the trigger object.
      if (physics)
        out = physics->OverlapBox(centre, triggerRange * 2.f, trig->transform().rotationZ(),
                                  dropRayCastMask, depth);
      return true;
  }
  return false;
}

void SpriteDrag::SendToReceivers(const std::vector<Collider*>& found, const std::string& method) {
  // Copies: a receiver may destroy things or move colliders.
  std::vector<Ref<GameObject>> receivers;
  for (Collider* c : found) {
    if (&c->gameObject() == &gameObject()) continue;  // our own collider is not a receiver
    receivers.emplace_back(&c->gameObject());
    // With dropIgnoreBottom only the first collider that is not ours gets the message. Our own is
    // skipped before this test, so it cannot use up that single place.
    if (dropIgnoreBottom) break;
  }
  GameObject* dragged = &target();
  for (auto& r : receivers)
    if (GameObject* go = r.get()) SendMessage(*go, method, {std::any(dragged)});
}

void SpriteDrag::ApplyDragSorting() {
  // A second pass would raise the orders again and save the drag layer as if it were the original
  // one.
  if (m_sortingApplied) return;
  m_sortChanges.clear();
  for (SortedRenderer* r : target().GetComponentsInChildren<SortedRenderer>(true)) {
    m_sortChanges.push_back({Ref<SortedRenderer>(r), r->sortingLayer});
    r->sortingLayer = dragSortLayerName;
    r->sortingOrder += dragChangeOrder;
  }
  m_sortingApplied = true;
}

void SpriteDrag::RestoreSorting() {
  // Only once per pick-up: a second restore (a drop followed by BackPosition,
  // or BackPosition while idle) would lower the orders again.
  if (!m_sortingApplied) return;
  m_sortingApplied = false;
  for (auto& ch : m_sortChanges) {
    if (SortedRenderer* r = ch.renderer.get()) {
      r->sortingLayer = ch.layer;
      // Subtracting keeps any order change made by others during the drag, whereas the layer is
      // put back to its saved value. It relies on dragChangeOrder being the same as at pick-up: 3
      // raised by 100 to 103 comes back to 3.
      r->sortingOrder -= dragChangeOrder;
    }
  }
  m_sortChanges.clear();
}

void SpriteDrag::SetDefaultPosition() { target().transform().setPosition(m_defaultPosition); }
void SpriteDrag::SetDefaultRotation() { target().transform().setLocalEulerAngles(m_defaultRotation); }
void SpriteDrag::SetDefaultScale() { target().transform().setLocalScale(m_defaultScale); }

void SpriteDrag::BackPosition(DragBackEffect effect) {
  OnTweenStartAction(this);
  GameObject& go = target();
  Transform& t = go.transform();
  // The tween callbacks below may run after this component or its target is gone, so they hold
  // Refs and test them instead of using raw pointers.
  Ref<SpriteDrag> self(this);
  Ref<GameObject> tgt(&go);

  switch (effect) {
    case DragBackEffect::TweenPosition: {
      // Disabled until the tween completes, because DragStep and BeginDrag do nothing on a
      // disabled component and so cannot pull the target away on its way back.
      setEnabled(false);
      m_canDrag = false;
      TweenLocalEuler(t, m_cacheRotation, backDuring).SetEase(tweenEase);
      TweenScale(t, m_cacheScale, backDuring).SetEase(tweenEase);
      // Only x and y travel. The target keeps its drag depth and sorting on the way, and the
      // completion callback sets the cached z and restores the sorting on arrival.
      const Vec3 to{m_cachePosition.x, m_cachePosition.y, t.position().z};
      TweenPosition(t, to, backDuring).SetEase(tweenEase).OnComplete([self, tgt] {
        SpriteDrag* d = self.get();
        if (!d) return;
        d->setEnabled(true);
        d->m_canDrag = true;
        if (GameObject* g = tgt.get()) g->transform().setPosition(d->m_cachePosition);
        d->RestoreSorting();
        d->OnTweenBackAction(d);
      });
      return;
    }
    case DragBackEffect::TweenScale: {
      setEnabled(false);
      m_canDrag = false;
      // Sorting and position can be put back at once, since the target is then set to zero scale
      // and grows again in its old place.
      RestoreSorting();
      t.setPosition(m_cachePosition);
      t.setLocalScale({0, 0, 0});
      t.setLocalEulerAngles(m_cacheRotation);
      TweenScale(t, m_cacheScale, backDuring).SetEase(tweenEase).OnComplete([self] {
        SpriteDrag* d = self.get();
        if (!d) return;
        d->setEnabled(true);
        d->m_canDrag = true;
        d->OnTweenBackAction(d);
      });
      return;
    }
    case DragBackEffect::ScaleDestroy: {
      setEnabled(false);
      m_canDrag = false;
      // The sorting is not restored here because the changed renderers belong to the target and go
      // with it.
      TweenScale(t, {0, 0, 0}, backDuring).SetEase(tweenEase).OnComplete([self, tgt] {
        SpriteDrag* d = self.get();
        if (GameObject* g = tgt.get()) g->world().Destroy(g);
        if (d) d->OnTweenBackAction(d);
      });
      return;
    }
    case DragBackEffect::FadeOutDestroy: {
      setEnabled(false);
      m_canDrag = false;
      auto* group = go.GetComponent<CanvasGroup>();
      if (!group) group = go.AddComponent<CanvasGroup>();
      // The group fades canvas graphics; scene sprites under the target are
      // faded with it so the object visibly goes.
      struct Faded {
        Ref<SpriteRenderer> r;
        float alpha;
      };
      auto faded = std::make_shared<std::vector<Faded>>();
      for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>(true))
        faded->push_back({Ref<SpriteRenderer>(r), r->color.a});
      Ref<CanvasGroup> g(group);
      const float from = group->alpha;
      // Each sprite's starting alpha is scaled by the tweened value, so sprites keep their
      // relative transparency: one at 0.8 shows 0.4 when the value is 0.5.
      TweenValue<GameObject, float>(go, from, 0.f, backDuring,
                                    [g, faded](float a) {
                                      if (CanvasGroup* cg = g.get()) cg->SetAlpha(a);
                                      for (auto& f : *faded)
                                        if (SpriteRenderer* r = f.r.get()) r->color.a = f.alpha * a;
                                    })
          .SetEase(tweenEase)
          .OnComplete([self, tgt] {
            SpriteDrag* d = self.get();
            if (GameObject* obj = tgt.get()) obj->world().Destroy(obj);
            if (d) d->OnTweenBackAction(d);
          });
      return;
    }
    case DragBackEffect::Destroy:
      // Neither this case nor the immediate return below raises OnTweenBackAction, so listeners
      // get only OnTweenStartAction.
      go.world().Destroy(&go);
      return;
    case DragBackEffect::None:
    case DragBackEffect::Immediately:
    default:
      RestoreSorting();
      t.setPosition(m_cachePosition);
      t.setLocalEulerAngles(m_cacheRotation);
      t.setLocalScale(m_cacheScale);
      return;
  }
}

}  // namespace bs
