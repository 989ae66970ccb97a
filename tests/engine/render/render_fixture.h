// Shared pieces of the renderer tests: one headless GL host per test process,
// solid and patterned textures, and a world that draws.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs::test {

/// w x h texture of one colour.
inline TextureRef SolidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a = 255) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return Texture::FromPixels(px.data(), w, h);
}

/// A sprite of a w x h solid texture, pivot centred, 100 px per unit.
inline SpriteRef SolidSprite(const char* name, int w, int h, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b) {
  return Sprite::Whole(SolidTexture(w, h, r, g, b), name);
}

/// A harness whose world draws through the headless host.
struct DrawingWorld {
  Harness harness;
  Camera* camera = nullptr;
  DrawingWorld() {
    bs::test::HeadlessHost().Attach(harness.world());
    harness.world().setDrawing(true);
    harness.world().setScreenSize({1280, 720});
    GameObject* cam = harness.world().CreateObject("Main Camera");
    camera = cam->AddComponent<Camera>();
    camera->background = Color::Bytes(20, 20, 20);
  }
  World& world() { return harness.world(); }
  Renderer& renderer() { return world().Service<Renderer>(); }
  /// Adds a sprite object at a world position.
  SpriteRenderer* AddSprite(const char* name, SpriteRef sprite, Vec3 pos,
                            const char* layer = "Default", int order = 0) {
    GameObject* go = world().CreateObject(name);
    go->transform().setLocalPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
  }
};

/// Screen pixel (top-left origin) of a world point on the 1280x720 reference screen.
inline Vec2 ScreenOf(const Camera& cam, Vec2 worldPos) {
  return cam.WorldToScreen(Vec3(worldPos), {1280, 720});
}

/// RGBA of an image at a screen point.
struct Px {
  int r, g, b, a;
};
inline Px PixelAt(const Image& img, Vec2 p) {
  const std::uint8_t* q = img.At(static_cast<int>(p.x), static_cast<int>(p.y));
  return {q[0], q[1], q[2], q[3]};
}
inline bool Near(Px p, int r, int g, int b, int tol = 8) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace bs::test
