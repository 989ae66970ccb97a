// The pop-up page manager: pages placed under the caller's canvas, effects
// removed after 2 seconds, the touch sparkle, and when the rating prompt opens.
#include "menus/ui_manager.h"

#include <fstream>

#include "core/game_manager.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/particles.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "menus/menus_setup.h"
#include "tests/core/bundle_fixture.h"

namespace bs {

// Stand-ins for the page controllers (the real pages are their own features).
class TestPage final : public Component {
  // Has no behaviour of its own. It gives the typed Show calls a component to find on the page and
  // hand back.
  BS_COMPONENT(TestPage)
};
// Stands in for the gate's controller and records what the manager had done to the page at the
// moment it asked for the texts.
class TestGate final : public Component {
  BS_COMPONENT(TestGate)
 public:
  // Parent and active state are noted during the call because the gate is moved under the canvas
  // afterwards, when its root state can no longer be seen.
  void RefreshText() {
    ++refreshed;
    refreshedAtRoot = transform().parent() == nullptr;
    activeWhenRefreshed = gameObject().activeSelf();
  }
  int refreshed = 0;
  bool refreshedAtRoot = false;
  bool activeWhenRefreshed = false;
};

namespace {

using test::BundleFixture;

// A full-screen page template as the art team makes them, deliberately left
// off-place (scaled, shifted, inset, deeper, inactive) so placement shows.
std::string PageJson(const std::string& rootName, const std::string& controller, bool withImage = false) {
  // With a centred pivot these values put the offsets at (50, 10) and (10, -50), so a page that
  // was not stretched cannot pass the zero checks. An empty controller name leaves the component
  // out.
  nlohmann::json comps = nlohmann::json::array();
  comps.push_back({{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                   {"anchoredPosition", {30, -20}}, {"sizeDelta", {-40, -60}}});
  if (!controller.empty()) comps.push_back({{"type", controller}});
  if (withImage) comps.push_back({{"type", "Image"}, {"color", "#ffffff"}});
  // The root name is separate from the template's name in the bundle, so a test can tell whether a
  // copy was renamed or kept the name it came with.
  nlohmann::json j = {{"name", rootName}, {"active", false}, {"position", {0, 0, 5}},
                      {"scale", {2, 2, 1}}, {"components", comps}};
  return j.dump();
}

// SetUp only prepares the registry, the manager and the resource path. Tests that need pages then
// call StartWithPages, and those that need effects also write them with WriteEffect.
class UIManagerTest : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    // The component registry outlives a single test, so the types are registered once for the
    // whole run.
    static bool registered = false;
    if (!registered) {
      registered = true;
      RegisterUiComponents();
      RegisterAnimComponents();
      ComponentRegistry::Get().Register<TestPage>();
      ComponentRegistry::Get().Register<TestGate>();
    }
    // Starts each test with a new manager, without the visit count or back actions of the one
    // before.
    Singleton<UIManager>::ResetForTests();
    resources = dir / "res";
    Paths::SetResources(resources.string());
  }
  void TearDown() override {
    // Both hooks are static on GameManager and would outlive the test, so they are emptied before
    // the manager and the world go.
    GameManager::SetTouchSparkle({});
    GameManager::SetBackKey({});
    Singleton<UIManager>::ResetForTests();
    BundleFixture::TearDown();
  }

  // Common bundle with every page but "TipPage".
  void StartWithPages() {
    // Root names differ from template names on purpose. A copy named "ADPage" was renamed, while
    // one named "GateRoot" kept its own name.
    WriteTemplates("Prefabs/commonprefabs.ab",
                   {{"ADPage", PageJson("adroot", "TestPage")},
                    {"CoinPage", PageJson("coinroot", "TestPage")},
                    {"RewardPage", PageJson("rewardroot", "TestPage")},
                    {"LevelUPPage", PageJson("levelroot", "TestPage")},
                    {"PhotoPage", PageJson("photoroot", "TestPage")},
                    {"dailybonus", PageJson("dailyroot", "TestPage")},
                    {"Evalute", PageJson("evaluteroot", "TestPage")},
                    {"GameSetting", PageJson("SettingRoot", "TestPage")},
                    {"ParentalGate", PageJson("GateRoot", "TestGate")},
                    {"shotEffect", PageJson("flashroot", "", true)}});
    WriteCatalogue({{"Common", {"Prefabs/commonprefabs.ab"}}});
    // The bundle and catalogue are written before the manager starts. The assertion ends this
    // helper before a canvas is made if the start fails.
    ASSERT_NE(StartManager(), nullptr);
    GameObject* c = h.world().CreateObject("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    canvas = &c->transform();
  }

  // Writes a minimal emitter under the resource path, so that "Particle/Prefab/" plus the name,
  // without the extension, finds it.
  void WriteEffect(const std::string& name) {
    std::filesystem::create_directories(resources / "Particle" / "Prefab");
    std::ofstream(resources / "Particle" / "Prefab" / (name + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "ParticleEmitter", "rate": 5}]})";
  }

