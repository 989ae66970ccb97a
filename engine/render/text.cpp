/*
 * Turns UTF-8 text into textures and measurements. Lay decodes the string, gives each character a
 * face from the style's font chain, wraps at Unicode break opportunities and splits lines into
 * pieces of one face; Raster then draws those pieces into one RGBA picture. RenderText runs both
 * behind a least-recently-used cache, while MeasureText and LayoutText stop after Lay. Layouts
 * point at faces owned by the library, so they must not outlive an AddFont call, which may close
 * faces. Changing the fonts or the fallbacks empties the cache, because its keys name a font but
 * not the files behind it.
 */
#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <linebreak.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"

namespace bs {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length; 0 marks a byte that cannot start one. For C3 A9 the
    // length is 2, the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // Checking the length first keeps the loop below from reading past the end of a cut-off
    // sequence.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A bad sequence yields one U+FFFD and moves on by a single byte, so a valid character right
    // after it is still found. E2 82 at the end of the text gives two replacement characters, one
    // per byte.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

// Reverse of DecodeUtf8, which has already replaced surrogates and values above 0x10FFFF, so no
// check is made here. U+4E2D takes the three-byte branch and becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool IsNewline(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }
bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF); }

// Break opportunities after each character by the Unicode line-breaking rules.
// Korean is written with spaces, so its syllables stay together like letters
// of a word (the "keep-all" habit); Chinese breaks between characters.
std::vector<char> BreaksOf(const std::u32string& cps) {
  // The static initialiser runs the library's setup once, on the first call.
  static const bool ready = (init_linebreak(), true);
  (void)ready;
  std::vector<char> brks(cps.size(), LINEBREAK_NOBREAK);
  if (cps.empty()) return brks;
  static_assert(sizeof(char32_t) == sizeof(utf32_t));
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(cps.data()), cps.size(), nullptr, brks.data());
  // Both neighbours must be Hangul for the break to go; one between a Hangul syllable and a
  // Chinese character stays.
  for (std::size_t i = 0; i + 1 < cps.size(); ++i)
    if (brks[i] == LINEBREAK_ALLOWBREAK && IsHangul(cps[i]) && IsHangul(cps[i + 1])) brks[i] = LINEBREAK_NOBREAK;
  return brks;
}

// 48 MiB, counted as four bytes per pixel plus the key: about twelve pictures of 1024 by 1024.
constexpr std::size_t kCacheBytes = 48u << 20;  // rasterised texts kept around

}  // namespace

struct FontLibrary::Impl {
  struct Def {
    std::string path;
    int face = 0;
    std::string boldPath;
    int boldFromPx = 0;
  };
  // One open face of a font file, shared by every size: sizes switch in place.
  struct Face {
    std::string file;
    int index = 0;
    bool synthBold = false;
    TTF_Font* font = nullptr;
    int size = 0;
  };
  // One piece of a laid-out line drawn with one face.
  struct Piece {
    Face* face;
    std::string utf8;
    int x;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    std::string utf8;
    int width = 0;
  };
  struct Layout {
    std::vector<Line> lines;
    int px = 0;
    int width = 0, height = 0, ascent = 0, lineHeight = 0;
  };
  struct CacheEntry {
    std::string key;
    TextImage image;
    std::size_t bytes;
  };

  bool ttfReady = false;
  std::map<std::string, Def, std::less<>> defs;
  std::vector<std::string> fallbacks;
  // Layout pieces keep Face pointers and opening a fallback appends here, which a vector could
  // answer by moving its elements.
  std::list<Face> faces;  // stable addresses; opened on first need
  std::set<std::string> warned;
  std::list<CacheEntry> lru;  // most recent first
  // Points into lru; list iterators survive reordering, so entries can move to the front without
  // touching this map.
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cache;
  std::size_t cacheBytes = 0;

  void WarnOnce(const std::string& line) {
    if (warned.insert(line).second) LogWarning(line);
  }

