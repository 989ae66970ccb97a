/*
 * Writes small bundles to a temporary folder, reopens them and checks that contents survive and
 * damage is refused. A file is an arbitrary prefix followed by a header, the bundle name, an entry
 * table and the payloads, and the reader must be told the exact prefix length. Opening validates
 * the header and table, while a payload is verified when it is read, so one bad asset does not
 * block the rest. The damage cases edit raw bytes at fixed offsets and therefore depend on this
 * layout.
 */
#include "engine/bundle/bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/bundle/bundle_writer.h"
#include "engine/bundle/format.h"
#include "engine/core/log.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder depends on the process alone, so tests in one run reuse the name; TearDown
    // empties it between them.
    dir_ = fs::temp_directory_path() / ("bs_bundle_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Shared content for several tests: one texture, two sprites and one template. The texture bytes
  // are not a complete image, which does not matter because the bundle is asked only for raw
  // bytes. The template is added last, so its payload ends the file.
  static BundleWriter Sample() {
    BundleWriter w("uikitatlas.ab");
    EXPECT_TRUE(w.Add(AssetKind::Texture, "uikit_0", {0x89, 'P', 'N', 'G', 1, 2, 3}));
    SpriteRow a{"btn_ok", "uikit_0", 2, 4, 30, 20, 0.5f, 0.25f, 100, {1, 2, 3, 4}};
    // Leaves the trailing fields to their defaults; the round trip expects 100 pixels per unit
    // from them.
    SpriteRow b{"icon_star", "uikit_0", 40, 0, 16, 16};
    EXPECT_TRUE(w.AddSpriteTable("sprites", {a, b}));
    EXPECT_TRUE(w.AddTemplate("CoinPage", R"({"name":"CoinPage","children":[]})"));
    return w;
  }

  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
  }

  fs::path dir_;
};

TEST_F(BundleTest, RoundTripAfterPrefix) {
  const std::string prefix(84, 'P');
  const std::string path = PathOf("uikitatlas.ab");
  ASSERT_TRUE(Sample().WriteFile(path, prefix));

  // The bundle proper starts after exactly the prefix: not one byte before or after.
  const auto raw = Read(path);
  ASSERT_GT(raw.size(), prefix.size() + 4);
  EXPECT_EQ(std::string(raw.begin() + 84, raw.begin() + 88), "BSAB");
  // An offset that is wrong by even one byte misses the magic: 83 reads \"PBSA\", and 0 reads the
  // prefix itself.
  for (std::uint64_t wrong : {83u, 85u, 0u}) {
    LogCapture log;
    EXPECT_EQ(Bundle::Open(path, wrong), nullptr) << wrong;
  }

  auto b = Bundle::Open(path, prefix.size());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "uikitatlas.ab");
  EXPECT_EQ(b->Names(AssetKind::Texture), std::vector<std::string>{"uikit_0"});
  EXPECT_EQ(b->Names(AssetKind::Template), std::vector<std::string>{"CoinPage"});
  EXPECT_EQ(*b->Bytes(AssetKind::Texture, "uikit_0"),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}));
  const auto tpl = b->Template("CoinPage");
  ASSERT_TRUE(tpl.has_value());
  EXPECT_EQ((*tpl)["name"], "CoinPage");

  const auto rows = b->SpriteRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (SpriteRow{"btn_ok", "uikit_0", 2, 4, 30, 20, 0.5f, 0.25f, 100, {1, 2, 3, 4}}));
  EXPECT_EQ(rows[1].name, "icon_star");
  EXPECT_EQ(rows[1].pixelsPerUnit, 100);

  // Unloading keeps what was taken and makes later reads fail softly.
  const auto kept = *b->Bytes(AssetKind::Texture, "uikit_0");
  b->UnloadFileData();
  EXPECT_FALSE(b->loaded());
  LogCapture log;
  EXPECT_FALSE(b->Bytes(AssetKind::Texture, "uikit_0").has_value());
  EXPECT_EQ(kept.size(), 7u);
  EXPECT_EQ(b->Names(AssetKind::Texture).size(), 1u);  // the table stays listable
}

