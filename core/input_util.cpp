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
  if (in.TouchCount() == 0) return es->IsPointerOverControl();
  for (const Touch& t : in.Touches())
    if (es->IsPointerOverControl(t.position)) return true;
  m_list.clear();
  m_list = es->RaycastAll(in.PointerPosition());
  return !m_list.empty();
}

bool InputUtil::IsPointerOverControl(Canvas& canvas, Vec2 screenPosition) {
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

std::uint32_t ReadMask(const nlohmann::json& j, const char* key, std::uint32_t fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return fallback;
  return static_cast<std::uint32_t>(it->get<std::int64_t>());
}

template <class E>
void ReadEnum(const nlohmann::json& j, const char* key, E& into, int count,
              bool (*parse)(const std::string&, E&), LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_number_integer()) {
    const int v = it->get<int>();
    if (v >= 0 && v < count) into = static_cast<E>(v);
    else ctx.Warn(std::string("unknown ") + key + " " + std::to_string(v) + "; keeping the default");
    return;
  }
  if (it->is_string() && parse(it->get<std::string>(), into)) return;
  ctx.Warn(std::string("unknown ") + key + " " + it->dump() + "; keeping the default");
}

bool ParseEase(const std::string& name, Ease& out) {
  for (int i = 0; i < kEaseCount; ++i)
    if (name == EaseName(static_cast<Ease>(i))) { out = static_cast<Ease>(i); return true; }
  return false;
}

void ReadObjectRef(const nlohmann::json& j, const char* key, Ref<GameObject>& into, LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return;
  ctx.ResolveLater(it->get<std::string>(), [&into](GameObject* go) { into = go; });
}

void BindIf(Event<SpriteTouch*>& ev, const nlohmann::json& j, const char* a, const char* b,
            LoadContext& ctx) {
  if (auto it = j.find(a); it != j.end()) ctx.BindLater(ev, *it);
  if (auto it = j.find(b); it != j.end()) ctx.BindLater(ev, *it);
}

void ReadSpriteTouch(Component& c, const nlohmann::json& j, LoadContext& ctx) {
  auto& t = static_cast<SpriteTouch&>(c);
  ReadIf(j, "upDownMaxDeltaTime", t.upDownMaxDeltaTime);
  t.layerMask = ReadMask(j, "layerMask", t.layerMask);
  ReadIf(j, "checkOnUGUI", t.checkOnUGUI);
  BindIf(t.m_onClick, j, "onClick", "m_onClick", ctx);
  BindIf(t.m_onDown, j, "onDown", "m_onDown", ctx);
  BindIf(t.m_onUp, j, "onUp", "m_onUp", ctx);
}

void ReadSpriteDrag(Component& c, const nlohmann::json& j, LoadContext& ctx) {
  auto& d = static_cast<SpriteDrag&>(c);
  ReadObjectRef(j, "dragTarget", d.dragTarget, ctx);
  ReadObjectRef(j, "triggerPos", d.triggerPos, ctx);
  if (auto it = j.find("rayCastCamera"); it != j.end() && it->is_string()) {
    const std::string path = it->get<std::string>();
    ctx.ResolveLater(path, [&d, &ctx, path](GameObject* go) {
      Camera* cam = go ? go->GetComponent<Camera>() : nullptr;
      if (go && !cam) ctx.Warn("no Camera at \"" + path + "\"; using the main camera");
      d.rayCastCamera = cam;
    });
  }
  d.dragRayCastMask = ReadMask(j, "dragRayCastMask", d.dragRayCastMask);
  d.dropRayCastMask = ReadMask(j, "dropRayCastMask", d.dropRayCastMask);
  ReadIf(j, "raycastDepth", d.raycastDepth);
  ReadIf(j, "dragCheckUGUI", d.dragCheckUGUI);
  ReadIf(j, "dragIgnoreTop", d.dragIgnoreTop);
  ReadIf(j, "dropIgnoreBottom", d.dropIgnoreBottom);
  ReadIf(j, "isDragOriginPoint", d.isDragOriginPoint);
  if (auto it = j.find("dragOffset"); it != j.end()) d.dragOffset = JsonVec2(*it, d.dragOffset);
  ReadIf(j, "dragOffsetZ", d.dragOffsetZ);
  ReadIf(j, "dragChangeScale", d.dragChangeScale);
  ReadIf(j, "dragChangeRotate", d.dragChangeRotate);
  ReadIf(j, "dragChangeOrder", d.dragChangeOrder);
  ReadIf(j, "dragSortLayerName", d.dragSortLayerName);
  ReadEnum(j, "triggerType", d.triggerType, 3, &ParseTriggerType, ctx);
  ReadIf(j, "triggerRadius", d.triggerRadius);
  if (auto it = j.find("triggerRange"); it != j.end()) d.triggerRange = JsonVec2(*it, d.triggerRange);
  ReadIf(j, "sendHoverEvent", d.sendHoverEvent);
  ReadIf(j, "onHoverMethodName", d.onHoverMethodName);
  ReadIf(j, "onHoverOutMethodName", d.onHoverOutMethodName);
  ReadIf(j, "onDropMethodName", d.onDropMethodName);
  ReadIf(j, "releaseAutoBack", d.releaseAutoBack);
  ReadEnum(j, "backEffect", d.backEffect, 7, &ParseDragBackEffect, ctx);
  ReadIf(j, "backDuring", d.backDuring);
  ReadEnum(j, "tweenEase", d.tweenEase, kEaseCount, &ParseEase, ctx);
  const std::pair<const char*, Event<SpriteDrag*>*> events[] = {
      {"OnPrevBeginDragAction", &d.OnPrevBeginDragAction},
      {"OnBeginDragAction", &d.OnBeginDragAction},
      {"OnDragAction", &d.OnDragAction},
      {"OnEndDragAction", &d.OnEndDragAction},
      {"OnTweenStartAction", &d.OnTweenStartAction},
      {"OnTweenBackAction", &d.OnTweenBackAction}};
  for (auto& [key, ev] : events)
    if (auto it = j.find(key); it != j.end()) ctx.BindLater(*ev, *it);
}

}  // namespace

void RegisterTouchComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<SpriteTouch>(&ReadSpriteTouch);
  reg.Register<SpriteDrag>(&ReadSpriteDrag);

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
    if (!args.empty() && detail::CoerceArg(args[0], typeid(int), n)) {
      const int v = std::any_cast<int>(n);
      if (v >= 0 && v <= static_cast<int>(DragBackEffect::Destroy)) {
        d->BackPosition(static_cast<DragBackEffect>(v));
        return;
      }
    }
    d->BackPosition();
  });
}

}  // namespace bs
