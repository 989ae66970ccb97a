#include "app/band_stars_game.h"

#include "animation/sprite_frame.h"
#include "core/boot.h"

namespace bs::app {

GameHooks BandStarsHooks() {
  GameHooks hooks;
  hooks.boot = [](World& world, const AppOptions& options) {
    // Folders above the framework register their template components here.
    static const bool registered = [] {
      game::AddBootStep([](World&) { RegisterAnimationComponents(); });
      return true;
    }();
    (void)registered;
    game::BootGame(world, {.language = options.lang});
  };
  hooks.describe = game::DescribeGameState;
  hooks.sceneName = game::CurrentGameSceneName;
  return hooks;
}

}  // namespace bs::app
