// Textures made from PNG bytes decode on their first upload: the size is
// known at once, the pixels only cost memory once something draws them, and
// a body that turns out broken draws nothing instead of failing the load.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

// Left half red, right half blue, so a mix-up of rows or halves shows.
std::vector<std::uint8_t> TwoColourPng(int w, int h) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
      const bool left = x < w / 2;
      p[0] = left ? 255 : 0;
      p[1] = 0;
      p[2] = left ? 0 : 255;
      p[3] = 255;
    }
  return EncodePng(px.data(), w, h);
}

TEST(TextureDecode, SizeIsKnownAtOnceAndPixelsArriveOnFirstDraw) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  test::DrawingWorld w;
  TextureRef t = Texture::FromPngBytes(TwoColourPng(200, 100), "two");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 200);
  EXPECT_EQ(t->height(), 100);
  EXPECT_TRUE(t->decodePending());
  EXPECT_FALSE(t->uploaded());
  w.AddSprite("s", Sprite::Whole(t, "two"), {0, 0, 0});
  w.harness.Frame();
  EXPECT_FALSE(t->decodePending());
  EXPECT_TRUE(t->uploaded());
  const Image shot = CaptureScreen(w.world());
  ASSERT_FALSE(shot.empty());
  // 2 x 1 world units centred on the screen, 100 px per unit.
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {560, 360}), 255, 0, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {720, 360}), 0, 0, 255));
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {640, 300}), 20, 20, 20));  // above it: background
}

TEST(TextureDecode, RefusesBytesWithoutAnImageHeader) {
  const std::vector<std::uint8_t> png = TwoColourPng(8, 8);
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      std::vector<std::uint8_t>(png.begin(), png.begin() + 12),  // cut inside the header
  };
  for (const auto& bytes : bad) EXPECT_EQ(Texture::FromPngBytes(bytes, "bad"), nullptr) << bytes.size();
}

TEST(TextureDecode, ABrokenBodyDrawsNothingAndIsTriedOnce) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  test::DrawingWorld w;
  std::vector<std::uint8_t> png = TwoColourPng(64, 64);
  png.resize(40);  // the header survives, the pixels do not
  TextureRef t = Texture::FromPngBytes(png, "cut");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 64);
  EXPECT_EQ(t->GlHandle(), 0u);
  EXPECT_FALSE(t->decodePending());
  EXPECT_FALSE(t->uploaded());
  EXPECT_EQ(t->GlHandle(), 0u);  // and stays so, without decoding again

  // Drawn in a frame it leaves the screen as it was.
  w.AddSprite("s", Sprite::Whole(Texture::FromPngBytes(png, "cut2"), "cut2"), {0, 0, 0});
  w.harness.Frame();
  const Image shot = CaptureScreen(w.world());
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {640, 360}), 20, 20, 20));
}

TEST(TextureDecode, NewPixelsBeforeTheFirstDrawReplaceTheBytes) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  test::DrawingWorld w;
  TextureRef t = Texture::FromPngBytes(TwoColourPng(4, 4), "four");
  ASSERT_NE(t, nullptr);
  std::vector<std::uint8_t> px(4 * 4 * 4, 255);
  for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 2] = 0;
  t->SetPixels(px.data());
  EXPECT_FALSE(t->decodePending());
  w.AddSprite("s", Sprite::Whole(t, "four", 4), {0, 0, 0});
  w.harness.Frame();
  const Image shot = CaptureScreen(w.world());
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {600, 360}), 0, 255, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {680, 360}), 0, 255, 0));
}

TEST(TextureDecode, APngSourceIsReadOnlyWhenDecodedInTheForegroundOrTheBackground) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  const std::vector<std::uint8_t> good = TwoColourPng(64, 32);
  std::vector<std::uint8_t> cut = good;
  cut.resize(40);
  struct Case {
    const char* what;
    std::optional<std::vector<std::uint8_t>> bytes;
    bool background;
    bool decodes;
  };
  const Case cases[] = {
      {"read and decoded on first use", good, false, true},
      {"read and decoded on the work pool", good, true, true},
      {"a source that cannot read", std::nullopt, true, false},
      {"a broken body from the pool", cut, true, false},
      {"a broken body on first use", cut, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<int> reads{0};
    auto bytes = c.bytes;
    TextureRef t = Texture::FromPngSource(64, 32, [&reads, bytes] {
      ++reads;
      return bytes;
    }, "source");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 64);
    EXPECT_TRUE(t->decodePending());
    EXPECT_EQ(reads, 0) << "read before anything wanted the pixels";
    if (c.background) t->DecodeInBackground();
    LogCapture log;
    EXPECT_EQ(t->DecodeNow(), c.decodes);  // waits for the pool when it works there
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(t->decodePending());
    EXPECT_EQ(t->GlHandle() != 0, c.decodes);
    EXPECT_EQ(log.Contains("cannot decode image source"), !c.decodes);
    t->DecodeInBackground();  // nothing left: no second read
    EXPECT_TRUE(t->DecodeNow());
    EXPECT_EQ(reads, 1);
  }
  EXPECT_EQ(Texture::FromPngSource(0, 10, [] { return std::optional<std::vector<std::uint8_t>>(); }), nullptr);
  EXPECT_EQ(Texture::FromPngSource(10, 10, nullptr), nullptr);
}

TEST(TextureDecode, APictureDecodedInTheBackgroundDrawsLikeOneDecodedOnFirstDraw) {
  if (!test::HeadlessHost().ok()) GTEST_SKIP() << "no headless GL here";
  test::DrawingWorld w;
  TextureRef t = Texture::FromPngBytes(TwoColourPng(200, 100), "two");
  ASSERT_NE(t, nullptr);
  t->DecodeInBackground();
  w.AddSprite("s", Sprite::Whole(t, "two"), {0, 0, 0});
  w.harness.Frame();
  EXPECT_TRUE(t->uploaded());
  const Image shot = CaptureScreen(w.world());
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {560, 360}), 255, 0, 0));
  EXPECT_TRUE(test::Near(test::PixelAt(shot, {720, 360}), 0, 0, 255));
}

}  // namespace
}  // namespace bs
