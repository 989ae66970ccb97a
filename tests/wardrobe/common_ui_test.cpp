// The shared screen controls: the counter bar, the flying icons and the
// pay-out of a finished job with its level gift.
#include "wardrobe/common/common_ui.h"

#include "core/game_data.h"
#include "engine/storage/prefs.h"
#include "menus/pay_pages.h"
#include "tests/wardrobe/screen_fixture.h"

namespace bs {
namespace {

using test::ScreenFixture;

// Calls CommonUI's methods directly on a screen from MakeScreen and reads back the bar's labels,
// the icon objects, the sound log and the stored counts. Prefs and GameData are the state a test
// shares with the screen, so counts are written there and the bar shows them after a refresh. Live
// finds moving icons by their _fly name, which leaves out the template beside them, and Sounds
// counts the log lines that name an effect.
class CommonUITest : public ScreenFixture {
 protected:
  std::string Bar(CommonUI& ui, const char* path) { return TextAt(ui.gameObject().Find("counterbar"), path); }
  int Live(CommonUI& ui, const char* area, const char* icon) {
    int n = 0;
    for (Transform* t : ui.gameObject().Find("counterbar")->Find(area)->Find("pos")->transform().children())
      n += t->gameObject()->IsAlive() && t->gameObject()->name() == std::string(icon) + "_fly";
    return n;
  }
  static int Sounds(const LogCapture& log, const std::string& name) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find("Sound/Effect/" + name) != std::string::npos;
    return n;
  }
};

struct BarCase {
  int stars;
  const char* level;
  const char* progress;
  float fill;
};

TEST_F(CommonUITest, CounterBarShowsTheStoredCountsAndTheWayToTheNextLevel) {
  // Progress counts from the start of the current level: level 2 starts at 600, so 700 stars read
  // 100 of 1400, and 600 + 1400 = 2000 starts level 3 at 0. At 28000 and above the level stays 10
  // and the bar is full.
  const BarCase cases[] = {{0, "1", "0/600", 0.f},         {599, "1", "599/600", 599.f / 600},
                           {700, "2", "100/1400", 100.f / 1400}, {2000, "3", "0/2000", 0.f},
                           {27999, "9", "3999/4000", 3999.f / 4000}, {28000, "10", "max", 1.f},
                           {99999, "10", "max", 1.f}};
  Prefs::Shared().SetInt("GoldNum", 1234);
  Prefs::Shared().SetInt("HeartNum", 56);
  CommonUI* ui = MakeScreen();
  ASSERT_NE(ui, nullptr);
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.stars);
    Prefs::Shared().SetInt("StarNum", c.stars);
    // Only the star count changes between cases; despite its name, RefreshGold also renews the
    // level and its progress.
    ui->RefreshGold();
    EXPECT_EQ(Bar(*ui, "star/star/txt"), c.level);
    EXPECT_EQ(Bar(*ui, "star/progress/txt"), c.progress);
    EXPECT_NEAR(ui->levelfill->fillAmount, c.fill, 1e-5);
    EXPECT_EQ(Bar(*ui, "gold/txt"), "1234");
    EXPECT_EQ(Bar(*ui, "heart/txt"), "56");
  }
}

