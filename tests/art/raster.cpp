/*
 * Turns sprite recipes into pixels and lays them over an opaque picture that can be saved as PNG.
 * Raster hands a recipe's SVG to the content tool, and Canvas::Over blends the result in place, so
 * the order of the calls decides what covers what.
 */
#include "tests/art/raster.h"

#include <fstream>

namespace bs::art::test {

content::RasterSprite Raster(const ArtSprite& sprite) {
  content::RasterSprite r = content::RasteriseSvg(sprite.svg, sprite.name, "code art " + sprite.name);
  // The rasteriser is given only the SVG and labels, so the recipe's pivot is copied over here.
  r.pivotX = sprite.pivotX;
  r.pivotY = sprite.pivotY;
  return r;
}

Canvas::Canvas(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) : width(w), height(h) {
  rgba.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = 255;
  }
}

void Canvas::Over(const content::RasterSprite& s, int x0, int y0) {
  for (int y = 0; y < s.height; ++y) {
    const int cy = y0 + y;
    if (cy < 0 || cy >= height) continue;
    for (int x = 0; x < s.width; ++x) {
      const int cx = x0 + x;
      if (cx < 0 || cx >= width) continue;
      const std::uint8_t* src = &s.rgba[(std::size_t(y) * s.width + x) * 4];
      std::uint8_t* dst = &rgba[(std::size_t(cy) * width + cx) * 4];
      const unsigned a = src[3];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 over 100 gives 38427 / 255 = 150.
      // The canvas alpha stays 255.
      for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * a + dst[c] * (255 - a) + 127) / 255);
    }
  }
}

bool Canvas::SavePng(const std::string& path) const {
  const auto png = content::PngBytes(rgba, width, height);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(f);
}

}  // namespace bs::art::test
