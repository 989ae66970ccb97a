// The settings page and the parental gate, driven by taps on the game's own
// templates: language switching, the audio toggles, and the grown-up links
// with and without the gate.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/audio_manager.h"
#include "core/audio_player.h"
#include "core/game_manager.h"
#include "core/language_manager.h"
#include "engine/core/log.h"
#include "engine/shell/shell.h"
#include "engine/ui/ui.h"
#include "menus/game_setting_con.h"
#include "menus/open_web_page.h"
#include "menus/parental_gate.h"
#include "menus/settings_components.h"
#include "menus/ui_manager.h"
#include "tests/core/bundle_fixture.h"
#include "tests/support/sound_files.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// English has to stay first: the language test skips the first entry and adds English at the end.
// Each name is also a key of the language table and the name of a button in the page's list.
const char* const kLanguages[] = {"English", "German",  "French",  "Dutch",
                                  "Spanish", "Portuguese", "Italian", "Russian",
                                  "ChineseSimplified", "ChineseTraditional", "Korean"};

// Gives an empty string for a file that cannot be opened; the JSON parser then throws, so a
// missing file stops the set-up.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every sprite a template names, once.
void SpritesOf(const json& node, std::vector<std::string>& out) {
  // Walks the template depth first and adds to the caller's list, so two calls with one list leave
  // no sprite twice across both templates. Nodes without components or children count as having
  // none.
  for (const json& c : node.value("components", json::array()))
    if (c.contains("sprite") && std::find(out.begin(), out.end(), c["sprite"]) == out.end())
      out.push_back(c["sprite"].get<std::string>());
  for (const json& ch : node.value("children", json::array())) SpritesOf(ch, out);
}

// Drives the settings page and the gate by taps on template objects found by path. The set-up
// writes the language table, fonts, sounds, templates and atlas, then creates a canvas, a start
// screen and the game manager. The settings page hangs under the screen but the gate under the
// canvas, so they are looked up in different places. Opened links are read back from a shared
// list, which the tests clear before each link so that an exact comparison holds.
class SettingsTest : public test::BundleFixture {
 protected:
  // The files are written before StartManager runs, and a failure there keeps the test body from
  // running. The UI manager singleton, the link settings and the opened addresses outlive a single
  // test, so they are reset here and again in TearDown.
  void SetUp() override {
    BundleFixture::SetUp();
    RegisterUiComponents();
    RegisterSettingsComponents();
    Singleton<UIManager>::ResetForTests();
    ClearOpenedAddresses();
    OpenWebPage::Settings() = LinkSettings{};

    const fs::path res = dir / "res";
    Paths::SetResources(res.string());
    fs::create_directories(res / "Language");
    fs::copy_file(fs::path(BS_SOURCE_DIR) / "content/text/UI_Language.json", res / "Language/UI_Language.json");
    // Five font files serve the eleven languages. The tests compare font names and never look at
    // glyphs, so the contents do not matter.
    for (const char* f : {"English", "Russian", "ChineseSimplified", "ChineseTraditional", "Korean"}) {
      fs::create_directories(res / "Font");
      std::ofstream(res / "Font" / (std::string(f) + ".ttf")) << "font";
    }
    test::WriteSineWav(res / "Sound/Effect/button.wav", 1);
    test::WriteSineWav(res / "Sound/Effect/wrong.wav", 1);
    table = json::parse(ReadFile(res / "Language/UI_Language.json"))["Language"][0];
    LanguageManager::SetSystemLanguageName("English");

    const std::string setting = SourceTemplate("common/GameSetting.json"), gate = SourceTemplate("common/ParentalGate.json");
    WriteTemplates("Prefabs/commonprefabs.ab", {{"GameSetting", setting}, {"ParentalGate", gate}});
    std::vector<std::string> sprites;
    SpritesOf(json::parse(setting), sprites);
    SpritesOf(json::parse(gate), sprites);
    WriteSimpleAtlas("Atlas/uiatlas.ab", sprites);
    WriteCatalogue({{"Common", {"Atlas/uiatlas.ab", "Prefabs/commonprefabs.ab"}}});
    ASSERT_NE(StartManager(), nullptr);

    h.world().setScreenSize({1280, 720});
    GameObject* c = h.world().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    canvas = &c->transform();
    // A start screen under the canvas opens the page, as the game does.
    GameObject* start = h.world().CreateObject("UI", canvas);
    start->AddComponent<RectTransform>()->FillParent();
    screen = &start->transform();
    manager = h.world().CreateObject("GameManager")->AddComponent<GameManager>();
  }
  void TearDown() override {
    Singleton<UIManager>::ResetForTests();
    OpenWebPage::Settings() = LinkSettings{};
    ClearOpenedAddresses();
    BundleFixture::TearDown();
  }

