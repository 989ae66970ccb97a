#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bs {
namespace {
// Days from civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[m - 1];
}

// A fixed moment is its start plus frames × step plus jumps, recomputed on
// each read: summing 1/60 s onto a count of 1.7e9 seconds drifts below whole
// seconds within an hour.
struct ClockState {
  bool fixed = false;
  std::int64_t start = 0;   // whole seconds of the fixed start
  std::uint64_t frames = 0;
  double step = 0;
  double jumps = 0;         // Advance calls and folded-in frames of another step
  double offset = 0;        // added to the system clock
};
ClockState& Clock() {
  static ClockState s;
  return s;
}

double SystemLocalSeconds() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime dt{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  double frac = static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 1000.0;
  return static_cast<double>(dt.ToSeconds()) + frac;
}

// Whole seconds and the fraction of the current one.
struct Moment {
  std::int64_t whole;
  double fraction;
};
Moment Current() {
  auto& c = Clock();
  if (!c.fixed) {
    double s = SystemLocalSeconds() + c.offset;
    double w = std::floor(s);
    return {static_cast<std::int64_t>(w), s - w};
  }
  const double elapsed = static_cast<double>(c.frames) * c.step + c.jumps;
  // A product of frames and step lands a hair either side of a whole second.
  const double w = std::floor(elapsed + 1e-6);
  return {c.start + static_cast<std::int64_t>(w), std::max(0.0, elapsed - w)};
}
}  // namespace

std::int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rest = s - days * 86400;
  DateTime d;
  CivilFromDays(days, d.year, d.month, d.day);
  d.hour = static_cast<int>(rest / 3600);
  d.minute = static_cast<int>(rest / 60 % 60);
  d.second = static_cast<int>(rest % 60);
  return d;
}

std::int64_t DateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string DateTime::Format() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::string s(text);
  int y, mo, d, h, mi, se;
  char sep1, sep2, c1, c2;
  int consumed = 0;
  if (std::sscanf(s.c_str(), "%d%c%d%c%d %d%c%d%c%d%n", &y, &sep1, &mo, &sep2, &d, &h, &c1, &mi, &c2, &se,
                  &consumed) != 10)
    return std::nullopt;
  if (static_cast<std::size_t>(consumed) != s.size()) return std::nullopt;
  if (!((sep1 == '/' && sep2 == '/') || (sep1 == '-' && sep2 == '-')) || c1 != ':' || c2 != ':')
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || se < 0 || se > 59)
    return std::nullopt;
  return DateTime{y, mo, d, h, mi, se};
}

DateTime WallClock::Now() { return DateTime::FromSeconds(Current().whole); }

int WallClock::NowMillis() {
  // Round: large second counts leave the fraction a hair short of its value.
  return static_cast<int>(std::lround(Current().fraction * 1000.0) % 1000);
}

void WallClock::SetFixed(DateTime t) {
  auto& c = Clock();
  c.fixed = true;
  c.start = t.ToSeconds();
  c.frames = 0;
  c.jumps = 0;
}

void WallClock::Advance(double seconds) {
  auto& c = Clock();
  if (c.fixed)
    c.jumps += seconds;
  else
    c.offset += seconds;
}

void WallClock::AdvanceFrame(double step) {
  auto& c = Clock();
  if (!c.fixed) {
    c.offset += step;
    return;
  }
  if (step != c.step) {
    c.jumps += static_cast<double>(c.frames) * c.step;
    c.frames = 0;
    c.step = step;
  }
  ++c.frames;
}

void WallClock::UseSystem() {
  auto& c = Clock();
  c.fixed = false;
  c.offset = 0;
}

bool WallClock::IsFixed() { return Clock().fixed; }

}  // namespace bs
