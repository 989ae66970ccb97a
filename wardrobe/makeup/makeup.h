// The makeup screen ("makeup"): the boy as a bust and one picker per head
// category (hair, eyes, eyebrow, nose, lip, face, facedecor, earrings,
// necklace). The "eyes" picker chooses eye colours: cell n is tinted with
// EyeColors[n]. Choosing a hairstyle opens the hair-colour picker
// ("haircolor", cell n tinted with HairColors[n]) until "hairBtn" closes it.
// Colour cells open by a rewarded advert only and are never stored, so they
// lock again next visit. A new boy goes on to the dress-up screen.
//
// Template contract, besides WardrobeScreen's: children "hairBtn",
// "eyeColor" and "haircolor" (a picker with a hidden "tip" child).
#pragma once
#include "core/game_container.h"
#include "wardrobe/dressup/wardrobe_screen.h"

namespace bs {

class BoyDress;
class ScrollView;

class MakeupGame final : public GameContainer {
  BS_COMPONENT(MakeupGame)
 public:
  Ref<BoyDress> boy;

 protected:
  void Start() override;
  /// W, A, S, D: eyes move, blink, wink, laugh.
  void Update() override;
};

class MakeupUI final : public WardrobeScreen {
  BS_COMPONENT(MakeupUI)
 public:
  /// Where an open picker sits.
  static constexpr Vec2 kPickerPosition{-100, -38};
  /// Advert name of the colour cells.
  static constexpr const char* kColorAdvert = "ColorLock";

  Ref<MakeupGame> gameC;
  Ref<GameObject> Btnhair;
  Ref<GameObject> eyeColorTrans;
  Ref<ScrollView> hairColorScroll;
  Ref<GameObject> hairColorTip;
  /// The colour picker whose cell waits for a "ColorLock" advert.
  Ref<ScrollView> colorScroll;

  BoyDress* Boy() const override;

  void TriggerLock(ScrollView* picker, int item, int kind) override;
  void ColorTriggerLock(ScrollView* picker, int item, int kind);
  void ADReward(const std::string& name) override;
  void MainToggleChanged(const std::string& name, bool isOn) override;
  void hairColorClick(int item, int previous);
  void HairBtnClick();
  /// A colour toggle named by its colour number.
  void HairColorChanged(const std::string& name, bool isOn);
  void EyeColorChanged(const std::string& name, bool isOn);

 protected:
  void OnCreate() override;
  void Start() override;
  Vec2 PickerPosition() const override { return kPickerPosition; }
  std::string NextSceneForNewBoy() const override { return "dressup"; }
  void Apply(const std::string& category, int item) override;
  std::vector<Ref<ScrollView>> SoldPickers() const override;

 private:
  Routine TintColours();
  void ColorToggle(const std::string& name, bool isOn);
  int colorLockAD_ = -1;
};

/// Registers the makeup screen's components. Safe to call again.
void RegisterMakeupComponents();

}  // namespace bs
