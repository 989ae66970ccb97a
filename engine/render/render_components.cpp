#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace bs {

namespace {
SpriteRef ResolveSprite(const nlohmann::json& j, LoadContext& ctx, std::string& nameOut) {
  auto it = j.find("sprite");
  if (it == j.end() || !it->is_string()) return nullptr;
  nameOut = it->get<std::string>();
  if (nameOut.empty()) return nullptr;
  SpriteRef s = ctx.world().Service<SpriteLibrary>().Find(nameOut);
  if (!s) ctx.Warn("sprite '" + nameOut + "' is not loaded; drawing nothing");
  return s;
}

MaskMode ReadMaskMode(const nlohmann::json& j, LoadContext& ctx) {
  auto it = j.find("maskInteraction");
  if (it == j.end()) return MaskMode::None;
  if (it->is_number_integer()) {
    const int v = it->get<int>();
    return v == 1 ? MaskMode::VisibleInside : v == 2 ? MaskMode::VisibleOutside : MaskMode::None;
  }
  const std::string s = it->is_string() ? it->get<std::string>() : std::string();
  if (s == "VisibleInside") return MaskMode::VisibleInside;
  if (s == "VisibleOutside") return MaskMode::VisibleOutside;
  if (!s.empty() && s != "None") ctx.Warn("unknown maskInteraction '" + s + "'");
  return MaskMode::None;
}

Material ReadMaterial(const nlohmann::json& j) {
  Material m;
  if (auto it = j.find("material"); it != j.end() && it->is_string()) m = Material::ByName(it->get<std::string>());
  if (auto it = j.find("gray"); it != j.end() && it->is_number()) m.gray = it->get<float>();
  return m;
}

void ReadSorting(SortedRenderer& r, const nlohmann::json& j) {
  ReadIf(j, "sortingLayer", r.sortingLayer);
  ReadIf(j, "sortingOrder", r.sortingOrder);
}
}  // namespace

void RegisterRenderComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.Register<SpriteRenderer>([](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    auto& s = static_cast<SpriteRenderer&>(c);
    s.sprite = ResolveSprite(j, ctx, s.spriteName);
    if (auto it = j.find("color"); it != j.end()) s.color = JsonColor(*it);
    ReadSorting(s, j);
    ReadIf(j, "flipX", s.flipX);
    ReadIf(j, "flipY", s.flipY);
    s.material = ReadMaterial(j);
    s.maskInteraction = ReadMaskMode(j, ctx);
  });
  reg.Register<SpriteMask>([](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    auto& m = static_cast<SpriteMask&>(c);
    m.sprite = ResolveSprite(j, ctx, m.spriteName);
    ReadSorting(m, j);
    ReadIf(j, "alphaCutoff", m.alphaCutoff);
    ReadIf(j, "customRange", m.customRange);
    ReadIf(j, "frontSortingLayer", m.frontSortingLayer);
    ReadIf(j, "frontSortingOrder", m.frontSortingOrder);
    ReadIf(j, "backSortingLayer", m.backSortingLayer);
    ReadIf(j, "backSortingOrder", m.backSortingOrder);
  });
  reg.Register<MeshRenderer>([](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    auto& m = static_cast<MeshRenderer&>(c);
    if (auto it = j.find("color"); it != j.end()) m.color = JsonColor(*it);
    ReadSorting(m, j);
    m.material = ReadMaterial(j);
    m.maskInteraction = ReadMaskMode(j, ctx);
  });
  reg.Register<Camera>([](Component& c, const nlohmann::json& j, LoadContext&) {
    auto& cam = static_cast<Camera&>(c);
    ReadIf(j, "orthographicSize", cam.orthographicSize);
    if (auto it = j.find("background"); it != j.end()) cam.background = JsonColor(*it);
    ReadIf(j, "clearBackground", cam.clearBackground);
    ReadIf(j, "isMain", cam.isMain);
  });
}

}  // namespace bs
