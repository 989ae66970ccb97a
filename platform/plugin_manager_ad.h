// The advertising façade: every advert of the game goes through here.
// Screens ask for three things: the banner shown or hidden, an interstitial,
// and a rewarded advert under a reward name. The façade walks its priority
// list of networks (only the AdMob adapter is driven; the other entries hold
// places) and raises events; a paid reward raises OnRewardRewarded with the
// name asked for, and each listening screen pays only its own name.
// Lives on the loading scene's "PluginManagerAD" object for the whole run.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/interstitial_gate.h"
#include "core/singleton.h"
#include "engine/core/events.h"
#include "engine/core/world.h"

namespace bs {

class GoogleMobileAdsScript;

enum class AdsType { Admob = 0, CSJ = 1, Vungle = 2 };
enum class BannerType { Admob = 0, CSJ = 1 };
enum class BannerPos { Top = 1, Bottom = 2 };

/// "Admob", "CSJ", "Vungle".
const char* AdsTypeName(AdsType t);

class PluginManagerAD final : public ComponentSingleton<PluginManagerAD> {
  BS_COMPONENT(PluginManagerAD)
 public:
  /// Seconds between banner tries while none is loaded, and between refreshes.
  static constexpr double kBannerRetrySeconds = 2;
  static constexpr double kBannerRefreshSeconds = 30;

  /// Use the AdMob adapter; set before the object is created (off: nothing shows).
  bool admob = true;
  BannerPos bannerPos = BannerPos::Bottom;

  Event<> OnAdShowFailed;
  Event<> OnRewardClosed;
  Event<const std::string&> OnRewardRewarded;
  Event<> OnInterstitialClosed;
  Event<> OnInterstitialShowed;
  Event<> OnRewardShowed;
  Event<> OnRewardInterstitialClosed;

  Ref<GoogleMobileAdsScript> googleads;
  BannerType curBannerType = BannerType::Admob;
  /// Reward name asked for last and not yet paid.
  std::string currentName;
  std::map<int, AdsType> adsPriority;

  /// A rewarded advert for `cName`; without one, an interstitial (which pays
  /// on close) when `withInterstitial`, else OnAdShowFailed.
  void ShowRewardAD(const std::string& cName, bool withInterstitial);
  void ShowInterstitial();
  /// Shows the banner now and keeps it up (retry 2 s, refresh 30 s) until HideBanner.
  void ShowBanner();
  void HideBanner();
  /// Whether a banner try or refresh is waiting.
  bool BannerCallPending() const { return bannerCall_ && !bannerCall_->cancelled() && !bannerCall_->fired(); }
  /// Puts `type` at `priority` (whatever was there goes).
  void SetPriority(AdsType type, int priority);

  void RequestGoogleBannerADs();
  void RequestGoogleInterstitialADs();
  void RequestGoogleRewardBasedVideo();
  void RequestGoogleRewardInterstitialAd();
  // The other networks hold places only.
  void RequestCSJBanner() {}
  void RequestCSJInterstitialADs() {}
  void RequestCSJRewardBasedVideo() {}
  void RequestCSJInterstitialVedio() {}
  void RequestVungleInterstitialADs() {}
  void RequestVungleRewardBasedVideo() {}

  // Handlers set on the adapter.
  void InterstitialShowed();
  void RewardShowed();
  void RewardRewarded();
  void RewardClosed();
  void InterstitialClosed();
  void RewardInterstitialClosed();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  GoogleMobileAdsScript* Ready() const;
  /// Pays the pending reward name, if any.
  void PayPending();
  std::shared_ptr<DelayedCall> bannerCall_;
};

/// The transition screen's way to ask for an interstitial: through the
/// façade, with the façade's shown and closed events passed on.
class AdsInterstitialGate final : public InterstitialGate {
 public:
  void ShowInterstitial() override;
};

}  // namespace bs
