// The team screen on the built content: the slots show the band, a chosen
// boy goes on the stage, deleting and adding boys.
#include <gtest/gtest.h>

#include "core/game_data.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "platform/adsim/advert_overlay.h"
#include "tests/core/built_game_fixture.h"
#include "wardrobe/avatar/boy_dress.h"
#include "wardrobe/team/team_game.h"
#include "wardrobe/team/team_ui.h"

namespace bs {
namespace {

// Works the team screen against the saved records: a test opens it with chosen boys dressed, taps
// its parts, then reads the outcome from GameData and from the objects in the world. OpenTeam has
// to come first, because it finds the game and UI components that the tests and Part go through. A
// slot number and its record index are the same number here. Tests that leave the screen wait for
// the scene name to change before they check what followed.
class TeamTest : public test::BuiltGameFixture {
 protected:
  // Opens the team screen with dressed boys in `slots`, the first one current.
  void OpenTeam(std::initializer_list<int> slots) {
    // The callback needs at least one slot, because it dereferences the first to choose the
    // current record. With {0, 2, 5} the boys are Boy0, Boy2 and Boy5 with hair 3, 5 and 8, and
    // record 0 is current.
    ASSERT_TRUE(OpenScene("team", [slots] {
      GameData& gd = GameData::Instance();
      auto& list = *gd.playerData.data().mutable_person();
      for (int s : slots) {
        list[s].set_hasdressed(true);
        list[s].set_boyname("Boy" + std::to_string(s));
        list[s].set_hairnum(3 + s);
      }
      gd.GetCurrentDressNum(*slots.begin());
    }));
    game = h.world().FindByPath("Game")->GetComponent<TeamGame>();
    ui = h.world().FindByPath("Canvas/UI")->GetComponent<TeamUI>();
    ASSERT_TRUE(game && ui);
  }
  // Gives null when the slot has no child of that name.
  GameObject* Part(int slot, const char* part) {
    Transform* t = ui->Slot(slot)->transform().Find(part);
    return t ? t->gameObject() : nullptr;
  }
  // Taps an object as a finger would.
  void TapOn(GameObject* go) {
    h.world().Draw();
    const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
    h.Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  // Returns the stored record itself, so its address can be compared with currentDress. That
  // proves which record is current even if two hold equal values.
  const DressData& Record(int i) { return GameData::Instance().playerData.data().person(i); }

  TeamGame* game = nullptr;
  TeamUI* ui = nullptr;
};

TEST_F(TeamTest, SlotsShowTheDressedBoysAndAddButtonsElsewhere) {
  OpenTeam({0, 2, 5});
  for (int i = 0; i < TeamUI::kSlots; ++i) {
    SCOPED_TRACE(i);
    const bool dressed = i == 0 || i == 2 || i == 5;
    EXPECT_EQ(Part(i, "addBtn")->activeSelf(), !dressed);
    // Slot 2 must read "Boy2", while an empty slot such as 1 must have its text cleared.
    EXPECT_EQ(Part(i, "name")->GetComponent<Text>()->text, dressed ? "Boy" + std::to_string(i) : "");
  }
  EXPECT_EQ(h.world().FindByPath("Canvas/UI/DeletePage/txt")->GetComponent<Text>()->text,
            LanguageManager::instance().GetTargetStr("deleteInfo"));
}

TEST_F(TeamTest, TappingASlotsBoyPutsHimOnTheStage) {
  OpenTeam({0, 2, 5});
  // Record 0 is current after opening, so the tap has to change both the current record and the
  // avatar.
  TapOn(Part(5, "model"));
  EXPECT_EQ(GameData::Instance().currentDress, &Record(5)) << "record 5 is current";
  BoyDress* boy = game->boy.get();
  ASSERT_NE(boy, nullptr) << "a fresh stage avatar from the shared \"small\" template";
  // The old avatar may still be a child until the next frame, so the new one is looked for at the
  // end of the list and the count is checked after Frame.
  EXPECT_EQ(game->boyParent->transform().children().back(), &boy->transform());
  h.Frame();
  EXPECT_EQ(game->boyParent->transform().children().size(), 1u) << "the old avatar is gone";
}

TEST_F(TeamTest, DeletingTheBoyOfSlotTwoShowsItsAddButtonAndSlotZeroOnStage) {
  OpenTeam({0, 2, 5});
  // Deleting acts on the current boy, and opening made that record 0, so slot 2 has to be chosen
  // first.
  TapOn(Part(2, "model"));
  ASSERT_EQ(GameData::Instance().currentDress, &Record(2));
  TapOn(h.world().FindByPath("Canvas/UI/DeleteBtn"));
  GameObject* page = h.world().FindByPath("Canvas/UI/DeletePage");
  ASSERT_TRUE(page->activeSelf());
  TapOn(h.world().FindByPath("Canvas/UI/DeletePage/YesBtn"));
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(Part(2, "addBtn")->activeSelf());
  EXPECT_FALSE(Record(2).hasdressed());
  EXPECT_EQ(Record(2).boyname(), "");
  // The emptied record keeps its own index as dressnum; it is not reset to 0.
  EXPECT_EQ(Record(2).dressnum(), 2);
  EXPECT_TRUE(Record(0).hasdressed() && Record(5).hasdressed()) << "the others stay";
  EXPECT_EQ(GameData::Instance().currentDress, &Record(0)) << "the lowest dressed boy is on the stage";
  EXPECT_NE(game->boy.get(), nullptr);
}

TEST_F(TeamTest, TheDeletePageCanBeClosedWithoutDeleting) {
  OpenTeam({0, 2});
  TapOn(h.world().FindByPath("Canvas/UI/DeleteBtn"));
  TapOn(h.world().FindByPath("Canvas/UI/DeletePage/NoBtn"));
  EXPECT_FALSE(h.world().FindByPath("Canvas/UI/DeletePage")->activeSelf());
  EXPECT_TRUE(Record(0).hasdressed());
}

TEST_F(TeamTest, DeletingTheOnlyBoyLeadsToANewBoyInRecordZero) {
  OpenTeam({3});
  ui->DeleteBtnClick();
  ui->DeletePageYesBtnClick();
  EXPECT_FALSE(Record(3).hasdressed());
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 5));
  // The scene name changes first; the extra half second lets the hub start up and pick its record
  // before the check.
  h.Run(0.5);
  EXPECT_EQ(GameData::Instance().currentDress, &Record(0)) << "the hub starts the new boy in record 0";
}

TEST_F(TeamTest, AddInSlotFourMakesTheNewBoyThere) {
  OpenTeam({0});
  TapOn(Part(4, "addBtn"));
  EXPECT_EQ(GameData::Instance().currentDress, &Record(4));
  // This flag and the current record are both set before the hub opens. Here the new boy stays in
  // record 4, whereas after the last boy is deleted he goes to record 0.
  EXPECT_TRUE(GameData::Instance().isAddPeople);
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 5));
  h.Run(0.5);
  EXPECT_EQ(GameData::Instance().currentDress, &Record(4)) << "the hub keeps the chosen slot";
}

