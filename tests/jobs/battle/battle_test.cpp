// The audition battle on the built content and fake clocks: judging taps,
// the heart stream, the tutorial, the rival's score and the result.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/game_data.h"
#include "core/resources_manager.h"
#include "core/sprite_touch.h"
#include "engine/core/random.h"
#include "engine/ui/ui.h"
#include "jobs/battle/battle_game.h"
#include "jobs/battle/battle_ui.h"
#include "jobs/battle/heart_collider.h"
#include "tests/core/built_game_fixture.h"

namespace bs {
namespace {

// OpenBattle fills game and ui, which the other helpers use, so it comes first in a test. Cases
// that call Restart open the battle again and fetch both pointers anew.
class BattleTest : public test::BuiltGameFixture {
 protected:
  // Opens the battle for wardrobe record `slot`.
  void OpenBattle(int slot = 0) {
    ASSERT_TRUE(OpenScene("battle", [slot] { GameData::Instance().GetCurrentDressNum(slot); }));
    GameObject* g = h.world().FindByPath("Game");
    GameObject* u = h.world().FindByPath("Canvas/UI");
    ASSERT_TRUE(g && u);
    game = g->GetComponent<BattleGame>();
    ui = u->GetComponent<BattleUI>();
    ASSERT_TRUE(game && ui);
  }

  // Names the boy and confirms.
  void Name(const std::string& name) {
    // The text goes in through the input field rather than straight to the record, so the field's
    // own length limit applies.
    auto* input = h.world().FindByPath("Canvas/UI/namePage/Input")->GetComponent<InputField>();
    input->SetText(name);
    ui->NameBtnClick();
  }

  // A heart of the given kind placed at track x, not moving.
  SpriteTouch* HeartAt(bool real, float x) {
    // The scene's original only supplies the name of the template to build. The copy is parented
    // to checkTrans, so its local x is its distance from the centre of the ring.
    GameObject* original = real ? game->heartTrans.get() : game->breakTrans.get();
    TemplateRef tmpl = ResourcesManager::Instance()->GetObject(original->name());
    GameObject* heart = Instantiate(h.world(), tmpl, &game->checkTrans->transform());
    heart->SetActive(true);
    heart->transform().setLocalPosition({x, 0, 0});
    return heart->GetComponent<SpriteTouch>();
  }

  // Matches the whole name. Copies carry their template's name, so hearts and judgement words can
  // be counted by kind.
  int Live(const char* name) {
    int n = 0;
    for (GameObject* go : h.world().AllObjects(false))
      if (go->name() == name) ++n;
    return n;
  }

