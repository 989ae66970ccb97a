/*
 * Builds a game scene from two templates and joins its halves. On creation the controller records
 * itself and the scene name in file-level state, finds or instantiates the UI half and then the
 * Game half, links them if both are there, and last lets the resources manager release memory. If
 * a half is missing, it logs the gap and carries on with what it has.
 */
#include "core/game_controller.h"

#include "core/game_container.h"
#include "core/game_world.h"
#include "core/resources_searcher.h"
#include "core/resources_manager.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace bs {
namespace {
Ref<GameController> g_current;
std::string g_sceneName;

// Local rotation and position back to zero; a UI root moves through its
// rectangle, which the layout pass copies into the transform.
void ResetPlacement(GameObject& go) {
  Transform& t = go.transform();
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalPosition({0, 0, 0});
  // Moves the anchored position back by the current offset, so the rectangle lands on its parent's
  // origin: anchored at (30, 0) but lying at (50, 0), it becomes (-20, 0).
  if (auto* rt = go.GetComponent<RectTransform>()) rt->anchoredPosition = rt->anchoredPosition - rt->LocalPositionInParent();
}
}  // namespace

Transform* GameController::uiContainer() const {
  GameObject* go = uiContainer_.get();
  return go ? &go->transform() : nullptr;
}

Transform* GameController::gameContainer() const {
  GameObject* go = gameContainer_.get();
  return go ? &go->transform() : nullptr;
}

// Empty without a living controller, or when the game's world has another scene active. With no
// world set, the scene check is skipped.
std::string GameController::CurrentSceneName() {
  GameController* gc = g_current.get();
  if (!gc || !gc->IsAlive()) return {};
  if (World* w = GameWorld(); w && w->activeScene() != ResourcesManager::kGameScene) return {};
  return g_sceneName;
}

UIContainer* GameController::BuildUi() {
  if (auto* found = world().FindComponent<UIContainer>()) return found;
  TemplateRef tmpl = ResourecesSearcher::Instance().GetObject(UIName, true);
  if (!tmpl) return nullptr;
  GameObject* go = Instantiate(world(), tmpl, &transform());
  if (!go) return nullptr;
  ResetPlacement(*go);
  go->setName(UIName);
  auto* ui = go->GetComponent<UIContainer>();
  // The instantiated object stays in the scene, but the null result makes OnCreate treat this half
  // as missing.
  if (!ui) LogError("template " + UIName + " has no UIContainer component; its screen has no UI controller");
  return ui;
}

GameContainer* GameController::BuildGame() {
  if (auto* found = world().FindComponent<GameContainer>()) return found;
  TemplateRef tmpl = ResourecesSearcher::Instance().GetObject(GameName, true);
  if (!tmpl) return nullptr;
  // Without a parent the Game half stands outside the canvas and does not inherit its scale, which
  // is why it needs a scaler.
  GameObject* go = Instantiate(world(), tmpl, nullptr);
  if (!go) return nullptr;
  ResetPlacement(*go);
  go->setName("Game");
  auto* game = go->GetComponent<GameContainer>();
  if (!game) LogError("template " + GameName + " has no GameContainer component; its screen has no game controller");
  return game;
}

void GameController::OnCreate() {
  // Both globals are set before the halves are built, so code run by their creation hooks does not
  // meet the previous scene's name.
  g_current = Ref<GameController>(this);
  ResourcesManager* rm = ResourcesManager::Instance();
  g_sceneName = rm ? rm->nextSceneName : std::string();

  UIContainer* ui = BuildUi();
  if (ui) uiContainer_ = Ref<GameObject>(&ui->gameObject());
  GameContainer* game = BuildGame();
  if (game) gameContainer_ = Ref<GameObject>(&game->gameObject());

  if (ui && game) {
    ui->setGameContainer(&game->transform());
    game->setUiContainer(&ui->transform());
  } else {
    LogError("game scene '" + g_sceneName + "' is missing its " +
             std::string(!ui && !game ? "UI and Game halves" : !ui ? "UI half" : "Game half") +
             "; it runs without them");
    // The game side still gets the size of the canvas.
    if (game) {
      auto* scaler = game->GetComponent<Native2DLayerScaler>();
      if (!scaler) scaler = game->gameObject().AddComponent<Native2DLayerScaler>();
      scaler->SetCanvas(&transform());
    }
  }
  if (rm) rm->ReleaseMemory();
}

void GameController::OnDestroy() {
  // A newer controller may already have taken the slot; its entry is then left alone.
  if (g_current.get() == this) g_current = Ref<GameController>();
}

}  // namespace bs
