/*
 * Every lookup asks for the manager afresh and keeps no pointer, so calls made before a manager
 * exists yield null and later ones succeed without any setup.
 */
#include "core/resources_searcher.h"

#include "engine/core/log.h"

namespace bs {
namespace {
// The argument serves only the log line, so that a lookup made too early shows which asset was
// wanted.
ResourcesManager* Manager(const std::string& what) {
  ResourcesManager* m = ResourcesManager::Instance();
  if (!m) LogError("no ResourcesManager in the loaded scenes; cannot look up " + what);
  return m;
}
}  // namespace

SpriteRef ResourecesSearcher::GetSprite(const std::string& spriteName) const {
  auto* m = Manager(spriteName);
  return m ? m->GetSprite(spriteName) : nullptr;
}

TemplateRef ResourecesSearcher::GetObject(const std::string& name, bool /*isGameOrUI*/) const {
  auto* m = Manager(name);
  return m ? m->GetObject(name) : nullptr;
}

TemplateRef ResourecesSearcher::GetCommonObject(const std::string& name) const {
  auto* m = Manager(name);
  return m ? m->GetCommonObject(name) : nullptr;
}

TextureRef ResourecesSearcher::GetTexture2D(const std::string& textureName) const {
  auto* m = Manager(textureName);
  return m ? m->GetTexture2D(textureName) : nullptr;
}

}  // namespace bs
