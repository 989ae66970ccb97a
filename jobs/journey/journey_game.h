// The game side of the journey map: the current boy, dressed head to shoes,
// waiting in front of the map.
#pragma once
#include "core/game_container.h"

namespace bs {

class BoyDress;

class JourneyGame final : public GameContainer {
  BS_COMPONENT(JourneyGame)
 public:
  Ref<BoyDress> boy;

 protected:
  void OnCreate() override;
  void Start() override;
};

}  // namespace bs
