// The journey map's fixed rules: which scene each job opens, the level it
// needs, and how long a started job cools down. Jobs are numbered 1 to 7.
#pragma once
#include <string>

#include "engine/core/clock.h"

namespace bs::journey {

inline constexpr int kJobs = 7;
/// Seconds counted as "long ago" for a job never started.
inline constexpr int kNeverStarted = 3600;

/// The job's scene, or null outside 1 … 7.
const char* SceneOf(int job);
/// Level needed to open the job (1 outside the table).
int LevelNeeded(int job);
/// The sub-type page a job asks on first ("ADtype" …), or null.
const char* SubTypePageOf(int job);
/// Preferences key of the job's start time: "gameLock" + job.
std::string LockKey(int job);
/// Cool-down of the job in seconds, from GameData.RewardData.
int CooldownSeconds(int job);

/// Seconds the job still cools down at `now` (0: open). A stored time that
/// cannot be read counts as never started; one later than `now` (the clock
/// was set back) is moved to `now`, so a job never waits longer than its
/// cool-down.
int RemainingSeconds(int job, const DateTime& now);
/// Starts the job's cool-down at `now`.
void StartCooldown(int job, const DateTime& now);
/// Ends the cool-down: the start time goes an hour before `now`, longer
/// than every cool-down.
void EndCooldown(int job, const DateTime& now);

/// "m:ss": 65 → "1:05", 600 → "10:00"; minutes unpadded, may pass 59.
std::string CalcuteTime(int seconds);

}  // namespace bs::journey
