// Text rasterising for the UI: UTF-8 strings become RGBA textures (the
// style colour everywhere, glyph coverage in alpha), laid out with word wrap
// and alignment. Text whose colour or alpha animates should be rendered white
// and tinted through vertex colours, so the cache is not refilled each frame.
//
// FontLibrary holds fonts by name with a fallback chain: each character is
// drawn with the first font of the chain that has its glyph, so Latin,
// Cyrillic, Chinese and Korean all draw from one style. Built-in names:
// "Default" (DejaVu Sans), "CJK" (Noto Sans CJK, Simplified Chinese face),
// "CJK-KR" (its Korean face); the default chain is those three in order.
// Each font file is opened once, as one face that switches sizes; a fallback
// face opens only when a text needs a glyph the faces before it lack.
// An unknown font name is logged once and drawn through the chain.
// Lines break where the Unicode line-breaking rules allow (between words,
// between Chinese characters but never before closing punctuation), and at
// "\n"; a word wider than the line stays whole and overflows it.
// Results are cached by (style, text, wrap, alignment).
// Needs: SDL2_ttf (initialised on first use), libunibreak; no GL until the
// texture is drawn.
// Limits: left-to-right scripts only; no kerning across font changes.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace bs {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "Default";  ///< a font name known to FontLibrary
  int sizePx = 32;
  Color color = Color::White();
  bool bold = false;
  bool operator==(const TextStyle&) const = default;
};

/// A laid-out text: its lines and pixel size.
struct TextLayout {
  std::vector<std::string> lines;  ///< each line's text, without the spaces it broke at
  int width = 0;
  int height = 0;
  bool overflow = false;  ///< a line is wider than the wrap width
};

/// A rasterised text: its texture (null for empty text) and pixel size.
struct TextImage {
  TextureRef texture;
  int width = 0;
  int height = 0;
  int lines = 0;
};

class FontLibrary {
 public:
  /// The process-wide library (fonts do not depend on a world).
  static FontLibrary& Get();
  /// A library of its own with the built-in fonts and nothing open yet
  /// (tests); the game draws through Get().
  FontLibrary();
  ~FontLibrary();

  /// Adds or replaces a font by name: TTF/OTF/TTC path and face index;
  /// `boldPath` optional; bold text smaller than `boldFromPx` pixels draws
  /// with the regular face (for scripts whose bold strokes run together when
  /// small). False (and a log line) when the file cannot be read.
  bool AddFont(const std::string& name, const std::string& path, int faceIndex = 0,
               const std::string& boldPath = {}, int boldFromPx = 0);
  /// Fonts tried after the named font when it lacks a glyph, in order.
  void SetFallbacks(std::vector<std::string> names);
  /// Whether the font of that name exists (loaded or loadable).
  bool HasFont(std::string_view name) const;
  /// Name of the first font of the chain for `name` that has the code
  /// point, or empty when none has it.
  std::string FontFor(std::string_view name, char32_t codepoint, int sizePx = 32, bool bold = false);

  /// Rasterises (cached). A missing font is logged and gives an empty image.
  TextImage RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0,
                       TextAlign align = TextAlign::Left);
  /// Pixel size the text would take (no texture made).
  Vec2 MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0);
  /// The lines the text breaks into and their size (no texture made).
  TextLayout LayoutText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0);
  /// Font faces open now (one per file and face index in use).
  int openFaceCount() const;
  /// Drops cached images (fonts stay open).
  void ClearCache();
  std::size_t cacheSize() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Convenience: FontLibrary::Get().RenderText.
TextImage RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0,
                     TextAlign align = TextAlign::Left);
/// Convenience: FontLibrary::Get().MeasureText.
Vec2 MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0);
/// Convenience: FontLibrary::Get().LayoutText.
TextLayout LayoutText(const TextStyle& style, std::string_view utf8, int wrapWidthPx = 0);

/// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace bs
