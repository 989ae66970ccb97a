/*
 * Answers what the journey map may open and when: a fixed table gives scene, level and sub-type
 * page, while cool-downs are worked out from a start time stored in the preferences and a length
 * in GameData. No countdown is kept in memory, so waiting times go on across scenes and restarts.
 */
#include "jobs/journey/journey_rules.h"

#include <algorithm>

#include "core/game_data.h"
#include "engine/storage/prefs.h"

namespace bs::journey {
namespace {

struct JobRow {
  const char* scene;
  int level;
  const char* subtypes;
};

// Rows stand in job order, since Row reads job n at index n - 1.
constexpr JobRow kRows[kJobs] = {
    {"adgame", 1, "ADtype"},   {"magazine", 2, nullptr}, {"movie", 3, "Movietype"}, {"tvgame", 4, "Tvtype"},
    {"fansgame", 2, nullptr},  {"liveshow", 1, nullptr}, {"singgame", 4, nullptr},
};

const JobRow* Row(int job) { return job >= 1 && job <= kJobs ? &kRows[job - 1] : nullptr; }

}  // namespace

const char* SceneOf(int job) { return Row(job) ? Row(job)->scene : nullptr; }
int LevelNeeded(int job) { return Row(job) ? Row(job)->level : 1; }
const char* SubTypePageOf(int job) { return Row(job) ? Row(job)->subtypes : nullptr; }
std::string LockKey(int job) { return "gameLock" + std::to_string(job); }

int CooldownSeconds(int job) {
  const auto& table = GameData::Instance().RewardData;
  auto it = table.find(job);
  // The table holds minutes. Entries must not exceed 60, or a job never started, counted as 3600
  // seconds ago, would appear locked.
  return it == table.end() ? 0 : it->second[2] * 60;
}

int RemainingSeconds(int job, const DateTime& now) {
  const int cooldown = CooldownSeconds(job);
  const std::string stored = Prefs::Shared().GetString(LockKey(job));
  std::int64_t elapsed = kNeverStarted;
  if (auto at = DateTime::Parse(stored)) {
    elapsed = now.ToSeconds() - at->ToSeconds();
    if (elapsed < 0) {
      StartCooldown(job, now);
      elapsed = 0;
    }
  }
  // With a 600-second cool-down and 45 seconds gone, 555 remain, which CalcuteTime shows as
  // "9:15".
  return elapsed < cooldown ? static_cast<int>(cooldown - elapsed) : 0;
}

void StartCooldown(int job, const DateTime& now) { Prefs::Shared().SetString(LockKey(job), now.Format()); }

void EndCooldown(int job, const DateTime& now) {
  Prefs::Shared().SetString(LockKey(job), now.AddSeconds(-3600).Format());
}

std::string CalcuteTime(int seconds) {
  seconds = std::max(seconds, 0);
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace bs::journey
