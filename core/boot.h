// Start of the game: the world, the framework's components, the starting
// language and the host scenes; then the loading scene takes over. Also what
// the play-script runner reads of the game's state.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace bs::game {

struct BootOptions {
  std::string language; /* --lang, "" = system */
};

/// Sets the game's world, registers the host scenes and starts the loading scene.
void BootGame(World& world, const BootOptions& options);
/// Fills `wardrobe`, `currentDress`, `scene` and `audio` of a state dump.
void DescribeGameState(nlohmann::json& state);
/// The game scene built now ("start", "choosemodel", ...), "" while none is.
std::string CurrentGameSceneName();

/// Adds a step BootGame runs before the loading scene starts (later features
/// register their components, host scenes and loading-scene hooks here).
void AddBootStep(std::function<void(World&)> step);

}  // namespace bs::game
