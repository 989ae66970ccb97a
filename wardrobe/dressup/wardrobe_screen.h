// WardrobeScreen: what the dress-up and makeup screens share. A row of
// category toggles ("mainToggle") opens one picker of "choose" (named like
// its toggle); "PageBtn" goes back to the toggles, "DeleteBtn" takes the open
// category back to its everyday look. A choice moves the picker's marker and
// is written into the record being edited. Locked cells run the wardrobe's
// lock procedure; the save button ("SaveBtn") shows after 20 s and pulses
// every 5 s; "QuitBtn" shows for a boy who already joined the band.
//
// Template contract: children "choose", "mainToggle", "PageBtn", "DeleteBtn",
// "SaveBtn", "QuitBtn"; each picker of "choose" has a hidden child "tip" (its
// selection marker). Toggles bind onValueChanged to MainToggleChanged with
// their category as the first argument.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "wardrobe/common/common_ui.h"
#include "wardrobe/locks/item_locks.h"

namespace bs {

class BoyDress;
class ScrollView;

class WardrobeScreen : public CommonUI {
  BS_COMPONENT(WardrobeScreen)
 public:
  /// Rewarded-advert name of the wardrobe's locked cells.
  static constexpr const char* kAdvertName = "makeupDressAD";
  /// Seconds before the save button shows, then between its pulses.
  static constexpr float kSaveDelay = 20, kFirstPulse = 1, kPulseEvery = 5;

  Ref<GameObject> chooseTrans;
  Ref<GameObject> mainToggleTrans;
  Ref<GameObject> BtnPage;
  Ref<GameObject> BtnDelete;
  Ref<GameObject> NextBtn;
  Ref<GameObject> tipTrans;
  std::string cChooseType;
  std::string ADStr = kAdvertName;
  SequenceHandle seq;

  /// Opens the picker of category `name` when its toggle is switched on.
  virtual void MainToggleChanged(const std::string& name, bool isOn);
  void PageBtnClick();
  virtual void DeletebtnClick();
  virtual void NextBtnClick();
  void QuitBtnClick() override;
  /// An unlocked cell of the open picker was chosen.
  virtual void DressClicked(int item, int previous);
  virtual void TriggerLock(ScrollView* picker, int item, int kind);
  virtual void ADReward(const std::string& name);
  /// One pulse of the save button: 1.1 and back, twice.
  void ScaleNextBtn();

  /// The picker of "choose" named `name`, or null.
  ScrollView* Picker(const std::string& name) const;
  /// The picker of the open category, or null.
  ScrollView* OpenPicker() const { return Picker(cChooseType); }
  /// The boy of the game side, once the screen has started.
  virtual BoyDress* Boy() const = 0;
  ItemLocks& locks() { return *locks_; }
  int chooseLockAD() const { return locks_ ? locks_->chooseLockAD : -1; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  /// Where an open picker sits (anchored position).
  virtual Vec2 PickerPosition() const = 0;
  /// The scene a boy who has not joined the band goes on to.
  virtual std::string NextSceneForNewBoy() const = 0;
  /// Shows `item` of the open category on the boy and writes it.
  virtual void Apply(const std::string& category, int item) = 0;
  /// The pickers whose bought cells InitializeLock restores, in order.
  virtual std::vector<Ref<ScrollView>> SoldPickers() const;

  /// Moves the marker of `picker` under cell `item`: its "tip" child when
  /// `previous` <= 0, else the one under cell `previous`.
  static GameObject* MoveMarker(ScrollView& picker, int item, int previous);
  /// Changes scene with the interstitial request.
  static void Leave(const std::string& scene);
  /// Shows `picker` at PickerPosition().
  void Place(ScrollView& picker) const;

  std::unique_ptr<ItemLocks> locks_;

 private:
  Routine Pulse();
  Event<const std::string&>::Id rewardListener_ = 0;
  bool listening_ = false;
};

/// Registers WardrobeScreen's handlers (after CommonUI). Safe to call again.
void RegisterWardrobeScreen();

}  // namespace bs
