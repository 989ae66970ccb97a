// The host scenes the game builds itself: the loading scene (first of the
// run; it holds the surviving managers and the intro) and "GameScene" (a
// canvas carrying the GameController, and the main camera). Later features
// fill their places in the loading scene through the hooks below.
#pragma once
#include <functional>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

inline constexpr const char* kLoadingScene = "LoadingScene";
inline constexpr const char* kGameSceneName = "GameScene";

/// Registers the engine's component types and the framework's (GameManager,
/// ResourcesManager, the controller pair bases, GameController,
/// Native2DLayerScaler) for templates. Safe to call more than once.
void RegisterCoreComponents();

/// Registers the loading scene and "GameScene" with `world`.
void RegisterHostScenes(World& world);

/// Builds what belongs on "PluginManagerAD" in the loading scene (the
/// advertising feature sets it). Empty: the object stays bare.
void SetLoadingSceneAds(std::function<void(World&, GameObject& adsObject)> fill);
/// Builds the intro under "Canvas/Intro" of the loading scene; the intro then
/// opens the first game scene itself. Empty: the loading scene opens "start"
/// on its own after 2 seconds.
void SetLoadingSceneIntro(std::function<void(World&, GameObject& introPlace)> build);

/// Stand-in for the intro while the game has none: creates the game data
/// (loading or seeding the wardrobe), waits 2 seconds, then opens "start"
/// without a transition or advert.
class LoadingSceneStarter final : public Component {
  BS_COMPONENT(LoadingSceneStarter)
 public:
  static constexpr double kSeconds = 2.0;

 protected:
  void Start() override;
};

}  // namespace bs
