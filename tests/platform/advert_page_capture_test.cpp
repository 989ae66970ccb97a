// The rewarded advert page drawn headless, captured and probed: the page
// covers the game, with its card, star, close button and countdown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/headless_host.h"

namespace bs::test {
namespace {

struct Rgb {
  int r, g, b;
};
// Reads the first three bytes of the pixel as red, green and blue. Rows count from the top: the
// close button is probed at y 28 and the lower page background at y 700.
Rgb PixelAt(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
// Each channel is judged on its own and the limit is included: with the default of 10, a wanted 92
// accepts 82 to 102 and refuses 103.
bool Near(Rgb p, Rgb want, int tol = 10) {
  return std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol;
}

TEST(AdvertPageCapture, RewardedPageCoversTheGameWithItsPieces) {
  if (!bs::test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  PlatformWorld w;
  bs::test::HeadlessHost().Attach(w.world());
  w.world().setDrawing(true);
  w.world().setScreenSize({1280, 720});
  // Black behind everything, so that green in a picture can come just from the game's own canvas.
  w.world().CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(0, 0, 0);
  // The game's own screen: all green.
  GameObject* canvas = w.world().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  GameObject* bg = CreateUiObject(w.world(), "bg", &canvas->transform());
  bg->GetComponent<RectTransform>()->FillParent();
  bg->AddComponent<UiImage>()->color = {0, 1, 0, 1};

  PluginManagerAD* pm = w.MakeFacade();
  w.h.Run(1);
  pm->ShowRewardAD("ADCoin", true);
  // Three seconds into the 10 s video gives a fixed moment, so the picture is taken with a known
  // countdown text.
  w.h.Run(3);
  ASSERT_EQ(w.Overlay("Page/Countdown")->GetComponent<Text>()->text, "Reward in 7");

  Image shot = CaptureScreen(w.world());
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  const std::filesystem::path out = std::filesystem::path(BS_BUILD_DIR) / "test-output" / "rewarded_advert_page.png";
  // The folder has to exist before the picture is saved.
  std::filesystem::create_directories(out.parent_path());
  EXPECT_TRUE(SavePngFile(out.string(), shot));

  EXPECT_TRUE(Near(PixelAt(shot, 20, 700), {92, 56, 160})) << "page background over the game";
  EXPECT_TRUE(Near(PixelAt(shot, 1270, 360), {92, 56, 160}));
  EXPECT_TRUE(Near(PixelAt(shot, 290, 520), {255, 248, 236})) << "card";
  EXPECT_TRUE(Near(PixelAt(shot, 640, 240), {255, 211, 74})) << "star";
  EXPECT_TRUE(Near(PixelAt(shot, 1188, 28), {255, 90, 115})) << "close button";
  int green = 0, countdownLit = 0, titleInk = 0;
  // Every fourth pixel both ways gives 320 by 180 samples, enough to find stray green and text
  // without reading the full picture.
  for (int y = 0; y < 720; y += 4)
    for (int x = 0; x < 1280; x += 4) {
      Rgb p = PixelAt(shot, x, y);
      // Pure green passes, while the star's 255, 211, 74 is kept out by its red.
      if (p.g > 200 && p.r < 60 && p.b < 60) ++green;
      if (y > 625 && y < 675 && p.r > 200 && p.g > 200 && p.b > 200) ++countdownLit;
      if (y > 350 && y < 430 && x > 300 && x < 980 && Near(p, {74, 42, 110}, 30)) ++titleInk;
    }
  EXPECT_EQ(green, 0) << "the game shows through the advert";
  EXPECT_GT(countdownLit, 20) << "countdown text";
  EXPECT_GT(titleInk, 50) << "title text";

  // Once closed, the game is back.
  w.net().CloseShowingAdvert();
  w.h.Frame();
  Image after = CaptureScreen(w.world());
  // The same point showed the page background before, so green here proves that the overlay is
  // gone from the drawing.
  EXPECT_TRUE(Near(PixelAt(after, 20, 700), {0, 255, 0}));
}

}  // namespace
}  // namespace bs::test
