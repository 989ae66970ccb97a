// Every language's texts drawn headless with the fonts the build ships for it
// (no fallback fonts): each character must come out as a glyph, never as the
// font's missing-glyph box. The captures are written as PNGs for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/render/batch.h"
#include "engine/render/capture.h"
#include "engine/render/png.h"
#include "engine/render/text.h"
#include "engine/storage/paths.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = fs::path(BS_APP_DIR) / "Resources";

// The font resource each language's labels use.
const struct {
  const char* language;
  const char* font;
} kLanguageFonts[] = {
    {"English", "Font/English"},  {"German", "Font/English"},   {"French", "Font/English"},
    {"Dutch", "Font/English"},    {"Spanish", "Font/English"},  {"Portuguese", "Font/English"},
    {"Italian", "Font/English"},  {"Russian", "Font/Russian"},  {"ChineseSimplified", "Font/ChineseSimplified"},
    {"ChineseTraditional", "Font/ChineseTraditional"},          {"Korean", "Font/Korean"},
};

constexpr int kSizePx = 32;

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return in ? json::parse(in, nullptr, false) : json();
}

// Coverage of a drawn text: white text on opaque black, red channel = ink.
struct Coverage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> ink;
  int InkPixels() const {
    int n = 0;
    for (auto v : ink) n += v > 128;
    return n;
  }
};

class GlyphCapture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hostOk_ = bs::test::HeadlessHost().ok();
    const json manifest = ReadJson(kResources / "manifest.json");
    ASSERT_TRUE(manifest.is_object()) << "no built manifest in " << kResources;
    auto& lib = FontLibrary::Get();
    for (const auto& lf : kLanguageFonts) {
      if (lib.HasFont(lf.font)) continue;
      ASSERT_TRUE(manifest.contains(lf.font)) << lf.font << " is not built";
      const auto& entry = manifest[lf.font];
      const fs::path file = kResources / entry.at("file").get<std::string>();
      ASSERT_TRUE(lib.AddFont(lf.font, file.string(), entry.value("faceIndex", 0))) << file;
    }
    // Each language must stand on its own font, as its labels do.
    lib.SetFallbacks({});
    fs::create_directories(OutDir());
  }

  static fs::path OutDir() { return fs::path(BS_TEST_OUTPUT_DIR) / "glyphs"; }

  // Draws one text through the renderer into a target and reads it back.
  static Coverage Draw(const std::string& font, const std::string& text, int wrap = 0, int sizePx = kSizePx,
                       bool bold = false) {
    const TextImage img = FontLibrary::Get().RenderText({font, sizePx, Color::White(), bold}, text, wrap);
    Coverage c;
    if (!img.texture) return c;
    c.width = img.width;
    c.height = img.height;
    RenderTarget rt(img.width, img.height);
    if (!rt.ok()) return c;
    rt.Clear(Color::Black());
    rt.Bind();
    DrawBatch batch;
    const Vec2 size{float(img.width), float(img.height)};
    batch.Begin(View::ScreenPixels(size), size);
    batch.Rectangle(img.texture, {0, 0, size.x, size.y}, Color::White());
    batch.Flush();
    const Image px = rt.Read();
    c.ink.resize(std::size_t(c.width) * c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) c.ink[std::size_t(y) * c.width + x] = px.At(x, y)[0];
    return c;
  }

  // True when a drawn character is the font's missing-glyph box.
  static bool LooksLikeBox(const Coverage& glyph, const Coverage& box) {
    if (glyph.width != box.width || glyph.height != box.height) return false;
    long diff = 0;
    for (std::size_t i = 0; i < glyph.ink.size(); ++i) diff += std::abs(int(glyph.ink[i]) - int(box.ink[i]));
    return diff < long(glyph.ink.size()) * 4;
  }

  static inline bool hostOk_ = false;
};

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
  return s;
}

bool IsBlank(char32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000 || cp == '\n'; }

// What the game loads is the table as written, not an older or partial copy.
TEST(BuiltTextTable, IsTheSourceTable) {
  const json built = ReadJson(kResources / "Language" / "UI_Language.json");
  const json source = ReadJson(fs::path(BS_SOURCE_DIR) / "content" / "text" / "UI_Language.json");
  ASSERT_TRUE(source.is_object());
  EXPECT_EQ(built, source);
}

// The probe must be able to fail: characters the Latin font lacks are boxes.
TEST_F(GlyphCapture, ProbeSpotsTheMissingGlyphBox) {
  ASSERT_TRUE(hostOk_) << "no headless GL";
  const Coverage box = Draw("Font/English", Utf8Of(0x10FFFD));
  ASSERT_GT(box.InkPixels(), 0) << "the missing-glyph box draws nothing to compare with";
  for (char32_t missing : {U'星', U'한', U'\U0001F3B8'}) {
    EXPECT_TRUE(LooksLikeBox(Draw("Font/English", Utf8Of(missing)), box)) << std::uint32_t(missing);
    EXPECT_TRUE(FontLibrary::Get().FontFor("Font/English", missing, kSizePx).empty());
  }
  EXPECT_FALSE(LooksLikeBox(Draw("Font/English", "A"), box));
}

