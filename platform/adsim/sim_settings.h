// Fill, timing and failures of the simulated ad network.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace bs::adsim {

/// Kinds of advert the network fills.
enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, Placement };
inline constexpr std::size_t kAdKinds = 5;
/// "banner", "interstitial", "rewarded", "rewardedinterstitial", "placement".
std::string_view KindName(AdKind kind);

struct SimSettings {
  /// Real seconds from a load request (or init) to its answer.
  double loadDelay = 1.0;
  /// Whether loads of each kind are filled (off: they fail with "No fill",
  /// and loaded adverts of that kind are withdrawn).
  std::array<bool, kAdKinds> fill{true, true, true, true, true};
  /// That many next loads of each kind fail with an internal error.
  std::array<int, kAdKinds> failLoads{0, 0, 0, 0, 0};
  /// Real seconds an interstitial plays before it counts as watched.
  double interstitialSeconds = 5.0;
  /// Real seconds a rewarded video plays before it pays.
  double rewardedSeconds = 10.0;
  /// What a rewarded video pays.
  std::string rewardType = "coins";
  double rewardAmount = 1;
};

}  // namespace bs::adsim
