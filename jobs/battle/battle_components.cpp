/*
 * Registers the two battle components and the hearts' collider, with the fields and handlers they
 * expose.
 */
#include "engine/core/events.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "jobs/battle/battle_game.h"
#include "jobs/battle/battle_ui.h"
#include "jobs/battle/heart_collider.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/common/common_ui.h"

namespace bs {

void RegisterBattleComponents() {
  // The flag makes a second call return at once, so the registrations below run only once per
  // process.
  static bool done = false;
  if (done) return;
  done = true;
  // BattleUI derives from CommonUI, so the common UI components go in before it.
  RegisterCommonUiComponents();
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<BattleGame, GameContainer>(
      Fields<BattleGame>().Reference("boy", &BattleGame::boy));
  reg.RegisterDerived<BattleUI, CommonUI>(
      Fields<BattleUI>()
          .Number("NPCCount", &BattleUI::NPCCount)
          .Number("playerCount", &BattleUI::playerCount));
  reg.Register<HeartCollider>(Fields<HeartCollider>().Text("heartType", &HeartCollider::heartType));

  BS_HANDLER(BattleGame, BattleChecked);
  BS_HANDLER(BattleUI, NameBtnClick);
  BS_HANDLER(BattleUI, TipPageClick);
  BS_HANDLER(BattleUI, EndQuitBtnClick);
}

}  // namespace bs
