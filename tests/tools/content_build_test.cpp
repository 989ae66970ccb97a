// Runs the real content build into a temporary folder and checks what the
// game relies on: the catalogue, the bundles behind it and the built-in files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/render/png.h"
#include "engine/core/log.h"
#include "tools/content/build.h"


namespace bs::content {
namespace {
namespace fs = std::filesystem;

// Runs the real content build once into a temporary folder named after the process, then lets each
// fixture test read the result back from disk. SetUpTestSuite keeps the outcome of BuildAll in
// ok_, and the fixture tests assert it first, so a failed build stops them before they look at
// half-written files. They only read below out_, so they can run in any order, and
// TearDownTestSuite removes the folder. The last test needs no build: it hands catalogue text
// straight to ParseCatalogue and BundleGroup.
class BuiltContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = fs::temp_directory_path() / ("bs_content_" + std::to_string(::getpid()));
    // Process ids are reused, so stale files of an earlier run could otherwise pass for output of
    // this build.
    fs::remove_all(out_);
    ok_ = BuildAll(std::string(BS_SOURCE_DIR) + "/content", out_.string());
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  // Reads raw bytes, so binary files come back unchanged. A file that cannot be opened gives an
  // empty string and no error, which callers notice only through their own checks.
  static std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Static because gtest makes a new fixture object for each test, while the built folder has to
  // outlive them all.
  static inline fs::path out_;
  static inline bool ok_ = false;
};

// Walks the built catalogue, where each line is a scene name in clear text followed by scrambled
// bundle names. Each name is decrypted and its bundle opened from disk, so the catalogue, the
// scrambling and the bundle files are checked against one another.
TEST_F(BuiltContent, EveryCatalogueTokenNamesABundleAfterExactlyL) {
  ASSERT_TRUE(ok_);
  const auto& enc = TxtEncryption::Instance();
  const fs::path dir = out_ / "StreamingAssets" / "AssetBundle";
  std::istringstream lines(ReadText(dir / "SceneInfor" / "SceneInfor.txt"));
  std::set<std::string> scenes;
  int bundles = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string scene;
    ASSERT_TRUE(static_cast<bool>(words >> scene)) << "empty line";
    scenes.insert(scene);
    bool hasTemplates = false;
    for (std::string token; words >> token;) {
      const std::string name = enc.Decrypt(token);
      ASSERT_NE(name, token) << "not scrambled: " << token;
      ASSERT_EQ(name.find(".."), std::string::npos);
      // Keeps the part after the last slash: "Atlas/uiatlas.ab" gives "uiatlas.ab". Without a
      // slash rfind returns npos, and adding 1 wraps to 0, so the whole name is kept.
      const std::string file = name.substr(name.rfind('/') + 1);
      const std::size_t L = BundlePrefixLength(file);
      // The prefix length depends on the file name alone, without its folder: the length of the
      // scrambled name plus that of the clear one.
      ASSERT_EQ(L, enc.Encrypt(file).size() + file.size());
      LogCapture quiet;
      auto b = Bundle::Open((dir / name).string(), L);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->name(), file);
      // One byte less must not open, which proves that L is the exact offset and not merely one of
      // several that work.
      EXPECT_EQ(Bundle::Open((dir / name).string(), L - 1), nullptr) << name;
      // The search is case-sensitive, so in "Prefabs/startprefabs.ab" it is the file name that
      // matches, not the folder.
      hasTemplates = hasTemplates || name.find("prefabs") != std::string::npos;
      ++bundles;
    }
    // The common set may consist of atlases alone, but a scene without a template bundle would
    // have nothing to show.
    if (scene != "Common") {
      EXPECT_TRUE(hasTemplates) << scene;
    }
  }
  // Every line of the clear-text catalogue made it, the common set and the
  // first scene the game opens among them.
  std::set<std::string> source;
  std::istringstream clear(ReadText(fs::path(BS_SOURCE_DIR) / "content" / "catalogue.txt"));
  for (std::string line; std::getline(clear, line);) {
    std::istringstream words(line);
    std::string first;
    // A blank line yields no word, so the test on first[0] is reached only when there is a
    // character to look at.
    if (words >> first && first[0] != '#') source.insert(first);
  }
  // Comparing whole sets catches both a lost scene and an extra one; order and repeated names do
  // not matter here.
  EXPECT_EQ(scenes, source);
  EXPECT_TRUE(scenes.count("Common"));
  EXPECT_TRUE(scenes.count("start"));
  EXPECT_GE(bundles, 3);
}

