// The hub's game side on the game's own built content: the first visit, the
// draw of four candidates, picking and confirming one, and a band that
// already has boys.
#include <set>

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "platform/plugin_manager_ad.h"
#include "tests/wardrobe/choosemodel/hub_fixture.h"
#include "wardrobe/avatar/boy_dress.h"

namespace bs {
namespace {

// Follows a new boy's look from the random draw to the cards, and from the picked card into the
// player's stored record. OpenHub comes first in each test, because `game` is null until then, and
// progress is set up in its callback before the hub loads. Cards and buttons are pressed with
// Touch, and results are read from the controller's choose lists, the avatars' sprites and
// GameData::currentDress. CandidateSprite does not ask whether a card is shown, so it can name the
// sprite of a hidden one.
class ChooseModelTest : public test::HubFixture {
 protected:
  // The sprite a holder of candidate i's avatar shows ("" when none).
  std::string CandidateSprite(int i, const std::string& holder) {
    auto* r = Find<SpriteRenderer>("Game/choosemodel/" + std::to_string(i) + "/boy/" + holder);
    return r && r->sprite ? r->sprite->name : "";
  }
};

TEST_F(ChooseModelTest, FirstVisitMakesRecordZeroTheNewBoyAndRevealsACardASecond) {
  OpenHub();
  GameData& gd = GameData::Instance();
  ASSERT_NE(gd.currentDress, nullptr);
  // Addresses are compared, not contents: currentDress points into the saved player data, so what
  // is written through it lands in the record itself.
  EXPECT_EQ(gd.currentDress, &gd.playerData.data().person(0)) << "record 0 is the new boy";
  EXPECT_FALSE(Shown("Game/people/boy")) << "no boy on the stage yet";
  EXPECT_FALSE(Shown("Game/choosemodel"));
  // 1.9 s and then 0.15 s bring the clock to 2.05 s. The one-second steps of the loop keep that
  // 0.05 s margin, so no check falls on the very instant a card appears.
  h.Run(1.9);
  EXPECT_FALSE(Shown("Game/choosemodel")) << "the panel waits 2 s";
  h.Run(0.15);
  ASSERT_TRUE(Shown("Game/choosemodel"));
  // Cards appear one a second, in order; the buttons only after the last.
  for (int k = 0; k < ChooseModelGame::kCandidates; ++k) {
    SCOPED_TRACE(k);
    // With k = 2, cards 0 and 1 must be up and 2 and 3 still hidden, so a card that comes early
    // fails as well as a late one.
    for (int j = 0; j < ChooseModelGame::kCandidates; ++j)
      EXPECT_EQ(Shown("Game/choosemodel/" + std::to_string(j)), j < k);
    EXPECT_FALSE(Shown("Game/choosemodel/ADBtn"));
    h.Run(1.0);
  }
  for (int j = 0; j < ChooseModelGame::kCandidates; ++j) EXPECT_TRUE(Shown("Game/choosemodel/" + std::to_string(j)));
  EXPECT_TRUE(Shown("Game/choosemodel/ADBtn"));
  EXPECT_FALSE(Shown("Game/choosemodel/YesBtn")) << "confirming is offered after the pulse";
  h.Run(2.05);
  EXPECT_TRUE(Shown("Game/choosemodel/YesBtn"));
  EXPECT_EQ(gd.currentDress->hairnum(), game->chooseHair.back()) << "the record holds the last candidate's hair";
}

TEST_F(ChooseModelTest, CandidatesNeverShareEyesOrFacesAndShowWhatWasDrawn) {
  OpenHub();
  RevealAll();
  const std::set<int> eyePool{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::set<int> facePool{1, 2, 3, 4, 5, 6, 7, 8, 9}, hairPool{4, 6, 8, 12};
  std::set<int> hairsSeen;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    Random::Seed(seed);
    game->RefreshModel();
    ASSERT_EQ(game->chooseEyes.size(), 4u);
    ASSERT_EQ(game->chooseFace.size(), 4u);
    ASSERT_EQ(game->chooseHair.size(), 4u);
    const std::set<int> eyes(game->chooseEyes.begin(), game->chooseEyes.end());
    const std::set<int> faces(game->chooseFace.begin(), game->chooseFace.end());
    // A set drops duplicates: eyes 3, 7, 3, 9 would leave three entries. Hair is not held to this
    // rule, only to its pool.
    EXPECT_EQ(eyes.size(), 4u) << "no two candidates share eyes";
    EXPECT_EQ(faces.size(), 4u) << "no two candidates share a face";
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(eyePool.count(game->chooseEyes[i]));
      EXPECT_TRUE(facePool.count(game->chooseFace[i]));
      EXPECT_TRUE(hairPool.count(game->chooseHair[i]));
      hairsSeen.insert(game->chooseHair[i]);
      // Sprites are compared only for seeds 50, 100 and so on up to 300; the number lists are
      // checked for every seed.
      if (seed % 50 == 0) {
        EXPECT_EQ(CandidateSprite(i, "eye"), "eye" + std::to_string(game->chooseEyes[i]) + "_3");
        EXPECT_EQ(CandidateSprite(i, "face"), "face_" + std::to_string(game->chooseFace[i]));
        EXPECT_EQ(CandidateSprite(i, "hair"), "hair" + std::to_string(game->chooseHair[i]) + "_1");
      }
    }
  }
  EXPECT_EQ(hairsSeen, hairPool) << "every hairstyle turns up";
}

TEST_F(ChooseModelTest, ConfirmingGivesThePickedCandidatesLookOnlyWhenOneIsPicked) {
  OpenHub();
  RevealAll();
  GameData& gd = GameData::Instance();
  // A copy, because currentDress points at the live record and drawing the candidates has already
  // written to it.
  const DressData before = *gd.currentDress;

  // Nothing picked: the button does nothing.
  Touch("Game/choosemodel/YesBtn");
  h.Frame();
  // OpenHub's own scene change left this name behind, so finding it unchanged means no new change
  // was asked for.
  EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "choosemodel");
  EXPECT_EQ(gd.currentDress->eyenum(), before.eyenum());
  EXPECT_EQ(gd.currentDress->facenum(), before.facenum());