  // Returns null when the page does not open, since gtest's ASSERT macros cannot be used in a
  // function that returns a value; callers assert the result.
  GameSettingCon* OpenSettings() {
    GameObject* page = UIManager::Instance().ShowGameSetting(screen);
    EXPECT_NE(page, nullptr);
    h.Frame();
    return page ? page->GetComponent<GameSettingCon>() : nullptr;
  }
  // Taps the middle of an object (a path below `from`).
  void TapAt(GameObject& from, const std::string& path) {
    // A failed ASSERT leaves only this helper, not the test, so a missing or inactive object is
    // reported and not tapped. The point is the centre of the screen rectangle: x 100 with width
    // 60 taps at 130.
    GameObject* go = from.Find(path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    const Rect r = go->GetComponent<RectTransform>()->ScreenRect();
    h.Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  void TapControl(GameSettingCon& page, const std::string& name) {
    TapAt(page.gameObject(), std::string(GameSettingCon::kControls) + name);
  }
  Text* TextAt(GameObject& from, const std::string& path) {
    GameObject* go = from.Find(path);
    return go ? go->GetComponent<Text>() : nullptr;
  }
  Text* ControlText(GameSettingCon& page, const std::string& path) {
    return TextAt(page.gameObject(), std::string(GameSettingCon::kControls) + path);
  }
  ParentalGate* OpenGate() {
    Transform* t = canvas->Find("ParentalGate");
    return t ? t->gameObject()->GetComponent<ParentalGate>() : nullptr;
  }
  // Presses one key per character, so the text may hold digits only: 1980 taps btn_1, btn_9, btn_8
  // and btn_0.
  void Type(ParentalGate& gate, const std::string& digits) {
    for (char d : digits) TapAt(gate.gameObject(), std::string("number/btn_") + d);
  }
  // Counts sounds that still exist, not all that were played: each is a live child of the audio
  // manager named after its clip. Where a fresh count matters, tests first run 1.1 seconds so that
  // earlier sounds end.
  int Sounds(const std::string& name) {
    int n = 0;
    for (Transform* t : AudioManager::Instance()->transform().children())
      if (t->gameObject()->IsAlive() && t->gameObject()->name() == "Sound/Effect/" + name) ++n;
    return n;
  }
  // Takes the expected text from a parsed copy of the table file given to the game, so the tests
  // hold almost no translations. A missing key throws, because the entry is then null and not a
  // string.
  std::string Own(const std::string& lang, const std::string& key) { return table[lang][0][key].get<std::string>(); }

  json table;
  Transform* canvas = nullptr;
  Transform* screen = nullptr;
  GameManager* manager = nullptr;
};

// Walks a chain of eleven switches, each starting in the language chosen by the one before. The
// mark, labels, font and change event are checked at each step.
TEST_F(SettingsTest, PickingALanguageRelabelsThePageInThatLanguageAndFont) {
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  int changed = 0;
  page->onLanguageChanged.Add([&] { ++changed; });
  EXPECT_EQ(ControlText(*page, "btn_chooselanguage/txt_chooselanguage")->text, "English");
  EXPECT_EQ(ControlText(*page, "btn_evaluation/txt_evaluation")->text, Own("English", "Rate Us"));

  GameObject* panel = page->gameObject().Find(std::string(GameSettingCon::kControls) + "chooseLanguage");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf()) << "the list starts hidden";
  // Exactly one button of the list is marked as the current language.
  auto marked = [&] {
    // Returns names and not a count, so comparing with a list of one name catches a missing, a
    // wrong and an extra mark alike. A mark that is destroyed or switched off does not count.
    std::vector<std::string> out;
    for (Transform* b : panel->transform().children())
      if (GameObject* m = b->gameObject()->Find(GameSettingCon::kCurrentMark); m && m->IsAlive() && m->activeSelf())
        out.push_back(b->gameObject()->name());
    return out;
  };
  // Every language but the current one first; English last, back from Korean.
  std::vector<std::string> order(std::begin(kLanguages) + 1, std::end(kLanguages));
  order.push_back("English");
  std::string current = "English";
  for (const std::string& lang : order) {
    SCOPED_TRACE(lang);
    const int before = changed;
    TapControl(*page, "btn_chooselanguage");
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(marked(), std::vector<std::string>{current});
    // The button shows the language's own name, in that language's font.
    Text* own = TextAt(*panel, lang + "/txt");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text, Own(lang, "Language"));
    // The resource name need only be a part of the font string. At this point the page is still in
    // the previous language, so the button cannot simply share the page's font.
    EXPECT_NE(own->font.find(LanguageManager::FontResource(lang)), std::string::npos) << own->font;
    TapAt(*panel, lang);
    current = lang;

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(LanguageManager::instance().GetLanguageName(), lang);
    EXPECT_EQ(changed, before + 1);
    const std::string font = LanguageManager::instance().GetFont();
    EXPECT_NE(font.find(LanguageManager::FontResource(lang)), std::string::npos) << font;
    // The label of the language button is the language's own name, stored under the key Language;
    // the other three are ordinary translations.
    const std::pair<const char*, const char*> labels[] = {
        {"btn_chooselanguage/txt_chooselanguage", "Language"},
        {"btn_evaluation/txt_evaluation", "Rate Us"},
        {"btn_serviceTerms/txt_serviceTerms", "Service Terms"},
        {"btn_privacypolicy/txt_privacypolicy", "Privacy Policy"}};
    for (const auto& [path, key] : labels) {
      Text* t = ControlText(*page, path);
      ASSERT_NE(t, nullptr) << path;
      EXPECT_EQ(t->text, Own(lang, key)) << path;
      EXPECT_EQ(t->font, font) << path;
    }
  }
}

