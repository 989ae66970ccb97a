// PNG encode and decode for screenshots, captures and loose images.
// Needs: nothing but memory (no GL). Limits: 8-bit RGBA only; any PNG colour
// type decodes to RGBA. Rows are stored top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bs {

/// An RGBA8 picture in memory, top row first.
struct Image {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  /// Pointer to pixel (x, y) counted from the top-left; no bounds check.
  const std::uint8_t* At(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }
};

/// PNG bytes of an RGBA8 picture; empty on bad input.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height);
/// PNG bytes of an Image; empty on bad input.
std::vector<std::uint8_t> EncodePng(const Image& img);
/// Decodes PNG (or any stb-readable format) bytes; empty Image when broken.
Image DecodePng(const std::uint8_t* bytes, std::size_t size);
/// Decodes a byte vector; empty Image when broken.
Image DecodePng(const std::vector<std::uint8_t>& bytes);
/// Reads and decodes a file; missing or broken: logged, empty Image.
Image LoadPngFile(const std::string& path);
/// Encodes and writes a file; false (and a log line) on failure.
bool SavePngFile(const std::string& path, const Image& img);

}  // namespace bs
