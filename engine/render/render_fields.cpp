/*
 * Builds field descriptions that turn a name in a template into a sprite or a material and pass it
 * to the caller's setter. The callbacks are copied into the lambdas, because the returned
 * FieldSpec outlives the call.
 */
#include "engine/render/render_fields.h"

#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"

namespace bs {

FieldSpec SpriteField(std::string key, std::function<void(Component&, SpriteRef, const std::string&)> set,
                      std::function<std::string(const Component&)> name) {
  FieldSpec f;
  f.key = std::move(key);
  f.kind = FieldKind::Name;
  f.nameKind = NameKind::Sprite;
  f.read = [set](Component& c, const nlohmann::json& v, LoadContext& ctx) {
    const std::string n = v.get<std::string>();
    // An empty name is a valid way to say no sprite: it skips the lookup and the report, and still
    // calls `set` with null.
    SpriteRef s = n.empty() ? nullptr : ctx.world().Service<SpriteLibrary>().Find(n);
    if (!s && !n.empty()) ctx.Problem("", "no sprite \"" + n + "\" is loaded; drawing nothing");
    set(c, std::move(s), n);
  };
  if (name) f.dump = [name](const Component& c) { return nlohmann::json(name(c)); };
  return f;
}

FieldSpec MaterialField(std::string key, std::function<void(Component&, Material)> set) {
  FieldSpec f;
  f.key = std::move(key);
  f.kind = FieldKind::Custom;
  // An empty string means the value is accepted; anything else is the error text.
  f.check = [](const nlohmann::json& v, const NameLookups&) -> std::string {
    if (!v.is_string()) return "expected a material name, got " + v.dump();
    if (!Material::Known(v.get<std::string>())) return "unknown material \"" + v.get<std::string>() + "\"";
    return "";
  };
  f.read = [set](Component& c, const nlohmann::json& v, LoadContext&) { set(c, Material::ByName(v.get<std::string>())); };
  return f;
}

}  // namespace bs
