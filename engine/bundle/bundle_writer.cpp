/*
 * Collects named payloads in memory and lays them out as one bundle. The Add methods append to
 * items_, and that order fixes both the table and the payloads behind it. Serialize builds the
 * whole image afresh from items_ and changes nothing, so more entries can be added and it can be
 * called again. WriteFile checks the bundle name, then hands the caller's prefix and that image to
 * ReplaceFile.
 */
#include "engine/bundle/bundle_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/bundle/format.h"
#include "engine/core/log.h"
#include "engine/storage/file_writer.h"

namespace bs {
namespace fmt = bundle_format;
namespace {

// Shifting puts the low byte first whatever the host's byte order: 0x0102 in 2 bytes becomes 02
// 01.
void PutLe(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites in place and never grows the vector, so at + bytes must not exceed its size.
void PatchLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

BundleWriter::BundleWriter(std::string bundleName) : bundleName_(std::move(bundleName)) {}

bool BundleWriter::Add(AssetKind kind, std::string name, std::vector<std::uint8_t> payload) {
  if (!IsValidAssetName(name)) {
    LogError("BundleWriter: refused asset name '" + name + "' in '" + bundleName_ + "'");
    return false;
  }
  // Kind and name together form the key, so a texture and a template may share a name.
  for (const auto& it : items_)
    if (it.kind == kind && it.name == name) {
      LogError("BundleWriter: duplicate asset '" + name + "' in '" + bundleName_ + "'");
      return false;
    }
  items_.push_back({kind, std::move(name), std::move(payload)});
  return true;
}

bool BundleWriter::AddTemplate(std::string name, std::string_view jsonText) {
  return Add(AssetKind::Template, std::move(name), std::vector<std::uint8_t>(jsonText.begin(), jsonText.end()));
}

bool BundleWriter::AddSpriteTable(std::string name, const std::vector<SpriteRow>& rows) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : rows) {
    // Add comes last, so one bad row refuses the whole table and leaves items_ unchanged.
    if (!IsValidAssetName(r.name) || !IsValidAssetName(r.texture)) {
      LogError("BundleWriter: refused sprite '" + r.name + "' in '" + bundleName_ + "'");
      return false;
    }
    nlohmann::json s{{"name", r.name}, {"texture", r.texture}, {"x", r.x}, {"y", r.y},
                     {"w", r.width}, {"h", r.height}, {"pivot", {r.pivotX, r.pivotY}},
                     {"ppu", r.pixelsPerUnit}};
    // One positive edge is enough to write all four; with none the key is left out.
    if (r.border[0] > 0 || r.border[1] > 0 || r.border[2] > 0 || r.border[3] > 0)
      s["border"] = {r.border[0], r.border[1], r.border[2], r.border[3]};
    list.push_back(std::move(s));
  }
  const std::string text = nlohmann::json{{"sprites", list}}.dump();
  return Add(AssetKind::SpriteTable, std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> BundleWriter::Serialize() const {
  std::vector<std::uint8_t> table;
  std::size_t tableSize = 0;
  for (const auto& it : items_) tableSize += fmt::kEntryFixedSize + it.name.size();
  // The table holds the offsets, so its full size must be known before the first entry is written.
  // With a 4-byte bundle name and one entry named "ab", the table takes 24 + 2 bytes and the
  // payload starts at 32 + 4 + 26 = 62.
  std::uint64_t offset = fmt::kHeaderSize + bundleName_.size() + tableSize;
  for (const auto& it : items_) {
    table.push_back(static_cast<std::uint8_t>(it.kind));
    table.push_back(0);
    PutLe(table, it.name.size(), 2);
    PutLe(table, fmt::Crc32(it.payload.data(), it.payload.size()), 4);
    PutLe(table, offset, 8);
    PutLe(table, it.payload.size(), 8);
    table.insert(table.end(), it.name.begin(), it.name.end());
    offset += it.payload.size();
  }

  std::vector<std::uint8_t> out(fmt::kMagic, fmt::kMagic + 4);
  PutLe(out, fmt::kVersion, 2);
  PutLe(out, 0, 2);
  PutLe(out, items_.size(), 4);
  PutLe(out, table.size(), 4);
  PutLe(out, fmt::Crc32(table.data(), table.size()), 4);
  PutLe(out, fmt::Crc32(bundleName_.data(), bundleName_.size()), 4);
  PutLe(out, bundleName_.size(), 4);
  PutLe(out, 0, 4);
  // The checksum covers bytes 0 to 27 and replaces the four zero bytes just appended, so every
  // other header field must be final by now.
  PatchLe(out, 28, fmt::Crc32(out.data(), 28), 4);
  out.insert(out.end(), bundleName_.begin(), bundleName_.end());
  out.insert(out.end(), table.begin(), table.end());
  for (const auto& it : items_) out.insert(out.end(), it.payload.begin(), it.payload.end());
  return out;
}

bool BundleWriter::WriteFile(const std::string& path, std::string_view prefix) const {
  if (!IsValidAssetName(bundleName_)) {
    LogError("BundleWriter: refused bundle name '" + bundleName_ + "'");
    return false;
  }
  const auto body = Serialize();
  const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
  if (std::string why; !ReplaceFile(path, {prefix, bytes}, &why)) {
    LogError("BundleWriter: " + why);
    return false;
  }
  return true;
}

}  // namespace bs
