/*
 * Builds the host scene of the transition and animates its screen. RegisterTransitionScene gives
 * the world BuildTransitionScene, which sets up camera, canvas and screen and puts the component
 * on the screen. When that component starts, InitScene launches two tweens that run independently
 * of the loading; a missing child costs only its animation and a warning.
 */
#include "core/transition_scene_ext.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_tweens.h"

namespace bs {
namespace {

void BuildTransitionScene(World& world) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->transform().setLocalPosition({0, 0, -10});
  cam->AddComponent<Camera>();

  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->scaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;

  TemplateRef screenTemplate;
  if (ResourcesManager* rm = ResourcesManager::Instance())
    screenTemplate = rm->GetCommonObject(kTransitionScreenTemplate);
  GameObject* screen = screenTemplate ? Instantiate(world, screenTemplate, &canvas->transform()) : nullptr;
  // Reached without a ResourcesManager as well as without the template. The plain object still
  // gets the component below, so the change can run, though InitScene then finds neither child.
  if (!screen) {
    LogWarning("TransitionScene: no screen template; showing an empty canvas");
    screen = world.CreateObject(kTransitionScreenTemplate, &canvas->transform());
    screen->AddComponent<RectTransform>();
  }
  screen->setName(kTransitionScreenTemplate);
  if (auto* rect = screen->GetComponent<RectTransform>()) rect->FillParent();
  screen->AddComponent<TransitionSceneExt>();
}

}  // namespace

void TransitionSceneExt::InitScene() {
  GameObject* fill = gameObject().Find("progress/fill");
  UiImage* fillImage = fill ? fill->GetComponent<UiImage>() : nullptr;
  // The bar outlasts kMinSeconds: one that starts empty is 3 / 4 = 0.75 full after 3 seconds.
  if (fillImage)
    TweenFill(*fillImage, 1, kBarSeconds).SetEase(Ease::Linear);
  else
    LogWarning("TransitionSceneExt: no image at progress/fill");

  GameObject* heart = gameObject().Find("progress/heart");
  RectTransform* heartRect = heart ? heart->GetComponent<RectTransform>() : nullptr;
  // Same duration and linear ease as the bar, so both advance in step. The heart starts from its
  // current x, and its y is left alone.
  if (heartRect) {
    world()
        .Service<TweenManager>()
        .To<float>(
            heartRect, [heartRect] { return heartRect->anchoredPosition.x; },
            [heartRect](float x) { heartRect->anchoredPosition.x = x; }, kHeartEndX, kBarSeconds)
        .SetEase(Ease::Linear);
  } else {
    LogWarning("TransitionSceneExt: no rectangle at progress/heart");
  }
}

void RegisterTransitionScene(World& world) {
  static bool registered = false;
  // The component registry is shared by all worlds and is filled once, while the scene is
  // registered with the given world on each call.
  if (!registered) {
    registered = true;
    ComponentRegistry::Get().Register<TransitionSceneExt>();
  }
  world.RegisterScene(ResourcesManager::kTransitionScene, BuildTransitionScene);
}

}  // namespace bs