  BattleGame* game = nullptr;
  BattleUI* ui = nullptr;
};

TEST_F(BattleTest, TapsAreJudgedByTheirDistanceFromTheCentre) {
  OpenBattle();
  struct Case { bool heart; float x; int delta; const char* word; };
  // The rows close in on each border from both sides: perfect still holds at 0.25 and has become
  // good at 0.3, a heart scores at 0.45 but not at 0.6, and a broken heart costs points at 0.55
  // but not at 0.6.
  const Case cases[] = {
      {true, 0.25f, 20, "perfect"}, {true, -0.25f, 20, "perfect"}, {true, 0.3f, 15, "good"},
      {true, -0.45f, 15, "good"},   {true, 0.7f, 0, nullptr},      {true, -0.6f, 0, nullptr},
      {false, 0.1f, -5, nullptr},   {false, -0.55f, -5, nullptr},  {false, 0.6f, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.heart ? "heart" : "broken heart") << " at " << c.x);
    h.Run(1.5);  // earlier words and reward hearts have gone
    const int before = ui->playerCount;
    SpriteTouch* tap = HeartAt(c.heart, c.x);
    GameObject* heart = &tap->gameObject();
    // The Ref turns null once the object is destroyed, where the plain pointer would be left
    // dangling.
    Ref<GameObject> alive = heart;
    game->BattleChecked(tap);
    EXPECT_EQ(ui->playerCount - before, c.delta);
    EXPECT_EQ(ui->playerGrade->text, std::to_string(ui->playerCount));
    for (const char* w : {"perfect", "good", "miss"})
      EXPECT_EQ(Live(w), c.word && std::string(w) == c.word ? 1 : 0) << w;
    EXPECT_EQ(Live("RewardHeart") > 0, c.delta > 0) << "reward hearts fly only for a scoring heart";
    // Destruction shows after the next frame, not straight after the tap.
    h.Frame();
    EXPECT_EQ(alive.get(), nullptr) << "a tapped heart is always destroyed";
  }
  // The bar gets 0.6 s to catch up with the score, which the cases above have raised by 60 in
  // total.
  h.Run(0.6);
  EXPECT_NEAR(ui->playerFill->fillAmount, ui->playerCount / 700.f, 1e-4) << "the bar follows the score";
}

TEST_F(BattleTest, HeartsPassingUntappedCostNothingAndOnlyRealOnesShowMiss) {
  OpenBattle();
  struct Case { int kind; int misses; };
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.kind ? "heart" : "broken heart");
    h.Run(1.5);
    const int before = ui->playerCount;
    // A list holding a single kind decides what the next Generateheart makes: 1 for a heart, 0 for
    // a broken one.
    game->heartType = {c.kind};
    game->Generateheart();
    GameObject* heart = game->checkTrans->transform().Find(c.kind ? "like" : "dislike")->gameObject();
    // Find returned the template, which is also a child of the track; the new copy is the last
    // child.
    std::vector<Transform*> kids = game->checkTrans->transform().children();
    SpriteTouch* tap = kids.back()->gameObject()->GetComponent<SpriteTouch>();
    ASSERT_NE(&tap->gameObject(), heart) << "the copy, not the template";
    Ref<GameObject> alive = &tap->gameObject();
    bool touchableInZone = false, touchableOutside = false;
    int missSeen = 0;
    // The frame count bounds the loop, so a heart that is never destroyed fails the check below
    // instead of hanging the test.
    for (int f = 0; f < 190 && alive.get(); ++f) {
      h.Frame();
      // The frame just run may have destroyed the heart, so it is looked at again before its
      // position is read.
      if (!alive.get()) break;
      const float x = std::abs(alive->transform().localPosition().x);
      // Between 0.5 and 0.8 nothing is asked, which leaves the exact edge of the ring open.
      if (x < 0.5f) touchableInZone |= tap->enabled();
      if (x > 0.8f) touchableOutside |= tap->enabled();
      // The word is short-lived and may be gone before the loop ends, so the highest count seen is
      // kept.
      missSeen = std::max(missSeen, Live("miss"));
    }
    EXPECT_EQ(alive.get(), nullptr) << "gone at the end of its run";
    EXPECT_TRUE(touchableInZone) << "a heart in the ring can be tapped";
    EXPECT_FALSE(touchableOutside) << "a heart outside the ring cannot";
    EXPECT_EQ(missSeen, c.misses);
    EXPECT_EQ(ui->playerCount, before);
  }
}

TEST_F(BattleTest, ATappedHeartLeavingTheZoneIsNoMiss) {
  OpenBattle();
  SpriteTouch* tap = HeartAt(true, -2);
  // Moves the heart by hand with a frame at each step, so that it is seen entering the zone.
  // Rounding may end the walk at 0 or near -0.05, and both are judged perfect.
  for (float x = -2; x <= 0; x += 0.05f) {
    tap->transform().setLocalPosition({x, 0, 0});
    h.Frame();
  }
  ASSERT_TRUE(tap->enabled());
  game->BattleChecked(tap);
  // The tapped heart goes away while inside the zone, which must not be taken for one that slipped
  // through.
  h.Frame();
  EXPECT_EQ(Live("miss"), 0);
  EXPECT_EQ(Live("perfect"), 1);
}

