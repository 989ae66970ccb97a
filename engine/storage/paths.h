// Well-known folders of the game: saved data, streamed and built-in assets,
// cache and the user's pictures, following the XDG conventions on Linux.
// Each folder can be overridden (tests, the --data-dir flag). Also guards
// data-driven file names so they never leave the folder they belong to.
// Needs: Linux (/proc/self/exe), the logger. Limits: folders are not created
// by the getters; call EnsureDir when about to write. Not thread-safe for
// overrides; set them at start-up.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bs {

class Paths {
 public:
  /// Names the program's own folder under the data and cache homes; the
  /// program sets it once at start ("game" until then). A name that is not a
  /// single plain folder name is refused with a log line.
  static void SetAppFolder(std::string name);
  static const std::string& AppFolder();

  /// Saved game data: $XDG_DATA_HOME/<app folder>, else ~/.local/share/<app folder>.
  static std::string PersistentData();
  /// Streamed assets: "StreamingAssets" beside the executable or in a parent folder.
  static std::string StreamingAssets();
  /// Built-in resources: "Resources" beside the executable or in a parent folder.
  static std::string Resources();
  /// Throw-away cache: $XDG_CACHE_HOME/<app folder>, else ~/.cache/<app folder>.
  static std::string TemporaryCache();
  /// The user's pictures folder (XDG user dirs), else ~/Pictures.
  static std::string Pictures();

  /// Overrides PersistentData; an empty dir restores the default.
  static void SetPersistentData(std::string dir);
  /// Overrides StreamingAssets; an empty dir restores the default.
  static void SetStreamingAssets(std::string dir);
  /// Overrides Resources; an empty dir restores the default.
  static void SetResources(std::string dir);
  /// Overrides TemporaryCache; an empty dir restores the default.
  static void SetTemporaryCache(std::string dir);
  /// Overrides Pictures; an empty dir restores the default.
  static void SetPictures(std::string dir);
  /// Drops every override (tests).
  static void ResetOverrides();

  /// The user's home folder ($HOME, else the password database).
  static std::string Home();
  /// The folder holding the running executable.
  static std::string ExecutableDir();
  /// The first `start`, parent of `start`, ... holding a folder `name`, joined with it;
  /// `start`/`name` when none does.
  static std::string FindFolderUpwards(const std::string& start, std::string_view name);

  /// True when `name` is a relative path that stays inside its folder.
  static bool IsSafeRelative(std::string_view name);
  /// dir + "/" + relative, or nothing (and a log line) when `relative` is unsafe.
  static std::optional<std::string> JoinSafe(std::string_view dir, std::string_view relative);
  /// Creates `dir` and its parents when missing; false (and a log line) on failure.
  static bool EnsureDir(const std::string& dir);
};

}  // namespace bs
