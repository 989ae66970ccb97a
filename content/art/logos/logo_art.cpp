// Titles are the letters' own outlines (read from DejaVu Sans Bold and Noto
// Sans CJK Bold through cairo), drawn as a warm fill with a white rim and an
// ink edge around each word. The rim goes only outside the letters: stroked
// SVG text would also stroke the counters of "B", "a", 明 or 밴 and fill them
// with slivers of ink and white. Counters stay open, edged by a thin ink line.
#include "content/art/logos/logo_art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/art/avatar/draw.h"

namespace bs::art {
namespace {

constexpr int kLogoW = 760, kLogoH = 300;
// The words keep clear of the corner stars: between them, or, when short
// enough to pass between the stars above and below, across the whole width.
constexpr double kTextLeft = 92, kTextRight = kLogoW - 92, kTextTop = 18, kTextBottom = kLogoH - 18;
constexpr double kWideLeft = 22, kWideRight = kLogoW - 22, kBandTop = 94, kBandBottom = 220;
// Rim widths outside the letters, in em.
constexpr double kInkEm = 0.15, kWhiteEm = 0.08;
// The ink line inside a counter, in em (at least 3 px).
constexpr double kCounterEm = 0.03;

bool IsCjk(const std::string& lang) {
  return lang == "ChineseSimplified" || lang == "ChineseTraditional" || lang == "Korean";
}

std::string FontFamily(const std::string& lang) {
  if (lang == "ChineseSimplified") return "Noto Sans CJK SC";
  if (lang == "ChineseTraditional") return "Noto Sans CJK TC";
  if (lang == "Korean") return "Noto Sans CJK KR";
  return "DejaVu Sans";
}

bool Inside(const std::vector<std::pair<double, double>>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto [xi, yi] = poly[i];
    const auto [xj, yj] = poly[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

std::string Star(double cx, double cy, double r, const char* fill, double rot = -90) {
  return Shape(StarPath(cx, cy, r, r * 0.48, rot), fill, r > 20 ? 4 : 3);
}

std::string Logo(const StartTitle& t) {
  const std::string lang = t.language, title = t.title;
  const bool cjk = IsCjk(lang);
  const std::string family = FontFamily(lang);
  // Long titles go on two lines, split at the space nearest the middle.
  std::vector<std::string> words{title};
  if (!cjk && title.size() > 12) {
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < title.size(); ++i)
      if (title[i] == ' ' && (best == std::string::npos ||
                              std::abs(double(i) - title.size() / 2.0) < std::abs(double(best) - title.size() / 2.0)))
        best = i;
    if (best != std::string::npos) words = {title.substr(0, best), title.substr(best + 1)};
  }
  // Measure at a trial size, then scale so words and rim fit the text box.
  const double trial = 100, gap = 0.12;  // line gap in em
  double widest = 0, height = 0;
  std::vector<double> tops, bottoms;
  for (const std::string& w : words) {
    double wd = 0, tp = 0, bt = 0;
    TextContours(w, family, trial, 0, 0, &wd, &tp, &bt);
    widest = std::max(widest, wd);
    tops.push_back(tp);
    bottoms.push_back(bt);
    height += bt - tp;
  }
  height += gap * trial * (words.size() - 1);
  const double rim = kInkEm, cap = words.size() > 1 ? 1.05 : 1.5;
  const double wide = std::min({(kWideRight - kWideLeft) / (widest + 2 * rim * trial),
                                (kBandBottom - kBandTop) / (height + 2 * rim * trial), cap});
  const double narrow = std::min({(kTextRight - kTextLeft) / (widest + 2 * rim * trial),
                                  (kTextBottom - kTextTop) / (height + 2 * rim * trial), cap});
  const double size = trial * std::max(wide, narrow);
  const double k = size / trial;
  // Stack the lines around the middle of the picture.
  double y = kLogoH / 2.0 - k * height / 2;
  std::string all, outer, holes, counterLines;
  const double counterLine = std::max(3.0, kCounterEm * size);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const double baseline = y - k * tops[i];
    for (const GlyphContour& c : TextContours(words[i], family, size, kLogoW / 2.0, baseline)) {
      all += c.d;
      (c.hole ? holes : outer) += c.d;
      if (!c.hole) continue;
      // A thin counter (the slits of 日 in 星) keeps a line of sky in its middle.
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (auto [px, py] : c.points) {
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
      }
      const double line = std::min(counterLine, std::min(x1 - x0, y1 - y0) / 4);
      counterLines += "<path d=\"" + c.d + "\" stroke-width=\"" + N(2 * line) + "\"/>";
    }
    y += k * (bottoms[i] - tops[i]) + k * gap * trial;
  }
  const double ink = kInkEm * size, white = kWhiteEm * size;
  std::string b =
      "<defs><linearGradient id=\"warm\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#ffe45c\"/><stop offset=\"0.5\" stop-color=\"#ffa048\"/>"
      "<stop offset=\"1\" stop-color=\"#ff5c93\"/></linearGradient>"
      "<mask id=\"outside\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + N(kLogoW) + "\" height=\"" +
      N(kLogoH) + "\"><rect width=\"" + N(kLogoW) + "\" height=\"" + N(kLogoH) +
      "\" fill=\"#ffffff\"/><path d=\"" + outer + "\" fill=\"#000000\"/></mask>"
      "<mask id=\"counters\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" + N(kLogoW) + "\" height=\"" +
      N(kLogoH) + "\"><path d=\"" + holes + "\" fill=\"#ffffff\"/></mask></defs>";
  auto rimPath = [&](const char* colour, double half) {
    return "<path d=\"" + outer + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + N(2 * half) +
           "\" stroke-linejoin=\"round\" mask=\"url(#outside)\"/>";
  };
  b += rimPath(kInk, ink) + rimPath("#ffffff", white);
  b += "<path d=\"" + all + "\" fill=\"url(#warm)\" fill-rule=\"nonzero\"/>";
  if (!holes.empty())
    b += "<g fill=\"none\" stroke=\"" + std::string(kInk) + "\" stroke-linejoin=\"round\" mask=\"url(#counters)\">" +
         counterLines + "</g>";
  b += Star(44, 60, 30, "#ffd34a", -80) + Star(718, 250, 28, "#ff7fb8", -100) + Star(706, 46, 18, "#5bb8ff") +
       Star(56, 252, 16, "#6fd35b");
  return b;
}

}  // namespace

std::vector<GlyphContour> TextContours(const std::string& text, const std::string& family, double size, double x,
                                       double y, double* width, double* top, double* bottom) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_select_font_face(cr.get(), family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr.get(), size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr.get(), text.c_str(), &ext);
  if (width) *width = ext.width;
  if (top) *top = ext.y_bearing;
  if (bottom) *bottom = ext.y_bearing + ext.height;
  cairo_move_to(cr.get(), x - ext.x_bearing - ext.width / 2, y);
  cairo_text_path(cr.get(), text.c_str());