TEST_F(SettingsTest, SecondPressHidesTheListAndUnknownLanguagesAreRefused) {
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  int changed = 0;
  page->onLanguageChanged.Add([&] { ++changed; });
  GameObject* panel = page->gameObject().Find(std::string(GameSettingCon::kControls) + "chooseLanguage");
  TapControl(*page, "btn_chooselanguage");
  TapControl(*page, "btn_chooselanguage");
  EXPECT_FALSE(panel->activeSelf()) << "a second press hides the list";

  LogCapture log;
  // Called directly, because the list is not expected to hold such a button. The refusal must
  // leave the language and the event count alone and name the rejected language in the log.
  page->LanguageBtnClick("Klingon");
  EXPECT_EQ(LanguageManager::instance().GetLanguageName(), "English");
  EXPECT_EQ(changed, 0);
  EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(SettingsTest, TogglesSwitchTheAudioAndAReopenedPageShowsTheSwitches) {
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Sounds("button"), 0) << "showing the switches plays nothing";
  AudioPlayer& audio = AudioPlayer::Instance();
  struct Case {
    const char* toggle;
    std::function<bool()> value;
  };
  const Case cases[] = {{"toggle_music", [&] { return audio.OnBgMusic(); }},
                        {"toggle_sound", [&] { return audio.OnSound(); }},
                        {"toggle_voice", [&] { return audio.OnVoice(); }}};
  // Each tap must change three things together: the toggle's state, the matching switch in the
  // audio player and the picture for the on state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    Toggle* t = page->gameObject().Find(std::string(GameSettingCon::kControls) + c.toggle)->GetComponent<Toggle>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(c.value());
    TapControl(*page, c.toggle);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(c.value());
    ASSERT_NE(t->graphic.get(), nullptr);
    EXPECT_FALSE(t->graphic->enabled()) << "the switched-on picture goes";
  }
  // Music goes back on while sound and voice stay off. With this mix the reopened page cannot pass
  // by showing all toggles on or all off.
  TapControl(*page, "toggle_music");
  EXPECT_TRUE(audio.OnBgMusic());

  TapAt(page->gameObject(), "setting/btn_quit");
  h.Frame();
  EXPECT_EQ(screen->Find("GameSetting"), nullptr) << "quit closes the page";

  GameSettingCon* again = OpenSettings();
  ASSERT_NE(again, nullptr);
  const std::pair<const char*, bool> shown[] = {
      {"toggle_music", true}, {"toggle_sound", false}, {"toggle_voice", false}};
  for (const auto& [name, on] : shown) {
    Toggle* t = again->gameObject().Find(std::string(GameSettingCon::kControls) + name)->GetComponent<Toggle>();
    EXPECT_EQ(t->isOn(), on) << name;
  }
  EXPECT_FALSE(audio.OnSound()) << "opening the page leaves the switches as they were";
}

