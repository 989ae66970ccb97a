/*
 * Turns SVG text into straight RGBA sprites and lays them out on texture pages. LoadArtGroup reads
 * a folder, fills in the templated files, passes each text to RasteriseSvg, then adds pivots and
 * borders from sprites.json. PackAtlas works on pointers to such sprites: it picks a square,
 * decides which sprites go on it, lets ShrinkToFit cut the square down, copies the pixels, and
 * repeats until nothing is left. PackInto is the one place that calls stb_rect_pack, so layouts
 * come from there. Bad input is reported by exceptions.
 */
#include "tools/content/art.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/render/png.h"

namespace bs::content {
namespace fs = std::filesystem;
namespace {

// Limits both the declared size of an SVG and the side of a page. With padding at both edges, the
// largest sprite PackAtlas accepts is 2044 px, counted after trimming.
constexpr int kMaxPage = 2048;
// PackInto, ShrinkToFit and the copy offset in PackAtlas all build on this value and must go on
// agreeing about it.
constexpr int kPad = 2;

std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Strings go in without their JSON quotes, other values as their JSON text, so 12 becomes "12".
// Params are taken one after another over the whole text, so a value that itself contains a later
// key's placeholder gets that filled too.
std::string Substitute(std::string text, const nlohmann::json& params, const std::string& what) {
  for (auto it = params.begin(); it != params.end(); ++it) {
    const std::string key = "{{" + it.key() + "}}";
    const std::string val = it->is_string() ? it->get<std::string>() : it->dump();
    // The search resumes behind the inserted value; a value containing its own placeholder would
    // otherwise be replaced forever.
    for (std::size_t p = text.find(key); p != std::string::npos; p = text.find(key, p + val.size()))
      text.replace(p, key.size(), val);
  }
  // A placeholder without a param would reach librsvg as literal text, so the leftover is reported
  // by name here.
  if (const auto p = text.find("{{"); p != std::string::npos)
    throw std::runtime_error(what + ": unfilled parameter " + text.substr(p, text.find("}}", p) - p + 2));
  return text;
}

}  // namespace

// The handle, the error and the surface are plain C objects with no automatic release: each exit
// path frees what exists at that point before it throws.
RasterSprite RasteriseSvg(const std::string& svg, const std::string& name, const std::string& what) {
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!h) {
    const std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    throw std::runtime_error(what + ": not valid SVG: " + msg);
  }
  double w = 0, hgt = 0;
  // The size is checked before any surface is made. An svg sized in percentages has no intrinsic
  // pixel size and ends here as well.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w < 1 || hgt < 1 || w > kMaxPage ||
      hgt > kMaxPage) {
    g_object_unref(h);
    throw std::runtime_error(what + ": the svg element needs width and height in pixels (1.." +
                             std::to_string(kMaxPage) + ")");
  }
  RasterSprite s;
  s.name = name;
  // Fractional sizes round up so that no edge is cut: a width of 10.2 gives 11 pixels. The limit
  // above is a whole number, so rounding cannot pass it.
  s.width = int(std::ceil(w));
  s.height = int(std::ceil(hgt));
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
  cairo_t* cr = cairo_create(surf);
  const RsvgRectangle viewport{0, 0, double(s.width), double(s.height)};
  const bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
  cairo_destroy(cr);
  g_object_unref(h);
  if (!ok) {
    const std::string msg = err ? err->message : "unknown error";
    if (err) g_error_free(err);
    cairo_surface_destroy(surf);
    throw std::runtime_error(what + ": cannot render: " + msg);
  }
  // Cairo may hold back drawing; the flush must come before the pixels are read directly.
  cairo_surface_flush(surf);
  const unsigned char* px = cairo_image_surface_get_data(surf);
  // Rows can be longer than width * 4 bytes, so rows are addressed by stride, while our own buffer
  // has no gaps.
  const int stride = cairo_image_surface_get_stride(surf);
  s.rgba.resize(std::size_t(s.width) * s.height * 4);
  // Cairo stores premultiplied native-endian ARGB; textures want straight RGBA.
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t v;
      std::memcpy(&v, px + y * stride + x * 4, 4);
      const std::uint32_t a = v >> 24;
      std::uint8_t* o = &s.rgba[(std::size_t(y) * s.width + x) * 4];
      // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives (64 * 255 +
      // 64) / 128 = 128. Alpha 0 gives 0, which avoids the division; the cap covers a colour
      // stored larger than its alpha.
      auto un = [a](std::uint32_t c) { return std::uint8_t(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
      o[0] = un((v >> 16) & 0xFF);
      o[1] = un((v >> 8) & 0xFF);
      o[2] = un(v & 0xFF);
      o[3] = std::uint8_t(a);
    }
  }
  cairo_surface_destroy(surf);
  return s;
}