  std::vector<GlyphContour> out;
  auto walk = [&](cairo_path_t* path, bool flat) {
    std::size_t n = 0;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* d = &path->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
          if (flat) {
            if (n >= out.size()) return;
            out[n++].points.push_back({d[1].point.x, d[1].point.y});
          } else {
            out.push_back({});
            out.back().d += "M" + P(d[1].point.x, d[1].point.y);
          }
          break;
        case CAIRO_PATH_LINE_TO:
          if (flat) {
            if (n) out[n - 1].points.push_back({d[1].point.x, d[1].point.y});
          } else if (!out.empty()) {
            out.back().d += "L" + P(d[1].point.x, d[1].point.y);
          }
          break;
        case CAIRO_PATH_CURVE_TO:
          if (!flat && !out.empty())
            out.back().d += "C" + P(d[1].point.x, d[1].point.y) + " " + P(d[2].point.x, d[2].point.y) + " " +
                            P(d[3].point.x, d[3].point.y);
          break;
        case CAIRO_PATH_CLOSE_PATH:
          if (!flat && !out.empty()) out.back().d += "Z";
          break;
      }
    }
  };
  cairo_path_t* curves = cairo_copy_path(cr.get());
  walk(curves, false);
  cairo_path_destroy(curves);
  cairo_path_t* flat = cairo_copy_path_flat(cr.get());
  walk(flat, true);
  cairo_path_destroy(flat);
  // cairo opens a new sub-path after each close: drop the empty ones.
  std::erase_if(out, [](const GlyphContour& c) { return c.points.size() < 3; });
  // A counter lies inside an odd number of other outlines.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto [px, py] = out[i].points.front();
    int depth = 0;
    for (std::size_t j = 0; j < out.size(); ++j)
      if (j != i && Inside(out[j].points, px, py)) ++depth;
    out[i].hole = depth % 2 == 1;
  }
  return out;
}

const std::vector<StartTitle>& StartTitles() {
  static const std::vector<StartTitle> titles = {
      {"English", "Band Stars"},
      {"German", "Band-Stars"},
      {"French", "Stars du Groupe"},
      {"Dutch", "Bandsterren"},
      {"Spanish", "Estrellas de la Banda"},
      {"Portuguese", "Estrelas da Banda"},
      {"Italian", "Stelle della Band"},
      {"Russian", "Звёзды группы"},
      {"ChineseSimplified", "乐队明星"},
      {"ChineseTraditional", "樂隊明星"},
      {"Korean", "밴드 스타"},
  };
  return titles;
}

void CollectLogoArt(std::vector<ArtSprite>& out) {
  for (const StartTitle& t : StartTitles())
    out.push_back(MakeSprite("logos", "logos", std::string("logo_") + t.language, Box{0, 0, kLogoW, kLogoH},
                             kLogoW / 2.0, kLogoH / 2.0, Logo(t)));
}

}  // namespace bs::art