  // A rewarded advert for someone else draws nothing; its own reward draws again.
  Touch("Game/choosemodel/2");
  EXPECT_TRUE(Shown("Game/choosemodel/2/chooseTip"));
  PluginManagerAD* ads = PluginManagerAD::Instance();
  ASSERT_NE(ads, nullptr);
  const std::vector<int> eyesBefore = game->chooseEyes;
  PluginManagerAD::Instance()->OnRewardRewarded("ADCoin");
  EXPECT_EQ(game->chooseEyes, eyesBefore);
  EXPECT_TRUE(Shown("Game/choosemodel/2/chooseTip"));
  Random::Seed(77);
  PluginManagerAD::Instance()->OnRewardRewarded("RefreshModel");
  EXPECT_FALSE(Shown("Game/choosemodel/2/chooseTip")) << "new faces: the old pick is gone";
  RevealAll();
  Touch("Game/choosemodel/2");
  // What card 2 shows, read off its avatar.
  const std::string eye = CandidateSprite(2, "eye"), face = CandidateSprite(2, "face"), hair = CandidateSprite(2, "hair");
  Touch("Game/choosemodel/YesBtn");
  EXPECT_EQ(ResourcesManager::Instance()->nextSceneName, "makeup");
  // The record's numbers are turned back into sprite names, eyenum 7 into eye7_3, so this compares
  // what the player saw with what was stored.
  EXPECT_EQ("eye" + std::to_string(gd.currentDress->eyenum()) + "_3", eye);
  EXPECT_EQ("face_" + std::to_string(gd.currentDress->facenum()), face);
  EXPECT_EQ("hair" + std::to_string(gd.currentDress->hairnum()) + "_1", hair);
  EXPECT_EQ(gd.currentDress, &gd.playerData.data().person(0));
}

TEST_F(ChooseModelTest, ABandWithBoysShowsTheFirstOnStageAndNoCandidates) {
  // Only record 3 is marked as dressed, so the hub has to pass over 0 to 2. Its dressnum is not
  // set here; the 3 expected below comes with the record.
  OpenHub([](GameData& gd) {
    DressData* d = gd.playerData.data().mutable_person(3);
    d->set_hasdressed(true);
    d->set_eyenum(7);
    d->set_hairnum(6);
    d->set_haircolor(3);
    d->set_topnum(2);
  });
  GameData& gd = GameData::Instance();
  EXPECT_EQ(gd.currentDress->dressnum(), 3);
  EXPECT_TRUE(Shown("Game/people/boy"));
  auto sprite = [&](const std::string& holder) {
    auto* r = At("Game/people/boy/" + holder)->GetComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : "";
  };
  EXPECT_EQ(sprite("eye"), "eye7_3");
  EXPECT_EQ(sprite("hair"), "hair6_3");
  EXPECT_EQ(sprite("top"), "top_2");
  // Seven seconds is well past the 2 s after which the panel opens on a first visit.
  h.Run(7);
  EXPECT_FALSE(Shown("Game/choosemodel")) << "no new boy is drawn";
}

TEST_F(ChooseModelTest, TheTeamScreensRequestOpensTheCandidatesEvenWithABand) {
  // These steps stand in for the team screen: slot 0 is taken, slot 1 becomes the current record,
  // and isAddPeople asks for a new boy. The flag has to win over the dressed boy, who would
  // otherwise come on stage.
  OpenHub([](GameData& gd) {
    gd.playerData.data().mutable_person(0)->set_hasdressed(true);
    gd.GetCurrentDressNum(1);
    gd.isAddPeople = true;
  });
  GameData& gd = GameData::Instance();
  EXPECT_FALSE(gd.isAddPeople) << "the request is used up";
  EXPECT_FALSE(Shown("Game/people/boy"));
  RevealAll();
  Touch("Game/choosemodel/1");
  // The scene change takes the hub down: keep what card 1 shows.
  const int eye = game->chooseEyes[1], face = game->chooseFace[1];
  Touch("Game/choosemodel/YesBtn");
  EXPECT_EQ(gd.currentDress->dressnum(), 1) << "the new boy goes into the slot the team screen chose";
  EXPECT_EQ(gd.currentDress->eyenum(), eye);
  EXPECT_EQ(gd.currentDress->facenum(), face);
  // The setup gives record 0 no face, so its fields read protobuf's default 0. Candidates are
  // numbered from 1 up, so a 0 here shows that no drawn look went into this slot.
  EXPECT_EQ(gd.playerData.data().person(0).eyenum(), 0) << "the boy already in the band keeps his face";
  EXPECT_EQ(gd.playerData.data().person(0).facenum(), 0);
}

}  // namespace
}  // namespace bs