  // Counts objects over the whole world, so a stray copy left at the root is noticed as well as
  // one under the canvas.
  std::size_t ObjectCount() { return h.world().AllObjects().size(); }

  UIManager& ui() { return UIManager::Instance(); }
  std::filesystem::path resources;
  Transform* canvas = nullptr;
};

// One row for each call that returns something. Wrapping them in the same function type lets the
// placement test and the missing-canvas test share the list.
struct PageCase {
  const char* op;
  std::function<GameObject*(UIManager&, Transform*)> open;
  const char* name;    // name the copy gets
  // False for the gate and the settings page, which are stretched but keep the template's depth of
  // 5.
  bool resetAnchored;  // anchored 3D position zeroed
};

// ShowPhotoPage returns nothing and ShowTipPage has no template here, so both are tested apart
// from this table.
std::vector<PageCase> PageCases() {
  // Turns the typed controller into its object and passes null through, so a call that opened
  // nothing stays null in the table.
  auto page = [](Component* c) { return c ? &c->gameObject() : nullptr; };
  return {
      {"ShowADPage", [=](UIManager& u, Transform* t) { return page(u.ShowADPage<TestPage>(t)); }, "ADPage", true},
      {"ShowCoinPage", [=](UIManager& u, Transform* t) { return page(u.ShowCoinPage<TestPage>(t)); }, "CoinPage", true},
      {"ShowGameRewadPage", [=](UIManager& u, Transform* t) { return page(u.ShowGameRewadPage<TestPage>(t)); },
       "RewardPage", true},
      {"ShowLevelupPage", [=](UIManager& u, Transform* t) { return page(u.ShowLevelupPage<TestPage>(t)); },
       "LevelUPPage", true},
      {"ShowParentalGate", [=](UIManager& u, Transform* t) { return page(u.ShowParentalGate<TestGate>(t)); },
       "GateRoot", false},
      {"ShowDaily", [](UIManager& u, Transform* t) { return u.ShowDaily(t); }, "dailybonus", true},
      {"ShowEvalute", [](UIManager& u, Transform* t) { return u.ShowEvalute(t); }, "Evalute", true},
      {"ShowGameSetting", [](UIManager& u, Transform* t) { return u.ShowGameSetting(t); }, "SettingRoot", false},
  };
}

TEST_F(UIManagerTest, PagesAreNamedAndStretchedOverTheCanvas) {
  StartWithPages();
  for (const PageCase& c : PageCases()) {
    SCOPED_TRACE(c.op);
    GameObject* page = c.open(ui(), canvas);
    ASSERT_NE(page, nullptr) << "the controller is handed back";
    EXPECT_EQ(page->name(), c.name);
    EXPECT_EQ(page->transform().parent(), canvas);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(page->transform().localScale(), Vec3(1, 1, 1));
    auto* rect = page->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Both offsets at zero with the anchors in the corners mean that the page covers its parent
    // exactly, whatever the canvas size.
    EXPECT_EQ(rect->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Vec2(0, 0));
    // The template lies at depth 5. Pages whose anchored position is reset end at 0, and the
    // others must still show 5.
    EXPECT_FLOAT_EQ(page->transform().localPosition().z, c.resetAnchored ? 0.f : 5.f);
    // Removed at once, not at the end of a frame, so the next page is opened on an empty canvas.
    h.world().DestroyImmediate(page);
  }
  // Photo page returns nothing; still placed the same way.
  ui().ShowPhotoPage(canvas);
  GameObject* photo = canvas->Find("PhotoPage") ? canvas->Find("PhotoPage")->gameObject() : nullptr;
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->GetComponent<RectTransform>()->offsetMax(), Vec2(0, 0));
}

TEST_F(UIManagerTest, CallingTwiceOpensTwoCopies) {
  StartWithPages();
  ui().ShowCoinPage<TestPage>(canvas);
  ui().ShowCoinPage<TestPage>(canvas);
  EXPECT_EQ(canvas->childCount(), 2);
}

