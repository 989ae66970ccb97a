// The content check: what `bandstars-content check [CONTENT_FOLDER]` reports,
// and the build fails on.
//
// For every template of a group the catalogue builds (composed, as bundles
// carry it) and every particle template:
//   - composition: missing templates or presets, cycles, bad overrides;
//   - what the components' field tables find (ValidateTemplate): unknown
//     component types and keys, values of the wrong shape or out of range,
//     handlers missing or taking other arguments, and names of sprites, text
//     keys, templates and sounds that do not exist. Sprites count when an
//     atlas of the template's scenes holds them (its own scenes' and those of
//     "Common");
//   - labels without a key or in a language the game lacks;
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
