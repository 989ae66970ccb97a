// The daily bonus page from its real template, on the fixed wall clock.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/game_world.h"
#include "core/host_scenes.h"
#include "core/language_manager.h"
#include "engine/core/clock.h"
#include "engine/core/registry.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/ui_dailybonus.h"
#include "platform/plugin_manager_ad.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
// Seeds the stored payment time and day, opens the real bonus page and checks which day it shows,
// what it pays and what it writes back. The fixture gives the test its own temporary folder and
// preferences database, and Open builds the page and hooks its payout callback so that amounts
// land in paid. Stored values and the wall clock must be set before Open, because the page has
// already decided whether to show itself when Open returns. The tests cover the ladder of days,
// the amounts, the delayed claim button with the advert reward, and days left unpaid.
constexpr std::int64_t kDay = 24 * 3600;

class DailyBonusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bs_daily_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would bring its old preferences
    // along, so it goes first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Prefs::Shared().Open((dir / "prefs.db").string());
    Paths::SetResources(std::string(BS_APP_DIR) + "/Resources");
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName("English");
    RegisterCoreComponents();
    RegisterDailyBonusComponents();
    page = Template::Load(std::string(BS_SOURCE_DIR) + "/content/templates/common/dailybonus.json");
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    LanguageManager::ResetForTests();
    // The database lives inside dir, so it is closed before the folder is removed.
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    fs::remove_all(dir);
  }

  // Opens the page as its opener does; null when it hid itself.
  UI_dailybonus* Open(test::Harness& h) {
    GameObject* root = Instantiate(h.world(), page);
    h.Frame();
    auto* ui = root ? root->GetComponent<UI_dailybonus>() : nullptr;
    // The hook is set after the first frame, so paid records claims and adverts from then on. It
    // captures the fixture, which outlives the harness local to the test body.
    if (ui) ui->ReceiveAction = [this](int gold) { paid.push_back(gold); };
    return ui && root->activeSelf() ? ui : nullptr;
  }
  static std::string TextAt(UI_dailybonus& ui, const std::string& path) {
    GameObject* go = ui.gameObject().Find(path);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
  }
  static bool Active(UI_dailybonus& ui, const std::string& path) {
    GameObject* go = ui.gameObject().Find(path);
    return go && go->activeSelf();
  }

  fs::path dir;
  TemplateRef page;
  std::vector<int> paid;
};

