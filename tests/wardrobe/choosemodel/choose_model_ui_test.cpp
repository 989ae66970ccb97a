// The hub's UI side on the game's own built content: the daily bonus it
// opens and pays, the pay-out of a finished job with the level gift, the
// switch between the band's boys and the blocker while a new boy is chosen.
#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/pay_pages.h"
#include "platform/plugin_manager_ad.h"
#include "menus/ui_dailybonus.h"
#include "tests/wardrobe/choosemodel/hub_fixture.h"
#include "wardrobe/choosemodel/choose_model_ui.h"

namespace bs {
namespace {

constexpr std::int64_t kDay = 24 * 3600;

class ChooseModelUITest : public test::HubFixture {
 protected:
  std::string TextAt(const std::string& path) {
    auto* t = Find<Text>(path);
    return t ? t->text : "<none>";
  }
  int Flying(const std::string& pos, const std::string& name) {
    GameObject* p = At(pos);
    if (!p) return -1;
    int n = 0;
    for (Transform* c : p->transform().children())
      if (c->gameObject()->name() == name && c->gameObject()->activeSelf()) ++n;
    return n;
  }
  // Presses a UI button through its wiring in the template.
  void Press(const std::string& path) {
    auto* b = Find<Button>(path);
    ASSERT_NE(b, nullptr) << path;
    b->onClick();
  }
  // A band of `count` boys in records 0, 1, ...
  static std::function<void(GameData&)> Band(int count) {
    return [count](GameData& gd) {
      for (int i = 0; i < count; ++i) {
        DressData* d = gd.playerData.data().mutable_person(i);
        d->set_hasdressed(true);
        d->set_eyenum(i + 2);
      }
    };
  }
};

TEST_F(ChooseModelUITest, TheDailyBonusOpensAfterAWholeDayAndPaysItsGold) {
  struct Row {
    const char* what;
    const char* stored;  // null: nothing stored; "" + secondsAgo otherwise
    std::int64_t secondsAgo;
    bool opens;
    int day;  // the step the page shows (paid last at day 3)
  };
  const Row rows[] = {
      {"nothing stored (first start)", nullptr, 0, true, 1},
      {"one second short of a day", "", kDay - 1, false, 0},
      {"exactly a day", "", kDay, true, 4},
      {"two days", "", 2 * kDay, true, 1},
      {"a time in the future", "", -kDay, false, 0},
      {"a time nobody can read", "soon", 0, true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    dailyBonusDue = true;
    OpenHub([&](GameData&) {
      Prefs::Shared().SetInt("GoldNum", 5);
      Prefs::Shared().SetInt("dailybonusDay", 3);
      if (r.stored)
        Prefs::Shared().SetString("dailybonusTime",
                                  *r.stored ? r.stored : WallClock::Now().AddSeconds(-r.secondsAgo).Format());
    });
    // The page would hide itself when no day has passed; the hub must not even open it then.
    EXPECT_EQ(At("Canvas/UI/dailybonus") != nullptr, r.opens);
    EXPECT_EQ(Shown("Canvas/UI/dailybonus"), r.opens);
    EXPECT_EQ(TextAt("Canvas/UI/counterbar/gold/txt"), "5");
    if (!r.opens) continue;
    auto* page = Find<UI_dailybonus>("Canvas/UI/dailybonus");
    ASSERT_NE(page, nullptr);
    h.Run(2.1);
    const int due = UI_dailybonus::GetCoinNum(page->currentDay);
    EXPECT_EQ(page->currentDay, r.day);
    page->GetbtnClick();
    h.Frame();
    EXPECT_EQ(GameData::Instance().GetGoldNum(), 5 + due);
    EXPECT_EQ(TextAt("Canvas/UI/counterbar/gold/txt"), std::to_string(5 + due));
    EXPECT_GE(Flying("Canvas/UI/counterbar/gold/pos", "gold_fly"), 6) << "the gold flies onto the counter";
    EXPECT_FALSE(Shown("Canvas/UI/dailybonus"));
    EXPECT_EQ(Prefs::Shared().GetString("dailybonusTime"), WallClock::Now().Format());
  }
}

TEST_F(ChooseModelUITest, AFinishedJobIsPaidOnceAndTheLevelThreeGiftOnlyTheFirstTime) {
  // Job 7 pays 300 stars and 180 gold; 1990 + 300 stars reach level 3.
  OpenHub([](GameData& gd) {
    Band(1)(gd);
    Prefs::Shared().SetInt("StarNum", 1990);
    gd.gameLevel = 7;
    gd.gameFinish = true;
  });
  GameData& gd = GameData::Instance();
  EXPECT_FALSE(gd.gameFinish);
  auto* reward = Find<RewardPageUI>("Canvas/UI/RewardPage");
  ASSERT_NE(reward, nullptr);
  h.Run(2.1);
  reward->ClaimBtnClick();
  h.Frame();
  EXPECT_EQ(gd.GetStarNum(), 2290);
  EXPECT_EQ(gd.GetGoldNum(), 180);
  EXPECT_EQ(gd.GetLevelNum(), 3);
  EXPECT_EQ(Prefs::Shared().GetInt("LevelReward3"), 1);
  EXPECT_EQ(Find<LevelupPageUI>("Canvas/UI/LevelUPPage"), nullptr) << "the gift comes a second later";
  h.Run(1.1);
  auto* gift = Find<LevelupPageUI>("Canvas/UI/LevelUPPage");
  ASSERT_NE(gift, nullptr);
  h.Run(2.1);
  gift->ClaimBtnClick();
  h.Frame();
  EXPECT_EQ(gd.GetGoldNum(), 180 + 900);
  EXPECT_EQ(gd.GetHeartNum(), 90);
  EXPECT_EQ(TextAt("Canvas/UI/counterbar/heart/txt"), "90");

  // The next job at level 3 is paid, and no second gift comes.
  ResourcesManager::Instance()->ChangeScene("start", false, false);
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 3));
  gd.gameFinish = true;
  ResourcesManager::Instance()->ChangeScene("choosemodel", false, false);
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 3));
  h.Frame();
  reward = Find<RewardPageUI>("Canvas/UI/RewardPage");
  ASSERT_NE(reward, nullptr);
  h.Run(2.1);
  reward->ClaimBtnClick();
  h.Run(3);
  EXPECT_EQ(gd.GetStarNum(), 2590);
  EXPECT_EQ(Find<LevelupPageUI>("Canvas/UI/LevelUPPage"), nullptr);
}

