#include "core/txt_encryption.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace bs {
namespace {

// Known answers from `openssl enc -des-cbc` over the UTF-16LE bytes, key = IV =
// UTF-16LE("tEsT"); computed once, so the test also runs without openssl.
TEST(TxtEncryption, MatchesStandardDesCbcKnownAnswers) {
  const TxtEncryption enc("tEsT");
  ASSERT_TRUE(enc.usable());
  struct Case { const char* clear; const char* scrambled; };
  const Case cases[] = {
      {"", "YW6Lb90YuBU="},
      {"Atlas/uikitatlas.ab", "6rZyn1p3Df0tNm0yai7ZzIS0DO+eDZQHhOA43SJQrt8fpmBczeNFDA=="},
      {"Prefabs/commonprefabs.ab",
       "8DHRa6DsBO51vQNae2qMi9bkBAHM2ppy8FtS8+pmzXsxd3vwrulobH4fMU0+jKFM8qUZ/10/0bA="},
      {"h\xC3\xA9llo", "0ARD3PpVJqcm8IGMnqdiaA=="},
      {"\xE6\x98\x8E\xE6\x98\x9F\xE4\xB9\x90\xE9\x98\x9F", "5KFogLbY3wg/A82zJTH0cw=="},
      {"a\xF0\x9F\x98\x80" "b", "Ovbt+hRnnCh8JDrTE22ydA=="},  // surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enc.Encrypt(c.clear), c.scrambled) << c.clear;
    EXPECT_EQ(enc.Decrypt(c.scrambled), c.clear) << c.scrambled;
  }
}

std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += d[b >> 4];
    out += d[b & 15];
  }
  return out;
}

// The build's own key against an independent DES implementation (openssl is
// one of the packages ./dev installs; a missing one fails rather than skips).
TEST(TxtEncryption, BuildKeyAgreesWithOpenssl) {
  ASSERT_EQ(std::system("openssl version >/dev/null 2>&1"), 0) << "openssl is needed: ./dev deps";
  const auto& enc = TxtEncryption::Instance();
  ASSERT_EQ(Utf16Length(enc.encryptKey()).value_or(0), 4u);
  ASSERT_TRUE(enc.usable());
  const std::string keyHex = Hex(*Utf8ToUtf16Le(enc.encryptKey()));
  const auto dir = std::filesystem::temp_directory_path() / ("bs_txtenc_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* clear : {"Atlas/commonatlas.ab", "x", "Prefabs/startprefabs.ab", "\xD0\x96\xD0\xB8"}) {
    const auto in = dir / "in.bin";
    std::ofstream(in, std::ios::binary) << *Utf8ToUtf16Le(clear);
    const std::string cmd = "openssl enc -des-cbc -K " + keyHex + " -iv " + keyHex +
                            " -base64 -A -provider legacy -provider default -in '" + in.string() +
                            "' 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ASSERT_EQ(::pclose(p), 0) << cmd;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    EXPECT_EQ(enc.Encrypt(clear), out) << clear;
  }
  std::filesystem::remove_all(dir);
}

TEST(TxtEncryption, RoundTripsAndLengthRule) {
  const auto& enc = TxtEncryption::Instance();
  const std::string names[] = {"", "a", "abc", "abcd", "Atlas/uikitatlas.ab", "commonprefabs.ab",
                               "\xE5\xA5\xB3\xE5\xAD\xA9", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                               "\xF0\x9F\x8E\xB8 band", std::string(41, 'z')};
  for (const auto& s : names) {
    const std::string scrambled = enc.Encrypt(s);
    EXPECT_NE(scrambled, s);
    EXPECT_EQ(enc.Decrypt(scrambled), s);
    // Ciphertext 8 * (n/4 + 1) bytes for n UTF-16 units, then Base64.
    const std::size_t n = *Utf16Length(s);
    EXPECT_EQ(scrambled.size(), 4 * ((8 * (n / 4 + 1) + 2) / 3)) << s;
    EXPECT_EQ(BundlePrefixLength(s), scrambled.size() + n) << s;
  }
  EXPECT_EQ(enc.Encrypt("").size(), 12u);
  EXPECT_EQ(BundlePrefixLength("abcdefghijklmnopqrst"), 84u);  // 20 characters
}

TEST(TxtEncryption, FailuresReturnTheInput) {
  const TxtEncryption enc("tEsT");
  const TxtEncryption other("oThR");
  const std::string wrongKey = other.Encrypt("Atlas/uikitatlas.ab");
  const std::string cases[] = {
      "Atlas/uikitatlas.ab",      // clear text, not Base64
      "commonprefabs.ab",         // 16 Base64-ish letters with a dot
      "YW6Lb90YuBU",              // missing padding
      "YW6L b90YuBU=",            // whitespace
      "YW6Lb90Y",                 // whole blocks of Base64 but 6 bytes, not a DES block
      "AAAAAAAAAAA=",             // one block that does not unpad
      wrongKey,                   // padding fails under our key (or garbage UTF-16)
      "",
  };
  for (const auto& c : cases) EXPECT_EQ(enc.Decrypt(c), c) << c;
  // Malformed UTF-8 cannot be scrambled either.
  const std::string broken = "ab\xC3";
  EXPECT_EQ(enc.Encrypt(broken), broken);
  // A key that is not 4 characters scrambles nothing.
  const TxtEncryption bad("toolong");
  EXPECT_FALSE(bad.usable());
  EXPECT_EQ(bad.Encrypt("x"), "x");
}

TEST(TxtEncryption, Utf16Conversion) {
  struct Case { std::string utf16le; std::optional<std::string> utf8; };
  const Case cases[] = {
      {std::string("a\0", 2), "a"},
      {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},  // U+1F600
      {std::string("\x3D\xD8", 2), std::nullopt},                // lone high surrogate
      {std::string("\x00\xDE", 2), std::nullopt},                // lone low surrogate
      {std::string("a", 1), std::nullopt},                       // odd length
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16LeToUtf8(c.utf16le), c.utf8);
  EXPECT_FALSE(Utf8ToUtf16Le("\xC0\xAF").has_value());  // overlong '/'
  EXPECT_FALSE(Utf8ToUtf16Le("\xED\xA0\x80").has_value());  // encoded surrogate
}

}  // namespace
}  // namespace bs
