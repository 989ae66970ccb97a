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

TEST(Text, BreaksLinesOnlyWhereTheLineBreakingRulesAllow) {
  FontLibrary& lib = FontLibrary::Get();
  const TextStyle style{"Default", 24, Color::White(), true};
  auto widthOf = [&](const char* s) { return static_cast<int>(lib.MeasureText(style, s).x); };
  const struct {
    const char* text;
    const char* fitsOnALine;  // the wrap width is this text's width (null: no wrap)
    std::vector<std::string> lines;
    bool overflow;
  } cases[] = {
      {"Terms of Service", "Terms of", {"Terms of", "Service"}, false},
      {"Politique de confidentialité", "Politique de", {"Politique de", "confidentialité"}, true},
      {"Politique de confidentialité", "confidentialité", {"Politique de", "confidentialité"}, false},
      // A word wider than the line stays whole and overflows instead of splitting.
      {"Nutzungsbedingungen", "Nutzungsbedi", {"Nutzungsbedingungen"}, true},
      {"Gebruiksvoorwaarden", "Gebruiks", {"Gebruiksvoorwaarden"}, true},
      {"Политика конфиденциальности", "конфиденциальности", {"Политика", "конфиденциальности"}, false},
      {"Политика конфиденциальности", "Политика конфиден", {"Политика", "конфиденциальности"}, true},
      // Chinese breaks between characters, never before closing punctuation.
      {"太棒了！谢谢你，", "太棒了", {"太棒", "了！谢", "谢你，"}, false},
      {"（乐队）明星", "（乐队", {"（乐", "队）明", "星"}, false},
      {"好。好。", "好", {"好。", "好。"}, true},
      // Korean keeps its words whole and breaks at the spaces between them.
      {"개인정보 처리방침", "개인정보 처", {"개인정보", "처리방침"}, false},
      {"개인정보 처리방침", "개인", {"개인정보", "처리방침"}, true},
      {"first\nsecond", nullptr, {"first", "second"}, false},
      {"one two three", nullptr, {"one two three"}, false},
  };
  for (const auto& c : cases) {
    const int wrap = c.fitsOnALine ? widthOf(c.fitsOnALine) : 0;
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(wrap) + " px");
    const TextLayout lay = lib.LayoutText(style, c.text, wrap);
    EXPECT_EQ(lay.lines, c.lines);
    EXPECT_EQ(lay.overflow, c.overflow);
    if (wrap > 0 && !c.overflow) {
      EXPECT_LE(lay.width, wrap);
    }
    const TextImage img = lib.RenderText(style, c.text, wrap);
    EXPECT_EQ(img.lines, static_cast<int>(c.lines.size()));
    EXPECT_EQ(img.width, lay.width);
    EXPECT_EQ(img.height, lay.height);
  }
}

TEST(Text, OneFaceAFileForEverySizeAndFallbacksOnlyWhenNeeded) {
  FontLibrary lib;  // nothing open yet
  EXPECT_EQ(lib.openFaceCount(), 0);
  int lastHeight = 0;
  for (int size = 12; size <= 60; size += 8) {
    const TextImage img = lib.RenderText({"Default", size}, "Band Stars");
    // The shared face really switches size: every step draws taller.
    EXPECT_GT(img.height, lastHeight) << size;
    EXPECT_NEAR(img.height, size * 1.17, 3) << size;
    lastHeight = img.height;
  }
  lib.MeasureText({"Default", 30, Color::White(), true}, "Band Stars");
  EXPECT_EQ(lib.openFaceCount(), 2) << "the regular and the bold file, not one per size";
  // Chinese and Korean open the CJK face once; its Hangul spare the Korean face.
  lib.RenderText({"Default", 20}, "乐队明星");
  lib.RenderText({"Default", 44}, "밴드 스타");
  EXPECT_EQ(lib.openFaceCount(), 3);
  EXPECT_EQ(lib.FontFor("Default", U'밴'), "CJK");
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
