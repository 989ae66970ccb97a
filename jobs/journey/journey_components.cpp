/*
 * Registers the journey map's game and UI components, with the fields and handlers they expose.
 */
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "jobs/journey/journey_game.h"
#include "jobs/journey/journey_ui.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {

void RegisterJourneyComponents() {
  static bool done = false;
  // Repeated calls stop here, so the lines below run once per process.
  if (done) return;
  done = true;
  // The battle's registration makes this call too, so it has to bear being run more than once.
  RegisterCommonUiComponents();
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<JourneyGame, GameContainer>(Fields<JourneyGame>().Reference("boy", &JourneyGame::boy));
  reg.RegisterDerived<JourneyUI, CommonUI>(Fields<JourneyUI>().Text("ADStr", &JourneyUI::ADStr));

  BS_HANDLER(JourneyUI, JourneyBtnClick);
  BS_HANDLER(JourneyUI, ADGameBtnClick);
  BS_HANDLER(JourneyUI, MovieBtnClick);
  BS_HANDLER(JourneyUI, TvBtnClick);
  BS_HANDLER(JourneyUI, ADGameQuitBtnClick);
  BS_HANDLER(JourneyUI, StartPageConfirmbtnClick);
  BS_HANDLER(JourneyUI, StartPageCloseBtnClick);
  BS_HANDLER(JourneyUI, UnLockBtnClick);
  BS_HANDLER(JourneyUI, UnLockPageADBtnClick);
  BS_HANDLER(JourneyUI, UnLockPageQuitBtnClick);
  BS_HANDLER(JourneyUI, QuitBtnClick);
  // This one and ADReward are also called by JourneyUI itself, from its timer and from the ad
  // event.
  BS_HANDLER(JourneyUI, RefreshLockTime);
  BS_HANDLER(JourneyUI, ADReward);
}

}  // namespace bs
