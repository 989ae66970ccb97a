/*
 * Answers whether the pointer or a touch is over the UI, and registers the touch and drag
 * components for templates. The checks draw on the isOnUI flag and the event system of a world;
 * the versions without arguments use the world set for the game. The registration half maps
 * template field names to members of SpriteTouch and SpriteDrag, converts layer masks between 32
 * bits and plain numbers, and exposes some SpriteDrag methods as handlers.
 */
#include "core/input_util.h"

#include <any>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_world.h"
#include "core/sprite_drag.h"
#include "core/sprite_touch.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace bs {

bool InputUtil::CheckMouseOnUI() {
  World* w = GameWorld();
  // With no world there is no event system to ask, so the flag alone decides.
  if (!w) return isOnUI;
  return CheckMouseOnUI(*w);
}

bool InputUtil::CheckMouseOnUI(World& world) { return isOnUI || IsPointerOverControl(world); }

bool InputUtil::IsPointerOverControl() {
  World* w = GameWorld();
  return w && IsPointerOverControl(*w);
}

bool InputUtil::IsPointerOverControl(World& world) {
  const EventSystem* es = world.FindService<EventSystem>();
  if (!es) return false;
  const Input& in = world.input();
  // Without touches the event system's own pointer state answers. With touches, one finger over a
  // control is enough, whichever it is; if none is, a raycast at the pointer position has the last
  // word.
  if (in.TouchCount() == 0) return es->IsPointerOverControl();
  for (const Touch& t : in.Touches())
    if (es->IsPointerOverControl(t.position)) return true;
  // m_list is shared with the canvas overload, and each raycast replaces its contents.
  m_list.clear();
  m_list = es->RaycastAll(in.PointerPosition());
  return !m_list.empty();
}

bool InputUtil::IsPointerOverControl(Canvas& canvas, Vec2 screenPosition) {
  // Unlike the overload taking a world, this one counts the flag itself; for that one
  // CheckMouseOnUI adds it.
  if (isOnUI) return true;
  const EventSystem* es = canvas.world().FindService<EventSystem>();
  if (!es) return false;
  m_list.clear();
  m_list = es->Raycast(canvas, screenPosition);
  return !m_list.empty();
}

}  // namespace bs

// ---- template registration ----

