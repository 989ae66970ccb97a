// The intro, the start screen and the rating prompt, run through the real
// boot: loading scene, bundles of "start", "GameScene".
#include <fstream>
#include <set>

#include "core/boot.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/host_scenes.h"
#include "engine/core/log.h"
#include "engine/shell/shell.h"
#include "engine/ui/ui.h"
#include "menus/game_setting_con.h"
#include "menus/open_web_page.h"
#include "menus/parental_gate.h"
#include "menus/settings_components.h"
#include "menus/start_components.h"
#include "menus/ui_evaluate_con.h"
#include "menus/ui_manager.h"
#include "menus/ui_start.h"
#include "tests/core/bundle_fixture.h"
#include "tests/support/sound_files.h"

namespace bs {
namespace {

using test::BundleFixture;

// The order matters. Position i sets the size of the title picture written in SetUp, and the
// settings test reads it back by the same index. Those loops count to 11 by hand, so a new
// language means changing the bounds too.
constexpr const char* kLanguages[] = {"English", "German",  "French",  "Dutch",
                                      "Spanish", "Portuguese", "Italian", "Russian",
                                      "ChineseSimplified", "ChineseTraditional", "Korean"};

// Compares each axis against a strict 0.01. Neighbouring titles differ by 2 in width and 1 in
// height, so a size left from the previous language cannot pass.
bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

// SetUp lays out a small resource tree and bundles on disk. Each test then boots from them, either
// directly to watch the intro or through ReachStart to begin on the start screen.
class StartScreenTest : public BundleFixture {
 protected:
  // The base fixture goes first because res lies under its directory. Files, component
  // registration and the catalogue must be in place before a test calls BootGame.
  void SetUp() override {
    BundleFixture::SetUp();
    res = dir / "res";
    std::filesystem::create_directories(res / "Language");
    // The real language table is used, so the texts compared later are the game's own and a
    // missing key shows up as a failure.
    std::filesystem::copy_file(std::string(BS_SOURCE_DIR) + "/content/text/UI_Language.json",
                               res / "Language/UI_Language.json");
    // Font files are only looked up here, never drawn: empty ones will do.
    for (const char* lang : kLanguages)
      if (const std::string f = LanguageManager::FontResource(lang); !f.empty()) {
        // An output stream does not create directories, and the font's resource name may contain
        // some, so the parent folder is made first.
        std::filesystem::create_directories((res / f).parent_path());
        // The unnamed stream creates the file and closes it at the end of the statement, leaving
        // it empty.
        std::ofstream(res / (f + ".ttf"));
      }
    Paths::SetResources(res.string());
    LanguageManager::SetSystemLanguageName("English");
    Singleton<UIManager>::ResetForTests();
    RegisterCoreComponents();
    RegisterStartComponents();
    RegisterSettingsComponents();
    ClearOpenedAddresses();
    ClearLog();

    WriteSimpleAtlas("Atlas/uiatlas.ab", {"progress_track", "progress_fill", "progress_heart", "icon_star",
                                          "popup_frame", "btn_green", "btn_pink"});
    WriteTemplates("Prefabs/commonprefabs.ab",
                   {{"Evalute", SourceTemplate("common/Evalute.json")},
                    {"GameSetting", SourceTemplate("common/GameSetting.json")},
                    {"ParentalGate", SourceTemplate("common/ParentalGate.json")}});
    // Each title its own size, so a stale native size shows. The titles come
    // with the common bundles: the intro shows one before the start screen.
    std::vector<SpriteRow> logos;
    // Sizes run from 20 by 10 for English (i = 0) to 40 by 20 for Korean (i = 10). The rectangles
    // all start at the same corner and overlap, which does no harm because only name and size are
    // compared.
    for (int i = 0; i < 11; ++i)
      logos.push_back({std::string("logo_") + kLanguages[i], "tex", 0, 0, float(20 + 2 * i), float(10 + i)});
    WriteAtlas("Atlas/logosatlas.ab", {{"tex", 64, 64}}, logos);
    WriteAtlas("Atlas/startatlas.ab", {{"tex", 64, 64}}, {{"start_bg", "tex", 0, 0, 16, 9}, {"btn_play", "tex", 0, 0, 8, 8}});
    WriteTemplates("Prefabs/startprefabs.ab", {{"UI", SourceTemplate("start/UI.json")},
                                               {"Game", SourceTemplate("start/Game.json")}});
    // The scene after the start screen is reduced to its two root templates with their container
    // components, enough for the Play test to arrive there.
    WriteTemplates("Prefabs/choosemodelprefabs.ab",
                   {{"UI", R"({"name":"UI","components":[{"type":"RectTransform"},{"type":"UIContainer"}]})"},
                    {"Game", R"({"name":"Game","components":[{"type":"GameContainer"}]})"}});
    WriteCatalogue({{"Common", {"Atlas/uiatlas.ab", "Atlas/logosatlas.ab", "Prefabs/commonprefabs.ab"}},
                    {"start", {"Atlas/startatlas.ab", "Prefabs/startprefabs.ab"}},
                    {"choosemodel", {"Prefabs/choosemodelprefabs.ab"}}});
  }
  // The manager is dropped while the base fixture's world still exists, before the base class
  // takes its own parts down.
  void TearDown() override {
    Singleton<UIManager>::ResetForTests();
    BundleFixture::TearDown();
  }