TEST_F(UIManagerTest, MissingCanvasOrTemplateCreatesNothing) {
  StartWithPages();
  // The count is taken after the canvas exists, so any difference later is something a Show call
  // created.
  const std::size_t before = ObjectCount();
  for (const PageCase& c : PageCases()) {
    SCOPED_TRACE(c.op);
    // Every template in the table exists, so the null canvas is the only reason for these calls to
    // return nothing.
    EXPECT_EQ(c.open(ui(), nullptr), nullptr);
  }
  ui().ShowPhotoPage(nullptr);
  ui().ShowShotEffect(nullptr);
  EXPECT_EQ(ObjectCount(), before);

  LogCapture log;
  // Here the canvas is valid and the template is the missing part, so the call must return null,
  // write the log line and leave the canvas empty.
  EXPECT_EQ(ui().ShowTipPage<TestPage>(canvas), nullptr);
  EXPECT_TRUE(log.Contains("找不到Common中TipPage"));
  EXPECT_EQ(ObjectCount(), before);
  EXPECT_EQ(canvas->childCount(), 0);
}

TEST_F(UIManagerTest, ParentalGateRefreshesItsTextsBeforeItIsPlaced) {
  StartWithPages();
  TestGate* gate = ui().ShowParentalGate<TestGate>(canvas);
  ASSERT_NE(gate, nullptr);
  // Exactly one refresh, so a second one after placing would fail too.
  EXPECT_EQ(gate->refreshed, 1);
  EXPECT_TRUE(gate->refreshedAtRoot);
  // The template is stored inactive, so the manager must have activated the copy before asking it
  // to refresh.
  EXPECT_TRUE(gate->activeWhenRefreshed);
  EXPECT_EQ(gate->transform().parent(), canvas);
}

TEST_F(UIManagerTest, ShotEffectFadesOutInHalfASecondAndGoes) {
  StartWithPages();
  ui().ShowShotEffect(canvas);
  Transform* flash = canvas->Find("shotEffect");
  ASSERT_NE(flash, nullptr);
  auto* image = flash->gameObject()->GetComponent<UiImage>();
  h.Run(0.25);
  // Halfway through, the flash must be neither untouched nor gone. The wide bounds accept an
  // uneven fade as well as a linear one, which would be near 0.5.
  EXPECT_GT(image->color.a, 0.05f);
  EXPECT_LT(image->color.a, 0.95f);
  // The total is now 0.55 seconds, just past the end of the fade, and the object itself must be
  // gone, not merely transparent.
  h.Run(0.3);
  EXPECT_EQ(canvas->Find("shotEffect"), nullptr);
}

TEST_F(UIManagerTest, EffectsGoTwoSecondsAfterTheyWereShown) {
  StartWithPages();
  WriteEffect("BlinHeart");
  GameObject* holder = h.world().CreateObject("holder");
  // The holder is moved away from the origin so that local and world positions differ. The effect
  // is expected at (1, 2, 0) in the holder's space, which is (4, 2, 0) in the world.
  holder->transform().setLocalPosition({3, 0, 0});
  GameObject* fx = ui().ShowParticle3D(&holder->transform(), 1, 2, 0, "Particle/Prefab/BlinHeart");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &holder->transform());
  EXPECT_EQ(fx->transform().localPosition(), Vec3(1, 2, 0));
  EXPECT_NE(fx->GetComponent<ParticleEmitter>(), nullptr);
  // The reference turns null when the object is destroyed, so it can be asked after the removal,
  // when the plain pointer may no longer be used.
  Ref<GameObject> ref(fx);
  // The runs end at 1.9 and 2.05 seconds, on either side of the two-second limit.
  h.Run(1.9);
  EXPECT_TRUE(ref.get());
  h.Run(0.15);
  EXPECT_FALSE(ref.get());

  // Each call makes its own copy; one whose parent went first is no trouble.
  GameObject* a = ui().ShowParticle3D(&holder->transform(), 0, 0, 0, "Particle/Prefab/BlinHeart");
  GameObject* b = ui().ShowParticle3D(nullptr, 0, 0, 0, "Particle/Prefab/BlinHeart");
  ASSERT_TRUE(a && b && a != b);
  Ref<GameObject> rb(b);
  // Takes the first effect away with its parent while its own removal is still pending. That
  // removal must then find nothing to do, and the second effect, which has no parent, must still
  // go on time.
  h.world().Destroy(holder);
  h.Run(2.1);
  EXPECT_FALSE(rb.get());
}

