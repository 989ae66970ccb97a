// TransitionScene: the loading screen between two game scenes.
//
// Lives in the host scene "TransitionScene", which ResourcesManager::ChangeScene
// loads for a change with a transition. On creation it starts loading the next
// game scene's bundles and, when the change asked for one, listens to the
// interstitial gate. Once the bundles are in it prepares "GameScene" in the
// background (and asks for an interstitial), and lets it replace this scene
// when at least kMinSeconds have passed while no advert was on screen.
// Subclasses supply the screen's animation (InitScene).
// Needs: ResourcesManager (the loading scene's), optionally an
// InterstitialGate. Limits: time is the world's real time, so a wall clock
// moved by the player neither skips nor freezes the screen.
#pragma once
#include <memory>

#include "core/resources_manager.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace bs {

class InterstitialGate;

class TransitionScene : public Component {
 public:
  /// Shortest time the screen stays, in seconds.
  static constexpr double kMinSeconds = 3.0;

  /// Whether this transition asks for an interstitial: the wish of the last
  /// ChangeScene with a transition (kept by ResourcesManager).
  static bool withAds() { return ResourcesManager::transitionWithAds; }

  /// Loading progress of the next scene's bundles (the screen shows a timed bar instead).
  std::shared_ptr<LoadData> data;
  /// Real time at which the scene started.
  double curTime = 0;
  /// Seconds since curTime; not refreshed while an advert is on screen.
  double deltaTime = 0;
  /// False while an interstitial is on screen.
  bool canJump = true;
  /// Set once every bundle of the next game scene is loaded.
  bool isLoadEnded = false;

  /// The background load of "GameScene", once started.
  const std::shared_ptr<SceneLoad>& gameSceneLoad() const { return gameSceneLoad_; }

 protected:
  /// The screen's own animation; called once when the scene starts.
  virtual void InitScene() = 0;

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine ChangeRoutine();
  double Now() const;

  std::shared_ptr<SceneLoad> gameSceneLoad_;
  Ref<ResourcesManager> resources_;
  Event<>::Id loadEndedId_ = 0;
  InterstitialGate* gate_ = nullptr;  // the gate listened to, if any
  Event<>::Id showedId_ = 0, closedId_ = 0;
  bool adsWanted_ = false;
};

}  // namespace bs
