// The bundle reader driven the way the game reads a bundle: open, then every
// payload, the sprite rows and every template. With `repair`, the input's
// checksums are fixed first, so mutations reach past them into the table and
// the payloads.
#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/bundle.h"
#include "engine/bundle/format.h"
#include "tests/fuzz/fuzz_support.h"

namespace bs::fuzz {

inline std::uint64_t GetLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
  return v;
}

inline void PutCrc(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t crc) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(crc >> (8 * i));
}

/// Rewrites every checksum the header and table declare, where their ranges
/// lie inside the bytes; ranges that do not are left for the reader to refuse.
inline void RepairChecksums(std::vector<std::uint8_t>& b) {
  namespace fmt = bundle_format;
  if (b.size() < fmt::kHeaderSize) return;
  const std::uint64_t tableSize = GetLe(b, 12, 4), nameLen = GetLe(b, 24, 4);
  const std::uint64_t nameAt = fmt::kHeaderSize, tableAt = nameAt + nameLen;
  if (tableAt <= b.size()) PutCrc(b, 20, fmt::Crc32(b.data() + nameAt, nameLen));
  if (tableAt + tableSize <= b.size()) {
    std::size_t pos = 0;
    while (pos + fmt::kEntryFixedSize <= tableSize) {
      const std::size_t e = std::size_t(tableAt) + pos;
      const std::uint64_t len = GetLe(b, e + 2, 2), off = GetLe(b, e + 8, 8), sz = GetLe(b, e + 16, 8);
      if (off <= b.size() && sz <= b.size() - off) PutCrc(b, e + 4, fmt::Crc32(b.data() + off, sz));
      pos += fmt::kEntryFixedSize + len;
    }
    PutCrc(b, 16, fmt::Crc32(b.data() + tableAt, tableSize));
  }
  PutCrc(b, 28, fmt::Crc32(b.data(), 28));
}

inline int ReadBundle(const std::uint8_t* data, std::size_t size, bool repair, const char* target) {
  std::vector<std::uint8_t> bytes(data, data + size);
  if (repair) RepairChecksums(bytes);
  const auto path = Scratch(target) / "input.ab";
  WriteFile(path, bytes.data(), bytes.size());
  auto b = Bundle::Open(path.string(), 0);
  if (!b) return 0;
  for (const auto& e : b->entries()) {
    BS_FUZZ_CHECK(IsValidAssetName(e.name));
    BS_FUZZ_CHECK(e.offset <= bytes.size() && e.size <= bytes.size() - e.offset);
    if (auto payload = b->Bytes(e.kind, e.name)) BS_FUZZ_CHECK(payload->size() == e.size);
  }
  for (const auto& row : b->SpriteRows()) {
    BS_FUZZ_CHECK(IsValidAssetName(row.name));
    BS_FUZZ_CHECK(b->Has(AssetKind::Texture, row.texture));
  }
  for (const auto& name : b->Names(AssetKind::Template)) (void)b->Template(name);
  return 0;
}

}  // namespace bs::fuzz
