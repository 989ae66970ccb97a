// BundleWriter: builds one asset bundle file (layout in format.h).
//
// The caller supplies the prefix bytes that go before the bundle proper: the
// game decides their length from the file name, the engine does not know how.
// Files are written beside the target and renamed into place, so a reader never
// sees half a bundle. Needs: the logger, nlohmann/json.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/bundle.h"

namespace bs {

class BundleWriter {
 public:
  /// A writer for a bundle called `bundleName` (normally its file name).
  explicit BundleWriter(std::string bundleName);

  /// Adds an entry; false (and a log line) for a bad or duplicate name.
  bool Add(AssetKind kind, std::string name, std::vector<std::uint8_t> payload);
  /// Adds a template from JSON text.
  bool AddTemplate(std::string name, std::string_view jsonText);
  /// Adds a sprite table; false when a row's name or texture name is bad.
  bool AddSpriteTable(std::string name, const std::vector<SpriteRow>& rows);

  /// The bundle proper (no prefix).
  std::vector<std::uint8_t> Serialize() const;
  /// Writes prefix + bundle proper to `path`; false (and a log line) on failure.
  bool WriteFile(const std::string& path, std::string_view prefix) const;

 private:
  struct Item {
    AssetKind kind;
    std::string name;
    std::vector<std::uint8_t> payload;
  };
  std::string bundleName_;
  std::vector<Item> items_;
};

}  // namespace bs
