/*
 * Keeps sprites in a map keyed by name, where lookups take a string_view without building a
 * string.
 */
#include "engine/render/sprite_library.h"

namespace bs {

void SpriteLibrary::Register(SpriteRef sprite) {
  if (!sprite || sprite->name.empty()) return;
  sprites_[sprite->name] = std::move(sprite);
}

void SpriteLibrary::RegisterAll(const std::vector<SpriteRef>& sprites) {
  for (const auto& s : sprites) Register(s);
}

SpriteRef SpriteLibrary::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

bool SpriteLibrary::Remove(std::string_view name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return false;
  // The iterator from the lookup is erased directly, so the name is searched once.
  sprites_.erase(it);
  return true;
}

}  // namespace bs
