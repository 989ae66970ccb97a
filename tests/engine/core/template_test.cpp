// Templates: building, bindings by name, and bad input that must not crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

class Clicker : public Component {
  BS_COMPONENT(Clicker)
 public:
  Event<> onClick;
  Event<int> onPick;
  void Update() override {}
};

class Screen : public Component {
  BS_COMPONENT(Screen)
 public:
  // Static so that the count can still be read after the component and its memory are gone. It
  // adds up over all tests in the process, so compare it with a value taken beforehand.
  static inline int allPlays = 0;
  int plays = 0;
  int lastPick = -1;
  std::string lastWord;
  void PlayBtnClick() {
    ++plays;
    ++allPlays;
  }
  void ItemClicked(int n) { lastPick = n; }
  void Say(std::string word, int n) {
    lastWord = word;
    lastPick = n;
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& reg = ComponentRegistry::Get();
    reg.Register<Clicker>([](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      auto& k = static_cast<Clicker&>(c);
      // The target can be elsewhere in the tree, even in an object not built yet, so the binding
      // is handed to the load context instead of being resolved here.
      if (j.contains("onClick")) ctx.BindLater(k.onClick, j["onClick"]);
      if (j.contains("onPick")) ctx.BindLater(k.onPick, j["onPick"]);
    });
    reg.Register<Screen>();
    BS_HANDLER(Screen, PlayBtnClick);
    BS_HANDLER(Screen, ItemClicked);
    BS_HANDLER(Screen, Say);
  }
  test::Harness h;
};

// An empty path means the root of the template and not the button itself: the Screen sits on UI,
// one level above the clickers. A binding may be a single object or a list, and may leave out the
// component, as onPick does.
TEST_F(TemplateTest, BindsEventsToHandlersByPathAndName) {
  auto t = Template::Parse("ui.json", R"({"name":"UI","components":[{"type":"Screen"}],"children":[
      {"name":"PlayBtn","position":[1,2,0],"scale":2,"components":[{"type":"Clicker",
        "onClick":{"path":"","component":"Screen","method":"PlayBtnClick"},
        "onPick":[{"path":"","method":"ItemClicked"}]}]},
      {"name":"Word","components":[{"type":"Clicker",
        "onClick":{"path":"","component":"Screen","method":"Say","args":["hi",7]}}]}]})");
  GameObject* ui = Instantiate(h.world(), t);
  ASSERT_TRUE(ui);
  auto* screen = ui->GetComponent<Screen>();
  auto* btn = ui->Find("PlayBtn")->GetComponent<Clicker>();
  EXPECT_EQ(ui->Find("PlayBtn")->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(ui->Find("PlayBtn")->transform().localScale(), (Vec3{2, 2, 2}));
  btn->onClick();
  btn->onClick();
  btn->onPick(3);
  EXPECT_EQ(screen->plays, 2);
  EXPECT_EQ(screen->lastPick, 3);
  // The call carries no arguments of its own; "hi" and 7 come from the binding's args, and the 7
  // replaces the 3 picked above.
  ui->Find("Word")->GetComponent<Clicker>()->onClick();
  EXPECT_EQ(screen->lastWord, "hi");
  EXPECT_EQ(screen->lastPick, 7);
}

TEST_F(TemplateTest, BoundHandlerOfADestroyedTargetIsSkipped) {
  auto t = Template::Parse("ui.json", R"({"name":"UI","children":[
      {"name":"Target","components":[{"type":"Screen"}]},
      {"name":"Btn","components":[{"type":"Clicker","onClick":{"path":"Target","method":"PlayBtnClick"}}]}]})");
  GameObject* ui = Instantiate(h.world(), t);
  auto* btn = ui->Find("Btn")->GetComponent<Clicker>();
  h.world().Destroy(ui->Find("Target"));
  // Lets the end of the frame carry the destruction out, so the click meets a target that is
  // really gone and not just marked.
  h.Frame();
  const int before = Screen::allPlays;
  btn->onClick();
  EXPECT_EQ(Screen::allPlays, before) << "a handler of a destroyed component must not run";
}

struct BadCase {
  const char* name;
  const char* json;
  const char* expectInLog;
  const char* mustStillExist;
};

