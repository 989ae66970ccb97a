// Start of the game: the loading scene with its surviving managers, then the
// first game scene in "GameScene", and the state the play-script runner reads.
#include <cstdlib>
#include <fstream>

#include "core/audio_player.h"
#include "core/boot.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/host_scenes.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "tests/core/bundle_fixture.h"
#include "tests/support/sound_files.h"

namespace bs {
namespace {

using test::BundleFixture;

// Boots the game on a tiny set of content and follows it from the loading scene to the "start"
// game scene. SetUp writes one atlas and one template bundle each for "Common" and "start", plus
// the catalogue that lists them. The tests then call BootGame and advance the world through the
// harness, looking at the objects, the managers or the JSON from DescribeGameState. All this must
// be on disk before BootGame, since the running game loads it from there.
class BootTest : public BundleFixture {
 protected:
  void SetUp() override {
    // The base goes first: it sets up the streaming-assets folder that the Write helpers below
    // fill.
    BundleFixture::SetUp();
    WriteSimpleAtlas("Atlas/commonatlas.ab", {"coin"});
    WriteTemplates("Prefabs/commonprefabs.ab", {{"CoinPage", R"({"name":"CoinPage"})"}});
    WriteSimpleAtlas("Atlas/startatlas.ab", {"logo_English"});
    WriteTemplates("Prefabs/startprefabs.ab",
                   {{"UI", R"({"name":"UI","components":[{"type":"RectTransform"},{"type":"UIContainer"}],
                              "children":[{"name":"PlayBtn","components":[{"type":"RectTransform"},
                                {"type":"Image","sprite":"logo_English"}]}]})"},
                    {"Game", R"({"name":"Game","components":[{"type":"GameContainer"}]})"}});
    WriteCatalogue({{"Common", {"Atlas/commonatlas.ab", "Prefabs/commonprefabs.ab"}},
                    {"start", {"Atlas/startatlas.ab", "Prefabs/startprefabs.ab"}}});
    ClearLog();
  }
  void TearDown() override {
    // The intro hook lives outside the fixture, and one test installs a lambda that refers to its
    // own local counter. Clearing it keeps that lambda from being called in a later test.
    SetLoadingSceneIntro({});
    BundleFixture::TearDown();
  }
};

TEST_F(BootTest, TheLoadingSceneOpensStartInGameSceneAfterTwoSeconds) {
  game::BootGame(h.world(), {});
  World& w = h.world();
  EXPECT_EQ(w.activeScene(), kLoadingScene);
  // Kept to be compared after the change of scene: the same pointers there show that the managers
  // were carried over and not built again.
  GameManager* gm = GameManager::Instance();
  ResourcesManager* rm = ResourcesManager::Instance();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(rm);
  EXPECT_TRUE(w.FindByPath("PluginManagerAD")) << "the advertising manager's place";
  EXPECT_TRUE(w.FindByPath("Canvas/Intro")) << "the intro's place";
  EXPECT_EQ(game::CurrentGameSceneName(), "");

  // Stops just short of the 2 seconds, so a scene that opened too early would be seen. The
  // RunUntil below then allows one more second.
  h.Run(1.9);
  EXPECT_EQ(w.activeScene(), kLoadingScene) << "the first scene comes after 2 seconds";
  EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the game data was made: the wardrobe is seeded";
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 1));
  EXPECT_EQ(w.activeScene(), "GameScene");
  EXPECT_TRUE(w.FindByPath("Canvas/UI/PlayBtn"));
  EXPECT_TRUE(w.FindByPath("Game"));
  EXPECT_TRUE(w.FindByPath("Main Camera"));
  EXPECT_FALSE(w.FindByPath("Canvas/Intro")) << "the loading scene is gone";
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(ResourcesManager::Instance(), rm);
  EXPECT_TRUE(w.FindByPath("PluginManagerAD"));
  EXPECT_EQ(w.FindByPath("Canvas/UI/PlayBtn")->GetComponent<UiImage>()->sprite, rm->GetSprite("logo_English"))
      << "template sprites resolve through the loaded atlas";
  h.Run(2);
  EXPECT_EQ(game::CurrentGameSceneName(), "start") << "nothing else happens on its own";
}