TEST_F(UIManagerTest, AnEffectAskedForOnAPageGoesToTheWorldPointUnderIt) {
  StartWithPages();
  WriteEffect("BlinHeart");
  // Fixes the screen's middle at (640, 360), the point from which the expected position below is
  // worked out.
  h.world().setScreenSize({1280, 720});
  h.world().CreateObject("Main Camera")->AddComponent<Camera>();
  GameObject* c = h.world().CreateObject("Canvas");
  c->AddComponent<RectTransform>();
  c->AddComponent<Canvas>();
  // The page sits under a canvas, unlike the plain holder in the test above, and that is the case
  // in which the effect goes to the scene's root.
  GameObject* page = CreateUiObject(h.world(), "page", &c->transform());
  page->GetComponent<RectTransform>()->anchoredPosition = {300, -100};
  h.Frame();
  GameObject* fx = ui().ShowParticle3D(&page->transform(), 40, 20, 0, "Particle/Prefab/BlinHeart");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), nullptr) << "at the scene's root, drawn over the UI";
  // Page point (40, 20) from the page's pivot at (300, -100) from the screen's middle.
  const Vec3 want = Camera::Main(h.world())->ScreenToWorld({640 + 340, 360 - (-80)});
  EXPECT_NEAR(fx->transform().position().x, want.x, 1e-3);
  EXPECT_NEAR(fx->transform().position().y, want.y, 1e-3);
  EXPECT_EQ(fx->transform().localScale(), Vec3(1, 1, 1)) << "sized in world units, as every effect";
  Ref<GameObject> ref(fx);
  h.Run(2.1);
  EXPECT_FALSE(ref.get()) << "still removed after 2 seconds";
}

