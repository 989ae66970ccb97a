// The dress-up screen ("dressup"): the full-figure boy and one picker per
// clothes category (top, pants, shoes, hat, glasses). A new boy goes on to
// his first battle; an existing one returns to the screen that sent him.
#pragma once
#include "core/game_container.h"
#include "wardrobe/dressup/wardrobe_screen.h"

namespace bs {

class BoyDress;

class DressupGame final : public GameContainer {
  BS_COMPONENT(DressupGame)
 public:
  Ref<BoyDress> boy;

 protected:
  void Start() override;
};

class DressupUI final : public WardrobeScreen {
  BS_COMPONENT(DressupUI)
 public:
  /// Where an open picker sits.
  static constexpr Vec2 kPickerPosition{-96, -38};

  Ref<DressupGame> gameC;

  BoyDress* Boy() const override;

 protected:
  void Start() override;
  Vec2 PickerPosition() const override { return kPickerPosition; }
  std::string NextSceneForNewBoy() const override { return "battle"; }
  void Apply(const std::string& category, int item) override;
};

/// Registers the dress-up screen's components. Safe to call again.
void RegisterDressupComponents();

}  // namespace bs
