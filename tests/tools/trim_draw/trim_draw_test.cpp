// Avatar parts lose their transparent margins in the atlas. Drawn the ways the
// game places them (a sprite rig renderer around the pivot; a UI image given
// the sprite's pivot and native size, as the UI boy does), a trimmed part must
// cover the same screen pixels with the same colours as the whole canvas did,
// at odd positions and scales too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/art/recipe.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"
#include "tools/content/art.h"

namespace bs::content {
namespace {

// Parts with lopsided margins: a hat high above its pivot, a fringe, an eye
// white that masks, feet, an earring off to one side, a shirt.
const char* const kParts[] = {"hat_11", "hair3_5_f", "eye2_3", "shoes_7", "earrings_4", "top_5"};

const art::ArtSprite* Recipe(const std::vector<art::ArtSprite>& all, const std::string& name) {
  for (const auto& a : all)
    if (a.name == name) return &a;
  return nullptr;
}

RasterSprite Raster(const art::ArtSprite& a) {
  RasterSprite r = RasteriseSvg(a.svg, a.name, a.name);
  r.pivotX = a.pivotX;
  r.pivotY = a.pivotY;
  for (int i = 0; i < 4; ++i) r.border[i] = a.border[i];
  return r;
}

// The sprite as the game gets it from a packed page.
SpriteRef Packed(RasterSprite s, bool trim) {
  s.trim = trim;
  const auto pages = PackAtlas("t", {s});
  if (pages.size() != 1 || pages[0].rows.size() != 1) return nullptr;
  const SpriteRow& row = pages[0].rows[0];
  auto sp = std::make_shared<Sprite>();
  sp->name = row.name;
  sp->texture = Texture::FromPixels(pages[0].rgba.data(), pages[0].width, pages[0].height, row.name);
  sp->rect = Rect{row.x, row.y, row.width, row.height};
  sp->pivot = {row.pivotX, row.pivotY};
  sp->pixelsPerUnit = row.pixelsPerUnit;
  return sp;
}

struct Placement {
  const char* what;
  Vec3 worldPos;   // sprite renderer
  float scale;
  Vec2 uiPos;      // UI image, canvas pixels from the centre
  float uiScale;
};
const Placement kPlacements[] = {
    {"pixel aligned", {-3, -1, 0}, 1.f, {300, -100}, 1.f},
    {"between pixels, scaled down", {-2.437f, 0.613f, 0}, 0.83f, {212.3f, 41.7f}, 0.71f},
    {"scaled up", {-1.2f, -2.1f, 0}, 1.37f, {350.5f, -250.25f}, 1.19f},
};

Image Draw(const SpriteRef& sprite, const Placement& p) {
  test::Harness h;
  test::HeadlessHost().Attach(h.world());
  h.world().setDrawing(true);
  h.world().setScreenSize({1280, 720});
  h.world().CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(120, 200, 240);
  GameObject* rig = h.world().CreateObject("part");
  rig->transform().setLocalPosition(p.worldPos);
  rig->transform().setLocalScale({p.scale, p.scale, 1});
  rig->AddComponent<SpriteRenderer>()->SetSprite(sprite);

  GameObject* canvasGo = h.world().CreateObject("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<CanvasScaler>();
  GameObject* go = CreateUiObject(h.world(), "image", &canvasGo->transform());
  go->transform().setLocalScale({p.uiScale, p.uiScale, 1});
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->anchoredPosition = p.uiPos;
  auto* im = go->AddComponent<UiImage>();
  im->sprite = sprite;
  im->raycastTarget = false;
  rt->pivot = sprite->pivot;  // the UI boy's placement of a part
  im->SetNativeSize();
  h.Frame();
  return CaptureScreen(h.world());
}

TEST(TrimPlacement, TrimmedPartsCoverTheSamePixelsAsTheWholeCanvas) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  std::vector<art::ArtSprite> all;
  art::CollectAvatarArt(all);
  // The avatar art is centred left to right; this one is not, so a pivot
  // that only moves up and down would show.
  art::ArtSprite lopsided;
  lopsided.name = "lopsided";
  lopsided.width = 240;
  lopsided.height = 160;
  lopsided.pivotX = 0.2f;
  lopsided.pivotY = 0.35f;
  lopsided.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160">)"
                 R"(<circle cx="170" cy="50" r="28" fill="#d04080"/><rect x="150" y="90" width="55" height="12" fill="#208040" fill-opacity="0.6"/></svg>)";
  all.push_back(lopsided);
  std::vector<std::string> names(std::begin(kParts), std::end(kParts));
  names.push_back("lopsided");
  for (const std::string& name : names) {
    const art::ArtSprite* a = Recipe(all, name);
    ASSERT_NE(a, nullptr) << name;
    const RasterSprite whole = Raster(*a);
    SpriteRef before = Packed(whole, false), after = Packed(whole, true);
    ASSERT_TRUE(before && after) << name;
    // Otherwise the comparison below proves nothing.
    ASSERT_LT(after->rect.width * after->rect.height, 0.9f * before->rect.width * before->rect.height)
        << name << " has no margin to trim";
    for (const Placement& p : kPlacements) {
      const Image a0 = Draw(before, p), a1 = Draw(after, p);
      ASSERT_FALSE(a0.empty());
      ASSERT_EQ(a0.width, a1.width);
      ASSERT_EQ(a0.height, a1.height);
      int drawn = 0, differ = 0, worst = 0;
      for (int y = 0; y < a0.height; ++y)
        for (int x = 0; x < a0.width; ++x) {
          const std::uint8_t *q0 = a0.At(x, y), *q1 = a1.At(x, y);
          int d = 0;
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(q0[c]) - int(q1[c])));
          drawn += q0[0] != 120 || q0[1] != 200 || q0[2] != 240;
          differ += d > 2;
          worst = std::max(worst, d);
        }
      EXPECT_GT(drawn, 200) << name << ", " << p.what << ": the part is not on screen";
      EXPECT_EQ(differ, 0) << name << ", " << p.what << ": worst channel difference " << worst;
    }
  }
}

}  // namespace
}  // namespace bs::content
