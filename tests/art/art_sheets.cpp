// Review tool: contact sheets per family and dressed figures, as PNG files.
//   art_sheets <out-dir>
#include <cairo.h>

#include <cstdio>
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

const ArtSprite* Find(const std::string& name) {
  auto it = g_byName.find(name);
  return it == g_byName.end() ? nullptr : it->second;
}

// Draws a sprite so its pivot lands on (ax, ay) of the figure drawing.
void Place(cairo_t* cr, const std::string& name, double ax, double ay) {
  const ArtSprite* s = Find(name);
  if (!s) {
    std::fprintf(stderr, "missing %s\n", name.c_str());
    return;
  }
  double x = ax - s->pivotX * s->width, y = ay - (1 - s->pivotY) * s->height;
  bs::art::test::RenderSvg(cr, s->svg, x, y, s->width, s->height);
}

struct Look {
  int face, eye, brow, nose, lip, hair, colour, decor, earrings, necklace, top, pants, shoes, hat, glasses;
  bool full = true;
};

void DrawLook(cairo_t* cr, const Look& l) {
  auto n = [](int v) { return std::to_string(v); };
  auto at = [&](const std::string& name, const rig::Holder& h) { Place(cr, name, h.ax, h.ay); };
  if (l.full) at("top_" + n(l.top) + "_b", rig::kTop);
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
  for (const char* part : {"_3", "_2", "_4", "_1"}) at("eye" + n(l.eye) + part, rig::kEyes);
  at("eyebrow_" + n(l.brow), rig::kBrow);
  at("nose" + n(l.nose), rig::kNose);
  at("lip_" + n(l.lip), rig::kLip);
  if (l.earrings) at("earrings_" + n(l.earrings), rig::kEarrings);
  if (l.hat == 11 || l.hat == 12) at("hat_" + n(l.hat), rig::kHat);
  at("hair" + n(l.hair) + "_" + n(l.colour), rig::kHair);
  if (l.glasses) at("glasses_" + n(l.glasses), rig::kGlasses);
  if (l.hat && l.hat != 11 && l.hat != 12 && l.hat != 20) at("hat_" + n(l.hat), rig::kHat);
}

void Label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.3);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Sheet(const std::string& path, const std::vector<const ArtSprite*>& list, double cell) {
  const int cols = 8;
  int rows = int((list.size() + cols - 1) / cols);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(cols * cell), int(rows * (cell + 14)));
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 0.86, 0.9, 0.95);
  cairo_paint(cr);
  for (size_t i = 0; i < list.size(); ++i) {
    const ArtSprite* s = list[i];
    double cx = (i % cols) * cell, cy = (i / cols) * (cell + 14);
    double k = std::min((cell - 8) / s->width, (cell - 8) / s->height);
    if (k > 1.5) k = 1.5;
    cairo_save(cr);
    cairo_rectangle(cr, cx + 2, cy + 2, cell - 4, cell - 4);
    cairo_set_source_rgb(cr, 0.97, 0.97, 1.0);
    cairo_fill(cr);
    cairo_translate(cr, cx + (cell - s->width * k) / 2, cy + (cell - s->height * k) / 2);
    cairo_scale(cr, k, k);
    bs::art::test::RenderSvg(cr, s->svg, 0, 0, s->width, s->height);
    cairo_restore(cr);
    Label(cr, cx + 4, cy + cell + 10, s->name);
  }
  cairo_surface_write_to_png(surf, path.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}

void Figures(const std::string& path, const std::vector<Look>& looks, bool full) {
  const double w = full ? 300 : 260, h = full ? 460 : 250, top = full ? -20 : 10;
  cairo_surface_t* surf =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w * looks.size()), int(h));
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 0.8, 0.92, 1.0);
  cairo_paint(cr);
  for (size_t i = 0; i < looks.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * w + (w - 320) / 2, -top);
    DrawLook(cr, looks[i]);
    cairo_restore(cr);
  }
  cairo_surface_write_to_png(surf, path.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surf);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  std::vector<ArtSprite> all;
  bs::art::CollectAvatarArt(all);
  bs::art::CollectUiKitArt(all);
  for (const auto& s : all) g_byName[s.name] = &s;

  std::map<std::string, std::vector<const ArtSprite*>> families;
  for (const auto& s : all) {
    std::string fam = s.group + "_" + s.family;
    if (s.family == "hair") {
      // One colour of every style, and every colour of the default style.
      bool colour8 = s.name.find("_8") != std::string::npos && s.name.rfind("_8") + 2 >= s.name.size() - 2;
      if (!(colour8 || s.name.rfind("hair18_", 0) == 0)) continue;
    }
    if (s.family == "eyes" && s.name.size() > 5) {
      // Outline sheets only show the eyes' stacked layers clearly enough.
    }
    families[fam].push_back(&s);
  }
  for (auto& [fam, list] : families) Sheet(dir + "/sheet_" + fam + ".png", list, fam == "ui_screens" ? 320 : 150);

  std::vector<Look> looks;
  looks.push_back({1, 1, 8, 1, 3, 18, 8, 0, 0, 0, 1000, 1000, 1, 0, 0});
  for (int i = 1; i <= 6; ++i) {
    Look l{};
    l.face = 1 + (i * 4) % 9;
    l.eye = 1 + (i * 7) % 15;
    l.brow = 1 + (i * 5) % 24;
    l.nose = 1 + (i * 3) % 17;
    l.lip = 1 + (i * 7) % 20;
    l.hair = 1 + (i * 5) % 18;
    l.colour = 1 + (i * 7) % 12;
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
  for (int h = 1; h <= 18; ++h) heads.push_back({1, 1, 8, 1, 3, h, 1 + (h % 12), 0, 0, 0, 1, 1, 1, 0, 0, false});
  Figures(dir + "/heads_hair_a.png", std::vector<Look>(heads.begin(), heads.begin() + 9), false);
  Figures(dir + "/heads_hair_b.png", std::vector<Look>(heads.begin() + 9, heads.end()), false);
  std::vector<Look> hats;
  for (int h = 1; h <= 25; ++h) hats.push_back({1, 1, 8, 1, 3, 1 + (h % 18), 8, 0, 0, 0, 1, 1, 1, h, 0, false});
  for (int part = 0; part < 3; ++part)
    Figures(dir + "/heads_hats_" + std::to_string(part) + ".png",
            std::vector<Look>(hats.begin() + part * 9, hats.begin() + std::min(25, part * 9 + 9)), false);
  std::printf("%zu sprites\n", all.size());
  return 0;
}
