// Local wall-clock time and the "yyyy/MM/dd HH:mm:ss" text the game stores.
// The clock is injectable: tests and play scripts fix and move it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

/// A local calendar moment, to the second.
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;

  /// Seconds since 1970-01-01 00:00:00 of this calendar (no time zone math:
  /// differences of two values are exact whole seconds).
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t s);
  /// Whole days since 1970-01-01.
  std::int64_t DayNumber() const;
  DateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }

  /// "yyyy/MM/dd HH:mm:ss".
  std::string Format() const;
  /// Parses "yyyy/MM/dd HH:mm:ss" (also "yyyy-MM-dd", single-digit fields);
  /// nothing for anything else or impossible dates.
  static std::optional<DateTime> Parse(std::string_view text);
};

/// Source of the local time. The default reads the system clock.
class WallClock {
 public:
  /// Current local time.
  static DateTime Now();
  /// Milliseconds part of the current second (for sub-second differences).
  static int NowMillis();
  /// Fixes the clock at `t` (it then only moves with Advance).
  static void SetFixed(DateTime t);
  /// Moves a fixed clock forward (fractions allowed); a system clock gets an offset.
  static void Advance(double seconds);
  /// Moves the clock forward by one frame of `step` seconds. A fixed clock
  /// counts its frames instead of summing them, so a run of a week at 60
  /// frames a second still reads the exact second.
  static void AdvanceFrame(double step);
  /// Back to the system clock.
  static void UseSystem();
  static bool IsFixed();
};

}  // namespace bs
