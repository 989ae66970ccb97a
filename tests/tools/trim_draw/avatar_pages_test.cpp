// The shipped avatar atlas loaded the way the game loads a common atlas: no
// page is decoded until something draws from it, a boy in the default outfit
// decodes exactly the pages holding his parts, and the whole atlas decoded
// fits what the memory budget leaves it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {
namespace fs = std::filesystem;

// The game must stay under 200 MB; the program, GL and the other atlases
// take about 120 MB of that with the start screen drawn.
constexpr std::size_t kAvatarAtlasBudget = std::size_t(80) << 20;

// What a freshly made boy wears (the template's sprites).
const char* const kDefaultBoy[] = {"body",      "shoes_1",   "pants_1000", "top_1000", "top_1000_b",
                                   "face_1",    "eye1_3",    "eye1_2",     "eye1_4",   "eye1_1",
                                   "eyebrow_8", "nose1",     "lip_3",      "hair18_8", "hair18_8_f"};

TEST(AvatarPages, PagesDecodeOnlyWhenABoyWearsThem) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  const fs::path p = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / "Atlas" / "avataratlas.ab";
  auto b = Bundle::Open(p.string(), BundlePrefixLength("avataratlas.ab"));
  ASSERT_NE(b, nullptr) << "the content build did not run";
  std::map<std::string, TextureRef> pages;
  std::size_t total = 0;
  for (const auto& name : b->Names(AssetKind::Texture)) {
    auto bytes = b->Bytes(AssetKind::Texture, name);
    ASSERT_TRUE(bytes) << name;
    TextureRef t = Texture::FromPngBytes(std::move(*bytes), name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->decodePending()) << name << " was decoded before anything drew it";
    total += std::size_t(t->width()) * t->height() * 4;
    pages[name] = t;
  }
  EXPECT_LE(total, kAvatarAtlasBudget) << "the avatar atlas decodes to " << total / (1 << 20) << " MB";

  std::map<std::string, SpriteRow> rows;
  for (auto& r : b->SpriteRows()) rows[r.name] = r;
  test::Harness h;
  test::HeadlessHost().Attach(h.world());
  h.world().setDrawing(true);
  h.world().setScreenSize({1280, 720});
  h.world().CreateObject("Main Camera")->AddComponent<Camera>();
  std::set<std::string> worn;
  for (const char* part : kDefaultBoy) {
    const auto it = rows.find(part);
    ASSERT_NE(it, rows.end()) << part;
    const SpriteRow& r = it->second;
    auto s = std::make_shared<Sprite>();
    s->name = r.name;
    s->texture = pages[r.texture];
    s->rect = Rect{r.x, r.y, r.width, r.height};
    s->pivot = {r.pivotX, r.pivotY};
    s->pixelsPerUnit = r.pixelsPerUnit;
    h.world().CreateObject(part)->AddComponent<SpriteRenderer>()->SetSprite(s);
    worn.insert(r.texture);
  }
  h.Frame();

  std::size_t decoded = 0;
  for (const auto& [name, t] : pages) {
    const bool wanted = worn.count(name) > 0;
    EXPECT_EQ(t->uploaded(), wanted) << name;
    EXPECT_EQ(!t->decodePending(), wanted) << name;
    if (!t->decodePending()) decoded += std::size_t(t->width()) * t->height() * 4;
  }
  std::printf("avatar atlas: %zu pages, %zu MB decoded in all; the default boy decodes %zu pages, %zu MB\n",
              pages.size(), total >> 20, worn.size(), decoded >> 20);
  // Small pages are what keep a screen with one boy from paying for all of them.
  EXPECT_LT(decoded, total / 2);
}

// A random extra the way a scene dresses one: every slot drawn from its
// catalogue range, each item with all of its layers. Grouped by item.
std::map<std::string, std::vector<std::string>> RandomBoy(std::mt19937& rng) {
  auto pick = [&rng](int lo, int hi) { return std::to_string(std::uniform_int_distribution<int>(lo, hi)(rng)); };
  std::map<std::string, std::vector<std::string>> items;
  items["body"] = {"body"};
  const std::string eye = "eye" + pick(1, 15);
  items[eye] = {eye + "_1", eye + "_2", eye + "_3", eye + "_4", eye + "_close", eye + "_close1"};
  const std::string hair = "hair" + pick(1, 9) + "_" + pick(1, 5);
  items[hair] = {hair, hair + "_f"};
  const std::string top = "top_" + pick(1, 27);
  items[top] = {top, top + "_b"};
  const std::pair<const char*, int> singles[] = {{"eyebrow_", 24}, {"lip_", 20},      {"nose", 17},
                                                 {"face_", 9},     {"facedecor_", 24}, {"earrings_", 35},
                                                 {"necklace_", 30}, {"hat_", 25},      {"glasses_", 18},
                                                 {"pants_", 25},   {"shoes_", 33}};
  for (const auto& [stem, last] : singles) {
    const std::string name = stem + pick(1, last);
    items[name] = {name};
  }
  return items;
}

// Which page holds what is fixed by the sprite table, so no drawing is needed:
// each item a random boy wears sits on one page, and he touches at most half
// of the pages.
TEST(AvatarPages, EachItemOfARandomBoyIsOnOnePage) {
  const fs::path p = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / "Atlas" / "avataratlas.ab";
  auto b = Bundle::Open(p.string(), BundlePrefixLength("avataratlas.ab"));
  ASSERT_NE(b, nullptr) << "the content build did not run";
  std::map<std::string, std::string> pageOf;
  std::set<std::string> allPages;
  for (auto& r : b->SpriteRows()) {
    pageOf[r.name] = r.texture;
    allPages.insert(r.texture);
  }
  const unsigned seeds[] = {1, 7, 42, 2024, 31337, 90210};
  for (const unsigned seed : seeds) {
    std::mt19937 rng(seed);
    std::set<std::string> touched;
    for (const auto& [item, sprites] : RandomBoy(rng)) {
      std::set<std::string> itemPages;
      for (const auto& name : sprites) {
        const auto it = pageOf.find(name);
        ASSERT_NE(it, pageOf.end()) << "seed " << seed << ": no sprite " << name;
        itemPages.insert(it->second);
      }
      EXPECT_EQ(itemPages.size(), 1u) << "seed " << seed << ": " << item << " is spread over " << itemPages.size()
                                      << " pages";
      touched.insert(itemPages.begin(), itemPages.end());
    }
    std::printf("random boy (seed %u) touches %zu of %zu pages\n", seed, touched.size(), allPages.size());
    // Items packed with their family share pages; scattered, a boy touches most of them.
    EXPECT_LE(touched.size() * 2, allPages.size()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace bs
