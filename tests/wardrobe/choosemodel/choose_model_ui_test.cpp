// The hub's UI side on the game's own built content: the daily bonus it
// opens and pays, the switch between the band's boys and the blocker while a
// new boy is chosen.
#include "engine/core/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "menus/ui_dailybonus.h"
#include "tests/wardrobe/choosemodel/hub_fixture.h"
#include "wardrobe/choosemodel/choose_model_ui.h"

namespace bs {
namespace {

constexpr std::int64_t kDay = 24 * 3600;

class ChooseModelUITest : public test::HubFixture {
 protected:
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
    if (!r.opens) continue;
    auto* page = Find<UI_dailybonus>("Canvas/UI/dailybonus");
    ASSERT_NE(page, nullptr);
    h.Run(2.1);
    const int due = UI_dailybonus::GetCoinNum(page->currentDay);
    EXPECT_EQ(page->currentDay, r.day);
    page->GetbtnClick();
    h.Frame();
    EXPECT_EQ(GameData::Instance().GetGoldNum(), 5 + due);
    EXPECT_FALSE(Shown("Canvas/UI/dailybonus"));
    EXPECT_EQ(Prefs::Shared().GetString("dailybonusTime"), WallClock::Now().Format());
  }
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
