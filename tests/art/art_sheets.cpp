// Review tool: contact sheets per family and dressed figures, as PNG files.
//   art_sheets <out-dir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/art/avatar/rig.h"
#include "content/art/recipe.h"
#include "tests/art/raster.h"

namespace {

using bs::art::ArtSprite;
namespace rig = bs::art::rig;

std::map<std::string, const ArtSprite*> g_byName;
// Keyed by sprite name. References into a std::map stay valid as it grows, so RasterOf can hand
// them out while later sprites are still being added.
std::map<std::string, bs::content::RasterSprite> g_rasters;

// Rasterised once, by the content tool's own code.
const bs::content::RasterSprite& RasterOf(const ArtSprite& s) {
  auto it = g_rasters.find(s.name);
  if (it == g_rasters.end()) it = g_rasters.emplace(s.name, bs::art::test::Raster(s)).first;
  return it->second;
}

const ArtSprite* Find(const std::string& name) {
  auto it = g_byName.find(name);
  return it == g_byName.end() ? nullptr : it->second;
}

// Draws a sprite so its pivot lands on (ax, ay) of the figure drawing.
void Place(bs::art::test::Canvas& canvas, const std::string& name, double ax, double ay) {
  // A name without a sprite is reported and skipped, so the other layers of the figure are still
  // drawn and the gap can be seen.
  const ArtSprite* s = Find(name);
  if (!s) {
    std::fprintf(stderr, "missing %s\n", name.c_str());
    return;
  }
  // The pivot is a fraction of the sprite's size, with y counted from the bottom, while the canvas
  // counts y downwards; hence 1 - pivotY. A 100x80 sprite with pivot (0.5, 0.25) placed at (160,
  // 200) starts at x = 160 - 50 = 110 and y = 200 - 60 = 140.
  const double x = ax - s->pivotX * s->width, y = ay - (1 - s->pivotY) * s->height;
  canvas.Over(RasterOf(*s), int(std::lround(x)), int(std::lround(y)));
}

// Main fills these by position, so a change in the order of the fields silently changes every
// look. Zero leaves out decor, earrings, necklace, hat or glasses; the other numbers are always
// put into a sprite name. With `full` off only the head is drawn, and top, pants, shoes and
// necklace are ignored.
struct Look {
  int face, eye, brow, nose, lip, hair, colour, decor, earrings, necklace, top, pants, shoes, hat, glasses;
  bool full = true;
};

// Layers in the avatar's draw order; (dx, dy) moves the figure on the canvas.
void DrawLook(bs::art::test::Canvas& canvas, const Look& l, double dx, double dy) {
  auto n = [](int v) { return std::to_string(v); };
  auto at = [&](const std::string& name, const rig::Holder& h) { Place(canvas, name, h.ax + dx, h.ay + dy); };
  if (l.full) at("top_" + n(l.top) + "_b", rig::kTop);
  // Hat 20 goes in before the back hair, so hair, body and face all cover it.
  if (l.hat == 20) at("hat_20", rig::kHat);
  at("hair" + n(l.hair) + "_" + n(l.colour) + "_f", rig::kHairBack);
  if (l.full) {
    at("body", rig::kBody);
    at("pants_" + n(l.pants), rig::kPants);
    at("shoes_" + n(l.shoes), rig::kShoes);
    at("top_" + n(l.top), rig::kTop);
    if (l.necklace) at("necklace_" + n(l.necklace), rig::kNecklace);
  }
  at("face_" + n(l.face), rig::kFace);
  if (l.decor) at("facedecor_" + n(l.decor), rig::kDecor);
  // The order is deliberate: each part is painted over the ones before it, so "_1" ends up on top.
  for (const char* part : {"_3", "_2", "_4", "_1"}) at("eye" + n(l.eye) + part, rig::kEyes);
  at("eyebrow_" + n(l.brow), rig::kBrow);
  at("nose" + n(l.nose), rig::kNose);
  at("lip_" + n(l.lip), rig::kLip);
  if (l.earrings) at("earrings_" + n(l.earrings), rig::kEarrings);
  if (l.hat == 11 || l.hat == 12) at("hat_" + n(l.hat), rig::kHat);
  at("hair" + n(l.hair) + "_" + n(l.colour), rig::kHair);
  if (l.glasses) at("glasses_" + n(l.glasses), rig::kGlasses);
  // The hats drawn earlier are excluded here, or they would be painted a second time over the hair
  // that should cover them.
  if (l.hat && l.hat != 11 && l.hat != 12 && l.hat != 20) at("hat_" + n(l.hat), rig::kHat);
}

// The content tool's own contact sheet of the sprites.
void Sheet(const std::string& path, const std::vector<const ArtSprite*>& list) {
  std::vector<bs::content::RasterSprite> rasters;
  for (const ArtSprite* s : list) rasters.push_back(RasterOf(*s));
  const auto png = bs::content::ContactSheet(rasters);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

void Figures(const std::string& path, const std::vector<Look>& looks, bool full) {
  // `top` is negative and is passed on negated, so it moves the figure down by 60 or 40 px. The x
  // offset centres a drawing 320 wide in its cell: with w = 300 the first figure starts at -10 and
  // the second at 290. Canvas::Over clips what falls outside the picture.
  const double w = full ? 300 : 260, h = full ? 500 : 300, top = full ? -60 : -40;
  bs::art::test::Canvas canvas(int(w * looks.size()), int(h), 204, 235, 255);
  for (size_t i = 0; i < looks.size(); ++i) DrawLook(canvas, looks[i], i * w + (w - 320) / 2, -top);
  if (!canvas.SavePng(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// Rows of heads, one canvas.
void FigureRows(const std::string& path, const std::vector<std::vector<Look>>& rows) {
  // The longest row sets the canvas width, and shorter rows leave plain background at their end.
  // Rows are 300 px apart, so the second one is drawn at y = 300 + 40 = 340.
  const double w = 260, h = 300, top = -40;
  std::size_t widest = 0;
  for (const auto& r : rows) widest = std::max(widest, r.size());
  bs::art::test::Canvas canvas(int(w * widest), int(h * rows.size()), 204, 235, 255);
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t i = 0; i < rows[y].size(); ++i) DrawLook(canvas, rows[y][i], i * w + (w - 320) / 2, y * h - top);
  if (!canvas.SavePng(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The folder must exist already, since writing the files does not create it.
  std::string dir = argc > 1 ? argv[1] : ".";
  std::vector<ArtSprite> all;
  bs::art::CollectAvatarArt(all);
  bs::art::CollectUiKitArt(all);
  // The pointers lead into `all`, so they are taken only after both collectors have run; adding a
  // sprite later could move the vector's contents and leave them dangling.
  for (const auto& s : all) g_byName[s.name] = &s;

  std::map<std::string, std::vector<const ArtSprite*>> families;
  for (const auto& s : all) {
    std::string fam = s.group + "_" + s.family;
    if (s.family == "hair") {
      // One colour of every style, and every colour of the default style.
      bool colour8 = s.name.find("_8") != std::string::npos && s.name.rfind("_8") + 2 >= s.name.size() - 2;
      // The last "_8" may end up to two characters before the end of the name, so "hair3_8_f" is
      // kept along with "hair3_8", while "hair8_1" is dropped.
      if (!(colour8 || s.name.rfind("hair18_", 0) == 0)) continue;
    }
    families[fam].push_back(&s);
  }
  for (auto& [fam, list] : families) Sheet(dir + "/sheet_" + fam + ".png", list);

  std::vector<Look> looks;
  // The same face, brow, nose, lip and hair as kNormalDress in the avatar atlas test.
  looks.push_back({1, 1, 8, 1, 3, 18, 8, 0, 0, 0, 1000, 1000, 1, 0, 0});
  // Multiplying and taking the remainder spreads the picks yet gives the same figures on every
  // run. Each result stays within 1 and the modulus: the faces for i = 1, 2, 3 are 5, 9 and 4.
  for (int i = 1; i <= 6; ++i) {
    Look l{};
    l.face = 1 + (i * 4) % 9;
    l.eye = 1 + (i * 7) % 15;
    l.brow = 1 + (i * 5) % 24;
    l.nose = 1 + (i * 3) % 17;
    l.lip = 1 + (i * 7) % 20;
    l.hair = 1 + (i * 5) % 18;
    l.colour = 1 + (i * 7) % 12;
    // Optional items come and go so that figures with and without them are seen: decor is missing
    // at i = 3 and 6, just where glasses appear, and necklaces take the even figures while
    // earrings and hats take the odd ones.
    l.decor = i % 3 ? 1 + (i * 5) % 24 : 0;
    l.earrings = i % 2 ? 1 + (i * 11) % 35 : 0;
    l.necklace = i % 2 ? 0 : 1 + (i * 7) % 30;
    l.top = 1 + (i * 5) % 27;
    l.pants = 1 + (i * 7) % 25;
    l.shoes = 1 + (i * 11) % 33;
    l.hat = i % 2 ? 1 + (i * 9) % 25 : 0;
    l.glasses = i % 3 == 0 ? 1 + (i * 5) % 18 : 0;
    looks.push_back(l);
  }
  Figures(dir + "/figures.png", looks, true);
  // Every hair style on the default face.
  std::vector<Look> heads;
  // The colour runs from 2 up to 12 at style 11, then starts again at 1 for style 12.
  for (int h = 1; h <= 18; ++h) heads.push_back({1, 1, 8, 1, 3, h, 1 + (h % 12), 0, 0, 0, 1, 1, 1, 0, 0, false});
  Figures(dir + "/heads_hair_a.png", std::vector<Look>(heads.begin(), heads.begin() + 9), false);
  Figures(dir + "/heads_hair_b.png", std::vector<Look>(heads.begin() + 9, heads.end()), false);
  std::vector<Look> hats;
  for (int h = 1; h <= 25; ++h) hats.push_back({1, 1, 8, 1, 3, 1 + (h % 18), 8, 0, 0, 0, 1, 1, 1, h, 0, false});
  // Nine heads a page; the std::min stops the third page at hat 25, leaving it seven.
  for (int part = 0; part < 3; ++part)
    Figures(dir + "/heads_hats_" + std::to_string(part) + ".png",
            std::vector<Look>(hats.begin() + part * 9, hats.begin() + std::min(25, part * 9 + 9)), false);
  // Each accessory on a head (or a figure, for necklaces), and dressed
  // figures with the hats worn under the hair next to one worn over it.
  auto pages = [&](const std::string& stem, int count, auto&& dress, bool full) {
    // Pages are numbered from 0 while items count from 1, and the last page may be short: 35
    // earrings at nine a page make four pages, the last with eight.
    const int per = full ? 6 : 9;
    for (int first = 1, page = 0; first <= count; first += per, ++page) {
      std::vector<Look> row;
      for (int n = first; n < first + per && n <= count; ++n) {
        Look l{1, 1 + n % 15, 8, 1, 3, 1 + (n * 5) % 18, 1 + n % 12, 0, 0, 0, 1 + n % 27, 1 + n % 25, 1 + n % 33,
               0, 0, full};
        // `dress` runs last, so the item under review overrides the zero set above while the rest
        // of the look varies with n.
        dress(l, n);
        row.push_back(l);
      }
      Figures(dir + "/" + stem + "_" + std::to_string(page) + ".png", row, full);
    }
  };
  pages("heads_glasses", 18, [](Look& l, int n) { l.glasses = n; }, false);
  pages("heads_decor", 24, [](Look& l, int n) { l.decor = n; }, false);
  pages("heads_earrings", 35, [](Look& l, int n) { l.earrings = n; }, false);
  // Necklaces need full figures, because DrawLook skips them on a bare head.
  pages("figures_necklaces", 30, [](Look& l, int n) { l.necklace = n; }, true);
  std::vector<Look> layered;
  // Hats 11 and 12 lie under the front hair, 20 under the back hair too, and 4 over everything.
  for (int hat : {11, 12, 20, 4}) {
    Look l{2, 3, 5, 4, 1, hat == 20 ? 5 : 10, hat == 12 ? 11 : 4, 0, 2, 7, 3, 3, 3, hat, 0, true};
    layered.push_back(l);
  }
  Figures(dir + "/figures_hats.png", layered, true);
  // Every hat over every hair style: two hats a page, each on two rows of nine.
  for (int first = 1; first <= 25; first += 2) {
    std::vector<std::vector<Look>> rows;
    // The last page starts at 25 and holds that hat alone, so it has two rows instead of four.
    for (int hat = first; hat <= std::min(25, first + 1); ++hat)
      for (int half = 0; half < 2; ++half) {
        std::vector<Look> row;
        for (int hair = 1 + half * 9; hair <= 9 + half * 9; ++hair)
          row.push_back({1, 1, 8, 1, 3, hair, 1 + hair % 12, 0, 0, 0, 1, 1, 1, hat, 0, false});
        rows.push_back(row);
      }
    // The leading zero keeps the files in hat order when sorted by name, 01 to 25.
    FigureRows(dir + "/hats_over_hair_" + std::string(first < 10 ? "0" : "") + std::to_string(first) + ".png", rows);
  }
  std::printf("%zu sprites\n", all.size());
  return 0;
}
