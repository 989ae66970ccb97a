// The AdMob adapter: loads a banner, an interstitial, the shared rewarded
// video and a rewarded interstitial from the network, says whether each is
// loaded, shows them, reloads after every use (1 s) or failed load (2 s),
// and reports through the BaseAds callbacks. Every request is marked as
// directed at children with content rated "G".
// Needs: the ad network of the game's world (the simulated one on the
// desktop); unit identifiers from AdsInterface.
#pragma once
#include <memory>
#include <string>

#include "platform/adsim/sim_network.h"
#include "platform/base_ads.h"

namespace bs {

class GoogleMobileAdsScript final : public BaseAds {
  BS_COMPONENT(GoogleMobileAdsScript)
 public:
  std::shared_ptr<adsim::SimBanner> bannerView;
  std::shared_ptr<adsim::SimInterstitial> interstitial;
  std::shared_ptr<adsim::SimRewardedVideo> rewardBasedVideo;
  std::shared_ptr<adsim::SimRewardedInterstitial> rewardedInterstitialAd;
  bool isBannerLoaded = false;
  /// Marks requests as coming from a test device; nothing sets it.
  bool testAD = false;
  adsim::BannerEdge bannerPos = adsim::BannerEdge::Bottom;
  /// The façade wants the banner visible.
  bool isShowBanner = false;

  void Init() override;
  /// 1 (top) puts the banner at the top; anything else at the bottom.
  void SetBannerPos(int posType);
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void RequestRewardInterstitialAd();
  bool IsBannerLoaded() const { return isBannerLoaded; }
  bool IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
  bool IsRewardLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
  bool IsRewardInterstitialLoaded() const { return rewardedInterstitialAd != nullptr; }
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void ShowRewardInterstitialAd();
  /// Children-directed, "max_ad_content_rating" = "G", test device when testAD.
  adsim::AdRequest CreateAdRequest() const;

  // Banner events.
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeavingApplication();
  // Interstitial events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeavingApplication();
  // Rewarded-video events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const adsim::Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  // Rewarded-interstitial events.
  void HandleRewardedInterstitialAdLoaded(std::shared_ptr<adsim::SimRewardedInterstitial> ad,
                                          const std::string& error);
  void HandleRewardedInterstitialFailedToPresent(const std::string& message);
  void HandleRewardedInterstitialPresented();
  void HandleRewardedInterstitialDismissed();
  void HandleRewardedInterstitialPaid(long long valueMicros);

 protected:
  void OnDestroy() override;

 private:
  adsim::SimNetwork& Network() const;
  void Later(double seconds, void (GoogleMobileAdsScript::*what)());
};

}  // namespace bs
