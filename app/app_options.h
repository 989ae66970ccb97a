// Command-line flags of the bandstars program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace bs::app {

struct AppOptions {
  /// No visible window and silent audio (SDL's offscreen and dummy drivers).
  bool headless = false;
  /// Folder for everything the game writes (saves, preferences, cache, pictures).
  std::string dataDir;
  /// Seed of the game's random draws; a fresh one each launch when absent.
  std::optional<std::uint64_t> seed;
  /// Fixed start of the wall clock ("yyyy/MM/dd HH:mm:ss").
  std::optional<DateTime> now;
  /// Language name the game starts in ("" follows the desktop locale).
  std::string lang;
  /// Play script to run instead of waiting for a player.
  std::string script;
};

/// Outcome of reading the flags.
struct ParsedArgs {
  AppOptions options;
  /// Set when the flags are wrong: what is wrong, for the usage message.
  std::string error;
  /// --help was asked for.
  bool help = false;
};

/// Reads the flags (argv without the program name). Accepts "--flag value"
/// and "--flag=value"; a repeated flag keeps its last value.
ParsedArgs ParseArgs(const std::vector<std::string>& args);

/// The usage text.
std::string Usage();

/// Exit statuses of the program.
enum ExitStatus : int {
  kExitOk = 0,
  kExitCheckFailed = 1,  ///< a play-script check did not hold
  kExitUsage = 2,        ///< bad flags or a script error
  kExitStartFailed = 3,  ///< no window / GL, or the data folder cannot be made
};

}  // namespace bs::app