// Reads only file names and sprites.json, so it is cheap. Names come in directory order with
// templated ones last, neither sorted nor checked for duplicates, unlike the result of
// LoadArtGroup.
std::vector<std::string> ArtGroupNames(const std::string& groupDir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(groupDir))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path().stem().string());
  const fs::path metaPath = fs::path(groupDir) / "sprites.json";
  if (fs::exists(metaPath)) {
    // Parsing without exceptions: a malformed sprites.json adds no names here, whereas
    // LoadArtGroup throws on it.
    const auto meta = nlohmann::json::parse(ReadText(metaPath), nullptr, false);
    if (meta.is_object() && meta.contains("templates") && meta["templates"].is_object())
      for (const auto& entries : meta["templates"])
        for (const auto& entry : entries)
          if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            out.push_back(entry["name"].get<std::string>());
  }
  return out;
}

std::vector<RasterSprite> LoadArtGroup(const std::string& groupDir) {
  std::vector<RasterSprite> out;
  nlohmann::json meta = nlohmann::json::object();
  const fs::path metaPath = fs::path(groupDir) / "sprites.json";
  if (fs::exists(metaPath)) {
    meta = nlohmann::json::parse(ReadText(metaPath), nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) throw std::runtime_error(metaPath.string() + ": not a JSON object");
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(groupDir))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the same file fail first on each run when
  // several are broken.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) out.push_back(RasteriseSvg(ReadText(f), f.stem().string(), f.string()));

  if (meta.contains("templates")) {
    for (auto it = meta["templates"].begin(); it != meta["templates"].end(); ++it) {
      const fs::path tpl = fs::path(groupDir) / it.key();
      // The key must be a bare file name: "sub/a.svg.in" has the file name "a.svg.in", differs
      // from its key, and is refused.
      if (tpl.filename() != it.key() || tpl.extension() != ".in")
        throw std::runtime_error(metaPath.string() + ": template '" + it.key() + "' must be a *.svg.in file of the folder");
      const std::string text = ReadText(tpl);
      for (const auto& entry : *it) {
        const std::string name = entry.at("name").get<std::string>();
        // Names both the template and the entry, since one template file can yield many sprites
        // and only one of them may be wrong.
        const std::string what = tpl.string() + " as '" + name + "'";
        out.push_back(RasteriseSvg(Substitute(text, entry.value("params", nlohmann::json::object()), what), name, what));
      }
    }
  }
  // Sorted by name so that duplicates, whether from plain files or templates, become neighbours
  // and one pass finds them.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i].name == out[i - 1].name) throw std::runtime_error(groupDir + ": two sprites named '" + out[i].name + "'");
  for (auto& s : out) {
    if (!IsValidAssetName(s.name)) throw std::runtime_error(groupDir + ": bad sprite name '" + s.name + "'");
    // Sprites without an entry keep the defaults of RasterSprite: a centred pivot and no border.
    if (!meta.contains("sprites") || !meta["sprites"].contains(s.name)) continue;
    const auto& m = meta["sprites"][s.name];
    if (m.contains("pivot")) {
      s.pivotX = m["pivot"].at(0).get<float>();
      s.pivotY = m["pivot"].at(1).get<float>();
    }
    if (m.contains("border"))
      for (int i = 0; i < 4; ++i) s.border[i] = m["border"].at(i).get<float>();
  }
  return out;
}

