// The shared UI kit as the game ships it (the build's app/ folder): every
// sprite the screens use is in the built ui atlas and drawn the way the kit promises (inside its canvas,
// inked outline, sliced art with a plain centre), sprites named by the common
// templates and particle effects exist in a Common atlas, and the price label
// template lands on the cream tag of the gold and heart lock badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "engine/render/png.h"
#include "tests/engine/ui/ui_fixture.h"

namespace bs {
namespace {
namespace fs = std::filesystem;

/// One sprite cut out of its atlas page: straight RGBA, top row first.
struct Cut {
  SpriteRow row;
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
};

class UiKit : public ::testing::Test {
 protected:
  static fs::path BundleDir() { return fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle"; }
  /// A built bundle by its catalogue name ("Atlas/uiatlas.ab").
  static std::unique_ptr<Bundle> Open(const std::string& name) {
    const std::string file = name.substr(name.rfind('/') + 1);
    return Bundle::Open((BundleDir() / name).string(), BundlePrefixLength(file));
  }
  /// Every sprite of an atlas bundle with its pixels.
  static std::map<std::string, Cut> Sprites(Bundle& b) {
    std::map<std::string, Cut> out;
    const auto rows = b.SpriteRows();
    for (const auto& tex : b.Names(AssetKind::Texture)) {
      const auto png = b.Bytes(AssetKind::Texture, tex);
      if (!png) continue;
      const Image page = DecodePng(*png);
      if (page.empty()) continue;
      for (const auto& r : rows) {
        if (r.texture != tex || r.x + r.width > page.width || r.y + r.height > page.height) continue;
        Cut c{r, int(r.width), int(r.height), {}};
        c.rgba.resize(std::size_t(c.w) * c.h * 4);
        for (int y = 0; y < c.h; ++y)
          std::copy_n(page.At(int(r.x), int(r.y) + y), std::size_t(c.w) * 4,
                      c.rgba.begin() + std::ptrdiff_t(std::size_t(y) * c.w * 4));
        out.emplace(r.name, std::move(c));
      }
    }
    return out;
  }
};

// What each kit sprite promises:
//   Art      drawn inside its canvas, with the kit's ink outline;
//   Sliced   the same, plus 9-slice borders around a plain centre;
//   Fill     bar fills and backdrops: meant to be cropped or stretched edge to edge;
//   Particle inside its canvas, no outline required.
enum class Kind { Art, Sliced, Fill, Particle };
struct Use {
  const char* name;
  Kind kind;
};
constexpr Use kScreenSprites[] = {
    // wide and round buttons
    {"btn_green", Kind::Sliced}, {"btn_pink", Kind::Sliced}, {"btn_blue", Kind::Sliced},
    {"btn_yellow", Kind::Sliced}, {"btn_orange", Kind::Sliced}, {"btn_purple", Kind::Sliced},
    {"btn_small_yellow", Kind::Sliced}, {"btn_small_green", Kind::Sliced}, {"btn_small_pink", Kind::Sliced},
    {"btn_round_green", Kind::Art}, {"btn_round_pink", Kind::Art}, {"btn_round_blue", Kind::Art},
    {"btn_round_yellow", Kind::Art}, {"btn_round_purple", Kind::Art},
    {"btn_play", Kind::Art}, {"btn_back", Kind::Art}, {"btn_home", Kind::Art}, {"btn_close", Kind::Art},
    {"btn_next", Kind::Art}, {"btn_settings", Kind::Art}, {"btn_ok", Kind::Art}, {"btn_plus", Kind::Art},
    {"btn_minus", Kind::Art}, {"btn_sound_on", Kind::Art}, {"btn_sound_off", Kind::Art},
    {"btn_music_on", Kind::Art}, {"btn_music_off", Kind::Art}, {"btn_voice_on", Kind::Art},
    {"btn_voice_off", Kind::Art}, {"btn_camera", Kind::Art}, {"btn_download", Kind::Art},
    {"btn_save", Kind::Art}, {"btn_delete", Kind::Art}, {"btn_ad", Kind::Art},
    // panels and pop-up frames
    {"panel", Kind::Sliced}, {"panel_blue", Kind::Sliced}, {"panel_yellow", Kind::Sliced},
    {"panel_slot", Kind::Sliced}, {"panel_counter", Kind::Sliced}, {"popup_frame", Kind::Sliced},
    {"popup_title", Kind::Sliced}, {"popup_dim", Kind::Fill},
    // counters and other icons
    {"icon_coin", Kind::Art}, {"icon_heart", Kind::Art}, {"icon_star", Kind::Art}, {"icon_ad", Kind::Art},
    {"icon_lock", Kind::Art}, {"icon_gift", Kind::Art},
    // lock badges: gold, hearts, advert
    {"lock_gold", Kind::Art}, {"lock_heart", Kind::Art}, {"lock_ad", Kind::Art},
    // bars; the transition screen's "progress/fill" and "progress/heart"
    {"bar_track", Kind::Sliced}, {"bar_fill", Kind::Fill}, {"bar_fill_pink", Kind::Fill},
    {"bar_fill_yellow", Kind::Fill}, {"progress_track", Kind::Sliced}, {"progress_fill", Kind::Fill},
    {"progress_heart", Kind::Art},
    // marks
    {"tick", Kind::Art}, {"mark_current", Kind::Art}, {"select_marker", Kind::Sliced}, {"select_arrow", Kind::Art},
    // particles
    {"sparkle", Kind::Particle}, {"particle_star", Kind::Particle}, {"particle_heart", Kind::Particle},
    {"confetti_1", Kind::Particle}, {"confetti_2", Kind::Particle}, {"confetti_3", Kind::Particle},
    {"confetti_4", Kind::Particle},
};

bool Near(const std::uint8_t* a, const std::uint8_t* b, int tol) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > tol) return false;
  return true;
}

// The first pixel where stretching the centre band would change the picture,
// or an empty text when the centre is plain: across the column band every row
// repeats one colour, down the row band every column does. An axis with both
// borders 0 is not sliced (it scales whole), so it has no band to check.
std::string CentreFault(const Cut& c) {
  const int l = int(c.row.border[0]), b = int(c.row.border[1]), r = int(c.row.border[2]), t = int(c.row.border[3]);
  constexpr int kTol = 6;  // antialiasing noise
  if (l + r > 0)
    for (int y = 0; y < c.h; ++y)
      for (int x = l + 1; x < c.w - r; ++x)
        if (!Near(c.At(x, y), c.At(l, y), kTol)) return "row " + std::to_string(y) + " at x " + std::to_string(x);
  if (t + b > 0)
    for (int x = 0; x < c.w; ++x)
      for (int y = t + 1; y < c.h - b; ++y)
        if (!Near(c.At(x, y), c.At(x, t), kTol)) return "column " + std::to_string(x) + " at y " + std::to_string(y);
  return {};
}

TEST_F(UiKit, AtlasHoldsEveryScreenSpriteDrawnAsTheKitPromises) {
  auto b = Open("Atlas/uiatlas.ab");
  ASSERT_NE(b, nullptr);
  const auto sprites = Sprites(*b);
  for (const auto& use : kScreenSprites) {
    SCOPED_TRACE(use.name);
    const auto it = sprites.find(use.name);
    ASSERT_NE(it, sprites.end()) << "missing from uiatlas.ab";
    const Cut& c = it->second;
    ASSERT_GT(c.w, 0);
    ASSERT_GT(c.h, 0);

    int solid = 0, ink = 0;
    const std::uint8_t kInkRgb[] = {0x3b, 0x2a, 0x5a};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const std::uint8_t* p = c.At(x, y);
        if (p[3] < 200) continue;
        ++solid;
        if (std::abs(p[0] - kInkRgb[0]) + std::abs(p[1] - kInkRgb[1]) + std::abs(p[2] - kInkRgb[2]) < 40) ++ink;
      }
    // A recipe librsvg half-ignored comes out blank or nearly so.
    EXPECT_GT(solid, c.w * c.h / 10) << "mostly empty";

    if (use.kind != Kind::Fill) {
      // Paint touching the canvas edge means the art was cut off.
      for (int x = 0; x < c.w; ++x) {
        EXPECT_LE(c.At(x, 0)[3], 128) << "cut at the top, x " << x;
        EXPECT_LE(c.At(x, c.h - 1)[3], 128) << "cut at the bottom, x " << x;
      }
      for (int y = 0; y < c.h; ++y) {
        EXPECT_LE(c.At(0, y)[3], 128) << "cut at the left, y " << y;
        EXPECT_LE(c.At(c.w - 1, y)[3], 128) << "cut at the right, y " << y;
      }
    }
    if (use.kind == Kind::Art || use.kind == Kind::Sliced) {
      EXPECT_GT(ink, solid / 50) << "no ink outline";
    }

    const float* e = c.row.border;
    if (use.kind == Kind::Sliced) {
      EXPECT_GT(e[0] + e[1] + e[2] + e[3], 0) << "no 9-slice borders";
      EXPECT_LT(e[0] + e[2], c.w);
      EXPECT_LE(e[1] + e[3], c.h);
      EXPECT_EQ(CentreFault(c), "") << "centre slice is not plain";
    }
  }
}

