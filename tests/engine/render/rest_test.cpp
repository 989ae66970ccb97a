// A screen where nothing changes is not drawn again; any visible change is.
// Frames that went to the window capture exactly as frames drawn off-screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/capture.h"
#include "engine/render/text.h"
#include "tests/engine/render/render_fixture.h"

namespace bs {
namespace {

// White disc on transparent, for a mask.
SpriteRef Disc(int d) {
  std::vector<std::uint8_t> px(std::size_t(d) * d * 4, 0);
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const float dx = x + 0.5f - d / 2.f, dy = y + 0.5f - d / 2.f;
      std::uint8_t* p = px.data() + (std::size_t(y) * d + x) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = dx * dx + dy * dy <= d * d / 4.f ? 255 : 0;
    }
  return Sprite::Whole(Texture::FromPixels(px.data(), d, d), "disc");
}

// A small scene: two sprites, one masked, a grey one and a text overlay.
struct Scene {
  test::DrawingWorld dw;
  SpriteRenderer* red = nullptr;
  SpriteRenderer* grey = nullptr;
  SpriteRef blue = test::SolidSprite("blue", 80, 80, 0, 0, 255);
  std::string label = "Band Stars";
  Scene() {
    red = dw.AddSprite("red", test::SolidSprite("red", 100, 100, 255, 0, 0), {-2, 0, 0});
    GameObject* mask = dw.world().CreateObject("mask");
    mask->transform().setLocalPosition({2, 0, 0});
    mask->AddComponent<SpriteMask>()->SetSprite(Disc(160));
    dw.AddSprite("masked", test::SolidSprite("magenta", 240, 240, 255, 0, 255), {2, 0, 0})->maskInteraction =
        MaskMode::VisibleInside;
    grey = dw.AddSprite("grey", test::SolidSprite("orange", 100, 100, 255, 128, 0), {0, 2, 0});
    grey->material = Material::Gray(0);
    dw.renderer().AddOverlayPass(0, [this](DrawBatch& b, Vec2) {
      TextImage img = RenderText({"Default", 32, Color::White(), false}, label);
      if (img.texture) b.Rectangle(img.texture, {40, 620, float(img.width), float(img.height)}, Color::White());
    });
  }
  Renderer& renderer() { return dw.renderer(); }
  void Frame() { dw.harness.Frame(); }
};

TEST(Rest, OnlyVisibleChangesDrawAFrame) {
  ASSERT_TRUE(test::HeadlessHost().ok());
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    bool draws;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, false},
      {"a game-time tick with no animation", [](Scene& s) { s.dw.harness.Run(0.5); }, false},
      {"a move", [](Scene& s) { s.red->transform().setLocalPosition({-1.9f, 0, 0}); }, true},
      {"a tint", [](Scene& s) { s.red->color = Color(1, 1, 1, 0.5f); }, true},
      {"another sprite", [](Scene& s) { s.red->SetSprite(s.blue); }, true},
      {"a grey amount", [](Scene& s) { s.grey->material = Material::Gray(0.5f); }, true},
      // Blue is on screen since the case before.
      {"new pixels in the same texture",
       [](Scene& s) {
         std::vector<std::uint8_t> px(80 * 80 * 4, 200);
         s.blue->texture->SetPixels(px.data());
       },
       true},
      {"a text", [](Scene& s) { s.label = "Band Stars!"; }, true},
      {"an object hidden", [](Scene& s) { s.grey->gameObject().SetActive(false); }, true},
      {"the background", [](Scene& s) { s.dw.camera->background = Color::Bytes(30, 20, 20); }, true},
      {"the window exposed again", [](Scene& s) { s.renderer().Invalidate(); }, true},
  };
  Scene s;
  s.Frame();
  for (const Case& c : cases) {
    // The frame after the last case's change is the same picture again.
    const auto rested = s.renderer().framesRested();
    s.Frame();
    EXPECT_EQ(s.renderer().framesRested() - rested, 1u) << "after " << c.what << ": an unchanged frame was drawn";
    const auto drawn = s.renderer().framesDrawn();
    c.change(s);
    s.Frame();
    EXPECT_EQ(s.renderer().framesDrawn() - drawn, c.draws ? 1u : 0u) << c.what;
  }
}

TEST(Rest, AFrameShownInTheWindowCapturesTheSameAsOneDrawnOffScreen) {
  ASSERT_TRUE(test::HeadlessHost().ok());
  Scene s;
  s.renderer().setPresentToWindow(false);
  s.Frame();
  const Image offScreen = CaptureScreen(s.dw.world());
  ASSERT_EQ(offScreen.width, 1280);

  s.renderer().setPresentToWindow(true);
  s.renderer().Invalidate();
  s.Frame();
  EXPECT_TRUE(s.renderer().TakeNewWindowFrame());
  const Image shown = CaptureScreen(s.dw.world());
  ASSERT_EQ(shown.width, offScreen.width);
  EXPECT_TRUE(shown.rgba == offScreen.rgba) << "the window's frame captures differently";

  // Resting frames leave the capture as it was, and present nothing new.
  s.Frame();
  s.Frame();
  EXPECT_FALSE(s.renderer().TakeNewWindowFrame());
  EXPECT_TRUE(CaptureScreen(s.dw.world()).rgba == offScreen.rgba);

  // A change after a capture is drawn and captured anew.
  s.red->transform().setLocalPosition({0, -2, 0});
  s.Frame();
  EXPECT_TRUE(s.renderer().TakeNewWindowFrame());
  const Image moved = CaptureScreen(s.dw.world());
  const Vec2 was = test::ScreenOf(*s.dw.camera, {-2, 0}), now = test::ScreenOf(*s.dw.camera, {0, -2});
  EXPECT_TRUE(test::Near(test::PixelAt(moved, was), 20, 20, 20));
  EXPECT_TRUE(test::Near(test::PixelAt(moved, now), 255, 0, 0));
}

}  // namespace
}  // namespace bs
