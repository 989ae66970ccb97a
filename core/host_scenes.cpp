/*
 * Builds the two scenes made in code and registers component types for templates. The loading
 * scene creates the managers first, then the advert object, the camera and the canvas, and gives
 * the intro place to the installed hook or else to LoadingSceneStarter. The game scene is just a
 * camera and a canvas with a GameController, which builds the rest. The two hooks are read while
 * the loading scene is built, so they have to be set before that.
 */
#include "core/host_scenes.h"

#include "core/input_util.h"

#include "core/game_container.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/localised_label.h"
#include "core/resources_manager.h"
#include "core/transition_scene_ext.h"
#include "engine/core/log.h"
#include "engine/anim/anim_components.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace bs {
namespace {

std::function<void(World&, GameObject&)>& AdsFill() {
  static std::function<void(World&, GameObject&)> f;
  return f;
}
std::function<void(World&, GameObject&)>& IntroBuild() {
  static std::function<void(World&, GameObject&)> f;
  return f;
}

// A root canvas scaled from the 1280 x 720 landscape reference.
GameObject* MakeCanvas(World& world) {
  GameObject* go = world.CreateObject("Canvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->scaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  // On a 1920 x 1080 screen both axes are 1.5 times the reference, so the weighting makes no
  // difference; it matters once the aspect ratio is not 16:9.
  scaler->matchWidthOrHeight = 0.5f;
  return go;
}

GameObject* MakeCamera(World& world) {
  GameObject* go = world.CreateObject("Main Camera");
  go->transform().setLocalPosition({0, 0, -10});
  go->AddComponent<Camera>();
  return go;
}

void BuildLoadingScene(World& world) {
  world.CreateObject("GameManager")->AddComponent<GameManager>();
  world.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
  // Reading Instance marks the manager to survive every scene change.
  ResourcesManager::Instance();
  GameObject* ads = world.CreateObject("PluginManagerAD");
  // The object outlasts this scene, so what the hook puts on it is still there in later ones.
  world.KeepAcrossScenes(ads);
  if (AdsFill()) AdsFill()(world, *ads);

  MakeCamera(world);
  GameObject* canvas = MakeCanvas(world);
  GameObject* intro = world.CreateObject("Intro", &canvas->transform());
  intro->AddComponent<RectTransform>()->FillParent();
  if (IntroBuild())
    IntroBuild()(world, *intro);
  else
    intro->AddComponent<LoadingSceneStarter>();
}

void BuildGameScene(World& world) {
  MakeCamera(world);
  GameObject* canvas = MakeCanvas(world);
  // Added last, because the controller measures the canvas and looks for the main camera while it
  // links its halves.
  canvas->AddComponent<GameController>();
}

}  // namespace

void RegisterCoreComponents() {
  // Templates of every screen may name any engine component.
  RegisterUiComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterTouchComponents();
  auto& reg = ComponentRegistry::Get();
  // isshowEvalute is left out: it is running state, not something a template sets.
  reg.Register<GameManager>(Fields<GameManager>()
                                .Bool("isChild", &GameManager::isChild)
                                .Text("bundleID", &GameManager::bundleID)
                                .Bool("isshowCSJ", &GameManager::isshowCSJ));
  reg.Register<ResourcesManager>();
  reg.Register<GameContainer>();
  reg.Register<UIContainer>();
  reg.Register<Native2DLayerScaler>();
  // The scene's two halves, by template name within its bundles.
  reg.Register<GameController>(Fields<GameController>()
                                   .Name("UIName", NameKind::Template, &GameController::UIName)
                                   .Name("GameName", NameKind::Template, &GameController::GameName));
  reg.Register<LoadingSceneStarter>();
  RegisterLocalisedLabel();
}

void RegisterHostScenes(World& world) {
  world.RegisterScene(kLoadingScene, BuildLoadingScene);
  world.RegisterScene(kGameSceneName, BuildGameScene);
  RegisterTransitionScene(world);
}

void SetLoadingSceneAds(std::function<void(World&, GameObject&)> fill) { AdsFill() = std::move(fill); }
void SetLoadingSceneIntro(std::function<void(World&, GameObject&)> build) { IntroBuild() = std::move(build); }

void LoadingSceneStarter::Start() {
  GameData::Instance();  // loads the wardrobe, or seeds and saves seven fresh records
  // The lambda is a temporary that is gone once this statement ends, while the routine goes on
  // after the wait. It therefore captures nothing; a captured value would be read from a destroyed
  // object.
  StartRoutine([]() -> Routine {
    co_await Wait(kSeconds);
    // Looked up after the wait, so no pointer to the manager is held across it.
    if (ResourcesManager* rm = ResourcesManager::Instance())
      rm->ChangeScene("start", false, false, std::nullopt);
    else
      LogError("no ResourcesManager in the loading scene; cannot open the first game scene");
  }());
}

}  // namespace bs