  GameObject* Find(const std::string& path) { return h.world().FindByPath(path); }
  template <class C>
  C* At(const std::string& path) {
    // Null means either that the path leads nowhere or that the object lacks the component, so
    // callers check the result before using it.
    GameObject* go = Find(path);
    return go ? go->GetComponent<C>() : nullptr;
  }
  // Inside a frame, as a player's press is: a scene change asked for outside
  // one happens at once and would destroy the button while it is handling the press.
  void Click(const std::string& path) {
    Button* b = At<Button>(path);
    ASSERT_NE(b, nullptr) << path;
    // The press runs later, inside the frame, and by then the button may be gone. The reference
    // turns null in that case, where a plain pointer would dangle.
    Ref<Button> ref(b);
    // A delay of zero puts the press into the frame run just below, so it has been handled by the
    // time Click returns.
    h.world().Delay(0, [ref] {
      if (Button* alive = ref.get()) alive->onClick();
    });
    h.Frame();
  }

  // Searches the whole world, whatever the gate's parent, while the tests that use At also check
  // that it sits under the start screen.
  ParentalGate* Gate() { return h.world().FindComponent<ParentalGate>(); }
  // A grown-up's answer (1, a year of 40 years ago), a child's (3, last
  // year), or leaving the gate (2).
  static void Answer(ParentalGate& gate, int outcome) {
    // Leaving needs no year, so it is handled before any digit is typed.
    if (outcome == 2) {
      gate.QuitBtnClick();
      return;
    }
    // The year comes from the game's clock, so the answer does not age. With the clock in 2026, a
    // grown-up types 1, 9, 8, 6 and a child 2, 0, 2, 5.
    const int year = WallClock::Now().year - (outcome == 1 ? 40 : 1);
    // Subtracting '0' turns the character into the digit the gate's number buttons take, one press
    // for each digit.
    for (char d : std::to_string(year)) gate.NumberBtnClick(d - '0');
    gate.CheckBtnClick();
  }

  // Boots and waits for the start screen.
  void ReachStart() {
    // Uses the default boot options. The limit of 4 seconds leaves room for the two-second intro
    // and for loading the bundles behind it.
    game::BootGame(h.world(), {});
    ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 4));
    h.Frame();  // the screen's Start
    // The pointer is fetched after the extra frame, and the tests use it as the parent for pages
    // they open themselves.
    ui = At<UI_Start>("Canvas/UI");
    ASSERT_NE(ui, nullptr);
  }

  std::filesystem::path res;
  // Null until ReachStart succeeds. It is a plain pointer owned by the world, so it is good only
  // while the start scene is open.
  UI_Start* ui = nullptr;
};

