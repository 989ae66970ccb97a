/*
 * Offers adverts through one component that walks a priority list and shows the first loaded one;
 * only Admob entries can show anything here, other types are passed over. ShowRewardAD remembers
 * the name it was given, and that name is paid through OnRewardRewarded when the rewarded advert
 * reports its reward or, if an interstitial stood in, when that closes. The adapter is created in
 * OnCreate and reports back through callbacks hooked up once it is initialised.
 */
#include "platform/plugin_manager_ad.h"

#include "core/interstitial_gate.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "platform/google_mobile_ads_script.h"

namespace bs {

const char* AdsTypeName(AdsType t) {
  switch (t) {
    case AdsType::Admob: return "Admob";
    case AdsType::CSJ: return "CSJ";
    case AdsType::Vungle: return "Vungle";
  }
  return "?";
}

void PluginManagerAD::OnCreate() {
  adsPriority[1] = AdsType::Admob;
  adsPriority[2] = AdsType::CSJ;
  adsPriority[3] = AdsType::Vungle;
  if (!admob) return;
  auto* g = gameObject().AddComponent<GoogleMobileAdsScript>();
  googleads = g;
  g->SetBannerPos(static_cast<int>(bannerPos));
  // The routine gets the component as a parameter because a coroutine copies parameters into its
  // frame; a capture would live in the lambda object, which is gone after this statement.
  StartRoutine([](PluginManagerAD* self) -> Routine {
    co_await NextFrame();
    co_await Until([self] { return self->googleads && self->googleads->IsInited; });
    GoogleMobileAdsScript* ads = self->googleads.get();
    // The adapter may outlive the façade on its object; then it reports to no one.
    Ref<PluginManagerAD> me(self);
    auto to = [me](void (PluginManagerAD::*handler)()) {
      return [me, handler] {
        if (PluginManagerAD* pm = me.get()) (pm->*handler)();
      };
    };
    // Handlers go in before the requests below, so no report of an advert requested here is
    // missed.
    ads->OnInterstitialClosed = to(&PluginManagerAD::InterstitialClosed);
    ads->OnRewardClosed = to(&PluginManagerAD::RewardClosed);
    ads->OnRewardRewarded = to(&PluginManagerAD::RewardRewarded);
    ads->OnInterstitialShowed = to(&PluginManagerAD::InterstitialShowed);
    ads->OnRewardShowed = to(&PluginManagerAD::RewardShowed);
    ads->RequestBanner();
    ads->RequestInterstitial();
    ads->RequestRewardBasedVideo();
  }(this));
}

void PluginManagerAD::OnDestroy() {
  // The pending call captures this, so it is cancelled before the component goes.
  if (bannerCall_) bannerCall_->Cancel();
  ComponentSingleton<PluginManagerAD>::OnDestroy();
}

GoogleMobileAdsScript* PluginManagerAD::Ready() const { return admob ? googleads.get() : nullptr; }

void PluginManagerAD::ShowRewardAD(const std::string& cName, bool withInterstitial) {
  currentName = cName;
  // Walk the list in priority order; gaps left by SetPriority are skipped.
  for (const auto& [priority, type] : adsPriority) {
    Log(std::string("ShowRewardAD======>>>>> ") + AdsTypeName(type));
    if (type != AdsType::Admob) continue;
    GoogleMobileAdsScript* g = Ready();
    if (g && g->IsRewardLoaded()) {
      g->ShowRewardBasedVideo();
      return;
    }
  }
  // Reached when no rewarded advert was ready. Asked for "coins" with withInterstitial true, a
  // loaded interstitial is shown instead and InterstitialClosed later pays "coins".
  if (withInterstitial)
    ShowInterstitial();
  else
    OnAdShowFailed();
}

void PluginManagerAD::ShowInterstitial() {
  for (const auto& [priority, type] : adsPriority) {
    Log(std::string("ShowInterstitial======>>>>> ") + AdsTypeName(type));
    if (type != AdsType::Admob) continue;
    GoogleMobileAdsScript* g = Ready();
    if (g && g->IsInterstitialLoaded()) {
      g->ShowInterstitial();
      return;
    }
  }
  OnAdShowFailed();
}

void PluginManagerAD::ShowBanner() {
  // Cancelling first keeps a single timer running however often this is called; each run books the
  // next, after the refresh delay when a banner was shown and after the retry delay otherwise.
  if (bannerCall_) bannerCall_->Cancel();
  for (const auto& [priority, type] : adsPriority) {
    if (type != AdsType::Admob) continue;
    GoogleMobileAdsScript* g = Ready();
    if (g && g->IsBannerLoaded()) {
      curBannerType = BannerType::Admob;
      g->ShowBanner();
      bannerCall_ = world().Delay(kBannerRefreshSeconds, [this] { ShowBanner(); }, this);
      return;
    }
  }
  bannerCall_ = world().Delay(kBannerRetrySeconds, [this] { ShowBanner(); }, this);
}

void PluginManagerAD::HideBanner() {
  // Without the cancel the next timed ShowBanner would bring the banner back.
  if (bannerCall_) bannerCall_->Cancel();
  bannerCall_.reset();
  if (curBannerType == BannerType::Admob && googleads) googleads->HideBanner();
}

void PluginManagerAD::SetPriority(AdsType type, int priority) {
  adsPriority.erase(priority);
  adsPriority[priority] = type;
}

void PluginManagerAD::RequestGoogleBannerADs() {
  if (auto* g = Ready()) g->RequestBanner();
}
void PluginManagerAD::RequestGoogleInterstitialADs() {
  if (auto* g = Ready()) g->RequestInterstitial();
}
void PluginManagerAD::RequestGoogleRewardBasedVideo() {
  if (auto* g = Ready()) g->RequestRewardBasedVideo();
}
void PluginManagerAD::RequestGoogleRewardInterstitialAd() {
  if (auto* g = Ready()) g->RequestRewardInterstitialAd();
}

void PluginManagerAD::PayPending() {
  // With no name waiting, a closing interstitial pays nothing.
  if (currentName.empty()) return;
  // Cleared before paying: a listener may ask for the next advert at once.
  const std::string name = std::move(currentName);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  currentName.clear();
  OnRewardRewarded(name);
}

void PluginManagerAD::RewardRewarded() {
  const std::string name = std::move(currentName);
  currentName.clear();
  OnRewardRewarded(name);
}

void PluginManagerAD::InterstitialClosed() {
  // Pays first, so the reward is out before the close listeners and the gate hear of it.
  PayPending();
  OnInterstitialClosed();
  if (InterstitialGate* gate = GetInterstitialGate()) gate->OnInterstitialClosed();
}

void PluginManagerAD::RewardInterstitialClosed() {
  PayPending();
  OnRewardInterstitialClosed();
}

void PluginManagerAD::RewardClosed() { OnRewardClosed(); }
void PluginManagerAD::RewardShowed() { OnRewardShowed(); }
void PluginManagerAD::InterstitialShowed() {
  OnInterstitialShowed();
  if (InterstitialGate* gate = GetInterstitialGate()) gate->OnInterstitialShowed();
}

void AdsInterstitialGate::ShowInterstitial() {
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
}

}  // namespace bs
