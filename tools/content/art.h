// Art: SVG recipes rasterised with librsvg + cairo and packed into atlas pages.
//
// A group folder content/art/<group>/ holds
//   *.svg              one sprite per file, named after the file stem;
//   sprites.json       optional: {"templates": {"<file>.svg.in": [{"name": .., "params": {..}}]},
//                      "sprites": {"<name>": {"pivot": [x, y], "border": [l, b, r, t]}}}
//                      Templated SVG files (*.svg.in) get {{key}} replaced by each
//                      entry's params, one sprite per entry.
// Pages are packed as power-of-two squares up to 2048 (or a smaller cap the
// caller picks), then cut to the smallest power-of-two width and height that
// hold what they got; sprites 2 px apart from each other and the page edge.
// Needs: librsvg, cairo, stb_rect_pack, the engine's PNG encoder.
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
  /// The packer may cut fully transparent margins (see TrimMargins). Only for
  /// sprites always placed by their own pivot at native size: anything drawn
  /// into a fixed rectangle (filled, stretched, laid out) needs the whole canvas.
  bool trim = false;
  /// Sprites sharing a non-empty cluster (one item's colours and layers) go
  /// onto one page when they fit together, so drawing the item decodes one page.
  std::string cluster;
  /// Within a cluster too big for one page, sprites of one variant (a colour
  /// with its fringe) still share a page.
  std::string variant;
};

/// One packed page and the rows that point into it.
struct AtlasPage {
  std::string textureName;
  int width = 0, height = 0;  ///< powers of two, not necessarily equal
  std::vector<std::uint8_t> rgba;
  std::vector<SpriteRow> rows;
};

/// Rasterises SVG text; throws std::runtime_error naming `what` on failure.
RasterSprite RasteriseSvg(const std::string& svg, const std::string& name, const std::string& what);
/// Every sprite of an art group folder, sorted by name; throws on a broken recipe.
std::vector<RasterSprite> LoadArtGroup(const std::string& groupDir);
/// The names LoadArtGroup would give, without drawing anything.
std::vector<std::string> ArtGroupNames(const std::string& groupDir);
/// The sprite cut down to its non-transparent pixels plus `keep` transparent
/// pixels each side (for filtering), with the pivot moved so that it draws
/// exactly where the whole canvas did. Sprites with 9-slice borders or no
/// visible pixel come back unchanged.
RasterSprite TrimMargins(const RasterSprite& s, int keep = 2);
/// Packs sprites into pages named `group` + "_atlas" + index, each at most
/// `pageSide` square (rounded up to a power of two; raised for a sprite that
/// needs it, up to 2048) and then shrunk to fit; throws when one sprite is
/// larger than 2048 with its padding. Sprites marked `trim` are packed trimmed.
/// When any sprite names a cluster, clusters are kept whole on a page and placed
/// in cluster order, so neighbours share pages; one too big for a page is split
/// into its variants, and a variant too big into single sprites.
std::vector<AtlasPage> PackAtlas(const std::string& group, const std::vector<RasterSprite>& sprites,
                                 int pageSide = 2048);
/// PNG bytes of straight RGBA8 pixels.
std::vector<std::uint8_t> PngBytes(const std::vector<std::uint8_t>& rgba, int w, int h);
/// A contact sheet: each sprite in a grid cell with its name under it; PNG bytes.
std::vector<std::uint8_t> ContactSheet(const std::vector<RasterSprite>& sprites);

}  // namespace bs::content
