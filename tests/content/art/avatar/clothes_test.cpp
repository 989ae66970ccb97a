// Tops, trousers and shoes checked on the assembled figure: each sprite is
// rasterised as the content build does it and placed with its pivot on its
// holder's anchor, as the avatar places it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/art/avatar/rig.h"
#include "content/art/recipe.h"
#include "tools/content/art.h"

namespace {

namespace rig = bs::art::rig;
using bs::art::ArtSprite;

// Alpha of one sprite in figure coordinates (x 0..320, y 0..440).
struct FigureMask {
  static constexpr int kW = 320, kH = 440;
  std::vector<uint8_t> alpha = std::vector<uint8_t>(size_t(kW) * kH, 0);
  bool Opaque(int x, int y) const {
    return x >= 0 && y >= 0 && x < kW && y < kH && alpha[size_t(y) * kW + size_t(x)] > 128;
  }
};

FigureMask PlaceOnFigure(const bs::content::RasterSprite& r, const ArtSprite& s, const rig::Holder& h) {
  FigureMask m;
  const int x0 = int(std::lround(h.ax - s.pivotX * s.width));
  const int y0 = int(std::lround(h.ay - (1 - s.pivotY) * s.height));
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      int fx = x0 + x, fy = y0 + y;
      if (fx < 0 || fy < 0 || fx >= FigureMask::kW || fy >= FigureMask::kH) continue;
      m.alpha[size_t(fy) * FigureMask::kW + size_t(fx)] = r.rgba[(size_t(y) * r.width + size_t(x)) * 4 + 3];
    }
  return m;
}

class ClothesArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    all_ = new std::vector<ArtSprite>;
    bs::art::CollectAvatarArt(*all_);
    for (const auto& s : *all_) byName_[s.name] = &s;
  }
  static void TearDownTestSuite() {
    byName_.clear();
    masks_.clear();
    delete all_;
    all_ = nullptr;
  }

  static const std::vector<ArtSprite>& All() { return *all_; }
  static const ArtSprite* Find(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  // Cached: the cross-combination checks reuse every mask many times.
  static const FigureMask& Mask(const std::string& name, const rig::Holder& h) {
    auto it = masks_.find(name);
    if (it != masks_.end()) return it->second;
    const ArtSprite* s = Find(name);
    if (!s) {
      ADD_FAILURE() << "no sprite " << name;
      return masks_[name];
    }
    return masks_.emplace(name, PlaceOnFigure(bs::content::RasteriseSvg(s->svg, s->name, s->name), *s, h))
        .first->second;
  }

  static std::vector<std::string> Numbered(const std::string& prefix, int last, int extra = 0) {
    std::vector<std::string> v;
    for (int n = 1; n <= last; ++n) v.push_back(prefix + std::to_string(n));
    if (extra) v.push_back(prefix + std::to_string(extra));
    return v;
  }
  // Picker cells ask for items from 1 up; going back to normal dress asks for
  // top_1000, pants_1000 and shoes_1.
  static std::vector<std::string> Tops() { return Numbered("top_", 27, 1000); }
  static std::vector<std::string> Pants() { return Numbered("pants_", 25, 1000); }
  static std::vector<std::string> Shoes() { return Numbered("shoes_", 33); }

 private:
  static std::vector<ArtSprite>* all_;
  static std::map<std::string, const ArtSprite*> byName_;
  static std::map<std::string, FigureMask> masks_;
};
std::vector<ArtSprite>* ClothesArt::all_ = nullptr;
std::map<std::string, const ArtSprite*> ClothesArt::byName_;
std::map<std::string, FigureMask> ClothesArt::masks_;

// A missing name leaves the part empty in the game; a doubled one makes the
// atlas lookup ambiguous; a misspelt one ("top1_b") is never looked up.
TEST_F(ClothesArt, EveryNameTheWardrobeAsksForExistsExactlyOnce) {
  std::vector<std::string> tops = Tops();
  for (const auto& t : Tops()) tops.push_back(t + "_b");
  const std::pair<const char*, std::vector<std::string>> families[] = {
      {"tops", tops}, {"pants", Pants()}, {"shoes", Shoes()}};
  std::map<std::string, int> count;
  for (const auto& s : All()) ++count[s.name];
  for (const auto& [family, names] : families) {
    const std::set<std::string> expected(names.begin(), names.end());
    for (const auto& name : names) EXPECT_EQ(count[name], 1) << name;
    for (const auto& s : All()) {
      if (s.family != family) continue;
      EXPECT_TRUE(expected.count(s.name)) << "unexpected sprite " << s.name << " in " << family;
      EXPECT_EQ(s.group, "avatar") << s.name;
    }
  }
}