// In each case B comes after the faulty part, so finding it shows that loading went on past the
// fault. The first two cases share one input, to check that the log names both the type and the
// path R/A.
TEST_F(TemplateTest, BadInputIsLoggedWithNamesAndTheRestLoads) {
  const BadCase cases[] = {
      {"unknown type", R"({"name":"R","children":[{"name":"A","components":[{"type":"NoSuchThing"}]},{"name":"B"}]})",
       "unknown component type NoSuchThing", "B"},
      {"unknown type path", R"({"name":"R","children":[{"name":"A","components":[{"type":"NoSuchThing"}]},{"name":"B"}]})",
       "R/A", "B"},
      {"unknown handler", R"({"name":"R","components":[{"type":"Screen"}],"children":[{"name":"Btn","components":[
          {"type":"Clicker","onClick":{"path":"","component":"Screen","method":"Nope"}}]},{"name":"B"}]})",
       "Screen.Nope", "B"},
      {"bad path", R"({"name":"R","children":[{"name":"Btn","components":[
          {"type":"Clicker","onClick":{"path":"missing/x","method":"PlayBtnClick"}}]},{"name":"B"}]})",
       "missing/x", "B"},
      {"bad property type", R"({"name":"R","children":[{"name":"A","position":"left"},{"name":"B"}]})",
       "R/A", "B"},
      // Values of the wrong JSON kind where the loader itself reads them.
      {"name not a text", R"({"name":"R","children":[{"name":5,"components":[{"type":"Screen"}]},{"name":"B"}]})",
       "name", "B"},
      {"type not a text", R"({"name":"R","children":[{"name":"A","components":[{"type":7}]},{"name":"B"}]})",
       "R/A", "B"},
      {"node not an object", R"({"name":"R","children":[42,{"name":"B"}]})", "R", "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so a line logged by an earlier one cannot satisfy the check. It
    // spans both Parse and Instantiate, whichever of them reports the fault.
    LogCapture log;
    auto t = Template::Parse(std::string(c.name) + ".json", c.json);
    // Values of the wrong kind are still valid JSON, so Parse must hand back a template for them.
    ASSERT_TRUE(t);
    GameObject* root = Instantiate(h.world(), t);
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.Contains(c.expectInLog)) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(root->Find(c.mustStillExist));
  }
}

// Text cut off before its end is refused whole, unlike the cases above, where a valid document has
// one bad part. A file that does not exist gives the same null result.
TEST_F(TemplateTest, MalformedJsonIsRefusedWithTheFileName) {
  LogCapture log;
  EXPECT_EQ(Template::Parse("broken.json", "{\"name\": \"x\", "), nullptr);
  EXPECT_TRUE(log.Contains("broken.json"));
  auto dir = std::filesystem::temp_directory_path() / "bs_template_test";
  std::filesystem::create_directories(dir);
  auto file = dir / "bad.json";
  std::ofstream(file) << "[1, 2";
  EXPECT_EQ(Template::Load(file.string()), nullptr);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_EQ(Template::Load((dir / "absent.json").string()), nullptr);
  EXPECT_TRUE(log.Contains("absent.json"));
  // An empty reference, which is what a failed Load hands on, gives a null object instead of a
  // crash.
  EXPECT_EQ(Instantiate(h.world(), TemplateRef{}), nullptr);
}

// The Clicker has no handlers registered and must be passed over without turning the result false.
// True means that some component has the handler, not that the arguments fit: with the argument
// missing, the last call still returns true and logs the fault.
TEST_F(TemplateTest, SendMessageCallsEveryComponentThatHasTheHandler) {
  GameObject* go = h.world().CreateObject("target");
  auto* a = go->AddComponent<Screen>();
  auto* b = go->AddComponent<Screen>();
  go->AddComponent<Clicker>();
  EXPECT_TRUE(SendMessage(*go, "ItemClicked", {5}));
  EXPECT_EQ(a->lastPick, 5);
  EXPECT_EQ(b->lastPick, 5);
  EXPECT_TRUE(SendMessage(*go, "ItemClicked", {2.0f})) << "numbers are converted";
  EXPECT_EQ(a->lastPick, 2);
  EXPECT_FALSE(SendMessage(*go, "NoSuchMethod"));
  LogCapture log;
  EXPECT_TRUE(SendMessage(*go, "ItemClicked"));
  EXPECT_TRUE(log.Contains("wants 1 arguments")) << "a missing argument is logged, not a crash";
}

}  // namespace
}  // namespace bs
