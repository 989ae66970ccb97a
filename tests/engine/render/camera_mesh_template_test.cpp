// Camera and mesh renderer read from templates; the camera's settings show in
// the drawn picture.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace bs {
namespace {

// The order of the setup matters: the host is attached, drawing switched on, the screen size set
// and the sprite registered under the name the template uses before Instantiate; the frame then
// runs before the capture.
TEST(CameraTemplate, ZoomAndBackgroundShowInTheCapture) {
  RegisterRenderComponents();
  ASSERT_TRUE(test::HeadlessHost().ok());
  test::Harness h;
  test::HeadlessHost().Attach(h.world());
  h.world().setDrawing(true);
  h.world().setScreenSize({1280, 720});
  h.world().Service<SpriteLibrary>().Register(test::SolidSprite("square", 100, 100, 255, 0, 0));
  LogCapture log;
  // An orthographicSize of 1.8 shows 3.6 units over 720 pixels, which is 200 pixels per unit.
  auto t = Template::Parse("stage.json", R"({"name":"stage","children":[
      {"name":"cam","components":[{"type":"Camera","orthographicSize":1.8,"background":"#336699",
                                   "clearBackground":true,"isMain":true}]},
      {"name":"spare","components":[{"type":"Camera","isMain":false,"background":[0,1,0,1]}]},
      {"name":"sq","components":[{"type":"SpriteRenderer","sprite":"square"}]}]})");
  ASSERT_TRUE(t);
  GameObject* root = Instantiate(h.world(), t);
  ASSERT_TRUE(root);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Both cameras are active, so isMain decides between them.
  EXPECT_EQ(Camera::Main(h.world()), root->Find("cam")->GetComponent<Camera>());
  EXPECT_FALSE(root->Find("spare")->GetComponent<Camera>()->isMain);
  h.Frame();
  Image shot = CaptureScreen(h.world());
  ASSERT_EQ(shot.width, 1280);
  // A one-unit square at half the default view size spans 200 screen pixels.
  struct Probe {
    Vec2 px;
    int r, g, b;
  };
  // The square is 540..740 across and 260..460 down, so 730 is inside and 750 outside. At the
  // default 100 pixels per unit it would end at x = 690 and the probe at 730 would show the
  // background.
  const Probe probes[] = {
      {{640, 360}, 255, 0, 0}, {{730, 360}, 255, 0, 0}, {{640, 270}, 255, 0, 0},
      {{750, 360}, 0x33, 0x66, 0x99}, {{10, 10}, 0x33, 0x66, 0x99}, {{1270, 710}, 0x33, 0x66, 0x99},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.px.x << "," << p.px.y);
    EXPECT_TRUE(test::Near(test::PixelAt(shot, p.px), p.r, p.g, p.b));
  }
}

// Nothing is drawn here: the test reads the fields back from the component that the template
// created.
TEST(MeshTemplate, ColourSortingMaterialAndMaskAreRead) {
  RegisterRenderComponents();
  test::Harness h;
  // Added first so that the layer named in the template exists when it is read.
  h.world().Service<Renderer>().AddSortingLayer("Front");
  LogCapture log;
  auto t = Template::Parse("mesh.json", R"({"name":"m","components":[{"type":"MeshRenderer",
      "color":"#00ff0080","sortingLayer":"Front","sortingOrder":-2,"material":"Customer/Gray","gray":0,
      "maskInteraction":"VisibleOutside"}]})");
  ASSERT_TRUE(t);
  GameObject* go = Instantiate(h.world(), t);
  ASSERT_TRUE(go);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  auto* m = go->GetComponent<MeshRenderer>();
  // Stops the test before a null pointer would be used below.
  ASSERT_TRUE(m);
  EXPECT_NE(ComponentRegistry::Get().Reader("MeshRenderer"), nullptr);
  // The last two hex digits are alpha: 0x80 is 128.
  EXPECT_EQ(m->color, Color::Bytes(0, 255, 0, 128));
  EXPECT_EQ(m->sortingLayer, "Front");
  EXPECT_EQ(m->sortingOrder, -2);
  EXPECT_EQ(m->material.kind, MaterialKind::Gray);
  EXPECT_FLOAT_EQ(m->material.gray, 0);
  EXPECT_EQ(m->maskInteraction, MaskMode::VisibleOutside);
}

}  // namespace
}  // namespace bs