// Each sprite sits on its holder's canvas with its pivot on the anchor, draws
// something, and nothing of it is cut off by the canvas edge.
TEST_F(ClothesArt, SpritesRasteriseWholeOnTheirHolderCanvas) {
  const std::pair<const char*, const rig::Holder*> families[] = {
      {"tops", &rig::kTop}, {"pants", &rig::kPants}, {"shoes", &rig::kShoes}};
  for (const auto& [family, holder] : families) {
    int seen = 0;
    for (const auto& s : All()) {
      if (s.family != family) continue;
      ++seen;
      EXPECT_EQ(s.width, int(holder->box.w)) << s.name;
      EXPECT_EQ(s.height, int(holder->box.h)) << s.name;
      EXPECT_NEAR(holder->box.x + s.pivotX * s.width, holder->ax, 0.01) << s.name;
      EXPECT_NEAR(holder->box.y + (1 - s.pivotY) * s.height, holder->ay, 0.01) << s.name;
      bs::content::RasterSprite r;
      ASSERT_NO_THROW(r = bs::content::RasteriseSvg(s.svg, s.name, s.name)) << s.name;
      ASSERT_EQ(r.width, s.width);
      ASSERT_EQ(r.height, s.height);
      int opaque = 0, edge = 0;
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          bool on = r.rgba[(size_t(y) * r.width + size_t(x)) * 4 + 3] > 128;
          opaque += on;
          if (on && (x == 0 || y == 0 || x == r.width - 1 || y == r.height - 1)) ++edge;
        }
      EXPECT_GT(opaque, 300) << s.name << " is (nearly) empty";
      EXPECT_EQ(edge, 0) << s.name << " is clipped by its canvas";
    }
    EXPECT_GT(seen, 0) << family;
  }
}

// Tops are drawn over the body: they must hide the chest and shoulders but not
// the hands hanging beside the hips.
TEST_F(ClothesArt, TopsCoverTheChestAndLeaveTheHandsFree) {
  const std::pair<int, int> covered[] = {{160, 220}, {160, 250}, {126, 230}, {194, 230},
                                         {124, 290}, {196, 290}, {160, 296}};
  const std::pair<int, int> hands[] = {{102, 284}, {218, 284}, {102, 290}, {218, 290}, {100, 297}, {220, 297}};
  for (const auto& top : Tops()) {
    const FigureMask& m = Mask(top, rig::kTop);
    for (auto [x, y] : covered) EXPECT_TRUE(m.Opaque(x, y)) << top << " leaves skin at " << x << "," << y;
    for (auto [x, y] : hands) EXPECT_FALSE(m.Opaque(x, y)) << top << " covers the hand at " << x << "," << y;
  }
}

// The back layer is drawn behind the body. Below the shoulders it must hide
// behind the front layer and the body, or it shows as a misplaced second
// shirt; only a cape hangs out on purpose.
TEST_F(ClothesArt, BackLayerLinesUpBehindTheFront) {
  const FigureMask& body = Mask("body", rig::kBody);
  const std::set<std::string> capes = {"top_21"};
  for (const auto& top : Tops()) {
    const FigureMask& front = Mask(top, rig::kTop);
    const FigureMask& back = Mask(top + "_b", rig::kTop);
    int backPixels = 0, showing = 0;
    for (int y = 224; y < FigureMask::kH; ++y)
      for (int x = 0; x < FigureMask::kW; ++x) {
        if (!back.Opaque(x, y)) continue;
        ++backPixels;
        if (!front.Opaque(x, y) && !body.Opaque(x, y)) ++showing;
      }
    ASSERT_GT(backPixels, 0) << top << "_b is empty below the shoulders";
    if (capes.count(top))
      EXPECT_GT(showing, 500) << top << " should show its cape";
    else
      EXPECT_LT(showing, backPixels / 100 + 20) << top << "_b pokes out behind the front";
  }
}

// Whatever top goes with whatever trousers, no skin shows at the waist.
TEST_F(ClothesArt, NoGapAtTheWaistForAnyTopAndTrousers) {
  for (const auto& top : Tops()) {
    const FigureMask& t = Mask(top, rig::kTop);
    for (const auto& pants : Pants()) {
      const FigureMask& p = Mask(pants, rig::kPants);
      int gaps = 0;
      for (int y = 282; y <= 306; ++y)
        for (int x = 124; x <= 196; ++x)
          if (!t.Opaque(x, y) && !p.Opaque(x, y)) ++gaps;
      EXPECT_EQ(gaps, 0) << top << " + " << pants;
    }
  }
}

// Shoes cover the leg ends; full-length trousers reach down into every shoe
// with no bare ankle; trouser legs stay apart at the hem like the legs do.
TEST_F(ClothesArt, TrousersAndShoesMeetAtTheAnkle) {
  const int legX[] = {int(rig::kHeadX - rig::kLegDx), int(rig::kHeadX + rig::kLegDx)};
  for (const auto& shoe : Shoes()) {
    const FigureMask& s = Mask(shoe, rig::kShoes);
    for (int x : legX)
      for (int y : {412, 418, 424}) EXPECT_TRUE(s.Opaque(x, y)) << shoe << " leaves the leg end bare at " << x << "," << y;
  }
  for (const auto& pants : Pants()) {
    const FigureMask& p = Mask(pants, rig::kPants);
    int hem = 0;
    for (int y = 0; y < FigureMask::kH; ++y)
      if (p.Opaque(legX[0], y)) hem = y;
    ASSERT_GT(hem, 320) << pants;
    EXPECT_FALSE(p.Opaque(int(rig::kHeadX), hem - 3)) << pants << " has its legs fused at the hem";
    if (hem < 390) continue;  // shorts: the legs show by design
    for (const auto& shoe : Shoes()) {
      const FigureMask& s = Mask(shoe, rig::kShoes);
      int bare = 0;
      for (int x : legX)
        for (int y = 380; y <= 422; ++y) bare += !p.Opaque(x, y) && !s.Opaque(x, y);
      EXPECT_EQ(bare, 0) << pants << " + " << shoe << " shows the ankle";
    }
  }
}

}  // namespace