// The address is a function, so the expected link is read from the settings when the test compares
// it, not when the row is built.
struct LinkCase {
  const char* button;
  std::function<std::string()> address;
};
std::vector<LinkCase> LinkCases() {
  return {{"btn_evaluation", [] { return OpenWebPage::Settings().storeListing + "?id=com.bandstars.dressup"; }},
          {"btn_privacypolicy", [] { return OpenWebPage::Settings().privacyPolicy; }},
          {"btn_serviceTerms", [] { return OpenWebPage::Settings().serviceTerms; }}};
}

TEST_F(SettingsTest, GrownUpLinksOpenAtOnceOutsideTheChildrensEdition) {
  // Set before the page opens. Outside the children's edition a tap must reach the link directly:
  // no gate exists and exactly one address is recorded.
  manager->isChild = false;
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  for (const LinkCase& c : LinkCases()) {
    SCOPED_TRACE(c.button);
    ClearOpenedAddresses();
    TapControl(*page, c.button);
    EXPECT_EQ(OpenGate(), nullptr);
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{c.address()});
  }
}

// Each link gets one pass through the gate: a year 8 back is refused and leaves it open, then a
// year 35 back is accepted. In 2026 these are 2018 and 1991. Both are computed from the clock, so
// the ages stay the same whenever the test runs.
TEST_F(SettingsTest, ChildrensEditionOpensLinksOnlyForAPlausibleYearOfBirth) {
  ASSERT_TRUE(manager->isChild);
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  const int year = WallClock::Now().year;
  for (const LinkCase& c : LinkCases()) {
    SCOPED_TRACE(c.button);
    ClearOpenedAddresses();
    TapControl(*page, c.button);
    ParentalGate* gate = OpenGate();
    ASSERT_NE(gate, nullptr) << "the gate opens under the canvas";
    EXPECT_TRUE(OpenedAddresses().empty());
    Text* msg1 = TextAt(gate->gameObject(), "number/txt_msg1");
    EXPECT_EQ(msg1->text, Own("English", "Are you a grown-up?"));
    EXPECT_EQ(TextAt(gate->gameObject(), "number/txt_msg3")->text, Own("English", "Message"));

    // A child's year: the entry empties, the wrong sound plays, the gate stays.
    Type(*gate, std::to_string(year - 8));
    EXPECT_EQ(TextAt(gate->gameObject(), "number/txt_date")->text, std::to_string(year - 8));
    TapAt(gate->gameObject(), "number/btn_check");
    EXPECT_EQ(Sounds("wrong"), 1);
    EXPECT_EQ(gate->date, "");
    EXPECT_EQ(TextAt(gate->gameObject(), "number/txt_date")->text, "");
    EXPECT_EQ(OpenGate(), gate);
    EXPECT_TRUE(OpenedAddresses().empty());

    // Typing works without deleting first only because the refusal emptied the entry; the pad
    // drops digits after the fourth.
    Type(*gate, std::to_string(year - 35));
    TapAt(gate->gameObject(), "number/btn_check");
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{c.address()});
    h.Frame();
    EXPECT_EQ(OpenGate(), nullptr) << "passing closes the gate";
    // The page's pending choice must be back at none after passing, just as it is after quitting
    // the gate.
    EXPECT_EQ(page->currentType, confirmType::none);
    h.Run(1.1);  // the wrong sound ends before the next case
  }
}

