// Puts the platform services into the game: registers their components for
// templates, gives the loading scene's "PluginManagerAD" object its façade
// (with the settings' admob switch and banner edge) and starts each world's
// simulated network from the settings.
#pragma once
#include <string>

namespace bs {

/// Registers PluginManagerAD ("admob", "bannerPos"), GoogleMobileAdsScript
/// and VungleAdsScript. Safe to call more than once.
void RegisterPlatformComponents();

/// Reads `settingsFile` when it exists (empty: none) and installs the boot
/// step and the loading-scene filler. Call before BootGame.
void InstallPlatform(const std::string& settingsFile = {});

}  // namespace bs
