// The seam between the program and the game it runs: how to build the game
// in a world, what it adds to the state dump, and which game scene is on.
// The runner and the window loop only ever talk to the game through these.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "engine/core/world.h"

namespace bs::app {

class ScriptRunner;

struct GameHooks {
  /// The game's folder under the data and cache homes, and its window title.
  std::string appFolder = "game";
  std::string title;
  /// Builds the game in a fresh world (registers scenes, loads the first).
  std::function<void(World&, const AppOptions&)> boot;
  /// Adds the game's part of the state dump: "wardrobe", "currentDress",
  /// "audio"; may replace "scene". Keys it leaves keep their defaults.
  std::function<void(nlohmann::json& state)> describe;
  /// The current game scene (for until-scene and expect scene); the world's
  /// host scene when absent.
  std::function<std::string()> sceneName;
  /// Adds the game's own play-script commands (the advert network's, ...).
  std::function<void(ScriptRunner&)> addCommands;
};

}  // namespace bs::app