TEST_F(CommonUITest, EachFlyingIconCallSendsSixToEightIconsThatLandWithASound) {
  CommonUI* ui = MakeScreen();
  ASSERT_NE(ui, nullptr);
  struct Kind {
    const char* area;
    const char* icon;
    const char* sound;
    void (CommonUI::*call)();
  };
  const Kind kinds[] = {{"gold", "gold", "coin", &CommonUI::GenerateGold},
                        {"heart", "heart", "heart", &CommonUI::GenerateHeart},
                        {"star", "star", "star", &CommonUI::GenerateStar}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.area);
    std::set<int> seen;
    for (int round = 0; round < 12; ++round) {
      LogCapture log;
      (ui->*k.call)();
      // Counted before time moves on, so the call itself must have made the icons. The capture is
      // new in each round, which keeps earlier landing sounds out of the count.
      const int n = Live(*ui, k.area, k.icon);
      EXPECT_GE(n, 6);
      EXPECT_LE(n, 8);
      seen.insert(n);
      h.Run(2.1);  // growth and flight take at most 2 seconds
      EXPECT_EQ(Live(*ui, k.area, k.icon), 0) << "icons remove themselves";
      EXPECT_EQ(Sounds(log, k.sound), n) << "one arrival sound per icon";
    }
    // If 6, 7 and 8 are equally likely, twelve equal draws come up about once in 177,000 runs.
    EXPECT_GE(seen.size(), 2u) << "the count is drawn each time";
    EXPECT_FALSE(ui->gameObject().Find("counterbar")->Find(k.area)->Find("pos")->Find(k.icon)->activeSelf())
        << "the template icon stays hidden";
  }
}

TEST_F(CommonUITest, AFinishedJobPaysAndALevelGiftOpensOnlyTheFirstTime) {
  Prefs::Shared().SetInt("StarNum", 1990);
  GameData& data = GameData::Instance();
  CommonUI* ui = MakeScreen();
  ASSERT_NE(ui, nullptr);
  // Takes one finished job through to its claimed reward; false means no reward page opened.
  // ShowJobReward must clear gameFinish at once, before the claim, so that the same job is not
  // offered again. The last 1.2 s leave time for the gift page, which follows the claim.
  auto payJob = [&](int job) {
    data.gameLevel = job;
    data.gameFinish = true;
    ui->ShowJobReward();
    EXPECT_FALSE(data.gameFinish);
    Transform* page = ui->transform().Find("RewardPage");
    if (!page) return false;
    h.Run(2.1);
    page->gameObject()->GetComponent<RewardPageUI>()->ClaimBtnClick();
    h.Run(1.2);
    return true;
  };
  ASSERT_TRUE(payJob(6));  // 200 stars, 160 gold
  EXPECT_EQ(data.GetStarNum(), 2190);
  EXPECT_EQ(data.GetGoldNum(), 160);
  EXPECT_EQ(Prefs::Shared().GetInt("LevelReward3"), 1);
  Transform* level = ui->transform().Find("LevelUPPage");
  ASSERT_NE(level, nullptr) << "level 3 reached: its gift page opens";
  EXPECT_EQ(TextAt(level->gameObject(), "goldTxt"), "X900");
  EXPECT_EQ(TextAt(level->gameObject(), "heartTxt"), "X90");
  Rewarded("LevelUPReward");  // watched the advert: double
  h.Run(2.5);
  // Doubling turns 900 gold and 90 hearts into 1800 and 180; with the job's 160 gold the bar reads
  // 1960.
  EXPECT_EQ(data.GetGoldNum(), 160 + 1800);
  EXPECT_EQ(data.GetHeartNum(), 180);
  EXPECT_EQ(Bar(*ui, "gold/txt"), "1960");
  EXPECT_EQ(Bar(*ui, "heart/txt"), "180");

  // 2190 + 200 = 2390 stars is still level 3, and LevelReward3 is already 1, so no gift may
  // follow.
  ASSERT_TRUE(payJob(6));
  EXPECT_EQ(data.GetLevelNum(), 3);
  h.Run(1.5);
  EXPECT_EQ(ui->transform().Find("LevelUPPage"), nullptr) << "a second job at level 3 opens no gift";
}

TEST_F(CommonUITest, HomeButtonFinishesTheJob) {
  CommonUI* ui = MakeScreen();
  ui->HomeBtnClick();
  // The button raises the flag and asks for the hub, which opens the reward page when it finds the
  // flag set.
  EXPECT_TRUE(GameData::Instance().gameFinish);
  EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "choosemodel");
}

}  // namespace
}  // namespace bs
