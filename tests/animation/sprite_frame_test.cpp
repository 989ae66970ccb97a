// Atlas frames drawn as four-corner meshes: corners, texture coordinates,
// colours, the setters' rules, rebuilding on enable, and what reaches the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "animation/sprite_frame.h"
#include "animation/texture_frames.h"
#include "engine/core/registry.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

// Corners and texture coordinates come out of float divisions, so they are compared within this
// tolerance and not exactly.
constexpr float kEps = 1e-5f;

// `rect` is the area in the atlas in pixels. `frameSize` carries the trim offset in x and y and
// the untrimmed size in width and height. The atlas size only matters to the texture coordinates,
// so the corner tests leave it at the default.
TextureFrameRef MakeFrame(std::string name, Rect rect, Rect frameSize, bool rotated = false,
                          Vec2 atlas = {256, 256}) {
  auto f = std::make_shared<TextureFrame>();
  f->name = std::move(name);
  f->rect = rect;
  f->frameSize = frameSize;
  f->isRotated = rotated;
  f->atlasTextureSize = atlas;
  return f;
}

// Holds a SpriteFrame with an empty atlas and no quad. Each test calls CreateQuad itself, because
// several check what the setters do before the mesh exists.
struct FrameWorld {
  test::Harness h;
  SpriteFrame* sf = nullptr;
  std::shared_ptr<TextureFrames> atlas = std::make_shared<TextureFrames>();
  FrameWorld() {
    sf = h.world().CreateObject("piece")->AddComponent<SpriteFrame>();
    sf->textureFrames = atlas;
  }
};

// The size check comes first because a failed ASSERT leaves this helper at once, which keeps the
// loop from reading past the end of `got`. Only x and y are compared.
void ExpectCorners(const std::vector<Vec3>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, kEps) << "corner " << i;
    EXPECT_NEAR(got[i].y, want[i].y, kEps) << "corner " << i;
  }
}

void ExpectUvs(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, kEps) << "uv " << i;
    EXPECT_NEAR(got[i].y, want[i].y, kEps) << "uv " << i;
  }
}

