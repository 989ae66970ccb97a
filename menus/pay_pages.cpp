/*
 * Shows what the player can earn and hands the amount to a callback when it is claimed or a
 * rewarded advert finishes. A page's Start reads or fixes its amounts, begins listening for
 * adverts and starts the button pulse. Claim, quit and advert reward all end in Close, whose first
 * caller wins, so at most one of them takes effect. The advert button leaves the page open, since
 * payment waits for the reward event.
 */
#include "menus/pay_pages.h"

#include "core/audio_player.h"
#include "core/game_data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "platform/plugin_manager_ad.h"

namespace bs {

void PayPage::Start() {
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) {
    // Kept so that Close and OnDestroy remove the listener from the same object it was added to.
    ads_ = ads;
    listener_ = ads->OnRewardRewarded.Add([this](const std::string& name) { ADReward(name); }, AliveToken());
  } else {
    LogWarning(std::string(TypeName()) + ": no advert façade; only the plain amount can be taken");
  }
}

// Covers a page that is destroyed from outside without going through Close.
void PayPage::OnDestroy() {
  if (PluginManagerAD* ads = ads_.get()) ads->OnRewardRewarded.Remove(listener_);
  ads_ = nullptr;
}

void PayPage::SetText(const char* path, const std::string& text) {
  GameObject* go = gameObject().Find(path);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  if (!t) {
    LogWarning(std::string(TypeName()) + ": no text at " + path);
    return;
  }
  t->text = text;
}

void PayPage::Pulse(bool claimAfter) {
  GameObject* btn = gameObject().Find("ADBtn");
  if (!btn) {
    LogWarning(std::string(TypeName()) + ": no ADBtn");
    return;
  }
  const Vec3 to{kPulseScale, kPulseScale, 1};
  // Pages without a claim button pulse endlessly from the start.
  if (!claimAfter) {
    TweenScale(btn->transform(), to, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
    return;
  }
  Ref<GameObject> self(&gameObject());
  Ref<GameObject> button(btn);
  // An even number of halves ends back at the normal scale, so the endless pulse that follows
  // again has the full way to 1.1 to travel. With an odd number it would start at its own target.
  TweenScale(btn->transform(), to, kPulseSeconds)
      .SetLoops(kPulsesBeforeClaim, LoopType::Yoyo)
      .OnComplete([self, button, to] {
        // The page may have been closed during the two seconds, so both objects are looked up
        // again through their references.
        GameObject* page = self.get();
        if (!page) return;
        if (GameObject* claim = page->Find("claimBtn")) claim->SetActive(true);
        if (GameObject* b = button.get())
          TweenScale(b->transform(), to, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);
      });
}

bool PayPage::Close() {
  // The single gate for payment: callers pay only on true, so a claim followed by a reward, or a
  // double click, pays once.
  if (closed_) return false;
  closed_ = true;
  // Deaf from now on: a late reward must not pay a page that has gone.
  if (PluginManagerAD* ads = ads_.get()) ads->OnRewardRewarded.Remove(listener_);
  world().Destroy(&gameObject());
  return true;
}

void PayPage::ADBtnClick() {
  if (closed_) return;
  AudioPlayer::PlayUIButtonSound();
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowRewardAD(ADStr, true);
}

void PayPage::AskInterstitial() {
  if (PluginManagerAD* ads = PluginManagerAD::Instance()) ads->ShowInterstitial();
}

// ---- reward page ----

void RewardPageUI::Start() {
  GameData& data = GameData::Instance();
  // The table is keyed by gameLevel and holds stars first, then gold. With no entry both stay 0,
  // and the page still opens and can be claimed.
  if (auto it = data.RewardData.find(data.gameLevel); it != data.RewardData.end()) {
    starNum = it->second[0];
    goldNum = it->second[1];
  } else {
    LogWarning("reward page: no reward for job " + std::to_string(data.gameLevel));
  }
  SetText("goldTxt", "X" + std::to_string(goldNum));
  SetText("starTxt", "X" + std::to_string(starNum));
  PayPage::Start();
  Pulse(true);
}

void RewardPageUI::ClaimBtnClick() {
  if (closed()) return;
  AudioPlayer::PlayUIButtonSound();
  AskInterstitial();
  // The callback is copied before Close asks for the page's destruction, so the call does not
  // depend on the member.
  auto pay = onRewardPageClosed;
  if (Close() && pay) pay(starNum, goldNum);
}

void RewardPageUI::QuitBtnClick() {
  if (closed()) return;
  AudioPlayer::PlayUIButtonSound();
  AskInterstitial();
  // Leaves without calling the callback, so nothing is paid.
  Close();
}

void RewardPageUI::ADReward(const std::string& name) {
  // The event reports every rewarded advert, so other names are ignored and the page stays open.
  if (name != ADStr) return;
  auto pay = onRewardPageClosed;
  if (Close() && pay) pay(2 * starNum, 2 * goldNum);
}

// ---- level-up page ----

void LevelupPageUI::Start() {
  GameData& data = GameData::Instance();
  levelNum = data.GetLevelNum();
  // In this table hearts are at index 1 and gold at index 2. A level without an entry shows and
  // pays 0.
  if (auto it = data.LevelData.find(levelNum); it != data.LevelData.end()) {
    goldNum = it->second[2];
    heartNum = it->second[1];
  }
  PayPage::Start();
  SetText("goldTxt", "X" + std::to_string(goldNum));
  SetText("heartTxt", "X" + std::to_string(heartNum));
  SetText("levelStar/level", std::to_string(levelNum));
  Pulse(true);
}

void LevelupPageUI::ClaimBtnClick() {
  if (closed()) return;
  AudioPlayer::PlayUIButtonSound();
  AskInterstitial();
  auto pay = onLevelUP;
  if (Close() && pay) pay(heartNum, goldNum);
}

void LevelupPageUI::ADReward(const std::string& name) {
  if (name != ADStr) return;
  auto pay = onLevelUP;
  if (Close() && pay) pay(2 * heartNum, 2 * goldNum);
}

// ---- heart and coin pages ----

void AdvertPayPage::Start() {
  PayPage::Start();
  Pulse(false);
}

// Unlike quitting the reward page, this asks for no interstitial.
void AdvertPayPage::QuitBtnClick() {
  if (closed()) return;
  AudioPlayer::PlayUIButtonSound();
  Close();
}

void AdvertPayPage::ADReward(const std::string& name) {
  if (name != ADStr) return;
  if (Close()) Pay(amount_);
}

}  // namespace bs
