// Graphics: the meshes images build (fills, slices), group fading, and what
// the UI overlay actually puts on a headless screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

using test::UiWorld;

struct Extent {
  float x0, y0, x1, y1;
};
Extent ExtentOf(const UiMesh& m) {
  Extent e{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vertex& v : m.vertices) {
    e.x0 = std::min(e.x0, v.pos.x);
    e.y0 = std::min(e.y0, v.pos.y);
    e.x1 = std::max(e.x1, v.pos.x);
    e.y1 = std::max(e.y1, v.pos.y);
  }
  return e;
}

struct LinearFill {
  FillMethod method;
  int origin;
  float amount;
  Extent local;  // of a 200x100 rect centred on its pivot
};

TEST(UiImage, LinearFillsCoverTheirFraction) {
  const LinearFill cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, {-100, -50, -40, 50}},
      {FillMethod::Horizontal, 1, 0.3f, {40, -50, 100, 50}},
      {FillMethod::Vertical, 0, 0.25f, {-100, -50, 100, -25}},
      {FillMethod::Vertical, 1, 0.25f, {-100, 25, 100, 50}},
  };
  for (const auto& c : cases) {
    UiWorld ui;
    UiImage* im = ui.Box("bar", nullptr, {}, {200, 100});
    im->type = ImageType::Filled;
    im->fillMethod = c.method;
    im->fillOrigin = c.origin;
    im->fillAmount = c.amount;
    UiMesh m;
    im->Populate(m);
    Extent e = ExtentOf(m);
    EXPECT_NEAR(e.x0, c.local.x0, 1e-3f);
    EXPECT_NEAR(e.y0, c.local.y0, 1e-3f);
    EXPECT_NEAR(e.x1, c.local.x1, 1e-3f);
    EXPECT_NEAR(e.y1, c.local.y1, 1e-3f);
    EXPECT_NEAR(m.Area(), 200 * 100 * c.amount, 0.5f);
  }
}

TEST(UiImage, RadialFillSweepsFromItsOrigin) {
  // Each eighth of a turn covers an eighth of the rectangle.
  for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.f}) {
    UiWorld ui;
    UiImage* im = ui.Box("timer", nullptr, {}, {200, 100});
    im->type = ImageType::Filled;
    im->fillMethod = FillMethod::Radial360;
    im->fillAmount = amount;
    UiMesh m;
    im->Populate(m);
    EXPECT_NEAR(m.Area(), 20000 * amount, 1.f) << amount;
  }
  // A quarter, clockwise from the bottom, is the lower-left quarter; counter-
  // clockwise it is the lower-right one.
  for (bool clockwise : {true, false}) {
    UiWorld ui;
    UiImage* im = ui.Box("timer", nullptr, {}, {200, 100});
    im->type = ImageType::Filled;
    im->fillMethod = FillMethod::Radial360;
    im->fillClockwise = clockwise;
    im->fillAmount = 0.25f;
    UiMesh m;
    im->Populate(m);
    Extent e = ExtentOf(m);
    EXPECT_NEAR(e.y0, -50, 1e-3f);
    EXPECT_NEAR(e.y1, 0, 1e-3f);
    EXPECT_NEAR(clockwise ? e.x0 : e.x1, clockwise ? -100 : 100, 1e-3f);
    EXPECT_NEAR(clockwise ? e.x1 : e.x0, 0, 1e-3f);
  }
}

TEST(UiImage, SlicedKeepsItsCornersAndNativeSizeFollowsTheSprite) {
  UiWorld ui;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "panel";
  sprite->rect = {0, 0, 60, 40};
  sprite->border = {10, 10, 10, 10};
  UiImage* im = ui.Box("panel", nullptr, {}, {300, 200});
  im->sprite = sprite;
  im->type = ImageType::Sliced;
  UiMesh m;
  im->Populate(m);
  EXPECT_EQ(m.vertices.size(), 9u * 4);
  EXPECT_NEAR(m.Area(), 300 * 200, 0.5f);
  // The lower-left corner piece stays 10x10 whatever the rect size.
  EXPECT_NEAR(m.vertices[2].pos.x - m.vertices[0].pos.x, 10, 1e-3f);
  EXPECT_NEAR(m.vertices[2].pos.y - m.vertices[0].pos.y, 10, 1e-3f);
  im->fillCenter = false;
  m.Clear();
  im->Populate(m);
  EXPECT_NEAR(m.Area(), 300 * 200 - 280 * 180, 0.5f);
  // Native size: 200 px per unit draws at half the sprite's pixel size.
  sprite->pixelsPerUnit = 200;
  im->SetNativeSize();
  EXPECT_NEAR(im->rectTransform()->size().x, 30, 1e-3f);
  EXPECT_NEAR(im->rectTransform()->size().y, 20, 1e-3f);
  nlohmann::json state;
  im->DescribeState(state);
  EXPECT_EQ(state["sprite"], "panel");
}

