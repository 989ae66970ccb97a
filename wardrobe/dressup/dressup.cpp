/*
 * Supplies what the dress-up screen adds to WardrobeScreen: the boy it shows and the mapping from
 * a category to a piece of clothing. DressupGame dresses the boy from the current record, and
 * DressupUI reaches him through the game side for each change.
 */
#include "wardrobe/dressup/dressup.h"

#include "core/game_data.h"
#include "engine/core/registry.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/dressup/color_panel.h"

namespace bs {

void DressupGame::Start() {
  GameContainer::Start();
  BoyDress* b = boy.get();
  if (!b) return;
  if (const DressData* record = GameData::Instance().currentDress) b->ChangeDress(*record, true);
  b->PlayAnimation();
}

void DressupUI::Start() {
  WardrobeScreen::Start();
  // Until this has run gameC is empty and Boy() returns null, which Apply answers by doing
  // nothing.
  if (Transform* game = gameContainer()) gameC = game->gameObject()->GetComponent<DressupGame>();
}

BoyDress* DressupUI::Boy() const {
  DressupGame* g = gameC.get();
  return g ? g->boy.get() : nullptr;
}

void DressupUI::Apply(const std::string& category, int item) {
  BoyDress* boy = Boy();
  if (!boy) return;
  // These strings must match the names of the pickers, since the open picker's name arrives here
  // as the category. An unknown one changes nothing.
  if (category == "top") boy->ChangeTop(item, true);
  else if (category == "pants") boy->ChangePants(item, true);
  else if (category == "shoes") boy->ChangeShoes(item, true);
  else if (category == "hat") boy->ChangeHat(item, true);
  else if (category == "glasses") boy->ChangeGlasses(item, true);
}

void RegisterDressupComponents() {
  RegisterWardrobeScreen();
  auto& reg = ComponentRegistry::Get();
  reg.RegisterDerived<DressupGame, GameContainer>(Fields<DressupGame>().Reference("boy", &DressupGame::boy));
  reg.RegisterDerived<DressupUI, CommonUI>();
  // Handler lookup gets its own chain, from DressupUI to WardrobeScreen to CommonUI, although the
  // component above is registered as derived from CommonUI directly.
  HandlerRegistry::Get().SetBase(DressupUI::kTypeName, WardrobeScreen::kTypeName);
  RegisterColorPanel();
}

}  // namespace bs
