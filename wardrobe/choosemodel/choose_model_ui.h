// The UI side of the hub ("choosemodel"): the counter bar, the daily bonus,
// the pay-out of a finished job and the buttons that lead to every other
// screen of the band.
//
// Template contract (the "UI" template): the root carries ChooseModelUI and
// includes the counter bar; "allBtn" holds the buttons (RefreshBtn switches
// to the next boy of the band); "lock" is a blocker over the buttons while a
// new boy is chosen.
#pragma once
#include <string>

#include "wardrobe/common/common_ui.h"

namespace bs {

class ChooseModelGame;

class ChooseModelUI final : public CommonUI {
  BS_COMPONENT(ChooseModelUI)
 public:
  /// Stage heights of the switch: out of sight, and home.
  static constexpr float kStageOutY = -8.5f;
  static constexpr float kStageHomeY = -3.05f;
  static constexpr float kStageMoveSeconds = 0.5f;
  static constexpr float kStageBounceScale = 1.02f;
  static constexpr float kStageBounceSeconds = 0.3f;

  Ref<ChooseModelGame> gameC;
  /// The stage that carries the boy (the game side's "people").
  Ref<GameObject> peopleTrans;

  /// Whether a whole day has passed since the daily bonus was last paid
  /// (or nothing readable is stored).
  static bool DailyBonusDue();

  void RefreshBtnClick();
  void JourneyBtnClick();
  void TeamBtnClick();
  void DressBtnClick();
  void MakeupBtnClick();
  void PhotoBtnClick();
  void ADBtnClick();
  void SignBtnClick();
  void QuitBtnClick() override;
  /// Shows the blocker over the buttons.
  void HideAllBtn();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowDailyBonus();
  void Leave(const std::string& scene);
  bool switching_ = false;
};

/// Registers the hub's two controllers and their handlers.
void RegisterChooseModelComponents();

}  // namespace bs
