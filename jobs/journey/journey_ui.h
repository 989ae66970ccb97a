// The UI side of the journey map: seven job buttons under "choose" ("1" …
// "7", each with "bg/txt" for its cool-down and "levelbg" over a job above
// the player's level, and an unlock button "UnLockBtn" inside "bg"), the
// sub-type pages "ADtype", "Movietype", "Tvtype" (each with "QuitBtn"), the
// start page "StartPage" ("txt", "goldTxt", "starTxt", "ConfirmBtn",
// "CloseBtn") and the unlock page "UnLockPage" ("txt", "timebg/txt",
// "ADBtn", "QuitBtn").
//
// A started job cools down for its minutes of GameData.RewardData; the
// start time lives in the preferences, so it survives restarts. A rewarded
// advert ends the cool-down at once.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/tween/tween.h"
#include "wardrobe/common/common_ui.h"

namespace bs {

class Button;
class Text;

class JourneyUI final : public CommonUI {
  BS_COMPONENT(JourneyUI)
 public:
  Ref<GameObject> chooseTrans, ADTrans, MovieTrans, tvTrans;
  /// The job whose button was pressed last.
  int gamelevel = -1;
  Ref<GameObject> startPageTrans;
  Ref<Text> startTitleTxt, startGoldTxt, startStartxt;
  Ref<GameObject> UnLockPageTrans;
  /// Index n−1 holds job n's.
  std::vector<Ref<Text>> LockTxts;
  std::vector<Ref<Button>> ChooseBtns;
  SequenceHandle seq;
  /// The job whose unlock page is open or was opened last.
  int UnLockGameNum = 1;
  Ref<Text> unlockPageTxt;
  std::string ADStr = "UnLockGameAD";
  std::map<int, int> LevelLockData;

  /// Handlers; the pressed button is the event system's selected object.
  void JourneyBtnClick();
  void ADGameBtnClick();
  void MovieBtnClick();
  void TvBtnClick();
  void ADGameQuitBtnClick();
  void StartPageConfirmbtnClick();
  void StartPageCloseBtnClick();
  void UnLockBtnClick();
  void UnLockPageADBtnClick();
  void UnLockPageQuitBtnClick();
  void QuitBtnClick() override;

  /// What the handlers do once the pressed button is known.
  void ChooseJob(int job);
  void ChooseSubType(const std::string& page, const std::string& name);
  void OpenUnlockPage(int job);

  void RefreshLockTime();
  void ShowStartPage();
  static std::string CalcuteTime(int seconds);
  void ADReward(const std::string& name);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  GameObject* Pressed() const;
  Event<const std::string&>::Id rewardId_ = 0;
  bool listening_ = false;
};

}  // namespace bs
