// Settings of the platform services on the desktop: the advert unit
// identifiers the plug-in hands out, the permission answer, the album folder,
// the advertising switches of the loading scene and the simulated network's
// fill and timing. Defaults are ours; a JSON file can override any of them.
// Identifiers are never logged in full (see MaskIdentifier).
//
// File shape (every key optional):
//   { "ids": { "googleAppId": "...", "googleBannerId": "...", ... },
//     "grantPermissions": true, "albumFolder": "Band Stars",
//     "admob": true, "bannerPos": 2, "moreGamesServer": "https://...",
//     "adverts": { "loadDelay": 1.0, "interstitialSeconds": 5, "rewardedSeconds": 10,
//                  "rewardType": "coins", "rewardAmount": 1,
//                  "fill": { "banner": true, "rewarded": false, ... },
//                  "failLoads": { "interstitial": 2 } } }
#pragma once
#include <string>
#include <string_view>

#include "platform/adsim/sim_settings.h"

namespace bs {

/// Application and unit identifiers of the two ad networks.
struct AdUnitIds {
  std::string googleAppId = "bandstars-desktop-admob-app";
  std::string googleBannerId = "bandstars-desktop-admob-banner";
  std::string googleInterstitialId = "bandstars-desktop-admob-interstitial";
  std::string googleRewardId = "bandstars-desktop-admob-rewarded";
  std::string vungleAppId = "bandstars-desktop-vungle-app";
  std::string vungleInterstitialId = "bandstars-desktop-vungle-interstitial";
  std::string vungleRewardId = "bandstars-desktop-vungle-rewarded";
};

struct PlatformSettings {
  AdUnitIds ids;
  /// Answer to runtime permission requests (false: every request is denied).
  bool grantPermissions = true;
  /// Folder under the user's pictures folder that the device album stands in for.
  std::string albumFolder = "Band Stars";
  /// The advertising façade of the loading scene: use the AdMob adapter.
  bool admob = true;
  /// Banner edge of the façade: 1 top, 2 bottom.
  int bannerPos = 2;
  /// Starting fill, delays and failures of the simulated network.
  adsim::SimSettings adverts;
  /// The more-games list server ("https://host[:port]"); empty: never ask it.
  std::string moreGamesServer;
};

/// The process's settings (tests and the settings file change them).
PlatformSettings& Settings();
/// Back to the defaults.
void ResetPlatformSettings();
/// Reads a JSON settings file over the current values. A missing file is
/// fine (false, no log); a broken one is logged and changes nothing.
bool LoadPlatformSettings(const std::string& path);
/// Same, from a JSON text (`source` names it in log lines).
bool LoadPlatformSettingsText(std::string_view text, const std::string& source);

/// An identifier shortened for log lines: the first and last four characters
/// of a long one, stars for a short one, "" for none.
std::string MaskIdentifier(std::string_view id);

}  // namespace bs
