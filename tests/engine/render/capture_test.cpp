// The renderer's acceptance picture: layered sprites, a mask, grey and colour
// cells, a flipped sprite and texts in four scripts, drawn headless, captured,
// written as PNG and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/capture.h"
#include "engine/render/text.h"
#include "tests/engine/render/render_fixture.h"

namespace bs {
namespace {

using test::Near;
using test::PixelAt;

// White disc on transparent, for the mask.
SpriteRef Disc(int d) {
  std::vector<std::uint8_t> px(std::size_t(d) * d * 4, 0);
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      const float dx = x + 0.5f - d / 2.f, dy = y + 0.5f - d / 2.f;
      std::uint8_t* p = px.data() + (std::size_t(y) * d + x) * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = dx * dx + dy * dy <= d * d / 4.f ? 255 : 0;
    }
  return Sprite::Whole(Texture::FromPixels(px.data(), d, d), "disc");
}

// Left half red, right half blue, for the flip.
SpriteRef Halves(int w, int h) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = px.data() + (std::size_t(y) * w + x) * 4;
      p[0] = x < w / 2 ? 255 : 0;
      p[1] = 0;
      p[2] = x < w / 2 ? 0 : 255;
      p[3] = 255;
    }
  return Sprite::Whole(Texture::FromPixels(px.data(), w, h), "halves");
}

struct TextCase {
  const char* script;
  const char* text;
  Rect where;  // screen pixels, filled by the overlay
};

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
  return out;
}

// One character drawn on its own, to hold against the missing-glyph box.
struct GlyphCell {
  std::string what;  // the character, or "box" for the reference
  Rect where;
};

// Ink (red above half) of a screen rectangle, row by row.
std::vector<bool> InkOf(const Image& img, Rect r) {
  std::vector<bool> ink;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) ink.push_back(img.At(x, y)[0] > 128);
  return ink;
}

// True when the cell shows the same picture as the missing-glyph box: same
// size and nearly the same ink.
bool LooksLikeTheBox(const Image& img, Rect cell, Rect box) {
  if (int(cell.width) != int(box.width) || int(cell.height) != int(box.height)) return false;
  const auto a = InkOf(img, cell), b = InkOf(img, box);
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return differ * 20 < a.size();  // under 5% of the pixels differ
}