RasterSprite TrimMargins(const RasterSprite& s, int keep) {
  // Border widths count from the edge of the canvas, so cutting the margins would shift the
  // 9-slice lines.
  if (s.border[0] != 0 || s.border[1] != 0 || s.border[2] != 0 || s.border[3] != 0) return s;
  // A buffer that does not match its stated size would be read out of bounds below.
  if (s.width <= 0 || s.height <= 0 || s.rgba.size() != std::size_t(s.width) * s.height * 4) return s;
  // The box starts inverted, so the first visible pixel sets all four sides; x1 still at -1
  // afterwards means that there was none.
  int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;  // inclusive box of visible pixels
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.rgba[(std::size_t(y) * s.width + x) * 4 + 3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return s;
  // A negative margin would cut into visible pixels. The margin kept is also limited by the
  // canvas, so it can be narrower than asked at an edge.
  keep = std::max(keep, 0);
  x0 = std::max(0, x0 - keep);
  y0 = std::max(0, y0 - keep);
  x1 = std::min(s.width - 1, x1 + keep);
  y1 = std::min(s.height - 1, y1 + keep);
  RasterSprite t;
  t.name = s.name;
  t.width = x1 - x0 + 1;
  t.height = y1 - y0 + 1;
  t.rgba.resize(std::size_t(t.width) * t.height * 4);
  for (int y = 0; y < t.height; ++y)
    std::memcpy(&t.rgba[std::size_t(y) * t.width * 4], &s.rgba[(std::size_t(y0 + y) * s.width + x0) * 4],
                std::size_t(t.width) * 4);
  // The pivot point stays put on the canvas: measured in pixels from the
  // canvas's bottom-left, then re-expressed against the kept rectangle (rows
  // count from the top, the pivot from the bottom). It may fall outside 0..1.
  const double px = double(s.pivotX) * s.width, py = double(s.pivotY) * s.height;
  // Rows cut off below the box. Example: a 100x50 canvas visible in x 40..59, y 10..19 keeps x
  // 38..61, y 8..21, so it becomes 24x14 with bottom = 28. A centred pivot at pixel (50, 25) turns
  // into (50 - 38) / 24 = 0.5 and (25 - 28) / 14 = -0.21.
  const int bottom = s.height - 1 - y1;
  t.pivotX = float((px - x0) / t.width);
  t.pivotY = float((py - bottom) / t.height);
  t.trim = s.trim;
  t.cluster = s.cluster;
  t.variant = s.variant;
  return t;
}

namespace {

// Packs the sprites into a w x h page (pad kept at every edge); true when all fit.
bool PackInto(const std::vector<const RasterSprite*>& sprites, const std::vector<std::size_t>& ids, int w, int h,
              std::vector<stbrp_rect>& rects) {
  // The rect id is the position within `ids`, not within `sprites`; callers get back to the sprite
  // through ids[r.id]. Example of the padding: on a 64 px wide page 62 are offered, so two 29 px
  // sprites take 31 each and land at x 2..30 and 33..61.
  rects.clear();
  for (std::size_t k = 0; k < ids.size(); ++k)
    rects.push_back(stbrp_rect{int(k), sprites[ids[k]]->width + kPad, sprites[ids[k]]->height + kPad, 0, 0, 0});
  // Such a page has no usable area, so it can only "hold" an empty list.
  if (w <= kPad || h <= kPad) return rects.empty();
  // With at least as many nodes as the target is wide, stb_rect_pack works at full precision
  // instead of rounding widths up.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
  stbrp_context ctx;
  // Packing inside (side - pad) leaves `pad` at the far edges; the +pad
  // offset when copying leaves it at the near ones.
  stbrp_init_target(&ctx, w - kPad, h - kPad, nodes.data(), int(nodes.size()));
  // On failure the rects that did fit still have was_packed set; the unclustered path of PackAtlas
  // uses such a partial layout.
  return stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) == 1;
}

// The smallest power-of-two page, no wider or taller than `side`, that holds
// every sprite of `ids`; `rects` gets its layout.
void ShrinkToFit(const std::vector<const RasterSprite*>& sprites, const std::vector<std::size_t>& ids, int side,
                 int& w, int& h, std::vector<stbrp_rect>& rects) {
  // The widest and tallest sprite and the summed padded area rule out sizes that cannot work,
  // which saves trial packings.
  int needW = 1, needH = 1;
  double area = 0;
  for (auto i : ids) {
    needW = std::max(needW, sprites[i]->width + 2 * kPad);
    needH = std::max(needH, sprites[i]->height + 2 * kPad);
    area += double(sprites[i]->width + kPad) * (sprites[i]->height + kPad);
  }
  std::vector<std::pair<int, int>> sizes;
  for (int cw = 1; cw <= side; cw *= 2)
    for (int ch = 1; ch <= side; ch *= 2)
      if (cw >= needW && ch >= needH && double(cw) * ch >= area) sizes.emplace_back(cw, ch);
  // Least memory first; of equal areas the squarer one, which packs more easily.
  std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
    // Example: 256x256 and 512x128 have equal area, and the square goes first for its shorter long
    // side. Between 512x128 and 128x512 the wider one wins, so the order never depends on the
    // sort.
    const long long aa = 1LL * a.first * a.second, ab = 1LL * b.first * b.second;
    if (aa != ab) return aa < ab;
    const int ma = std::max(a.first, a.second), mb = std::max(b.first, b.second);
    if (ma != mb) return ma < mb;
    return a.first > b.first;
  });
  // Passing the area test does not prove that a layout exists, so each candidate is really packed
  // and the first success is kept.
  for (const auto& [cw, ch] : sizes)
    if (PackInto(sprites, ids, cw, ch, rects)) {
      w = cw;
      h = ch;
      return;
    }
  w = h = side;  // the caller's square held them, so this only repeats it
  PackInto(sprites, ids, side, side, rects);
}

}  // namespace