TEST_F(BuiltContent, UiAtlasHoldsDrawnSpritesInsideItsTextures) {
  ASSERT_TRUE(ok_);
  const fs::path path = out_ / "StreamingAssets" / "AssetBundle" / "Atlas" / "uiatlas.ab";
  auto b = Bundle::Open(path.string(), BundlePrefixLength("uiatlas.ab"));
  ASSERT_NE(b, nullptr);
  const auto rows = b->SpriteRows();
  std::set<std::string> names;
  for (const auto& r : rows) names.insert(r.name);
  for (const char* n : {"btn_green", "btn_pink", "btn_blue", "btn_close", "panel", "icon_coin", "icon_heart", "icon_star"})
    EXPECT_TRUE(names.count(n)) << n;
  for (const auto& tex : b->Names(AssetKind::Texture)) {
    const auto png = *b->Bytes(AssetKind::Texture, tex);
    const Image page = DecodePng(png, tex);
    ASSERT_FALSE(page.empty()) << tex;
    const int w = page.width, h = page.height;
    const std::uint8_t* px = page.rgba.data();
    EXPECT_EQ(w, h);
    // Clearing the lowest set bit leaves zero only for a single-bit number: 1024 & 1023 is 0,
    // while 1000 & 999 is 992.
    EXPECT_EQ(w & (w - 1), 0) << "power of two";
    EXPECT_LE(w, 2048);
    for (const auto& r : rows) {
      // The rows cover the sprites of the whole bundle, and the bounds below make sense only
      // against the page a sprite lies on.
      if (r.texture != tex) continue;
      // Two pixels stay free along each page edge. On a page 1024 wide, a sprite 100 wide may
      // start anywhere from x = 2 to x = 922.
      EXPECT_GE(r.x, 2);
      EXPECT_GE(r.y, 2);
      EXPECT_LE(r.x + r.width, w - 2) << r.name;
      EXPECT_LE(r.y + r.height, h - 2) << r.name;
      EXPECT_EQ(r.pixelsPerUnit, 100);
      // Art is centred in its box: the middle pixel is opaque paint.
      const int cx = int(r.x + r.width / 2), cy = int(r.y + r.height / 2);
      // Pixels are four bytes each, row after row, with alpha last. For the centre (52, 10) on a
      // page 1024 wide the index is (10 * 1024 + 52) * 4 + 3 = 41171.
      EXPECT_GT(px[(cy * w + cx) * 4 + 3], 200) << r.name;
    }
  }
  const auto panel = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.name == "panel"; });
  ASSERT_NE(panel, rows.end());
  EXPECT_EQ(panel->border[0], 40);
}