TEST_F(StartScreenTest, TheIntroBarFillsInTwoSecondsThenOpensStartWithoutTransition) {
  game::BootGame(h.world(), {});
  UiImage* fill = At<UiImage>("Canvas/Intro/progress/fill");
  RectTransform* heart = At<RectTransform>("Canvas/Intro/progress/heart");
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(heart, nullptr);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
  // The heart travels 700 units, from -350 to 350, so its place is -350 + 700 * fill. At a fill of
  // 0.25 that gives -175, the first mark below.
  EXPECT_FLOAT_EQ(heart->anchoredPosition.x, -350);

  // Linear: the bar and the heart move in step.
  const struct { double at; float fill; float heartX; } marks[] = {{0.5, 0.25f, -175}, {1.0, 0.5f, 0}, {1.5, 0.75f, 175}};
  double t = 0;
  for (const auto& m : marks) {
    // The marks are times since boot, while Run takes a duration, so only the difference is run:
    // 0.5 seconds at each step.
    h.Run(m.at - t);
    t = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_NEAR(fill->fillAmount, m.fill, 0.02);
    // Seven units are a hundredth of the 700-unit path, or 0.02 seconds of the two-second intro,
    // which allows for marks that fall between frames.
    EXPECT_NEAR(heart->anchoredPosition.x, m.heartX, 7);
    EXPECT_EQ(h.world().activeScene(), kLoadingScene);
  }
  // This brings the clock to 1.9 seconds, just short of the full bar.
  h.Run(0.4);
  EXPECT_EQ(h.world().activeScene(), kLoadingScene) << "not before the bar is full";
  EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the intro made the game data";

  bool sawTransition = false;
  ASSERT_TRUE(h.RunUntil([&] {
    // The result is accumulated, so a transition scene that comes and goes before the start screen
    // opens is still remembered.
    sawTransition |= h.world().activeScene() == "TransitionScene";
    return game::CurrentGameSceneName() == "start";
  }, 1));
  EXPECT_FALSE(sawTransition);
  EXPECT_FALSE(ResourcesManager::Instance()->withTransitionScene);

  const auto log = RecentLogLines();
  // The whole line must match, number included. SetUp cleared the log, so the line cannot come
  // from an earlier test.
  EXPECT_NE(std::find(log.begin(), log.end(), "DataCount : --------->7"), log.end());
}

TEST_F(StartScreenTest, TheIntroShowsTheTitleOfThePlayersLanguage) {
  for (const char* lang : {"English", "Korean", "Russian"}) {
    SCOPED_TRACE(lang);
    // Each pass boots afresh in the same test. Both the old scene and the language already chosen
    // must go, or they could carry over into the next boot.
    h.world().Clear();
    LanguageManager::ResetForTests();
    game::BootGame(h.world(), {.language = lang});
    UiImage* title = At<UiImage>("Canvas/Intro/title");
    ASSERT_NE(title, nullptr);
    ResourcesManager* rm = ResourcesManager::Instance();
    // The limit of one second is half the intro, so a title that appears only when loading ends
    // fails here.
    ASSERT_TRUE(h.RunUntil([&] { return title->sprite != nullptr; }, 1)) << "the title shows before the bar is full";
    EXPECT_EQ(title->sprite, rm->GetSprite(std::string("logo_") + lang));
    EXPECT_EQ(Find("Canvas/Intro/title")->GetComponent<Text>(), nullptr) << "a picture, not plain text";
  }
}

TEST_F(StartScreenTest, TheIntroSoundTrackStartsWithItAndStopsWhenItGoes) {
  // The clips last 4 seconds, longer than the intro, so silence at the end cannot come from a clip
  // that simply ran out.
  for (const char* s : {"pass_ball1", "pass_ball2", "loading", "girl_laugh", "boy_laugh"})
    test::WriteSineWav(res / "Sound/Effect" / (std::string(s) + ".wav"), 4);
  // Reads the playing sounds from the game's own state report, built anew on each call.
  auto sounds = [] {
    nlohmann::json st;
    game::DescribeGameState(st);
    return st["audio"]["sounds"];
  };
  game::BootGame(h.world(), {});
  // The two runs bracket the half-second cue: silence at 0.4 seconds and the first clip at 0.6.
  // Comparing whole lists also shows that nothing else is playing yet.
  h.Run(0.4);
  EXPECT_EQ(sounds(), nlohmann::json::array());
  h.Run(0.2);
  EXPECT_EQ(sounds(), nlohmann::json::array({"pass_ball1"})) << "half a second in";
  ASSERT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 2));
  // One more frame lets the intro's removal take effect before the sounds are read.
  h.Frame();
  EXPECT_EQ(sounds(), nlohmann::json::array()) << "the 4-second clip stops with the intro";
}

