// Registration of the animation module's component types (Animator,
// ParticleEmitter) with their template readers; see animator.h and
// particles.h for the JSON each reads.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/anim/particles.h"

namespace bs {

/// Registers Animator and ParticleEmitter. Safe to call more than once.
void RegisterAnimComponents();

/// Reads emitter settings from template JSON over `into`; problems are logged
/// naming `where` and leave the field as it was.
void ReadParticleSettings(const nlohmann::json& j, ParticleSettings& into, const std::string& where);

}  // namespace bs
