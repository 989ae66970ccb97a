// Building a game scene in "GameScene": the controller pair from the loaded
// templates, their links and hooks, the game side scaled to the canvas, and
// what survives a change of game scene.
#include <cmath>

#include "core/game_container.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/host_scenes.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "tests/core/bundle_fixture.h"

namespace bs {
namespace {

using test::BundleFixture;

// Opens game scenes through the real ResourcesManager and checks the UI and Game halves that
// GameController builds, links, scales and replaces. The templates carry recording containers,
// which append their hooks to this shared list, so a test can compare the exact order of creation,
// start and destruction. SetUp empties the list, and a test that wants only later events clears it
// again itself. Open changes the scene and waits until it is current, but the Start hooks may need
// one more frame.
std::vector<std::string> g_events;

// Records its hooks and whether its partner was reachable at the time.
class RecordingUI : public UIContainer {
  BS_COMPONENT(RecordingUI)
 protected:
  // Notes whether the link to the Game half was already there. At this point it is expected to be
  // unset, so code in OnCreate cannot rely on the partner.
  void OnCreate() override {
    UIContainer::OnCreate();
    g_events.push_back(std::string("ui create, partner ") + (gameContainer() ? "set" : "unset"));
  }
  // By now the link is expected to be set, which makes this the first of the recorded hooks that
  // may use the partner.
  void Start() override {
    UIContainer::Start();
    g_events.push_back(std::string("ui start, partner ") + (gameContainer() ? "set" : "unset"));
  }
  void OnDestroy() override { g_events.push_back("ui destroy"); }
};

// The counterpart for the Game half, with the same wording in its events so that the two sides can
// be compared in one list.
class RecordingGame : public GameContainer {
  BS_COMPONENT(RecordingGame)
 protected:
  void OnCreate() override {
    GameContainer::OnCreate();
    g_events.push_back(std::string("game create, partner ") + (uiContainer() ? "set" : "unset"));
  }
  void Start() override {
    GameContainer::Start();
    g_events.push_back(std::string("game start, partner ") + (uiContainer() ? "set" : "unset"));
  }
  void OnDestroy() override { g_events.push_back("game destroy"); }
};

// Name, position, rotation and anchored position all differ from what the built scene should have.
// With neutral values the checks for "UI" and for zero would pass even if nothing were reset.
constexpr const char* kUiTemplate = R"({"name":"WrongName","position":[30,40,0],"rotation":25,
  "components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0],
                 "anchoredPosition":[12,-7]},{"type":"RecordingUI"}],
  "children":[{"name":"PlayBtn","components":[{"type":"RectTransform"}]}]})";
// Here the rotation is given as three angles, where the UI template uses a single number.
constexpr const char* kGameTemplate = R"({"name":"Other","position":[1,2,0],"rotation":[0,0,40],
  "components":[{"type":"RecordingGame"}],"children":[{"name":"boy"}]})";

class GameControllerTest : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    g_events.clear();
    RegisterCoreComponents();
    // The component registry is shared by the whole process while SetUp runs for each test, so the
    // static flag keeps the two recording types from being registered again.
    static bool registered = false;
    if (!registered) {
      registered = true;
      ComponentRegistry::Get().RegisterDerived<RecordingUI, UIContainer>();
      ComponentRegistry::Get().RegisterDerived<RecordingGame, GameContainer>();
    }
    RegisterHostScenes(h.world());
    WriteSimpleAtlas("Atlas/commonatlas.ab", {"coin"});
    WriteTemplates("Prefabs/dressupprefabs.ab", {{"UI", kUiTemplate}, {"Game", kGameTemplate}});
    // The same two templates serve a second scene, so a change from "dressup" to "team" produces
    // the same kind of pair anew.
    WriteTemplates("Prefabs/teamprefabs.ab", {{"UI", kUiTemplate}, {"Game", kGameTemplate}});
    // A bundle that exists but holds no templates, for the case of a scene whose halves cannot be
    // found.
    WriteTemplates("Prefabs/emptyprefabs.ab", {});
    WriteCatalogue({{"Common", {"Atlas/commonatlas.ab"}},
                    {"dressup", {"Prefabs/dressupprefabs.ab"}},
                    {"team", {"Prefabs/teamprefabs.ab"}},
                    {"empty", {"Prefabs/emptyprefabs.ab"}}});
    // The surviving managers of the loading scene.
    gm = h.world().CreateObject("GameManager")->AddComponent<GameManager>();
    // Comes after the bundles and the catalogue are written, because it waits for the manager to
    // read the catalogue and finish the common loads.
    rm = StartManager();
  }
  void Open(const std::string& scene) {
    rm->ChangeScene(scene, false, false);
    // A failed ASSERT leaves only this helper, and the calling test carries on. The tests
    // therefore check the objects they look up before using them in most places.
    ASSERT_TRUE(h.RunUntil([&] { return GameController::CurrentSceneName() == scene; }, 2)) << scene;
  }
  GameManager* gm = nullptr;
  ResourcesManager* rm = nullptr;
};