std::vector<AtlasPage> PackAtlas(const std::string& group, const std::vector<RasterSprite>& input, int pageSide) {
  // Trimmed copies only where asked; the rest are packed as given.
  std::vector<RasterSprite> trimmed;
  // This list is filled completely before any address is taken from it below; growing it later
  // would move the sprites and leave the pointers dangling.
  for (const auto& s : input)
    if (s.trim) trimmed.push_back(TrimMargins(s));
  std::vector<const RasterSprite*> sprites;
  std::size_t nextTrimmed = 0;
  for (const auto& s : input) sprites.push_back(s.trim ? &trimmed[nextTrimmed++] : &s);
  // Rounds the cap up to a power of two between 64 and 2048: a pageSide of 1000 gives 1024.
  int maxSide = 64;
  while (maxSide < std::min(pageSide, kMaxPage)) maxSide *= 2;
  std::vector<AtlasPage> pages;
  std::vector<std::size_t> left(sprites.size());
  bool clustered = false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Padding counts at both edges. One sprite of 1100 px with a pageSide of 1024 raises the cap
    // to 2048 for all pages of this call, not just for its own.
    const int need = std::max(sprites[i]->width, sprites[i]->height) + 2 * kPad;
    if (need > kMaxPage) throw std::runtime_error("sprite '" + sprites[i]->name + "' is larger than an atlas page");
    while (maxSide < need) maxSide *= 2;  // a big sprite still gets a page
    left[i] = i;
    clustered = clustered || !sprites[i]->cluster.empty();
  }

  // Clusters in key order; a sprite without one is a cluster of its own. One
  // too big for a page is cut into its variants, a variant too big into single
  // sprites, the pieces keeping the cluster's place in the order.
  std::vector<std::vector<std::size_t>> clusters;
  std::vector<stbrp_rect> rects;
  if (clustered) {
    std::map<std::string, std::vector<std::size_t>> byKey;
    std::vector<std::pair<std::string, std::size_t>> loose;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      if (sprites[i]->cluster.empty())
        loose.emplace_back(sprites[i]->name, i);
      else
        byKey[sprites[i]->cluster].push_back(i);
    }
    for (auto& [key, ids] : byKey) {
      // Tests whether the cluster fits a page of its own at the full cap. Whether it fits beside
      // others is decided later, page by page.
      if (PackInto(sprites, ids, maxSide, maxSide, rects)) {
        clusters.push_back(std::move(ids));
        continue;
      }
      std::map<std::string, std::vector<std::size_t>> byVariant;
      for (auto i : ids) byVariant[sprites[i]->variant].push_back(i);
      for (auto& [variant, vids] : byVariant) {
        // With a single variant the list equals the whole cluster, which has just failed to fit,
        // so it goes straight to single sprites.
        if (byVariant.size() > 1 && PackInto(sprites, vids, maxSide, maxSide, rects)) {
          clusters.push_back(std::move(vids));
          continue;
        }
        for (auto i : vids) clusters.push_back({i});
      }
    }
    for (const auto& [name, i] : loose) clusters.push_back({i});
  }

  while (!left.empty()) {
    double area = 0;
    for (auto i : left) area += double(sprites[i]->width + kPad) * (sprites[i]->height + kPad);
    // Starts at the smallest square whose area could be enough: a padded area of 10000 skips 64
    // (4096) and starts at 128 (16384).
    int side = 64;
    while (side < maxSide && double(side) * side < area) side *= 2;
    std::vector<std::size_t> onPage, rest;
    if (!clustered) {
      for (;;) {
        // Doubles until everything fits or the cap is reached. At the cap the last, partial layout
        // decides what goes on this page and what waits for the next.
        const bool all = PackInto(sprites, left, side, side, rects);
        if (all || side >= maxSide) break;
        side *= 2;
      }
      for (const auto& r : rects) (r.was_packed ? onPage : rest).push_back(left[r.id]);
    } else {
      // A smaller square when all that is left fits it. Whole clusters in
      // order; later ones fill the gaps earlier ones leave.
      while (side < maxSide && !PackInto(sprites, left, side, side, rects)) side *= 2;
      std::vector<std::vector<std::size_t>> later;
      for (auto& c : clusters) {
        // Each trial repacks the page from nothing with the cluster added, so sprites accepted
        // earlier may move; only the list of members is kept, not the layout.
        std::vector<std::size_t> trial = onPage;
        trial.insert(trial.end(), c.begin(), c.end());
        if (PackInto(sprites, trial, side, side, rects))
          onPage = std::move(trial);
        else
          later.push_back(std::move(c));
      }
      clusters = std::move(later);
      for (const auto& c : clusters) rest.insert(rest.end(), c.begin(), c.end());
    }
    // An empty page would leave `left` unchanged and the loop would never end.
    if (onPage.empty()) throw std::runtime_error("atlas packing made no progress");
    // Must come before ShrinkToFit: the rect ids it returns index this list in its final order,
    // and the earlier layouts in `rects` are overwritten.
    std::sort(onPage.begin(), onPage.end());
    int w = side, h = side;
    ShrinkToFit(sprites, onPage, side, w, h, rects);

    AtlasPage page;
    page.textureName = group + "_atlas" + std::to_string(pages.size());
    page.width = w;
    page.height = h;
    // Zero-filled, so padding and unused space are fully transparent.
    page.rgba.assign(std::size_t(w) * h * 4, 0);
    for (const auto& r : rects) {
      const RasterSprite& s = *sprites[onPage[r.id]];
      if (!r.was_packed) throw std::runtime_error("atlas packing lost sprite '" + s.name + "'");
      // PackInto left room at the far edges only; this shift supplies the padding at the near
      // ones.
      const int x0 = r.x + kPad, y0 = r.y + kPad;
      for (int y = 0; y < s.height; ++y)
        std::memcpy(&page.rgba[(std::size_t(y0 + y) * w + x0) * 4], &s.rgba[std::size_t(y) * s.width * 4],
                    std::size_t(s.width) * 4);
      SpriteRow row{s.name, page.textureName, float(x0), float(y0), float(s.width), float(s.height),
                    s.pivotX, s.pivotY, 100, {s.border[0], s.border[1], s.border[2], s.border[3]}};
      page.rows.push_back(row);
    }
    std::sort(page.rows.begin(), page.rows.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    pages.push_back(std::move(page));
    std::sort(rest.begin(), rest.end());
    left = std::move(rest);
  }
  return pages;
}