TEST_F(TeamTest, CounterBarShowsTheStoredGoldAndHearts) {
  struct Case {
    int gold, hearts;
  };
  for (const Case c : {Case{0, 0}, Case{1234, 56}, Case{99999, 7}}) {
    SCOPED_TRACE(c.gold);
    Restart();
    // The amounts are stored after Restart and before the screen opens, so the bar has to show
    // them from the start. They appear as plain digits: 1234 has no separator.
    Prefs::Shared().SetInt("GoldNum", c.gold);
    Prefs::Shared().SetInt("HeartNum", c.hearts);
    OpenTeam({0});
    EXPECT_EQ(h.world().FindByPath("Canvas/UI/counterbar/gold/txt")->GetComponent<Text>()->text,
              std::to_string(c.gold));
    EXPECT_EQ(h.world().FindByPath("Canvas/UI/counterbar/heart/txt")->GetComponent<Text>()->text,
              std::to_string(c.hearts));
  }
}

TEST_F(TeamTest, CounterBarIsClearOfTheButtonsTheSlotListAndTheBanner) {
  OpenTeam({0});
  h.world().Draw();
  auto rect = [this](const std::string& path) {
    GameObject* go = h.world().FindByPath("Canvas/UI/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  };
  auto apart = [](const Rect& a, const Rect& b) {
    // Two rectangles are apart if one ends before the other begins on either axis. Touching edges
    // count as apart: one spanning x 0 to 100 is clear of one starting at 100.
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  const Rect screen = rect("");
  // The banner height is given for a screen 720 high and scales with the real height, so at 1440
  // the strip is twice as tall.
  const float banner = adsim::AdvertOverlay::kBannerHeight * screen.height / 720;
  for (const char* area : {"counterbar/star/bg", "counterbar/gold/bg", "counterbar/heart/bg"}) {
    const Rect a = rect(area);
    EXPECT_GE(a.x, screen.x) << area;
    EXPECT_LE(a.x + a.width, screen.x + screen.width) << area;
    for (const char* other : {"QuitBtn", "DeleteBtn", "GroupBtn", "choose", "MakeupBtn", "DressBtn"})
      EXPECT_TRUE(apart(a, rect(other))) << area << " covers " << other;
  }
  // The banner strip sits at the bottom edge.
  for (const char* control : {"choose", "MakeupBtn", "DressBtn"}) {
    const Rect c = rect(control);
    EXPECT_LE(c.y + c.height, screen.y + screen.height - banner) << control << " under the banner";
  }
}

TEST_F(TeamTest, QuitGoesBackToTheHub) {
  OpenTeam({0});
  TapOn(h.world().FindByPath("Canvas/UI/QuitBtn"));
  EXPECT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 5));
}

}  // namespace
}  // namespace bs
