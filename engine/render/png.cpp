/*
 * Turns RGBA8 pixels into PNG bytes and back through libspng, in memory or by file. Both readers
 * go through OpenChecked, which returns a decoder only once the header has passed the limits;
 * ReadPngInfo stops there, while DecodePng goes on to the pixels. Failure comes back as an empty
 * Image, an empty vector or false, never as an exception thrown here. The file functions are thin
 * wrappers around the memory ones.
 */
#include "engine/render/png.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/file_writer.h"

namespace bs {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Lets unique_ptr release the decoder on every early return; it is not called for a null context.
struct CtxFree {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxFree>;

void Refuse(const std::string& what, const std::string& why) { LogWarning("image: " + what + " refused: " + why); }

// A decoder over `bytes` whose header passed the limits; null (logged) otherwise.
Ctx OpenChecked(const std::uint8_t* bytes, std::size_t size, const std::string& what, const PngLimits& limits,
                spng_ihdr& ihdr, std::size_t& outSize) {
  // The size test comes before memcmp, so a buffer shorter than eight bytes is never read past its
  // end.
  if (!bytes || size < sizeof(kSignature) || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0) {
    Refuse(what, "not a PNG");
    return nullptr;
  }
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) {
    Refuse(what, "no memory for a decoder");
    return nullptr;
  }
  // The library checks these while reading the header, before any allocation.
  spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight);
  spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkCacheBytes);
  // The two arguments cover critical and ancillary chunks: a bad checksum in either kind is an
  // error, not a chunk to skip.
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  // The context reads from this memory without copying it, so `bytes` must stay alive until the
  // context is gone.
  if (int e = spng_set_png_buffer(ctx.get(), bytes, size); e != 0) {
    Refuse(what, spng_strerror(e));
    return nullptr;
  }
  if (int e = spng_get_ihdr(ctx.get(), &ihdr); e != 0) {
    Refuse(what, spng_strerror(e));
    return nullptr;
  }
  if (ihdr.width == 0 || ihdr.height == 0) {
    Refuse(what, "no pixels");
    return nullptr;
  }
  // Width and height are within their limits, so this product cannot overflow.
  const std::size_t want = std::size_t(ihdr.width) * ihdr.height * 4;
  // Sides within their limits can still be too much together: with the defaults, 4096 x 4096 x 4
  // is exactly 64 MiB and passes, while 8192 x 8192 x 4 is 256 MiB and is refused.
  if (want > limits.maxPixelBytes) {
    Refuse(what, std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " is more than " +
                     std::to_string(limits.maxPixelBytes >> 20) + " MiB of pixels");
    return nullptr;
  }
  // DecodePng allocates outSize bytes and Image::At assumes four bytes per pixel, so the two sizes
  // have to agree.
  if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize); e != 0 || outSize != want) {
    Refuse(what, e ? spng_strerror(e) : "unexpected decoded size");
    return nullptr;
  }
  return ctx;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return out;
  // Must be set before encoding, or there is no internal buffer for spng_get_png_buffer to hand
  // over.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(width);
  ihdr.height = static_cast<std::uint32_t>(height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return out;
  const std::size_t len = std::size_t(width) * std::size_t(height) * 4;
  // SPNG_FMT_PNG means the input already has the layout given in the header, hence 8-bit RGBA and
  // `len`. FINALIZE also writes the end chunk.
  if (spng_encode_image(ctx.get(), rgba, len, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) return out;
  std::size_t size = 0;
  int err = 0;
  // The buffer now belongs to the caller and comes from malloc, so both paths below free it.
  void* buf = spng_get_png_buffer(ctx.get(), &size, &err);
  if (!buf || err) {
    std::free(buf);
    return out;
  }
  const auto* p = static_cast<const std::uint8_t*>(buf);
  out.assign(p, p + size);
  std::free(buf);
  return out;
}

std::vector<std::uint8_t> EncodePng(const Image& img) {
  // The raw overload cannot see the vector's length and would read past a short one. A 2 x 2
  // picture needs 16 bytes; extra bytes are ignored.
  if (img.empty() || img.rgba.size() < std::size_t(img.width) * img.height * 4) return {};
  return EncodePng(img.rgba.data(), img.width, img.height);
}

bool ReadPngInfo(const std::uint8_t* bytes, std::size_t size, PngInfo& info, const std::string& what,
                 const PngLimits& limits) {
  spng_ihdr ihdr{};
  std::size_t outSize = 0;
  // The temporary context is freed at the end of this statement; `info` is left untouched on
  // failure.
  if (!OpenChecked(bytes, size, what, limits, ihdr, outSize)) return false;
  info.width = static_cast<int>(ihdr.width);
  info.height = static_cast<int>(ihdr.height);
  return true;
}

Image DecodePng(const std::uint8_t* bytes, std::size_t size, const std::string& what, const PngLimits& limits) {
  Image img;
  spng_ihdr ihdr{};
  std::size_t outSize = 0;
  Ctx ctx = OpenChecked(bytes, size, what, limits, ihdr, outSize);
  if (!ctx) return img;
  std::vector<std::uint8_t> px(outSize);
  // TRNS: a palette or grey picture with a transparent colour keeps its holes.
  if (int e = spng_decode_image(ctx.get(), px.data(), px.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS); e != 0) {
    Refuse(what, spng_strerror(e));
    return img;
  }
  // Filled in only after the whole decode succeeded, so a broken file never yields a partial
  // picture.
  img.width = static_cast<int>(ihdr.width);
  img.height = static_cast<int>(ihdr.height);
  img.rgba = std::move(px);
  return img;
}

Image DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& what, const PngLimits& limits) {
  return DecodePng(bytes.data(), bytes.size(), what, limits);
}

Image LoadPngFile(const std::string& path, const PngLimits& limits) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    LogWarning("image: cannot open " + path);
    return {};
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return DecodePng(bytes, path, limits);
}

bool SavePngFile(const std::string& path, const Image& img) {
  // Encoding comes first, so a picture that cannot be encoded leaves an existing file as it was.
  auto bytes = EncodePng(img);
  if (bytes.empty()) {
    LogError("image: nothing to write to " + path);
    return false;
  }
  // A crash never leaves half a picture.
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (std::string why; !ReplaceFile(path, data, &why)) {
    LogError("image: " + why);
    return false;
  }
  return true;
}

}  // namespace bs
