/*
 * Reads an asset bundle in two stages. Open checks the header, name and table in file order, each
 * before its contents are used, and builds the entry list. Bytes and Head then look an entry up
 * and read its payload on demand, sharing one file stream under a mutex, while Template and
 * SpriteRows parse what Bytes returns. Entry offsets count from the start of the bundle proper, so
 * each read adds base_.
 */
#include "engine/bundle/bundle.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/bundle/format.h"
#include "engine/core/log.h"

namespace bs {
namespace fmt = bundle_format;
namespace {

// Reads a little-endian number by starting at the last, most significant byte: 34 12 (hex) gives
// 0x1234. The result does not depend on the machine's byte order; `bytes` may be at most 8.
std::uint64_t Le(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Guards the cast of a raw byte to AssetKind. A new kind must be added here, in the enum and in
// KindName.
bool KnownKind(std::uint8_t k) { return k >= 1 && k <= 3; }

const char* KindName(AssetKind k) {
  switch (k) {
    case AssetKind::Texture: return "texture";
    case AssetKind::SpriteTable: return "sprite table";
    case AssetKind::Template: return "template";
  }
  return "?";
}

std::unique_ptr<Bundle> Refuse(const std::string& path, const std::string& why) {
  LogError("Bundle: refused '" + path + "': " + why);
  return nullptr;
}

float Num(const nlohmann::json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// The length limit is the largest value the two-byte length field of a table entry can hold. Two
// dots are refused anywhere, so "a..b" fails as well.
bool IsValidAssetName(std::string_view name) {
  if (name.empty() || name.size() > 0xFFFF) return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::unique_ptr<Bundle> Bundle::Open(const std::string& path, std::uint64_t offset) {
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(path, ec);
  if (ec) return Refuse(path, "cannot read (" + ec.message() + ")");
  if (fileSize < offset + fmt::kHeaderSize)
    return Refuse(path, "file of " + std::to_string(fileSize) + " bytes is shorter than its " +
                            std::to_string(offset) + "-byte prefix and header");
  const std::uint64_t avail = fileSize - offset;

  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<Bundle> b(new Bundle());
  b->path_ = path;
  b->base_ = offset;
  b->file_.open(path, std::ios::binary);
  if (!b->file_) return Refuse(path, "cannot open");

  std::uint8_t h[fmt::kHeaderSize];
  b->file_.seekg(std::streamoff(offset));
  if (!b->file_.read(reinterpret_cast<char*>(h), sizeof h)) return Refuse(path, "cannot read header");
  if (std::memcmp(h, fmt::kMagic, 4) != 0) return Refuse(path, "not a bundle (bad magic)");
  // Bytes 28 to 31 hold the checksum of the 28 before them. It is compared before the sizes in the
  // header are used.
  if (fmt::Crc32(h, 28) != Le(h + 28, 4)) return Refuse(path, "damaged header");
  const auto version = Le(h + 4, 2);
  if (version != fmt::kVersion) return Refuse(path, "unsupported version " + std::to_string(version));
  const auto count = Le(h + 8, 4);
  const auto tableSize = Le(h + 12, 4);
  const auto nameLen = Le(h + 24, 4);
  // These limits must come before the allocation below, or a damaged length could ask for
  // gigabytes. The lengths are 32-bit values held in 64 bits, so their sum cannot wrap.
  if (tableSize > fmt::kMaxTableSize || nameLen > 0xFFFF ||
      fmt::kHeaderSize + nameLen + tableSize > avail)
    return Refuse(path, "table runs past the end of the file");
  // An early test on the fixed parts alone; names take more room, so the loop still checks each
  // entry.
  if (count * fmt::kEntryFixedSize > tableSize) return Refuse(path, "damaged table (entry count)");

  // The name comes first and the table directly after it, so one read fetches both; each has its
  // own checksum.
  std::vector<std::uint8_t> nameAndTable(nameLen + tableSize);
  if (!b->file_.read(reinterpret_cast<char*>(nameAndTable.data()), std::streamsize(nameAndTable.size())))
    return Refuse(path, "cannot read table");
  if (fmt::Crc32(nameAndTable.data(), nameLen) != Le(h + 20, 4)) return Refuse(path, "damaged name");
  const std::uint8_t* t = nameAndTable.data() + nameLen;
  if (fmt::Crc32(t, tableSize) != Le(h + 16, 4)) return Refuse(path, "damaged table (checksum)");
  b->name_.assign(reinterpret_cast<const char*>(nameAndTable.data()), nameLen);
  if (!IsValidAssetName(b->name_)) return Refuse(path, "bad bundle name");

  // Payloads may not overlap the header, name or table, so this is the smallest offset an entry
  // can have.
  const std::uint64_t payloadStart = fmt::kHeaderSize + nameLen + tableSize;
  std::size_t pos = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    // The fixed part must fit before its length field is read; the name is checked against the
    // table's end once that length is known.
    if (pos + fmt::kEntryFixedSize > tableSize) return Refuse(path, "damaged table (entry " + std::to_string(i) + ")");
    const std::uint8_t* e = t + pos;
    const auto len = Le(e + 2, 2);
    if (!KnownKind(e[0]) || pos + fmt::kEntryFixedSize + len > tableSize)
      return Refuse(path, "damaged table (entry " + std::to_string(i) + ")");
    BundleEntry entry{static_cast<AssetKind>(e[0]),
                      std::string(reinterpret_cast<const char*>(e + fmt::kEntryFixedSize), len),
                      Le(e + 8, 8), Le(e + 16, 8), static_cast<std::uint32_t>(Le(e + 4, 4))};
    if (!IsValidAssetName(entry.name)) return Refuse(path, "bad asset name in entry " + std::to_string(i));
    // Written as offset >= start && size <= avail - offset, so huge values cannot wrap.
    if (entry.offset < payloadStart || entry.offset > avail || entry.size > avail - entry.offset)
      return Refuse(path, "entry '" + entry.name + "' points outside the file");
    b->entries_.push_back(std::move(entry));
    pos += fmt::kEntryFixedSize + len;
  }
  // Entries vary in length, so the walk must end exactly at the table's end; leftover bytes mean
  // the count and the table disagree.
  if (pos != tableSize) return Refuse(path, "damaged table (trailing bytes)");
  return b;
}

const BundleEntry* Bundle::Find(AssetKind kind, std::string_view name) const {
  // With duplicate entries the first in file order wins. The returned pointer stays good because
  // entries_ does not change after Open.
  for (const auto& e : entries_)
    if (e.kind == kind && e.name == name) return &e;
  return nullptr;
}

std::vector<std::string> Bundle::Names(AssetKind kind) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.kind == kind) out.push_back(e.name);
  return out;
}

bool Bundle::Has(AssetKind kind, std::string_view name) const { return Find(kind, name) != nullptr; }

std::optional<std::vector<std::uint8_t>> Bundle::Bytes(AssetKind kind, std::string_view name) {
  const BundleEntry* e = Find(kind, name);
  const std::string what = std::string(KindName(kind)) + " '" + std::string(name) + "' of '" + path_ + "'";
  if (!e) {
    LogWarning("Bundle: no " + what);
    return std::nullopt;
  }
  // Open has checked that the size fits inside the file, which bounds this allocation.
  std::vector<std::uint8_t> out(e->size);
  {
    // The lock covers the seek and the read together, since another thread moving the position
    // between them would give wrong bytes. The checksum runs after it is released, so threads do
    // not wait for each other's.
    std::lock_guard<std::mutex> lock(fileMutex_);
    if (!file_.is_open()) {
      LogWarning("Bundle: " + what + " asked for after the file was unloaded");
      return std::nullopt;
    }
    // A failed read leaves error flags on the stream, and later reads would fail too without this
    // reset.
    file_.clear();
    file_.seekg(std::streamoff(base_ + e->offset));
    if (!file_.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()))) {
      LogError("Bundle: cannot read " + what);
      return std::nullopt;
    }
  }
  if (fmt::Crc32(out.data(), out.size()) != e->crc) {
    LogError("Bundle: damaged " + what + " (checksum)");
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Bundle::Head(AssetKind kind, std::string_view name, std::size_t count) {
  const BundleEntry* e = Find(kind, name);
  if (!e) return std::nullopt;
  // Asking for 64 bytes of a 20-byte payload reads 20, so a short payload is not taken for a read
  // error.
  std::vector<std::uint8_t> out(std::min<std::uint64_t>(count, e->size));
  std::lock_guard<std::mutex> lock(fileMutex_);
  if (!file_.is_open()) return std::nullopt;
  file_.clear();
  file_.seekg(std::streamoff(base_ + e->offset));
  if (!file_.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size()))) {
    LogError("Bundle: cannot read the start of " + std::string(KindName(kind)) + " '" + std::string(name) + "' of '" +
             path_ + "'");
    return std::nullopt;
  }
  return out;
}