  // The face that draws font `name` in that weight at `px` (null when it cannot open).
  Face* FaceOf(const std::string& name, bool bold, int px) {
    auto d = defs.find(name);
    if (d == defs.end() || !ttfReady) return nullptr;
    const Def& def = d->second;
    // Small sizes draw bold requests in the regular face where the bold one clogs.
    const bool boldWanted = bold && px >= def.boldFromPx;
    const bool boldFile = boldWanted && !def.boldPath.empty();
    const std::string& file = boldFile ? def.boldPath : def.path;
    const bool synth = boldWanted && !boldFile;
    for (Face& f : faces)
      if (f.file == file && f.index == def.face && f.synthBold == synth) return f.font ? &f : nullptr;
    // The entry is added before the open and stays with a null font on failure, so the search
    // above returns null next time without trying the file again.
    Face& f = faces.emplace_back(Face{file, def.face, synth, nullptr, px});
    f.font = TTF_OpenFontIndex(file.c_str(), std::max(1, px), def.face);
    if (!f.font) {
      WarnOnce("text: cannot open font " + file + ": " + TTF_GetError());
      return nullptr;
    }
    if (synth) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);  // no bold file: synthesised
    return &f;
  }

  // Faces are shared between sizes, so code that measures or draws must fetch the font through
  // here; otherwise it gets whatever size was set last. Needs a face that did open.
  static TTF_Font* Sized(Face* f, int px) {
    px = std::max(1, px);
    if (f->size != px) {
      TTF_SetFontSize(f->font, px);
      f->size = px;
    }
    return f->font;
  }

  // Font names tried in order for a style: its own, then the fallbacks.
  std::vector<std::string> ChainNames(const TextStyle& st) {
    if (!defs.count(st.font)) WarnOnce("text: unknown font '" + st.font + "', using the fallbacks");
    // The style's own name stays first even when unknown, as FaceOf simply returns null for it.
    // Duplicates are skipped: "CJK" with the default fallbacks gives CJK, Default, CJK-KR.
    std::vector<std::string> names{st.font};
    for (const auto& n : fallbacks)
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    return names;
  }

  // First face of the chain with the glyph; later faces open only when asked.
  Face* Pick(const std::vector<std::string>& names, const TextStyle& st, int px, char32_t cp) {
    for (const auto& n : names)
      if (Face* f = FaceOf(n, st.bold, px); f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(cp)))
        return f;
    return nullptr;
  }

  // Finds a face that opens, whatever glyphs it has. Lay starts from it for leading spaces and
  // takes its line skip.
  Face* FirstFace(const std::vector<std::string>& names, const TextStyle& st, int px) {
    for (const auto& n : names)
      if (Face* f = FaceOf(n, st.bold, px)) return f;
    return nullptr;
  }

  static int Width(Face* f, int px, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(Sized(f, px), s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  Layout Lay(const TextStyle& st, std::string_view utf8, int wrap) {
    Layout out;
    const int px = out.px = std::max(1, st.sizePx);
    const auto names = ChainNames(st);
    Face* first = FirstFace(names, st, px);
    // A layout without lines tells RenderText that no font could be opened.
    if (!first) return out;
    const std::u32string cps = DecodeUtf8(utf8);
    // Face per character; spaces, breaks and unknown glyphs stay with the neighbouring face.
    std::vector<Face*> faceOf(cps.size(), nullptr);
    // If only a second face has X, "a X b" splits into "a ", "X " and "b": each space follows the
    // face before it, which keeps the number of pieces low. A character no font has is drawn with
    // that same face.
    Face* last = first;
    bool missing = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      if (IsNewline(cps[i]) || IsSpace(cps[i])) {
        faceOf[i] = last;
        continue;
      }
      Face* f = Pick(names, st, px, cps[i]);
      if (!f) {
        missing = true;
        f = last;
      }
      faceOf[i] = last = f;
    }
    if (missing) WarnOnce("text: no font has every glyph of \"" + std::string(utf8.substr(0, 40)) + "\"");
    // All faces on a line share one baseline, so the largest ascent and the largest descent count.
    // SDL_ttf reports descent as a negative number, hence the minus. Ascents 15 and 18 with
    // descents -4 and -5 give 18 + 5 = 23, and the line height is at least that.
    std::set<Face*> used(faceOf.begin(), faceOf.end());
    if (used.empty()) used.insert(first);
    int descent = 0;
    for (Face* f : used) {
      TTF_Font* tf = Sized(f, px);
      out.ascent = std::max(out.ascent, TTF_FontAscent(tf));
      descent = std::max(descent, -TTF_FontDescent(tf));
    }
    out.lineHeight = std::max(TTF_FontLineSkip(Sized(first, px)), out.ascent + descent);

    // Width of [b, e) as drawn: one measurement per run of one face (kerning inside runs).
    auto trimmed = [&](std::size_t b, std::size_t e) {
      while (e > b && (IsSpace(cps[e - 1]) || IsNewline(cps[e - 1]))) --e;
      return e;
    };
    // Splits runs exactly as the drawing loop further down does, so the width tested for wrapping
    // equals the width of the finished line.
    auto measure = [&](std::size_t b, std::size_t e) {
      int w = 0;
      for (std::size_t i = b; i < e;) {
        std::size_t j = i;
        std::string s;
        while (j < e && faceOf[j] == faceOf[i]) AppendUtf8(s, cps[j++]);
        w += Width(faceOf[i], px, s);
        i = j;
      }
      return w;
    };

    // Greedy fill over the break opportunities: a line ends at the last
    // opportunity that fits; a word wider than the line stays whole (and overflows).
    const std::vector<char> brks = BreaksOf(cps);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // per line: [begin, end)
    // lineEnd is the last break opportunity accepted for the current line; equal to lineBegin it
    // means the line is still empty.
    std::size_t lineBegin = 0, lineEnd = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      if (brks[i] == LINEBREAK_NOBREAK || brks[i] == LINEBREAK_INSIDEACHAR) continue;
      const std::size_t e = i + 1;
      // The newline test matters because the end of the text can also be marked as a mandatory
      // break, which must not start an extra line. In a CR LF pair the break comes after the LF,
      // so the pair ends one line.
      const bool must = brks[i] == LINEBREAK_MUSTBREAK && IsNewline(cps[i]);
      // Trailing spaces do not count against the limit. With 10 px per character and wrap 50, "aa
      // bb cc" accepts ends 3 and 6 ("aa bb" is exactly 50), then 80 > 50 closes [0, 6) and "cc"
      // becomes [6, 8). The lineEnd test stops an empty line from being emitted before an overlong
      // word, and a wrap of 0 or less turns wrapping off.
      if (wrap > 0 && lineEnd > lineBegin && measure(lineBegin, trimmed(lineBegin, e)) > wrap) {
        spans.emplace_back(lineBegin, lineEnd);
        lineBegin = lineEnd;
      }
      lineEnd = e;
      if (must) {
        spans.emplace_back(lineBegin, lineEnd);
        lineBegin = lineEnd;
      }
    }
    // Adds the rest of the text, or an empty line after a final newline: "a" plus LF gives two
    // lines. spans.empty() is tested before cps.back(), so back() is not reached on an empty
    // string.
    if (lineEnd > lineBegin || spans.empty() || IsNewline(cps.back())) spans.emplace_back(lineBegin, cps.size());

    for (auto [b, e] : spans) {
      e = trimmed(b, e);  // trailing spaces and the break itself are not drawn
      Line line;
      for (std::size_t i = b; i < e;) {
        std::size_t j = i;
        std::string s;
        while (j < e && faceOf[j] == faceOf[i]) AppendUtf8(s, cps[j++]);
        const int w = Width(faceOf[i], px, s);
        line.utf8 += s;
        // A piece starts where the widths before it end. The offset is relative to the line;
        // Raster adds the alignment.
        line.pieces.push_back({faceOf[i], std::move(s), line.width, w});
        line.width += w;
        i = j;
      }
      out.width = std::max(out.width, line.width);
      out.lines.push_back(std::move(line));
    }
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    return out;
  }

  TextImage Raster(const TextStyle& st, const Layout& lay, TextAlign align) {
    TextImage img;
    img.lines = static_cast<int>(lay.lines.size());
    // Text made of spaces or newlines has lines but no width, so it returns with the line count
    // and no texture is created.
    if (lay.width <= 0 || lay.height <= 0) return img;
    img.width = lay.width;
    img.height = lay.height;
    std::vector<std::uint8_t> px(std::size_t(img.width) * img.height * 4, 0);
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    const std::uint8_t r = static_cast<std::uint8_t>(Clamp01(st.color.r) * 255 + 0.5f);
    const std::uint8_t g = static_cast<std::uint8_t>(Clamp01(st.color.g) * 255 + 0.5f);
    const std::uint8_t b = static_cast<std::uint8_t>(Clamp01(st.color.b) * 255 + 0.5f);
    // Colour everywhere, coverage in alpha: edges blend without dark fringes.
    for (std::size_t i = 0; i < px.size(); i += 4) {
      px[i] = r;
      px[i + 1] = g;
      px[i + 2] = b;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
      const Line& line = lay.lines[li];
      // Alignment works within the widest line, not the wrap width: in a 100 px picture a centred
      // line of 61 px starts at 19.
      const int offset = align == TextAlign::Left     ? 0
                         : align == TextAlign::Center ? (lay.width - line.width) / 2
                                                      : lay.width - line.width;
      // With line height 23 and ascent 18 the second baseline is at 41. A face with ascent 15 then
      // starts at row 26 and one with 18 at row 23, so mixed fonts sit on the same line.
      const int baseline = static_cast<int>(li) * lay.lineHeight + lay.ascent;
      for (const Piece& p : line.pieces) {
        // SDL_ttf reports an error for text of zero width, and Width returns 0 on failure, so such
        // pieces are passed over.
        if (p.width <= 0) continue;
        TTF_Font* font = Sized(p.face, lay.px);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.utf8.c_str(), white);
        if (!s) continue;
        // In ARGB8888 the alpha is the top byte of the 32-bit value on any byte order, which the
        // shift by 24 below relies on.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) continue;
        SDL_LockSurface(conv);
        const int top = baseline - TTF_FontAscent(font);
        for (int y = 0; y < conv->h; ++y) {
          const int ty = top + y;
          if (ty < 0 || ty >= img.height) continue;
          // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
          for (int x = 0; x < conv->w; ++x) {
            const int tx = offset + p.x + x;
            // A rendered piece can be larger than its measured box, so pixels outside the picture
            // are dropped.
            if (tx < 0 || tx >= img.width) continue;
            const std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
            std::uint8_t& dst = px[(std::size_t(ty) * img.width + tx) * 4 + 3];
            // Taking the maximum keeps a transparent edge of one piece from erasing a neighbour it
            // overlaps.
            dst = std::max(dst, a);
          }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
      }
    }
    // Opacity is applied once, after the pieces are merged, so overlaps do not come out denser. At
    // 0.5 full coverage of 255 becomes 128.
    if (st.color.a < 1) {
      const float k = Clamp01(st.color.a);
      for (std::size_t i = 3; i < px.size(); i += 4) px[i] = static_cast<std::uint8_t>(px[i] * k + 0.5f);
    }
    img.texture = Texture::FromPixels(px.data(), img.width, img.height, "text");
    return img;
  }

  // Fallback names and font files are not part of the key, so whatever changes them has to call
  // ClearCache. Colour is included because it is baked into the pixels.
  static std::string CacheKey(const TextStyle& st, std::string_view utf8, int wrap, TextAlign align) {
    char head[160];
    std::snprintf(head, sizeof head, "%s|%d|%d|%.3f,%.3f,%.3f,%.3f|%d|%d|", st.font.c_str(), st.sizePx,
                  st.bold ? 1 : 0, st.color.r, st.color.g, st.color.b, st.color.a, wrap, static_cast<int>(align));
    return std::string(head) + std::string(utf8);
  }
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  // SDL_ttf may already have been started elsewhere; then it is used as it is. If it cannot start,
  // FaceOf returns null for each font and no text is drawn.
  impl_->ttfReady = TTF_WasInit() || TTF_Init() == 0;
  if (!impl_->ttfReady) LogError(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const std::string noto = "/usr/share/fonts/opentype/noto/";
  AddFont("Default", dejavu + "DejaVuSans.ttf", 0, dejavu + "DejaVuSans-Bold.ttf");
  // Face 2 of the collection is Simplified Chinese, face 1 Korean; each also
  // carries the other's glyphs, the second is a safety net. Their bold strokes
  // run together below this size, so smaller bold text uses the regular face.
  constexpr int kCjkBoldFromPx = 36;
  AddFont("CJK", noto + "NotoSansCJK-Regular.ttc", 2, noto + "NotoSansCJK-Bold.ttc", kCjkBoldFromPx);
  AddFont("CJK-KR", noto + "NotoSansCJK-Regular.ttc", 1, noto + "NotoSansCJK-Bold.ttc", kCjkBoldFromPx);
  // The order decides which font supplies a glyph that several have. A name whose file was missing
  // does no harm here, since the search skips it.
  impl_->fallbacks = {"Default", "CJK", "CJK-KR"};
}

