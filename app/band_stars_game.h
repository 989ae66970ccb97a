// The real game behind the program's hooks: boots the framework with every
// game folder's components and reports the game's state to play scripts.
#pragma once
#include "app/game_hooks.h"

namespace bs::app {

/// Hooks that run Band Stars itself.
GameHooks BandStarsHooks();

}  // namespace bs::app
