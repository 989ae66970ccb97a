#include "engine/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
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

// Scripts written without spaces: a line may break after any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

constexpr std::size_t kCacheBytes = 48u << 20;  // rasterised texts kept around

}  // namespace

struct FontLibrary::Impl {
  struct Def {
    std::string path;
    int face = 0;
    std::string boldPath;
  };
  struct Key {
    std::string name;
    int size;
    bool bold;
    bool operator<(const Key& o) const {
      return std::tie(name, size, bold) < std::tie(o.name, o.size, o.bold);
    }
  };
  // One piece of a laid-out line drawn with one font.
  struct Piece {
    TTF_Font* font;
    std::string utf8;
    int x;
    int width;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
  };
  struct Layout {
    std::vector<Line> lines;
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
  std::map<Key, TTF_Font*> open;
  std::set<std::string> warned;
  std::list<CacheEntry> lru;  // most recent first
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cache;
  std::size_t cacheBytes = 0;

  void WarnOnce(const std::string& line) {
    if (warned.insert(line).second) LogWarning(line);
  }

  TTF_Font* Open(const std::string& name, int size, bool bold) {
    Key k{name, size, bold};
    if (auto it = open.find(k); it != open.end()) return it->second;
    TTF_Font* f = nullptr;
    auto d = defs.find(name);
    if (d != defs.end() && ttfReady) {
      const bool haveBold = bold && !d->second.boldPath.empty();
      const std::string& path = haveBold ? d->second.boldPath : d->second.path;
      f = TTF_OpenFontIndex(path.c_str(), size, d->second.face);
      if (!f) {
        WarnOnce("text: cannot open font " + path + ": " + TTF_GetError());
      } else if (bold && !haveBold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);  // synthesised when no bold file exists
      }
    }
    open[k] = f;
    return f;
  }

  std::vector<TTF_Font*> Chain(const TextStyle& st) {
    std::vector<TTF_Font*> chain;
    auto add = [&](const std::string& n) {
      if (TTF_Font* f = Open(n, std::max(1, st.sizePx), st.bold);
          f && std::find(chain.begin(), chain.end(), f) == chain.end())
        chain.push_back(f);
    };
    if (!defs.count(st.font)) WarnOnce("text: unknown font '" + st.font + "', using the fallbacks");
    add(st.font);
    for (const auto& n : fallbacks) add(n);
    return chain;
  }

  static TTF_Font* Pick(const std::vector<TTF_Font*>& chain, char32_t cp) {
    for (TTF_Font* f : chain)
      if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return f;
    return nullptr;
  }

  static int Width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  Layout Lay(const TextStyle& st, std::string_view utf8, int wrap) {
    Layout out;
    auto chain = Chain(st);
    if (chain.empty()) return out;
    const std::u32string cps = DecodeUtf8(utf8);
    // Font per character; spaces and unknown glyphs stay with the neighbouring font.
    std::vector<TTF_Font*> fontOf(cps.size(), nullptr);
    TTF_Font* last = chain.front();
    bool missing = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      if (cps[i] == '\n' || IsSpace(cps[i])) {
        fontOf[i] = last;
        continue;
      }
      TTF_Font* f = Pick(chain, cps[i]);
      if (!f) {
        missing = true;
        f = last;
      }
      fontOf[i] = last = f;
    }
    if (missing) WarnOnce("text: no font has every glyph of \"" + std::string(utf8.substr(0, 40)) + "\"");
    std::set<TTF_Font*> used(fontOf.begin(), fontOf.end());
    if (used.empty()) used.insert(chain.front());
    int descent = 0;
    for (TTF_Font* f : used) {
      out.ascent = std::max(out.ascent, TTF_FontAscent(f));
      descent = std::max(descent, -TTF_FontDescent(f));
    }
    out.lineHeight = std::max(TTF_FontLineSkip(chain.front()), out.ascent + descent);