TEST_F(BattleTest, EverySixHeartsHoldFourHeartsAndTwoBrokenOnes) {
  OpenBattle();
  // Several rounds show that each group of six is filled anew with the same mix, not just the
  // first.
  for (int round = 0; round < 4; ++round) {
    int hearts = 0, broken = 0;
    for (int i = 0; i < 6; ++i) {
      // No frame runs in this test, so hearts pile up and only the difference tells what one call
      // added.
      const int before = Live("like"), beforeBroken = Live("dislike");
      game->Generateheart();
      hearts += Live("like") - before;
      broken += Live("dislike") - beforeBroken;
    }
    EXPECT_EQ(hearts, 4) << "round " << round;
    EXPECT_EQ(broken, 2) << "round " << round;
  }
}

TEST_F(BattleTest, HeartsComeEveryOnePointTwoSecondsAndRunThreeSeconds) {
  OpenBattle();
  // Hearts are told apart by address, so a birth is an address that was not there in the previous
  // frame.
  auto hearts = [this] {
    std::set<const GameObject*> out;
    for (GameObject* go : h.world().AllObjects(false))
      if (go->name() == "like" || go->name() == "dislike") out.insert(go);
    return out;
  };
  game->BeginGame();
  std::vector<double> born;
  std::set<const GameObject*> previous;
  std::size_t most = 0;
  const double t0 = h.world().time().time;
  auto watch = [&] {
    h.Frame();
    const auto now = hearts();
    for (const GameObject* go : now)
      if (!previous.count(go)) born.push_back(h.world().time().time - t0);
    most = std::max(most, now.size());
    previous = now;
  };
  while (h.world().time().time - t0 < 8.5) watch();
  // Births fall at 1.0, 2.2, 3.4, 4.6, 5.8, 7.0 and 8.2 s; the eighth would come at 9.4, after the
  // 8.5 s watched.
  ASSERT_EQ(born.size(), 7u);
  EXPECT_NEAR(born[0], 1.0, 0.02);
  for (std::size_t i = 1; i < born.size(); ++i) EXPECT_NEAR(born[i] - born[i - 1], 1.2, 0.02) << i;
  // At 3.4 s the hearts born at 1.0, 2.2 and 3.4 share the track; the first leaves at 4.0, before
  // the fourth arrives at 4.6.
  EXPECT_EQ(most, 3u) << "a heart is gone after its 3-second run";
  // The last heart, born at about 8.2 s, ends its run near 11.2, so watching until 12 sees the
  // track empty.
  game->GameEnd();
  while (h.world().time().time - t0 < 12) watch();
  EXPECT_EQ(born.size(), 7u) << "the stream stops at the end";
  EXPECT_TRUE(hearts().empty()) << "hearts on the track finish their run";
}

TEST_F(BattleTest, AnEmptyNameKeepsTheNamePageOpenAndALongOneIsCut) {
  OpenBattle();
  GameObject* page = h.world().FindByPath("Canvas/UI/namePage");
  for (const char* empty : {"", "   "}) {
    Name(empty);
    EXPECT_TRUE(page->activeSelf()) << "'" << empty << "'";
    EXPECT_FALSE(ui->duelRunning());
  }
  // The name has 24 letters and the first 12 are kept.
  Name("Maximilianusfromthestage");
  EXPECT_FALSE(page->activeSelf());
  const std::string stored = GameData::Instance().currentDress->boyname();
  EXPECT_EQ(stored, "Maximilianus") << "cut to the field's limit";
  Text* label = h.world().FindByPath("Canvas/UI/Name")->GetComponent<Text>();
  EXPECT_EQ(label->text, stored);
  h.world().Draw();
  EXPECT_FALSE(label->Overflows()) << "the name fits its label";
}