TEST(Composition, LayersMaskGreyFlipAndTextsShowUpInTheCapture) {
  LogCapture log;
  test::DrawingWorld dw;
  ASSERT_TRUE(test::HeadlessHost().ok());
  Renderer& r = dw.renderer();
  r.AddSortingLayer("Back");
  r.AddSortingLayer("Front");
  const Camera& cam = *dw.camera;

  // Layers: the front sprite is made first and has the lower order, so only
  // the layer can put it on top.
  dw.AddSprite("front", test::SolidSprite("red", 100, 100, 255, 0, 0), {-5, 2, 0}, "Front", 0);
  dw.AddSprite("back", test::SolidSprite("blue", 100, 100, 0, 0, 255), {-4.5f, 2, 0}, "Back", 100);
  // Same layer and order: higher z is further back, whatever the creation order.
  dw.AddSprite("near", test::SolidSprite("yellow", 100, 100, 255, 255, 0), {-5, -1, 0});
  dw.AddSprite("far", test::SolidSprite("green", 100, 100, 0, 255, 0), {-4.5f, -1, 5});

  // Mask: a 200 px disc; a 300 px magenta square shows only inside it.
  GameObject* maskGo = dw.world().CreateObject("eyeMask");
  maskGo->transform().setLocalPosition({0, 2, 0});
  maskGo->AddComponent<SpriteMask>()->SetSprite(Disc(200));
  auto* eye = dw.AddSprite("eye", test::SolidSprite("magenta", 300, 300, 255, 0, 255), {0, 2, 0}, "Front");
  eye->maskInteraction = MaskMode::VisibleInside;

  // Locked (grey) cell beside the same cell in colour.
  auto cell = test::SolidSprite("cell", 100, 100, 255, 128, 0);
  dw.AddSprite("locked", cell, {3, 2, 0})->material = Material::Gray(0);
  dw.AddSprite("open", cell, {4.5f, 2, 0});

  // Negative scale flips: red must end up on the right.
  auto* flipped = dw.AddSprite("flipped", Halves(200, 100), {3.5f, -1, 0});
  flipped->transform().setLocalScale({-1, 1, 1});

  // Texts in four scripts through the text rasteriser, drawn as UI in screen pixels.
  std::vector<GlyphCell> glyphs;
  std::vector<TextCase> texts = {{"English", "Band Stars", {}},
                                 {"Russian", "Звёзды группы", {}},
                                 {"Chinese", "乐队明星", {}},
                                 {"Korean", "밴드 스타", {}}};
  r.AddOverlayPass(0, [&](DrawBatch& b, Vec2) {
    float x = 40;
    for (auto& t : texts) {
      TextImage img = RenderText({"Default", 40, Color::White(), false}, t.text);
      ASSERT_NE(img.texture, nullptr) << t.script;
      t.where = {x, 600, float(img.width), float(img.height)};
      b.Rectangle(img.texture, t.where, Color::White());
      x += img.width + 40;
    }
    // Below: the box a code point no font has draws, then a second such code
    // point (the detector must call it a box), then every character alone.
    float gx = 20;
    auto drawCell = [&](const std::string& what, const std::string& utf8) {
      TextImage img = RenderText({"Default", 24, Color::White(), false}, utf8);
      ASSERT_NE(img.texture, nullptr) << what;
      glyphs.push_back({what, {gx, 670, float(img.width), float(img.height)}});
      b.Rectangle(img.texture, glyphs.back().where, Color::White());
      gx += img.width + 6;
    };
    glyphs.clear();
    drawCell("box", "\U000F0000");
    drawCell("another missing", "\U000F0001");
    for (auto& t : texts)
      for (char32_t c : DecodeUtf8(t.text))
        if (c != ' ') drawCell(std::string(t.script) + " U+" + std::to_string(unsigned(c)), Utf8Of(c));
  });

  dw.harness.Frame();
  Image shot = CaptureScreen(dw.world());
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  const std::string path = ::testing::TempDir() + "composition.png";
  ASSERT_TRUE(SavePngFile(path, shot));
  Log("composition written to " + path);
  // Probe the decoded file, so the PNG is what we checked.
  Image png = LoadPngFile(path);
  ASSERT_EQ(png.rgba, shot.rgba);

  auto at = [&](Vec2 w) { return PixelAt(png, test::ScreenOf(cam, w)); };
  // Layers: overlap of red (Front) and blue (Back) is red; blue's own part is blue.
  EXPECT_TRUE(Near(at({-4.75f, 2}), 255, 0, 0));
  EXPECT_TRUE(Near(at({-4.1f, 2}), 0, 0, 255));
  // Depth: yellow (z 0) over green (z 5).
  EXPECT_TRUE(Near(at({-4.75f, -1}), 255, 255, 0));
  EXPECT_TRUE(Near(at({-4.1f, -1}), 0, 255, 0));
  // Mask: inside the disc magenta, at the square's corner (outside the disc) background.
  EXPECT_TRUE(Near(at({0, 2}), 255, 0, 255));
  EXPECT_TRUE(Near(at({0.6f, 2.6f}), 255, 0, 255));   // inside the disc (r 0.85 < 1)
  EXPECT_TRUE(Near(at({0.9f, 2.9f}), 20, 20, 20));    // inside the square, outside the disc
  EXPECT_TRUE(Near(at({1.3f, 2}), 20, 20, 20));       // outside both
  // Grey versus colour.
  test::Px grey = at({3, 2}), colour = at({4.5f, 2});
  EXPECT_LE(std::abs(grey.r - grey.g), 2);
  EXPECT_LE(std::abs(grey.r - grey.b), 2);
  EXPECT_GT(grey.r, 100);
  EXPECT_TRUE(Near(colour, 255, 128, 0));
  // Flip: the texture's left (red) half is drawn on the right.
  EXPECT_TRUE(Near(at({3.0f, -1}), 0, 0, 255));
  EXPECT_TRUE(Near(at({4.0f, -1}), 255, 0, 0));

  // Texts: every character has a font in the chain (no missing-glyph boxes)
  // and each text left ink in its own box.
  for (const auto& t : texts) {
    SCOPED_TRACE(t.script);
    for (char32_t c : DecodeUtf8(t.text))
      if (c != ' ') {
        EXPECT_FALSE(FontLibrary::Get().FontFor("Default", c, 40).empty()) << std::hex << unsigned(c);
      }
    ASSERT_GT(t.where.width, 20);
    int ink = 0, total = 0;
    for (int y = int(t.where.y); y < int(t.where.y + t.where.height); ++y)
      for (int x = int(t.where.x); x < int(t.where.x + t.where.width); ++x, ++total)
        if (png.At(x, y)[0] > 128) ++ink;
    // Glyphs cover a part of the box, never all of it (a filled box is no text).
    EXPECT_GT(ink, total / 50);
    EXPECT_LT(ink, total / 2);
  }
  // No character drew the missing-glyph box (tofu).
  ASSERT_GE(glyphs.size(), 3u);
  const Rect box = glyphs[0].where;
  ASSERT_LE(glyphs.back().where.x + glyphs.back().where.width, 1280) << "the glyph row fits the screen";
  const auto boxInk = InkOf(png, box);
  ASSERT_GT(std::count(boxInk.begin(), boxInk.end(), true), 10) << "the reference box drew ink";
  EXPECT_TRUE(LooksLikeTheBox(png, glyphs[1].where, box)) << "the detector recognises a box";
  for (std::size_t i = 2; i < glyphs.size(); ++i) {
    SCOPED_TRACE(glyphs[i].what);
    const auto ink = InkOf(png, glyphs[i].where);
    EXPECT_GT(std::count(ink.begin(), ink.end(), true), 5) << "the character drew ink";
    EXPECT_FALSE(LooksLikeTheBox(png, glyphs[i].where, box));
  }
  EXPECT_GT(r.lastStats().drawCalls, 0);
  EXPECT_FALSE(log.Contains("GL error"));
}

