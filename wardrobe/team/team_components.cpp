/*
 * Registers the team screen's two components and the button handlers of its UI, after the common
 * UI components have been registered.
 */
#include "engine/core/events.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/common/common_ui.h"
#include "wardrobe/team/team_game.h"
#include "wardrobe/team/team_ui.h"

namespace bs {

void RegisterTeamComponents() {
  // The flag is set before any registration runs, so a repeated or nested call returns at once and
  // nothing is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCommonUiComponents();
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<TeamGame, GameContainer>(Fields<TeamGame>().Reference("boy", &TeamGame::boy));
  reg.RegisterDerived<TeamUI, CommonUI>();
  BS_HANDLER(TeamUI, AddPeopleBtnClick);
  BS_HANDLER(TeamUI, ModelBtnClick);
  BS_HANDLER(TeamUI, DeleteBtnClick);
  BS_HANDLER(TeamUI, GroupBtnClick);
  BS_HANDLER(TeamUI, DressBtnClick);
  BS_HANDLER(TeamUI, MakeupBtnClick);
  BS_HANDLER(TeamUI, QuitBtnClick);
  BS_HANDLER(TeamUI, DeletePageYesBtnClick);
  BS_HANDLER(TeamUI, DeletePageQuitBtnClick);
}

}  // namespace bs
