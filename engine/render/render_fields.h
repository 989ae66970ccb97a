// Template field kinds of the render module: sprites by name from the
// SpriteLibrary, and materials by name. See engine/core/fields.h.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/render/batch.h"
#include "engine/render/texture.h"

namespace bs {

/// A sprite by name; a name the world's SpriteLibrary lacks is reported (the
/// renderer draws nothing). `set` gets the sprite (null when missing) and the name.
FieldSpec SpriteField(std::string key, std::function<void(Component&, SpriteRef, const std::string&)> set,
                      std::function<std::string(const Component&)> name = {});
template <class C>
FieldSpec SpriteField(std::string key, SpriteRef C::*m) {
  return SpriteField(
      std::move(key), [m](Component& c, SpriteRef s, const std::string&) { static_cast<C&>(c).*m = std::move(s); },
      [m](const Component& c) {
        const SpriteRef& s = static_cast<const C&>(c).*m;
        return s ? s->name : std::string();
      });
}

/// A material by its content name ("Default", "Customer/Gray", "Gray",
/// "Additive"); another name is reported and the default kept.
FieldSpec MaterialField(std::string key, std::function<void(Component&, Material)> set);

}  // namespace bs
