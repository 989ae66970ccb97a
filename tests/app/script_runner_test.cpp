// The play-script runner against the demo game: exit statuses, what each
// command does to the game, the state dump and closing the game.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/ui/ui.h"
#include "tests/app/app_fixture.h"

namespace bs::app {
namespace {

using test::DemoRun;
constexpr const char* kReady = "until-scene demo 3\n";

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

// Status 0 means the checks held, 1 that a check failed, 2 that the script itself could not be
// carried out. A script error outranks a failed check, whichever came first.
TEST(AppRunner, ExitStatusTellsChecksFromScriptErrors) {
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* printed;  // regex over what the runner printed ("" = nothing)
  };
  // Rows that must print nothing use "^$", since regex_search finds an empty pattern in any text.
  // A hidden object still exists: after Escape, Canvas/Help fails "expect absent". An unset pref
  // passes a check for 0 or for an empty word but fails one for 1. A missing object is found out
  // while the script runs, so an earlier failed check is still printed, whereas an unknown command
  // is reported before the wait above it starts.
  const Case cases[] = {
      {"every check holds", "tap Canvas/TapBtn\nexpect text Canvas/Count \"Taps: 1\"", 0, "^$"},
      {"failed text check", "tap Canvas/TapBtn\nexpect text Canvas/Count \"Taps: 2\"", 1,
       "^expect failed: line 3: text of Canvas/Count is \"Taps: 1\", expected \"Taps: 2\"\n$"},
      {"failed scene check", "expect scene battle", 1, "expect failed: line 2: scene is \"demo\", expected \"battle\""},
      {"missing object is a failed check", "expect inactive Canvas/Nope", 1, "line 2: inactive Canvas/Nope: no such object"},
      {"active object is not inactive", "expect inactive Canvas/TapBtn", 1, "Canvas/TapBtn is active, expected inactive"},
      {"a missing object is absent", "expect absent Canvas/Nope", 0, "^$"},
      {"an existing object is not absent", "key Escape\nexpect absent Canvas/Help", 1,
       "expect failed: line 3: Canvas/Help exists, expected no such object"},
      {"object without text", "expect text \"Main Camera\" x", 1, "Main Camera shows no text, expected \"x\""},
      {"missing pref", "expect pref Nothing 1", 1, "pref Nothing is not set, expected \"1\""},
      {"missing pref reads 0 or empty", "expect pref Nothing 0\nexpect pref Nothing \"\"", 0, "^$"},
      {"wrong pref", "tap Canvas/TapBtn\nexpect pref DemoTaps 5", 1, "pref DemoTaps is \"1\", expected \"5\""},
      {"scene never reached", "until-scene nowhere 0.5", 1,
       "expect failed: line 2: until-scene nowhere: not reached within 0.5 s \\(scene is \"demo\"\\)"},
      {"script error wins over a failed check", "expect scene x\ntap Canvas/Nope", 2,
       "expect failed: line 2:.*\nscript error: line 3: tap: no object at Canvas/Nope"},
      {"unknown command", "wait 1\nfly away", 2, "^script error: line 3: unknown command \"fly\"\n$"},
      {"too few words", "wait", 2, "line 2: usage: wait SECONDS"},
      {"too many words", "tap A B", 2, "line 2: usage: tap PATH"},
      {"not a number", "wait soon", 2, "line 2: wait: \"soon\" is not a number"},
      {"negative time", "wait -1", 2, "line 2: wait: -1 cannot be negative"},
      {"not a finite number", "tap-at inf 3", 2, "tap-at: \"inf\" is not a number"},
      {"unknown expectation", "expect colour A red", 2, "line 2: usage: expect scene NAME"},
      {"expectation with a missing word", "expect text Canvas/Count", 2, "line 2: usage: expect"},
      {"unknown key", "key Hyper", 2, "line 2: key: unknown key \"Hyper\""},
      {"release without a press", "release", 2, "line 2: release: no finger is down"},
      {"press twice", "press Canvas/TapBtn\npress Canvas/TapBtn", 2, "line 3: press: the finger is still down"},
      {"tap an inactive object", "key Escape\ntap Canvas/Help", 2, "line 3: tap: Canvas/Help is inactive"},
      {"tap something with no place on screen", "tap \"Main Camera\"", 2, "line 2: tap: Main Camera has nothing on screen"},
      {"tap an empty container", "tap Canvas/Nope/Deeper", 2, "no object at Canvas/Nope/Deeper"},
      {"type with no focused field", "type hello", 2, "line 2: type: no input field has the focus"},
      {"clock backwards", "clock -5", 2, "line 2: clock: -5 cannot be negative"},
      {"nothing after quit", "quit\nwait 1", 2, "line 3: nothing can follow quit"},
      {"adverts are not in this build", "ad finish", 2, "line 2: ad: no advert network in this build"},
      {"unwritable file", "state /proc/no/such/dir/state.json", 2, "line 2: state: cannot write"},
      {"shot in a world that draws nothing", "shot never.png", 2, "line 2: shot: there is no frame to capture"},
      {"quoting mistake", "type \"open", 2, "line 2: unterminated quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each row, because the expected tap counts start from zero.
    DemoRun run;
    EXPECT_EQ(run.Run(kReady + c.script), c.status);
    EXPECT_TRUE(std::regex_search(run.Printed(), std::regex(c.printed))) << run.Printed();
  }
}

TEST(AppRunner, EveryLineIsCheckedBeforeTheFirstRuns) {
  DemoRun run;
  EXPECT_EQ(run.Run("until-scene demo 3\ntap Canvas/TapBtn\nads rewarded on"), 2);
  EXPECT_FALSE(Prefs::Shared().HasKey("DemoTaps")) << "nothing may run before a bad line";
  EXPECT_EQ(run.world.time().frameCount, 0u);
}

TEST(AppRunner, FailedCheckDoesNotStopTheScript) {
  DemoRun run;
  EXPECT_EQ(run.Run("until-scene demo 3\nexpect text Canvas/Count \"Taps: 9\"\ntap Canvas/TapBtn\n"
                    "expect text Canvas/Count \"Taps: 1\"\nexpect scene nope"),
            1);
  // Both the check before the tap and the one after it must be reported, which shows that the
  // script went on to its last line.
  EXPECT_EQ(Count(run.Printed(), "expect failed:"), 2) << run.Printed();
  EXPECT_EQ(Prefs::Shared().GetInt("DemoTaps"), 1);
}

TEST(AppRunner, LaterFeaturesRegisterTheirCommands) {
  DemoRun run;
  ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages});
  std::vector<std::vector<std::string>> seen;
  // The two numbers are the fewest and the most words the command takes, and the text is its usage
  // line. The handler gets the runner as well as the parsed command, so it can report failures or
  // reach the world.
  r.AddCommand("ads", {2, 2, "ads KIND on|off", [&seen](ScriptRunner&, const ScriptCommand& c) {
                         seen.push_back(c.args);
                       }});
  r.AddCommand("sing", {1, 1, "sing SONG", [](ScriptRunner& runner, const ScriptCommand& c) {
                          if (c.args[0] != "la") runner.CheckFailed(c, "off key");
                        }});
  // Names match whole: registering "ads" does not make "ad" usable. The bad fifth line is found in
  // the check before running, so the four good lines above it have no effect either.
  EXPECT_EQ(r.RunText("ads rewarded off\nads \"banner\" on\nsing la\nsing do\nad close"), 2)
      << "the reserved \"ad\" stays an error";
  EXPECT_TRUE(seen.empty()) << "checked before running";
  EXPECT_NE(run.Printed().find("line 5: ad: no advert network"), std::string::npos) << run.Printed();

