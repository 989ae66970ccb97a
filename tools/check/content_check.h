// The content check: what `bandstars-content check [CONTENT_FOLDER]` reports,
// and the build fails on.
//
// For every template of a group the catalogue builds (composed, as bundles
// carry it) and every particle template:
//   - composition: missing templates or presets, cycles, bad overrides;
//   - component types the game does not register;
//   - sprites that no atlas of the template's scenes holds (its own scenes'
//     atlases and those of "Common");
//   - text keys of LocalisedLabels that the text table lacks;
//   - handlers bound by name that the component does not have;
//   - avatar holders whose place or draw order differs from the parts table
//     (wardrobe/avatar/avatar_parts.h).
// The text table itself: every key in all eleven languages, none empty.
//
// Needs the game's components registered (it links every game folder); reads
// the content folder only, draws nothing.
#pragma once
#include <string>
#include <vector>

namespace bs::content {

/// One problem of a content folder.
struct CheckProblem {
  std::string file;     ///< relative to the content folder ("templates/common/GameSetting.json")
  std::string path;     ///< object path from the template root, or empty
  std::string key;      ///< the key at fault, or empty
  std::string message;
  /// "file: path: key: message".
  std::string Line() const;
};

/// Every problem of the content folder, in file order.
std::vector<CheckProblem> CheckContent(const std::string& contentDir);

}  // namespace bs::content
