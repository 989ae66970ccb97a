// Shots are the frame the player sees, written as PNG.
#include <gtest/gtest.h>

#include "engine/host/host.h"
#include "engine/render/png.h"
#include "tests/app/app_fixture.h"
#include "tests/support/headless_host.h"

namespace bs::app {
namespace {

void ExpectColour(const Image& img, int x, int y, Color want, const char* what) {
  const std::uint8_t* p = img.At(x, y);
  const float got[3] = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
  const float w[3] = {want.r, want.g, want.b};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(got[i], w[i], 0.04f) << what << " at " << x << "," << y << " channel " << i << " = " << int(p[i]);
}

TEST(AppShot, ShotIsTheDrawnFrameAfterTheScriptsTouches) {
  Host& host = bs::test::HeadlessHost();
  ASSERT_TRUE(host.ok());
  test::DemoRun run;
  host.Attach(run.world);
  run.world.setDrawing(false);  // as headless scripts run: draw only for the picture
  const auto file = run.dir / "shots" / "demo.png";
  ASSERT_EQ(run.Run("until-scene demo 3\nkey Escape\ndrag Canvas/Knob 400 0 0.2\nshot \"" + file.string() + "\""), 0)
      << run.Printed();
  const Image img = LoadPngFile(file.string());
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  ExpectColour(img, 490, 150, Color::Bytes(255, 140, 40), "button");
  ExpectColour(img, 190, 510, Color::Bytes(255, 215, 0), "star sprite");
  ExpectColour(img, 1200, 400, Color::Bytes(30, 40, 90), "background");
  // The knob was dragged 400 px to the right: it shows there, not where it began.
  ExpectColour(img, 640, 600, Color::Bytes(60, 200, 90), "knob after the drag");
  ExpectColour(img, 240, 600, Color::Bytes(30, 40, 90), "where the knob was");
  // The help line was hidden before the shot: its area is plain background.
  bool anyText = false;
  for (int x = 700; x < 1180; x += 3)
    for (int y = 660; y < 700; y += 3)
      if (img.At(x, y)[0] > 150) anyText = true;
  EXPECT_FALSE(anyText) << "the hidden help line still shows";
}

}  // namespace
}  // namespace bs::app
