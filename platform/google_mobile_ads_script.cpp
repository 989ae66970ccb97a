/*
 * Drives four kinds of advert on the simulated network and reloads them as they are used up. Init
 * connects the shared rewarded video; after that, a Request method starts a load, a Show method
 * presents the result, and the network's events come back to the Handle methods. A failed load of
 * any kind, and the closing of a full-screen advert, books the next Request through Later, so the
 * cycle keeps going once the first request is made. The game learns of full-screen adverts through
 * the callbacks inherited from BaseAds, while banner events stay in here.
 */
#include "platform/google_mobile_ads_script.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/ads_interface.h"
#include "platform/platform_settings.h"

namespace bs {
namespace {

constexpr const char* kTag = "admob广告 ";

void LogEvent(const std::string& what) { Log(kTag + what + " event received"); }

std::string Amount(double v) {
  // Whole amounts print without decimals: 1.0 gives "1", while 2.5 gives "2.500000". The bound
  // keeps the cast well within the range of long long.
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}

}  // namespace

adsim::SimNetwork& GoogleMobileAdsScript::Network() const { return world().Service<adsim::SimNetwork>(); }

void GoogleMobileAdsScript::Later(double seconds, void (GoogleMobileAdsScript::*what)()) {
  world().Delay(seconds, [this, what] { (this->*what)(); }, this);
}

void GoogleMobileAdsScript::Init() {
  const std::string appId = AdsInterface::Instance().GetGoogleAppID();
  adsim::SimNetwork& net = Network();
  net.SetPauseAppWhileShowing(true);
  // Identifiers go through MaskIdentifier before they reach the log.
  Log("Admob广告.appId: " + MaskIdentifier(appId));
  net.Initialise(appId);
  rewardBasedVideo = net.RewardedVideo();
  // Readiness here means only that the network handed out its rewarded video; no advert has been
  // requested yet, and an empty app id does not change the flag.
  IsInited = rewardBasedVideo != nullptr;
  if (!rewardBasedVideo) return;
  // This object belongs to the network and is reused for each load, so its handlers are added once
  // here and not per request. They capture a raw `this`, hence the alive token given with each.
  const auto alive = AliveToken();
  rewardBasedVideo->onLoaded.Add([this] { HandleRewardBasedVideoLoaded(); }, alive);
  rewardBasedVideo->onFailedToLoad.Add([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }, alive);
  rewardBasedVideo->onOpening.Add([this] { HandleRewardBasedVideoOpened(); }, alive);
  rewardBasedVideo->onStarted.Add([this] { HandleRewardBasedVideoStarted(); }, alive);
  rewardBasedVideo->onRewarded.Add([this](const adsim::Reward& r) { HandleRewardBasedVideoRewarded(r); }, alive);
  rewardBasedVideo->onClosed.Add([this] { HandleRewardBasedVideoClosed(); }, alive);
  rewardBasedVideo->onLeavingApplication.Add([this] { HandleRewardBasedVideoLeftApplication(); }, alive);
}

void GoogleMobileAdsScript::SetBannerPos(int posType) {
  // Only 1 means the top; any other value means the bottom. A banner gets its edge when it is
  // created, so a change shows from the next RequestBanner on.
  bannerPos = posType == 1 ? adsim::BannerEdge::Top : adsim::BannerEdge::Bottom;
}

adsim::AdRequest GoogleMobileAdsScript::CreateAdRequest() const {
  adsim::AdRequest r;
  // All four kinds of advert build their requests here, so the child-directed flag and the content
  // rating go out with every load.
  r.childDirected = true;
  r.extras["max_ad_content_rating"] = "G";
  if (testAD) r.testDevices.push_back("SIMULATOR");
  return r;
}

// ---- banner ----

void GoogleMobileAdsScript::RequestBanner() {
  // Stays false until the new banner's own load is answered.
  isBannerLoaded = false;
  const std::string unitId = AdsInterface::Instance().GetGoogleBannerID();
  Log("Admob广告.bannerID: " + MaskIdentifier(unitId));
  // The old banner is taken off the screen before its replacement is made, so the two never stand
  // there together.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  bannerView = Network().CreateBanner(unitId, bannerPos);
  Log("admob广告 Smart Banner");
  const auto alive = AliveToken();
  bannerView->onLoaded.Add([this] { HandleAdLoaded(); }, alive);
  bannerView->onFailedToLoad.Add([this](const std::string& m) { HandleAdFailedToLoad(m); }, alive);
  bannerView->onOpening.Add([this] { HandleAdOpened(); }, alive);
  bannerView->onClosed.Add([this] { HandleAdClosed(); }, alive);
  bannerView->onLeavingApplication.Add([this] { HandleAdLeavingApplication(); }, alive);
  // Loading comes last, when the handlers are in place to take the answer.
  bannerView->Load(CreateAdRequest());
}

void GoogleMobileAdsScript::ShowBanner() {
  // Recorded even when there is no banner yet: HandleAdLoaded reads it to decide whether an
  // arriving banner may stay visible.
  isShowBanner = true;
  if (!bannerView) return;
  bannerView->Show();
  // Each show swaps in a fresh banner a little later.
  Later(2, &GoogleMobileAdsScript::RequestBanner);
}

void GoogleMobileAdsScript::HideBanner() {
  // A replacement booked by an earlier ShowBanner still loads after this; the cleared flag makes
  // HandleAdLoaded hide it on arrival.
  isShowBanner = false;
  if (bannerView) bannerView->Hide();
}

void GoogleMobileAdsScript::HandleAdLoaded() {
  isBannerLoaded = true;
  // A loaded banner shows itself; keep it hidden while the game wants none.
  if (!isShowBanner && bannerView) bannerView->Hide();
  LogEvent("HandleAdLoaded");
}

void GoogleMobileAdsScript::HandleAdFailedToLoad(const std::string& message) {
  isBannerLoaded = false;
  Log(std::string(kTag) + "HandleAdFailedToLoad event received with message: " + message);
  // There is no limit on retries. With the network's default answer delay of one second, a banner
  // without fill is asked for about every three seconds.
  Later(2, &GoogleMobileAdsScript::RequestBanner);
}

void GoogleMobileAdsScript::HandleAdOpened() { LogEvent("HandleAdOpened"); }
void GoogleMobileAdsScript::HandleAdClosed() { LogEvent("HandleAdClosed"); }
void GoogleMobileAdsScript::HandleAdLeavingApplication() { LogEvent("HandleAdLeavingApplication"); }

// ---- interstitial ----

void GoogleMobileAdsScript::RequestInterstitial() {
  // An interstitial is good for one showing, so each request makes a new object and connects its
  // handlers afresh.
  const std::string unitId = AdsInterface::Instance().GetGoogleInterstitialID();
  Log("Admob广告.InterstitialID: " + MaskIdentifier(unitId));
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  interstitial = Network().CreateInterstitial(unitId);
  const auto alive = AliveToken();
  interstitial->onLoaded.Add([this] { HandleInterstitialLoaded(); }, alive);
  interstitial->onFailedToLoad.Add([this](const std::string& m) { HandleInterstitialFailedToLoad(m); }, alive);
  interstitial->onOpening.Add([this] { HandleInterstitialOpened(); }, alive);
  interstitial->onClosed.Add([this] { HandleInterstitialClosed(); }, alive);
  interstitial->onLeavingApplication.Add([this] { HandleInterstitialLeavingApplication(); }, alive);
  interstitial->Load(CreateAdRequest());
}

void GoogleMobileAdsScript::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) {
    Log("Interstitial is not ready yet");
    return;
  }
  // Raised before the advert opens, and it may still have to wait behind another one on screen.
  // The callback therefore means that the show was accepted, not that the page is visible; the
  // later opening event is only logged.
  Raise(OnInterstitialShowed);
  interstitial->Show();
}