FontLibrary::~FontLibrary() {
  for (auto& f : impl_->faces)
    if (f.font) TTF_CloseFont(f.font);
  // TTF_Quit is left to process exit: other code may still hold fonts.
}

bool FontLibrary::AddFont(const std::string& name, const std::string& path, int faceIndex,
                          const std::string& boldPath, int boldFromPx) {
  // Opened just to see that the file can be read. On failure an earlier definition of the same
  // name stays in force.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    LogWarning("text: font file missing: " + path + " (" + name + ")");
    return false;
  }
  std::fclose(f);
  std::string bold;
  // A missing bold file is no error: the path stays empty and FaceOf synthesises the weight.
  if (!boldPath.empty()) {
    if (std::FILE* b = std::fopen(boldPath.c_str(), "rb")) {
      std::fclose(b);
      bold = boldPath;
    }
  }
  impl_->defs[name] = {path, faceIndex, bold, boldFromPx};
  // Faces no font uses any more are closed; every cached picture goes.
  impl_->faces.remove_if([&](Impl::Face& face) {
    // The file and face index are compared with the whole table because several names can share
    // one open face.
    for (const auto& [n, d] : impl_->defs)
      if (face.index == d.face && (face.file == d.path || face.file == d.boldPath)) return false;
    if (face.font) TTF_CloseFont(face.font);
    return true;
  });
  ClearCache();
  return true;
}