TEST_F(UIManagerTest, MissingEffectIsLoggedOnceAndShowsNothing) {
  StartWithPages();
  LogCapture log;
  const std::size_t before = ObjectCount();
  EXPECT_EQ(ui().ShowParticle3D(nullptr, 0, 0, 0, "Particle/Prefab/none"), nullptr);
  // The same path is asked for again, so the second failure must be as quiet as the log count
  // below demands.
  EXPECT_EQ(ui().ShowParticle3D(nullptr, 0, 0, 0, "Particle/Prefab/none"), nullptr);
  EXPECT_EQ(ObjectCount(), before);
  int lines = 0;
  // Each comparison adds 1 for a line that names the effect and 0 otherwise, so unrelated log
  // lines do not disturb the count.
  for (const auto& l : log.lines()) lines += l.find("particle effect Particle/Prefab/none") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(UIManagerTest, TouchSparkleAppearsWhereATouchBegins) {
  StartWithPages();
  WriteEffect("BlinUI");
  // Connects the manager to the GameManager hooks. The touch reaches the sparkle through
  // GameManager, so the test needs both this call and the object created below.
  InstallMenus();
  h.world().setScreenSize({1280, 720});
  h.world().CreateObject("GameManager")->AddComponent<GameManager>();
  h.world().CreateObject("Main Camera")->AddComponent<Camera>();
  // Looks only at root objects, so it also requires that the sparkle is not placed under another
  // object.
  auto sparkles = [&] {
    std::vector<GameObject*> out;
    for (GameObject* go : h.world().Roots())
      if (go->name() == "BlinUI") out.push_back(go);
    return out;
  };
  h.Press({1280, 360});  // right edge, middle height
  auto now = sparkles();
  ASSERT_EQ(now.size(), 1u);
  const Vec3 p = now[0]->transform().position();
  const Vec3 want = Camera::Main(h.world())->ScreenToWorld({1280, 360});
  EXPECT_NEAR(p.x, want.x, 1e-4);
  EXPECT_NEAR(p.y, want.y, 1e-4);
  // The expected point comes from the same camera conversion, so this separate check makes sure
  // the result is not simply the middle of the view.
  EXPECT_GT(p.x, 1.0f) << "right of the centre";
  EXPECT_FLOAT_EQ(p.z, 0);
  h.Run(0.5);  // held: no more sparkles
  EXPECT_EQ(sparkles().size(), 1u);
  h.Release();
  // The sparkle was already half a second old, so after this run it is past its two seconds.
  h.Run(2);
  EXPECT_TRUE(sparkles().empty());
}

// ---- the back key ----

TEST_F(UIManagerTest, BackKeyClosesTheTopmostOpenPageOnly) {
  StartWithPages();
  InstallMenus();
  h.world().CreateObject("GameManager")->AddComponent<GameManager>();
  std::vector<std::string> closed;
  // Opens a bare page and registers its back action. The action records the name and destroys the
  // page, as a real page closes itself.
  auto open = [&](const char* name) {
    GameObject* page = h.world().CreateObject(name);
    Component* c = page->AddComponent<TestPage>();
    // The list is captured by reference because all the pages write to the same one. The page
    // pointer and name are copied, since they end with this call.
    ui().AddBackAction(*c, [&closed, page, name] {
      closed.push_back(name);
      page->world().Destroy(page);
    });
    return page;
  };
  // The key is released and a second frame run, so the next press counts as a new one and a page
  // destroyed by this press is gone.
  auto back = [&](const char* key) {
    h.input().InjectKey(key, true);
    h.Frame();
    h.input().InjectKey(key, false);
    h.Frame();
  };

  back("Escape");
  EXPECT_TRUE(closed.empty()) << "nothing open: nothing happens";
  EXPECT_FALSE(ui().BackPressed());

  // Opened in the order settings, hidden, gate. With the middle page switched off, the presses
  // close gate and then settings. The skipped page keeps its action and closes once it is visible
  // again.
  open("settings");
  GameObject* hidden = open("hidden");
  open("gate");
  hidden->SetActive(false);  // a page the player cannot see is not on top
  back("Escape");
  EXPECT_EQ(closed, std::vector<std::string>{"gate"}) << "one press closes one page";
  back("AC Back");  // a phone's Back
  EXPECT_EQ(closed, (std::vector<std::string>{"gate", "settings"}));
  back("Escape");
  EXPECT_EQ(closed.size(), 2u) << "the hidden page stays";
  hidden->SetActive(true);
  back("Escape");
  EXPECT_EQ(closed.back(), "hidden");
  back("Return");
  EXPECT_EQ(closed.size(), 3u) << "other keys do nothing";
}

// ---- rating prompt ----

// Steps: '.' a start-screen visit that opens nothing, 'O' one that opens the
// prompt, 'R' the game restarted, 'H' one hour passes.
struct RatingCase {
  const char* name;
  // Stored under the "Evalute" key before the steps run. With 1, the prompt must not open at all.
  int evalute;
  const char* evaluteTime;  // "" absent; "-23h" relative to the start; text otherwise
  const char* steps;
};

// A visit counts only when the stored time is at least a day old, and the third counted visit in
// one run opens the prompt. In "....H..O" four visits at 23 hours count for nothing, the hour
// makes it exactly 24, and the next three lead to the prompt.
TEST_F(UIManagerTest, RatingPromptRule) {
  StartWithPages();
  const RatingCase cases[] = {
      {"first install: the third start opens it", 0, "", "..O..O"},
      {"shown 23 hours ago: nothing counts until 24 hours", 0, "-23h", "....H..O"},
      {"a restart resets the count", 0, "", "..R..O"},
      {"a restart after two visits", 0, "", ".R.R..O"},
      {"rated: never", 1, "", "........"},
      {"unreadable time counts as long ago", 0, "soon", "..O"},
      {"shown a day and more ago", 0, "-25h", "..O"},
  };
  const DateTime start = WallClock::Now();
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same fixed moment, so the days added in an earlier case do not
    // carry over.
    WallClock::SetFixed(start);
    Singleton<UIManager>::ResetForTests();
    Prefs::Shared().SetInt("Evalute", c.evalute);
    std::string stored = c.evaluteTime;
    // Relative ages become real timestamps in the game's own format. Other texts, such as "soon",
    // are stored as they are.
    if (stored == "-23h") stored = start.AddSeconds(-23 * 3600).Format();
    if (stored == "-25h") stored = start.AddSeconds(-25 * 3600).Format();
    Prefs::Shared().SetString("EvaluteTime", stored);
    for (const char* s = c.steps; *s; ++s) {
      SCOPED_TRACE(std::string("step ") + std::to_string(s - c.steps) + " '" + *s + "'");
      // A restart drops the manager and its count but keeps the saved preferences, which is why
      // "..R..O" needs three new visits.
      if (*s == 'R') { Singleton<UIManager>::ResetForTests(); continue; }
      if (*s == 'H') { WallClock::Advance(3600); continue; }
      const int openBefore = canvas->childCount();
      ui().isShowEvalute(canvas);
      // Tells an opened prompt by one more child on the canvas. Prompts from earlier steps stay
      // there, so the count is compared with the one just before the visit.
      const bool opened = canvas->childCount() == openBefore + 1;
      EXPECT_EQ(opened, *s == 'O');
      if (opened) {
        EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1)->gameObject()->name(), "Evalute");
        // The moment is noted before the clock moves on, because the saved time must be that of
        // the opening.
        stored = WallClock::Now().Format();
        // Counting starts again a day after the prompt.
        WallClock::Advance(24 * 3600);
      }
      // Checked after every visit, so a time written by a visit that opened nothing is caught at
      // that step.
      EXPECT_EQ(Prefs::Shared().GetString("EvaluteTime"), stored) << "written when it opens, only then";
      if (c.evalute) {
        EXPECT_EQ(ui().GameTime, 0);
      }
    }
    // Goes from the last child to the first because each immediate removal shifts the ones behind
    // it.
    for (int i = canvas->childCount() - 1; i >= 0; --i) h.world().DestroyImmediate(canvas->GetChild(i)->gameObject());
  }
}