TEST_F(BootTest, TheStateNamesTheSceneTheWardrobeAndTheAudio) {
  const auto res = dir / "res";
  Paths::SetResources(res.string());
  // The lengths matter further down: after another 1.5 seconds the 1 second click has ended, while
  // the 3 second music has not reached its end.
  test::WriteSineWav(res / "Sound/BgMusic/bgm_ui.wav", 3);
  test::WriteSineWav(res / "Sound/Effect/button.wav", 1);

  nlohmann::json before;
  // Runs before BootGame so that no game data exists yet. A describe function that created it
  // would change the state it is meant to report.
  game::DescribeGameState(before);
  EXPECT_TRUE(before["wardrobe"].is_null()) << "describing does not create the game data";
  EXPECT_FALSE(Singleton<GameData>::Exists());

  game::BootGame(h.world(), {});
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 3));
  // Selects record 2 as the current dress. The name set through currentDress must then show up
  // both in wardrobe[2] and in currentDress.
  GameData::Instance().GetCurrentDressNum(2);
  GameData::Instance().currentDress->set_boyname("Max");
  GameData::Instance().currentDress->set_hairnum(4);
  AudioPlayer::Instance().PlayBgMusic("bgm_ui");
  AudioPlayer::PlayUIButtonSound();
  h.Frame();

  nlohmann::json state;
  game::DescribeGameState(state);
  EXPECT_EQ(state["scene"], "start");
  ASSERT_TRUE(state["wardrobe"].is_array());
  ASSERT_EQ(state["wardrobe"].size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const auto& r = state["wardrobe"][i];
    for (const char* field : {"eyeNum", "eyebrowNum", "eyeColor", "hairNum", "topNum", "pantsNum", "shoesNum",
                              "glassesNum", "hasDressed", "dressNum", "boyName"})
      EXPECT_TRUE(r.contains(field)) << "record " << i << " lacks " << field;
    // Each record carries its own index, so the order of the array is checked as well.
    EXPECT_EQ(r["dressNum"], i) << "record " << i;
  }
  EXPECT_EQ(state["wardrobe"][2]["boyName"], "Max");
  EXPECT_EQ(state["currentDress"]["boyName"], "Max");
  EXPECT_EQ(state["currentDress"]["hairNum"], 4);
  EXPECT_EQ(state["audio"]["music"], "bgm_ui");
  EXPECT_EQ(state["audio"]["sounds"], nlohmann::json::array({"button"}));
  h.Run(1.5);
  nlohmann::json later;
  game::DescribeGameState(later);
  EXPECT_EQ(later["audio"]["sounds"], nlohmann::json::array()) << "the click is over";
  EXPECT_EQ(later["audio"]["music"], "bgm_ui");
}

TEST_F(BootTest, TheLanguageComesFromTheLangFlagOrTheSystem) {
  struct Case {
    const char* lcAll;
    const char* flag;
    const char* want;
  };
  const Case cases[] = {
      {"ko_KR.UTF-8", "", "Korean"},
      {"zh_TW.UTF-8", "", "ChineseTraditional"},
      {"ja_JP.UTF-8", "", "English"},
      {"ko_KR.UTF-8", "French", "French"},
      {"ko_KR.UTF-8", "Klingon", "Korean"},  // logged and ignored
  };
  const char* saved = std::getenv("LC_ALL");
  // Copied because the setenv calls below may invalidate the pointer that getenv returned.
  const std::string savedValue = saved ? saved : "";
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lcAll, 1);
    // World and language manager are both reset, so each case chooses its language afresh and does
    // not inherit the one before.
    h.world().Clear();
    LanguageManager::ResetForTests();
    game::BootGame(h.world(), {c.flag});
    EXPECT_EQ(LanguageManager::instance().GetLanguageName(), c.want) << c.lcAll << " --lang " << c.flag;
  }
  // The loop uses EXPECT and not ASSERT, so a failed case still gets here and the environment is
  // restored. A variable that was unset before is removed, not left empty.
  if (saved)
    ::setenv("LC_ALL", savedValue.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(BootTest, ALaterIntroTakesTheIntrosPlace) {
  int built = 0;
  SetLoadingSceneIntro([&](World&, GameObject& place) {
    ++built;
    EXPECT_EQ(place.name(), "Intro");
  });
  game::BootGame(h.world(), {});
  // Longer than the 2 seconds after which the usual starter would have opened the first scene.
  // This intro opens nothing, so the loading scene has to stay.
  h.Run(3);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(h.world().activeScene(), kLoadingScene) << "the intro, not the stand-in, opens the first scene";
  EXPECT_FALSE(h.world().FindComponent<LoadingSceneStarter>());
}

}  // namespace
}  // namespace bs