TEST_F(BattleTest, TheFirstThreeBattlesOpenWithTheTutorialAndItsHeartCounts) {
  struct Case { int tipBefore; bool tutorial; };
  for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{7, false}}) {
    SCOPED_TRACE(c.tipBefore);
    // The count is stored in the preferences and opening a tutorial raises it, so each case sets
    // its own start.
    Prefs::Shared().SetInt("battleTip", c.tipBefore);
    OpenBattle();
    Name("Leo");
    GameObject* tip = h.world().FindByPath("Canvas/UI/Tip");
    EXPECT_EQ(tip->activeSelf(), c.tutorial);
    EXPECT_EQ(ui->duelRunning(), !c.tutorial);
    EXPECT_EQ(Prefs::Shared().GetInt("battleTip"), c.tutorial ? c.tipBefore + 1 : c.tipBefore);
    if (c.tutorial) {
      ui->TipPageClick();
      EXPECT_FALSE(tip->activeSelf());
      // Long enough for the tutorial heart to reach the centre, where it has to stop and wait
      // however long the player takes.
      h.Run(5);
      EXPECT_FALSE(ui->duelRunning()) << "the duel waits for the tutorial heart";
      GameObject* heart = game->checkTrans->transform().Find("HeartTip")->gameObject();
      EXPECT_NEAR(heart->transform().localPosition().x, 0, 1e-4);
      EXPECT_TRUE(h.world().FindByPath("Game/finger")->activeSelf());
      auto* touch = heart->GetComponent<SpriteTouch>();
      ASSERT_TRUE(touch->enabled()) << "the waiting heart can be tapped";
      game->BattleChecked(touch);
      // A tap at the centre is worth 20, so the duel starts from 400 plus that gain.
      EXPECT_EQ(ui->playerCount, 420);
      EXPECT_FALSE(h.world().FindByPath("Game/finger")->activeSelf());
      EXPECT_TRUE(ui->duelRunning());
    }
    Restart();
  }
}

TEST_F(BattleTest, TheDuelEndsAfterThirtyTwoSecondsAndATieLoses) {
  // Half-second steps from second 1 up to and including second 32 make the 63 gains counted below.
  // The players' scores sit one above the rival's total, level with it and far under it.
  struct Case { int playerAtEnd; bool wins; };
  // The rival gains 2 every half second from second 1: 500 + 2 * 63 = 626.
  for (const Case c : {Case{627, true}, Case{626, false}, Case{400, false}}) {
    SCOPED_TRACE(c.playerAtEnd);
    // Three tutorials already seen, so confirming the name starts the duel at once.
    Prefs::Shared().SetInt("battleTip", 3);
    OpenBattle(2);
    DressData* d = GameData::Instance().currentDress;
    // Values set by hand, so that a record that was kept can be told from one put back to its
    // fresh state.
    d->set_hairnum(5);
    d->set_topnum(3);
    Name("Leo");
    ASSERT_TRUE(ui->duelRunning());
    h.Run(31.5);
    EXPECT_FALSE(h.world().FindByPath("Canvas/UI/EndPage")->activeSelf()) << "not before 32 seconds";
    game->GameEnd();  // the score is set by hand below
    ui->playerCount = c.playerAtEnd;
    // Together with the 31.5 s above this passes second 32, where the result page opens.
    h.Run(0.6);
    EXPECT_EQ(ui->NPCCount, 626);
    GameObject* end = h.world().FindByPath("Canvas/UI/EndPage");
    ASSERT_TRUE(end->activeSelf());
    EXPECT_EQ(end->transform().Find("Grade/txt")->gameObject()->GetComponent<Text>()->text,
              std::to_string(c.playerAtEnd));
    const std::string picture = end->transform().Find("Result")->gameObject()->GetComponent<UiImage>()->sprite->name;
    EXPECT_EQ(picture, c.wins ? "succeed2" : "lose2");
    // Read from the saved band rather than through currentDress: a win keeps the outfit and the
    // boy's name in slot 2, a loss puts the fresh record back there.
    const DressData& rec = GameData::Instance().playerData.data().person(2);
    if (c.wins) {
      EXPECT_TRUE(rec.hasdressed());
      EXPECT_EQ(rec.boyname(), "Leo");
      EXPECT_EQ(rec.hairnum(), 5);
    } else {
      EXPECT_FALSE(rec.hasdressed());
      EXPECT_EQ(rec.boyname(), "");
      EXPECT_EQ(rec.hairnum(), PlayersDataManager::FreshRecord(2).hairnum());
      EXPECT_EQ(rec.topnum(), PlayersDataManager::FreshRecord(2).topnum());
      // The reset record still carries its own slot number.
      EXPECT_EQ(rec.dressnum(), 2);
    }
    const int npc = ui->NPCCount;
    // Two more seconds would bring a running rival four gains, 8 points.
    h.Run(2);
    EXPECT_EQ(ui->NPCCount, npc) << "the rival stops with the result";
    Restart();
  }
}

}  // namespace
}  // namespace bs

