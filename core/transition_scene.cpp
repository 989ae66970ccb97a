/*
 * Takes the loading screen from its first listener to the activation of the next scene. OnCreate
 * hooks the listeners and starts the bundle load, Update turns real time into deltaTime, and
 * ChangeRoutine waits for isLoadEnded, then for deltaTime.
 */
#include "core/transition_scene.h"

#include "core/interstitial_gate.h"
#include "engine/core/log.h"

namespace bs {

double TransitionScene::Now() const { return world().time().realtimeSinceStart; }

void TransitionScene::OnCreate() {
  resources_ = Ref<ResourcesManager>(ResourcesManager::Instance());
  if (resources_) {
    // Hooked before LoadNextScene, so that a load ending inside that call is still noticed.
    loadEndedId_ = resources_->OnLoadEnded.Add([this] { isLoadEnded = true; });
    data = resources_->LoadNextScene();
  } else {
    LogError("TransitionScene: no ResourcesManager; the next scene cannot load");
  }
  // The wish is read once: a later ChangeScene must not change what this
  // screen listens to or removes.
  adsWanted_ = withAds();
  if (adsWanted_) {
    gate_ = GetInterstitialGate();
    if (gate_) {
      closedId_ = gate_->OnInterstitialClosed.Add([this] { canJump = true; });
      showedId_ = gate_->OnInterstitialShowed.Add([this] { canJump = false; });
    }
  }
}

void TransitionScene::Start() {
  InitScene();
  StartRoutine(ChangeRoutine());
  curTime = Now();
}

void TransitionScene::Update() {
  // curTime does not move for an advert: if one shows at 1 s and closes at 10 s, deltaTime stays
  // near 1, then jumps to 10.
  if (canJump) deltaTime = Now() - curTime;
}

Routine TransitionScene::ChangeRoutine() {
  co_await Until([this] { return isLoadEnded; });
  gameSceneLoad_ = world().LoadSceneAsync(ResourcesManager::kGameScene);
  if (gameSceneLoad_) gameSceneLoad_->allowActivation = false;
  if (adsWanted_ && gate_ && gate_ == GetInterstitialGate()) gate_->ShowInterstitial();
  co_await Until([this] { return deltaTime >= kMinSeconds; });
  if (gameSceneLoad_) gameSceneLoad_->allowActivation = true;
}

void TransitionScene::OnDestroy() {
  // gate_ is a raw pointer, so it is used only while it is still the current gate.
  if (gate_ && gate_ == GetInterstitialGate()) {
    gate_->OnInterstitialClosed.Remove(closedId_);
    gate_->OnInterstitialShowed.Remove(showedId_);
  }
  gate_ = nullptr;
  if (resources_) resources_->OnLoadEnded.Remove(loadEndedId_);
}

}  // namespace bs