TEST_F(GlyphCapture, EveryLanguageDrawsEveryCharacterOfItsTexts) {
  ASSERT_TRUE(hostOk_) << "no headless GL";
  const json table = ReadJson(kResources / "Language" / "UI_Language.json");
  ASSERT_TRUE(table.is_object() && table.contains("Language")) << "no built text table";
  auto& lib = FontLibrary::Get();
  for (const auto& lf : kLanguageFonts) {
    SCOPED_TRACE(lf.language);
    const json& column = table["Language"][0][lf.language][0];
    ASSERT_TRUE(column.is_object());
    const Coverage box = Draw(lf.font, Utf8Of(0x10FFFD));
    ASSERT_GT(box.InkPixels(), 0) << lf.font;

    // Character by character: provided by the font and drawn as a glyph.
    std::set<char32_t> seen;
    for (const auto& [key, value] : column.items())
      for (char32_t cp : DecodeUtf8(value.get<std::string>())) {
        if (IsBlank(cp) || !seen.insert(cp).second) continue;
        EXPECT_EQ(lib.FontFor(lf.font, cp, kSizePx), lf.font)
            << lf.font << " lacks U+" << std::hex << std::uint32_t(cp) << " (" << Utf8Of(cp) << ") of '" << key << "'";
        const Coverage g = Draw(lf.font, Utf8Of(cp));
        EXPECT_GT(g.InkPixels(), 0) << "U+" << std::hex << std::uint32_t(cp) << " draws nothing";
        EXPECT_FALSE(LooksLikeBox(g, box)) << "U+" << std::hex << std::uint32_t(cp) << " draws as a box";
      }

    // Whole texts, wrapped as on a page: ink on every line, no missing-glyph warning.
    LogCapture log;
    std::vector<Coverage> texts;
    int sheetW = 0, sheetH = 0;
    for (const auto& [key, value] : column.items()) {
      Coverage c = Draw(lf.font, value.get<std::string>(), 600);
      EXPECT_GT(c.InkPixels(), 20) << key;
      sheetW = std::max(sheetW, c.width);
      sheetH += c.height + 4;
      texts.push_back(std::move(c));
    }
    EXPECT_FALSE(log.Contains("no font has every glyph")) << lf.language;

    // One capture per language for review.
    Image sheet;
    sheet.width = sheetW + 8;
    sheet.height = sheetH + 8;
    sheet.rgba.assign(std::size_t(sheet.width) * sheet.height * 4, 255);
    int top = 4;
    for (const auto& c : texts) {
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          std::uint8_t* p = sheet.rgba.data() + (std::size_t(top + y) * sheet.width + 4 + x) * 4;
          p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 - c.ink[std::size_t(y) * c.width + x]);
        }
      top += c.height + 4;
    }
    EXPECT_TRUE(SavePngFile((OutDir() / (std::string(lf.language) + ".png")).string(), sheet));
  }
}

// The game registers each language's font with the face of the collection
// that language is written in, and bold labels at button sizes stay open.
TEST_F(GlyphCapture, TheGameDrawsEachLanguageInItsOwnFaceAndAnOpenWeight) {
  ASSERT_TRUE(hostOk_) << "no headless GL";
  Paths::SetResources(kResources.string());
  auto same = [](const Coverage& a, const Coverage& b) { return a.width == b.width && a.height == b.height && a.ink == b.ink; };
  // Glyphs whose shapes differ between the Chinese, Korean and Japanese faces.
  const std::string regional = "骨直次";
  const Coverage japanese = [&] {
    FontLibrary::Get().AddFont("test-face0", (kResources / "Font/ChineseSimplified.ttc").string(), 0);
    return Draw("test-face0", regional);
  }();
  const struct { const char* language; const char* manifestFont; bool cjk; bool boldAtButtonSize; } cases[] = {
      {"ChineseSimplified", "Font/ChineseSimplified", true, false},
      {"ChineseTraditional", "Font/ChineseTraditional", true, false},
      {"Korean", "Font/Korean", true, true},
      {"German", "Font/English", false, true},
      {"Russian", "Font/Russian", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const std::string font = LanguageManager::FontFileOf(c.language);
    ASSERT_FALSE(font.empty());
    ASSERT_TRUE(FontLibrary::Get().HasFont(font));
    const std::string sample = !c.cjk ? "Datenschutz" : c.boldAtButtonSize ? "개인정보 처리방침" : regional;
    const std::string faceProbe = c.cjk ? regional : sample;
    EXPECT_TRUE(same(Draw(font, faceProbe), Draw(c.manifestFont, faceProbe))) << "not the language's face";
    if (c.cjk) {
      EXPECT_FALSE(same(Draw(font, regional), japanese)) << "drawn with the collection's first face";
    }
    // Bold comes from the bold file: heavier at title sizes; Han keeps the
    // regular weight at button sizes, where its bold strokes run together.
    const int regular48 = Draw(font, sample, 0, 48).InkPixels(), bold48 = Draw(font, sample, 0, 48, true).InkPixels();
    EXPECT_GT(bold48, regular48 * 115 / 100);
    const Coverage regular28 = Draw(font, sample, 0, 28), bold28 = Draw(font, sample, 0, 28, true);
    if (!c.boldAtButtonSize) {
      EXPECT_TRUE(same(bold28, regular28));
    } else {
      EXPECT_GT(bold28.InkPixels(), regular28.InkPixels() * 115 / 100);
    }
  }
}

}  // namespace
}  // namespace bs
