// A fresh game process on the built game content (bundles, atlases, texts of
// build/app), booted for real, that opens a game scene as the game does.
// Needs BS_APP_DIR (the build's app folder) defined by the test target.
#pragma once
#include <string>

#include "core/boot.h"
#include "core/game_controller.h"
#include "core/resources_manager.h"
#include "engine/core/random.h"
#include "tests/core/game_fixture.h"

namespace bs {
void RegisterGameFolders();
}

namespace bs::test {

class BuiltGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Paths::SetStreamingAssets(std::string(BS_APP_DIR) + "/StreamingAssets");
    Paths::SetResources(std::string(BS_APP_DIR) + "/Resources");
    static const bool registered = (RegisterGameFolders(), true);
    (void)registered;
    Random::Seed(7);
  }

  /// Boots (once per test) and changes to `scene`; `beforeChange` runs once
  /// the common bundles are in, as the screen before would set things up.
  template <class Fn>
  bool OpenScene(const std::string& scene, Fn beforeChange) {
    if (!booted_) {
      game::BootGame(h.world(), {.language = "English"});
      booted_ = true;
    }
    ResourcesManager* rm = ResourcesManager::Instance();
    if (!rm || !h.RunUntil([rm] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 5)) return false;
    beforeChange();
    rm->ChangeScene(scene, false, false, std::nullopt);
    if (!h.RunUntil([scene] { return game::CurrentGameSceneName() == scene; }, 5)) return false;
    h.Frame();
    return true;
  }
  bool OpenScene(const std::string& scene) {
    return OpenScene(scene, [] {});
  }
  /// Starts over as a new process would (the world and the game's singletons).
  void Restart() {
    h.world().Clear();
    Singleton<GameData>::ResetForTests();
    booted_ = false;
  }

 private:
  bool booted_ = false;
};

}  // namespace bs::test
