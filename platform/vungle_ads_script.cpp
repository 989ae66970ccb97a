/*
 * Turns the network's placement events into the BaseAds events, with a loaded flag for each of the
 * two placements. Init reads the ids, subscribes and then starts the network; until IsInited is
 * set, requests and shows do nothing. The network's playable report sets or clears a flag, a show
 * needs it set, and the start of the advert clears it. When an advert finishes, the next load is
 * requested two seconds later.
 */
#include "platform/vungle_ads_script.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/ads_interface.h"
#include "platform/platform_settings.h"

namespace bs {

adsim::SimPlacements& VungleAdsScript::Placements() const {
  return world().Service<adsim::SimNetwork>().Placements();
}

void VungleAdsScript::Init() {
  const std::string appId = AdsInterface::Instance().GetVungleAdAppID();
  interstitialId = AdsInterface::Instance().GetVungleAdInterstitialID();
  rewardId = AdsInterface::Instance().GetVungleAdRewardID();
  Log("Vungle广告.appId: " + MaskIdentifier(appId));
  adsim::SimPlacements& p = Placements();
  const auto alive = AliveToken();
  // The handlers go in before Initialise, so an announcement made during that call still reaches
  // them. They capture this component, hence the alive token on each.
  p.onStarted.Add([this](const std::string& id) { HandleAdStarted(id); }, alive);
  p.onFinished.Add([this](const std::string& id, bool clicked, bool done) { HandleAdFinished(id, clicked, done); },
                   alive);
  p.onPlayableChanged.Add([this](const std::string& id, bool on) { HandlePlayableChanged(id, on); }, alive);
  p.onInitialised.Add([this] { HandleInitialised(); }, alive);
  p.Initialise(appId);
  // A network started earlier (by another placement user) does not announce itself again.
  if (p.initialised()) IsInited = true;
}

void VungleAdsScript::HandleAdStarted(const std::string& placement) {
  if (placement == rewardId) {
    Log("Vungle广告.reward had showed");
    isRewardLoaded = false;
    Raise(OnRewardShowed);
  } else if (placement == interstitialId) {
    Log("Vungle广告.interstitial had showed");
    isInterstitialLoaded = false;
    Raise(OnInterstitialShowed);
  }
}

void VungleAdsScript::HandleAdFinished(const std::string& placement, bool /*clicked*/, bool completed) {
  if (placement == rewardId) {
    world().Delay(2, [this] { RequestRewardBasedVideo(); }, this);
    // A completed view raises the reward first and the close second; a view ended early raises
    // only the close.
    if (completed) Raise(OnRewardRewarded);
    Raise(OnRewardClosed);
  } else if (placement == interstitialId) {
    world().Delay(2, [this] { RequestInterstitial(); }, this);
    Raise(OnInterstitialClosed);
  }
}

void VungleAdsScript::HandlePlayableChanged(const std::string& placement, bool playable) {
  // The flag follows the network both ways, so an advert that stops being playable can no longer
  // be shown. Other placements on the same network match neither id and change nothing.
  if (placement == rewardId) isRewardLoaded = playable;
  if (placement == interstitialId) isInterstitialLoaded = playable;
}

void VungleAdsScript::HandleInitialised() { IsInited = true; }

void VungleAdsScript::RequestInterstitial() {
  if (IsInited) Placements().Load(interstitialId);
}

void VungleAdsScript::RequestRewardBasedVideo() {
  if (IsInited) Placements().Load(rewardId);
}

void VungleAdsScript::ShowInterstitial() {
  if (IsInited && isInterstitialLoaded) Placements().Play(interstitialId);
}

void VungleAdsScript::ShowRewardBasedVideo() {
  // Returns without raising any event, so a caller that needs to know must ask IsRewardLoaded
  // beforehand.
  if (!IsInited || !isRewardLoaded) return;
  Placements().Play(rewardId, {
                                  {"alertTitle", "Careful!"},
                                  {"alertText",
                                   "If the video isn't completed you won't get your reward! Are you sure you want "
                                   "to close early?"},
                                  {"closeText", "Close"},
                                  {"continueText", "Keep Watching"},
                              });
}

void VungleAdsScript::OnApplicationPause(bool paused) {
  if (paused)
    Placements().Pause();
  else
    Placements().Resume();
}

void VungleAdsScript::DebugLog(const std::string& message) {
  Log("Vungle广告 " + WallClock::Now().Format() + ": " + message);
}

}  // namespace bs
