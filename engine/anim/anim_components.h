// Registration of the animation module's component types (Animator,
// ParticleEmitter) with their template fields; see animator.h and
// particles.h for the JSON each reads.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/anim/particles.h"

namespace bs {

/// Registers Animator and ParticleEmitter. Safe to call more than once.
void RegisterAnimComponents();

}  // namespace bs
