// The Vungle adapter: two placements (an interstitial and a rewarded one) on
// the same BaseAds contract as the AdMob adapter. The game does not create
// it; a build may place it. A rewarded view pays only when it was completed;
// the network asks before an early close.
#pragma once
#include <string>

#include "platform/adsim/sim_network.h"
#include "platform/base_ads.h"

namespace bs {

class VungleAdsScript final : public BaseAds {
  BS_COMPONENT(VungleAdsScript)
 public:
  std::string interstitialId;
  std::string rewardId;
  bool isRewardLoaded = false;
  bool isInterstitialLoaded = false;

  void Init() override;
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  bool IsInterstitialLoaded() const { return isInterstitialLoaded; }
  bool IsRewardLoaded() const { return isRewardLoaded; }
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  /// "Vungle广告 " + today's date + ": " + message.
  void DebugLog(const std::string& message);

  // Network events.
  void HandleAdStarted(const std::string& placement);
  void HandleAdFinished(const std::string& placement, bool clicked, bool completed);
  void HandlePlayableChanged(const std::string& placement, bool playable);
  void HandleInitialised();

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  adsim::SimPlacements& Placements() const;
};

}  // namespace bs
