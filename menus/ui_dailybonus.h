// The daily bonus page ("dailybonus"): gold once a day on a seven-day ladder.
// Coming back on the next day climbs one step, missing a day starts again at
// day 1; watching a rewarded advert instead pays double. The opener (the
// model-choice screen) decides when a whole day has passed since the last
// payment, opens the page through UIManager.ShowDaily and adds the gold the
// page reports through ReceiveAction.
//
// Days are whole 24-hour periods on the wall clock between the stored
// payment time and now. The step moves on when the page opens on the next
// day, the stored time only when a payment is made. A stored time that
// cannot be read starts the ladder again (day 1) rather than never showing.
//
// Template contract: "txt_title", "txt", "getBtn" (hidden) with "getBtn/txt",
// "ADBtn" with "ADBtn/txt", "Btnstar", and slots "1" … "7", each with "txt",
// "txtcoin", "2" (normal look), "3" (today's highlight), "right" (paid tick).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace bs {

class UI_dailybonus final : public Component {
  BS_COMPONENT(UI_dailybonus)
 public:
  static constexpr int kDays = 7;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kPulseScale = 0.9f;
  static constexpr int kPulsesBeforeClaim = 4;

  /// The ladder step shown, 1–7.
  int currentDay = 1;
  /// Called with the gold paid (set by the opener).
  std::function<void(int)> ReceiveAction;
  /// Reward name asked of the advertising façade.
  std::string rewardStr = "Reward";

  /// Claim amount of a step (0 outside 1–7), and the advert amount.
  static int GetCoinNum(int day);
  static int GetAdCoinNum(int day);
  /// Whole days from the stored moment `time` to now; nothing when unreadable.
  static std::optional<long long> WholeDaysSince(const std::string& time);

  void GetbtnClick();
  void ADBtnClick();
  void OnRewardRewarded(const std::string& name);
  void RefreshText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void MarkSlots(bool paidToday);
  void Pay(int gold);
  GameObject* Slot(int day, const char* part = nullptr) const;
  bool paid_ = false;
  Event<const std::string&>::Id rewardId_ = 0;
  bool listening_ = false;
  TweenHandle pulse_;
};

/// Puts the daily bonus page's controller and handlers into the registry.
void RegisterDailyBonusComponents();

}  // namespace bs
