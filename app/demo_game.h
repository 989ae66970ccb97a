// A small stand-in game the program runs until the real game's bootstrap is
// wired in: a title scene that moves on after a second, then a scene with a
// button that counts taps (kept in the preferences), a name field, a knob to
// drag, a link, a help line that Escape hides and a star sprite to tap.
// Swapping in the real game only means handing RunApp other GameHooks.
#pragma once
#include "app/game_hooks.h"

namespace bs::app {

/// The address the demo's link button opens.
inline constexpr const char* kDemoLink = "https://example.com/bandstars?from=demo";

/// Hooks that boot the demo ("title", then "demo").
GameHooks DemoGameHooks();

}  // namespace bs::app
