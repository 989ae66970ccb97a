// Art review helpers: recipes are rasterised by the content tool's own code,
// so what the sheets show is what the atlas gets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/art/recipe.h"
#include "tools/content/art.h"

namespace bs::art::test {

/// The sprite as the content build rasterises it; throws on a broken recipe.
content::RasterSprite Raster(const ArtSprite& sprite);

/// An opaque picture that sprites are laid over, saved as PNG.
struct Canvas {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  ///< straight RGBA, top row first
  Canvas(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  /// Draws `sprite` over what is there, its top-left pixel at (x, y).
  void Over(const content::RasterSprite& sprite, int x, int y);
  /// False when the file cannot be written.
  bool SavePng(const std::string& path) const;
};

}  // namespace bs::art::test
