// Picture decoding: any bytes either decode to a picture within the limits
// whose pixels survive a round trip, or are refused.
#include <algorithm>
#include <cstdint>

#include "engine/render/png.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bs::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bs::PngLimits limits;
  bs::PngInfo info;
  const bool header = bs::ReadPngInfo(data, size, info);
  const bs::Image img = bs::DecodePng(data, size);
  // Refused input ends here, even if its header could be read.
  if (img.empty()) return 0;
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  BS_FUZZ_CHECK(size >= 8 && std::equal(kSignature, kSignature + 8, data));
  BS_FUZZ_CHECK(header && info.width == img.width && info.height == img.height);
  // The cast turns a negative size into a huge one, so it fails the limit too.
  BS_FUZZ_CHECK(std::uint32_t(img.width) <= limits.maxWidth && std::uint32_t(img.height) <= limits.maxHeight);
  BS_FUZZ_CHECK(img.rgba.size() == std::size_t(img.width) * img.height * 4);
  // Bounds the cost of encoding and decoding again: 1 MiB of RGBA is 262,144 pixels, such as 512
  // by 512.
  if (img.rgba.size() <= (std::size_t(1) << 20)) {
    // PNG is lossless, so every byte has to match.
    const bs::Image again = bs::DecodePng(bs::EncodePng(img));
    BS_FUZZ_CHECK(again.width == img.width && again.height == img.height && again.rgba == img.rgba);
  }
  return 0;
}
