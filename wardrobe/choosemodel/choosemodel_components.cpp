/*
 * Makes the hub's game and UI controllers known to the component registry and registers their
 * click and callback methods as handlers. HomeBtnClick, DownloadBtnClick and SaveBtnClick are
 * inherited from CommonUI and are registered by RegisterCommonUiComponents, so they are absent
 * from this list.
 */
#include "engine/core/registry.h"
#include "wardrobe/choosemodel/choose_model_game.h"
#include "wardrobe/choosemodel/choose_model_ui.h"

namespace bs {

void RegisterChooseModelComponents() {
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<ChooseModelGame, GameContainer>();
  reg.RegisterDerived<ChooseModelUI, CommonUI>();

  BS_HANDLER(ChooseModelGame, RefreshModel);
  BS_HANDLER(ChooseModelGame, ChooseSpriteClick);
  BS_HANDLER(ChooseModelGame, ChooseADBtnClick);
  BS_HANDLER(ChooseModelGame, ChooseYesBtnClick);
  BS_HANDLER(ChooseModelGame, ADReward);
  BS_HANDLER(ChooseModelUI, RefreshBtnClick);
  BS_HANDLER(ChooseModelUI, JourneyBtnClick);
  BS_HANDLER(ChooseModelUI, TeamBtnClick);
  BS_HANDLER(ChooseModelUI, DressBtnClick);
  BS_HANDLER(ChooseModelUI, MakeupBtnClick);
  BS_HANDLER(ChooseModelUI, PhotoBtnClick);
  BS_HANDLER(ChooseModelUI, ADBtnClick);
  BS_HANDLER(ChooseModelUI, SignBtnClick);
  BS_HANDLER(ChooseModelUI, QuitBtnClick);
  BS_HANDLER(ChooseModelUI, HideAllBtn);
}

}  // namespace bs
