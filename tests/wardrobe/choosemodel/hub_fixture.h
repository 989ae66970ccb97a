// A fresh game on its own built content (build/app), taken to the hub as the
// start screen's play button would, with helpers to look at it and tap it.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "core/boot.h"
#include "core/game_data.h"
#include "core/resources_manager.h"
#include "core/sprite_touch.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/storage/prefs.h"
#include "platform/platform_setup.h"
#include "tests/core/game_fixture.h"
#include "wardrobe/choosemodel/choose_model_game.h"

namespace bs {
void RegisterGameFolders();
}  // namespace bs

namespace bs::test {

class HubFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const std::filesystem::path app = BS_APP_DIR;
    if (!std::filesystem::exists(app / "StreamingAssets" / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"))
      GTEST_SKIP() << "game content not built at " << app;
    Paths::SetStreamingAssets((app / "StreamingAssets").string());
    Paths::SetResources((app / "Resources").string());
    static const bool registered = [] {
      RegisterGameFolders();
      InstallPlatform();
      return true;
    }();
    (void)registered;
  }

  // Boots, waits for the start screen, lets `before` set up progress, then
  // opens the hub as the play button's scene change would, without the
  // transition screen. Unless `dailyBonusDue`, today's bonus counts as paid,
  // so its page does not cover the stage.
  void OpenHub(const std::function<void(GameData&)>& before = {}) {
    game::BootGame(h.world(), {});
    ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 4));
    if (!dailyBonusDue) Prefs::Shared().SetString("dailybonusTime", WallClock::Now().Format());
    if (before) before(GameData::Instance());
    ResourcesManager::Instance()->ChangeScene("choosemodel", false, false);
    ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 3));
    h.Frame();  // the controllers' Start
    game = h.world().FindComponent<ChooseModelGame>();
    ASSERT_NE(game, nullptr);
  }

  GameObject* At(const std::string& path) { return h.world().FindByPath(path); }
  bool Shown(const std::string& path) {
    GameObject* go = At(path);
    return go && go->IsAlive() && go->activeInHierarchy();
  }
  template <class C>
  C* Find(const std::string& path) {
    GameObject* go = At(path);
    return go && go->IsAlive() ? go->GetComponent<C>() : nullptr;
  }
  // A finger's tap on a scene sprite, through its collider and SpriteTouch.
  void Touch(const std::string& path) {
    GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_NE(go->GetComponent<SpriteTouch>(), nullptr) << path;
    Camera* cam = Camera::Main(h.world());
    ASSERT_NE(cam, nullptr);
    const Vec2 p = cam->WorldToScreen(go->transform().position());
    h.Tap(p);
  }
  // Runs until every card is shown and "YesBtn" appears.
  void RevealAll() { ASSERT_TRUE(h.RunUntil([&] { return Shown("Game/choosemodel/YesBtn"); }, 8)); }

  ChooseModelGame* game = nullptr;
  bool dailyBonusDue = false;
};

}  // namespace bs::test