namespace bs {
namespace {

// Everything the battle looks up by name is in the built game.
TEST_F(BattleTest, EverySpriteSoundAndEffectTheBattleNamesIsBuilt) {
  // The lookups below go through the ResourcesManager of the opened scene.
  OpenBattle();
  ResourcesManager* rm = ResourcesManager::Instance();
  for (const char* s : {"succeed1", "succeed2", "lose1", "lose2"}) EXPECT_NE(rm->GetSprite(s), nullptr) << s;
  for (const char* t : {"like", "dislike", "perfect", "good", "miss", "RewardHeart"})
    EXPECT_NE(rm->GetObject(t), nullptr) << t;
  // Sounds and particles are looked for as files in the built game's folder, not through the
  // manager.
  const std::filesystem::path res = std::string(BS_APP_DIR) + "/Resources";
  EXPECT_TRUE(std::filesystem::exists(res / "Sound/BgMusic/bgm_pk.wav"));
  for (const char* fx : {"perfect", "good", "tapwrong", "heartbar", "success", "fail", "button"})
    EXPECT_TRUE(std::filesystem::exists(res / "Sound/Effect" / (std::string(fx) + ".wav"))) << fx;
  EXPECT_TRUE(std::filesystem::exists(res / "Particle/Prefab/boomstar.json"));
}

// The hearts come on the music's beat: every heart falls on a beat, and the
// loop holds whole heart periods, so the beat stays with the hearts when the
// music starts over.
TEST(BattleMusic, TheDuelMusicBeatsWithTheHearts) {
  std::ifstream in(std::string(BS_SOURCE_DIR) + "/content/sound/music.json");
  const nlohmann::json pk = nlohmann::json::parse(in)["music"]["bgm_pk"];
  // Seconds per beat. At 100 beats a minute, for example, a beat lasts 0.6 s and a heart every 1.2
  // s falls on every second beat.
  const double beat = 60.0 / pk["bpm"].get<double>();
  // Bars without a stated length count four beats. Eight such bars at 0.6 s a beat last 19.2 s,
  // which holds exactly 16 hearts of 1.2 s.
  const double loop = pk["bars"].get<double>() * pk.value("beatsPerBar", 4.0) * beat;
  const double beatsPerHeart = BattleGame::kHeartEvery / beat;
  // The distance to the nearest whole number is what counts; a fraction left over would let the
  // hearts drift off the beat.
  EXPECT_NEAR(beatsPerHeart, std::round(beatsPerHeart), 1e-6) << "a heart every " << beatsPerHeart << " beats";
  const double heartsPerLoop = loop / BattleGame::kHeartEvery;
  EXPECT_NEAR(heartsPerLoop, std::round(heartsPerLoop), 1e-6);
}

}  // namespace
}  // namespace bs
