// SpriteLibrary: the per-world table of sprites by name that templates'
// "sprite": "name" properties resolve through. The asset pipeline fills it;
// tests register sprites by hand. Limits: names are unique; a later Register
// of the same name replaces the earlier sprite (renderers keep what they hold).
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace bs {

class SpriteLibrary final : public Service {
 public:
  explicit SpriteLibrary(World&) {}
  /// Adds or replaces a sprite under its name; a null or nameless sprite is ignored.
  void Register(SpriteRef sprite);
  /// Adds every sprite of a list.
  void RegisterAll(const std::vector<SpriteRef>& sprites);
  /// The sprite of that name, or null.
  SpriteRef Find(std::string_view name) const;
  /// Drops one sprite; true when it existed.
  bool Remove(std::string_view name);
  std::size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};

}  // namespace bs
