/*
 * Finds the boy on the journey map and dresses him in the current outfit at Start, if both exist.
 */
#include "jobs/journey/journey_game.h"

#include "core/game_data.h"
#include "engine/core/log.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {

void JourneyGame::OnCreate() {
  GameContainer::OnCreate();
  // A boy already set through the registered reference wins; the child is only a fallback.
  if (Transform* t = transform().Find("boy"); t && !boy) boy = t->gameObject()->GetComponent<BoyDress>();
  if (!boy) LogWarning("journey: no boy on the game side");
}

void JourneyGame::Start() {
  GameContainer::Start();
  const GameData& gd = GameData::Instance();
  if (boy && gd.currentDress) boy->ChangeDress(*gd.currentDress, true);
}

}  // namespace bs