// Every kind of damage is refused with a log line naming the file, never a crash.
TEST_F(BundleTest, DamagedFilesAreRefusedWithALogLine) {
  // Length of the prefix. Positions in the damage cases count from here, not from the start of the
  // file.
  const std::size_t L = 20;
  const std::string good = PathOf("good.ab");
  ASSERT_TRUE(Sample().WriteFile(good, std::string(L, '\0')));
  const auto raw = Read(good);

  // Writes the low byte first, so 0x7FFFFFFF is stored as FF FF FF 7F.
  auto put32 = [](std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = std::uint8_t(x >> (8 * i));
  };
  // The header's checksum sits at byte 28 and covers the 28 bytes before it. Recomputing it lets
  // an edited field get past the checksum and reach the check the case is about.
  auto refixHeader = [&](std::vector<std::uint8_t>& v) {
    put32(v, L + 28, bundle_format::Crc32(v.data() + L, 28));
  };
  const std::size_t nameLen = std::string("uikitatlas.ab").size();
  // The table follows the header and the 13 characters of the bundle name.
  const std::size_t table = L + bundle_format::kHeaderSize + nameLen;
  // Two bytes, low one first, are enough for a table this small.
  const std::uint32_t tableSize = raw[L + 12] | (raw[L + 13] << 8);
  // The order matters: the table's checksum is stored at header byte 16, inside the range the
  // header's checksum covers, so it must be written first.
  auto refixTable = [&](std::vector<std::uint8_t>& v) {
    put32(v, L + 16, bundle_format::Crc32(v.data() + table, tableSize));
    refixHeader(v);
  };

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // In the first table entry the kind is at byte 0, the offset at 8, the size at 16 and the name
  // at 24. The oversized case fills both halves of the size, giving 0xFFFFFFFFFFFFFFF0; added to
  // an offset of 16 or more, that wraps round to a small number. The flipped byte is left without
  // a new checksum, so the checksum itself has to catch it.
  const Case cases[] = {
      {"shorter than its prefix", [&](auto& v) { v.resize(L - 1); }},
      {"cut inside the header", [&](auto& v) { v.resize(L + 10); }},
      {"cut inside the payloads", [&](auto& v) { v.resize(v.size() - 3); }},
      {"bad magic", [&](auto& v) { v[L] = 'X'; }},
      {"flipped table byte", [&](auto& v) { v[table + 30] ^= 0x40; }},
      {"huge entry count", [&](auto& v) { put32(v, L + 8, 0x7FFFFFFF); refixHeader(v); }},
      {"offset past the end", [&](auto& v) { put32(v, table + 8, 0xFFFFFF00u); refixTable(v); }},
      {"size past the end", [&](auto& v) { put32(v, table + 16, 0xFFFFFFF0u); put32(v, table + 20, 0xFFFFFFFFu); refixTable(v); }},
      {"offset inside the table", [&](auto& v) { put32(v, table + 8, 2); refixTable(v); }},
      {"unknown kind", [&](auto& v) { v[table] = 9; refixTable(v); }},
      {"name with ..", [&](auto& v) { v[table + 24] = '.'; v[table + 25] = '.'; refixTable(v); }},
      {"name with a slash", [&](auto& v) { v[table + 25] = '/'; refixTable(v); }},
  };
  for (const auto& c : cases) {
    // Each case damages its own copy of the good file, so faults do not pile up.
    auto bytes = raw;
    c.damage(bytes);
    const std::string path = PathOf("damaged.ab");
    Write(path, bytes);
    LogCapture log;
    EXPECT_EQ(Bundle::Open(path, L), nullptr) << c.what;
    EXPECT_TRUE(log.Contains(path)) << c.what;
  }
  LogCapture log;
  EXPECT_EQ(Bundle::Open(PathOf("missing.ab"), 0), nullptr);
  EXPECT_TRUE(log.Contains("missing.ab"));
}

TEST_F(BundleTest, CorruptPayloadIsRefusedOnRead) {
  const std::string path = PathOf("p.ab");
  ASSERT_TRUE(Sample().WriteFile(path, "pre"));
  auto bytes = Read(path);
  bytes.back() ^= 0x01;  // last byte belongs to the template
  Write(path, bytes);
  // The 3 is the length of the prefix \"pre\" written above.
  auto b = Bundle::Open(path, 3);
  ASSERT_NE(b, nullptr);  // the table is fine
  LogCapture log;
  EXPECT_FALSE(b->Template("CoinPage").has_value());
  EXPECT_TRUE(log.Contains("CoinPage"));
  // The damage is confined to one payload, so the texture must remain readable.
  EXPECT_TRUE(b->Bytes(AssetKind::Texture, "uikit_0").has_value());
}

TEST_F(BundleTest, WriterRefusesBadNames) {
  LogCapture log;
  BundleWriter w("x.ab");
  // Covers parent steps at the start, middle and whole of a name, an absolute path and a
  // backslash.
  const char* bad[] = {"..", "a/../b", "../secret", "/etc/passwd", "a\\b", ""};
  for (const char* n : bad) EXPECT_FALSE(w.AddTemplate(n, "{}")) << n;
  EXPECT_TRUE(w.AddTemplate("ok", "{}"));
  EXPECT_FALSE(w.AddTemplate("ok", "{}"));  // duplicate
  // Names inside a sprite row are checked too, not just the name of the table.
  EXPECT_FALSE(w.AddSpriteTable("s", {SpriteRow{"a..b", "t", 0, 0, 1, 1}}));
  // The constructor accepts any bundle name here; a bad one is refused when the file is written.
  EXPECT_FALSE(BundleWriter("../up.ab").WriteFile(PathOf("up.ab"), ""));
}

TEST_F(BundleTest, SpriteRowsNamingMissingTexturesAreDropped) {
  BundleWriter w("s.ab");
  ASSERT_TRUE(w.Add(AssetKind::Texture, "t0", {1}));
  // The writer accepts all three rows, and the filtering happens in SpriteRows. Besides the row
  // with an unknown texture, the one with zero width is dropped, leaving one.
  ASSERT_TRUE(w.AddSpriteTable("sprites", {SpriteRow{"ok", "t0", 0, 0, 4, 4},
                                           SpriteRow{"orphan", "t1", 0, 0, 4, 4},
                                           SpriteRow{"empty", "t0", 0, 0, 0, 4}}));
  ASSERT_TRUE(w.WriteFile(PathOf("s.ab"), ""));
  auto b = Bundle::Open(PathOf("s.ab"), 0);
  ASSERT_NE(b, nullptr);
  LogCapture log;
  const auto rows = b->SpriteRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "ok");
  EXPECT_TRUE(log.Contains("orphan"));
}

// The damage test stamps its edited files with this same function, so a changed algorithm could go
// unnoticed there. These fixed values pin it down.
TEST(BundleFormatTest, Crc32MatchesTheStandardCheckValues) {
  // Bundles written by older tools must still open: the IEEE CRC-32 values.
  struct Case { std::string bytes; std::uint32_t crc; } cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bundle_format::Crc32(c.bytes.data(), c.bytes.size()), c.crc) << "'" << c.bytes << "'";
}

}  // namespace
}  // namespace bs