TEST_F(DailyBonusTest, TheLadderClimbsOnTheNextDayAndStartsAgainAfterAMiss) {
  struct Row {
    const char* what;
    const char* storedTime;  // null: absent; "" + secondsAgo otherwise
    std::int64_t secondsAgo;
    int storedDay;  // -1: absent
    bool shown;
    int day;
    int dayAfterOpen;  // "dailybonusDay" once the page has opened
    const char* day7Coin;
  };
  // One full day since the payment moves the stored day on by one, and two full days start again
  // at 1. Opening day 7 stores 0, so the day after comes out as 0 + 1 = 1. Less than a day, or a
  // time ahead of the clock, keeps the page hidden and the stored day unchanged.
  const Row rows[] = {
      {"first run", nullptr, 0, -1, true, 1, 1, ""},
      {"paid yesterday at day 3", "", kDay, 3, true, 4, 4, ""},
      {"paid two days ago at day 5", "", 2 * kDay, 5, true, 1, 1, ""},
      {"day 6 paid yesterday", "", kDay, 6, true, 7, 0, "100"},
      {"after day 7 comes day 1", "", kDay, 0, true, 1, 1, ""},
      {"one second short of a day", "", kDay - 1, 3, false, 3, 3, ""},
      {"paid a moment ago", "", 0, 2, false, 2, 2, ""},
      {"a time three days ahead", "", -3 * kDay, 4, false, 4, 4, ""},
      {"a time nobody can read", "yesterday-ish", 0, 5, true, 1, 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Prefs::Shared().DeleteAll();
    paid.clear();
    test::Harness h;
    const DateTime now = WallClock::Now();
    // Non-empty text is stored as it stands, while "" stands for now minus secondsAgo, so -3 *
    // kDay gives a time three days ahead.
    if (r.storedTime)
      Prefs::Shared().SetString("dailybonusTime",
                                *r.storedTime ? std::string(r.storedTime) : now.AddSeconds(-r.secondsAgo).Format());
    if (r.storedDay >= 0) Prefs::Shared().SetInt("dailybonusDay", r.storedDay);
    UI_dailybonus* ui = Open(h);
    EXPECT_EQ(ui != nullptr, r.shown);
    // Checked before hidden rows are skipped: they must keep their day, and shown rows must have
    // stored the new one on opening, before a claim.
    EXPECT_EQ(Prefs::Shared().GetInt("dailybonusDay"), r.dayAfterOpen);
    if (!ui) continue;
    EXPECT_EQ(ui->currentDay, r.day);
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(TextAt(*ui, std::to_string(d) + "/txtcoin"), std::to_string(10 * d));
    EXPECT_EQ(TextAt(*ui, "7/txtcoin"), r.day7Coin);
    EXPECT_EQ(TextAt(*ui, "ADBtn/txt"), std::to_string(UI_dailybonus::GetAdCoinNum(r.day)));
    EXPECT_EQ(TextAt(*ui, "1/txt"), "Day 1");
    for (int d = 1; d <= 7; ++d) {
      SCOPED_TRACE(d);
      const std::string s = std::to_string(d);
      // On day 4 cells 1 to 3 are ticked, cell 4 is highlighted, and 5 to 7 are neither.
      EXPECT_EQ(Active(*ui, s + "/right"), d < r.day) << "days before today are ticked";
      EXPECT_EQ(Active(*ui, s + "/3"), d == r.day) << "today is highlighted";
    }
    EXPECT_NE(ui->gameObject().Find(std::to_string(r.day) + "/Btnstar"), nullptr) << "the star marks today";
    h.Run(2.1);
    ui->GetbtnClick();
    h.Frame();
    EXPECT_EQ(paid, std::vector<int>{UI_dailybonus::GetCoinNum(r.day)});
    EXPECT_EQ(Prefs::Shared().GetString("dailybonusTime"), WallClock::Now().Format());
    EXPECT_EQ(h.world().FindComponent<UI_dailybonus>(true), nullptr) << "the page goes once it has paid";
    EXPECT_EQ(Open(h), nullptr) << "never twice in one day";
  }
}

TEST_F(DailyBonusTest, AmountsByStep) {
  // Indexed by day; 0 and 8 lie outside the ladder and pay nothing.
  const int claim[] = {0, 10, 20, 30, 40, 50, 60, 100, 0};
  for (int d = 0; d <= 8; ++d) {
    EXPECT_EQ(UI_dailybonus::GetCoinNum(d), claim[d]) << d;
    EXPECT_EQ(UI_dailybonus::GetAdCoinNum(d), 2 * claim[d]) << d;
  }
}

TEST_F(DailyBonusTest, ClaimingIsOfferedAfterTwoSecondsAndTheAdvertPaysDouble) {
  test::Harness h;
  SetGameWorld(&h.world());
  GameObject* adsGo = h.world().CreateObject("PluginManagerAD");
  PluginManagerAD* ads = adsGo->AddComponent<PluginManagerAD>();
  ASSERT_EQ(PluginManagerAD::Instance(), ads);
  // Paid a day ago at day 3, so the page opens on day 4: 40 for a plain claim, 80 with the advert.
  Prefs::Shared().SetString("dailybonusTime", WallClock::Now().AddSeconds(-kDay).Format());
  Prefs::Shared().SetInt("dailybonusDay", 3);
  UI_dailybonus* ui = Open(h);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(Active(*ui, "getBtn"));
  h.Run(1.9);
  EXPECT_FALSE(Active(*ui, "getBtn"));
  // 1.9 + 0.2 = 2.1 seconds, just past the delay.
  h.Run(0.2);
  EXPECT_TRUE(Active(*ui, "getBtn"));
  ads->OnRewardRewarded("RefreshModel");
  h.Frame();
  EXPECT_TRUE(paid.empty()) << "another screen's reward pays nothing here";
  // Reported twice within one frame, yet a single 80 is expected.
  ads->OnRewardRewarded("Reward");
  ads->OnRewardRewarded("Reward");
  h.Frame();
  EXPECT_EQ(paid, std::vector<int>{80});
  EXPECT_EQ(Prefs::Shared().GetString("dailybonusTime"), WallClock::Now().Format());
  ads->OnRewardRewarded("Reward");
  EXPECT_EQ(paid, std::vector<int>{80}) << "the page's listener went with it";
  // The world is emptied while it is still the game world; the pointer is then reset because h
  // ends with this test.
  h.world().Clear();
  SetGameWorld(nullptr);
}

TEST_F(DailyBonusTest, AnUnpaidDayMovesOnOnlyWithinTwoDaysOfThePayment) {
  test::Harness h;
  const DateTime paidAt = WallClock::Now();
  Prefs::Shared().SetString("dailybonusTime", paidAt.Format());
  Prefs::Shared().SetInt("dailybonusDay", 3);
  WallClock::SetFixed(paidAt.AddSeconds(kDay));
  UI_dailybonus* first = Open(h);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->currentDay, 4);
  h.world().Destroy(&first->gameObject());  // left without paying
  h.Frame();
  // The payment time is still paidAt, but the first opening stored day 4, so 36 hours after the
  // payment the page moves on to 5.
  WallClock::SetFixed(paidAt.AddSeconds(kDay + 12 * 3600));
  UI_dailybonus* again = Open(h);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->currentDay, 5);
  h.world().Destroy(&again->gameObject());
  h.Frame();
  WallClock::SetFixed(paidAt.AddSeconds(2 * kDay + 1));
  UI_dailybonus* late = Open(h);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->currentDay, 1);
  EXPECT_TRUE(paid.empty());
}

}  // namespace
}  // namespace bs