// Every sprite a common page template or a built-in particle effect names must
// be in an atlas of the Common line: those are the only atlases loaded on
// every screen. A missing one shows as an empty image or a tinted square.
TEST_F(UiKit, SpritesNamedByCommonTemplatesAndParticlesExist) {
  // The Common line of the shipped catalogue, unscrambled.
  std::ifstream info(BundleDir() / "SceneInfor" / "SceneInfor.txt");
  ASSERT_TRUE(info.good());
  std::vector<std::string> commonBundles;
  for (std::string line; std::getline(info, line);) {
    std::istringstream words(line);
    std::string scene;
    if (!(words >> scene) || scene != "Common") continue;
    for (std::string token; words >> token;) commonBundles.push_back(TxtEncryption::Instance().Decrypt(token));
  }
  EXPECT_EQ(std::count(commonBundles.begin(), commonBundles.end(), "Atlas/uiatlas.ab"), 1);
  EXPECT_EQ(std::count(commonBundles.begin(), commonBundles.end(), "Atlas/uikitatlas.ab"), 0);
  std::set<std::string> loaded;
  for (const auto& name : commonBundles) {
    if (name.find("atlas.ab") == std::string::npos) continue;
    LogCapture quiet;
    auto b = Open(name);
    ASSERT_NE(b, nullptr) << name;
    for (const auto& r : b->SpriteRows()) loaded.insert(r.name);
  }

  // "sprite": "name" and "sprites": ["a", "b"] anywhere in a document.
  std::vector<std::string> named;
  auto collect = [&named](const nlohmann::json& j, auto&& self) -> void {
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty()) {
          named.push_back(it->get<std::string>());
        }
        if (it.key() == "sprites" && it->is_array())
          for (const auto& s : *it)
            if (s.is_string()) named.push_back(s.get<std::string>());
        self(*it, self);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) self(v, self);
    }
  };
  const fs::path src = fs::path(BS_SOURCE_DIR) / "content";
  for (const fs::path& dir : {src / "templates" / "common", src / "particles"}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().extension() != ".json") continue;
      std::ifstream f(e.path());
      const auto j = nlohmann::json::parse(f, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << e.path();
      named.clear();
      collect(j, collect);
      for (const auto& n : named) EXPECT_TRUE(loaded.count(n)) << e.path().filename() << " names \"" << n << "\"";
    }
  }
}

