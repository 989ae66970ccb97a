// ResourecesSearcher: the lookup façade every screen fetches art through.
// It forwards to the ResourcesManager of the loading scene; with none yet, a
// lookup logs and yields nothing.
#pragma once
#include <string>

#include "core/resources_manager.h"
#include "core/singleton.h"

namespace bs {

class ResourecesSearcher {
 public:
  static ResourecesSearcher& Instance() { return Singleton<ResourecesSearcher>::Instance(); }

  /// Sprite by bare name (common first) or "group/name"; null when missing.
  SpriteRef GetSprite(const std::string& spriteName) const;
  /// Template of the current scene; `isGameOrUI` has no effect.
  TemplateRef GetObject(const std::string& name, bool isGameOrUI = true) const;
  /// Template of the common bundle (pop-up pages).
  TemplateRef GetCommonObject(const std::string& name) const;
  /// Texture of the current scene's atlases; null when missing.
  TextureRef GetTexture2D(const std::string& textureName) const;
};

}  // namespace bs