TEST(SpriteFrame, CornersFollowTrimPivotAndRotation) {
  struct Case {
    const char* what;
    Rect rect, frameSize;
    bool rotated;
    Vec2 pivot;
    std::vector<Vec2> want;
  };
  // Corners run bottom left, top left, top right, bottom right, at 100 px per unit, so 40 x 60 px
  // gives 0.4 x 0.6. The turned case takes its offsets from the stored 40 x 60: x = (40 - 60) / 2
  // = -10 and y = (40 - 60) / 2 = -10. It therefore starts at (-0.1, -0.1) and, being 60 x 40 on
  // screen, ends at (0.5, 0.3).
  const Case cases[] = {
      {"untrimmed", {10, 20, 40, 60}, {0, 0, 40, 60}, false, {0, 0},
       {{0, 0}, {0, 0.6f}, {0.4f, 0.6f}, {0.4f, 0}}},
      // offset x = (40 - 50) / 2 - 5 = -10, y = 3 + (70 - 60) / 2 = 8; pivot takes (20, 30) px
      {"trimmed, centred pivot", {0, 0, 40, 60}, {5, 3, 50, 70}, false, {0.5f, 0.5f},
       {{-0.3f, -0.22f}, {-0.3f, 0.38f}, {0.1f, 0.38f}, {0.1f, -0.22f}}},
      // stored turned: 40 x 60 in the atlas is 60 wide, 40 high on screen
      {"rotated", {0, 0, 40, 60}, {0, 0, 60, 40}, true, {0, 0},
       {{-0.1f, -0.1f}, {-0.1f, 0.3f}, {0.5f, 0.3f}, {0.5f, -0.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameWorld w;
    w.sf->setPivot(c.pivot);
    w.sf->CreateQuad();
    // Setting the frame on an existing quad has to recompute the corners by itself; no UpdateFrame
    // call follows.
    w.sf->setFrame(MakeFrame("f", c.rect, c.frameSize, c.rotated));
    ExpectCorners(w.sf->mesh()->vertices, c.want);
    // Two triangles share the diagonal from corner 0 to corner 2, which only works with the corner
    // order used in the cases.
    EXPECT_EQ(w.sf->mesh()->triangles, (std::vector<std::uint16_t>{0, 1, 2, 2, 3, 0}));
  }
}

// Atlas rows count from the top and v from the bottom: u runs from 20 / 200 to 60 / 200, v from 1
// - 40 / 100 to 1 - 10 / 100. The offset (1, 2) lowers u by 0.01 and v by 0.02. A turned frame
// starts with the plain list's last corner and continues from its first. An atlas side of 1 must
// leave the coordinates at zero.
TEST(SpriteFrame, TextureCoordinates) {
  struct Case {
    const char* what;
    bool rotated;
    Vec2 atlas, uvOffset;
    std::vector<Vec2> want;
  };
  // rect (20, 10, 40, 30) of a 200 x 100 atlas: x 0.1..0.3, v from the bottom 0.6..0.9
  const Case cases[] = {
      {"plain", false, {200, 100}, {0, 0}, {{0.1f, 0.6f}, {0.1f, 0.9f}, {0.3f, 0.9f}, {0.3f, 0.6f}}},
      {"shifted", false, {200, 100}, {1, 2},
       {{0.09f, 0.58f}, {0.09f, 0.88f}, {0.29f, 0.88f}, {0.29f, 0.58f}}},
      {"rotated: one corner on", true, {200, 100}, {0, 0},
       {{0.3f, 0.6f}, {0.1f, 0.6f}, {0.1f, 0.9f}, {0.3f, 0.9f}}},
      {"atlas 1 wide keeps them", false, {1, 100}, {0, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"atlas 1 high keeps them", false, {200, 1}, {0, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameWorld w;
    w.sf->CreateQuad();
    w.sf->setUvOffset(c.uvOffset);
    w.sf->setFrame(MakeFrame("f", {20, 10, 40, 30}, {0, 0, 40, 30}, c.rotated, c.atlas));
    ExpectUvs(w.sf->mesh()->uv, c.want);
  }
}

TEST(SpriteFrame, VertexColourFromTintBrightnessAndPremultiply) {
  struct Case {
    float brightness;
    bool premultiply;
    float factor;
  };
  // Brightness is limited to 0..1 and the factor is 1 + 2 x brightness: 0.5 gives 2, 2 counts as 1
  // and gives 3, and -1 counts as 0 and gives 1.
  const Case cases[] = {{0, false, 1},  {0.5f, false, 2}, {1, false, 3},
                        {2, false, 3},  {-1, false, 1},   {0.5f, true, 2}};
  const Color tint{0.2f, 0.3f, 0.1f, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brightness << " premul " << c.premultiply);
    FrameWorld w;
    w.sf->CreateQuad();
    w.sf->setPreMultiplyAlpha(c.premultiply);
    w.sf->setColor(tint);
    w.sf->setBrightness(c.brightness);
    w.sf->UpdateFrame();
    // The factor scales alpha too, with no upper limit: 0.5 x 3 = 1.5. Premultiplying uses this
    // scaled alpha and not the tint's own. At factor 2 alpha is 1, so red stays 0.2 x 2 = 0.4,
    // where the tint's alpha would have halved it.
    const float a = tint.a * c.factor;
    const float m = c.premultiply ? a : 1.f;
    ASSERT_EQ(w.sf->mesh()->colors.size(), 4u);
    for (const Color& got : w.sf->mesh()->colors) {
      EXPECT_NEAR(got.r, tint.r * c.factor * m, kEps);
      EXPECT_NEAR(got.g, tint.g * c.factor * m, kEps);
      EXPECT_NEAR(got.b, tint.b * c.factor * m, kEps);
      EXPECT_NEAR(got.a, a, kEps);
    }
  }
}

// setColor only stores the tint; a new quad is white until UpdateFrame writes the colours into the
// mesh and the renderer's copy of it.
TEST(SpriteFrame, ColourWaitsForUpdateFrame) {
  FrameWorld w;
  w.sf->CreateQuad();
  w.sf->setColor({1, 0, 0, 1});
  EXPECT_EQ(w.sf->mesh()->colors[0], Color::White());
  w.sf->UpdateFrame();
  EXPECT_EQ(w.sf->mesh()->colors[0], Color(1, 0, 0, 1));
  // What the renderer draws follows the mesh.
  EXPECT_EQ(w.sf->meshRenderer()->mesh.colors[0], Color(1, 0, 0, 1));
}

TEST(SpriteFrame, FrameByNameOnceTheMeshExists) {
  FrameWorld w;
  auto head = MakeFrame("head", {0, 0, 40, 40}, {0, 0, 40, 40});
  head->material = Material::Gray(0.5f);
  // Two frames are called "head", 40 px and 10 px wide, so the lookup shows which one wins. Only
  // the first has a material, which the component must take over from the frame.
  w.atlas->frames = {MakeFrame("arm", {0, 0, 20, 10}, {0, 0, 20, 10}), head,
                     MakeFrame("head", {0, 0, 10, 10}, {0, 0, 10, 10})};

  w.sf->setFrameName("head");
  EXPECT_EQ(w.sf->frame(), nullptr) << "no lookup before the mesh is built";
  EXPECT_EQ(w.sf->frameName(), "head");

  w.sf->CreateQuad();
  w.sf->setFrameName("head");
  EXPECT_EQ(w.sf->frame(), head) << "the first frame of that name";
  EXPECT_EQ(w.sf->material(), Material::Gray(0.5f));
  // A copy, not a reference, so the comparison after the failed lookup is against the corners as
  // they stood here.
  const auto corners = w.sf->mesh()->vertices;

  // An unknown name clears the frame and leaves the mesh as it was.
  w.sf->setFrameName("tail");
  EXPECT_EQ(w.sf->frame(), nullptr);
  ExpectCorners(w.sf->mesh()->vertices, {{corners[0].x, corners[0].y},
                                         {corners[1].x, corners[1].y},
                                         {corners[2].x, corners[2].y},
                                         {corners[3].x, corners[3].y}});
  EXPECT_EQ(w.sf->frameName(), "tail");

  EXPECT_EQ(w.atlas->GetTextureFrame("arm")->rect.width, 20);
  // An atlas without frames answers a lookup with null.
  EXPECT_EQ(TextureFrames{}.GetTextureFrame("arm"), nullptr);
}

// No name is set here, so frameName has to answer with the name of the frame itself.
TEST(SpriteFrame, FrameNameFallsBackToTheFrame) {
  FrameWorld w;
  w.sf->CreateQuad();
  w.sf->setFrame(MakeFrame("leg", {0, 0, 10, 10}, {0, 0, 10, 10}));
  EXPECT_EQ(w.sf->frameName(), "leg");
}

// Before the quad exists the setters only keep their values and the renderer stays at order 0.
// CreateQuad hands both values over, and from then on a setter reaches the renderer at once.
TEST(SpriteFrame, SortingReachesTheRendererOnlyAfterTheMesh) {
  FrameWorld w;
  w.sf->setSortingOrder(7);
  w.sf->setSortingLayerName("Front");
  MeshRenderer* r = w.sf->meshRenderer();
  EXPECT_EQ(r->sortingOrder, 0);
  w.sf->CreateQuad();
  EXPECT_EQ(r->sortingOrder, 7);
  EXPECT_EQ(r->sortingLayer, "Front");
  w.sf->setSortingOrder(9);
  EXPECT_EQ(r->sortingOrder, 9);
  // The renderer fetched before CreateQuad is still the only one, so building the quad must not
  // add a second renderer or filter.
  EXPECT_EQ(w.sf->gameObject().GetComponents<MeshRenderer>().size(), 1u);
  EXPECT_EQ(w.sf->gameObject().GetComponents<MeshFilter>().size(), 1u);
}

TEST(SpriteFrame, TemplateWithBuiltMeshRebuildsOnEnable) {
  RegisterAnimationComponents();
  test::Harness h;
  auto atlas = std::make_shared<TextureFrames>();
  atlas->frames = {MakeFrame("hand", {0, 0, 50, 20}, {0, 0, 50, 20})};
  // The template refers to its atlas by the name "rig", so the library has to know it before the
  // object is instantiated.
  h.world().Service<TextureFramesLibrary>().Register("rig", atlas);
  const auto node = nlohmann::json::parse(R"({ "name": "slot", "components": [
      { "type": "SpriteFrame", "textureFrames": "rig", "frameName": "hand", "pivot": [0.5, 0.5],
        "color": [1, 0, 0, 1], "sortingLayerName": "Default", "sortingOrder": 4,
        "createdMesh": true } ] })");
  // Nothing calls CreateQuad here: `createdMesh` in the template must be enough for the mesh,
  // frame, colour and sorting order to be in place when this returns.
  GameObject* go = InstantiateJson(h.world(), node, nullptr, "rig-test");
  auto* sf = go->GetComponent<SpriteFrame>();
  ASSERT_NE(sf, nullptr);
  ASSERT_NE(sf->mesh(), nullptr);
  EXPECT_EQ(sf->frame(), atlas->frames[0]);
  // The 50 x 20 px frame is 0.5 x 0.2 units, and the centred pivot puts half of that on either
  // side of the origin.
  ExpectCorners(sf->mesh()->vertices, {{-0.25f, -0.1f}, {-0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, -0.1f}});
  EXPECT_EQ(sf->mesh()->colors[0], Color(1, 0, 0, 1));
  EXPECT_EQ(sf->meshRenderer()->sortingOrder, 4);
  EXPECT_EQ(sf->meshRenderer()->mesh.positions.size(), 4u);
}

TEST(SpriteFrame, DrawsTheChosenFrameUpright) {
  // A 64 x 64 atlas: red top-left, green top-right, blue bottom-left, yellow bottom-right.
  std::vector<std::uint8_t> px(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &px[(y * 64 + x) * 4];
      const bool right = x >= 32, bottom = y >= 32;
      // Rows are filled from the top, so x = 40, y = 10 falls in quadrant 1 (green) and x = 10, y
      // = 40 in quadrant 2 (blue).
      const int quadrant = (bottom ? 2 : 0) + (right ? 1 : 0);
      static constexpr std::uint8_t kRgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
      p[0] = kRgb[quadrant][0];
      p[1] = kRgb[quadrant][1];
      p[2] = kRgb[quadrant][2];
      p[3] = 255;
    }
  TextureRef tex = Texture::FromPixels(px.data(), 64, 64, "atlas");
  struct Case {
    const char* name;
    Rect rect;
    int r, g, b;
  };
  // Each frame covers one quadrant of a single colour. Were v upside down, the red case would show
  // blue; were u mirrored, it would show green.
  const Case cases[] = {{"red", {0, 0, 32, 32}, 255, 0, 0},
                        {"green", {32, 0, 32, 32}, 0, 255, 0},
                        {"blue", {0, 32, 32, 32}, 0, 0, 255},
                        {"yellow", {32, 32, 32, 32}, 255, 255, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each colour, so a capture holds one piece and nothing left from the case
    // before.
    test::DrawingWorld dw;
    auto* sf = dw.world().CreateObject("piece")->AddComponent<SpriteFrame>();
    auto frame = MakeFrame(c.name, c.rect, {0, 0, 32, 32}, false, {64, 64});
    frame->texture = tex;
    sf->setPivot({0.5f, 0.5f});
    sf->CreateQuad();
    sf->setFrame(frame);
    dw.harness.Frame();
    Image img = CaptureScreen(dw.world());
    ASSERT_FALSE(img.empty());
    // The piece sits at the world's origin, which the camera shows at (640, 360). The second
    // sample, 30 px above, lies beyond the 16 px half-height and must show the background.
    EXPECT_TRUE(test::Near(test::PixelAt(img, {640, 360}), c.r, c.g, c.b));
    // The frame is 32 px at 100 px per unit: 0.32 units, so 16 px either side.
    EXPECT_TRUE(test::Near(test::PixelAt(img, {640, 330}), 20, 20, 20));
  }
}

}  // namespace
}  // namespace bs
