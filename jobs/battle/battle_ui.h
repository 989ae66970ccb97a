// UI side of the audition battle: the name page, the tutorial, the two
// scores with their bars, the 32-second timer and the result page.
#pragma once
#include <string>

#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "wardrobe/common/common_ui.h"

namespace bs {

class BattleGame;
class Text;
class UiImage;
class InputField;

class BattleUI final : public CommonUI {
  BS_COMPONENT(BattleUI)
 public:
  /// Both bars are full at this score.
  static constexpr float kFullScore = 700;
  static constexpr float kDuelSeconds = 32;
  /// How many battles open with the tutorial.
  static constexpr int kTutorialBattles = 3;
  static constexpr const char* kTipKey = "battleTip";

  int NPCCount = 500;
  int playerCount = 400;
  Ref<BattleGame> gameC;
  Ref<Text> playerGrade, npcGrade;
  Ref<UiImage> npcFill, playerFill;
  Ref<GameObject> endPage, tipPageTrans;

  /// Confirm button of the name page: an empty name keeps the page open.
  void NameBtnClick();
  /// Tap on the tutorial page: it closes and the tutorial heart comes.
  void TipPageClick();
  /// Leave button of the result page.
  void EndQuitBtnClick();
  /// Adds `delta` to the player's score and moves text and bar.
  void ShowHearts(int delta);
  /// Starts the duel after the tutorial heart.
  void GameBegin();
  /// One step of the rival's score.
  void RefreshNPCGrade();

  bool duelRunning() const { return duelRunning_; }
  bool finished() const { return finished_; }

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;
  // The top strip holds both scores and the timer; the counters stay off.
  bool ShowsCounterBar() const override { return false; }

 private:
  void StartDuel();
  void ShowResult();
  Routine RivalSteps();
  RoutineHandle rival_;
  bool duelRunning_ = false;
  bool finished_ = false;
};

}  // namespace bs