void FontLibrary::SetFallbacks(std::vector<std::string> names) {
  impl_->fallbacks = std::move(names);
  ClearCache();
}

// True for a registered name, even if its file later fails to open as a font.
bool FontLibrary::HasFont(std::string_view name) const { return impl_->defs.count(name) > 0; }

std::string FontLibrary::FontFor(std::string_view name, char32_t cp, int sizePx, bool bold) {
  const TextStyle st{std::string(name), sizePx, Color::White(), bold};
  // Walks the chain as Pick does but returns the font's name, or an empty string when no font has
  // the glyph. The size matters only for choosing between the bold and regular file.
  for (const auto& n : impl_->ChainNames(st)) {
    Impl::Face* f = impl_->FaceOf(n, bold, std::max(1, sizePx));
    if (f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(cp))) return n;
  }
  return {};
}

TextImage FontLibrary::RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx,
                                  TextAlign align) {
  if (utf8.empty()) return {};
  const std::string key = Impl::CacheKey(style, utf8, wrapWidthPx, align);
  if (auto it = impl_->cache.find(key); it != impl_->cache.end()) {
    // Splicing moves the node to the front without copying, and the iterator stored in the map
    // stays valid.
    impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
    return it->second->image;
  }
  const Impl::Layout lay = impl_->Lay(style, utf8, wrapWidthPx);
  // The empty result is not cached, so the text can appear once a usable font is added.
  if (lay.lines.empty()) {
    impl_->WarnOnce("text: no usable font for '" + style.font + "'; text not drawn");
    return {};
  }
  TextImage img = impl_->Raster(style, lay, align);
  const std::size_t bytes = std::size_t(img.width) * img.height * 4 + key.size();
  impl_->lru.push_front({key, img, bytes});
  impl_->cache[key] = impl_->lru.begin();
  impl_->cacheBytes += bytes;
  // Oldest entries go first: 47 MiB held plus a new 3 MiB picture evicts from the back until at
  // most 48 remain. The size test keeps the new entry even when it exceeds the limit alone. The
  // bytes and key are read before pop_back destroys them.
  while (impl_->cacheBytes > kCacheBytes && impl_->lru.size() > 1) {
    impl_->cacheBytes -= impl_->lru.back().bytes;
    impl_->cache.erase(impl_->lru.back().key);
    impl_->lru.pop_back();
  }
  return img;
}

