// Logging: plain lines to stderr and a ring of the most recent lines (the
// play-script state dump shows them). Tests can capture lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

enum class LogLevel { Info, Warning, Error };

/// Writes one line.
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

/// The most recent lines, oldest first (at most `max`).
std::vector<std::string> RecentLogLines(std::size_t max = 200);
/// Clears the ring (tests).
void ClearLog();
/// Whether lines also go to stderr (on by default; BANDSTARS_QUIET=1 turns it off).
void SetLogToStderr(bool on);

/// Collects every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  /// True when some line contains `part`.
  bool Contains(std::string_view part) const;

 private:
  friend void LogAt(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  LogCapture* prev_;
};

}  // namespace bs
