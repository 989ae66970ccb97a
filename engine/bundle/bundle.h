// Bundle: read access to one asset bundle file (layout in format.h).
//
// Opening reads and checks the header and table; payloads are read from the
// file when asked for and checked against their CRC. A damaged or hostile file
// (shorter than its prefix, bad magic or checksum, entries outside the file,
// names with "..", "/" or "\\") is refused with a log line naming the file.
// `UnloadFileData` closes the file: what callers already took stays theirs,
// later reads return nothing. Needs: the logger, nlohmann/json. No GL.
// Bytes and Head may be called from several threads at once (pictures of a
// scene are read and decoded off the main thread); the rest is main-thread only.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bs {

/// What an entry holds.
enum class AssetKind : std::uint8_t { Texture = 1, SpriteTable = 2, Template = 3 };

/// A sprite as stored: a named rectangle of a texture of the same bundle.
struct SpriteRow {
  std::string name;
  std::string texture;   ///< name of a Texture entry
  float x = 0, y = 0;    ///< top-left corner, texture pixels from the texture's top-left
  float width = 0, height = 0;
  float pivotX = 0.5f, pivotY = 0.5f;  ///< 0..1 from the rectangle's bottom-left
  float pixelsPerUnit = 100;
  float border[4] = {0, 0, 0, 0};      ///< 9-slice edges: left, bottom, right, top
  bool operator==(const SpriteRow&) const = default;
};

/// One table entry.
struct BundleEntry {
  AssetKind kind;
  std::string name;
  std::uint64_t offset = 0;  ///< from the start of the bundle proper
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};

/// True for an asset name we accept: non-empty, no "/", "\\", NUL or "..".
bool IsValidAssetName(std::string_view name);

class Bundle {
 public:
  /// Opens `path`, the bundle proper starting `offset` bytes in; null and a log line when refused.
  static std::unique_ptr<Bundle> Open(const std::string& path, std::uint64_t offset);

  /// The name the bundle was written with (its file name, e.g. "uikitatlas.ab").
  const std::string& name() const { return name_; }
  /// The file it was opened from.
  const std::string& path() const { return path_; }
  /// Every entry, in file order.
  const std::vector<BundleEntry>& entries() const { return entries_; }
  /// Names of the entries of one kind, in file order.
  std::vector<std::string> Names(AssetKind kind) const;
  /// True when an entry of that kind and name exists.
  bool Has(AssetKind kind, std::string_view name) const;

  /// Payload bytes; nothing (logged) when missing, unloaded, unreadable or corrupt.
  std::optional<std::vector<std::uint8_t>> Bytes(AssetKind kind, std::string_view name);
  /// The first `count` bytes of a payload (fewer when it is shorter), not
  /// checked against the CRC (that needs the whole payload): for reading a
  /// picture's size without reading the picture. Nothing when missing or unloaded.
  std::optional<std::vector<std::uint8_t>> Head(AssetKind kind, std::string_view name, std::size_t count);
  /// A template parsed as JSON; nothing (logged) on any failure.
  std::optional<nlohmann::json> Template(std::string_view name);
  /// Every sprite row of every sprite table; rows naming a texture not in the
  /// bundle or with a bad name are dropped with a log line.
  std::vector<SpriteRow> SpriteRows();

  /// Closes the file; assets already taken are unaffected.
  void UnloadFileData();
  /// False once UnloadFileData ran.
  bool loaded() const {
    std::lock_guard<std::mutex> lock(fileMutex_);
    return file_.is_open();
  }

 private:
  Bundle() = default;
  const BundleEntry* Find(AssetKind kind, std::string_view name) const;
  std::string path_;
  std::string name_;
  std::uint64_t base_ = 0;
  std::vector<BundleEntry> entries_;
  std::ifstream file_;
  mutable std::mutex fileMutex_;  // one reader of file_ at a time
};

}  // namespace bs
