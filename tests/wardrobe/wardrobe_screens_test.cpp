// The dress-up and makeup screens as a child plays them: categories open
// their pickers, a tapped cell dresses the boy and is written into his
// record, one marker follows the choice, the delete button takes a category
// back, colour cells open by advert only, and the save and quit buttons lead
// where the boy came from.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/storage/prefs.h"
#include "tests/wardrobe/wardrobe_screens_fixture.h"

namespace bs {
namespace {

using test::WardrobeScreensFixture;

// Plays both screens through the shared fixture: a test prepares the record or the stored money,
// opens a screen, taps toggles, cells and buttons, then reads back the record, the sprites on the
// boy and the markers. Preparation comes before Open, which builds the screen anew. Open destroys
// the previous screen, so a second call serves as a new visit and pointers to the old pickers must
// not be used after it. It also runs 0.3 s, which the timed tests count in.
class DressupScreenTest : public WardrobeScreensFixture {};
class MakeupScreenTest : public WardrobeScreensFixture {};

TEST_F(DressupScreenTest, EachCategoryDressesTheBoyAndWritesTheRecord) {
  struct Case {
    const char* category;
    int cell;
    const char* holder;
    const char* sprite;
    // A pointer to the record's getter lets one loop check a different field for each category.
    int (DressData::*field)() const;
  } cases[] = {
      {"top", 4, "top", "top_4", &DressData::topnum},         {"pants", 2, "pants", "pants_2", &DressData::pantsnum},
      {"shoes", 6, "shoes", "shoes_6", &DressData::shoesnum}, {"hat", 3, "hat", "hat_3", &DressData::hatnum},
      {"glasses", 5, "glasses", "glasses_5", &DressData::glassesnum},
  };
  Open("dressup");
  for (const Case& c : cases) {
    OpenCategory(c.category);
    ScrollView* p = Picker(c.category);
    ASSERT_TRUE(p && p->gameObject().activeInHierarchy()) << c.category;
    // An open category hides the main toggles, so PageBtn has to be tapped before the next
    // category can be opened.
    EXPECT_FALSE(Active("mainToggle")) << c.category;
    EXPECT_TRUE(Active("PageBtn") && Active("DeleteBtn")) << c.category;
    TapCell(*p, c.cell);
    EXPECT_EQ((record->*c.field)(), c.cell) << c.category;
    EXPECT_EQ(SpriteOn(c.holder), c.sprite) << c.category;
    TapButton("PageBtn");
    EXPECT_FALSE(p->gameObject().activeInHierarchy()) << c.category;
    EXPECT_TRUE(Active("mainToggle")) << c.category;
    EXPECT_FALSE(Active("PageBtn") || Active("DeleteBtn")) << c.category;
  }
  // The top was chosen first, so this shows that the four later choices did not overwrite it.
  EXPECT_EQ(record->topnum(), 4) << "other categories leave the top alone";
}

TEST_F(DressupScreenTest, ChoosingTwiceKeepsOneMarkerOnTheNewCell) {
  Open("dressup");
  OpenCategory("top");
  ScrollView& top = *Picker("top");
  TapCell(top, 2);
  TapCell(top, 4);
  EXPECT_EQ(MarkersOn(top), 1);
  ASSERT_NE(top.GetItem(4)->gameObject().Find("tip"), nullptr);
  // The old cell must have no "tip" child left, not merely a hidden one: the marker moves from
  // cell to cell. MarkersOn alone would not show this, as it counts active markers.
  EXPECT_EQ(top.GetItem(2)->gameObject().Find("tip"), nullptr);
  TapCell(top, 1);
  EXPECT_EQ(MarkersOn(top), 1);
  EXPECT_NE(top.GetItem(1)->gameObject().Find("tip"), nullptr);
}

TEST_F(DressupScreenTest, DeleteWithTheHatOpenTakesTheHatOff) {
  Open("dressup");
  OpenCategory("hat");
  ScrollView& hat = *Picker("hat");
  TapCell(hat, 3);
  ASSERT_EQ(record->hatnum(), 3);
  TapButton("DeleteBtn");
  // Zero in the record means no hat, and the holder then shows no sprite.
  EXPECT_EQ(record->hatnum(), 0);
  EXPECT_EQ(SpriteOn("hat"), "");
  EXPECT_EQ(MarkersOn(hat), 0) << "no marker once nothing is chosen";
  // Choosing again after the delete shows the marker once more.
  TapCell(hat, 6);
  EXPECT_EQ(MarkersOn(hat), 1);
  EXPECT_EQ(record->hatnum(), 6);
}

TEST_F(DressupScreenTest, SaveButtonShowsAfterTwentySecondsAndPulsesEveryFive) {
  Open("dressup");
  // Open has already run 0.3 s, so this stops at 19.5 s, just before the button is due. The next
  // 0.6 s reaches 20.1 s, just after it.
  h.Run(19.5 - 0.3);
  EXPECT_FALSE(Active("SaveBtn"));
  h.Run(0.6);
  ASSERT_TRUE(Active("SaveBtn"));
  auto scale = [&] { return ui->Find("SaveBtn")->transform().localScale().x; };
  // First pulse 1 s after it shows (at 21 s), peaks 0.5 s later, then every 5 s.
  h.Run(20.8 - 20.1);
  EXPECT_NEAR(scale(), 1.0f, 0.01f);
  h.Run(21.5 - 20.8);
  EXPECT_NEAR(scale(), 1.1f, 0.02f);
  h.Run(24.5 - 21.5);
  EXPECT_NEAR(scale(), 1.0f, 0.01f) << "two grow-and-shrink loops end by 23 s";
  // The second pulse starts at 21 + 5 = 26 s, so 26.5 s is its peak. Later steps are written as
  // differences between such times, so changing one wait shifts the checks after it.
  h.Run(26.5 - 24.5);
  EXPECT_NEAR(scale(), 1.1f, 0.02f);
}

TEST_F(DressupScreenTest, WhereTheButtonsLead) {
  struct Case {
    const char* what;
    bool hasDressed;
    const char* from;
    const char* save;
    const char* quit;  // null: no quit button
  } cases[] = {
      {"new boy", false, "choosemodel", "battle", nullptr},
      {"existing boy from the hub", true, "choosemodel", "choosemodel", "choosemodel"},
      {"existing boy from the team", true, "team", "team", "team"},
  };
  for (const Case& c : cases) {
    // Both the flag and the scene he came from are set before Open, because the quit button's
    // presence is checked as soon as the screen is up.
    record->set_hasdressed(c.hasDressed);
    GameData::Instance().DressSceneName = c.from;
    Open("dressup");
    EXPECT_EQ(Active("QuitBtn"), c.quit != nullptr) << c.what;
    // With the 0.3 s from Open this makes 20.8 s, past the 20 s after which SaveBtn can be tapped.
    h.Run(20.5);
    ResourcesManager::Instance()->nextSceneName.clear();
    TapButton("SaveBtn");
    EXPECT_EQ(NextScene(), c.save) << c.what;
    if (c.quit) {
      Open("dressup");
      // Save and quit lead to the same scene for an existing boy, so without clearing the name the
      // quit check could pass on what the save left behind.
      ResourcesManager::Instance()->nextSceneName.clear();
      TapButton("QuitBtn");
      EXPECT_EQ(NextScene(), c.quit) << c.what;
    }
  }
}

TEST_F(MakeupScreenTest, HairstyleOpensItsColoursAndTheColourIsWritten) {
  Open("makeup");
  OpenCategory("hair");
  TapCell(*Picker("hair"), 5);
  EXPECT_EQ(record->hairnum(), 5);
  // Choosing a style also writes colour 1. Style 5 therefore puts "hair5_1" on the main holder and
  // the matching "_f" sprite on the hair2 holder beneath it.
  EXPECT_EQ(record->haircolor(), 1);
  EXPECT_EQ(SpriteOn("hair"), "hair5_1");
  EXPECT_EQ(SpriteOn("hair/hair2"), "hair5_1_f");
  EXPECT_TRUE(Active("haircolor"));
  EXPECT_TRUE(Active("hairBtn"));
  // While the colours are open, hairBtn takes the place of DeleteBtn; tapping it closes the
  // colours and brings DeleteBtn back.
  EXPECT_FALSE(Active("DeleteBtn"));

  TapCell(*HairColours(), 4);
  EXPECT_EQ(record->haircolor(), 4);
  EXPECT_EQ(record->hairnum(), 5);
  EXPECT_EQ(SpriteOn("hair"), "hair5_4");
  EXPECT_EQ(MarkersOn(*HairColours()), 1);

  TapButton("hairBtn");
  EXPECT_FALSE(Active("haircolor") || Active("hairBtn"));
  EXPECT_TRUE(Active("DeleteBtn"));

  // Another hairstyle starts again from its first colour.
  TapCell(*Picker("hair"), 2);
  EXPECT_EQ(record->haircolor(), 1);
  EXPECT_EQ(SpriteOn("hair"), "hair2_1");
  EXPECT_EQ(MarkersOn(*HairColours()), 0) << "the old colour's marker is hidden";
}

TEST_F(MakeupScreenTest, EyeColourCellTintsTheIrisAndKeepsTheShape) {
  record->set_eyenum(3);
  Open("makeup");
  // The shape is noted before the tap, so the later comparison shows that choosing a colour leaves
  // the eye sprite alone.
  const std::string shape = SpriteOn("eye");
  OpenCategory("eyes");
  TapCell(*Picker("eyes"), 7);
  EXPECT_EQ(record->eyecolor(), 7);
  EXPECT_EQ(record->eyenum(), 3);
  EXPECT_EQ(SpriteOn("eye"), shape);
  const Color want = GameData::Instance().EyeColors.at(7);
  const Color got = game->Find("boy/eye/eye2")->GetComponent<SpriteRenderer>()->color;
  // Red, green and blue are compared; alpha is left out.
  EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b);
}

TEST_F(MakeupScreenTest, ColourCellsAreTintedFromTheTables) {
  Open("makeup");
  for (auto [picker, table] : {std::pair{Picker("eyes"), &GameData::Instance().EyeColors},
                               std::pair{HairColours(), &GameData::Instance().HairColors}})
    for (int n = 1; n <= picker->itemCount; ++n) {
      // Cells count from 1 and the tables are read with the same number, so each table needs an
      // entry for every cell up to itemCount.
      const Color c = picker->GetItem(n)->image->color, want = table->at(n);
      EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b) << picker->gameObject().name() << " " << n;
    }
}