std::vector<std::uint8_t> PngBytes(const std::vector<std::uint8_t>& rgba, int w, int h) {
  return EncodePng(rgba.data(), w, h);
}

std::vector<std::uint8_t> ContactSheet(const std::vector<RasterSprite>& sprites) {
  constexpr int kCell = 160, kLabel = 22, kCols = 6;
  // Thirteen sprites give 6 columns and 3 rows, a sheet of 960x546. An empty list still gives one
  // blank cell, because cairo needs a real surface.
  const int cols = std::max(1, std::min<int>(kCols, int(sprites.size())));
  const int rows = std::max(1, int((sprites.size() + cols - 1) / cols));
  const int W = cols * kCell, H = rows * (kCell + kLabel);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = sprites[i];
    const int cx = int(i % cols) * kCell, cy = int(i / cols) * (kCell + kLabel);
    // A light checkerboard shows transparency.
    for (int y = 0; y < kCell; y += 10)
      for (int x = 0; x < kCell; x += 10) {
        const double g = ((x + y) / 10) % 2 ? 0.93 : 0.86;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, cx + x, cy + y, 10, 10);
        cairo_fill(cr);
      }
    // Straight RGBA back to premultiplied ARGB for cairo.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
    unsigned char* px = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const std::uint8_t* c = &s.rgba[(std::size_t(y) * s.width + x) * 4];
        const std::uint32_t a = c[3];
        // Cairo expects each colour already multiplied by its alpha, in one native-endian 32-bit
        // word.
        const std::uint32_t v = (a << 24) | ((c[0] * a / 255) << 16) | ((c[1] * a / 255) << 8) | (c[2] * a / 255);
        std::memcpy(px + y * stride + x * 4, &v, 4);
      }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(img);
    // Large sprites shrink to leave 5 px on each side of the cell; the cap of 1 keeps small ones
    // at their own size. A 300 px sprite gets 150 / 300 = 0.5.
    const double scale = std::min(1.0, (kCell - 10.0) / std::max(s.width, s.height));
    cairo_save(cr);
    cairo_translate(cr, cx + (kCell - s.width * scale) / 2, cy + (kCell - s.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    // Undoes the shift and scale and drops the source image, so the label is drawn in sheet
    // coordinates.
    cairo_restore(cr);
    cairo_surface_destroy(img);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.name.c_str(), &ext);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    // Centred under the cell; a name too wide for that starts 2 px from its left edge.
    cairo_move_to(cr, cx + std::max(2.0, (kCell - ext.width) / 2), cy + kCell + 15);
    cairo_show_text(cr, s.name.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  std::vector<std::uint8_t> rgba(std::size_t(W) * H * 4);
  const unsigned char* px = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      std::uint32_t v;
      std::memcpy(&v, px + y * stride + x * 4, 4);
      std::uint8_t* o = &rgba[(std::size_t(y) * W + x) * 4];
      o[0] = (v >> 16) & 0xFF;
      o[1] = (v >> 8) & 0xFF;
      o[2] = v & 0xFF;
      // The sheet was painted opaque white first, so alpha is 255 throughout and the colours need
      // no division by it.
      o[3] = 255;
    }
  cairo_surface_destroy(surf);
  return PngBytes(rgba, W, H);
}

}  // namespace bs::content
