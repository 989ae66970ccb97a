// Play scripts: one command a line, words split at spaces, "double quotes"
// around words with spaces (\" and \\ inside quotes), '#' at the start of a
// word starts a comment. Parsing only splits lines; what the words mean is the
// runner's business.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs::app {

/// One command of a script.
struct ScriptCommand {
  int line = 0;  ///< 1-based line number in the file
  std::string name;
  std::vector<std::string> args;
  bool operator==(const ScriptCommand&) const = default;
};

/// A problem in a script, with the line it is on.
struct ScriptError {
  int line = 0;  ///< 0 when it is about the file as a whole
  std::string message;
  bool operator==(const ScriptError&) const = default;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  /// Set at the first line that cannot be split; commands stop before it.
  std::optional<ScriptError> error;
};

/// Splits a script's text into commands (blank and comment lines dropped).
ParsedScript ParseScript(std::string_view text);

/// Reads and splits a script file; a missing or unreadable file is an error
/// with line 0.
ParsedScript ParseScriptFile(const std::string& path);

/// "line N: message" (or just the message for line 0).
std::string Describe(const ScriptError& e);

}  // namespace bs::app
