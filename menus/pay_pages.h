// The pages that pay the player: the reward page after a job (stars, gold),
// the level-up page (hearts, gold), the heart page and the coin page (a fixed
// amount for an advert when a lock is too dear).
//
// Each offers the plain amount (claim, followed by an interstitial) or double
// for a rewarded advert; the heart and coin pages pay only for the advert.
// A page never changes the counters: it hands the amounts to its callback,
// once, and then removes itself. While open it listens to every rewarded
// advert of the game and pays only for its own reward name; it stops
// listening when it goes, however it goes.
//
// Template contract: "ADBtn"; the reward and level-up pages also "claimBtn"
// (inactive in the template), "goldTxt", and "starTxt" or "heartTxt" (the
// level-up page also "levelStar/level"). Labels name their own text keys.
#pragma once
#include <functional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace bs {

class PluginManagerAD;

/// What every paying page shares: the advert button, the reward listener
/// and the pulse that draws the eye to the advert button.
class PayPage : public Component {
 public:
  /// Reward name asked for with the advert.
  std::string ADStr;

  /// Button sound; asks for a rewarded advert under ADStr (the page stays).
  void ADBtnClick();
  /// A rewarded advert finished: pays when it is this page's name.
  virtual void ADReward(const std::string& name) = 0;

  /// Scale and seconds of one half of the advert button's pulse.
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;
  /// Back-and-forth halves before the claim button shows (2 seconds).
  static constexpr int kPulsesBeforeClaim = 4;

 protected:
  void Start() override;
  void OnDestroy() override;
  /// Sets a child's text as is.
  void SetText(const char* path, const std::string& text);
  /// Pulses "ADBtn" without end, or first 2 seconds and then shows "claimBtn".
  void Pulse(bool claimAfter);
  /// Removes the page; true the first time (a page pays once).
  bool Close();
  /// True once the page paid or was quit (its buttons then do nothing).
  bool closed() const { return closed_; }
  static void AskInterstitial();

 private:
  Ref<PluginManagerAD> ads_;
  Event<const std::string&>::Id listener_ = 0;
  bool closed_ = false;
};

class RewardPageUI final : public PayPage {
  BS_COMPONENT(RewardPageUI)
 public:
  RewardPageUI() { ADStr = "GameReward"; }
  /// (stars, gold).
  std::function<void(int, int)> onRewardPageClosed;
  int starNum = 0;
  int goldNum = 0;

  void ClaimBtnClick();
  void QuitBtnClick();
  void ADReward(const std::string& name) override;

 protected:
  void Start() override;
};

class LevelupPageUI final : public PayPage {
  BS_COMPONENT(LevelupPageUI)
 public:
  LevelupPageUI() { ADStr = "LevelUPReward"; }
  int levelNum = 0;
  /// (hearts, gold).
  std::function<void(int, int)> onLevelUP;
  int goldNum = 0;
  int heartNum = 0;

  void ClaimBtnClick();
  void ADReward(const std::string& name) override;

 protected:
  void Start() override;
};

/// Heart page and coin page: one fixed amount for one advert.
class AdvertPayPage : public PayPage {
 public:
  void QuitBtnClick();
  void ADReward(const std::string& name) override;

 protected:
  AdvertPayPage(std::string name, int amount) : amount_(amount) { ADStr = std::move(name); }
  void Start() override;
  virtual void Pay(int amount) = 0;

 private:
  int amount_;
};

class ADPageUI final : public AdvertPayPage {
  BS_COMPONENT(ADPageUI)
 public:
  static constexpr int kHearts = 80;
  ADPageUI() : AdvertPayPage("ADHeart", kHearts) {}
  /// Hearts earned.
  std::function<void(int)> onADPageClosed;

 protected:
  void Pay(int amount) override {
    if (onADPageClosed) onADPageClosed(amount);
  }
};

class CoinPageUI final : public AdvertPayPage {
  BS_COMPONENT(CoinPageUI)
 public:
  static constexpr int kGold = 300;
  CoinPageUI() : AdvertPayPage("ADCoin", kGold) {}
  /// Gold earned.
  std::function<void(int)> onCoinPageClosed;

 protected:
  void Pay(int amount) override {
    if (onCoinPageClosed) onCoinPageClosed(amount);
  }
};

}  // namespace bs