    // Break units: a word, a run of spaces, one CJK character, or a newline.
    struct Unit { std::size_t begin, end; bool space, newline; int width; };
    std::vector<Unit> units;
    auto measure = [&](std::size_t b, std::size_t e) {
      int w = 0;
      std::size_t i = b;
      while (i < e) {
        std::size_t j = i;
        std::string s;
        while (j < e && fontOf[j] == fontOf[i]) AppendUtf8(s, cps[j++]);
        w += Width(fontOf[i], s);
        i = j;
      }
      return w;
    };
    for (std::size_t i = 0; i < cps.size();) {
      std::size_t j = i + 1;
      const bool nl = cps[i] == '\n', sp = IsSpace(cps[i]);
      if (!nl && !BreaksAnywhere(cps[i])) {
        while (j < cps.size() && cps[j] != '\n' && IsSpace(cps[j]) == sp && !BreaksAnywhere(cps[j])) ++j;
      }
      units.push_back({i, j, sp, nl, nl ? 0 : measure(i, j)});
      i = j;
    }
    // Greedy fill; a word wider than the line is split by characters.
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // per line: [begin, end)
    std::size_t lineBegin = 0, lineEnd = 0;
    int lineW = 0;
    bool lineEmpty = true;
    auto endLine = [&](std::size_t next) {
      spans.emplace_back(lineBegin, lineEnd);
      lineBegin = lineEnd = next;
      lineW = 0;
      lineEmpty = true;
    };
    for (std::size_t u = 0; u < units.size(); ++u) {
      const Unit& un = units[u];
      if (un.newline) {
        endLine(un.end);
        continue;
      }
      if (lineEmpty && un.space) {  // no leading spaces on a wrapped line
        lineBegin = lineEnd = un.end;
        continue;
      }
      if (wrap > 0 && !lineEmpty && lineW + un.width > wrap && !un.space) endLine(un.begin);
      if (wrap > 0 && lineEmpty && un.width > wrap && un.end - un.begin > 1) {
        for (std::size_t c = un.begin; c < un.end; ++c) {
          const int cw = measure(c, c + 1);
          if (!lineEmpty && lineW + cw > wrap) endLine(c);
          lineEnd = c + 1;
          lineW += cw;
          lineEmpty = false;
        }
        continue;
      }
      lineEnd = un.end;
      lineW += un.width;
      lineEmpty = false;
    }
    if (lineEnd > lineBegin || spans.empty() || !cps.empty()) spans.emplace_back(lineBegin, lineEnd);

    for (auto [b, e] : spans) {
      while (e > b && IsSpace(cps[e - 1])) --e;  // trailing spaces do not count for alignment
      Line line;
      std::size_t i = b;
      while (i < e) {
        std::size_t j = i;
        std::string s;
        while (j < e && fontOf[j] == fontOf[i]) AppendUtf8(s, cps[j++]);
        const int w = Width(fontOf[i], s);
        line.pieces.push_back({fontOf[i], std::move(s), line.width, w});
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
    if (lay.width <= 0 || lay.height <= 0) return img;
    img.width = lay.width;
    img.height = lay.height;
    std::vector<std::uint8_t> px(std::size_t(img.width) * img.height * 4, 0);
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
      const int offset = align == TextAlign::Left     ? 0
                         : align == TextAlign::Center ? (lay.width - line.width) / 2
                                                      : lay.width - line.width;
      const int baseline = static_cast<int>(li) * lay.lineHeight + lay.ascent;
      for (const Piece& p : line.pieces) {
        if (p.width <= 0) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.utf8.c_str(), white);
        if (!s) continue;
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) continue;
        SDL_LockSurface(conv);
        const int top = baseline - TTF_FontAscent(p.font);
        for (int y = 0; y < conv->h; ++y) {
          const int ty = top + y;
          if (ty < 0 || ty >= img.height) continue;
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
          for (int x = 0; x < conv->w; ++x) {
            const int tx = offset + p.x + x;
            if (tx < 0 || tx >= img.width) continue;
            const std::uint8_t a = static_cast<std::uint8_t>(row[x] >> 24);
            std::uint8_t& dst = px[(std::size_t(ty) * img.width + tx) * 4 + 3];
            dst = std::max(dst, a);
          }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
      }
    }
    if (st.color.a < 1) {
      const float k = Clamp01(st.color.a);
      for (std::size_t i = 3; i < px.size(); i += 4) px[i] = static_cast<std::uint8_t>(px[i] * k + 0.5f);
    }
    img.texture = Texture::FromPixels(px.data(), img.width, img.height, "text");
    return img;
  }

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
  impl_->ttfReady = TTF_WasInit() || TTF_Init() == 0;
  if (!impl_->ttfReady) LogError(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const std::string noto = "/usr/share/fonts/opentype/noto/";
  AddFont("Default", dejavu + "DejaVuSans.ttf", 0, dejavu + "DejaVuSans-Bold.ttf");
  // Face 2 of the collection is Simplified Chinese, face 1 Korean; each also
  // carries the other's glyphs, the second is a safety net.
  AddFont("CJK", noto + "NotoSansCJK-Regular.ttc", 2, noto + "NotoSansCJK-Bold.ttc");
  AddFont("CJK-KR", noto + "NotoSansCJK-Regular.ttc", 1, noto + "NotoSansCJK-Bold.ttc");
  impl_->fallbacks = {"Default", "CJK", "CJK-KR"};
}

