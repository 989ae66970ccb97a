// Replacing a file so that a crash, a full disk or a failed write leaves the
// old file or the new one, never half of either: write beside it
// (`path` + ".tmp"), flush it to disk, rename it over the old one, then sync
// the folder so that the rename itself survives a power cut.
// Needs: POSIX. Limits: the folder must exist; one writer per path at a time.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace bs {

/// Replaces `path` with the bytes of `parts`, one after another. On failure
/// returns false, leaves an old file as it was and nothing beside it, and puts
/// the reason, naming the file, in `error` when given.
bool ReplaceFile(const std::string& path, std::initializer_list<std::string_view> parts,
                 std::string* error = nullptr);
inline bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr) {
  return ReplaceFile(path, {bytes}, error);
}

}  // namespace bs
