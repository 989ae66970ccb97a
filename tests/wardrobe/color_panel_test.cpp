// The colour disc: a press on it reads the texel under the touch, a held
// press follows the finger while it stays on the disc, and a press that began
// beside the disc never changes the colour.
#include "wardrobe/dressup/color_panel.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/core/touch_fixture.h"

namespace bs {
namespace {

// A 200 x 200 px disc texture (2 world units): a ring outside radius 80 px,
// red in the upper half and yellow in the lower, a green core inside radius
// 20 px, blue between; transparent outside 100 px.
// The texture sits at (40, 20) of a larger page, as in an atlas.
struct Disc {
  test::TouchWorld tw;
  ColorPanel* panel = nullptr;
  GameObject* tip = nullptr;
  std::vector<Color> got;

  explicit Disc(Vec3 pos = {2, 1, 0}) {
    const int W = 300, H = 260, ox = 40, oy = 20;
    std::vector<std::uint8_t> px(std::size_t(W) * H * 4, 0);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const float dx = x + 0.5f - 100, dy = y + 0.5f - 100, r = std::sqrt(dx * dx + dy * dy);
        if (r > 100) continue;
        std::uint8_t* p = &px[(std::size_t(y + oy) * W + x + ox) * 4];
        p[0] = r > 80 ? 255 : 0;
        p[1] = r < 20 || (r > 80 && y >= 100) ? 255 : 0;
        p[2] = r >= 20 && r <= 80 ? 255 : 0;
        p[3] = 255;
      }
    auto tex = Texture::FromPixels(px.data(), W, H, "disc_page");
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->rect = {float(ox), float(oy), 200, 200};
    GameObject* go = tw.world().CreateObject("disc");
    go->transform().setPosition(pos);
    go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    tip = tw.world().CreateObject("tip", &go->transform());
    panel = go->AddComponent<ColorPanel>();
    panel->tip = tip;
    panel->GetColor.Add([this](Color c) { got.push_back(c); });
    tw.h.Frame();
  }
};

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST(ColorPanelTest, PressOnTheDiscGivesTheTexelUnderIt) {
  const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* what;
    Vec2 offset;  // world units from the disc's centre
    Color want;
  } cases[] = {
      {"centre", {0, 0}, green},       {"edge, upper right", {0.93f, 0.15f}, red},  {"edge, top", {0, 0.95f}, red},
      {"edge, lower left", {-0.64f, -0.64f}, yellow}, {"edge, bottom", {0, -0.95f}, yellow}, {"between", {0.5f, 0}, blue}, {"between, below", {0, -0.5f}, blue},
  };
  for (const Case& c : cases) {
    Disc d;
    EXPECT_NEAR(d.panel->radius, 1.0f, 1e-4) << "the sensor takes the sprite's size";
    const Vec2 at{2 + c.offset.x, 1 + c.offset.y};
    d.tw.h.Press(test::TouchWorld::Screen(at));
    ASSERT_EQ(d.got.size(), 1u) << c.what;
    EXPECT_TRUE(Same(d.got[0], c.want)) << c.what;
    EXPECT_TRUE(d.panel->isOnIt) << c.what;
    EXPECT_NEAR(d.tip->transform().position().x, at.x, 1e-3) << c.what;
    EXPECT_NEAR(d.tip->transform().position().y, at.y, 1e-3) << c.what;
    d.tw.h.Release();
    EXPECT_FALSE(d.panel->isOnIt) << c.what;
  }
}

TEST(ColorPanelTest, HeldPressFollowsOnlyWhileOnTheDisc) {
  Disc d;
  d.tw.h.Press(test::TouchWorld::Screen({2, 1}));
  d.tw.h.MoveTo(test::TouchWorld::Screen({2.5f, 1}));
  ASSERT_EQ(d.got.size(), 2u);
  EXPECT_TRUE(Same(d.got[1], {0, 0, 1, 1}));
  // Off the disc: the marker stays where it was and nothing is raised.
  d.tw.h.MoveTo(test::TouchWorld::Screen({3.4f, 1}));
  EXPECT_EQ(d.got.size(), 2u);
  EXPECT_NEAR(d.tip->transform().position().x, 2.5f, 1e-3);
  d.tw.h.Release();
}

TEST(ColorPanelTest, PressThatBeganOffTheDiscChangesNothing) {
  Disc d;
  const Vec3 before = d.tip->transform().position();
  d.tw.h.Press(test::TouchWorld::Screen({4, 1}));
  EXPECT_FALSE(d.panel->isOnIt);
  d.tw.h.MoveTo(test::TouchWorld::Screen({2, 1}));
  d.tw.h.MoveTo(test::TouchWorld::Screen({2.5f, 1}));
  d.tw.h.Release();
  EXPECT_TRUE(d.got.empty());
  EXPECT_EQ(d.tip->transform().position().x, before.x);
  EXPECT_EQ(d.tip->transform().position().y, before.y);
}

}  // namespace
}  // namespace bs
