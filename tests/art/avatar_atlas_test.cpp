// The avatar atlas as the game ships it (the build tree's app folder): every
// sprite name the avatar looks up is in it, written out here from the naming
// rules rather than taken from the recipes, and each one shows something that
// is not cut off by its canvas. "No item" (number 0) of an optional category
// must find nothing. The pieces drawn under a hair layer (hats 11, 12 and 20,
// earrings) must still show on every hair style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/art/avatar/rig.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/render/png.h"


namespace bs {
namespace {
namespace fs = std::filesystem;

const fs::path kAtlas = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle" / "Atlas" / "avataratlas.ab";

std::string S(int n) { return std::to_string(n); }

// Categories whose sprite names are the key-specific stem plus the item number.
struct Numbered {
  const char* stem;  // "hat_" + n
  int count;         // items 1..count
  bool optional;     // item 0 means "none" and must find no sprite
};
constexpr Numbered kNumbered[] = {
    {"eyebrow_", 24, false}, {"lip_", 20, false},      {"nose", 17, false},     {"face_", 9, false},
    {"facedecor_", 24, true}, {"earrings_", 35, true}, {"necklace_", 30, true}, {"hat_", 25, true},
    {"glasses_", 18, true},
};
constexpr int kEyes = 15;
constexpr const char* kEyeParts[] = {"_1", "_2", "_3", "_4", "_close", "_close1"};
constexpr int kHairStyles = 18;
constexpr int kHairColours = 12;  // the makeup screen's hair colour buttons
// What SetNormalDress shows.
constexpr const char* kNormalDress[] = {"face_1", "eyebrow_8", "lip_3", "nose1", "hair18_8"};

std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names;
  for (const auto& c : kNumbered)
    for (int n = 1; n <= c.count; ++n) names.push_back(c.stem + S(n));
  for (int n = 1; n <= kEyes; ++n)
    for (const char* part : kEyeParts) names.push_back("eye" + S(n) + part);
  for (int h = 1; h <= kHairStyles; ++h)
    for (int c = 1; c <= kHairColours; ++c) {
      names.push_back("hair" + S(h) + "_" + S(c));
      names.push_back("hair" + S(h) + "_" + S(c) + "_f");
    }
  for (const char* n : kNormalDress) names.push_back(n);
  return names;
}

/// One sprite cut out of its atlas page: straight RGBA, top row first.
struct Cut {
  SpriteRow row;
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  std::uint8_t Alpha(int x, int y) const { return rgba[(std::size_t(y) * w + x) * 4 + 3]; }
};

constexpr std::uint8_t kSolid = 128;

class AvatarAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sprites_.clear();
    rowNames_.clear();
    auto b = Bundle::Open(kAtlas.string(), BundlePrefixLength(kAtlas.filename().string()));
    if (!b) return;
    const auto rows = b->SpriteRows();
    for (const auto& r : rows) rowNames_.push_back(r.name);
    for (const auto& tex : b->Names(AssetKind::Texture)) {
      const auto png = b->Bytes(AssetKind::Texture, tex);
      if (!png) continue;
      const Image page = DecodePng(*png, tex);
      if (page.empty()) continue;
      const int w = page.width, h = page.height;
      const std::uint8_t* px = page.rgba.data();
      for (const auto& r : rows) {
        if (r.texture != tex || r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h) continue;
        Cut c{r, int(r.width), int(r.height), {}};
        c.rgba.resize(std::size_t(c.w) * c.h * 4);
        for (int y = 0; y < c.h; ++y)
          std::copy_n(px + ((std::size_t(r.y) + y) * w + std::size_t(r.x)) * 4, std::size_t(c.w) * 4,
                      c.rgba.begin() + std::ptrdiff_t(std::size_t(y) * c.w * 4));
        sprites_.emplace(r.name, std::move(c));
      }
    }
  }

  void SetUp() override { ASSERT_FALSE(sprites_.empty()) << "no readable avatar atlas at " << kAtlas; }

  static const Cut* Find(const std::string& name) {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
  }

  // Placement of a sprite whose pivot sits on the holder anchor (ax, ay) of the
  // figure drawing (y down): the figure position of its top-left pixel.
  struct Placed {
    const Cut* cut;
    int x0, y0;
  };
  static Placed Place(const Cut& c, const art::rig::Holder& h) {
    return {&c, int(std::lround(h.ax - c.row.pivotX * c.w)), int(std::lround(h.ay - (1 - c.row.pivotY) * c.h))};
  }

  // Solid pixels of `under` that no solid pixel of a layer drawn above covers.
  static int Visible(const Placed& under, const std::vector<Placed>& above) {
    int visible = 0;
    for (int y = 0; y < under.cut->h; ++y)
      for (int x = 0; x < under.cut->w; ++x) {
        if (under.cut->Alpha(x, y) < kSolid) continue;
        const int fx = under.x0 + x, fy = under.y0 + y;
        bool covered = false;
        for (const auto& a : above) {
          const int lx = fx - a.x0, ly = fy - a.y0;
          if (lx >= 0 && ly >= 0 && lx < a.cut->w && ly < a.cut->h && a.cut->Alpha(lx, ly) >= kSolid) {
            covered = true;
            break;
          }
        }
        if (!covered) ++visible;
      }
    return visible;
  }

  static int Solid(const Cut& c) {
    int n = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) n += c.Alpha(x, y) >= kSolid;
    return n;
  }

  static inline std::map<std::string, Cut> sprites_;
  static inline std::vector<std::string> rowNames_;
};