TEST_F(MakeupScreenTest, LockedEyeColourOpensByAdvertOnlyAndLocksAgainNextVisit) {
  // There is more than enough of both currencies, so unchanged amounts mean that no sale was made,
  // not that the child could not pay.
  Prefs::Shared().SetInt("GoldNum", 99999);
  Prefs::Shared().SetInt("HeartNum", 9999);
  Open("makeup");
  OpenCategory("eyes");
  ScrollView* eyes = Picker("eyes");
  int locked = 0;
  // The search stops at the first locked cell; 0 means none was found, as cells start at 1.
  for (int n = 1; n <= eyes->itemCount && !locked; ++n)
    if (eyes->GetItem(n)->isLocked) locked = n;
  ASSERT_GT(locked, 0) << "some eye colours are locked";
  TapCell(*eyes, locked);
  EXPECT_TRUE(eyes->GetItem(locked)->isLocked);
  EXPECT_EQ(GameData::Instance().GetGoldNum(), 99999) << "never sold for gold";
  EXPECT_EQ(GameData::Instance().GetHeartNum(), 9999) << "never sold for hearts";
  EXPECT_EQ(facade->currentName, "ColorLock");
  // The video plays on screen and pays when watched to the end.
  h.Run(10.5);
  EXPECT_FALSE(eyes->GetItem(locked)->isLocked);
  CloseAdvert();
  // The reward only opens the cell. A second tap, once the advert is closed, is what chooses the
  // colour.
  TapCell(*eyes, locked);
  EXPECT_EQ(record->eyecolor(), locked);

  Open("makeup");
  // The picker is fetched again because Open destroyed the one that `eyes` points to.
  EXPECT_TRUE(Picker("eyes")->GetItem(locked)->isLocked) << "advert-opened cells are not kept";
}

