#include "engine/bundle/format.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace bs::bundle_format {

std::uint32_t Crc32(const void* data, std::size_t size) {
  // zlib's crc32 works through several bytes per step; a big atlas page costs
  // a fraction of a bytewise table's time. It takes uInt lengths, so feed
  // very large ranges in pieces.
  const auto* p = static_cast<const Bytef*>(data);
  uLong c = crc32(0L, Z_NULL, 0);
  constexpr std::size_t kPiece = std::numeric_limits<uInt>::max();
  while (size > 0) {
    const std::size_t n = std::min(size, kPiece);
    c = crc32(c, p, static_cast<uInt>(n));
    p += n;
    size -= n;
  }
  return static_cast<std::uint32_t>(c);
}

}  // namespace bs::bundle_format
