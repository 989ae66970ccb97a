// The more-games list: a JSON array of entries with text fields, the same for
// the server's answer, the saved copy and the list built into the game.
//
// Every entry's "mainID" names files (its icon and picture) and a cell, so a
// list is accepted only when every id is a plain name; a list of any other
// shape is refused as a whole with the reason, never half used.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

struct MoreEntry {
  std::string version;  ///< "Version" (only the first entry's counts)
  std::string mainID;
  std::string chineseInfo;
  std::string englishInfo;
  std::string downLoadPath;  ///< the game's store identifier
};

/// Letters, digits, "_", "-" and "."; not empty, not "." or "..", at most 64.
bool IsPlainMoreId(std::string_view id);

/// Parses a list; on refusal returns nothing and says why in `why`.
std::optional<std::vector<MoreEntry>> ParseMoreList(std::string_view text, std::string* why = nullptr);

/// The description shown in `language`: Chinese for both Chinese languages.
const std::string& MoreInfoText(const MoreEntry& e, std::string_view language);
/// The download button's label in `language`.
std::string MoreDownloadLabel(std::string_view language);
/// The font the panel's texts use in `language` ("Font/ChineseSimplified" or "Font/English").
std::string MoreFontName(std::string_view language);

}  // namespace bs
