// The catalogue and bundles the build ships (the build tree's app folder):
// every token decodes, with openssl's DES as well as ours, to a bundle that
// opens after exactly its prefix; damaged bundle files are refused by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/bundle/format.h"
#include "engine/core/log.h"
#include "engine/storage/paths.h"
#include "tests/tools/tool_process.h"
#include "tools/content/build.h"

namespace bs::content {
namespace {
namespace fs = std::filesystem;

const fs::path kBundles = fs::path(BS_APP_DIR) / "StreamingAssets" / "AssetBundle";

struct Token {
  std::string scene, token, name;
};

// Splits the shipped catalogue the way the game does: "\n" between lines, one
// space between tokens; any other separator is reported as a failure.
std::vector<Token> ReadCatalogue() {
  const std::string text = test::ReadWholeFile(kBundles / "SceneInfor" / "SceneInfor.txt");
  EXPECT_FALSE(text.empty()) << "no catalogue in " << kBundles;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find("  "), std::string::npos) << "double space makes an empty token";
  std::vector<Token> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "'" << line << "'";
    std::istringstream words(line);
    std::string scene;
    words >> scene;
    for (std::string t; words >> t;) out.push_back({scene, t, TxtEncryption::Instance().Decrypt(t)});
  }
  return out;
}

std::string FileOf(const std::string& name) { return name.substr(name.rfind('/') + 1); }

TEST(BuiltCatalogue, EveryTokenIsStandardDesOfANameThatStaysInItsFolder) {
  const auto tokens = ReadCatalogue();
  ASSERT_FALSE(tokens.empty());
  const std::string key = test::HexOf(*Utf8ToUtf16Le(TxtEncryption::Instance().encryptKey()));
  for (const auto& t : tokens) {
    ASSERT_NE(t.name, t.token) << t.scene << ": token does not unscramble: " << t.token;
    EXPECT_TRUE(Paths::IsSafeRelative(t.name)) << t.name;
    // Names are ASCII, so their UTF-16LE form can be written without our converter.
    for (char c : t.name) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << t.name;
    const auto clear = test::OpensslDesCbc(true, key, t.token);
    ASSERT_EQ(clear.status, 0) << "openssl (legacy provider) cannot decrypt " << t.token << ": " << clear.err;
    EXPECT_EQ(clear.out, test::AsciiUtf16Le(t.name)) << t.token;
    const auto again = test::OpensslDesCbc(false, key, test::AsciiUtf16Le(t.name));
    EXPECT_EQ(test::Chomp(again.out), t.token) << t.name;
  }
}

TEST(BuiltCatalogue, EveryBundleStartsAfterExactlyItsPrefix) {
  std::set<std::string> named;
  for (const auto& t : ReadCatalogue()) {
    const std::string file = FileOf(t.name);
    const fs::path path = kBundles / t.name;
    named.insert(fs::relative(path, kBundles).string());
    ASSERT_TRUE(fs::exists(path)) << t.scene << " names a missing bundle " << t.name;
    const std::size_t L = TxtEncryption::Instance().Encrypt(file).size() + *Utf16Length(file);
    EXPECT_EQ(BundlePrefixLength(file), L) << file;
    LogCapture quiet;
    auto b = Bundle::Open(path.string(), L);
    ASSERT_NE(b, nullptr) << t.name;
    EXPECT_EQ(b->name(), file);
    for (const std::size_t wrong : {L - 1, L + 1}) EXPECT_EQ(Bundle::Open(path.string(), wrong), nullptr) << t.name;
  }
  // Nothing stale ships beside them: every bundle file is one the catalogue names.
  for (const auto& e : fs::recursive_directory_iterator(kBundles)) {
    if (!e.is_regular_file() || e.path().extension() != ".ab") continue;
    EXPECT_TRUE(named.count(fs::relative(e.path(), kBundles).string())) << "stale bundle " << e.path();
  }
}

class DamagedBundle : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bs_damaged_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The smallest shipped bundle that holds something keeps the sweep quick.
    std::uintmax_t best = UINTMAX_MAX;
    for (const auto& t : ReadCatalogue()) {
      const auto size = fs::file_size(kBundles / t.name);
      LogCapture quiet;
      const auto b = Bundle::Open((kBundles / t.name).string(), BundlePrefixLength(FileOf(t.name)));
      if (b && !b->entries().empty() && size < best) best = size, name_ = t.name;
    }
    ASSERT_FALSE(name_.empty());
    file_ = FileOf(name_);
    prefix_ = BundlePrefixLength(file_);
    bytes_ = test::ReadWholeFile(kBundles / name_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `bytes` as a bundle file and opens it; the refusal must name it.
  std::unique_ptr<Bundle> OpenCopy(const std::string& bytes, const std::string& tag, bool* named) {
    const fs::path p = dir_ / (tag + "_" + file_);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    LogCapture log;
    auto b = Bundle::Open(p.string(), prefix_);
    *named = log.Contains(p.string());
    return b;
  }

  fs::path dir_;
  std::string name_, file_, bytes_;
  std::size_t prefix_ = 0;
};

