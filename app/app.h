// The program: sets up folders, clock, seed and preferences from the flags,
// opens the window (or the off-screen one), boots the game and either lets a
// player play until the window closes or runs a play script.
#pragma once
#include <iosfwd>

#include "app/app_options.h"
#include "app/game_hooks.h"

namespace bs::app {

/// Runs the game; returns the exit status (see ExitStatus).
int RunApp(const AppOptions& options, const GameHooks& hooks, std::ostream& messages);

/// Closes the game as closing its window does: every object is destroyed, so
/// components run their destroy hooks (where the game saves).
void CloseGame(World& world);

/// Full main(): reads the flags, prints usage on bad ones (exit 2).
int Main(int argc, char** argv, const GameHooks& hooks);

}  // namespace bs::app
