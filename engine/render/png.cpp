#include "engine/render/png.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/storage/file_writer.h"

// The one place the stb implementations live.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace bs {

namespace {
void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
  auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
// Caps the decoded size so a hostile header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;
}  // namespace

std::vector<std::uint8_t> EncodePng(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

std::vector<std::uint8_t> EncodePng(const Image& img) {
  if (img.empty() || img.rgba.size() < std::size_t(img.width) * img.height * 4) return {};
  return EncodePng(img.rgba.data(), img.width, img.height);
}

Image DecodePng(const std::uint8_t* bytes, std::size_t size) {
  Image img;
  if (!bytes || size == 0 || size > std::size_t(1) << 30) return img;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n) || w <= 0 || h <= 0 ||
      w > kMaxSide || h > kMaxSide)
    return img;
  stbi_uc* px = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  if (!px) return img;
  img.width = w;
  img.height = h;
  img.rgba.assign(px, px + std::size_t(w) * h * 4);
  stbi_image_free(px);
  return img;
}

Image DecodePng(const std::vector<std::uint8_t>& bytes) { return DecodePng(bytes.data(), bytes.size()); }

Image LoadPngFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    LogWarning("image: cannot open " + path);
    return {};
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Image img = DecodePng(bytes);
  if (img.empty()) LogWarning("image: cannot decode " + path);
  return img;
}

bool SavePngFile(const std::string& path, const Image& img) {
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