TEST(Composition, CaptureRectThroughACameraMatchesTheScreen) {
  test::DrawingWorld dw;
  dw.AddSprite("a", test::SolidSprite("red", 100, 100, 255, 0, 0), {1, 1, 0});
  dw.AddSprite("b", test::SolidSprite("green", 100, 100, 0, 255, 0), {2, 1, 0});
  dw.harness.Frame();
  // The screen rectangle holding both squares (x 690..890, y 210..310) plus a margin.
  const Rect rect{680, 200, 220, 120};
  Image fromScreen = CaptureScreen(dw.world(), rect);
  Image fromCamera = CaptureRectPixels(dw.world(), *dw.camera, rect);
  ASSERT_EQ(fromCamera.width, 220);
  ASSERT_EQ(fromCamera.height, 120);
  ASSERT_EQ(fromScreen.width, 220);
  EXPECT_TRUE(Near(PixelAt(fromCamera, {60, 60}), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(fromCamera, {160, 60}), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(fromCamera, {5, 5}), 20, 20, 20));
  int differ = 0;
  for (std::size_t i = 0; i < fromScreen.rgba.size(); ++i)
    differ += std::abs(int(fromScreen.rgba[i]) - int(fromCamera.rgba[i])) > 4;
  EXPECT_LT(differ, int(fromScreen.rgba.size() / 100));

  // The texture version draws like any other: put it on screen via an overlay.
  TextureRef tex = CaptureRect(dw.world(), *dw.camera, rect);
  ASSERT_NE(tex, nullptr);
  dw.renderer().AddOverlayPass(0, [&](DrawBatch& b, Vec2) { b.Rectangle(tex, {0, 0, 220, 120}, Color::White()); });
  dw.harness.Frame();
  Image corner = CaptureScreen(dw.world(), {0, 0, 220, 120});
  EXPECT_TRUE(Near(PixelAt(corner, {60, 60}), 255, 0, 0));  // not upside down
  EXPECT_TRUE(Near(PixelAt(corner, {160, 60}), 0, 255, 0));

  // A half-size target shows the whole view scaled down.
  RenderTarget half(640, 360);
  RenderWorldTo(dw.world(), *dw.camera, half);
  Image small = half.Read();
  EXPECT_TRUE(Near(PixelAt(small, {370, 130}), 255, 0, 0));
  EXPECT_TRUE(Near(PixelAt(small, {420, 130}), 0, 255, 0));
  EXPECT_TRUE(Near(PixelAt(small, {320, 180}), 20, 20, 20));
}

