// The state dump: valid JSON with every field, the objects of the loaded
// scenes by path, and what the game hook adds.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/app/app_fixture.h"

namespace bs::app {
namespace {

using nlohmann::json;
using test::DemoRun;

// Takes the path of a dump that a script has already written; the parsed copy no longer depends on
// the file.
json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);  // throws (failing the test) on anything but valid JSON
}

// Returns a pointer into `state`, so the caller's json must outlive it. A path that no object has
// gives null, which is why the tests assert on some results before reading their fields.
const json* ObjectAt(const json& state, const std::string& path) {
  for (const json& o : state["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

TEST(AppState, DumpHoldsEveryFieldAndEveryObject) {
  DemoRun run;
  const auto file = run.dir / "out" / "state.json";
  // One tap on TapBtn accounts for both the DemoTaps value of 1 and the text "Taps: 1" below; the
  // tap on LinkBtn accounts for the single entry in `opened`.
  ASSERT_EQ(run.Run("until-scene demo 3\ntap Canvas/TapBtn\ntap Canvas/LinkBtn\nkey Escape\nstate \"" +
                    file.string() + "\""),
            0)
      << run.Printed();
  const json s = ReadJson(file);
  for (const char* key : {"scene", "time", "now", "prefs", "wardrobe", "currentDress", "objects", "audio", "opened", "log"})
    EXPECT_TRUE(s.contains(key)) << key;
  EXPECT_EQ(s["scene"], "demo");
  EXPECT_GT(s["time"].get<double>(), 1.0);
  // Sixteen characters reach exactly to the minutes, so the seconds that pass while the script
  // runs do not matter.
  EXPECT_EQ(s["now"].get<std::string>().substr(0, 16), "2026/01/01 12:00");
  // Compares the whole object, so a stray extra preference fails here as surely as a wrong count.
  EXPECT_EQ(s["prefs"], (json{{"DemoTaps", 1}}));
  EXPECT_TRUE(s["wardrobe"].is_null());
  EXPECT_TRUE(s["currentDress"].is_null());
  EXPECT_EQ(s["audio"], (json{{"music", nullptr}, {"sounds", json::array()}}));
  EXPECT_EQ(s["opened"], (json{kDemoLink}));

  // Every object of the scene, with the title scene's objects gone.
  std::set<std::string> paths;
  for (const json& o : s["objects"]) {
    ASSERT_TRUE(o["path"].is_string());
    ASSERT_TRUE(o["active"].is_boolean());
    paths.insert(o["path"]);
  }
  for (const char* p : {"Main Camera", "Game", "Game/star", "Canvas", "Canvas/TapBtn", "Canvas/TapBtn/Label",
                        "Canvas/Count", "Canvas/Name", "Canvas/Name/Text", "Canvas/Knob", "Canvas/Help"})
    EXPECT_TRUE(paths.count(p)) << p;
  EXPECT_FALSE(paths.count("Canvas/Title"));
  // The set drops repeated paths, so the sizes match only when no two objects share one.
  EXPECT_EQ(paths.size(), s["objects"].size()) << "each object once";

  const json* btn = ObjectAt(s, "Canvas/TapBtn");
  ASSERT_TRUE(btn);
  EXPECT_EQ((*btn)["screenRect"], (json{480, 140, 320, 120}));
  EXPECT_EQ((*ObjectAt(s, "Canvas/Count"))["text"], "Taps: 1");
  EXPECT_EQ((*ObjectAt(s, "Canvas/Help"))["active"], false);
  const json* star = ObjectAt(s, "Game/star");
  ASSERT_TRUE(star);
  EXPECT_EQ((*star)["sprite"], "demo_star");
  // 96 px sprite at (-4.5, -1.5) world units under a 3.6-high camera.
  EXPECT_EQ((*star)["screenRect"][0].get<float>(), 142.f);
  // On the 1280x720 screen a world unit is 100 px, which puts the centre at 640 - 450 = 190 and
  // 360 + 150 = 510. Taking off half of 96 px gives the corner, 142 and 462.
  EXPECT_EQ((*star)["screenRect"][1].get<float>(), 462.f);

  // Each component's declared template fields, in the template's form.
  const json* count = ObjectAt(s, "Canvas/Count");
  ASSERT_TRUE((*count)["components"].is_array());
  const json* text = nullptr;
  for (const json& c : (*count)["components"])
    if (c["type"] == "Text") text = &c;
  ASSERT_TRUE(text);
  EXPECT_EQ((*text)["text"], "Taps: 1");
  EXPECT_TRUE((*text)["fontSize"].is_number_integer());
  EXPECT_TRUE((*text)["alignment"].is_string());
}

TEST(AppState, LogShowsTheLastTwoHundredLines) {
  DemoRun run;
  ScriptRunner r(run.world, DemoGameHooks(), {.messages = &run.messages, .closeGame = [](World&) {}});
  for (int i = 0; i < 250; ++i) Log("line " + std::to_string(i));
  const json s = r.State();
  ASSERT_EQ(s["log"].size(), 200u);
  EXPECT_EQ(s["log"].front(), "line 50");
  EXPECT_EQ(s["log"].back(), "line 249");
}

TEST(AppState, GameHookFillsItsFields) {
  DemoRun run;
  GameHooks hooks = DemoGameHooks();
  // The hook writes straight into the dump. It sets only the music inside `audio`, and the check
  // on `sounds` below shows that the rest of that object survives.
  hooks.describe = [](json& s) {
    s["wardrobe"] = json::array({{{"hasDressed", true}}});
    s["currentDress"] = 2;
    s["audio"]["music"] = "bgm_dress";
  };
  hooks.sceneName = [] { return std::string("dressup"); };
  ScriptRunner r(run.world, hooks, {.messages = &run.messages, .closeGame = [](World&) {}});
  // The non-ASCII letter also tests the encoding: dump() throws on text that is not valid UTF-8.
  Prefs::Shared().SetString("Name", "Zoë");
  const json s = r.State();
  EXPECT_EQ(s["scene"], "dressup");
  EXPECT_EQ(s["wardrobe"][0]["hasDressed"], true);
  EXPECT_EQ(s["currentDress"], 2);
  EXPECT_EQ(s["audio"]["music"], "bgm_dress");
  EXPECT_EQ(s["audio"]["sounds"], json::array());
  EXPECT_EQ(s["prefs"]["Name"], "Zoë");
  // Still valid JSON once written (text and numbers keep their types).
  const json back = json::parse(s.dump());
  EXPECT_EQ(back, s);
}

}  // namespace
}  // namespace bs::app
