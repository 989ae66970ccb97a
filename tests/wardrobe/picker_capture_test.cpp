// What a picker looks like on screen: a headless frame of a row with a grey
// (disabled) cell and a locked cell with its badge, probed pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/wardrobe/picker_fixture.h"

namespace bs {
namespace {

// One small atlas: four 48x48 item pictures and a 20x20 badge side by side.
struct TestAtlas {
  TextureRef texture;
  std::vector<SpriteRef> sprites;
  TestAtlas() {
    const int w = 256, h = 64;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4, 0);
    auto fill = [&](int x0, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      for (int y = 0; y < size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
          std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
          p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    };
    fill(0, 48, 230, 40, 40);     // item_1 red
    fill(48, 48, 40, 200, 60);    // item_2 green
    fill(96, 48, 40, 80, 230);    // item_3 blue
    fill(144, 48, 240, 160, 20);  // item_4 orange
    fill(192, 20, 250, 0, 250);   // badge magenta
    texture = Texture::FromPixels(px.data(), w, h, "picker_test_atlas");
    auto add = [&](const char* name, Rect r) {
      auto s = std::make_shared<Sprite>();
      s->name = name;
      s->texture = texture;
      s->rect = r;
      sprites.push_back(s);
    };
    add("item_1", {0, 0, 48, 48});
    add("item_2", {48, 0, 48, 48});
    add("item_3", {96, 0, 48, 48});
    add("item_4", {144, 0, 48, 48});
    add("badge", {192, 0, 20, 20});
  }
  SpriteRef Named(const std::string& n) const {
    for (auto& s : sprites)
      if (s->name == n) return s;
    return nullptr;
  }
};

bool IsGrey(test::Px p) { return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 80; }

TEST(PickerPicture, GreyCellsAreGreyAndLockedCellsShowTheirBadge) {
  test::DrawingWorld dw;
  test::PickerWorld pw(&dw.harness);
  TestAtlas atlas;
  for (auto& s : atlas.sprites) pw.AddSprite(s);

  ScrollView* v = pw.MakePicker("picker", {300, 80});
  auto* row = v->transform().Find("Viewport/Content")->gameObject()->AddComponent<HorizontalLayout>();
  row->spacing = 12;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  v->texturesName = "item_";
  v->startIndex = 1;
  v->itemCount = 4;
  v->lockOffset = {14, 14};
  LockBean gold;
  gold.lockType = LockType::CustomerNumber;
  gold.lockNumbers = {3};
  gold.lockSprite = atlas.Named("badge");
  v->lockBeans = {gold};
  v->ManualInit();
  v->SetItemEnabled(2, false, true);
  dw.harness.Frame();
  dw.harness.Frame();

  Image shot = CaptureScreen(dw.world());
  ASSERT_FALSE(shot.empty());
  const std::string out = std::string(BS_TEST_OUTPUT_DIR) + "/picker_capture.png";
  EXPECT_TRUE(SavePngFile(out, shot));

  const Vec2 c1 = test::PickerWorld::CellCentre(*v, 1);
  const Vec2 c2 = test::PickerWorld::CellCentre(*v, 2);
  const Vec2 c3 = test::PickerWorld::CellCentre(*v, 3);
  const Vec2 c4 = test::PickerWorld::CellCentre(*v, 4);
  EXPECT_TRUE(test::Near(test::PixelAt(shot, c1), 230, 40, 40, 12)) << "cell 1 in colour";
  test::Px grey = test::PixelAt(shot, c2);
  EXPECT_TRUE(IsGrey(grey)) << "cell 2 grey: " << grey.r << "," << grey.g << "," << grey.b;
  // The corner of cell 3 away from the badge keeps its colour.
  EXPECT_TRUE(test::Near(test::PixelAt(shot, c3 + Vec2{-16, 16}), 40, 80, 230, 12)) << "cell 3 in colour";
  // Badge 14 px right of and 14 px above the cell centre (screen y grows down).
  EXPECT_TRUE(test::Near(test::PixelAt(shot, c3 + Vec2{14, -14}), 250, 0, 250, 12)) << "badge drawn";
  EXPECT_TRUE(test::Near(test::PixelAt(shot, c4), 240, 160, 20, 12)) << "cell 4 in colour";
  // Between two cells: the dark background, nothing drawn.
  EXPECT_TRUE(test::Near(test::PixelAt(shot, (c1 + c2) * 0.5f), 20, 20, 20, 12)) << "gap empty";

  // Colour again once enabled with a colour change.
  v->SetItemEnabled(2, true, true);
  dw.harness.Frame();
  Image again = CaptureScreen(dw.world());
  EXPECT_TRUE(test::Near(test::PixelAt(again, c2), 40, 200, 60, 12)) << "cell 2 back in colour";
}

}  // namespace
}  // namespace bs