// Every name the screens play must exist; a missing one is silently not heard.
TEST_F(BuiltContent, EverySoundTheGameNamesExists) {
  ASSERT_TRUE(ok_);
  // These names match the two lists in built_sounds_test.cpp, so a sound added or renamed has to
  // be changed in both places.
  const char* music[] = {"bgm_ui", "bgm_dress", "bgm_team", "bgm_job", "bgm_ad", "bgm_concert", "bgm_cover",
                         "bgm_fan", "bgm_film1", "bgm_film2", "bgm_live", "bgm_pk", "bgm_tv1", "bgm_tv2",
                         "bgm_tv3", "bgm_tv4"};
  const char* effects[] = {"button", "wrong", "pay", "photo", "coin", "coin2", "star", "heart", "heartbar",
                           "levelup", "workend", "success", "fail", "good", "perfect", "like", "favorite", "card",
                           "change", "change1", "change2", "change3", "change4", "change5", "delete", "face",
                           "filmstart", "pop", "save", "text", "vip", "tapwrong", "loading", "pass_ball1",
                           "pass_ball2", "girl_laugh", "boy_laugh", "dress1", "dress2", "firework1", "firework2",
                           "firework3", "sticker1", "sticker2"};
  const auto manifest = nlohmann::json::parse(ReadText(out_ / "Resources" / "manifest.json"));
  // ASSERT returns from the lambda only, so one missing sound is reported and the loops below
  // still check the others.
  auto check = [&](const std::string& folder, const char* name) {
    const std::string res = "Sound/" + folder + "/" + name;
    ASSERT_TRUE(manifest.contains(res)) << res;
    const fs::path file = out_ / "Resources" / manifest[res]["file"].get<std::string>();
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string wav = ReadText(file);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A plain WAV header takes 44 bytes, so more than 200 bytes of content must follow it; a file
    // with a header alone fails.
    EXPECT_GT(wav.size(), 44u + 200u) << res;
  };
  for (const char* m : music) check("BgMusic", m);
  for (const char* e : effects) check("Effect", e);
  // Only the folders themselves are required; the test passes when they are empty.
  EXPECT_TRUE(fs::is_directory(out_ / "Resources" / "Sound" / "Voice" / "English"));
  EXPECT_TRUE(fs::is_directory(out_ / "Resources" / "Sound" / "Voice" / "Chinese"));
}

// Looks each font up in the manifest and follows its entry to the file. The size limit rules out
// an empty or stub file; the font itself is not parsed.
TEST_F(BuiltContent, FontsForEveryLanguageFolder) {
  ASSERT_TRUE(ok_);
  const auto manifest = nlohmann::json::parse(ReadText(out_ / "Resources" / "manifest.json"));
  for (const char* f : {"Font/English", "Font/Russian", "Font/ChineseSimplified", "Font/ChineseTraditional", "Font/Korean"}) {
    ASSERT_TRUE(manifest.contains(f)) << f;
    const fs::path file = out_ / "Resources" / manifest[f]["file"].get<std::string>();
    EXPECT_GT(fs::file_size(file), 100000u) << f;
  }
  EXPECT_EQ(manifest["Font/ChineseSimplified"]["faceIndex"], 2);
}

// Each bad text must make ParseCatalogue throw, with a message that contains the words in `why`.
// Rewording those messages therefore means changing this table too.
TEST(Catalogue, RefusesEntriesTheLoaderCannotUse) {
  struct Case { const char* text; const char* why; };
  const Case bad[] = {
      {"start ../startprefabs.ab", "leaves its folder"},
      {"start /abs/startprefabs.ab", "leaves its folder"},
      {"start Prefabs/start.ab", "neither"},
      {"start Prefabs/Startprefabs.ab", "lower-case"},
      {"start Atlas/startatlas.ab", "no template bundle"},
      {"start Prefabs/atlasprefabs.ab", "would load as an atlas"},
      {"start Prefabs/aprefabs.ab\nstart Prefabs/bprefabs.ab", "twice"},
  };
  for (const auto& c : bad) {
    try {
      ParseCatalogue(c.text);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
  // The comment line and the blank line give no entry, which leaves two. The trailing "# x" must
  // be dropped as well, or the second entry would list more than its two bundles.
  const auto ok = ParseCatalogue("# comment\n\nCommon Atlas/commonatlas.ab\nstart Atlas/startatlas.ab Prefabs/startprefabs.ab # x\n");
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(ok[1].bundles, (std::vector<std::string>{"Atlas/startatlas.ab", "Prefabs/startprefabs.ab"}));
  // The group is the file name without its folder and its "atlas.ab" or "prefabs.ab" ending, so
  // both kinds of bundle of one scene share a group.
  EXPECT_EQ(BundleGroup("Atlas/startatlas.ab"), "start");
  EXPECT_EQ(BundleGroup("Prefabs/commonprefabs.ab"), "common");
}

}  // namespace
}  // namespace bs::content