namespace bs {

namespace {

// Layer masks: -1 (every layer) or bits written as a plain number.
Access<long long> Mask(std::uint32_t SpriteTouch::*touch) {
  // The cast to 32 bits wraps, so -1 becomes 4294967295, with every bit set, and reads back as
  // that number rather than -1. The downcast is unchecked, so this accessor fits only the field
  // list of its own component type.
  return {[touch](const Component& c) { return static_cast<long long>(static_cast<const SpriteTouch&>(c).*touch); },
          [touch](Component& c, long long v) { static_cast<SpriteTouch&>(c).*touch = static_cast<std::uint32_t>(v); }};
}
Access<long long> Mask(std::uint32_t SpriteDrag::*drag) {
  return {[drag](const Component& c) { return static_cast<long long>(static_cast<const SpriteDrag&>(c).*drag); },
          [drag](Component& c, long long v) { static_cast<SpriteDrag&>(c).*drag = static_cast<std::uint32_t>(v); }};
}
// Spans both signed and unsigned 32-bit values, so a mask with just the top bit can be written as
// -2147483648 or 2147483648; both store the same bits.
const NumberRange kMaskRange{-2147483648.0, 4294967295.0};

std::vector<std::string> EaseNames() {
  std::vector<std::string> names;
  // Walks the values in order, so the index of a name is the number of its Ease.
  for (int i = 0; i < kEaseCount; ++i) names.emplace_back(EaseName(static_cast<Ease>(i)));
  return names;
}

FieldList SpriteTouchFields() {
  // "m_onClick" and the like are the older names of the events.
  return Fields<SpriteTouch>()
      .Number("upDownMaxDeltaTime", &SpriteTouch::upDownMaxDeltaTime, NumberRange::AtLeast(0))
      .Number("layerMask", Mask(&SpriteTouch::layerMask), kMaskRange)
      .Bool("checkOnUGUI", &SpriteTouch::checkOnUGUI)
      .Handler("onClick", &SpriteTouch::m_onClick)
      .Handler("m_onClick", &SpriteTouch::m_onClick)
      .Handler("onDown", &SpriteTouch::m_onDown)
      .Handler("m_onDown", &SpriteTouch::m_onDown)
      .Handler("onUp", &SpriteTouch::m_onUp)
      .Handler("m_onUp", &SpriteTouch::m_onUp);
}

FieldList SpriteDragFields() {
  // Depth, radius, duration and scale factor start at 0, while the offsets, the rotation and the
  // order change have no range and may be negative. Templates refer to the quoted names, so those
  // must stay the same when a member is renamed.
  return Fields<SpriteDrag>()
      .Reference("dragTarget", &SpriteDrag::dragTarget)
      .Reference("triggerPos", &SpriteDrag::triggerPos)
      .Reference<Camera>("rayCastCamera", [](SpriteDrag& d, Camera* cam) { d.rayCastCamera = cam; },
                         [](const SpriteDrag& d) -> const Component* { return d.rayCastCamera.get(); })
      .Number("dragRayCastMask", Mask(&SpriteDrag::dragRayCastMask), kMaskRange)
      .Number("dropRayCastMask", Mask(&SpriteDrag::dropRayCastMask), kMaskRange)
      .Number("raycastDepth", &SpriteDrag::raycastDepth, NumberRange::AtLeast(0))
      .Bool("dragCheckUGUI", &SpriteDrag::dragCheckUGUI)
      .Bool("dragIgnoreTop", &SpriteDrag::dragIgnoreTop)
      .Bool("dropIgnoreBottom", &SpriteDrag::dropIgnoreBottom)
      .Bool("isDragOriginPoint", &SpriteDrag::isDragOriginPoint)
      .Vector2("dragOffset", &SpriteDrag::dragOffset)
      .Number("dragOffsetZ", &SpriteDrag::dragOffsetZ)
      .Number("dragChangeScale", &SpriteDrag::dragChangeScale, NumberRange::AtLeast(0))
      .Number("dragChangeRotate", &SpriteDrag::dragChangeRotate)
      .Number("dragChangeOrder", &SpriteDrag::dragChangeOrder)
      .Text("dragSortLayerName", &SpriteDrag::dragSortLayerName)
      .Enum("triggerType", &SpriteDrag::triggerType, kTriggerTypeNames)
      .Number("triggerRadius", &SpriteDrag::triggerRadius, NumberRange::AtLeast(0))
      .Vector2("triggerRange", &SpriteDrag::triggerRange)
      .Bool("sendHoverEvent", &SpriteDrag::sendHoverEvent)
      .Text("onHoverMethodName", &SpriteDrag::onHoverMethodName)
      .Text("onHoverOutMethodName", &SpriteDrag::onHoverOutMethodName)
      .Text("onDropMethodName", &SpriteDrag::onDropMethodName)
      .Bool("releaseAutoBack", &SpriteDrag::releaseAutoBack)
      .Enum("backEffect", &SpriteDrag::backEffect, kDragBackEffectNames)
      .Number("backDuring", &SpriteDrag::backDuring, NumberRange::AtLeast(0))
      .Enum("tweenEase", &SpriteDrag::tweenEase, EaseNames())
      .Handler("OnPrevBeginDragAction", &SpriteDrag::OnPrevBeginDragAction)
      .Handler("OnBeginDragAction", &SpriteDrag::OnBeginDragAction)
      .Handler("OnDragAction", &SpriteDrag::OnDragAction)
      .Handler("OnEndDragAction", &SpriteDrag::OnEndDragAction)
      .Handler("OnTweenStartAction", &SpriteDrag::OnTweenStartAction)
      .Handler("OnTweenBackAction", &SpriteDrag::OnTweenBackAction);
}

}  // namespace

void RegisterTouchComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<SpriteTouch>(SpriteTouchFields());
  reg.Register<SpriteDrag>(SpriteDragFields());

  auto& handlers = HandlerRegistry::Get();
  BS_HANDLER(SpriteDrag, SetDefaultPosition);
  BS_HANDLER(SpriteDrag, SetDefaultRotation);
  BS_HANDLER(SpriteDrag, SetDefaultScale);
  BS_HANDLER(SpriteDrag, OnPointerDownHandler);
  // BackPosition() or BackPosition(effect number).
  handlers.Register(SpriteDrag::kTypeName, "BackPosition", [](Component& c, AnyArgs args) {
    auto* d = dynamic_cast<SpriteDrag*>(&c);
    if (!d) return;
    std::any n;
    // A missing argument, or one that cannot be made an int, falls through to the plain call at
    // the end.
    if (!args.empty() && detail::CoerceArg(args[0], typeid(int), n)) {
      const int v = std::any_cast<int>(n);
      // The range check comes before the cast, so -1 also ends in the plain call instead of
      // becoming an effect that does not exist. Destroy serves as the upper end: an effect placed
      // after it in the enum could not be chosen by number.
      if (v >= 0 && v <= static_cast<int>(DragBackEffect::Destroy)) {
        d->BackPosition(static_cast<DragBackEffect>(v));
        return;
      }
    }
    d->BackPosition();
  });
}

}  // namespace bs