TEST(Composition, RangedMaskOnlyAffectsItsRange) {
  test::DrawingWorld dw;
  // Range (order 0, order 5]: the sprite at order 3 is masked, the one at 9 is not.
  GameObject* m = dw.world().CreateObject("window");
  m->transform().setLocalPosition({0, 0, 0});
  auto* mask = m->AddComponent<SpriteMask>();
  mask->SetSprite(test::SolidSprite("win", 100, 100, 255, 255, 255));
  mask->customRange = true;
  mask->backSortingOrder = 0;
  mask->frontSortingOrder = 5;
  auto* in = dw.AddSprite("in", test::SolidSprite("r", 300, 100, 255, 0, 0), {0, 0, 0}, "Default", 3);
  in->maskInteraction = MaskMode::VisibleInside;
  // Drawn later at the same spot: were the mask still written, green would show.
  auto* out = dw.AddSprite("out", test::SolidSprite("g", 300, 100, 0, 255, 0), {0, 0, 0}, "Default", 9);
  out->maskInteraction = MaskMode::VisibleInside;
  dw.harness.Frame();
  Image shot = CaptureScreen(dw.world());
  auto at = [&](Vec2 w) { return PixelAt(shot, test::ScreenOf(*dw.camera, w)); };
  EXPECT_TRUE(Near(at({0, 0}), 255, 0, 0));
  EXPECT_TRUE(Near(at({1, 0}), 20, 20, 20));  // masked off outside the window
}

TEST(Composition, LayersOverTheOverlaysDrawAboveAFullScreenPageAndStayOutOfWorldCaptures) {
  test::DrawingWorld dw;
  Renderer& r = dw.renderer();
  r.AddSortingLayer("Front");
  EXPECT_EQ(r.AddSortingLayerOverOverlays("Effects"), 2);
  EXPECT_EQ(r.AddSortingLayerOverOverlays("Effects"), 2) << "marking twice keeps one layer";
  EXPECT_TRUE(r.IsOverOverlays(2));
  EXPECT_FALSE(r.IsOverOverlays(1));
  // Made in this order with orders that would put it last: only the layer's
  // placement can lift the red square over the page.
  dw.AddSprite("front", test::SolidSprite("blue", 100, 100, 0, 0, 255), {-2, 0, 0}, "Front", 1000);
  dw.AddSprite("effect", test::SolidSprite("red", 100, 100, 255, 0, 0), {2, 0, 0}, "Effects", -1000);
  dw.AddSprite("effect behind", test::SolidSprite("green", 100, 100, 0, 255, 0), {2.3f, 0, 0}, "Effects", -2000);
  // A full-screen page drawn in the overlay passes.
  r.AddOverlayPass(100, [](DrawBatch& b, Vec2 size) {
    b.Rectangle(nullptr, {0, 0, size.x, size.y}, Color::Bytes(250, 240, 200));
  });
  dw.harness.Frame();
  Image shot = CaptureScreen(dw.world());
  auto at = [&](Vec2 w) { return PixelAt(shot, test::ScreenOf(*dw.camera, w)); };
  EXPECT_TRUE(Near(at({-2, 0}), 250, 240, 200)) << "a world layer stays under the page";
  EXPECT_TRUE(Near(at({2, 0}), 255, 0, 0)) << "the effect shows over the page";
  EXPECT_TRUE(Near(at({2.4f, 0}), 255, 0, 0)) << "effects keep their order among themselves";
  EXPECT_TRUE(Near(at({2.7f, 0}), 0, 255, 0));
  EXPECT_TRUE(Near(at({0, 0}), 250, 240, 200));

  // A picture of the world (a photo of the stage) leaves the effects out.
  RenderTarget world(1280, 720);
  RenderWorldTo(dw.world(), *dw.camera, world);
  Image photo = world.Read();
  EXPECT_TRUE(Near(PixelAt(photo, test::ScreenOf(*dw.camera, {-2, 0})), 0, 0, 255));
  EXPECT_TRUE(Near(PixelAt(photo, test::ScreenOf(*dw.camera, {2, 0})), 20, 20, 20));
}

TEST(Composition, MissingArtDrawsNothingAndDoesNotCrash) {
  test::DrawingWorld dw;
  LogCapture log;
  auto broken = std::make_shared<Sprite>();
  broken->name = "broken";
  broken->texture = Texture::FromPngFile("/nonexistent/art.png");
  broken->rect = {0, 0, 100, 100};
  dw.AddSprite("ghost", broken, {0, 0, 0});
  dw.AddSprite("empty", nullptr, {1, 0, 0});
  dw.harness.Frame();
  EXPECT_TRUE(log.Contains("/nonexistent/art.png"));
  Image shot = CaptureScreen(dw.world());
  EXPECT_TRUE(Near(PixelAt(shot, {640, 360}), 20, 20, 20));
}

}  // namespace
}  // namespace bs