TEST_F(MakeupScreenTest, ColourPickersHaveNoPricesAndStoreNothing) {
  Open("makeup");
  h.Run(0.5);
  for (ScrollView* p : {Picker("eyes"), HairColours()}) {
    int locked = 0;
    for (int n = 1; n <= p->itemCount; ++n) {
      ScrollItem* cell = p->GetItem(n);
      if (!cell->isLocked) continue;
      ++locked;
      ASSERT_GT(cell->transform().childCount(), 0);
      // The lock is the cell's first child, and a price would be a "txt" object inside it.
      EXPECT_EQ(cell->transform().GetChild(0)->Find("txt"), nullptr) << p->gameObject().name() << " " << n;
      TapCell(*p, n);
      Rewarded("ColorLock");
    }
    EXPECT_GT(locked, 0) << p->gameObject().name();
  }
  // No stored key may contain either picker's name, since a lock kept there would outlast the
  // visit.
  for (const PrefEntry& e : Prefs::Shared().AllEntries())
    EXPECT_TRUE(e.key.find("eyes") == std::string::npos && e.key.find("haircolor") == std::string::npos) << e.key;
  // The clothes-like pickers do carry their prices.
  ScrollView* hair = Picker("hair");
  bool priced = false;
  for (int n = 1; n <= hair->itemCount; ++n)
    if (hair->GetItem(n)->isLocked && hair->GetItem(n)->transform().GetChild(0)->Find("txt")) priced = true;
  EXPECT_TRUE(priced);
}