std::optional<nlohmann::json> Bundle::Template(std::string_view name) {
  auto bytes = Bytes(AssetKind::Template, name);
  if (!bytes) return std::nullopt;
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded()) {
    LogError("Bundle: template '" + std::string(name) + "' of '" + path_ + "' is not JSON");
    return std::nullopt;
  }
  return j;
}

std::vector<SpriteRow> Bundle::SpriteRows() {
  std::vector<SpriteRow> rows;
  // Damage stays local: a bad table or row is logged and skipped, and the rest still load.
  for (const auto& tableName : Names(AssetKind::SpriteTable)) {
    auto bytes = Bytes(AssetKind::SpriteTable, tableName);
    if (!bytes) continue;
    const auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
      LogError("Bundle: sprite table '" + tableName + "' of '" + path_ + "' is damaged");
      continue;
    }
    for (const auto& s : j["sprites"]) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("texture") ||
          !s["texture"].is_string()) {
        LogError("Bundle: bad sprite row in '" + path_ + "'");
        continue;
      }
      SpriteRow r;
      r.name = s["name"].get<std::string>();
      r.texture = s["texture"].get<std::string>();
      // The texture is looked up in this bundle only, so a row cannot refer to a picture in
      // another one.
      if (!IsValidAssetName(r.name) || !Has(AssetKind::Texture, r.texture)) {
        LogError("Bundle: sprite '" + r.name + "' of '" + path_ + "' has a bad name or texture");
        continue;
      }
      r.x = Num(s, "x", 0);
      r.y = Num(s, "y", 0);
      r.width = Num(s, "w", 0);
      r.height = Num(s, "h", 0);
      r.pixelsPerUnit = Num(s, "ppu", 100);
      // The pivot is taken whole or not at all; otherwise both halves keep 0.5.
      if (const auto p = s.find("pivot"); p != s.end() && p->is_array() && p->size() == 2 &&
                                          (*p)[0].is_number() && (*p)[1].is_number()) {
        r.pivotX = (*p)[0].get<float>();
        r.pivotY = (*p)[1].get<float>();
      }
      // Border edges are taken one by one, so an edge that is not a number stays 0 while the
      // others are used.
      if (const auto bd = s.find("border"); bd != s.end() && bd->is_array() && bd->size() == 4) {
        for (int i = 0; i < 4; ++i)
          if ((*bd)[i].is_number()) r.border[i] = (*bd)[i].get<float>();
      }
      // A missing "w" or "h" was read as 0 and ends here. A missing "ppu" became 100 and passes,
      // but an explicit 0 does not.
      if (r.width <= 0 || r.height <= 0 || r.pixelsPerUnit <= 0) {
        LogError("Bundle: sprite '" + r.name + "' of '" + path_ + "' has an empty rectangle");
        continue;
      }
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// Taking the lock lets a read in progress finish before the file closes. The entry list stays, so
// Has and Names still answer.
void Bundle::UnloadFileData() {
  std::lock_guard<std::mutex> lock(fileMutex_);
  if (file_.is_open()) file_.close();
}

}  // namespace bs