TEST_F(AvatarAtlas, HoldsEverySpriteTheAvatarLooksUp) {
  std::vector<std::string> missing;
  for (const auto& name : ExpectedNames())
    if (!Find(name)) missing.push_back(name);
  std::string list;
  for (std::size_t i = 0; i < missing.size() && i < 40; ++i) list += " " + missing[i];
  EXPECT_TRUE(missing.empty()) << missing.size() << " sprite names missing from " << kAtlas << ":" << list;
}

TEST_F(AvatarAtlas, NoItemOfAnOptionalCategoryFindsNothing) {
  for (const auto& c : kNumbered) {
    if (c.optional) {
      EXPECT_EQ(Find(std::string(c.stem) + "0"), nullptr) << c.stem << "0 would show for 'none'";
    }
  }
}

TEST_F(AvatarAtlas, SpriteNamesAreUnique) {
  std::vector<std::string> names = rowNames_;
  std::sort(names.begin(), names.end());
  const auto dup = std::adjacent_find(names.begin(), names.end());
  EXPECT_EQ(dup, names.end()) << "two sprites named " << (dup == names.end() ? "" : *dup);
}

TEST_F(AvatarAtlas, EverySpriteShowsSomethingInsideItsCanvas) {
  for (const auto& name : ExpectedNames()) {
    const Cut* c = Find(name);
    if (!c) continue;  // reported by HoldsEverySpriteTheAvatarLooksUp
    // Small parts (a nose dot, a stud) are a few dozen pixels; an empty or
    // broken recipe rasterises to nothing.
    EXPECT_GE(Solid(*c), 20) << name << " is (nearly) blank";
    int edge = 0;
    for (int x = 0; x < c->w; ++x) edge += (c->Alpha(x, 0) >= kSolid) + (c->Alpha(x, c->h - 1) >= kSolid);
    for (int y = 0; y < c->h; ++y) edge += (c->Alpha(0, y) >= kSolid) + (c->Alpha(c->w - 1, y) >= kSolid);
    EXPECT_EQ(edge, 0) << name << " is cut off by its " << c->w << "x" << c->h << " canvas";
  }
}

// Hats 11 and 12 are drawn just under the front hair, hat 20 just under the
// back hair layer (and so under the face, body and front hair too).
TEST_F(AvatarAtlas, HatsWornUnderHairStillShowOnEveryHairStyle) {
  namespace rig = art::rig;
  const Cut* face = Find("face_1");
  const Cut* body = Find("body");
  ASSERT_TRUE(face && body);
  struct Case {
    int hat;
    bool underBackHair;
  };
  for (const Case c : {Case{11, false}, Case{12, false}, Case{20, true}}) {
    const Cut* hat = Find("hat_" + S(c.hat));
    ASSERT_NE(hat, nullptr) << c.hat;
    for (int h = 1; h <= kHairStyles; ++h) {
      const Cut* front = Find("hair" + S(h) + "_1");
      const Cut* back = Find("hair" + S(h) + "_1_f");
      ASSERT_TRUE(front && back) << h;
      std::vector<Placed> above{Place(*front, rig::kHair)};
      if (c.underBackHair)
        for (const Placed& p : {Place(*back, rig::kHairBack), Place(*face, rig::kFace), Place(*body, rig::kBody)})
          above.push_back(p);
      const int shown = Visible(Place(*hat, rig::kHat), above);
      // A clearly readable piece at phone size: well over a 30 x 30 px patch.
      EXPECT_GE(shown, 1200) << "hat_" << c.hat << " all but hidden by hair " << h << " (" << shown << " px show)";
    }
  }
}

TEST_F(AvatarAtlas, EarringsShowBelowEveryHairStyle) {
  namespace rig = art::rig;
  for (int n = 1; n <= 35; ++n) {
    const Cut* e = Find("earrings_" + S(n));
    ASSERT_NE(e, nullptr) << n;
    const int own = Solid(*e);
    for (int h = 1; h <= kHairStyles; ++h) {
      const Cut* front = Find("hair" + S(h) + "_1");
      ASSERT_NE(front, nullptr) << h;
      const int shown = Visible(Place(*e, rig::kEarrings), {Place(*front, rig::kHair)});
      EXPECT_GE(shown * 10, own * 7) << "earrings_" << n << " mostly hidden by hair " << h << ": " << shown << " of "
                                     << own << " px show";
    }
  }
}

}  // namespace
}  // namespace bs