TEST_F(DamagedBundle, ShortOrBrokenFilesAreRefusedWithTheirName) {
  auto flip = [&](std::size_t at) {
    std::string b = bytes_;
    b[at] = static_cast<char>(b[at] ^ 0x5A);
    return b;
  };
  const struct {
    const char* tag;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"inside_prefix", bytes_.substr(0, prefix_ / 2)},
      {"prefix_only", bytes_.substr(0, prefix_)},
      {"half_header", bytes_.substr(0, prefix_ + bundle_format::kHeaderSize / 2)},
      {"header_only", bytes_.substr(0, prefix_ + bundle_format::kHeaderSize)},
      {"cut_table", bytes_.substr(0, prefix_ + bundle_format::kHeaderSize + 8)},
      {"magic", flip(prefix_)},
      {"entry_count", flip(prefix_ + 8)},
      {"table_size", flip(prefix_ + 12)},
  };
  for (const auto& c : cases) {
    bool named = false;
    EXPECT_EQ(OpenCopy(c.bytes, c.tag, &named), nullptr) << c.tag;
    EXPECT_TRUE(named) << c.tag << ": log line does not name the file";
  }
}

// Any single damaged byte of the header, name or table is caught when the file
// opens; one in a payload is caught when that asset is read. Never a crash.
TEST_F(DamagedBundle, EveryDamagedByteIsCaughtNeverACrash) {
  bool named = false;
  auto intact = OpenCopy(bytes_, "intact", &named);
  ASSERT_NE(intact, nullptr);
  std::uint64_t payloadStart = bytes_.size() - prefix_;
  for (const auto& e : intact->entries()) payloadStart = std::min(payloadStart, e.offset);
  ASSERT_GT(payloadStart, bundle_format::kHeaderSize);

  // Every byte up to the payloads, then payload bytes at a stride (atlas pages are large).
  const std::size_t stride = std::max<std::size_t>(1, (bytes_.size() - prefix_ - payloadStart) / 1500);
  for (std::size_t at = prefix_; at < bytes_.size(); at += at - prefix_ < payloadStart ? 1 : stride) {
    std::string b = bytes_;
    b[at] = static_cast<char>(b[at] ^ 0x01);
    auto opened = OpenCopy(b, "sweep", &named);
    if (at - prefix_ < payloadStart) {
      EXPECT_EQ(opened, nullptr) << "byte " << at - prefix_ << " of the table area";
      EXPECT_TRUE(named) << "byte " << at - prefix_;
      continue;
    }
    ASSERT_NE(opened, nullptr) << "payload byte " << at - prefix_;
    LogCapture log;
    bool caught = false;
    for (const auto& e : opened->entries()) caught = caught || !opened->Bytes(e.kind, e.name).has_value();
    EXPECT_TRUE(caught) << "payload byte " << at - prefix_ << " read back as good";
    EXPECT_TRUE(log.Contains("damaged")) << "payload byte " << at - prefix_;
  }
}

// A bundle left from a group that was renamed or dropped is removed by the next
// build; files that are not bundles are left alone.
TEST(ContentBuild, RemovesBundlesNoCatalogueLineNames) {
  const fs::path out = fs::temp_directory_path() / ("bs_stale_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const fs::path stale = out / "StreamingAssets" / "AssetBundle" / "Atlas" / "retiredatlas.ab";
  const fs::path notes = out / "StreamingAssets" / "AssetBundle" / "notes.txt";
  fs::create_directories(stale.parent_path());
  std::ofstream(stale) << "old";
  std::ofstream(notes) << "keep";
  {
    LogCapture log;
    EXPECT_TRUE(BuildAll(std::string(BS_SOURCE_DIR) + "/content", out.string()));
    EXPECT_TRUE(log.Contains("retiredatlas.ab")) << "removal is not logged";
  }
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(notes));
  EXPECT_TRUE(fs::exists(out / "StreamingAssets" / "AssetBundle" / "Prefabs" / "commonprefabs.ab"));
  fs::remove_all(out);
}

}  // namespace
}  // namespace bs::content