TEST(CanvasGroup, GroupAlphaFadesEveryVertexBelowIt) {
  UiWorld ui;
  auto* outer = ui.Rect("outer", nullptr, {}, {400, 400});
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  auto* inner = ui.Rect("inner", &outer->transform(), {}, {300, 300});
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  UiImage* im = ui.Box("img", &inner->transform(), {}, {100, 100});
  im->color = {1, 0, 0, 0.8f};
  auto alphaOf = [&] {
    auto items = ui.world().Service<UiSystem>().BuildDrawList(*ui.canvas);
    EXPECT_EQ(items.size(), 1u);
    UiMesh m;
    UiSystem::ScreenMesh(items.at(0), 720, m);
    EXPECT_FALSE(m.vertices.empty());
    float a = m.vertices.at(0).color.a;
    for (const Vertex& v : m.vertices) EXPECT_EQ(v.color.a, a);
    return a;
  };
  EXPECT_NEAR(alphaOf(), 0.8f * 0.25f, 1e-6f);
  innerGroup->ignoreParentGroups = true;
  EXPECT_NEAR(alphaOf(), 0.8f * 0.5f, 1e-6f);
  // The screen mesh sits where the rect is: 100x100 around the screen centre.
  auto items = ui.world().Service<UiSystem>().BuildDrawList(*ui.canvas);
  UiMesh m;
  UiSystem::ScreenMesh(items.at(0), 720, m);
  Extent e = ExtentOf(m);
  EXPECT_NEAR(e.x0, 590, 1e-3f);
  EXPECT_NEAR(e.y0, 310, 1e-3f);
  EXPECT_NEAR(e.x1, 690, 1e-3f);
  EXPECT_NEAR(e.y1, 410, 1e-3f);
}

TEST(UiTweens, FillAlphaAndPositionReachTheirGoals) {
  UiWorld ui;
  UiImage* im = ui.Box("bar", nullptr, {}, {200, 20});
  im->type = ImageType::Filled;
  im->fillAmount = 0;
  auto* group = im->gameObject().AddComponent<CanvasGroup>();
  TweenFill(*im, 1, 1).SetEase(Ease::Linear);
  TweenAlpha(*group, 0, 0.5f);
  TweenAlpha(static_cast<Graphic&>(*im), 0.25f, 0.5f);
  TweenAnchoredPosition(*im->rectTransform(), {100, -50}, 0.5f);
  ui.h.Run(0.5);
  EXPECT_NEAR(im->fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_EQ(im->color.a, 0.25f);
  EXPECT_EQ(im->rectTransform()->anchoredPosition, (Vec2{100, -50}));
  ui.h.Run(0.6);
  EXPECT_EQ(im->fillAmount, 1.f);
}

// ---- drawn headless ----

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}
bool Near(Rgb p, Rgb want) {
  return std::abs(p.r - want.r) <= 8 && std::abs(p.g - want.g) <= 8 && std::abs(p.b - want.b) <= 8;
}

