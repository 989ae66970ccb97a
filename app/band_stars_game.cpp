#include "app/band_stars_game.h"

#include "animation/sprite_frame.h"
#include "app/script_runner.h"
#include "core/boot.h"
#include "engine/storage/paths.h"
#include "menus/menus_setup.h"
#include "menus/settings_components.h"
#include "menus/start_components.h"
#include "platform/ad_script_commands.h"
#include "platform/platform_setup.h"
#include "wardrobe/avatar/avatar_components.h"
#include "wardrobe/picker/picker_components.h"

namespace bs::app {

GameHooks BandStarsHooks() {
  GameHooks hooks;
  hooks.boot = [](World& world, const AppOptions& options) {
    // Folders above the framework register their template components here.
    static const bool registered = [] {
      game::AddBootStep([](World&) {
        RegisterAnimationComponents();
        RegisterWardrobePickerComponents();
        RegisterWardrobeAvatarComponents();
        RegisterSettingsComponents();
        RegisterStartComponents();
      });
      // Settings of the phone services' desktop stand-ins (advert network,
      // plug-in identifiers); the file is optional, defaults apply without it.
      InstallPlatform(Paths::PersistentData() + "/platform.json");
      InstallMenus();
      return true;
    }();
    (void)registered;
    game::BootGame(world, {.language = options.lang});
  };
  hooks.describe = game::DescribeGameState;
  hooks.sceneName = game::CurrentGameSceneName;
  hooks.addCommands = [](ScriptRunner& runner) { RegisterAdScriptCommands<CommandEntry, ScriptFailure>(runner); };
  return hooks;
}

}  // namespace bs::app
