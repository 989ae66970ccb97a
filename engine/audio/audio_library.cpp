/*
 * Finds the file behind a resource name, has the AudioDevice decode it and caches the clip under
 * the name as given.
 */
#include "engine/audio/audio_library.h"

#include <filesystem>

#include "engine/core/log.h"

namespace bs {

ClipRef AudioLibrary::Get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  namespace fs = std::filesystem;
  const fs::path base = base_.empty() ? fs::path(".") : fs::path(base_);
  std::vector<fs::path> tries;
  const fs::path given(name);
  // A dotted name gets the suffixes too: "click.v2" tries click.v2, click.v2.wav, then
  // click.v2.ogg.
  if (given.has_extension()) tries.push_back(base / given);
  tries.push_back(base / (name + ".wav"));
  tries.push_back(base / (name + ".ogg"));
  for (const fs::path& p : tries) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) continue;
    ClipRef clip = world_.Service<AudioDevice>().LoadClip(p.string());
    // Failures are not cached, so the next Get looks on disk again.
    if (clip) cache_[name] = clip;
    return clip;  // a broken file was logged by the device
  }
  std::string tried;
  for (const fs::path& p : tries) tried += (tried.empty() ? "" : ", ") + p.string();
  LogError("audio: no clip \"" + name + "\" (tried " + tried + ")");
  return nullptr;
}

}  // namespace bs
