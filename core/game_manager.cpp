/*
 * Survives scene changes, turns key and touch input into calls of installed callbacks, and notes
 * when the player has been away on the rating page long enough. SetisShowEvalute stores the
 * leaving time, and the focus event compares it with the clock when the player returns. On
 * destruction the wardrobe is saved.
 */
#include "core/game_manager.h"

#include "core/game_data.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"

namespace bs {

// Set per build (core/CMakeLists.txt).
GameManager::GameManager()
    : isChild(BANDSTARS_IS_CHILD != 0), bundleID(BANDSTARS_BUNDLE_ID), isshowCSJ(BANDSTARS_SHOW_INTERSTITIALS != 0) {}

namespace {
Ref<GameManager> g_instance;
// Both callbacks live in function-local statics, which are built on first use, so they can be
// installed before a manager exists.
std::function<void(Vec3)>& TouchSparkle() {
  static std::function<void(Vec3)> f;
  return f;
}
std::function<void()>& BackKey() {
  static std::function<void()> f;
  return f;
}
// Seconds away that count as having rated the game.
constexpr std::int64_t kRatedAfterSeconds = 11;
}  // namespace

GameManager* GameManager::Instance() { return g_instance.get(); }

void GameManager::OnCreate() {
  g_instance = Ref<GameManager>(this);
  world().KeepAcrossScenes(&gameObject());
}

void GameManager::SetisShowEvalute() {
  Prefs::Shared().SetString("intervalTime", WallClock::Now().Format());
  isshowEvalute = true;
}

void GameManager::OnApplicationFocus(bool focused) {
  if (!focused || !isshowEvalute) return;
  auto since = DateTime::Parse(Prefs::Shared().GetString("intervalTime"));
  if (!since) return;
  // Strictly more than 11 seconds: 11 does not count, 12 does. After a shorter stay the flag
  // remains set, and the next focus measures from the same stored time.
  if (WallClock::Now().ToSeconds() - since->ToSeconds() > kRatedAfterSeconds) {
    Prefs::Shared().SetInt("Evalute", 1);
    isshowEvalute = false;
  }
}

void GameManager::SetTouchSparkle(std::function<void(Vec3)> show) { TouchSparkle() = std::move(show); }

void GameManager::SetBackKey(std::function<void()> onBack) { BackKey() = std::move(onBack); }

void GameManager::Update() {
  const Input& in = world().input();
  // SDL names a phone's Back key "AC Back".
  if (BackKey() && (in.KeyDown("Escape") || in.KeyDown("AC Back"))) BackKey()();
  // Runs on top of whatever the screen does with the same touch.
  if (!TouchSparkle() || !in.PointerDown()) return;
  Camera* cam = Camera::Main(world());
  if (!cam) return;
  Vec3 p = cam->ScreenToWorld(world().input().PointerPosition());
  p.z = 0;
  TouchSparkle()(p);
}

void GameManager::OnDestroy() {
  Log("Ondestroy================");
  // Exists is asked first, so that Instance does not create the game data just to save it.
  if (Singleton<GameData>::Exists()) GameData::Instance().playerData.SaveData();
  if (g_instance.get() == this) g_instance = Ref<GameManager>();
}

}  // namespace bs
