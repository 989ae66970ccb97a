/*
 * Builds three folder prefixes, each in a function-local static, so the first call fixes the
 * string and later calls return the same reference.
 */
#include "core/res_manager.h"

#include "engine/storage/paths.h"

namespace bs {

const std::string& ResManager::streamingAssetPath() {
  static const std::string path = Paths::StreamingAssets() + "/";
  return path;
}

const std::string& ResManager::persistentDataPath() {
  static const std::string path = "file://" + Paths::PersistentData() + "/";
  return path;
}

const std::string& ResManager::temporaryCachePath() {
  static const std::string path = "file://" + Paths::TemporaryCache() + "/";
  return path;
}

}  // namespace bs