TEST_F(UIManagerTest, PromptWithoutItsTemplateWritesNoTime) {
  WriteCatalogue({{"Common", {"Prefabs/commonprefabs.ab"}}});
  // The bundle holds another page but no "Evalute", so the rule is met on the third visit and only
  // the template is lacking.
  WriteTemplates("Prefabs/commonprefabs.ab", {{"CoinPage", PageJson("c", "TestPage")}});
  ASSERT_NE(StartManager(), nullptr);
  GameObject* c = h.world().CreateObject("Canvas");
  c->AddComponent<RectTransform>();
  // Three visits with no stored time would open the prompt if it existed, as the first case of the
  // rule test shows.
  for (int i = 0; i < 3; ++i) ui().isShowEvalute(&c->transform());
  // A time saved here would start a day's wait for a prompt the player had not seen.
  EXPECT_EQ(Prefs::Shared().GetString("EvaluteTime"), "");
  EXPECT_EQ(ui().GameTime, 0);
}

// Needs no fixture, as the function is static and works from the text and the clock alone.
TEST(UIManagerCalculateTime, WholeDaysSinceTheStoredMoment) {
  WallClock::SetFixed({2026, 3, 10, 12, 0, 0});
  const struct {
    const char* time;
    bool expected;
  } cases[] = {
      {"", true},
      {"not a time", true},
      {"2026/03/09 12:00:01", false},  // 23:59:59 ago
      {"2026/03/09 12:00:00", true},   // exactly a day
      {"2026/03/01 08:30:00", true},
      {"2026/03/10 12:00:00", false},
      {"2026/03/11 12:00:00", false},  // in the future (clock set back)
  };
  // Empty or unreadable text counts as long ago. Otherwise a full 24 hours must have passed, not
  // just a change of date: noon the day before is enough, one second later is not.
  for (const auto& c : cases) EXPECT_EQ(UIManager::CalculateTime(c.time), c.expected) << c.time;
  // The fixed clock is shared by the whole program, so it is handed back for the tests that
  // follow.
  WallClock::UseSystem();
}

// The game's own effects exist as built-in resources and each is an emitter
// that does not remove itself (the 2-second removal does).
TEST(UIManagerContent, GameEffectsAreEmittersThatStay) {
  for (const char* name : {"BlinUI", "BlinHeart", "heart", "SparkleyellowFullScreen", "boomstar"}) {
    SCOPED_TRACE(name);
    // Loads the effect from the source tree, so the files the game uses are checked and not copies
    // written by the test.
    auto tmpl = Template::Load(std::string(BS_SOURCE_DIR) + "/content/particles/" + name + ".json");
    ASSERT_NE(tmpl, nullptr);
    const auto& comps = tmpl->root().at("components");
    ASSERT_FALSE(comps.empty());
    // The emitter must be the first component, since this check and the two below read only that
    // entry.
    EXPECT_EQ(comps[0].at("type"), "ParticleEmitter");
    // A missing autoDestroy entry passes, because the fallback is false.
    EXPECT_FALSE(comps[0].value("autoDestroy", false));
    // Here the fallback is true, so an effect must say outright that it does not loop, and leaving
    // the entry out fails.
    EXPECT_FALSE(comps[0].value("looping", true)) << "a copy lives 2 s; a looping one would pop out mid-effect";
  }
}

}  // namespace
}  // namespace bs