TEST_F(SettingsTest, QuittingTheGateOpensNothingAndKeepsTheSettingsPage) {
  GameSettingCon* page = OpenSettings();
  ASSERT_NE(page, nullptr);
  TapControl(*page, "btn_evaluation");
  ParentalGate* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  int notAgreed = 0, agreed = 0;
  // Both events are counted, because the lack of an opened link alone would not show that the gate
  // reported the refusal.
  gate->onParentNotAgree.Add([&] { ++notAgreed; });
  gate->onParentAgree.Add([&] { ++agreed; });
  TapAt(gate->gameObject(), "number/btn_quit");
  EXPECT_EQ(notAgreed, 1);
  EXPECT_EQ(agreed, 0);
  h.Frame();
  EXPECT_EQ(OpenGate(), nullptr);
  EXPECT_TRUE(OpenedAddresses().empty());
  EXPECT_NE(screen->Find("GameSetting"), nullptr);
  EXPECT_EQ(page->currentType, confirmType::none);
}

TEST_F(SettingsTest, NumberPadKeepsFourDigitsAndDeleteOnEmptyOnlyClicks) {
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(canvas);
  ASSERT_NE(gate, nullptr);
  h.Frame();
  int agreed = 0;
  gate->onParentAgree.Add([&] { ++agreed; });
  Text* shown = TextAt(gate->gameObject(), "number/txt_date");

  // The fifth digit is dropped, not shifted in: 19807 leaves 1980, which the four deletes then
  // empty.
  Type(*gate, "19807");
  EXPECT_EQ(gate->date, "1980");
  EXPECT_EQ(shown->text, "1980");
  for (int i = 0; i < 4; ++i) TapAt(gate->gameObject(), "number/btn_delete");
  EXPECT_EQ(gate->date, "");
  h.Run(1.1);  // earlier clicks end

  TapAt(gate->gameObject(), "number/btn_delete");
  EXPECT_EQ(Sounds("button"), 1);
  EXPECT_EQ(Sounds("wrong"), 0);
  EXPECT_EQ(gate->date, "");
  EXPECT_EQ(shown->text, "");

  // Checking an empty entry only clicks too.
  TapAt(gate->gameObject(), "number/btn_check");
  EXPECT_EQ(Sounds("wrong"), 0);
  EXPECT_EQ(agreed, 0);

  // A short year is read as that number: far too old, refused.
  Type(*gate, "19");
  TapAt(gate->gameObject(), "number/btn_check");
  EXPECT_EQ(agreed, 0);
  EXPECT_EQ(Sounds("wrong"), 1);
  EXPECT_EQ(gate->date, "");
}

