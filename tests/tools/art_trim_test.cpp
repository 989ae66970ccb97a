// Trimming an atlas sprite's transparent margins must not move a single
// visible pixel relative to the sprite's pivot, which is how every trimmed
// sprite is placed (sprite rigs, and UI images sized natively around the
// sprite's own pivot).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/content/art.h"

namespace bs::content {
namespace {

// A w x h canvas, transparent but for an opaque box [bx, bx+bw) x [by, by+bh)
// (rows from the top) whose colour encodes the pixel's canvas position.
RasterSprite Canvas(int w, int h, int bx, int by, int bw, int bh, float px, float py) {
  RasterSprite s;
  s.name = "s";
  s.width = w;
  s.height = h;
  s.pivotX = px;
  s.pivotY = py;
  s.rgba.assign(std::size_t(w) * h * 4, 0);
  for (int y = by; y < by + bh; ++y)
    for (int x = bx; x < bx + bw; ++x) {
      std::uint8_t* p = &s.rgba[(std::size_t(y) * w + x) * 4];
      p[0] = std::uint8_t(x);
      p[1] = std::uint8_t(y);
      p[2] = std::uint8_t(x * 7 + y);
      p[3] = std::uint8_t(128 + (x + y) % 128);
    }
  return s;
}

// Where a sprite's pixel (x, y) (rows from the top) lands, in pixels from the
// pivot, with y up: the quad spans -pivot * size .. (1 - pivot) * size.
struct Spot {
  double x, y;
};
Spot FromPivot(const RasterSprite& s, int x, int y) {
  return {x + 0.5 - double(s.pivotX) * s.width, (s.height - y - 0.5) - double(s.pivotY) * s.height};
}

// Every visible pixel of `whole` appears in `cut` with the same colour and at
// the same offset from the pivot; `cut` shows nothing else.
void ExpectSamePlacement(const RasterSprite& whole, const RasterSprite& cut, const std::string& what) {
  int visible = 0, found = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x) {
      const std::uint8_t* p = &whole.rgba[(std::size_t(y) * whole.width + x) * 4];
      if (p[3] == 0) continue;
      ++visible;
      const Spot at = FromPivot(whole, x, y);
      // The pixel of `cut` whose centre lands on the same spot.
      const double cx = at.x + double(cut.pivotX) * cut.width - 0.5;
      const double cy = cut.height - 0.5 - (at.y + double(cut.pivotY) * cut.height);
      const int ix = int(std::lround(cx)), iy = int(std::lround(cy));
      ASSERT_NEAR(cx, ix, 1e-3) << what;
      ASSERT_NEAR(cy, iy, 1e-3) << what;
      ASSERT_TRUE(ix >= 0 && iy >= 0 && ix < cut.width && iy < cut.height) << what << " lost pixel " << x << "," << y;
      const std::uint8_t* q = &cut.rgba[(std::size_t(iy) * cut.width + ix) * 4];
      ASSERT_TRUE(std::equal(p, p + 4, q)) << what << " pixel " << x << "," << y << " changed";
      ++found;
    }
  int cutVisible = 0;
  for (std::size_t i = 3; i < cut.rgba.size(); i += 4) cutVisible += cut.rgba[i] != 0;
  EXPECT_EQ(found, visible) << what;
  EXPECT_EQ(cutVisible, visible) << what;
}

TEST(AtlasTrim, KeepsEveryVisiblePixelWhereThePivotPutsIt) {
  struct Case {
    const char* what;
    int w, h, bx, by, bw, bh;
    float px, py;
    int keep;
    int expectW, expectH;
  };
  const Case cases[] = {
      {"centred box", 100, 80, 40, 30, 20, 10, 0.5f, 0.5f, 2, 24, 14},
      {"box off to the top right, pivot at the feet", 300, 500, 200, 10, 50, 60, 0.5f, 0.0f, 2, 54, 64},
      {"box in a corner keeps what border there is", 64, 64, 0, 0, 10, 10, 0.3f, 0.7f, 2, 12, 12},
      {"box against the far edges", 64, 64, 54, 60, 10, 4, 0.25f, 0.9f, 2, 12, 6},
      {"single pixel", 50, 50, 17, 33, 1, 1, 0.123f, 0.877f, 2, 5, 5},
      {"no border asked", 40, 30, 5, 6, 7, 8, 0.5f, 0.5f, 0, 7, 8},
      {"pivot inside the cut-away margin", 200, 200, 150, 150, 20, 20, 0.1f, 0.1f, 1, 22, 22},
      {"nothing to cut", 12, 9, 0, 0, 12, 9, 0.5f, 0.5f, 2, 12, 9},
  };
  for (const auto& c : cases) {
    const RasterSprite whole = Canvas(c.w, c.h, c.bx, c.by, c.bw, c.bh, c.px, c.py);
    const RasterSprite cut = TrimMargins(whole, c.keep);
    EXPECT_EQ(cut.name, whole.name) << c.what;
    EXPECT_EQ(cut.width, c.expectW) << c.what;
    EXPECT_EQ(cut.height, c.expectH) << c.what;
    ExpectSamePlacement(whole, cut, c.what);
    // The kept border is fully transparent, so filtering at the quad's edge
    // blends with nothing the untrimmed sprite did not have.
    const int bx0 = std::min(c.keep, c.bx), by0 = std::min(c.keep, c.by);
    for (int y = 0; y < cut.height; ++y)
      for (int x = 0; x < cut.width; ++x) {
        const bool inBox = x >= bx0 && x < bx0 + c.bw && y >= by0 && y < by0 + c.bh;
        EXPECT_EQ(cut.rgba[(std::size_t(y) * cut.width + x) * 4 + 3] != 0, inBox) << c.what << " at " << x << "," << y;
      }
  }
}

TEST(AtlasTrim, LeavesSlicedAndEmptySpritesWhole) {
  RasterSprite sliced = Canvas(60, 40, 10, 10, 20, 10, 0.5f, 0.5f);
  sliced.border[2] = 8;  // 9-slice edges are measured from the canvas sides
  RasterSprite empty = Canvas(30, 20, 0, 0, 0, 0, 0.2f, 0.4f);
  for (const RasterSprite* s : {&sliced, &empty}) {
    const RasterSprite out = TrimMargins(*s);
    EXPECT_EQ(out.width, s->width);
    EXPECT_EQ(out.height, s->height);
    EXPECT_EQ(out.pivotX, s->pivotX);
    EXPECT_EQ(out.pivotY, s->pivotY);
    EXPECT_EQ(out.rgba, s->rgba);
  }
}

// Cuts a row's rectangle out of its page.
RasterSprite CutOut(const AtlasPage& page, const SpriteRow& r) {
  RasterSprite s;
  s.name = r.name;
  s.width = int(r.width);
  s.height = int(r.height);
  s.pivotX = r.pivotX;
  s.pivotY = r.pivotY;
  for (int y = 0; y < s.height; ++y) {
    const std::uint8_t* row = &page.rgba[(std::size_t(int(r.y) + y) * page.width + int(r.x)) * 4];
    s.rgba.insert(s.rgba.end(), row, row + std::size_t(s.width) * 4);
  }
  return s;
}

TEST(AtlasTrim, PackerTrimsOnlyMarkedSpritesAndRowsKeepPlacement) {
  std::vector<RasterSprite> sprites;
  sprites.push_back(Canvas(400, 600, 120, 300, 90, 200, 0.5f, 0.05f));  // a hat-like piece
  sprites.back().name = "a_trimmed";
  sprites.back().trim = true;
  sprites.push_back(Canvas(300, 300, 10, 10, 30, 30, 0.5f, 0.5f));  // drawn into a fixed rect elsewhere
  sprites.back().name = "b_whole";
  sprites.push_back(Canvas(200, 100, 20, 20, 160, 60, 0.5f, 0.5f));
  sprites.back().name = "c_sliced";
  sprites.back().trim = true;
  sprites.back().border[0] = sprites.back().border[2] = 30;
  const auto pages = PackAtlas("g", sprites);
  std::vector<SpriteRow> rows;
  for (const auto& p : pages)
    for (const auto& r : p.rows) {
      rows.push_back(r);
      const RasterSprite* src = nullptr;
      for (const auto& s : sprites)
        if (s.name == r.name) src = &s;
      ASSERT_NE(src, nullptr);
      ExpectSamePlacement(*src, CutOut(p, r), r.name);
    }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].width, 94);
  EXPECT_EQ(rows[0].height, 204);
  EXPECT_EQ(rows[1].width, 300);  // not marked: whole canvas
  EXPECT_EQ(rows[1].pivotX, 0.5f);
  EXPECT_EQ(rows[2].width, 200);  // borders: whole canvas
  EXPECT_EQ(rows[2].border[0], 30);
}

