// PNG encode and decode for screenshots, captures, atlas pages and loose images.
// Needs: libspng, nothing but memory (no GL). Limits: 8-bit RGBA only; any PNG
// colour type decodes to RGBA. Rows are stored top row first. Only PNG is
// read: the signature is checked first, and the size limits (PngLimits) are
// checked before anything is allocated. Safe to call from worker threads.
#pragma once
#include <cstddef>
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

/// What a PNG may declare before decoding it is refused.
struct PngLimits {
  std::uint32_t maxWidth = 8192;
  std::uint32_t maxHeight = 8192;
  /// Decoded RGBA bytes (width x height x 4).
  std::size_t maxPixelBytes = std::size_t(64) << 20;
  /// Any one chunk other than image data, and all kept chunks together.
  std::size_t maxChunkBytes = std::size_t(4) << 20;
  std::size_t maxChunkCacheBytes = std::size_t(8) << 20;
};

/// Size of a PNG from its header, checked against the limits.
struct PngInfo {
  int width = 0;
  int height = 0;
};

/// PNG bytes of an RGBA8 picture; empty on bad input.
std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height);
/// PNG bytes of an Image; empty on bad input.
std::vector<std::uint8_t> EncodePng(const Image& img);
/// Reads only the header: false (and a log line naming `what`) when the bytes
/// are not a PNG or declare more than the limits allow.
bool ReadPngInfo(const std::uint8_t* bytes, std::size_t size, PngInfo& info, const std::string& what = "image",
                 const PngLimits& limits = {});
/// Decodes PNG bytes; an empty Image (and a log line naming `what`) when they
/// are broken, not a PNG or over the limits.
Image DecodePng(const std::uint8_t* bytes, std::size_t size, const std::string& what = "image",
                const PngLimits& limits = {});
/// Decodes a byte vector; empty Image when broken.
Image DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what = "image",
                const PngLimits& limits = {});
/// Reads and decodes a file; missing or broken: logged, empty Image.
Image LoadPngFile(const std::string& path, const PngLimits& limits = {});
/// Encodes and writes a file; false (and a log line) on failure.
bool SavePngFile(const std::string& path, const Image& img);

}  // namespace bs
