// Template readers of the picker's components.
//   {"type": "ScrollView", "content": "Viewport/Content", "horizontal": true, "vertical": false,
//    "canDrag": false, "texturesName": "top_", "startIndex": 1, "itemCount": 12,
//    "hasBackground": true, "defaultBackgrdound": "cell_bg", "offset": [0, 4],
//    "lockOffset": [30, -30], "rankCount": 1, "Loop": false,
//    "lockBeans": [{"lockType": "AfterNumber", "lockSprite": "lock_gold", "lockIndex": 6},
//                  {"lockType": "CustomerNumber", "lockSprite": "lock_heart", "lockNumbers": [2, 5]}],
//    "OnItemClicked": [{"path": "..", "component": "DressupUI", "method": "DressClicked"}],
//    "OnTriggerLock": [...], "OnItemBeginDrag": [...], "OnViewReset": [...]}
// plus every ScrollRect property. Sprites are names in the sprite library.
#include <string>

#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui.h"
#include "wardrobe/picker/scroll_view.h"

namespace bs {

namespace {
using nlohmann::json;

constexpr const char* kLockTypes[] = {"None", "OddNumber", "EvenNumber", "AfterNumber", "CustomerNumber"};

SpriteRef SpriteNamed(const json& j, const char* key, LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return nullptr;
  std::string name = it->get<std::string>();
  if (name.empty()) return nullptr;
  SpriteRef s = ctx.world().Service<SpriteLibrary>().Find(name);
  if (!s) ctx.Warn(std::string(key) + ": no sprite \"" + name + "\"");
  return s;
}

void ReadVec2(const json& j, const char* key, Vec2& into) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) into = JsonVec2(*it, into);
}

LockType ReadLockType(const json& j, LoadContext& ctx) {
  auto it = j.find("lockType");
  if (it == j.end() || it->is_null()) return LockType::None;
  if (it->is_number_integer()) {
    int v = it->get<int>();
    if (v >= 0 && v <= 4) return static_cast<LockType>(v);
    ctx.Warn("bad lockType " + std::to_string(v));
    return LockType::None;
  }
  if (it->is_string()) {
    std::string s = it->get<std::string>();
    for (int i = 0; i <= 4; ++i)
      if (s == kLockTypes[i]) return static_cast<LockType>(i);
    ctx.Warn("unknown lockType \"" + s + "\"");
  }
  return LockType::None;
}

void ReadScrollView(Component& c, const json& j, LoadContext& ctx) {
  auto& v = static_cast<ScrollView&>(c);
  if (const PropertyReader* base = ComponentRegistry::Get().Reader(ScrollRect::kTypeName); base && *base)
    (*base)(c, j, ctx);
  ReadIf(j, "canDrag", v.canDrag);
  ReadIf(j, "canScroll", v.canScroll);
  ReadIf(j, "canClick", v.canClick);
  ReadIf(j, "texturesName", v.texturesName);
  ReadIf(j, "startIndex", v.startIndex);
  ReadIf(j, "itemCount", v.itemCount);
  ReadIf(j, "hasBackground", v.hasBackground);
  if (j.contains("defaultBackgrdound")) v.defaultBackgrdound = SpriteNamed(j, "defaultBackgrdound", ctx);
  ReadVec2(j, "offset", v.offset);
  ReadVec2(j, "lockOffset", v.lockOffset);
  ReadIf(j, "rankCount", v.rankCount);
  ReadIf(j, "Loop", v.Loop);
  ReadIf(j, "deltaPixel", v.deltaPixel);
  ReadIf(j, "dragAngle", v.dragAngle);
  if (auto it = j.find("lockBeans"); it != j.end() && it->is_array()) {
    v.lockBeans.clear();
    for (const json& b : *it) {
      LockBean bean;
      bean.lockType = ReadLockType(b, ctx);
      bean.lockSprite = SpriteNamed(b, "lockSprite", ctx);
      ReadIf(b, "lockNumbers", bean.lockNumbers);
      ReadIf(b, "lockIndex", bean.lockIndex);
      v.lockBeans.push_back(std::move(bean));
    }
  }
  if (j.contains("OnItemClicked")) ctx.BindLater(v.OnItemClicked, j["OnItemClicked"]);
  if (j.contains("OnItemBeginDrag")) ctx.BindLater(v.OnItemBeginDrag, j["OnItemBeginDrag"]);
  if (j.contains("OnTriggerLock")) ctx.BindLater(v.OnTriggerLock, j["OnTriggerLock"]);
  if (j.contains("OnViewReset")) ctx.BindLater(v.OnViewReset, j["OnViewReset"]);
}

void ReadItemImage(Component& c, const json& j, LoadContext& ctx) {
  auto& im = static_cast<ItemImage&>(c);
  if (auto it = j.find("color"); it != j.end() && !it->is_null()) im.color = JsonColor(*it, im.color);
  ReadIf(j, "raycastTarget", im.raycastTarget);
  im.material = Material::ByName(ItemImage::kGrayShader);
  if (auto it = j.find("gray"); it != j.end() && it->is_number()) im.material.gray = it->get<float>();
  if (j.contains("sprite")) im.sprite = SpriteNamed(j, "sprite", ctx);
  if (j.value("setNativeSize", false)) {
    ItemImage* self = &im;
    ctx.ResolveLater("", [self](GameObject*) { self->SetNativeSize(); });
  }
}
}  // namespace

void RegisterWardrobePickerComponents() {
  RegisterUiComponents();
  auto& reg = ComponentRegistry::Get();
  if (reg.Has(ScrollView::kTypeName)) return;
  reg.RegisterDerived<ScrollView, ScrollRect>(ReadScrollView);
  reg.Register<ItemImage>(ReadItemImage);
  reg.Register<ScrollItem>([](Component& c, const json& j, LoadContext&) {
    auto& it = static_cast<ScrollItem&>(c);
    ReadIf(j, "controllEnabled", it.controllEnabled);
  });
  reg.Register<LoopViewHelper>();
  BS_HANDLER(ScrollView, ManualInit);
  BS_HANDLER(ScrollView, UnLock);
  BS_HANDLER(ScrollView, UnlockAll);
  BS_HANDLER(ScrollView, SetAllItemsEnabled);
  BS_HANDLER(ScrollView, SetItemEnabled);
  BS_HANDLER(ScrollView, SetScrollViewEnabled);
  BS_HANDLER(ScrollView, ScrollFromEnd);
  BS_HANDLER(ScrollView, ResetView);
}

}  // namespace bs