FontLibrary::~FontLibrary() {
  for (auto& [k, f] : impl_->open)
    if (f) TTF_CloseFont(f);
  // TTF_Quit is left to process exit: other code may still hold fonts.
}

bool FontLibrary::AddFont(const std::string& name, const std::string& path, int faceIndex,
                          const std::string& boldPath) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    LogWarning("text: font file missing: " + path + " (" + name + ")");
    return false;
  }
  std::fclose(f);
  std::string bold;
  if (!boldPath.empty()) {
    if (std::FILE* b = std::fopen(boldPath.c_str(), "rb")) {
      std::fclose(b);
      bold = boldPath;
    }
  }
  // Replacing a font drops its open sizes and every cached picture.
  for (auto it = impl_->open.begin(); it != impl_->open.end();) {
    if (it->first.name == name) {
      if (it->second) TTF_CloseFont(it->second);
      it = impl_->open.erase(it);
    } else {
      ++it;
    }
  }
  impl_->defs[name] = {path, faceIndex, bold};
  ClearCache();
  return true;
}

void FontLibrary::SetFallbacks(std::vector<std::string> names) {
  impl_->fallbacks = std::move(names);
  ClearCache();
}

bool FontLibrary::HasFont(std::string_view name) const { return impl_->defs.count(name) > 0; }

std::string FontLibrary::FontFor(std::string_view name, char32_t cp, int sizePx, bool bold) {
  std::vector<std::string> names{std::string(name)};
  for (const auto& n : impl_->fallbacks) names.push_back(n);
  for (const auto& n : names) {
    TTF_Font* f = impl_->Open(n, std::max(1, sizePx), bold);
    if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return n;
  }
  return {};
}

TextImage FontLibrary::RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx,
                                  TextAlign align) {
  if (utf8.empty()) return {};
  const std::string key = Impl::CacheKey(style, utf8, wrapWidthPx, align);
  if (auto it = impl_->cache.find(key); it != impl_->cache.end()) {
    impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
    return it->second->image;
  }
  const Impl::Layout lay = impl_->Lay(style, utf8, wrapWidthPx);
  if (lay.lines.empty()) {
    impl_->WarnOnce("text: no usable font for '" + style.font + "'; text not drawn");
    return {};
  }
  TextImage img = impl_->Raster(style, lay, align);
  const std::size_t bytes = std::size_t(img.width) * img.height * 4 + key.size();
  impl_->lru.push_front({key, img, bytes});
  impl_->cache[key] = impl_->lru.begin();
  impl_->cacheBytes += bytes;
  while (impl_->cacheBytes > kCacheBytes && impl_->lru.size() > 1) {
    impl_->cacheBytes -= impl_->lru.back().bytes;
    impl_->cache.erase(impl_->lru.back().key);
    impl_->lru.pop_back();
  }
  return img;
}

Vec2 FontLibrary::MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  if (utf8.empty()) return {};
  const Impl::Layout lay = impl_->Lay(style, utf8, wrapWidthPx);
  return {float(lay.width), float(lay.height)};
}

void FontLibrary::ClearCache() {
  impl_->lru.clear();
  impl_->cache.clear();
  impl_->cacheBytes = 0;
}

std::size_t FontLibrary::cacheSize() const { return impl_->lru.size(); }

TextImage RenderText(const TextStyle& style, std::string_view utf8, int wrapWidthPx, TextAlign align) {
  return FontLibrary::Get().RenderText(style, utf8, wrapWidthPx, align);
}

Vec2 MeasureText(const TextStyle& style, std::string_view utf8, int wrapWidthPx) {
  return FontLibrary::Get().MeasureText(style, utf8, wrapWidthPx);
}

}  // namespace bs
