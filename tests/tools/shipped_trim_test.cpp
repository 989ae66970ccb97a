// The avatar atlas as the build ships it, against the recipes it came from:
// trimmed rows keep every visible pixel at the same offset from the pivot
// (which is how the sprite rigs and the UI boy place them), "body" keeps its
// canvas, and trimming does save page area.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/art/recipe.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/render/png.h"
#include "tools/content/art.h"


namespace bs::content {
namespace {
namespace fs = std::filesystem;

// A decoded page: straight RGBA, top row first.
struct Page {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  bool empty() const { return w <= 0; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
  static Page Decode(const std::vector<std::uint8_t>& png) {
    Page p;
    Image img = DecodePng(png, "atlas page");
    p.w = img.width;
    p.h = img.height;
    p.rgba = std::move(img.rgba);
    return p;
  }
};

// Parts with lopsided margins; the draw test uses the same ones.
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

// The whole-canvas raster next to what the shipped atlas holds for it.
TEST(ShippedAtlasTrim, AvatarRowsKeepEveryPixelAtItsPivotOffset) {
  const fs::path atlasPath = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / "Atlas" / "avataratlas.ab";
  auto b = Bundle::Open(atlasPath.string(), BundlePrefixLength("avataratlas.ab"));
  ASSERT_NE(b, nullptr) << "the content build did not run";
  std::map<std::string, SpriteRow> rows;
  for (auto& r : b->SpriteRows()) rows[r.name] = r;
  std::map<std::string, Page> pages;
  for (const auto& t : b->Names(AssetKind::Texture))
    if (auto bytes = b->Bytes(AssetKind::Texture, t)) pages[t] = Page::Decode(*bytes);

  std::vector<art::ArtSprite> all;
  art::CollectAvatarArt(all);
  std::vector<const art::ArtSprite*> sample;
  for (std::size_t i = 0; i < all.size(); i += 9) sample.push_back(&all[i]);
  for (const char* name : kParts) sample.push_back(Recipe(all, name));
  sample.push_back(Recipe(all, "body"));
  double wholeArea = 0, shippedArea = 0;
  for (const art::ArtSprite* a : sample) {
    ASSERT_NE(a, nullptr);
    const auto it = rows.find(a->name);
    ASSERT_NE(it, rows.end()) << a->name;
    const SpriteRow& r = it->second;
    const Page& page = pages[r.texture];
    ASSERT_FALSE(page.empty()) << r.texture;
    const RasterSprite whole = Raster(*a);
    wholeArea += double(whole.width) * whole.height;
    shippedArea += double(r.width) * r.height;
    if (a->name == "body") {  // the UI boy fills it by height: it keeps its canvas
      EXPECT_EQ(r.width, whole.width);
      EXPECT_EQ(r.height, whole.height);
    }
    // Canvas pixel (x, y) must be at row pixel (x - dx, y - dy).
    const double dx = double(whole.pivotX) * whole.width - double(r.pivotX) * r.width;
    const double dyUp = double(whole.pivotY) * whole.height - double(r.pivotY) * r.height;
    const double dy = (whole.height - r.height) - dyUp;  // rows count from the top
    const int ix = int(std::lround(dx)), iy = int(std::lround(dy));
    ASSERT_NEAR(dx, ix, 1e-2) << a->name;
    ASSERT_NEAR(dy, iy, 1e-2) << a->name;
    int lost = 0, changed = 0;
    for (int y = 0; y < whole.height; ++y)
      for (int x = 0; x < whole.width; ++x) {
        const std::uint8_t* p = &whole.rgba[(std::size_t(y) * whole.width + x) * 4];
        if (p[3] == 0) continue;
        const int rx = x - ix, ry = y - iy;
        if (rx < 0 || ry < 0 || rx >= int(r.width) || ry >= int(r.height)) {
          ++lost;
          continue;
        }
        const std::uint8_t* q = page.At(int(r.x) + rx, int(r.y) + ry);
        changed += !std::equal(p, p + 4, q);
      }
    EXPECT_EQ(lost, 0) << a->name << ": visible pixels fell outside the row";
    EXPECT_EQ(changed, 0) << a->name << ": pixels differ from the recipe";
  }
  // The point of trimming: the sample takes clearly less page area.
  EXPECT_LT(shippedArea, 0.8 * wholeArea);
}

}  // namespace
}  // namespace bs::content
