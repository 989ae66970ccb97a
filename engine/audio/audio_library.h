// Clips by resource name: "sfx/click" resolves to <base>/sfx/click.wav (or
// .ogg), decoded once and shared.
// Needs: the world's AudioDevice. Limits: the cache keeps every loaded clip
// until Clear or the world ends.
#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace bs {

class AudioLibrary final : public Service {
 public:
  /// An empty library reading from the working folder.
  explicit AudioLibrary(World& world) : world_(world) {}

  /// Folder that names are relative to (the game points it at its resources).
  void setBaseFolder(std::string folder) { base_ = std::move(folder); }
  /// Current base folder.
  const std::string& baseFolder() const { return base_; }
  /// The clip of `name` (with or without extension); null, logged, when absent.
  ClipRef Get(const std::string& name);
  /// Forgets every cached clip.
  void Clear() { cache_.clear(); }

 private:
  World& world_;
  std::string base_;
  std::map<std::string, ClipRef> cache_;
};

}  // namespace bs