  // The same commands again in a fresh game, this time without the bad line, so that the handlers
  // do run.
  DemoRun again;
  ScriptRunner r2(again.world, DemoGameHooks(), {.messages = &again.messages});
  r2.AddCommand("ads", {2, 2, "ads KIND on|off", [&seen](ScriptRunner&, const ScriptCommand& c) {
                          seen.push_back(c.args);
                        }});
  r2.AddCommand("sing", {1, 1, "sing SONG", [](ScriptRunner& runner, const ScriptCommand& c) {
                           if (c.args[0] != "la") runner.CheckFailed(c, "off key");
                         }});
  EXPECT_EQ(r2.RunText("ads rewarded off\nads \"banner\" on\nsing la\nsing do"), 1);
  // The handler sees words after parsing: the quotes around banner are gone.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"rewarded", "off"}, {"banner", "on"}}));
  EXPECT_NE(again.Printed().find("expect failed: line 4: off key"), std::string::npos);
}

// A handler may go on using objects of the current scene after asking for another one, because the
// switch is put off until the handler is done. The next script line already sees the new scene.
TEST(AppRunner, ASceneChangeACommandCausesWaitsUntilTheCommandReturns) {
  DemoRun run;
  // A closeGame that does nothing leaves the world standing after the script, so the test can look
  // at it; the default closing would empty it.
  ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
  run.world.RegisterScene("elsewhere", [](World& w) { w.CreateObject("There"); });
  std::vector<std::string> seen;
  // Like "ad finish": the command ends something on screen whose listener changes the scene.
  r.AddCommand("leave", {0, 0, "leave", [&seen](ScriptRunner& runner, const ScriptCommand&) {
                           World& w = runner.world();
                           GameObject* canvas = w.FindByPath("Canvas");
                           // Taken before LoadScene so that the canvas's fate can be read from the
                           // token afterwards, without touching a pointer that might dangle.
                           const auto alive = canvas->AliveToken();
                           w.LoadScene("elsewhere");
                           seen.push_back(w.activeScene() + (*alive ? " with its canvas" : " without"));
                         }});
  ASSERT_EQ(r.RunText(std::string(kReady) + "leave\nexpect active There"), 0) << run.Printed();
  EXPECT_EQ(seen, std::vector<std::string>{"demo with its canvas"});
  EXPECT_EQ(run.world.activeScene(), "elsewhere");
}

