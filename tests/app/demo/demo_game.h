// A small game of the runner's own, so the runner's tests do not move with
// the real game's screens: a title scene that moves on after a second, then a scene with a
// button that counts taps (kept in the preferences), a name field, a knob to
// drag, a link, a help line that Escape hides and a star sprite to tap.
#pragma once
#include "app/game_hooks.h"

namespace bs::app {

/// The address the demo's link button opens.
inline constexpr const char* kDemoLink = "https://example.com/bandstars?from=demo";

/// Hooks that boot the demo ("title", then "demo").
GameHooks DemoGameHooks();

}  // namespace bs::app