void GoogleMobileAdsScript::HandleInterstitialLoaded() { LogEvent("HandleInterstitialLoaded"); }

void GoogleMobileAdsScript::HandleInterstitialFailedToLoad(const std::string& message) {
  Log(std::string(kTag) + "HandleInterstitialFailedToLoad event received with message: " + message);
  Later(2, &GoogleMobileAdsScript::RequestInterstitial);
}

void GoogleMobileAdsScript::HandleInterstitialOpened() { LogEvent("HandleInterstitialOpened"); }

void GoogleMobileAdsScript::HandleInterstitialClosed() {
  LogEvent("HandleInterstitialClosed");
  // Waiting a second also keeps the reload out of the event being raised: RequestInterstitial
  // destroys and releases the very object whose onClosed is running.
  Later(1, &GoogleMobileAdsScript::RequestInterstitial);
  Raise(OnInterstitialClosed);
}

void GoogleMobileAdsScript::HandleInterstitialLeavingApplication() { LogEvent("HandleInterstitialLeavingApplication"); }

// ---- rewarded video ----

void GoogleMobileAdsScript::RequestRewardBasedVideo() {
  const std::string unitId = AdsInterface::Instance().GetGoogleRewardID();
  Log("Admob广告.RewardID: = " + MaskIdentifier(unitId));
  // The unit id travels with the load, since the shared video object is not tied to one unit.
  if (rewardBasedVideo) rewardBasedVideo->Load(CreateAdRequest(), unitId);
}

void GoogleMobileAdsScript::ShowRewardBasedVideo() {
  if (!IsRewardLoaded()) {
    Log("Reward based video ad is not ready yet");
    return;
  }
  // As with the interstitial, the callback comes before the video is on screen.
  Raise(OnRewardShowed);
  rewardBasedVideo->Show();
}

void GoogleMobileAdsScript::HandleRewardBasedVideoLoaded() { LogEvent("HandleRewardBasedVideoLoaded"); }

void GoogleMobileAdsScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log(std::string(kTag) + "HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  Later(2, &GoogleMobileAdsScript::RequestRewardBasedVideo);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoOpened() { LogEvent("HandleRewardBasedVideoOpened"); }
void GoogleMobileAdsScript::HandleRewardBasedVideoStarted() { LogEvent("HandleRewardBasedVideoStarted"); }

void GoogleMobileAdsScript::HandleRewardBasedVideoRewarded(const adsim::Reward& reward) {
  // The callback carries no amount: the reward's type and size go only to the log, so the game
  // must decide itself what to grant.
  Raise(OnRewardRewarded);
  Log(std::string(kTag) + "HandleRewardBasedVideoRewarded event received for " + Amount(reward.amount) + " " +
      reward.type);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoClosed() {
  LogEvent("HandleRewardBasedVideoClosed");
  // The game is told first, and the next video is requested a second later.
  Raise(OnRewardClosed);
  Later(1, &GoogleMobileAdsScript::RequestRewardBasedVideo);
}

void GoogleMobileAdsScript::HandleRewardBasedVideoLeftApplication() { LogEvent("HandleRewardBasedVideoLeftApplication"); }

// ---- rewarded interstitial ----

void GoogleMobileAdsScript::RequestRewardInterstitialAd() {
  const std::string unitId = AdsInterface::Instance().GetGoogleRewardInterstitialAdID();
  // The answer may come after this component is gone, so the callback holds a Ref instead of a raw
  // `this` and drops the answer when the Ref yields null.
  Ref<GoogleMobileAdsScript> self(this);
  Network().LoadRewardedInterstitial(unitId, CreateAdRequest(),
                                     [self](std::shared_ptr<adsim::SimRewardedInterstitial> ad, const std::string& e) {
                                       if (auto* s = self.get()) s->HandleRewardedInterstitialAdLoaded(std::move(ad), e);
                                     });
}

void GoogleMobileAdsScript::HandleRewardedInterstitialAdLoaded(std::shared_ptr<adsim::SimRewardedInterstitial> ad,
                                                               const std::string& error) {
  // A null advert is the sign of a failed load; the error text then says why.
  if (!ad) {
    Log(std::string(kTag) + "HandleRewardedInterstitialAdFailedToLoad event received with message: " + error);
    Later(2, &GoogleMobileAdsScript::RequestRewardInterstitialAd);
    return;
  }
  LogEvent("HandleRewardedInterstitialAdLoaded");
  // This kind of advert exists only once its load has succeeded, so its handlers are added here
  // and not at the request.
  rewardedInterstitialAd = std::move(ad);
  const auto alive = AliveToken();
  rewardedInterstitialAd->onFailedToPresent.Add(
      [this](const std::string& m) { HandleRewardedInterstitialFailedToPresent(m); }, alive);
  rewardedInterstitialAd->onPresented.Add([this] { HandleRewardedInterstitialPresented(); }, alive);
  rewardedInterstitialAd->onDismissed.Add([this] { HandleRewardedInterstitialDismissed(); }, alive);
  rewardedInterstitialAd->onPaid.Add([this](long long v) { HandleRewardedInterstitialPaid(v); }, alive);
}

void GoogleMobileAdsScript::ShowRewardInterstitialAd() {
  if (!rewardedInterstitialAd) {
    Log("RewardInterstitialAD ad is not ready yet");
    return;
  }
  // Earning is only logged. The one callback the game gets for this kind is
  // OnRewardInterstitialClosed, raised on dismissal.
  rewardedInterstitialAd->Show([](const adsim::Reward& r) {
    Log(std::string(kTag) + "RewardInterstitialAD earned " + Amount(r.amount) + " " + r.type);
  });
}

void GoogleMobileAdsScript::HandleRewardedInterstitialFailedToPresent(const std::string& message) {
  Log(std::string(kTag) + "HandleRewardedInterstitialAdFailedToPresent event received with message: " + message);
}

void GoogleMobileAdsScript::HandleRewardedInterstitialPresented() { LogEvent("HandleRewardedInterstitialAdPresented"); }

void GoogleMobileAdsScript::HandleRewardedInterstitialDismissed() {
  LogEvent("HandleRewardedInterstitialAdDismissed");
  // A shown one cannot be shown again: drop it until the reload arrives.
  rewardedInterstitialAd.reset();
  // The advert has been dropped by now, so a show asked for inside this callback only logs that
  // none is ready.
  Raise(OnRewardInterstitialClosed);
  Later(1, &GoogleMobileAdsScript::RequestRewardInterstitialAd);
}

// The value is logged as it comes, in millionths: 1250000 stands for 1.25 currency units.
void GoogleMobileAdsScript::HandleRewardedInterstitialPaid(long long valueMicros) {
  Log(std::string(kTag) + "HandleRewardedInterstitialAdPaid event received for " + std::to_string(valueMicros));
}

void GoogleMobileAdsScript::OnDestroy() {
  // The banner and the interstitial were created for this component and are destroyed with it. The
  // rewarded video is the network's shared object and is left alone.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  // The override replaces the base version, so it has to be called here for the callbacks to be
  // cleared.
  BaseAds::OnDestroy();
}

}  // namespace bs
