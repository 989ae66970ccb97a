// The journey map: cool-down texts and rules on a fixed wall clock, and the
// map scene on the built content (level locks, a started job cooling down,
// the unlock advert, the start page and the theme pages).
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "engine/storage/prefs.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui.h"
#include "jobs/journey/journey_rules.h"
#include "jobs/journey/journey_ui.h"
#include "platform/platform_setup.h"
#include "platform/plugin_manager_ad.h"
#include "tests/core/built_game_fixture.h"

namespace bs {
namespace {

// Minutes are neither padded nor carried into hours, while seconds take two digits: 4000 s is 66 *
// 60 + 40, so "66:40", and 5 s is "0:05".
TEST(JourneyTime, MinutesAndPaddedSeconds) {
  const struct { int s; const char* text; } cases[] = {
      {0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {60, "1:00"}, {65, "1:05"},
      {600, "10:00"}, {1805, "30:05"}, {2990, "49:50"}, {3599, "59:59"}, {4000, "66:40"},
  };
  for (const auto& c : cases) EXPECT_EQ(JourneyUI::CalcuteTime(c.s), c.text) << c.s;
}

class JourneyRules : public test::GameFixture {
 protected:
  // The rules take the current time as an argument, so each expected value below is worked out
  // from this noon and not from the machine's clock.
  DateTime now{2026, 1, 1, 12, 0, 0};
};

// Each row stores a start time and expects cool-down minus elapsed seconds, floored at 0. Job 7
// has 50 minutes: 3000 - 10 = 2990 at 11:59:50, and 3000 - 2999 = 1 at 11:10:01. Text that is no
// valid date counts as no start at all.
TEST_F(JourneyRules, StoredStartTimesGiveTheSecondsLeft) {
  const struct {
    int job;
    const char* stored;
    int left;
  } cases[] = {
      {7, nullptr, 0},                       // never started
      {7, "", 0},                            // cleared
      {7, "2026/01/01 11:59:50", 2990},      // 10 s after the start of a 50-minute job
      {7, "2026/01/01 11:10:01", 1},         // the last second
      {7, "2026/01/01 11:10:00", 0},         // 3000 whole seconds: open
      {1, "2026/01/01 11:40:00", 600},       // 30-minute job, 20 min in
      {4, "2026/01/01 11:25:00", 0},         // 35 minutes exactly
      {2, "2025/12/31 23:59:59", 0},         // the day before
      {3, "not a date", 0},                  // unreadable: as never started
      {5, "2026/13/45 99:00:00", 0},         // impossible date
  };
  for (const auto& c : cases) {
    // Rows of the same job share one key, so each row overwrites it. The null row goes on to
    // delete the key, which tests an absent entry apart from an empty one.
    Prefs::Shared().SetString(journey::LockKey(c.job), c.stored ? c.stored : "");
    if (!c.stored) Prefs::Shared().DeleteKey(journey::LockKey(c.job));
    EXPECT_EQ(journey::RemainingSeconds(c.job, now), c.left) << c.job << " " << (c.stored ? c.stored : "(none)");
  }
}

// A start later than now gives the full cool-down, 1800 s for job 6. The three reads depend on
// their order: the first has to move the start to now, or the 2099 date would still lie ahead 1800
// s later and the last read could not be 0.
TEST_F(JourneyRules, AStartTimeInTheFutureLocksNoLongerThanTheCooldown) {
  for (const char* future : {"2026/01/01 12:00:01", "2026/01/02 12:00:00", "2099/06/01 00:00:00"}) {
    Prefs::Shared().SetString(journey::LockKey(6), future);
    EXPECT_EQ(journey::RemainingSeconds(6, now), 30 * 60) << future;
    EXPECT_EQ(journey::RemainingSeconds(6, now.AddSeconds(30 * 60 - 1)), 1) << future;
    EXPECT_EQ(journey::RemainingSeconds(6, now.AddSeconds(30 * 60)), 0) << future;
  }
}

TEST_F(JourneyRules, StartAndEndWriteTheStoredFormat) {
  journey::StartCooldown(3, now);
  EXPECT_EQ(Prefs::Shared().GetString("gameLock3"), "2026/01/01 12:00:00");
  EXPECT_EQ(journey::RemainingSeconds(3, now.AddSeconds(1)), 40 * 60 - 1);
  // Ending a cool-down stores a start one hour back instead of deleting the key. 3600 s exceeds
  // even the 3000 s of job 7, and the loop checks that the hour is enough for each job up to
  // kJobs.
  journey::EndCooldown(3, now);
  EXPECT_EQ(Prefs::Shared().GetString("gameLock3"), "2026/01/01 11:00:00");
  for (int job = 1; job <= journey::kJobs; ++job) {
    journey::EndCooldown(job, now);
    EXPECT_EQ(journey::RemainingSeconds(job, now), 0) << job;
  }
}

// Runs the map scene on the built content. A test sets the preferences it needs, calls Open, then
// drives the scene through paths below Canvas/UI. Open has to come before the other helpers, and
// again after a Restart, because it looks up ui afresh.
class JourneyMap : public test::BuiltGameFixture {
 protected:
  // The function-local static makes InstallPlatform run once per process, however many tests use
  // the fixture; the comma expression only gives it a value to hold.
  void SetUp() override {
    BuiltGameFixture::SetUp();
    // The game's advert façade, as the program installs it.
    static const bool installed = (InstallPlatform(), true);
    (void)installed;
  }
  // The star count is written in the callback handed to OpenScene, as part of opening. A failing
  // ASSERT leaves only this helper, not the test that called it.
  void Open(int stars) {
    ASSERT_TRUE(OpenScene("journey", [stars] { Prefs::Shared().SetInt("StarNum", stars); }));
    ui = h.world().FindByPath("Canvas/UI")->GetComponent<JourneyUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(PluginManagerAD::Instance(), nullptr);
  }
  GameObject* At(const std::string& path) { return h.world().FindByPath("Canvas/UI/" + path); }
  // False covers a missing object as well as one that is hidden itself or through a parent, so a
  // false result alone does not prove that the path exists. Job and TextOf, in contrast, need an
  // existing object.
  bool Shown(const std::string& path) {
    GameObject* go = At(path);
    return go && go->activeInHierarchy();
  }
  Button* Job(int n) { return At("choose/" + std::to_string(n))->GetComponent<Button>(); }
  std::string TextOf(const std::string& path) { return At(path)->GetComponent<Text>()->text; }
  // Taps an object as a finger would.
  void TapOn(const std::string& path) {
    h.world().Draw();
    const Rect r = At(path)->GetComponent<RectTransform>()->ScreenRect();
    h.Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  JourneyUI* ui = nullptr;
};

// With no stars and no stored start times, levelbg covers each job but 1 and 6, and bg, the
// cool-down cover, shows on none.
TEST_F(JourneyMap, FirstStartOpensJobsOneAndSixOnly) {
  Open(0);
  for (int n = 1; n <= 7; ++n) {
    const bool open = n == 1 || n == 6;
    EXPECT_EQ(Shown("choose/" + std::to_string(n) + "/levelbg"), !open) << n;
    EXPECT_EQ(Job(n)->interactable, open) << n;
    EXPECT_FALSE(Shown("choose/" + std::to_string(n) + "/bg")) << n;
  }
  // A tap on a locked job starts nothing.
  TapOn("choose/7");
  EXPECT_FALSE(Shown("StartPage"));
  TapOn("choose/6");
  EXPECT_TRUE(Shown("StartPage"));
  EXPECT_EQ(ui->gamelevel, 6);
}

TEST_F(JourneyMap, AStartedJobCoolsDownAndReopensAfterItsMinutes) {
  Open(4000);
  TapOn("choose/7");
  ASSERT_TRUE(Shown("StartPage"));
  // Read before the confirm tap, since the stored start must equal this time to the second.
  const DateTime started = WallClock::Now();
  TapOn("StartPage/ConfirmBtn");
  EXPECT_EQ(GameData::Instance().gameLevel, 7);
  EXPECT_EQ(Prefs::Shared().GetString("gameLock7"), started.Format());
  // The map opened again 10 s after the confirm.
  Restart();
  // The clock is set before the scene opens, so the first text already counts 10 s: 3000 - 10 =
  // 2990, shown as "49:50".
  WallClock::SetFixed(started.AddSeconds(10));
  Open(4000);
  EXPECT_TRUE(Shown("choose/7/bg"));
  EXPECT_FALSE(Job(7)->interactable);
  EXPECT_EQ(TextOf("choose/7/bg/txt"), "49:50");
  h.Run(1.0);
  EXPECT_EQ(TextOf("choose/7/bg/txt"), "49:49");
  // Jump to the last second of the cool-down rather than play 50 minutes of frames.
  WallClock::Advance(double(started.ToSeconds() + 2999 - WallClock::Now().ToSeconds()));
  // Called directly because no frame has run since the clock jumped. The clock now stands 2999 s
  // after the start, which leaves 3000 - 2999 = 1 second.
  ui->RefreshLockTime();
  EXPECT_EQ(TextOf("choose/7/bg/txt"), "0:01");
  EXPECT_TRUE(Shown("choose/7/bg"));
  h.Run(1.0);
  EXPECT_FALSE(Shown("choose/7/bg"));
  EXPECT_TRUE(Job(7)->interactable);
}

TEST_F(JourneyMap, TheUnlockAdvertReopensTheJobWithinASecond) {
  // Places the start 1800 - 65 = 1735 s in the past, so job 6 has 65 s left, "1:05", when the map
  // opens.
  Prefs::Shared().SetString("gameLock6", WallClock::Now().AddSeconds(-(30 * 60 - 65)).Format());
  Open(0);
  EXPECT_EQ(TextOf("choose/6/bg/txt"), "1:05");
  TapOn("choose/6/bg/UnLockBtn");
  ASSERT_TRUE(Shown("UnLockPage"));
  EXPECT_EQ(ui->UnLockGameNum, 6);
  EXPECT_EQ(TextOf("UnLockPage/timebg/txt"), "1:05");
  h.Run(1.0);
  EXPECT_EQ(TextOf("UnLockPage/timebg/txt"), "1:04");
  // Another screen's reward changes nothing here.
  PluginManagerAD::Instance()->OnRewardRewarded("makeupDressAD");
  EXPECT_TRUE(Shown("UnLockPage"));
  const DateTime rewarded = WallClock::Now();
  PluginManagerAD::Instance()->OnRewardRewarded("UnLockGameAD");
  EXPECT_FALSE(Shown("UnLockPage"));
  // The reward stores a start one hour before now, past the 30 minutes of job 6. The cover on the
  // map goes with the next refresh, so a second is run before it is checked.
  EXPECT_EQ(Prefs::Shared().GetString("gameLock6"), rewarded.AddSeconds(-3600).Format());
  h.Run(1.0);
  EXPECT_FALSE(Shown("choose/6/bg"));
  EXPECT_TRUE(Job(6)->interactable);
}

TEST_F(JourneyMap, ThemePagesStoreTheThemeAndShowTheJobsPay) {
  Open(4000);
  const struct {
    int job;
    const char* page;
    const char* theme;
    const char* gold;
    const char* star;
  } cases[] = {
      {4, "Tvtype", "cake", "X180", "X280"},
      {1, "ADtype", "beverages", "X80", "X200"},
      {3, "Movietype", "vampire", "X120", "X260"},
  };
  // Closing the start page leads back to the theme page, and only its QuitBtn brings back the job
  // list, which the next round needs for its tap.
  for (const auto& c : cases) {
    TapOn("choose/" + std::to_string(c.job));
    ASSERT_TRUE(Shown(c.page)) << c.page;
    EXPECT_FALSE(Shown("choose"));
    TapOn(std::string(c.page) + "/" + c.theme);
    EXPECT_TRUE(Shown("StartPage"));
    EXPECT_EQ(TextOf("StartPage/goldTxt"), c.gold) << c.job;
    EXPECT_EQ(TextOf("StartPage/starTxt"), c.star) << c.job;
    TapOn("StartPage/CloseBtn");
    EXPECT_FALSE(Shown("StartPage"));
    TapOn(std::string(c.page) + "/QuitBtn");
    EXPECT_TRUE(Shown("choose"));
    EXPECT_FALSE(Shown(c.page));
  }
  const GameData& gd = GameData::Instance();
  // The three choices are kept in separate fields, so a later round must not have overwritten an
  // earlier one.
  EXPECT_EQ(gd.TvType, "cake");
  EXPECT_EQ(gd.ADType, "beverages");
  EXPECT_EQ(gd.MovieType, "vampire");
  // Closing the start page starts no cool-down.
  EXPECT_EQ(Prefs::Shared().GetString("gameLock4"), "");
}

}  // namespace
}  // namespace bs
