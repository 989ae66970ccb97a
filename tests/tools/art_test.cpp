/*
 * Checks the atlas packer and the SVG rasteriser by their results. The packer is fed solid boxes,
 * and its pages are tested for size, padding, overlap and lost sprites. The rasteriser is judged
 * on single pixels, and both must throw on input they cannot handle.
 */
#include "tools/content/art.h"

#include <gtest/gtest.h>

namespace bs::content {
namespace {

RasterSprite Box(const std::string& name, int w, int h) {
  RasterSprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.rgba.assign(std::size_t(w) * h * 4, 255);
  return s;
}

// The comparisons are strict, so boxes exactly `gap` apart pass: with gap 2, one ending at x = 12
// and one starting at 14 do not overlap.
bool Overlap(const SpriteRow& a, const SpriteRow& b, float gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

TEST(Atlas, PacksWithPaddingIntoPowerOfTwoPages) {
  struct Case { int count, w, h; std::size_t minPages; };
  // A 2048 page holds four 1000-pixel squares (2 + 1000 + 2 + 1000 + 2 = 2006 across), so six need
  // two pages. A 2044 square plus 2 on each side fills a page exactly.
  const Case cases[] = {{1, 10, 10, 1}, {40, 50, 30, 1}, {6, 1000, 1000, 2}, {3, 2044, 2044, 3}};
  for (const auto& c : cases) {
    std::vector<RasterSprite> sprites;
    for (int i = 0; i < c.count; ++i) sprites.push_back(Box("s" + std::to_string(i), c.w, c.h));
    const auto pages = PackAtlas("g", sprites);
    ASSERT_GE(pages.size(), c.minPages);
    std::size_t placed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const auto& page = pages[p];
      EXPECT_EQ(page.textureName, "g_atlas" + std::to_string(p));
      // A power of two has a single bit set, so clearing its lowest set bit leaves 0.
      EXPECT_EQ(page.width & (page.width - 1), 0);
      EXPECT_EQ(page.height & (page.height - 1), 0);
      EXPECT_LE(page.width, 2048);
      EXPECT_LE(page.height, 2048);
      EXPECT_EQ(page.rgba.size(), std::size_t(page.width) * page.height * 4);
      for (std::size_t i = 0; i < page.rows.size(); ++i) {
        const auto& r = page.rows[i];
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.width, page.width - 2);
        EXPECT_LE(r.y + r.height, page.height - 2);
        for (std::size_t k = i + 1; k < page.rows.size(); ++k)
          EXPECT_FALSE(Overlap(r, page.rows[k], 2)) << r.name << " " << page.rows[k].name;
        // The pixels landed where the row says.
        EXPECT_EQ(page.rgba[(std::size_t(r.y) * page.width + std::size_t(r.x)) * 4 + 3], 255);
      }
      placed += page.rows.size();
    }
    EXPECT_EQ(placed, std::size_t(c.count));
  }
  // 2046 plus 2 pixels of padding on each side is 2050, over the 2048 limit.
  EXPECT_THROW(PackAtlas("g", {Box("huge", 2046, 10)}), std::runtime_error);
}

TEST(Art, RasterisesSvgAndRefusesBrokenRecipes) {
  const auto s = RasteriseSvg(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect x="10" width="10" height="10" fill="#ff0000" fill-opacity="0.5"/></svg>)",
      "half", "test");
  ASSERT_EQ(s.width, 20);
  ASSERT_EQ(s.height, 10);
  // Row 5, column 2 lies left of the rectangle, which starts at x = 10; column 15 lies inside it.
  const std::uint8_t* left = &s.rgba[(5 * 20 + 2) * 4];
  const std::uint8_t* right = &s.rgba[(5 * 20 + 15) * 4];
  EXPECT_EQ(left[3], 0);
  // Straight alpha: full red at half coverage, not premultiplied dark red.
  EXPECT_NEAR(right[0], 255, 2);
  // Half opacity is 0.5 * 255 = 127.5, and the tolerance absorbs the rounding.
  EXPECT_NEAR(right[3], 128, 2);
  EXPECT_THROW(RasteriseSvg("<svg", "x", "broken"), std::runtime_error);
  EXPECT_THROW(RasteriseSvg(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "x", "no size"), std::runtime_error);
}

}  // namespace
}  // namespace bs::content