TEST_F(StartScreenTest, ALanguageChangeOnTheSettingsPageSwapsLogoAndRateUsAtOnce) {
  ReachStart();
  UiImage* sign = At<UiImage>("Canvas/UI/sign");
  Text* rate = At<Text>("Canvas/UI/EvaluteBtn/txt");
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(rate, nullptr);
  ResourcesManager* rm = ResourcesManager::Instance();
  // The English state is checked first, so the changes below start from a known picture and text.
  EXPECT_EQ(sign->sprite, rm->GetSprite("logo_English"));
  EXPECT_EQ(rate->text, "Rate Us");

  Click("Canvas/UI/ParentBtn");
  GameSettingCon* setting = At<GameSettingCon>("Canvas/UI/GameSetting");
  ASSERT_NE(setting, nullptr) << "the settings page opens under the start screen";
  // Gives the new settings page a frame to start before its language handler is called directly.
  h.Frame();

  LanguageManager& lm = LanguageManager::instance();
  std::set<std::string> fonts;
  // The first pass picks English, which is already in use, so choosing the current language again
  // must also leave logo and text correct.
  for (int i = 0; i < 11; ++i) {
    const std::string lang = kLanguages[i];
    SCOPED_TRACE(lang);
    setting->LanguageBtnClick(lang);
    ASSERT_EQ(lm.GetLanguageName(), lang);
    // No frame in between: the change shows at once.
    EXPECT_EQ(sign->sprite, rm->GetSprite("logo_" + lang));
    EXPECT_TRUE(Near(sign->GetComponent<RectTransform>()->sizeDelta, {float(20 + 2 * i), float(10 + i)}))
        << "the title takes its picture's own size";
    // Checked apart from the comparison below, which would also hold if the lookup and the label
    // were both empty.
    EXPECT_FALSE(rate->text.empty());
    EXPECT_EQ(rate->text, lm.GetTargetStr("Rate Us"));
    EXPECT_FALSE(rate->font.empty());
    EXPECT_EQ(rate->font, lm.GetFont());
    fonts.insert(rate->font);
  }
  // The labels were compared with GetFont language by language. This adds that the value really
  // varies, so one fixed font for all would fail.
  EXPECT_GE(fonts.size(), 2u) << "the CJK languages bring their own font";
  EXPECT_EQ(game::CurrentGameSceneName(), "start") << "without reopening the screen";
}

