// The content tool as a reviewer runs it: scramble/unscramble from the command
// line (checked against openssl's DES, an implementation that is not ours) and
// contact sheets of every art family.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/art/recipe.h"
#include "core/txt_encryption.h"
#include "engine/render/png.h"
#include "tests/tools/tool_process.h"


namespace bs::content {
namespace {
namespace fs = std::filesystem;
using test::RunProcess;

const std::string kTool = BS_CONTENT_TOOL;

std::string KeyHex() { return test::HexOf(*Utf8ToUtf16Le(TxtEncryption::Instance().encryptKey())); }

TEST(ContentTool, ScrambleMatchesOpensslAndUnscrambleReturnsTheName) {
  const char* names[] = {"Atlas/commonatlas.ab", "Prefabs/startprefabs.ab", "x", "abcd", "liveshowprefabs.ab"};
  for (const std::string name : names) {
    const auto scrambled = RunProcess({kTool, "scramble", name});
    ASSERT_EQ(scrambled.status, 0) << name << ": " << scrambled.err;
    const std::string token = test::Chomp(scrambled.out);

    const auto ref = test::OpensslDesCbc(false, KeyHex(), test::AsciiUtf16Le(name));
    ASSERT_EQ(ref.status, 0) << "openssl with the legacy provider is needed (./dev deps): " << ref.err;
    EXPECT_EQ(token, test::Chomp(ref.out)) << name;

    const auto clear = RunProcess({kTool, "unscramble", token});
    EXPECT_EQ(clear.status, 0) << clear.err;
    EXPECT_EQ(test::Chomp(clear.out), name);
  }
  const auto empty = RunProcess({kTool, "scramble", ""});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(test::Chomp(empty.out).size(), 12u);  // one padding block
}

// Text that is not a scrambled name comes back as it is (as in the game), but
// the tool's exit status says it did not unscramble.
TEST(ContentTool, UnscrambleOfClearTextPrintsItAndSaysSo) {
  const std::string wrongKey = TxtEncryption("zZ9x").Encrypt("Atlas/commonatlas.ab");
  for (const std::string& text : {std::string("Atlas/commonatlas.ab"), std::string("not base64!"),
                                 std::string("YW6Lb90YuBU"), wrongKey}) {
    const auto r = RunProcess({kTool, "unscramble", text});
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(test::Chomp(r.out), text);
    EXPECT_NE(r.err.find("not a scrambled text"), std::string::npos) << r.err;
  }
}

TEST(ContentTool, ScrambleRefusesBrokenUtf8InsteadOfPrintingIt) {
  const auto r = RunProcess({kTool, "scramble", "ab\xC3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
}

class Sheets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bs_sheets_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Sheets, EveryFamilyGivesAPictureWithArtOnIt) {
  const auto listed = RunProcess({kTool, "families"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::set<std::string> families;
  std::istringstream lines(listed.out);
  for (std::string f; std::getline(lines, f);)
    if (!f.empty()) families.insert(f);
  ASSERT_FALSE(families.empty());
  // Every family drawn in code is offered.
  std::vector<art::ArtSprite> code;
  art::CollectCodeArt(code);
  for (const auto& a : code) {
    EXPECT_TRUE(families.count(a.group)) << a.group;
    EXPECT_TRUE(families.count(a.family)) << a.family;
  }

  for (const auto& family : families) {
    const fs::path png = dir_ / (family + ".png");
    const auto r = RunProcess({kTool, "sheet", family, png.string()});
    ASSERT_EQ(r.status, 0) << family << ": " << r.err;
    // A review sheet of a whole family is taller than any picture the game reads.
    PngLimits sheetLimits;
    sheetLimits.maxHeight = 1 << 16;
    sheetLimits.maxPixelBytes = std::size_t(1) << 30;
    const Image sheet = LoadPngFile(png.string(), sheetLimits);
    ASSERT_FALSE(sheet.empty()) << family;
    const int w = sheet.width, h = sheet.height;
    const std::uint8_t* px = sheet.rgba.data();
    // Some cell holds opaque, coloured paint (not just labels on a blank sheet).
    int painted = 0;
    for (int i = 0; i < w * h; ++i) {
      const unsigned char* p = px + i * 4;
      const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
      painted += p[3] > 200 && spread > 40;
    }
    EXPECT_GT(painted, 100) << family << " sheet shows no art";
  }
}

TEST_F(Sheets, UnknownFamilyFailsAndNamesTheKnownOnes) {
  for (const std::string family : {"nosuchfamily", "../avatar", ""}) {
    const fs::path png = dir_ / "unknown.png";
    const auto r = RunProcess({kTool, "sheet", family, png.string()});
    EXPECT_EQ(r.status, 1) << "'" << family << "'";
    EXPECT_FALSE(fs::exists(png)) << "'" << family << "'";
    EXPECT_NE(r.err.find("no sprites in family '" + family + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("known families:"), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunProcess({kTool, "sheet", "hair"}).status, 2) << "missing output path is a usage error";
}

}  // namespace
}  // namespace bs::content
