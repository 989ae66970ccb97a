// Game side of the team screen: the chosen boy, full figure, on the stage.
#pragma once
#include "core/game_container.h"

namespace bs {

class BoyDress;

class TeamGame final : public GameContainer {
  BS_COMPONENT(TeamGame)
 public:
  Ref<BoyDress> boy;
  Ref<GameObject> boyParent;

  /// Replaces the stage avatar by a fresh copy of the "small" template.
  void ResetModel();

 protected:
  void OnCreate() override;
  void Start() override;
};

}  // namespace bs