TEST_F(SettingsTest, AWrongYearShakesTheEntryBoxBrieflyAndARightOneDoesNot) {
  ParentalGate* gate = UIManager::Instance().ShowParentalGate(canvas);
  ASSERT_NE(gate, nullptr);
  h.Frame();
  auto x = [&](const char* path) {
    return gate->gameObject().Find(path)->GetComponent<RectTransform>()->anchoredPosition;
  };
  // Taken at rest, before the first wrong year. The exact comparison later would show a drift if a
  // shake started mid-shake took the shifted place as its rest.
  const Vec2 slot = x("number/date_slot"), digits = x("number/txt_date");
  const int year = WallClock::Now().year;
  auto check = [&](int typed) {
    Type(*gate, std::to_string(typed));
    TapAt(gate->gameObject(), "number/btn_check");
  };

  check(year - 8);
  h.Run(0.05);
  EXPECT_GT(std::abs(x("number/date_slot").x - slot.x), 4) << "the box moves sideways";
  EXPECT_FLOAT_EQ(x("number/date_slot").x - slot.x, x("number/txt_date").x - digits.x) << "the digits move with it";
  EXPECT_FLOAT_EQ(x("number/date_slot").y, slot.y);
  // A second wrong year mid-shake starts again and still comes to rest.
  check(year - 9);
  h.Run(ParentalGate::kShakeSeconds + 0.05);
  EXPECT_EQ(x("number/date_slot"), slot) << "back where it rests, not drifted";
  EXPECT_EQ(x("number/txt_date"), digits);

  int agreed = 0;
  gate->onParentAgree.Add([&] { ++agreed; });
  check(year - 35);
  h.Run(0.05);
  EXPECT_EQ(agreed, 1);
  EXPECT_EQ(x("number/date_slot"), slot) << "a right year does not shake";
}

// The current year is fixed at 2026, so the result does not depend on the clock. Age is that year
// minus the year of birth, and both limits are accepted, while one year beyond either is refused.
// 2029 would mean an age of -3 and year 0 an age of 2026, both refused.
TEST_F(SettingsTest, AcceptedAgesIncludeBothBounds) {
  const LinkSettings& s = OpenWebPage::Settings();
  const int now = 2026;
  const std::pair<int, bool> cases[] = {{now - s.minParentAge + 1, false}, {now - s.minParentAge, true},
                                        {now - 40, true},                  {now - s.maxParentAge, true},
                                        {now - s.maxParentAge - 1, false}, {now + 3, false},
                                        {0, false}};
  for (const auto& [year, ok] : cases) EXPECT_EQ(ParentalGate::IsAcceptedYear(year, now), ok) << year;
}

TEST_F(SettingsTest, StoreListingCarriesTheEncodedStoreIdentifier) {
  const std::string listing = OpenWebPage::Settings().storeListing;
  // Characters with a meaning in an address are percent-encoded: & becomes %26, / becomes %2F, a
  // space %20, and é its two UTF-8 bytes %C3%A9. Letters and dots stay as they are.
  const std::pair<const char*, std::string> cases[] = {
      {"com.studio.bandstars", listing + "?id=com.studio.bandstars"},
      // Nothing from the identifier may add a query key, a path or a fragment.
      {"a&id=evil/../x?y#z", listing + "?id=a%26id%3Devil%2F..%2Fx%3Fy%23z"},
      {"sp ace+é", listing + "?id=sp%20ace%2B%C3%A9"},
      // No identifier of its own: the setting's.
      {"", listing + "?id=com.bandstars.dressup"},
  };
  for (const auto& [id, want] : cases) {
    SCOPED_TRACE(id);
    manager->bundleID = id;
    ClearOpenedAddresses();
    OpenWebPage::instance().OpenEvaluationAppstore();
    EXPECT_EQ(OpenedAddresses(), std::vector<std::string>{want});
    EXPECT_TRUE(IsOpenableAddress(want));
  }
  // Cleared first, so the empty list shows that this call itself opened nothing.
  ClearOpenedAddresses();
  OpenWebPage::instance().OpenPage("");
  EXPECT_TRUE(OpenedAddresses().empty()) << "a missing address opens nothing";
}

}  // namespace
}  // namespace bs
