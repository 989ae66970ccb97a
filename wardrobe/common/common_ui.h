// CommonUI: the UI-side controller every screen after the start screen builds
// on. It owns the counter bar (level, star progress, gold, hearts), the
// flying icons that celebrate a gain, and the buttons that recur on these
// screens: quit, home, save to the pictures folder, keep in the album.
//
// The counter bar is the shared template piece "counterbar" that screens
// include as a child of their UI root; the areas are found inside it:
//   counterbar/star  ("progress/txt", "progress/fill", "star/txt", "pos/star")
//   counterbar/gold  ("txt", "pos/gold")
//   counterbar/heart ("txt", "pos/heart")
// Each "pos" holds a hidden icon that the flying-icon effect copies.
// The counters show what was stored at the last RefreshGold; nothing
// refreshes them by itself.
#pragma once
#include <string>

#include "core/game_container.h"
#include "engine/core/object.h"

namespace bs {

class Text;
class UiImage;

class CommonUI : public UIContainer {
  BS_COMPONENT(CommonUI)
 public:
  /// Name of the included counter bar.
  static constexpr const char* kCounterBar = "counterbar";

  Ref<GameObject> starTrans;
  Ref<GameObject> goldTrans;
  Ref<GameObject> heartTrans;
  Ref<Text> totalstarTxt;
  Ref<Text> totallevelTxt;
  Ref<Text> totalgoldTxt;
  Ref<Text> totalheartTxt;
  Ref<UiImage> levelfill;

  /// Rewrites every counter from the stored values.
  void RefreshGold();
  /// 6 to 8 icons fly onto the gold, heart or star area; counts are not changed.
  void GenerateGold();
  void GenerateHeart();
  void GenerateStar();

  /// Button sound; screens override it, call this, then leave.
  virtual void QuitBtnClick();
  /// Button sound; the job is finished: back to "choosemodel".
  void HomeBtnClick();
  /// Saves the last job photo to the pictures folder, with the white flash.
  void DownloadBtnClick();
  /// Keeps the last job photo in the game's album and opens the photo page.
  void SaveBtnClick();

  /// Pays a finished job: clears GameData.gameFinish and opens the reward
  /// page for GameData.gameLevel; what it pays is added, and a level reached
  /// for the first time then opens its gift page ("LevelReward" + level).
  void ShowJobReward();
  /// Seconds between the gold and the star (or heart) icons, and before the gift page.
  static constexpr float kPayOutPause = 1;

  /// Where the pages of this screen open (the UI root).
  Transform* PageParent() { return &transform(); }

 protected:
  void OnCreate() override;
  /// False on a screen whose layout has no room for the counter bar.
  virtual bool ShowsCounterBar() const { return true; }

 private:
  void PayJob(int stars, int gold);
  void PayLevelGift(int hearts, int gold);
  void Generate(GameObject* area, const char* icon, const char* sound);
};

/// Registers CommonUI and its handlers. Safe to call again.
void RegisterCommonUiComponents();

}  // namespace bs
