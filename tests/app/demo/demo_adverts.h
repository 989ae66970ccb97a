// The runner's demo game with the game's real advertising façade on the
// simulated network: a "Watch" button asks for a rewarded video, and each
// paid reward adds a star to the preferences. Play scripts use it to prove
// that `ad finish` pays and `ad close` does not.
#pragma once
#include "app/game_hooks.h"

namespace bs::app {

/// The reward name the demo asks for.
inline constexpr const char* kDemoRewardName = "DemoStar";
/// Preference counting paid rewards.
inline constexpr const char* kDemoRewardPref = "DemoAdvertStars";

/// Demo hooks plus the façade, the Watch button and the advert commands.
GameHooks DemoAdvertHooks();

}  // namespace bs::app
