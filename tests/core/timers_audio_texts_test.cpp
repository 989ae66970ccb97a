// Delayed calls, the sound façade and the language table.
#include <cmath>
#include <cstdint>
#include <fstream>

#include "core/audio_manager.h"
#include "core/localised_label.h"
#include "core/schedule_manager.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/ui.h"
#include "tests/core/game_fixture.h"
#include "tests/support/sound_files.h"

namespace bs {
namespace {

using test::GameFixture;

// Tests delayed calls, sound playback and the language table on top of GameFixture, whose harness
// moves game time forward without waiting. The audio and language fixtures first fill a resource
// folder with small files and point Paths at it, then use the managers through their static access
// functions. Clip lengths and delays are chosen so that each check falls clearly before or after
// the moment it is about. The system language name outlives a test, so the language fixture puts
// it back.
class ScheduleTest : public GameFixture {};

TEST_F(ScheduleTest, CancelAllBeforeTheTimeMeansNeverCalled) {
  int a = 0;
  ScheduleManager::Schedule(MakeAction([&] { ++a; }), 5, false, 1);
  h.Run(3);
  ScheduleManager::UnScheduleAll();
  // Takes the clock to 8 s, well past the 5 s at which the call was due.
  h.Run(5);
  EXPECT_EQ(a, 0);
}

TEST_F(ScheduleTest, UnscheduleOfAPendingOneShotStillCallsIt) {
  int a = 0;
  auto act = MakeAction([&] { ++a; });
  ScheduleManager::Schedule(act, 2, false, 1);
  // UnSchedule does not cancel a one-shot that is still waiting: it fires at 2 s all the same.
  // UnScheduleAll is what stops such a call.
  ScheduleManager::UnSchedule(act);
  h.Run(2.5);
  EXPECT_EQ(a, 1);
}

TEST_F(ScheduleTest, CancelAllFromOneScreenCancelsTheOthersToo) {
  int first = 0, second = 0;
  ScheduleManager::Schedule(MakeAction([&] { ++first; }), 1, false, 1);
  ScheduleManager::Schedule(MakeAction([&] { ++second; }), 4, false, 1);
  // At 1.5 s the first call has been made and the second, due at 4 s, is still waiting.
  h.Run(1.5);
  ScheduleManager::UnScheduleAll();
  h.Run(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(ScheduleTest, RepeatingCallRepeatsUntilUnscheduled) {
  int n = 0;
  auto act = MakeAction([&] { ++n; });
  // First call after 1 s, then one every 0.5 s. In the one-shot tests the last argument plays no
  // part.
  ScheduleManager::Schedule(act, 1, true, 0.5f);
  h.Run(2.1);  // at 1, 1.5, 2
  EXPECT_EQ(n, 3);
  // The call is found by its action, so whoever wants to stop a repeating call must keep the
  // action it was scheduled with.
  ScheduleManager::UnSchedule(act);
  h.Run(2);
  EXPECT_EQ(n, 3);
  // The entry is removed from the list, not just silenced.
  EXPECT_TRUE(ScheduleManager::inst()->schedules.empty());
}

TEST_F(ScheduleTest, ManagerLivesOnASurvivingObject) {
  ScheduleManager* m = ScheduleManager::inst();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->gameObject().name(), "[Schedule]");
  EXPECT_TRUE(m->gameObject().persistent());
  EXPECT_EQ(ScheduleManager::inst(), m);
}

// ---- audio ----

class AudioTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto res = dir / "res";
    Paths::SetResources(res.string());
    // Music lasts 2 s and effects 1 s. The waits in the tests below depend on these lengths.
    for (const char* m : {"bgm_pk", "bgm_ui"}) test::WriteSineWav(res / "Sound/BgMusic" / (std::string(m) + ".wav"), 2);
    for (const char* e : {"pay", "button"}) test::WriteSineWav(res / "Sound/Effect" / (std::string(e) + ".wav"), 1);
    test::WriteSineWav(res / "Sound/Voice/English/hello.wav", 1);
  }
  // Each playing sound is a child of the manager, named by its resource path without extension.
  // Children already destroyed but still listed are left out by the IsAlive check.
  int SoundObjects(const std::string& name) {
    int n = 0;
    AudioManager* m = AudioManager::Instance();
    for (Transform* t : m->transform().children())
      if (t->gameObject()->IsAlive() && t->gameObject()->name() == name) ++n;
    return n;
  }
};

TEST_F(AudioTest, MusicOffRemembersTheNameAndStartsItWhenTurnedOn) {
  AudioPlayer& ap = AudioPlayer::Instance();
  ap.setOnBgMusic(false);
  ap.PlayBgMusic("bgm_pk");
  // The request is remembered but nothing plays, so the current music is empty until the switch is
  // turned on.
  EXPECT_EQ(AudioManager::Instance()->CurrentMusic(), "");
  ap.setOnBgMusic(true);
  EXPECT_NE(AudioManager::Instance()->CurrentMusic().find("bgm_pk"), std::string::npos);
}

TEST_F(AudioTest, MusicLoopsAcrossItsEndAndOtherMusicSwitchesAtOnce) {
  AudioPlayer& ap = AudioPlayer::Instance();
  ap.PlayBgMusic("bgm_ui");
  AudioSource* music = AudioManager::Instance()->musicSource();
  const SoundId first = music->soundId();
  // Zero would mean that nothing plays, and the later comparisons of ids would then prove nothing.
  ASSERT_NE(first, 0u);
  h.Run(1.5);
  ap.PlayBgMusic("bgm_ui");
  EXPECT_EQ(music->soundId(), first) << "asking for the music that plays does not restart it";
  // Together with the 1.5 s above this passes the end of the 2 s clip.
  h.Run(1);
  EXPECT_TRUE(music->isPlaying()) << "2.5 s into a 2 s loop";
  EXPECT_EQ(music->soundId(), first) << "the loop goes on across its end, it is not started again";
  ap.PlayBgMusic("bgm_pk");
  EXPECT_NE(AudioManager::Instance()->CurrentMusic().find("bgm_pk"), std::string::npos);
  EXPECT_NE(AudioManager::Instance()->musicSource()->soundId(), first) << "other music starts at once";
}

TEST_F(AudioTest, SilentListenerCreatesNoSoundObjects) {
  AudioManager::Instance();
  // At volume zero an effect is skipped altogether instead of being played silently.
  h.world().Service<AudioDevice>().setListenerVolume(0);
  AudioPlayer::PlaySound("pay");
  EXPECT_EQ(SoundObjects("Sound/Effect/pay"), 0);
}

TEST_F(AudioTest, OverlappingEffectsStopOneAtATimeAndEndWithTheirClip) {
  AudioPlayer::PlaySound("pay");
  AudioPlayer::PlaySound("pay");
  EXPECT_EQ(SoundObjects("Sound/Effect/pay"), 2);
  // Stops one of the two running copies and leaves the other to finish.
  AudioPlayer::StopSound("pay");
  h.Frame();
  EXPECT_EQ(SoundObjects("Sound/Effect/pay"), 1);
  // The clip is 1 s long, so the remaining copy is done by now.
  h.Run(1.2);
  EXPECT_EQ(SoundObjects("Sound/Effect/pay"), 0) << "a one-shot removes itself after its clip";
}

TEST_F(AudioTest, VoiceNeverOverlapsItselfAndMissingSoundsAreLogged) {
  AudioPlayer& ap = AudioPlayer::Instance();
  ap.PlayVoice("hello");
  ap.PlayVoice("hello");
  // Both calls ask for the same line, and one sound object is left at the end.
  EXPECT_EQ(SoundObjects("Sound/Voice/English/hello"), 1);
  LogCapture log;
  AudioPlayer::PlaySound("nope");
  EXPECT_TRUE(log.Contains("Sound not found: Sound/Effect/nope"));
}

TEST_F(AudioTest, DelayedEffectStartsLater) {
  // The third argument is the delay, 0.5 s. The sound object exists from the start and waits,
  // which is why it can be looked up right away.
  AudioPlayer::PlaySound("button", 1, 0.5f);
  AudioSource* src = nullptr;
  for (Transform* t : AudioManager::Instance()->transform().children())
    if (t->gameObject()->name() == "Sound/Effect/button") src = t->gameObject()->GetComponent<AudioSource>();
  ASSERT_TRUE(src);
  h.Run(0.3);
  EXPECT_FALSE(src->isPlaying());
  // Now at 0.7 s, past the delay and inside the 1 s clip.
  h.Run(0.4);
  EXPECT_TRUE(src->isPlaying());
  // Now at 1.9 s. Delay and clip end together at 1.5 s, so the object has removed itself.
  h.Run(1.2);
  EXPECT_EQ(SoundObjects("Sound/Effect/button"), 0);
}

// ---- texts ----

class LanguageTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto res = dir / "res";
    Paths::SetResources(res.string());
    std::filesystem::create_directories(res / "Language");
    std::filesystem::create_directories(res / "Font");
    // Uses the game's real text table, so removing a key such as Rate Us or Claim from it breaks
    // these tests.
    std::filesystem::copy_file(std::string(BS_SOURCE_DIR) + "/content/text/UI_Language.json",
                               res / "Language/UI_Language.json");
    // Only the paths matter here, so the files hold no real font. French and German get none,
    // which makes them fall back to the English font.
    for (const char* f : {"English", "Russian", "ChineseSimplified", "ChineseTraditional", "Korean"})
      std::ofstream(res / "Font" / (std::string(f) + ".ttf")) << "font";
  }
  void TearDown() override {
    // The name is static, and without this the next test would start in the last language used
    // here.
    LanguageManager::SetSystemLanguageName("English");
    GameFixture::TearDown();
  }
};