TEST_F(ChooseModelUITest, NoJobFinishedOpensNoRewardPage) {
  OpenHub(Band(1));
  h.Run(3);
  EXPECT_EQ(Find<RewardPageUI>("Canvas/UI/RewardPage"), nullptr);
}

TEST_F(ChooseModelUITest, ThePhotoButtonOpensThePhotoPage) {
  OpenHub(Band(1));
  EXPECT_FALSE(Shown("Canvas/UI/PhotoPage"));
  Press("Canvas/UI/allBtn/PhotoBtn");
  h.Frame();
  EXPECT_TRUE(Shown("Canvas/UI/PhotoPage"));
}

TEST_F(ChooseModelUITest, TheHeartsButtonPaysItsHeartsOnlyForItsOwnAdvert) {
  OpenHub([](GameData& gd) {
    Band(1)(gd);
    Prefs::Shared().SetInt("HeartNum", 7);
  });
  h.Frame();
  EXPECT_EQ(TextAt("Canvas/UI/counterbar/heart/txt"), "7");
  Press("Canvas/UI/allBtn/ADBtn");
  h.Frame();
  ASSERT_TRUE(Shown("Canvas/UI/ADPage"));
  h.Run(2.1);
  PluginManagerAD::Instance()->OnRewardRewarded("ADCoin");  // another page's advert
  h.Frame();
  EXPECT_EQ(GameData::Instance().GetHeartNum(), 7);
  PluginManagerAD::Instance()->OnRewardRewarded("ADHeart");
  PluginManagerAD::Instance()->OnRewardRewarded("ADHeart");  // a second completion pays nothing more
  h.Frame();
  EXPECT_EQ(GameData::Instance().GetHeartNum(), 7 + ADPageUI::kHearts);
  EXPECT_EQ(TextAt("Canvas/UI/counterbar/heart/txt"), std::to_string(7 + ADPageUI::kHearts));
  EXPECT_GE(Flying("Canvas/UI/counterbar/heart/pos", "heart_fly"), 6);
  EXPECT_FALSE(Shown("Canvas/UI/ADPage"));
}

TEST_F(ChooseModelUITest, TheSwitchShowsOnlyWithAnotherBoyAndBringsHimOnStage) {
  struct Row {
    int boys;
    bool switchShown;
  };
  for (const Row r : {Row{1, false}, Row{2, true}, Row{3, true}}) {
    SCOPED_TRACE(r.boys);
    TearDown();
    SetUp();
    OpenHub(Band(r.boys));
    EXPECT_EQ(Shown("Canvas/UI/allBtn/RefreshBtn"), r.switchShown);
    EXPECT_FALSE(Shown("Canvas/UI/lock")) << "no new boy is being chosen";
  }
  // Three boys: the switch walks 0 → 1 → 2 → 0, each shown when the stage comes back.
  GameData& gd = GameData::Instance();
  auto* ui = Find<ChooseModelUI>("Canvas/UI");
  ASSERT_NE(ui, nullptr);
  auto eye = [&] {
    auto* r = Find<SpriteRenderer>("Game/people/boy/eye");
    return r && r->sprite ? r->sprite->name : "";
  };
  for (int next : {1, 2, 0}) {
    SCOPED_TRACE(next);
    ui->RefreshBtnClick();
    EXPECT_EQ(gd.currentDress->dressnum(), next);
    ui->RefreshBtnClick();  // a second press while the stage moves does nothing
    EXPECT_EQ(gd.currentDress->dressnum(), next);
    h.Run(0.55);
    EXPECT_EQ(eye(), "eye" + std::to_string(next + 2) + "_3");
    h.Run(1.2);
    EXPECT_NEAR(At("Game/people")->transform().localPosition().y, ChooseModelUI::kStageHomeY, 1e-3);
  }
}

TEST_F(ChooseModelUITest, ChoosingANewBoyBlocksTheButtons) {
  dailyBonusDue = true;
  OpenHub();
  EXPECT_TRUE(Shown("Canvas/UI/lock"));
  EXPECT_TRUE(Shown("Canvas/UI/dailybonus")) << "the first start also offers the daily bonus";
  auto* page = Find<UI_dailybonus>("Canvas/UI/dailybonus");
  ASSERT_NE(page, nullptr);
  h.Run(2.1);
  page->GetbtnClick();
  // The blocker takes the touches on the buttons, not on the cards.
  RevealAll();
  Touch("Game/choosemodel/1");
  EXPECT_TRUE(Shown("Game/choosemodel/1/chooseTip"));
}

}  // namespace
}  // namespace bs