TEST(AppRunner, GameTimeAndWallClockMoveTogetherAndClockJumpsAlone) {
  DemoRun run;
  ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
  // The waits add up to 3 seconds, or 180 frames at 60 a second. The clock command adds its 90
  // seconds to the wall clock alone, so that one moves 93 seconds, from 12:00:00 to 12:01:33.
  ASSERT_EQ(r.RunText("wait 2.5\nclock +90\nwait 0.5"), 0);
  EXPECT_EQ(run.world.time().frameCount, 180u);
  EXPECT_NEAR(run.world.time().time, 3.0, 1e-4);
  const nlohmann::json s = r.State();
  EXPECT_EQ(s["now"], "2026/01/01 12:01:33");
}

TEST(AppRunner, UntilSceneStopsOnTheFrameTheSceneIsBuilt) {
  DemoRun run;
  ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
  ASSERT_EQ(r.RunText("expect scene title\nuntil-scene demo 5"), 0) << run.Printed();
  // The title hands over after one second: not a frame is wasted waiting.
  EXPECT_NEAR(run.world.time().time, 1.0, 2.5 / 60);
}

TEST(AppRunner, SceneHookDecidesWhatTheGameSceneIs) {
  DemoRun run;
  GameHooks hooks = DemoGameHooks();
  // With this hook, both expect scene and until-scene compare against its answer instead of the
  // world's scene name. That is why the script cannot begin with kReady, which waits for "demo".
  hooks.sceneName = [&run] { return run.world.activeScene() == "demo" ? std::string("dressup") : std::string("loading"); };
  EXPECT_EQ(run.Run("expect scene loading\nuntil-scene dressup 3\nexpect scene dressup", hooks), 0) << run.Printed();
}