RasterSprite Solid(const std::string& name, int w, int h) {
  RasterSprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  s.rgba.assign(std::size_t(w) * h * 4, 255);
  return s;
}

TEST(AtlasPages, SmallerPagesAreCappedButABigSpriteStillFits) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
    int pageSide;
    int largestPage;
  };
  const Case cases[] = {
      {"many parts into 1024 pages", std::vector<std::pair<int, int>>(30, {300, 400}), 1024, 1024},
      {"a cap that is no power of two rounds up", {{100, 100}, {120, 90}}, 200, 256},
      {"one sprite too big for the cap", {{1500, 300}, {200, 200}}, 1024, 2048},
  };
  for (const auto& c : cases) {
    std::vector<RasterSprite> sprites;
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
      sprites.push_back(Solid("s" + std::to_string(100 + i), c.sizes[i].first, c.sizes[i].second));
    const auto pages = PackAtlas("g", sprites, c.pageSide);
    std::size_t placed = 0;
    int largest = 0;
    for (const auto& p : pages) {
      largest = std::max({largest, p.width, p.height});
      placed += p.rows.size();
    }
    EXPECT_EQ(placed, sprites.size()) << c.what;
    EXPECT_EQ(largest, c.largestPage) << c.what;
  }
  EXPECT_THROW(PackAtlas("g", {Solid("huge", 2046, 10)}, 1024), std::runtime_error);
}

