/*
 * Checks how a camera converts between screen pixels and world units, and which camera counts as
 * the main one. Pixels start at the top left with y down while world y goes up, so the conversion
 * flips y around the camera's position. The half height of the view comes from orthographicSize,
 * and the width follows from the screen's shape.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

TEST(Camera, ReferenceScreenMapsAtOneHundredPixelsPerUnit) {
  test::Harness h;
  GameObject* go = h.world().CreateObject("cam");
  auto* cam = go->AddComponent<Camera>();
  go->transform().setLocalPosition({2, -1, -10});
  const Vec2 screen{1280, 720};
  // A 720 pixel high screen shows 7.2 units here, so a corner is 6.4 by 3.6 units from the centre.
  const struct { Vec2 px; Vec2 world; } cases[] = {
      {{640, 360}, {2, -1}},          // centre is the camera position
      {{0, 0}, {2 - 6.4f, -1 + 3.6f}},  // top-left: y up in the world, down on screen
      {{1280, 720}, {2 + 6.4f, -1 - 3.6f}},
      {{740, 360}, {3, -1}},          // 100 px right = 1 unit
      {{640, 260}, {2, 0}},           // 100 px up = 1 unit
  };
  for (auto c : cases) {
    const Vec3 w = cam->ScreenToWorld(c.px, screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.px.x << "," << c.px.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.px.x << "," << c.px.y;
    const Vec2 back = cam->WorldToScreen(Vec3(c.world), screen);
    EXPECT_NEAR(back.x, c.px.x, 1e-3);
    EXPECT_NEAR(back.y, c.px.y, 1e-3);
  }
}

TEST(Camera, RoundTripHoldsOnOtherScreenShapes) {
  test::Harness h;
  auto* cam = h.world().CreateObject("cam")->AddComponent<Camera>();
  cam->orthographicSize = 5;
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{720, 1280}}) {
    // The calls below pass no screen, so they take the size from the world.
    h.world().setScreenSize(screen);
    for (Vec2 p : {Vec2{0, 0}, Vec2{13, 600}, screen, Vec2{screen.x / 3, screen.y / 7}}) {
      const Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    // The view height is always 2 * size, whatever the aspect.
    EXPECT_NEAR(cam->ScreenToWorld({0, 0}).y - cam->ScreenToWorld({0, screen.y}).y, 10, 1e-4);
  }
}

TEST(Camera, MainIsTheFirstActiveMainCamera) {
  test::Harness h;
  auto* off = h.world().CreateObject("off")->AddComponent<Camera>();
  // Made first but inactive, so being first is not enough.
  off->gameObject().SetActive(false);
  auto* notMain = h.world().CreateObject("aux")->AddComponent<Camera>();
  notMain->isMain = false;
  auto* main = h.world().CreateObject("main")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(h.world()), main);
  main->setEnabled(false);
  // The remaining active camera has isMain off and is not used as a substitute.
  EXPECT_EQ(Camera::Main(h.world()), nullptr);
}

}  // namespace
}  // namespace bs
