// The bundle file format, shared by reader and writer.
//
// A bundle file is:   [prefix: L bytes, chosen by the caller]  [bundle proper]
// The bundle proper (all integers little-endian, offsets from its first byte):
//   header, 32 bytes:
//     0  magic "BSAB"            4  u16 version (1)     6  u16 flags (0)
//     8  u32 entry count        12  u32 table size in bytes
//    16  u32 CRC-32 of table    20  u32 CRC-32 of the bundle name
//    24  u32 name length        28  u32 CRC-32 of header bytes 0..27
//   bundle name (UTF-8, "name length" bytes)
//   table: per entry
//     u8 kind, u8 0, u16 name length, u32 CRC-32 of payload,
//     u64 offset, u64 size, name bytes (UTF-8)
//   payloads, in table order, each where its entry says.
// Kinds: 1 texture (PNG bytes), 2 sprite table (JSON), 3 template (JSON text).
// Sprite table JSON: {"sprites":[{"name","texture","x","y","w","h",
//   "pivot":[px,py],"ppu":100,"border":[l,b,r,t]}]}; x, y is the rectangle's
//   top-left corner in texture pixels from the texture's top-left; pivot 0..1
//   from the rectangle's bottom-left; border optional (9-slice edges).
// Limits: bundles are read whole-entry at a time; no compression.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bs::bundle_format {

inline constexpr char kMagic[4] = {'B', 'S', 'A', 'B'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kEntryFixedSize = 24;
/// Largest table we accept; guards against a damaged count asking for gigabytes.
inline constexpr std::uint32_t kMaxTableSize = 16u << 20;

/// CRC-32 (IEEE, as zlib) of a byte range.
std::uint32_t Crc32(const void* data, std::size_t size);

}  // namespace bs::bundle_format