TEST(AtlasPages, PagesShrinkToThePowerOfTwoThatHoldsThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sizes;
    int pageSide;
    int width, height;  // of the first page
  };
  const Case cases[] = {
      {"a wide background", {{1280, 720}}, 2048, 2048, 1024},
      {"a background and logos", {{1280, 720}, {400, 200}, {300, 150}, {200, 200}}, 2048, 2048, 1024},
      {"a tall strip", {{40, 900}}, 2048, 64, 1024},
      {"one small icon", {{10, 10}}, 2048, 16, 16},
      {"padding counts: 60 wide needs 64", {{60, 28}}, 2048, 64, 32},
      {"padding counts: 61 wide needs 128", {{61, 28}}, 2048, 128, 32},
      {"a full page stays whole", {{2044, 2044}}, 2048, 2048, 2048},
  };
  for (const auto& c : cases) {
    std::vector<RasterSprite> sprites;
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
      sprites.push_back(Solid("s" + std::to_string(100 + i), c.sizes[i].first, c.sizes[i].second));
    const auto pages = PackAtlas("g", sprites, c.pageSide);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    const auto& p = pages[0];
    EXPECT_EQ(p.width, c.width) << c.what;
    EXPECT_EQ(p.height, c.height) << c.what;
    ASSERT_EQ(p.rgba.size(), std::size_t(p.width) * p.height * 4) << c.what;
    ASSERT_EQ(p.rows.size(), sprites.size()) << c.what;
    for (const auto& r : p.rows) {
      EXPECT_LE(r.x + r.width, p.width - 2) << c.what << " " << r.name;
      EXPECT_LE(r.y + r.height, p.height - 2) << c.what << " " << r.name;
      // The last pixel of the sprite landed inside the smaller page.
      const std::size_t last = (std::size_t(r.y + r.height - 1) * p.width + std::size_t(r.x + r.width - 1)) * 4;
      EXPECT_EQ(p.rgba[last + 3], 255) << c.what << " " << r.name;
    }
  }
}

// Sprites of different heights in interleaved clusters: packed by height alone
// they would scatter; packed by cluster each cluster lands on one page.
TEST(AtlasPages, ClustersStayOnOnePage) {
  struct Case {
    const char* what;
    int clusters, perCluster;
    int bigW, bigH;  // the first sprite of each cluster; the rest are small
  };
  const Case cases[] = {
      {"hair-like: one tall layer and small colours", 12, 8, 300, 700},
      {"top-like: two halves", 30, 2, 350, 420},
      {"eye-like: six small layers", 40, 6, 120, 90},
  };
  for (const auto& c : cases) {
    std::vector<RasterSprite> sprites;
    std::map<std::string, std::string> clusterOf;
    for (int k = 0; k < c.clusters; ++k)
      for (int i = 0; i < c.perCluster; ++i) {
        const bool big = i == 0;
        sprites.push_back(Solid("s" + std::to_string(i) + "_" + std::to_string(k), big ? c.bigW : 60 + 7 * k % 50,
                                big ? c.bigH : 40 + 13 * i));
        sprites.back().cluster = "family/item" + std::to_string(k);
        clusterOf[sprites.back().name] = sprites.back().cluster;
      }
    std::sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    const auto pages = PackAtlas("g", sprites, 1024);
    std::map<std::string, std::set<std::size_t>> pagesOf;
    std::size_t placed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_LE(std::max(pages[p].width, pages[p].height), 1024) << c.what;
      for (const auto& r : pages[p].rows) pagesOf[clusterOf.at(r.name)].insert(p);
      placed += pages[p].rows.size();
    }
    EXPECT_EQ(placed, sprites.size()) << c.what;
    ASSERT_EQ(pagesOf.size(), std::size_t(c.clusters)) << c.what;
    for (const auto& [cluster, on] : pagesOf) EXPECT_EQ(on.size(), 1u) << c.what << ": " << cluster;
  }
}

TEST(AtlasPages, AClusterTooBigForAPageIsSplitNotLost) {
  std::vector<RasterSprite> sprites;
  for (int i = 0; i < 9; ++i) {
    sprites.push_back(Solid("big" + std::to_string(i), 500, 500));  // four to a 1024 page
    sprites.back().cluster = "a";
  }
  sprites.push_back(Solid("loose", 50, 50));  // no cluster: packed like any other
  sprites.push_back(Solid("small", 30, 30));
  sprites.back().cluster = "b";
  const auto pages = PackAtlas("g", sprites, 1024);
  std::set<std::string> placed;
  for (const auto& p : pages) {
    EXPECT_LE(std::max(p.width, p.height), 1024);
    for (const auto& r : p.rows) EXPECT_TRUE(placed.insert(r.name).second) << r.name << " placed twice";
  }
  EXPECT_EQ(placed.size(), sprites.size());
  EXPECT_EQ(pages.size(), 3u);
}

}  // namespace
}  // namespace bs::content
