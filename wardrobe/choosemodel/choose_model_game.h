// The game side of the hub ("choosemodel"): the current boy on the stage and
// the birth of a new boy from four random faces.
//
// Template contract (the "Game" template): the root carries ChooseModelGame;
// "people" is the stage with the bust "people/boy" (BoyDress); "choosemodel"
// is the candidate panel with the cards "0" … "3" (each a SpriteRenderer, a
// SpriteMask, a collider and a SpriteTouch bound to ChooseSpriteClick, and
// the candidate "boy" inside), the pick marker "0/chooseTip", and the sprites
// "ADBtn" and "YesBtn" (SpriteTouch bound to ChooseADBtnClick and
// ChooseYesBtnClick).
//
// A new boy's record is GameData.currentDress from the moment the candidates
// are drawn; confirming writes the picked candidate's eyes, face and hair
// into it and goes on to the makeup screen.
#pragma once
#include <string>
#include <vector>

#include "core/game_container.h"
#include "engine/core/events.h"
#include "engine/tween/tween.h"

namespace bs {

class BoyDress;
class SpriteTouch;

class ChooseModelGame final : public GameContainer {
  BS_COMPONENT(ChooseModelGame)
 public:
  static constexpr int kCandidates = 4;
  /// Seconds before the candidate panel opens, and between two card reveals.
  static constexpr float kOpenDelay = 2;
  static constexpr float kRevealStep = 1;
  /// Pulse of "ADBtn" once every card is shown, before "YesBtn" appears.
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr int kPulses = 4;
  static constexpr const char* kSparkle = "Particle/Prefab/SparkleyellowFullScreen";
  static constexpr const char* kHeart = "Particle/Prefab/heart";

  /// The candidate pools: eyes 1 to 15, faces 1 to 9, four hairstyles.
  static std::vector<int> EyePool();
  static std::vector<int> FacePool();
  static std::vector<int> HairPool();

  Ref<BoyDress> boy;
  std::vector<Ref<BoyDress>> allboys;
  std::vector<int> chooseEyes, chooseFace, chooseHair;
  Ref<GameObject> chooseModel;
  Ref<GameObject> chooseTip;
  /// The UI side of the hub, found when the scene starts.
  Ref<UIContainer> gameUI;
  SequenceHandle seq, chooseSeq;
  std::string ADStr = "RefreshModel";

  /// Draws four candidates (no two share eyes or a face) and reveals them one a second.
  void RefreshModel();
  /// A card was tapped: the marker moves onto it.
  void ChooseSpriteClick(SpriteTouch* touch);
  /// Asks for a rewarded advert that draws four other candidates.
  void ChooseADBtnClick(SpriteTouch* touch);
  /// With a card picked: its eyes, face and hair go into the record, then makeup.
  void ChooseYesBtnClick(SpriteTouch* touch);
  /// Reward listener: only "RefreshModel" draws again.
  void ADReward(const std::string& name);

  /// The card `i` ("choosemodel/i"), or null.
  GameObject* Card(int i) const;

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenCandidatePanel();
  void RevealNext();
  void ShowYes();
  int revealed_ = 0;
  Event<const std::string&>::Id rewardId_ = 0;
  bool listening_ = false;
  TweenHandle pulse_;
  Vec3 adScale_{1, 1, 1};
};

}  // namespace bs
