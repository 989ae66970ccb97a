// Art: SVG recipes rasterised with librsvg + cairo and packed into atlas pages.
//
// A group folder content/art/<group>/ holds
//   *.svg              one sprite per file, named after the file stem;
//   sprites.json       optional: {"templates": {"<file>.svg.in": [{"name": .., "params": {..}}]},
//                      "sprites": {"<name>": {"pivot": [x, y], "border": [l, b, r, t]}}}
//                      Templated SVG files (*.svg.in) get {{key}} replaced by each
//                      entry's params, one sprite per entry.
// Pages are power-of-two squares up to 2048, sprites 2 px apart from each other
// and the page edge. Needs: librsvg, cairo, stb_rect_pack, stb_image_write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundle/bundle.h"

namespace bs::content {

/// A rasterised sprite: straight (not premultiplied) RGBA8, top row first.
struct RasterSprite {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  float pivotX = 0.5f, pivotY = 0.5f;
  float border[4] = {0, 0, 0, 0};
};

/// One packed page and the rows that point into it.
struct AtlasPage {
  std::string textureName;
  int size = 0;  ///< width = height, a power of two
  std::vector<std::uint8_t> rgba;
  std::vector<SpriteRow> rows;
};

/// Rasterises SVG text; throws std::runtime_error naming `what` on failure.
RasterSprite RasteriseSvg(const std::string& svg, const std::string& name, const std::string& what);
/// Every sprite of an art group folder, sorted by name; throws on a broken recipe.
std::vector<RasterSprite> LoadArtGroup(const std::string& groupDir);
/// Packs sprites into pages named `group` + "_atlas" + index; throws when one
/// sprite is larger than a page.
std::vector<AtlasPage> PackAtlas(const std::string& group, const std::vector<RasterSprite>& sprites);
/// PNG bytes of straight RGBA8 pixels.
std::vector<std::uint8_t> PngBytes(const std::vector<std::uint8_t>& rgba, int w, int h);
/// A contact sheet: each sprite in a grid cell with its name under it; PNG bytes.
std::vector<std::uint8_t> ContactSheet(const std::vector<RasterSprite>& sprites);

}  // namespace bs::content