Vec2 FontLibrary::MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  if (utf8.empty()) return {};
  // Each call lays the text out again; results are not cached.
  const Impl::Layout lay = impl_->Lay(style, utf8, wrapWidthPx);
  return {float(lay.width), float(lay.height)};
}

TextLayout FontLibrary::LayoutText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  TextLayout out;
  if (utf8.empty()) return out;
  const Impl::Layout lay = impl_->Lay(style, utf8, wrapWidthPx);
  for (const auto& line : lay.lines) {
    out.lines.push_back(line.utf8);
    // A word is not split, so an 80 px word with wrap 50 sets overflow. Without a wrap width it
    // stays false.
    out.overflow = out.overflow || (wrapWidthPx > 0 && line.width > wrapWidthPx);
  }
  out.width = lay.width;
  out.height = lay.height;
  return out;
}

int FontLibrary::openFaceCount() const {
  int n = 0;
  // Entries whose file failed to open remain in the list but are not counted.
  for (const auto& f : impl_->faces) n += f.font ? 1 : 0;
  return n;
}

// The list, the map into it and the byte total must be reset together, or eviction would work from
// a wrong sum.
void FontLibrary::ClearCache() {
  impl_->lru.clear();
  impl_->cache.clear();
  impl_->cacheBytes = 0;
}

// Counts cached texts, not bytes.
std::size_t FontLibrary::cacheSize() const { return impl_->lru.size(); }

// The free functions go through the one shared FontLibrary, so they use its fonts and, for
// rendering, its cache.
TextImage RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx, TextAlign align) {
  return FontLibrary::Get().RenderText(style, utf8, wrapWidthPx, align);
}

Vec2 MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  return FontLibrary::Get().MeasureText(style, utf8, wrapWidthPx);
}

TextLayout LayoutText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  return FontLibrary::Get().LayoutText(style, utf8, wrapWidthPx);
}

}  // namespace bs
