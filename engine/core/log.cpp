/*
 * Sends each line through one mutex-guarded state to a bounded ring, to the active capture if
 * there is one, and to stderr unless silenced. Log, LogWarning and LogError all go through LogAt,
 * which adds the level prefix first, so the ring and captures hold the same text that stderr
 * shows.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace bs {
namespace {
constexpr std::size_t kRingSize = 200;
struct LogState {
  std::mutex mu;
  std::deque<std::string> ring;
  // Evaluated once, when State() first builds this object. Only the first character counts, so
  // "10" silences stderr too.
  bool toStderr = [] {
    const char* q = std::getenv("BANDSTARS_QUIET");
    return !(q && *q == '1');
  }();
  LogCapture* capture = nullptr;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void LogAt(LogLevel level, std::string_view line) {
  auto& s = State();
  std::string text;
  switch (level) {
    case LogLevel::Info: text = std::string(line); break;
    case LogLevel::Warning: text = "[warning] " + std::string(line); break;
    case LogLevel::Error: text = "[error] " + std::string(line); break;
  }
  std::lock_guard lock(s.mu);
  s.ring.push_back(text);
  while (s.ring.size() > kRingSize) s.ring.pop_front();
  if (s.capture) s.capture->lines_.push_back(text);
  if (s.toStderr) std::fprintf(stderr, "%s\n", text.c_str());
}

void Log(std::string_view line) { LogAt(LogLevel::Info, line); }
void LogWarning(std::string_view line) { LogAt(LogLevel::Warning, line); }
void LogError(std::string_view line) { LogAt(LogLevel::Error, line); }

std::vector<std::string> RecentLogLines(std::size_t max) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  // With 200 lines stored and max 50, start is 150. The comparison keeps the unsigned subtraction
  // from wrapping when fewer lines are stored.
  std::size_t start = s.ring.size() > max ? s.ring.size() - max : 0;
  return {s.ring.begin() + static_cast<long>(start), s.ring.end()};
}

void ClearLog() {
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.ring.clear();
}

void SetLogToStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.toStderr = on;
}

LogCapture::LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mu);
  // Captures nest like a stack: only the newest receives lines, so they must be destroyed in
  // reverse order of creation.
  prev_ = s.capture;
  s.capture = this;
}

LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mu);
  s.capture = prev_;
}

bool LogCapture::Contains(std::string_view part) const {
  for (auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace bs
