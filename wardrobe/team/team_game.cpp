/*
 * Keeps the chosen boy on the stage: start-up puts the current outfit on the boy already
 * referenced and plays his animation, while ResetModel swaps in a new copy and leaves dressing it
 * to the caller.
 */
#include "wardrobe/team/team_game.h"

#include "core/game_data.h"
#include "core/resources_searcher.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {

void TeamGame::OnCreate() {
  GameContainer::OnCreate();
  if (Transform* t = transform().Find("boyParent")) boyParent = t->gameObject();
  else LogWarning("team: no boyParent");
}

void TeamGame::Start() {
  GameContainer::Start();
  if (BoyDress* b = boy.get()) {
    if (DressData* d = GameData::Instance().currentDress) b->ChangeDress(*d, true);
    b->PlayAnimation();
  }
}

void TeamGame::ResetModel() {
  GameObject* parent = boyParent.get();
  if (!parent) return;
  const auto& kids = parent->transform().children();
  if (!kids.empty()) world().Destroy(kids.front()->gameObject());
  TemplateRef small = ResourecesSearcher::Instance().GetObject("small");
  GameObject* copy = small ? Instantiate(world(), small, &parent->transform()) : nullptr;
  if (!copy) {
    // Clearing the reference lets callers that test boy skip dressing when no copy could be made.
    boy = nullptr;
    return;
  }
  copy->transform().setLocalScale({1, 1, 1});
  copy->transform().setLocalPosition({0, 0, 0});
  boy = copy->GetComponent<BoyDress>();
}

}  // namespace bs