// The price label: the lock code clones "txt" under a cell's lock badge at
// scale 1 and anchored position (40, 0), and writes the price as its text.
TEST_F(UiKit, PriceLabelTemplateReadsOnTheBadgeTag) {
  auto prefabs = Open("Prefabs/commonprefabs.ab");
  ASSERT_NE(prefabs, nullptr);
  const auto doc = prefabs->Template("txt");
  ASSERT_TRUE(doc.has_value()) << "no template \"txt\" in commonprefabs.ab";
  auto atlas = Open("Atlas/uiatlas.ab");
  ASSERT_NE(atlas, nullptr);
  const auto sprites = Sprites(*atlas);

  RegisterUiComponents();
  test::UiWorld ui;
  const auto tmpl = std::make_shared<const Template>("txt", *doc);

  struct Case {
    const char* badge;
    const char* price;  // the longest prices the wardrobe table asks
  };
  const Case cases[] = {{"lock_gold", "1200"}, {"lock_heart", "150"}, {"lock_gold", "80"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.badge) + " " + c.price);
    const auto badgeIt = sprites.find(c.badge);
    ASSERT_NE(badgeIt, sprites.end());
    const Cut& badge = badgeIt->second;
    // The badge as a cell shows it: an image at its native size.
    RectTransform* lockRt = ui.Rect("lock", nullptr, {0, 0}, {float(badge.w), float(badge.h)});

    LogCapture log;
    GameObject* label = Instantiate(ui.world(), tmpl, &lockRt->gameObject().transform());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    auto* rt = label->GetComponent<RectTransform>();
    auto* text = label->GetComponent<Text>();
    ASSERT_NE(rt, nullptr);
    ASSERT_NE(text, nullptr) << "the price is written to the root's Text";
    EXPECT_FALSE(text->raycastTarget) << "the label must not take the cell's taps";
    EXPECT_TRUE(label->activeSelf());

    label->transform().setLocalScale({1, 1, 1});
    rt->anchoredPosition = {40, 0};
    text->SetText(c.price);
    EXPECT_EQ(text->text, c.price);

    // The price fits its label at a size a child can read on a phone.
    const int size = text->ResolvedFontSize();
    EXPECT_GE(size, 18);
    TextStyle style{Text::ResolveFont(text->font), size, Color::White(), text->bold};
    const Vec2 ink = FontLibrary::Get().MeasureText(style, c.price);
    const Vec2 box = rt->size();
    EXPECT_LE(ink.x, box.x + 0.5f);
    EXPECT_LE(ink.y, box.y + 0.5f);
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    // Where the text lands on the badge picture (badge pixels, y down): the
    // label's centre relative to the badge centre, the text box around it.
    const Vec2 centre = rt->LocalPositionInParent();
    const float cx = badge.w / 2.f + centre.x, cy = badge.h / 2.f - centre.y;
    int checked = 0;
    for (int y = int(cy - ink.y / 2); y < int(cy + ink.y / 2); ++y)
      for (int x = int(cx - ink.x / 2); x < int(cx + ink.x / 2); ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < badge.w && y < badge.h) << "text leaves the badge at " << x << "," << y;
        const std::uint8_t* p = badge.At(x, y);
        // Opaque and light under dark text: on the cream tag.
        ASSERT_GT(p[3], 240) << "not on the tag at " << x << "," << y;
        ASSERT_GT((p[0] + p[1] + p[2]) / 3, 200) << "dark under the text at " << x << "," << y;
        ++checked;
      }
    EXPECT_GT(checked, 100);
    const Color ink_colour = text->color;
    EXPECT_LT((ink_colour.r + ink_colour.g + ink_colour.b) / 3, 0.4f) << "dark text on a light tag";
    ui.world().Destroy(&lockRt->gameObject());
    ui.h.Frame();
  }
}

}  // namespace
}  // namespace bs
