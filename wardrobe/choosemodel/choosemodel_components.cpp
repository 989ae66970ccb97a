#include "engine/core/registry.h"
#include "wardrobe/choosemodel/choose_model_game.h"

namespace bs {

void RegisterChooseModelComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<ChooseModelGame, GameContainer>();

  BS_HANDLER(ChooseModelGame, RefreshModel);
  BS_HANDLER(ChooseModelGame, ChooseSpriteClick);
  BS_HANDLER(ChooseModelGame, ChooseADBtnClick);
  BS_HANDLER(ChooseModelGame, ChooseYesBtnClick);
  BS_HANDLER(ChooseModelGame, ADReward);
}

}  // namespace bs
