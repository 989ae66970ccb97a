/*
 * Draws small scenes through a DrawBatch into an off-screen target and checks the pixels or the
 * number of draw calls. DrawInto does the shared work: it binds a 200x100 target, begins the
 * batch, runs the given drawing code, flushes and reads the picture back. The batch is a fixture
 * member, so its statistics stay readable after DrawInto returns, until the next call resets them.
 * Covered are batching, clipping, the grey material, masks and late texture upload.
 */
#include <gtest/gtest.h>

#include "engine/render/batch.h"
#include "engine/render/capture.h"
#include "engine/render/device.h"
#include "tests/engine/render/render_fixture.h"

namespace bs {
namespace {

using test::Near;
using test::PixelAt;

class BatchTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so nothing is drawn without a working
  // host.
  void SetUp() override { ASSERT_TRUE(test::HeadlessHost().ok()); }
  // Draws with `fn` into a fresh 200x100 target in screen-pixel space.
  Image DrawInto(const std::function<void(DrawBatch&)>& fn) {
    RenderTarget rt(200, 100);
    EXPECT_TRUE(rt.ok());
    rt.Bind();
    rt.Clear(Color::Black());
    batch.Begin(View::ScreenPixels({200, 100}), {200, 100});
    // Reset after Begin, so the counts cover what fn draws and the flush below.
    batch.ResetStats();
    fn(batch);
    // Has to come before Read: quads still waiting in the batch would be missing from the picture.
    batch.Flush();
    return rt.Read();
  }
  DrawBatch batch;
};

TEST_F(BatchTest, RunsOfOneStateAreOneDrawCall) {
  auto a = test::SolidTexture(4, 4, 255, 0, 0), b = test::SolidTexture(4, 4, 0, 255, 0);
  // A draw call lasts as long as the state stays the same. Ten quads that alternate between two
  // textures therefore cost 10 calls, while one change at i = 5 gives two runs of five and costs
  // 2.
  const struct {
    const char* what;
    std::function<void(DrawBatch&, int)> quad;
    int expectedCalls;
  } cases[] = {
      {"one texture", [&](DrawBatch& q, int i) { q.Rectangle(a, {float(i), 0, 1, 1}, Color::White()); }, 1},
      {"tints do not split", [&](DrawBatch& q, int i) {
         q.Rectangle(a, {float(i), 0, 1, 1}, Color{1, 1, 1, i / 10.f}); }, 1},
      {"textures alternate", [&](DrawBatch& q, int i) {
         q.Rectangle(i % 2 ? a : b, {float(i), 0, 1, 1}, Color::White()); }, 10},
      {"material alternates", [&](DrawBatch& q, int i) {
         q.Rectangle(a, {float(i), 0, 1, 1}, Color::White(), {0, 0}, {1, 1},
                     i % 2 ? Material{} : Material::Gray(0)); }, 10},
      {"grey amount changes halfway", [&](DrawBatch& q, int i) {
         q.Rectangle(a, {float(i), 0, 1, 1}, Color::White(), {0, 0}, {1, 1}, Material::Gray(i < 5 ? 0 : 1)); }, 2},
      {"clip pushed halfway", [&](DrawBatch& q, int i) {
         if (i == 5) q.PushClip({0, 0, 50, 50});
         q.Rectangle(a, {float(i), 0, 1, 1}, Color::White()); }, 2},
      {"mask mode halfway", [&](DrawBatch& q, int i) {
         if (i == 5) q.SetMaskMode(MaskMode::VisibleOutside);
         q.Rectangle(a, {float(i), 0, 1, 1}, Color::White()); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawInto([&](DrawBatch& q) {
      for (int i = 0; i < 10; ++i) c.quad(q, i);
    });
    EXPECT_EQ(batch.stats().drawCalls, c.expectedCalls);
    EXPECT_EQ(batch.stats().quads, 10);
  }
}

TEST_F(BatchTest, ScreenSpaceIsTopLeftAndClipCuts) {
  auto white = Texture::White();
  Image img = DrawInto([&](DrawBatch& q) {
    q.Rectangle(white, {10, 10, 30, 20}, Color{1, 0, 0, 1});  // near the top-left
    q.PushClip({100, 0, 50, 100});
    q.Rectangle(white, {80, 40, 100, 20}, Color{0, 0, 1, 1});  // only x 100..150 survives
    q.PopClip();
  });
  // The red box covers y 10..30; in an upside-down picture it would be at 70..90, where the (15,
  // 85) probe would find it.
  EXPECT_TRUE(Near(PixelAt(img, {15, 15}), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, {15, 85}), 0, 0, 0));  // bottom-left stays empty
  EXPECT_TRUE(Near(PixelAt(img, {90, 50}), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, {120, 50}), 0, 0, 255));
  EXPECT_TRUE(Near(PixelAt(img, {160, 50}), 0, 0, 0));
}

TEST_F(BatchTest, GreyMaterialFadesToLuminance) {
  auto orange = test::SolidTexture(2, 2, 255, 128, 0);
  // The amount runs from 0, fully grey, to 1, full colour.
  const struct { float gray; bool grey; } cases[] = {{0, true}, {0.5f, false}, {1, false}};
  for (auto c : cases) {
    Image img = DrawInto([&](DrawBatch& q) {
      q.Rectangle(orange, {0, 0, 200, 100}, Color::White(), {0, 0}, {1, 1}, Material::Gray(c.gray));
    });
    test::Px p = PixelAt(img, {100, 50});
    SCOPED_TRACE(c.gray);
    if (c.grey) {
      EXPECT_LE(std::abs(p.r - p.b), 2);
      EXPECT_LE(std::abs(p.r - p.g), 2);
      // The sum is about 151, while a plain average would give 128, well outside the tolerance;
      // blue is 0 and adds nothing.
      EXPECT_NEAR(p.r, 0.299 * 255 + 0.587 * 128, 3);  // luminance, not an average
    } else {
      EXPECT_GT(p.r - p.b, 100);
    }
  }
  // A full-colour grey material looks like the plain one.
  Image plain = DrawInto([&](DrawBatch& q) { q.Rectangle(orange, {0, 0, 200, 100}, Color::White()); });
  EXPECT_TRUE(Near(PixelAt(plain, {100, 50}), 255, 128, 0, 2));
}

TEST_F(BatchTest, MaskWriteEraseAndBrokenMeshes) {
  auto white = Texture::White();
  Image img = DrawInto([&](DrawBatch& q) {
    const Vertex m[4] = {{{0, 0}, {0, 0}, {}}, {{100, 0}, {1, 0}, {}}, {{100, 100}, {1, 1}, {}}, {{0, 100}, {0, 1}, {}}};
    q.WriteMask(white, m);
    q.SetMaskMode(MaskMode::VisibleInside);
    q.Rectangle(white, {0, 0, 200, 50}, Color{0, 1, 0, 1});   // top half, left only
    q.SetMaskMode(MaskMode::VisibleOutside);
    q.Rectangle(white, {0, 50, 200, 50}, Color{1, 0, 1, 1});  // bottom half, right only
    q.EraseMask(white, m);
    q.SetMaskMode(MaskMode::VisibleInside);
    q.Rectangle(white, {150, 0, 50, 50}, Color{1, 1, 1, 1});  // mask gone: nothing shows
    // Indices past the vertex list must not draw garbage or crash.
    const Vertex tri[3] = {{{0, 0}, {}, {1, 1, 1, 1}}, {{200, 0}, {}, {1, 1, 1, 1}}, {{0, 100}, {}, {1, 1, 1, 1}}};
    const std::uint16_t bad[3] = {0, 1, 7};
    // Masking is switched off so that it could not hide a wrongly drawn triangle, which would
    // cover (5, 5) in white over the green.
    q.SetMaskMode(MaskMode::None);
    q.Mesh(nullptr, tri, bad);
  });
  EXPECT_TRUE(Near(PixelAt(img, {50, 25}), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(img, {120, 25}), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, {50, 75}), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, {150, 75}), 255, 0, 255));
  EXPECT_TRUE(Near(PixelAt(img, {175, 25}), 0, 0, 0));
  EXPECT_TRUE(Near(PixelAt(img, {5, 5}), 0, 255, 0));  // the bad mesh drew nothing over it
}

// Uses no fixture, because BatchTest's SetUp would ask for the host before the texture is made.
TEST(BatchNoDevice, TexturesWaitForAContext) {
  // Made before any draw: pixels stay in memory until a context takes them.
  auto t = test::SolidTexture(3, 3, 1, 2, 3);
  EXPECT_FALSE(t->uploaded());
  ASSERT_TRUE(test::HeadlessHost().ok());
  // OpenGL uses 0 for no texture, so a non-zero handle shows that one was created.
  EXPECT_NE(t->GlHandle(), 0u);
  EXPECT_TRUE(t->uploaded());
}

}  // namespace
}  // namespace bs