TEST_F(LanguageTest, StartingLanguageFromTheSystem) {
  struct Case {
    const char* system;
    const char* language;
    const char* font;
    const char* voice;
  };
  // Japanese is not supported and plain Chinese does not say which script, so both become English.
  // Only the Chinese languages use the Chinese voice folder.
  const Case cases[] = {
      {"French", "French", "Font/English.ttf", "English/"},
      {"Japanese", "English", "Font/English.ttf", "English/"},
      {"Chinese", "English", "Font/English.ttf", "English/"},
      {"Russian", "Russian", "Font/Russian.ttf", "English/"},
      {"ChineseSimplified", "ChineseSimplified", "Font/ChineseSimplified.ttf", "Chinese/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    // The system language is read when the manager starts, so the old instance has to go before
    // each new name.
    LanguageManager::ResetForTests();
    LanguageManager::SetSystemLanguageName(c.system);
    LanguageManager& lm = LanguageManager::instance();
    EXPECT_EQ(lm.GetLanguageName(), c.language);
    EXPECT_NE(lm.GetFont().find(c.font), std::string::npos) << lm.GetFont();
    EXPECT_EQ(lm.GetVoiceFolder(), c.voice);
    EXPECT_FALSE(lm.GetTargetStr("Claim").empty());
  }
}

TEST_F(LanguageTest, SwitchingChangesTextsAndFontAtOnce) {
  LanguageManager::SetSystemLanguageName("English");
  LanguageManager& lm = LanguageManager::instance();
  const std::string english = lm.GetTargetStr("Rate Us");
  lm.setLangeuage("ChineseTraditional");
  EXPECT_NE(lm.GetTargetStr("Rate Us"), english);
  EXPECT_FALSE(lm.GetTargetStr("Rate Us").empty());
  EXPECT_NE(lm.GetFont().find("ChineseTraditional"), std::string::npos);
  EXPECT_EQ(lm.GetVoiceFolder(), "Chinese/");
  EXPECT_EQ(lm.GetTargetStr("no such key"), "");
  // The name is taken over as given while the texts stay ChineseTraditional; there is no fall back
  // to English.
  lm.setLangeuage("Klingon");
  EXPECT_EQ(lm.GetLanguageName(), "Klingon");
  EXPECT_NE(lm.GetTargetStr("Rate Us"), english) << "an unknown language keeps the texts";
}

// Labels built from a template follow the language by themselves, also while
// switched off, and a label fixed to one language never changes.
TEST_F(LanguageTest, LocalisedLabelsFollowTheLanguage) {
  RegisterUiComponents();
  // The label type must be known before the template is built, or its components could not be
  // created by name.
  RegisterLocalisedLabel();
  LanguageManager::SetSystemLanguageName("English");
  LanguageManager& lm = LanguageManager::instance();
  auto t = Template::Parse("labels.json", R"({"name":"page","children":[
      {"name":"follow","components":[{"type":"RectTransform"},{"type":"Text"},{"type":"LocalisedLabel","key":"Rate Us"}]},
      {"name":"hidden","active":false,"components":[{"type":"RectTransform"},{"type":"Text"},
        {"type":"LocalisedLabel","key":"Claim"}]},
      {"name":"own","components":[{"type":"RectTransform"},{"type":"Text"},
        {"type":"LocalisedLabel","key":"Language","language":"Korean"}]}]})");
  ASSERT_NE(t, nullptr);
  GameObject* page = Instantiate(h.world(), *t);
  ASSERT_NE(page, nullptr);
  auto text = [&](const char* path) { return page->Find(path)->GetComponent<Text>(); };
  EXPECT_EQ(text("follow")->text, lm.TextIn("English", "Rate Us"));
  // The current language is English, so the Korean text and font come from the label's own
  // setting.
  EXPECT_EQ(text("own")->text, lm.TextIn("Korean", "Language"));
  EXPECT_NE(text("own")->font.find("Font/Korean"), std::string::npos) << text("own")->font;

  struct Case {
    const char* language;
    // German has no font file in this fixture and therefore shows the English font.
    const char* font;
  } cases[] = {{"Russian", "Font/Russian"}, {"ChineseSimplified", "Font/ChineseSimplified"}, {"German", "Font/English"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    lm.setLangeuage(c.language);
    EXPECT_EQ(text("follow")->text, lm.TextIn(c.language, "Rate Us"));
    EXPECT_FALSE(text("follow")->text.empty());
    EXPECT_NE(text("follow")->font.find(c.font), std::string::npos) << text("follow")->font;
    EXPECT_EQ(text("own")->text, lm.TextIn("Korean", "Language"));
    EXPECT_NE(text("own")->font.find("Font/Korean"), std::string::npos);
  }
  // This label was inactive through all three switches, the last one to German. It must show
  // German as soon as it appears.
  page->Find("hidden")->SetActive(true);
  EXPECT_EQ(text("hidden")->text, lm.TextIn("German", "Claim"));

  // A destroyed label is dropped from the language's listeners.
  h.world().Destroy(page);
  // Lets the destruction finish. The switch after it has no check of its own: a listener left
  // behind would be called there on a destroyed label.
  h.Frame();
  lm.setLangeuage("English");
}

}  // namespace
}  // namespace bs