TEST_F(GameControllerTest, BuildsAndLinksThePairFromTheLoadedTemplates) {
  Open("dressup");
  World& w = h.world();
  GameObject* canvas = w.FindByPath("Canvas");
  ASSERT_TRUE(canvas);
  auto* gc = canvas->GetComponent<GameController>();
  ASSERT_TRUE(gc);
  GameObject* ui = w.FindByPath("Canvas/UI");
  GameObject* game = w.FindByPath("Game");
  ASSERT_TRUE(ui) << "the UI copy is named UI and sits under the canvas";
  ASSERT_TRUE(game) << "the Game copy is named Game and sits at the scene root";
  EXPECT_TRUE(ui->Find("PlayBtn"));
  EXPECT_TRUE(game->Find("boy"));
  // The controller's links are compared by address, so they must point at the very objects found
  // in the scene and not at the templates.
  EXPECT_EQ(gc->uiContainer(), &ui->transform());
  EXPECT_EQ(gc->gameContainer(), &game->transform());

  auto* uiC = ui->GetComponent<RecordingUI>();
  auto* gameC = game->GetComponent<RecordingGame>();
  ASSERT_TRUE(uiC && gameC);
  EXPECT_EQ(uiC->gameContainer(), &game->transform());
  EXPECT_EQ(gameC->uiContainer(), &ui->transform());
  EXPECT_EQ(gameC->canvas(), &canvas->transform());

  // Placement reset: rotation and position zero, also for the UI rectangle.
  EXPECT_EQ(game->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(game->transform().localEulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_EQ(ui->transform().localEulerAngles(), (Vec3{0, 0, 0}));
  // Gives the canvas layout a frame to place the UI rectangle before its position is read, and
  // lets both Start hooks run before the events are compared.
  h.Frame();
  EXPECT_NEAR(ui->transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(ui->transform().localPosition().y, 0, 1e-4);

  // Hooks: both creations before the link, both starts after it.
  const std::vector<std::string> expect = {"ui create, partner unset", "game create, partner unset",
                                           "ui start, partner set", "game start, partner set"};
  EXPECT_EQ(g_events, expect);

  // The scene's bundles let their file data go once the pair exists.
  ASSERT_FALSE(rm->objectsList.empty());
  // Only the loaded file data is gone; the bundle objects themselves stay in the list.
  for (const auto& b : rm->objectsList) EXPECT_FALSE(b->loaded()) << b->name();
  EXPECT_EQ(w.FindComponent<Camera>(), Camera::Main(w));
}

TEST_F(GameControllerTest, AChangeOfSceneReplacesThePairAndKeepsTheManagers) {
  Open("dressup");
  // A Ref turns false once its object is destroyed, so it can still be tested after the change,
  // when a plain pointer would dangle.
  Ref<GameObject> oldUi(h.world().FindByPath("Canvas/UI"));
  Ref<GameObject> oldGame(h.world().FindByPath("Game"));
  ASSERT_TRUE(oldUi && oldGame);
  h.Frame();  // the first pair starts
  // Drops the events of the first pair, leaving only those of the change itself.
  g_events.clear();
  Open("team");
  h.Frame();
  EXPECT_FALSE(oldUi) << "the old UI half is destroyed";
  EXPECT_FALSE(oldGame) << "the old Game half is destroyed";
  // Both old halves must be gone before the first new one is created, so two pairs do not exist
  // side by side.
  const std::vector<std::string> expect = {"ui destroy", "game destroy", "ui create, partner unset",
                                           "game create, partner unset", "ui start, partner set",
                                           "game start, partner set"};
  EXPECT_EQ(g_events, expect);
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(ResourcesManager::Instance(), rm);
  int games = 0;
  // The comparison adds 0 or 1 for each root object. A count is needed because FindByPath would
  // not reveal a second "Game".
  for (GameObject* r : h.world().Roots()) games += r->name() == "Game";
  EXPECT_EQ(games, 1);
  EXPECT_EQ(h.world().FindComponents<GameController>().size(), 1u);
  EXPECT_EQ(GameController::CurrentSceneName(), "team");
}

TEST_F(GameControllerTest, ContainersAlreadyInTheSceneAreUsedAsTheyAre) {
  // Registers a scene builder of its own under the name the game opens. The controller is added
  // last, when both hand-made containers are already in the scene for it to find.
  h.world().RegisterScene("GameScene", [](World& w) {
    w.CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    w.CreateObject("HandMadeUI", &canvas->transform())->AddComponent<UIContainer>();
    w.CreateObject("HandMadeGame")->AddComponent<GameContainer>();
    canvas->AddComponent<GameController>();
  });
  Open("dressup");
  World& w = h.world();
  EXPECT_FALSE(w.FindByPath("Canvas/UI")) << "nothing is instantiated";
  EXPECT_FALSE(w.FindByPath("Game"));
  // The hand-made halves are plain containers, so a recorded event could only come from an
  // instantiated template.
  EXPECT_TRUE(g_events.empty());
  auto* ui = w.FindByPath("Canvas/HandMadeUI")->GetComponent<UIContainer>();
  auto* game = w.FindByPath("HandMadeGame")->GetComponent<GameContainer>();
  EXPECT_EQ(ui->gameContainer(), &game->transform());
  EXPECT_EQ(game->uiContainer(), &ui->transform());
  // The scaler is expected on a container that was already there too, not just on one built from a
  // template.
  EXPECT_TRUE(game->GetComponent<Native2DLayerScaler>());
}

TEST_F(GameControllerTest, MissingTemplatesAreLoggedAndTheGameRunsOn) {
  // Must exist before Open, as the messages are written while the scene is being built.
  LogCapture log;
  Open("empty");
  EXPECT_TRUE(log.Contains("找不到UI，请检查名字或查看ab原始资源"));
  EXPECT_TRUE(log.Contains("找不到Game，请检查名字或查看ab原始资源"));
  EXPECT_TRUE(log.Contains("game scene 'empty' is missing its UI and Game halves"));
  EXPECT_EQ(h.world().activeScene(), "GameScene");
  EXPECT_TRUE(h.world().FindByPath("Canvas"));
  h.Run(1);
  // And the game can still move on to a complete scene.
  Open("dressup");
  EXPECT_TRUE(h.world().FindByPath("Game"));
}

// The game side must draw at the size the UI does: a sprite of N pixels at
// 100 px/unit covers as many screen pixels as N reference pixels of the canvas.
TEST_F(GameControllerTest, TheGameSideFollowsTheCanvasScale) {
  struct Case {
    Vec2 screen;
  };
  // Covers the reference size, a larger screen of the same shape, a squarer one, a wider one and
  // an upright one, so that width and height each get to be the tighter side.
  const Case cases[] = {{{1280, 720}}, {{1920, 1080}}, {{1024, 768}}, {{2400, 1080}}, {{800, 1280}}};
  Open("dressup");
  for (const Case& c : cases) {
    h.world().setScreenSize(c.screen);
    h.Frame();
    GameObject* game = h.world().FindByPath("Game");
    GameObject* canvas = h.world().FindByPath("Canvas");
    ASSERT_TRUE(game && canvas);
    const Camera* cam = Camera::Main(h.world());
    ASSERT_TRUE(cam);
    const float canvasPx = canvas->GetComponent<Canvas>()->scaleFactor();
    // The orthographic size is half the visible height in world units. A size of 3.6 on a screen
    // 720 pixels high gives 720 / 7.2 = 100 pixels per unit.
    const float pxPerUnit = c.screen.y / (2 * cam->orthographicSize);
    // Screen pixels of one sprite pixel, and of one canvas unit.
    const float perSpritePixel = game->transform().localScale().x / 100.f * pxPerUnit;
    EXPECT_NEAR(perSpritePixel, canvasPx, 1e-3) << c.screen.x << "x" << c.screen.y;
    // Both axes must match exactly, or sprites would be stretched.
    EXPECT_EQ(game->transform().localScale().x, game->transform().localScale().y);
  }
  // Going back to the first size after all the others shows that the scale is worked out from the
  // current screen and does not build up from one change to the next.
  h.world().setScreenSize({1280, 720});
  h.Frame();
  EXPECT_NEAR(h.world().FindByPath("Game")->transform().localScale().x, 1.f, 1e-5) << "1 at the reference size";
}

}  // namespace
}  // namespace bs
