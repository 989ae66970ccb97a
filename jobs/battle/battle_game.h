// Game side of the audition battle: hearts slide along the track through the
// check zone; taps inside it are judged and scored on the UI side.
//
// Hearts, words and reward hearts are copies of the scene's templates of the
// same name, made on demand and destroyed when their tween ends.
#pragma once
#include <vector>

#include "core/game_container.h"
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "jobs/battle/check_words.h"

namespace bs {

class BoyDress;
class BattleUI;
class SpriteTouch;

class BattleGame final : public GameContainer {
  BS_COMPONENT(BattleGame)
 public:
  /// Start and end of a heart's run along the track, and its length in seconds.
  static constexpr float kStartX = -6.5f, kEndX = 3.f, kRunSeconds = 3.f;
  /// One heart every two beats of the 100-beat music.
  static constexpr float kHeartEvery = 1.2f, kFirstHeart = 1.f;
  static constexpr float kPerfectWithin = 0.3f, kGoodWithin = 0.6f;

  Ref<BoyDress> boy;
  Ref<GameObject> perfectTrans, goodTrans, missTrans;
  Ref<GameObject> checkTrans, heartTrans, breakTrans, rewardHearts;
  Ref<BattleUI> gameUI;
  /// Shuffle bag of heart kinds: 1 heart, 0 broken heart.
  std::vector<int> heartType;
  /// Raised when the tutorial heart has been tapped.
  Event<> onGameBegin;
  /// World position of the player's score bar, where reward hearts fly.
  Vec3 tempPos{};

  /// Judges a tap on a heart (bound to the hearts' SpriteTouch clicks).
  void BattleChecked(SpriteTouch* tap);
  /// Starts and stops the heart stream.
  void BeginGame();
  void GameEnd();
  /// Sends the tutorial heart to the centre of the zone, where it waits.
  void ShowTipHeart();
  /// Sends the next heart from the shuffle bag.
  void Generateheart();
  void ShowWords(CheckWords word);
  void ShowMiss() { ShowWords(CheckWords::miss); }
  void GenerateRewardHeart();

  bool streaming() const { return streaming_; }

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  GameObject* CopyOnTrack(GameObject* original, Transform* parent);
  Routine HeartStream();
  RoutineHandle stream_;
  bool streaming_ = false;
};

void RegisterBattleComponents();

}  // namespace bs
