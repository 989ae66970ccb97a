// GameController: sits on the canvas of the host scene "GameScene" and, when
// created, builds the game scene whose bundles were just loaded — the "UI"
// template under the canvas, the "Game" template at the scene root — links
// the two halves and lets the bundles' file data go.
#pragma once
#include <string>

#include "engine/core/object.h"

namespace bs {

class GameContainer;
class UIContainer;

class GameController final : public Component {
  BS_COMPONENT(GameController)
 public:
  /// Names of the two templates to look up (and of the roots made from them).
  std::string UIName = "UI";
  std::string GameName = "Game";

  /// The UI root and the Game root, or null when that half is missing.
  Transform* uiContainer() const;
  Transform* gameContainer() const;

  /// The game scene the current "GameScene" was built for ("" before the first,
  /// and while another host scene is up).
  static std::string CurrentSceneName();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  UIContainer* BuildUi();
  GameContainer* BuildGame();
  Ref<GameObject> uiContainer_;
  Ref<GameObject> gameContainer_;
};

}  // namespace bs