// Runs both link buttons through four cases on one start screen. A case must therefore leave no
// gate behind, since the next one looks at the same path.
TEST_F(StartScreenTest, GrownUpLinksGoThroughTheGateInTheChildrensEdition) {
  struct Case {
    const char* what;
    bool isChild;
    int outcome;  // 0 no gate; see Answer; 3 a child's year, then leaving
    bool opensListing;
  };
  const Case cases[] = {{"grown-up edition opens at once", false, 0, true},
                        {"gate passed", true, 1, true},
                        {"gate left", true, 2, false},
                        {"a child's year keeps the gate up", true, 3, false}};
  struct Link {
    const char* button;
    std::string address;
  };
  const Link links[] = {{"Canvas/UI/EvaluteBtn", OpenWebPage::EvaluationAddress()},
                        {"Canvas/UI/MoreBtn", OpenWebPage::Settings().moreGames}};
  ReachStart();
  for (const Link& link : links) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(link.button) + ": " + c.what);
      ClearOpenedAddresses();
      // The edition is switched on the running game, so the buttons have to read it at the moment
      // of the press.
      GameManager::Instance()->isChild = c.isChild;
      Click(link.button);
      h.Frame();
      ParentalGate* gate = At<ParentalGate>("Canvas/UI/ParentalGate");
      if (!c.isChild) {
        EXPECT_EQ(gate, nullptr);
      } else {
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(OpenedAddresses().empty()) << "nothing opens before the gate's answer";
        // The start screen keeps hold of the open gate, and the check further down expects that
        // hold to be empty once the gate has closed.
        EXPECT_EQ(ui->parentalgate.get(), gate);
        if (c.outcome == 3) {
          Answer(*gate, 3);
          h.Frame();
          // Comparing the pointers shows that the same gate stayed open, not that a second one
          // replaced it.
          EXPECT_EQ(At<ParentalGate>("Canvas/UI/ParentalGate"), gate) << "a wrong year is not an answer";
          EXPECT_TRUE(OpenedAddresses().empty());
          // The gate still stands after the wrong year, so it is left by its quit button. The case
          // then ends like outcome 2 and shares the checks below.
          Answer(*gate, 2);
        } else {
          Answer(*gate, c.outcome);
        }
        h.Frame();
        EXPECT_EQ(Find("Canvas/UI/ParentalGate"), nullptr) << "the gate closes in both outcomes";
        EXPECT_EQ(ui->parentalgate.get(), nullptr);
      }
      const auto opened = OpenedAddresses();
      if (c.opensListing) {
        // Stops here when nothing opened, because the next line reads the first entry.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], link.address);
      } else {
        EXPECT_TRUE(opened.empty());
      }
      EXPECT_EQ(game::CurrentGameSceneName(), "start");
      EXPECT_NE(Find("Canvas/UI/PlayBtn"), nullptr) << "the start screen is as it was";
    }
  }
}

// The edition is not set here, so the test relies on the value after boot being the one that shows
// the gate.
TEST_F(StartScreenTest, RateUsTwiceOpensOneGate) {
  ReachStart();
  Click("Canvas/UI/EvaluteBtn");
  Click("Canvas/UI/EvaluteBtn");
  h.Frame();
  // Counted over the whole world, so a second gate would be found even under another parent.
  EXPECT_EQ(h.world().FindComponents<ParentalGate>().size(), 1u);
  ParentalGate* gate = Gate();
  ASSERT_NE(gate, nullptr);
  Answer(*gate, 1);
  h.Frame();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_EQ(OpenedAddresses().size(), 1u);
}

TEST_F(StartScreenTest, PlayHeadsForChoosemodelThroughTheTransitionWithoutAdvert) {
  ReachStart();
  // Set to true beforehand, so the false expected below can come only from the press.
  ResourcesManager::transitionWithAds = true;
  Click("Canvas/UI/PlayBtn");
  ResourcesManager* rm = ResourcesManager::Instance();
  EXPECT_EQ(rm->nextSceneName, "choosemodel");
  EXPECT_TRUE(rm->withTransitionScene);
  EXPECT_FALSE(ResourcesManager::transitionWithAds);
  // Waiting for the transition first proves that the route passes through it, as the later wait
  // for choosemodel alone would not.
  EXPECT_TRUE(h.RunUntil([&] { return h.world().activeScene() == "TransitionScene"; }, 0.5));
  EXPECT_TRUE(h.RunUntil([] { return game::CurrentGameSceneName() == "choosemodel"; }, 8));
}

