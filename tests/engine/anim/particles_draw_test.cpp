// Particles drawn through the renderer's world pass, sorted with sprites.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/anim/particles.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

// Builds a one-colour opaque sprite. Pixels are four bytes each, so a 200x200 image takes 160000
// bytes. Alpha 255 means whatever is drawn last hides what lies beneath instead of blending with
// it.
SpriteRef Solid(const char* name, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  return Sprite::Whole(Texture::FromPixels(px.data(), w, h), name);
}

TEST(ParticlesDrawTest, ParticlesSortWithSpritesByOrder) {
  struct Row { int particleOrder; bool greenOnTop; };
  // The red sprite keeps its default sorting order, and the rows put the particle on either side
  // of it.
  const Row rows[] = {{1, true}, {-1, false}};
  for (const Row& r : rows) {
    test::Harness h;
    bs::test::HeadlessHost().Attach(h.world());
    h.world().setDrawing(true);
    h.world().CreateObject("Main Camera")->AddComponent<Camera>();
    auto* sr = h.world().CreateObject("red")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Solid("red", 200, 200, 255, 0, 0));

    auto* fx = h.world().CreateObject("fx")->AddComponent<ParticleEmitter>();
    // With no steady rate, the single burst at time 0 is the sole source of particles. Zero speed
    // keeps that particle at the emitter's origin, under the pixel sampled below.
    fx->settings.rate = 0;
    fx->settings.speed = 0;
    fx->settings.lifetime = 10;
    fx->settings.startSize = fx->settings.endSize = 1;
    fx->settings.bursts = {{0, 1}};
    fx->settings.colors = {{0, Color{0, 1, 0, 1}}, {1, Color{0, 1, 0, 1}}};
    fx->sortingOrder = r.particleOrder;
    // The settings were assigned after AddComponent, so the emitter is restarted before any time
    // runs.
    fx->Stop();
    fx->Play();
    h.Run(0.1);
    ASSERT_EQ(fx->particleCount(), 1);

    const Image img = CaptureScreen(h.world());
    ASSERT_FALSE(img.rgba.empty());
    // Sprite and particle share the origin, so the centre pixel shows whichever was drawn last.
    const std::uint8_t* c = img.At(img.width / 2, img.height / 2);
    if (r.greenOnTop) {
      EXPECT_GT(c[1], 200);
      EXPECT_LT(c[0], 50);
    } else {
      EXPECT_GT(c[0], 200);
      EXPECT_LT(c[1], 50);
    }
  }
}

}  // namespace
}  // namespace bs