TEST_F(MakeupScreenTest, GoldLockedHairstyleSellsForExactlyItsPrice) {
  const int price = LockData::Instance().LockPriceData.at("hair")[0];
  // The purse holds exactly the price, which checks the boundary: an equal amount is enough and
  // leaves 0.
  Prefs::Shared().SetInt("GoldNum", price);
  Open("makeup");
  OpenCategory("hair");
  ScrollView* hair = Picker("hair");
  int cell = 0;
  for (int n = 1; n <= hair->itemCount && !cell; ++n)
    if (hair->GetItem(n)->isLocked && hair->GetItem(n)->lockType == int(LockKind::Gold)) cell = n;
  ASSERT_GT(cell, 0);
  TapCell(*hair, cell);
  EXPECT_FALSE(hair->GetItem(cell)->isLocked);
  EXPECT_EQ(GameData::Instance().GetGoldNum(), 0);
  // Unlike a colour opened by advert, a bought hairstyle is stored, under a key made from the
  // picker, the lock kind and the cell.
  EXPECT_EQ(Prefs::Shared().GetInt(LockKey("hair", "GoldLock", cell)), 1);
  // The first tap bought the cell without the test expecting it to be worn; this one puts the
  // hairstyle on.
  TapCell(*hair, cell);
  EXPECT_EQ(record->hairnum(), cell);
}

TEST_F(MakeupScreenTest, NewBoyGoesOnToTheClothes) {
  record->set_hasdressed(false);
  Open("makeup");
  EXPECT_FALSE(Active("QuitBtn"));
  h.Run(20.5);
  TapButton("SaveBtn");
  // A new boy goes from makeup to the clothes, and the dress-up screen then sends him on to
  // battle.
  EXPECT_EQ(NextScene(), "dressup");
}

TEST_F(MakeupScreenTest, KeysPlayTheFaces) {
  struct Case {
    const char* key;
    const char* animated;  // the object whose animator plays
  } cases[] = {{"A", "boy/eye/close"}, {"S", "boy/eye/singleclose"}, {"D", "boy/eyesmile"}};
  for (const Case& c : cases) {
    // A fresh screen for each key keeps one face's animation from counting for the next.
    Open("makeup");
    auto* anim = game->Find(c.animated)->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr) << c.key;
    h.Run(1);  // whatever played on entering has ended
    EXPECT_FALSE(anim->IsPlaying("play")) << c.key;
    h.world().input().InjectKey(c.key, true);
    h.Frame();
    // The key is down for one frame and then released, and the animation must still be playing
    // after the release.
    h.world().input().InjectKey(c.key, false);
    h.Frame();
    EXPECT_TRUE(anim->IsPlaying("play")) << c.key;
  }
  // W glances: the iris moves.
  Open("makeup");
  Transform& iris = game->Find("boy/eye/eye2")->transform();
  // The resting position is taken before the key press, as the glance is recognised by any change
  // in x or y.
  const Vec3 before = iris.localPosition();
  h.world().input().InjectKey("W", true);
  h.Frame();
  h.world().input().InjectKey("W", false);
  bool moved = false;
  // The iris need not move on the first frame, so up to 60 frames are allowed and the loop ends at
  // the first movement.
  for (int i = 0; i < 60 && !moved; ++i) {
    h.Frame();
    moved = iris.localPosition().x != before.x || iris.localPosition().y != before.y;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace bs