TEST(UiDrawing, FillsClipsAndFadesShowUpOnScreen) {
  if (!bs::test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  UiWorld ui;
  bs::test::HeadlessHost().Attach(ui.world());
  ui.world().setDrawing(true);
  ui.world().setScreenSize({1280, 720});
  ui.world().CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(0, 0, 0);

  // A red bar 400x100 at the screen centre, half filled from the left.
  UiImage* bar = ui.Box("bar", nullptr, {0, 0}, {400, 100});
  bar->color = {1, 0, 0, 1};
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  // A green square clipped by a mask to its left half.
  auto* mask = ui.Rect("mask", nullptr, {-400, 200}, {100, 100});
  mask->gameObject().AddComponent<RectMask>();
  UiImage* sq = ui.Box("sq", &mask->transform(), {50, 0}, {200, 100});
  sq->color = {0, 1, 0, 1};
  // A white square in a half-transparent group.
  auto* faded = ui.Rect("faded", nullptr, {400, -200}, {100, 100});
  faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  ui.Box("ghost", &faded->transform(), {}, {100, 100});
  ui.h.Frame();

  Image shot = CaptureScreen(ui.world());
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  // Bar spans x 440..840, y 310..410; the fill stops at x 640.
  EXPECT_TRUE(Near(PixelAt(shot, 460, 360), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(shot, 630, 360), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(shot, 650, 360), {0, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(shot, 820, 360), {0, 0, 0}));
  // Mask spans x 190..290, y 110..210 (y up 200 from the centre); the square
  // would reach x 390 without it.
  EXPECT_TRUE(Near(PixelAt(shot, 280, 160), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(shot, 300, 160), {0, 0, 0}));
  // Half-transparent white over black.
  Rgb ghost = PixelAt(shot, 1040, 560);
  EXPECT_NEAR(ghost.r, 128, 12);
  EXPECT_NEAR(ghost.g, 128, 12);
}

// Locked items are greyed by the "_Gray" value alone, on a sprite in the
// scene as on a UI image, without asking for the grey material first.
TEST(UiDrawing, GreyValueAloneGreysSpritesAndImages) {
  if (!bs::test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  UiWorld ui;
  bs::test::HeadlessHost().Attach(ui.world());
  ui.world().setDrawing(true);
  ui.world().setScreenSize({1280, 720});
  ui.world().CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(0, 0, 0);
  std::vector<std::uint8_t> px(100 * 100 * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = 255;
    px[i + 1] = 128;
    px[i + 3] = 255;
  }
  SpriteRef orange = Sprite::Whole(Texture::FromPixels(px.data(), 100, 100), "orange");
  struct Case {
    const char* what;
    bool sprite;
    float gray;
    Vec2 at;  // screen pixel of its centre
  };
  const Case cases[] = {
      {"grey sprite", true, 0, {340, 360}},   {"colour sprite", true, 1, {540, 360}},
      {"grey image", false, 0, {740, 360}},   {"colour image", false, 1, {940, 360}},
  };
  for (const Case& c : cases) {
    if (c.sprite) {
      GameObject* go = ui.world().CreateObject(c.what);
      go->transform().setLocalPosition({(c.at.x - 640) / 100, 0, 0});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->SetSprite(orange);
      sr->material.gray = c.gray;
    } else {
      UiImage* im = ui.Box(c.what, nullptr, {c.at.x - 640, 0}, {100, 100});
      im->sprite = orange;
      im->material.gray = c.gray;
    }
  }
  ui.h.Frame();
  Image shot = CaptureScreen(ui.world());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rgb p = PixelAt(shot, static_cast<int>(c.at.x), static_cast<int>(c.at.y));
    if (c.gray < 1) {
      EXPECT_LE(std::abs(p.r - p.b), 3);
      EXPECT_NEAR(p.r, 0.299 * 255 + 0.587 * 128, 4);
    } else {
      EXPECT_TRUE(Near(p, {255, 128, 0}));
    }
  }
}

TEST(UiDrawing, TextDrawsInsideItsRect) {
  if (!bs::test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  UiWorld ui;
  bs::test::HeadlessHost().Attach(ui.world());
  ui.world().setDrawing(true);
  ui.world().setScreenSize({1280, 720});
  ui.world().CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(0, 0, 0);
  auto* rt = ui.Rect("label", nullptr, {0, 0}, {600, 100});
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = "BAND STARS";
  t->fontSize = 60;
  t->alignment = TextAnchor::MiddleCenter;
  ui.h.Frame();
  Image shot = CaptureScreen(ui.world());
  int lit = 0, outside = 0;
  for (int y = 0; y < 720; y += 2)
    for (int x = 0; x < 1280; x += 2) {
      bool on = PixelAt(shot, x, y).r > 128;
      bool inRect = x >= 340 && x < 940 && y >= 310 && y < 410;
      if (on && inRect) ++lit;
      if (on && !inRect) ++outside;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(outside, 0);
  nlohmann::json state;
  t->DescribeState(state);
  rt->DescribeState(state);
  EXPECT_EQ(state["text"], "BAND STARS");
  EXPECT_EQ(state["screenRect"], nlohmann::json({340.0, 310.0, 600.0, 100.0}));
}

// Labels are laid out at the size they are drawn: best fit shrinks them until
// the lines fit the box on screen, words stay whole, and what cannot fit is
// reported as overflow rather than split or silently cut.
TEST(UiText, BestFitLaysOutAtTheDrawnSizeAndReportsOverflow) {
  const struct {
    Vec2 screen;
    const char* text;
    Vec2 box;
    bool bestFit;
    std::vector<std::string> lines;  // empty: any whole-word split
    bool overflow;
    const char* joiner;  // what a line break replaced
  } cases[] = {
      {{1280, 720}, "Informativa sulla privacy", {208, 50}, true, {}, false, " "},
      {{2560, 1440}, "Informativa sulla privacy", {208, 50}, true, {}, false, " "},
      {{960, 540}, "Informativa sulla privacy", {208, 50}, true, {}, false, " "},
      {{1280, 720}, "Политика конфиденциальности", {208, 50}, true, {}, false, " "},
      {{1280, 720}, "隱私權政策。隱私權政策", {120, 50}, true, {}, false, ""},
      // The control: one word wider than the box even at the smallest size.
      {{1280, 720}, "Nutzungsbedingungen", {60, 50}, true, {"Nutzungsbedingungen"}, true, " "},
      {{2560, 1440}, "Nutzungsbedingungen", {60, 50}, true, {"Nutzungsbedingungen"}, true, " "},
      {{1280, 720}, "Terms of Service", {600, 60}, false, {"Terms of Service"}, false, " "},
      {{1280, 720}, "Terms of Service", {600, 20}, false, {"Terms of Service"}, true, " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(int(c.screen.x)));
    UiWorld ui(c.screen);
    auto* t = ui.Rect("label", nullptr, {0, 0}, c.box)->gameObject().AddComponent<Text>();
    t->text = c.text;
    t->bold = true;
    t->fontSize = 30;
    t->bestFit = c.bestFit;
    t->minSize = 14;
    t->maxSize = 30;
    ui.h.Frame();
    nlohmann::json state;
    t->DescribeState(state);
    EXPECT_EQ(state["overflow"], c.overflow);
    EXPECT_EQ(t->Overflows(), c.overflow);
    const auto lines = state["lines"].get<std::vector<std::string>>();
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    // Breaks fall between words: the lines put together give the text back.
    std::string joined;
    for (const auto& l : lines) joined += (joined.empty() ? "" : c.joiner) + l;
    EXPECT_EQ(joined, c.text);
    for (const auto& l : lines)
      for (const char* closing : {"。", "，", "！", "）"}) EXPECT_NE(l.rfind(closing, 0), 0u) << l;
    // The picture drawn is as large as the layout says: the size on screen,
    // not a copy scaled up from the reference size.
    const float scale = c.screen.y / 720;
    const TextureRef tex = t->mainTexture();
    ASSERT_NE(tex, nullptr);
    if (!c.overflow) {
      EXPECT_LE(tex->width(), c.box.x * scale + 0.5f);
      EXPECT_LE(tex->height(), c.box.y * scale + 0.5f);
    }
    const float lineHeight = tex->height() / float(lines.size()), drawnPx = t->ResolvedFontSize() * scale;
    EXPECT_GE(lineHeight, drawnPx);
    EXPECT_LE(lineHeight, drawnPx * 1.5f + 2);
    if (c.bestFit && !c.overflow) {
      EXPECT_LT(t->ResolvedFontSize(), 30);
      EXPECT_GE(t->ResolvedFontSize(), 14);
    }
  }
}

}  // namespace
}  // namespace bs
