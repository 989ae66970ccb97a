// The per-world service that drives animators and particle emitters once a
// frame in Phase::Animate. Components join it while enabled; nothing else
// needs to call it. Components enabled during the pass start next frame.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

class Animator;
class ParticleEmitter;

class AnimationSystem final : public Service {
 public:
  /// Adds the Animate-phase system to the world.
  explicit AnimationSystem(World& world);

  /// Membership of enabled components (their OnEnable / OnDisable call these).
  void Add(Animator* a);
  void Remove(Animator* a);
  void Add(ParticleEmitter* e);
  void Remove(ParticleEmitter* e);

  /// Enabled emitters (the draw provider walks them; the first one added
  /// registers it with the world's Renderer).
  const std::vector<Ref<ParticleEmitter>>& emitters() const { return emitters_; }
  std::size_t animatorCount() const;

 private:
  void Run(World& world);
  void HookDrawing();
  World& world_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleEmitter>> emitters_;
  bool running_ = false;
  bool drawHooked_ = false;
};

}  // namespace bs
