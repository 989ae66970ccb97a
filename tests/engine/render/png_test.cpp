/*
 * Drives the PNG encoder and decoder both ways: a generated picture must come back byte for byte,
 * and input that cannot be used must end as an empty result, a null texture or false. Bad inputs
 * are made by cutting, flipping or re-heading a good encoding, or are read from stored repro
 * files. Where a refusal should be explained, the log is captured around the call and searched for
 * the picture's name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace bs {
namespace {

// Gives each channel its own formula, so swapped channels, rows or columns show up as different
// bytes. Values wrap at 256: at x = 7, y = 0 red is 259, stored as 3. Where x + y divides by 3 the
// alpha is 0 but the colour stays, so (1, 2) is 39, 182, 39, 0 and an encoder that drops colour
// under full transparency fails the comparison.
Image Pattern(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.rgba.data() + (std::size_t(y) * w + x) * 4;
      p[0] = std::uint8_t(x * 37 + y);
      p[1] = std::uint8_t(y * 91);
      p[2] = std::uint8_t((x ^ y) * 13);
      p[3] = std::uint8_t((x + y) % 3 == 0 ? 0 : 128 + x);
    }
  return img;
}

TEST(Png, RoundTripKeepsEveryPixel) {
  // Odd widths catch row-stride mistakes; 1x1 and a tall strip catch edge sizes.
  const struct { int w, h; } sizes[] = {{1, 1}, {7, 3}, {64, 64}, {3, 200}, {333, 17}};
  for (auto s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const Image in = Pattern(s.w, s.h);
    const auto bytes = EncodePng(in);
    // Fatal, because the next check indexes the bytes; a PNG opens with 0x89 and then the letters
    // PNG.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[1], 'P');
    const Image out = DecodePng(bytes);
    ASSERT_EQ(out.width, s.w);
    ASSERT_EQ(out.height, s.h);
    EXPECT_EQ(out.rgba, in.rgba);
  }
}

TEST(Png, BrokenInputGivesEmptyImagesNotCrashes) {
  const auto good = EncodePng(Pattern(20, 20));
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> garbage(500, 0xAB);
  // The first 8 bytes are the PNG signature alone, with no header chunk behind it.
  std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + 8);
  for (const auto* bytes : {&truncated, &garbage, &headerOnly}) EXPECT_TRUE(DecodePng(*bytes).empty());
  EXPECT_TRUE(DecodePng(nullptr, 0).empty());
  EXPECT_TRUE(EncodePng(nullptr, 4, 4).empty());
  Image shortImg;
  shortImg.width = 10;
  shortImg.height = 10;
  shortImg.rgba.resize(12);  // fewer bytes than the size claims
  EXPECT_TRUE(EncodePng(shortImg).empty());
}

// A file that cannot be opened fails the test here without stopping it and gives an empty vector,
// so the caller runs on with no bytes.
std::vector<std::uint8_t> ReadRepro(const std::string& name) {
  std::ifstream f(std::string(BS_SOURCE_DIR) + "/tests/fuzz/repro/png/" + name, std::ios::binary);
  EXPECT_TRUE(f) << name;
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Rewrites the size in an encoded picture's header (and the header's checksum).
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t w, std::uint32_t h) {
  // PNG stores integers high byte first: 8193 is 0x2001 and is written as 00 00 20 01.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = std::uint8_t(v >> (24 - 8 * i));
  };
  put(16, w);
  put(20, h);
  // CRC-32 over the header chunk's type and its 13 data bytes, 12 to 28; the chunk length before
  // them is not covered. The sum has to match, or a decoder could refuse the picture for its
  // checksum and the size limits would go untested.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put(29, ~crc);
  return png;
}

TEST(Png, OnlyPngIsReadAndOversizedHeadersAreRefusedBeforeDecoding) {
  const auto good = EncodePng(Pattern(4, 4));
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* logged;
  } cases[] = {
      // Made a JPEG decoder write past its Huffman table.
      {"jpeg", ReadRepro("jpeg-huffman-table-overrun.bin"), "not a PNG"},
      {"wider than the limit", WithDeclaredSize(good, 8193, 4), "refused"},
      {"taller than the limit", WithDeclaredSize(good, 4, 100000), "refused"},
      {"sides fit, pixels do not", WithDeclaredSize(good, 8192, 8192), "MiB of pixels"},
      {"largest side the format allows", WithDeclaredSize(good, 0x7FFFFFFF, 0x7FFFFFFF), "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops on an unread repro file, since empty bytes would be refused for another reason than
    // the one under test.
    ASSERT_FALSE(c.bytes.empty());
    // Made anew for each case, so a message from an earlier one cannot satisfy the checks.
    LogCapture log;
    EXPECT_TRUE(DecodePng(c.bytes, "picture-under-test").empty());
    EXPECT_TRUE(log.Contains("picture-under-test")) << "the refusal names the picture";
    EXPECT_TRUE(log.Contains(c.logged));
    PngInfo info;
    EXPECT_FALSE(ReadPngInfo(c.bytes.data(), c.bytes.size(), info));
    EXPECT_EQ(Texture::FromPngBytes(c.bytes, "picture-under-test"), nullptr);
  }
  // A caller's tighter limits hold too; the untouched picture still decodes.
  PngLimits tight;
  // One less than the picture's width of 4, with the other limits left at their defaults.
  tight.maxWidth = 3;
  EXPECT_TRUE(DecodePng(good, "small", tight).empty());
  EXPECT_EQ(DecodePng(good).width, 4);
}

TEST(Png, APictureDeclaringTwoByTwoDecodesAsNoMoreThanThat) {
  // Once made the decoder ask for 2 GiB; the fuzz replay checks the memory.
  const Image img = DecodePng(ReadRepro("png-2x2-asks-2gib.png"));
  // Refusing the file is as good as decoding it to 2 x 2 x 4 = 16 bytes; only a larger result
  // fails.
  if (!img.empty()) {
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.rgba.size(), 16u);
  }
}

TEST(Png, BrokenChecksumsAreRefused) {
  auto bytes = EncodePng(Pattern(16, 16));
  // The end chunk takes the last 12 bytes and the data checksum the 4 before it, so this index is
  // the fourth byte ahead of that checksum. XOR with a non-zero value is certain to change it.
  bytes[bytes.size() - 20] ^= 0x5A;  // inside the image data, under its checksum
  EXPECT_TRUE(DecodePng(bytes).empty());
}

TEST(Png, FilesRoundTripAndMissingFilesAreLogged) {
  const std::string path = ::testing::TempDir() + "png_roundtrip.png";
  const Image in = Pattern(31, 9);
  ASSERT_TRUE(SavePngFile(path, in));
  EXPECT_EQ(LoadPngFile(path).rgba, in.rgba);

  LogCapture log;
  EXPECT_TRUE(LoadPngFile(::testing::TempDir() + "no_such_picture.png").empty());
  EXPECT_TRUE(log.Contains("no_such_picture.png"));
  EXPECT_EQ(Texture::FromPngFile(::testing::TempDir() + "no_such_picture.png"), nullptr);
  EXPECT_FALSE(SavePngFile(::testing::TempDir() + "no_dir/x/y.png", in));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace bs
