// The transition screen as the player sees it, drawn headless from the built
// content: background, the bar half full after 2 s, the heart halfway along.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/game_world.h"
#include "core/host_scenes.h"
#include "core/resources_manager.h"
#include "core/transition_scene_ext.h"
#include "engine/host/host.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

struct Px {
  int r, g, b;
};
Px At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}

TEST(TransitionShot, BarAndHeartHalfwayAfterTwoSeconds) {
  // build/tests/core/transition_shot/<exe> → build/app, written by the content tool.
  const fs::path app = fs::path(Paths::ExecutableDir()) / ".." / ".." / ".." / "app";
  if (!fs::exists(app / "StreamingAssets" / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"))
    GTEST_SKIP() << "game content not built at " << app;
  Host& host = bs::test::HeadlessHost();
  ASSERT_TRUE(host.ok());

  const fs::path dir = fs::temp_directory_path() / ("bs_transition_shot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Paths::SetPersistentData(dir.string());
  Paths::SetStreamingAssets((app / "StreamingAssets").string());
  Paths::SetResources((app / "Resources").string());
  Prefs::Shared().Open((dir / "prefs.db").string());
  Image img;
  {
    test::Harness h;
    SetGameWorld(&h.world());
    host.Attach(h.world());
    RegisterCoreComponents();
    RegisterTransitionScene(h.world());
    h.world().RegisterScene(ResourcesManager::kGameScene, [](World&) {});
    h.world().CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
    ResourcesManager* rm = ResourcesManager::Instance();
    ASSERT_TRUE(h.RunUntil([&] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 1));
    // A scene the catalogue lacks: the screen stays while the test looks at it.
    rm->ChangeScene("nowhere", true, false);
    h.Frame();
    ASSERT_EQ(h.world().activeScene(), ResourcesManager::kTransitionScene);
    h.Run(2);
    h.world().Draw();
    img = CaptureScreen(h.world());
    h.world().Clear();
    SetGameWorld(nullptr);
  }
  Prefs::Shared().Close();
  Paths::ResetOverrides();
  fs::remove_all(dir);

  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const fs::path out = fs::path(Paths::ExecutableDir()) / "transition_screen.png";
  EXPECT_TRUE(SavePngFile(out.string(), img)) << out;

  // The bar (700 px, centred, 170 px below the middle) is pink on its left
  // part and still the light track on its right part.
  const int barY = 360 + 170;
  const Px filled = At(img, 640 - 250, barY);
  EXPECT_GT(filled.r, 220);
  EXPECT_LT(filled.g, 170) << "filled part is pink";
  const Px empty = At(img, 640 + 250, barY);
  EXPECT_GT(empty.g, 200) << "unfilled part shows the light track";
  // The heart is about the middle of the bar, not at either end.
  auto heartish = [&](int x) {
    const Px p = At(img, x, barY);
    return p.r > 200 && p.g < 120;
  };
  bool heartNearMiddle = false;
  for (int x = 640 - 40; x <= 640 + 40; x += 4) heartNearMiddle |= heartish(x);
  EXPECT_TRUE(heartNearMiddle);
  EXPECT_FALSE(heartish(640 + 330)) << "the heart is not yet at the end";
  // A stage: red curtains at the sides, the band in silhouette in the middle.
  for (int x : {60, 1220}) {
    const Px curtain = At(img, x, 300);
    EXPECT_GT(curtain.r, 220) << x;
    EXPECT_LT(curtain.g, 150) << x;
  }
  int band = 0;
  for (int y = 200; y < 480; ++y)
    for (int x = 300; x < 980; ++x) {
      const Px p = At(img, x, y);
      band += p.r < 100 && p.g < 80 && p.b < 130;  // the ink-dark shapes of the boys
    }
  EXPECT_GT(band, 20000) << "the band stands on the stage";
  EXPECT_LT(band, 680 * 280 / 2) << "but does not fill it";
}

}  // namespace
}  // namespace bs
