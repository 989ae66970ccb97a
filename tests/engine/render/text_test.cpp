#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace bs {
namespace {

TEST(Text, EveryScriptFindsAFontWithItsGlyphs) {
  const struct { const char* script; const char* text; } cases[] = {
      {"Latin", "Band Stars!"}, {"Cyrillic", "Звёзды группы"}, {"Chinese", "乐队明星"},
      {"Korean", "밴드 스타"},   {"Mixed", "Stars 明星 스타 Звёзды"}};
  FontLibrary& lib = FontLibrary::Get();
  for (auto c : cases) {
    SCOPED_TRACE(c.script);
    for (char32_t cp : DecodeUtf8(c.text))
      if (cp != ' ') {
        EXPECT_FALSE(lib.FontFor("Default", cp).empty()) << std::hex << unsigned(cp);
      }
    TextImage img = lib.RenderText({"Default", 32}, c.text);
    ASSERT_NE(img.texture, nullptr);
    EXPECT_GT(img.width, 30);
    EXPECT_GE(img.height, 32);
    EXPECT_EQ(img.lines, 1);
    const Vec2 m = lib.MeasureText({"Default", 32}, c.text);
    EXPECT_EQ(m.x, img.width);
    EXPECT_EQ(m.y, img.height);
  }
  // Hangul and Han come from the CJK face, Latin from the default.
  EXPECT_EQ(lib.FontFor("Default", U'A'), "Default");
  EXPECT_NE(lib.FontFor("Default", U'밴'), "Default");
  EXPECT_NE(lib.FontFor("Default", U'明'), "Default");
}

TEST(Text, WrapsAtSpacesAndBetweenCjkCharacters) {
  FontLibrary& lib = FontLibrary::Get();
  const struct { const char* text; int wrap; int minLines; } cases[] = {
      {"one two three four five six seven", 120, 3},
      {"乐队明星乐队明星乐队明星", 100, 3},
      {"first\nsecond", 0, 2},
      {"Averyveryverylongwordwithoutspaces", 80, 3},  // split by characters rather than overflow
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.text);
    TextImage img = lib.RenderText({"Default", 24}, c.text, c.wrap);
    ASSERT_NE(img.texture, nullptr);
    EXPECT_GE(img.lines, c.minLines);
    if (c.wrap > 0) {
      EXPECT_LE(img.width, c.wrap);
    }
    EXPECT_GE(img.height, img.lines * 24);
  }
  // Unwrapped, the same text is one line and wider.
  EXPECT_EQ(lib.RenderText({"Default", 24}, "one two three four five six seven").lines, 1);
}

TEST(Text, ResultsAreCachedByContent) {
  FontLibrary& lib = FontLibrary::Get();
  TextImage a = lib.RenderText({"Default", 30}, "cached?");
  TextImage b = lib.RenderText({"Default", 30}, "cached?");
  TextImage c = lib.RenderText({"Default", 30, Color{1, 0, 0, 1}}, "cached?");
  TextImage d = lib.RenderText({"Default", 30}, "cached?", 0, TextAlign::Right);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_NE(a.texture, c.texture);
  EXPECT_NE(a.texture, d.texture);
}

TEST(Text, MissingFontsAreLoggedAndDrawNothing) {
  FontLibrary& lib = FontLibrary::Get();
  LogCapture log;
  EXPECT_FALSE(lib.AddFont("Gone", "/nonexistent/font.ttf"));
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
  EXPECT_FALSE(lib.HasFont("Gone"));
  // An unknown font still draws through the fallbacks...
  EXPECT_NE(lib.RenderText({"Gone", 20}, "hello").texture, nullptr);
  // ...and with no fallbacks nothing draws, without a crash.
  lib.SetFallbacks({});
  TextImage none = lib.RenderText({"Gone", 20}, "hello");
  lib.SetFallbacks({"Default", "CJK", "CJK-KR"});
  EXPECT_EQ(none.texture, nullptr);
  EXPECT_EQ(none.width, 0);
  EXPECT_TRUE(log.Contains("Gone"));
}

TEST(Text, DecodesUtf8AndReplacesBrokenBytes) {
  const struct { std::string in; std::u32string out; } cases[] = {
      {"Ab", U"Ab"},
      {"Зё", U"Зё"},
      {"明", U"明"},
      {"\xF0\x9F\x8E\xB8", U"\U0001F3B8"},
      {"a\xC3", U"a\uFFFD"},          // truncated sequence
      {"\xFF" "b", U"\uFFFDb"},        // invalid lead byte
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace bs