TEST_F(StartScreenTest, RatingPromptNoClosesItWithoutTouchingEvalute) {
  ReachStart();
  // Opens the prompt directly, without the visit count and stored time that normally decide when
  // it appears.
  GameObject* page = UIManager::Instance().ShowEvalute(&ui->transform());
  ASSERT_NE(page, nullptr);
  h.Frame();
  LanguageManager& lm = LanguageManager::instance();
  const struct { const char* path; const char* key; } texts[] = {
      {"bg/txt_msg", "rate"}, {"bg/bg_yes/txt_yes", "rate1"}, {"bg/bg_no/txt_no", "rate2"}};
  for (const auto& t : texts) {
    // The path is relative to the page. A missing node gives null and fails the check below, with
    // the path in the message.
    Text* txt = page->Find(t.path) ? page->Find(t.path)->GetComponent<Text>() : nullptr;
    ASSERT_NE(txt, nullptr) << t.path;
    EXPECT_EQ(txt->text, lm.GetTargetStr(t.key));
    EXPECT_FALSE(txt->text.empty());
  }
  Click("Canvas/UI/Evalute/bg/bg_no");
  h.Frame();
  EXPECT_EQ(Find("Canvas/UI/Evalute"), nullptr);
  // Declining leaves no saved key and no flag, so the answer does not count as a rating.
  EXPECT_FALSE(Prefs::Shared().HasKey("Evalute"));
  EXPECT_FALSE(Prefs::Shared().HasKey("intervalTime"));
  EXPECT_FALSE(GameManager::Instance()->isshowEvalute);
  EXPECT_TRUE(OpenedAddresses().empty());
}

// The two editions end differently. Without a gate the listing opens but the prompt stays and
// nothing is recorded, while a passed gate opens it, closes the prompt and records the rating. A
// failed gate changes nothing.
TEST_F(StartScreenTest, RatingPromptYesOpensTheListingBehindTheGateForChildren) {
  struct Case {
    const char* what;
    bool isChild;
    int outcome;  // 0 no gate, 1 agree, 2 not agree
    bool opens, promptStays, rated;
  };
  const Case cases[] = {{"grown-up edition", false, 0, true, true, false},
                        {"gate passed", true, 1, true, false, true},
                        {"gate failed", true, 2, false, true, false}};
  ReachStart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOpenedAddresses();
    // The saved key and the flag are cleared for each case, or the mark left by the passed gate
    // would show up in the one after it.
    Prefs::Shared().DeleteKey("intervalTime");
    GameManager* gm = GameManager::Instance();
    gm->isChild = c.isChild;
    gm->isshowEvalute = false;
    GameObject* page = UIManager::Instance().ShowEvalute(&ui->transform());
    ASSERT_NE(page, nullptr);
    h.Frame();
    Click("Canvas/UI/Evalute/bg/bg_yes");
    h.Frame();
    ParentalGate* gate = At<ParentalGate>("Canvas/UI/ParentalGate");
    if (c.isChild) {
      ASSERT_NE(gate, nullptr);
      EXPECT_TRUE(OpenedAddresses().empty());
      Answer(*gate, c.outcome);
    } else {
      EXPECT_EQ(gate, nullptr);
    }
    h.Frame();
    EXPECT_EQ(Find("Canvas/UI/ParentalGate"), nullptr);
    EXPECT_EQ(OpenedAddresses().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(Find("Canvas/UI/Evalute") != nullptr, c.promptStays);
    EXPECT_EQ(gm->isshowEvalute, c.rated);
    EXPECT_EQ(Prefs::Shared().HasKey("intervalTime"), c.rated);
    // Two of the three cases leave the prompt open. It is removed here so that the next case finds
    // its own copy under the same path.
    if (GameObject* left = Find("Canvas/UI/Evalute")) {
      h.world().Destroy(left);
      h.Frame();
    }
  }
}

TEST_F(StartScreenTest, AGateOutcomeWithNoGateHeldStillEndsThePrompt) {
  ReachStart();
  GameObject* page = UIManager::Instance().ShowEvalute(&ui->transform());
  ASSERT_NE(page, nullptr);
  h.Frame();
  UI_EvaluteCon* con = page->GetComponent<UI_EvaluteCon>();
  ASSERT_NE(con, nullptr);
  ASSERT_EQ(con->parentalGate.get(), nullptr);
  // Calls the outcome handler directly, so it must cope with an empty gate reference and still
  // close the prompt, open the listing and set the flag.
  con->OnParentAgree();
  h.Frame();
  EXPECT_EQ(Find("Canvas/UI/Evalute"), nullptr);
  EXPECT_EQ(OpenedAddresses().size(), 1u);
  EXPECT_TRUE(GameManager::Instance()->isshowEvalute);
}

}  // namespace
}  // namespace bs