TEST(AppRunner, TouchesLandWhereThePlayerWouldTouch) {
  struct Case {
    const char* name;
    Vec2 screen;
    std::string script;
    std::vector<std::pair<std::string, std::string>> texts;
  };
  // Script coordinates are in 1280 x 720 reference pixels with y downwards, whatever the window's
  // size, while the knob reports its place from the centre with y upwards. In the press row the
  // finger ends at 250, 500, which gives 250 - 640 = -390 and 360 - 500 = -140. In the drag row
  // -100 therefore moves the knob up, and the half-size window does not halve the distance.
  const Case cases[] = {
      {"tap-at in reference pixels", {1280, 720}, "tap-at 640 200\ntap-at 100 200",
       {{"Canvas/Count", "Taps: 1"}}},
      {"tap-at on a half-size window", {640, 360}, "tap-at 640 200\ntap-at 700 250", {{"Canvas/Count", "Taps: 2"}}},
      {"tap-at on a 4:3 window", {1024, 768}, "tap-at 640 200", {{"Canvas/Count", "Taps: 1"}}},
      {"tap on a small window", {640, 360}, "tap Canvas/TapBtn", {{"Canvas/Count", "Taps: 1"}}},
      {"a sprite, and a figure made of sprites", {1280, 720}, "tap Game/star\ntap Game",
       {{"Canvas/Stars", "Stars: 2"}, {"Canvas/Count", "Taps: 0"}}},
      {"drag in reference pixels on a small window", {640, 360}, "drag Canvas/Knob 200 -100 0.25",
       {{"Canvas/KnobInfo", "Knob at -200, -140"}}},
      {"press, move and release", {1280, 720}, "press Canvas/Knob\nmove-to 300 480\nmove-to 250 500\nrelease",
       {{"Canvas/KnobInfo", "Knob at -390, -140"}}},
      {"typing ends the edit", {1280, 720}, "tap Canvas/Name\ntype \"Lu Lu\"",
       {{"Canvas/Name", "Lu Lu"}, {"Canvas/Greeting", "Hello, Lu Lu!"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoRun run(c.screen);
    ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
    ASSERT_EQ(r.RunText(kReady + c.script), 0) << run.Printed();
    for (const auto& [path, text] : c.texts) {
      GameObject* go = run.world.FindByPath(path);
      ASSERT_NE(go, nullptr) << path;
      // The text may sit on the named object or on a child of it, so a row can name the control
      // itself.
      const Text* t = go->GetComponentInChildren<Text>(true);
      ASSERT_NE(t, nullptr) << path;
      EXPECT_EQ(t->text, text) << path;
    }
    // Each gesture must lift its finger again, or a later press would be refused.
    EXPECT_FALSE(r.pointerHeld());
  }
}

TEST(AppRunner, KeysUseTheDesktopNames) {
  // A probe that notes every key going down.
  struct Case {
    std::string key;
    std::string desktop;
  };
  // Scripts may use a letter in either case and short names: "a" becomes "A", "Back" becomes "AC
  // Back", and "Enter" is the same key as "Return".
  const Case cases[] = {{"Escape", "Escape"}, {"a", "A"}, {"Z", "Z"}, {"7", "7"}, {"Back", "AC Back"},
                        {"Return", "Return"}, {"Enter", "Return"}, {"F12", "F12"}};
  for (const Case& c : cases) {
    DemoRun run;
    std::vector<std::string> down;
    // Looks at the key on each frame. The frame it goes down adds its name, and a further frame
    // with it still down adds "held", so a list of exactly one name proves a press of a single
    // frame.
    run.world.AddSystem(Phase::Animate, 0, [&down, &c](World& w) {
      if (w.input().KeyDown(c.desktop)) down.push_back(c.desktop);
      if (w.input().KeyHeld(c.desktop) && !w.input().KeyDown(c.desktop)) down.push_back("held");
    });
    ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
    ASSERT_EQ(r.RunText("key " + c.key), 0) << c.key << run.Printed();
    EXPECT_EQ(down, std::vector<std::string>{c.desktop}) << c.key << ": pressed once, released after one frame";
  }
}

TEST(AppRunner, QuitClosesTheGameSoItSaves) {
  // An explicit quit and simply running out of lines must close the game in the same way.
  for (const char* ending : {"quit\n", ""}) {
    SCOPED_TRACE(*ending ? "quit" : "end of script");
    DemoRun run;
    ASSERT_EQ(run.Run(std::string(kReady) + "clock +60\n" + ending), 0) << run.Printed();
    EXPECT_TRUE(run.world.AllObjects().empty());
    // The demo notes the wall-clock time when it is destroyed.
    const std::string closed = Prefs::Shared().GetString("DemoClosedAt");
    // The first 17 characters reach up to the minutes. The clock jump of 60 seconds brings the
    // time to 12:01, and the seconds are left out because they depend on how long the title scene
    // ran.
    EXPECT_EQ(closed.substr(0, 17), "2026/01/01 12:01:") << closed;
  }
}

TEST(AppRunner, WindowClosedUnderTheScriptIsNotASuccess) {
  DemoRun run;
  int frames = 0;
  RunnerSettings s;
  // Returning false tells the runner that the window is gone. Calls 1 to 9 return true and the
  // tenth false, so the 5 second wait is cut off after 10 frames.
  s.afterFrame = [&frames] { return ++frames < 10; };
  // No check has failed by then, yet the status is 2: a script that was cut short has not shown
  // that its remaining checks hold.
  EXPECT_EQ(run.Run("wait 5\nexpect scene demo", DemoGameHooks(), s), 2);
  EXPECT_EQ(frames, 10);
  EXPECT_NE(run.Printed().find("the window was closed before the script ended"), std::string::npos);
}

}  // namespace
}  // namespace bs::app
