// The game's own built catalogue and bundles: every scene the catalogue lists
// can be opened and the game keeps running, whether or not its screen exists yet.
#include <fstream>
#include <sstream>

#include "core/boot.h"
#include "core/game_controller.h"
#include "core/host_scenes.h"
#include "core/resources_manager.h"
#include "engine/core/log.h"
#include "tests/core/game_fixture.h"

namespace bs {
namespace {

using test::GameFixture;

// Takes the scene names from the source catalogue and opens them one after another in a single
// booted game, using the bundles of the build tree. After each change it lets the game run for
// half a second and then looks at the active scene and the log. Without built content the test is
// skipped.
std::vector<std::string> CatalogueScenes() {
  std::ifstream in(std::string(BS_SOURCE_DIR) + "/content/catalogue.txt");
  std::vector<std::string> scenes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Without a space find returns npos, and substr then takes the whole line.
    const std::string first = line.substr(0, line.find(' '));
    // "Common" lists the shared bundles and is not a scene to open.
    if (first != "Common") scenes.push_back(first);
  }
  return scenes;
}

class BuiltContentTest : public GameFixture {};

TEST_F(BuiltContentTest, EveryCatalogueSceneOpens) {
  // build/tests/core/test_core → build/app/StreamingAssets, written by the content tool.
  const auto sa = std::filesystem::path(Paths::ExecutableDir()) / ".." / ".." / "app" / "StreamingAssets";
  if (!std::filesystem::exists(sa / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"))
    GTEST_SKIP() << "game content not built at " << sa;
  Paths::SetStreamingAssets(sa.string());
  const auto scenes = CatalogueScenes();
  ASSERT_FALSE(scenes.empty());

  game::BootGame(h.world(), {});
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 3));
  for (const std::string& scene : scenes) {
    // Created inside the loop so that messages from one scene do not count for the next.
    LogCapture log;
    ResourcesManager::Instance()->ChangeScene(scene, false, false);
    ASSERT_TRUE(h.RunUntil([&] { return game::CurrentGameSceneName() == scene; }, 2)) << scene;
    h.Run(0.5);
    EXPECT_EQ(h.world().activeScene(), "GameScene") << scene;
    EXPECT_FALSE(log.Contains("could not be loaded")) << scene << ": every listed bundle is built";
    // A scene passes with both halves present, or with a log line naming that very scene as
    // incomplete. A half that is absent without such a line fails.
    const bool complete = h.world().FindByPath("Canvas/UI") && h.world().FindByPath("Game");
    EXPECT_TRUE(complete || log.Contains("game scene '" + scene + "' is missing its")) << scene;
  }
}

}  // namespace
}  // namespace bs
