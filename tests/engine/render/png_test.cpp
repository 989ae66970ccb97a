#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace bs {
namespace {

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
