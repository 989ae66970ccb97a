// Play scripts against an item picker: the runner's tap, drag and
// press/move-to/release reach the picker's cells by path the way a finger
// would, so the picker tells a tap, a scroll and a drag-out apart.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "app/script_runner.h"
#include "core/game_world.h"
#include "core/resources_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"
#include "tests/app/app_fixture.h"
#include "tests/wardrobe/picker_fixture.h"

namespace bs::app {
namespace {

using Pair = std::pair<int, int>;
constexpr const char* kCells = "Canvas/picker/Viewport/Content/";
constexpr int kCount = 12;
constexpr int kLocked = 5;  // the one locked cell, by the first lock group

/// A game of one screen: a canvas with a horizontal picker of 12 cells
/// (80 x 80, spacing 10) in a 400 x 120 window at the screen centre, cells
/// may be dragged out, cell 5 is locked. Every picker event is recorded.
struct PickerGame {
  std::filesystem::path dir = test::FreshDir("picker");
  World world;
  std::ostringstream messages;
  bs::test::PickerEvents events;
  ScrollView* picker = nullptr;

  PickerGame() {
    Prefs::Shared().Open((dir / "prefs.db").string());
    WallClock::SetFixed(DateTime{2026, 1, 1, 12, 0, 0});
    Random::Seed(1);
    ClearLog();
    world.setDrawing(false);
    world.setScreenSize({1280, 720});
    Hooks().boot(world, {});
  }
  ~PickerGame() {
    world.Clear();
    SetGameWorld(nullptr);
    Prefs::Shared().Close();
    WallClock::UseSystem();
    std::filesystem::remove_all(dir);
  }
  PickerGame(const PickerGame&) = delete;

  GameHooks Hooks() {
    GameHooks hooks;
    hooks.boot = [this](World& w, const AppOptions&) {
      RegisterWardrobePickerComponents();
      SetGameWorld(&w);
      GameObject* canvasGo = w.CreateObject("Canvas");
      canvasGo->AddComponent<RectTransform>();
      canvasGo->AddComponent<Canvas>();
      canvasGo->AddComponent<CanvasScaler>();
      auto* res = w.CreateObject("Resources")->AddComponent<ResourcesManager>();
      res->setEnabled(false);  // no catalogue: the cell sprites are served by hand
      for (int k = 0; k <= kCount; ++k) {
        auto s = Sprite::Whole(bs::test::Solid(80, 80, static_cast<std::uint8_t>(20 * k), 120, 200),
                               "top_" + std::to_string(k));
        res->commonSpritesMap.Add("Common/" + s->name, s);
      }

      GameObject* go = CreateUiObject(w, "picker", &canvasGo->transform());
      go->GetComponent<RectTransform>()->sizeDelta = {400, 120};
      picker = go->AddComponent<ScrollView>();
      GameObject* vp = CreateUiObject(w, "Viewport", &go->transform());
      vp->GetComponent<RectTransform>()->FillParent();
      vp->AddComponent<UiImage>()->color = Color::Clear();  // takes touches between the cells
      GameObject* content = CreateUiObject(w, "Content", &vp->transform());
      auto* row = content->AddComponent<HorizontalLayout>();
      row->spacing = 10;
      row->childForceExpandWidth = row->childForceExpandHeight = false;

      picker->canDrag = true;
      picker->texturesName = "top_";
      picker->startIndex = 1;
      picker->itemCount = kCount;
      LockBean lock;
      lock.lockType = LockType::CustomerNumber;
      lock.lockNumbers = {kLocked};
      lock.lockSprite = Sprite::Whole(bs::test::Solid(24, 24, 250, 200, 0), "lock");
      picker->lockBeans = {lock};
      picker->OnItemClicked.Add([this](int i, int p) { events.clicks.push_back({i, p}); });
      picker->OnItemBeginDrag.Add([this](int i, Vec3, int p) { events.beginDrags.push_back({i, p}); });
      picker->OnTriggerLock.Add([this](ScrollView*, int i, int k) { events.locks.push_back({i, k}); });
      picker->ManualInit();
    };
    return hooks;
  }

  /// Runs a script after the screen had a moment to build; the game stays
  /// open afterwards so the test can look at it.
  int Run(const std::string& script) {
    ScriptRunner r(world, Hooks(), {.messages = &messages, .closeGame = [](World&) {}});
    return r.RunText("wait 0.1\n" + script);
  }
  std::string Printed() const { return messages.str(); }
  float Position() const { return picker->horizontalNormalizedPosition(); }
};

std::string Cell(int n) { return std::string(kCells) + "Item_" + std::to_string(n); }

TEST(PickerScript, TapsScrollsAndDragOutsReachThePicker) {
  enum class List { Still, Scrolled };
  struct Case {
    const char* name;
    std::string script;
    std::vector<Pair> clicks;      // item, previous
    std::vector<Pair> beginDrags;  // item, previous
    std::vector<Pair> locks;       // item, lock kind
    List list;
    int lastItem;
  };
  const Case cases[] = {
      {"tap chooses the cell", "tap " + Cell(3), {{3, -1}}, {}, {}, List::Still, 3},
      {"a second tap names the first as previous", "tap " + Cell(3) + "\ntap " + Cell(4), {{3, -1}, {4, 3}}, {}, {},
       List::Still, 4},
      {"straight across the list drags the cell out", "drag " + Cell(3) + " 0 -200 0.5", {}, {{3, -1}}, {},
       List::Still, 3},
      {"downwards drags out too", "tap " + Cell(1) + "\ndrag " + Cell(3) + " 0 150 0.3", {{1, -1}}, {{3, 1}}, {},
       List::Still, 3},
      // Item 3's centre is at (660, 360): one long move straight up.
      {"press, move-to and release drag out", "press " + Cell(3) + "\nmove-to 660 200\nrelease", {}, {{3, -1}}, {},
       List::Still, 3},
      {"along the list scrolls and chooses nothing", "drag " + Cell(2) + " -400 0 0.5", {}, {}, {}, List::Scrolled,
       -1},
      {"mostly along (about 27 degrees off) still scrolls", "drag " + Cell(2) + " -300 -150 0.5", {}, {}, {},
       List::Scrolled, -1},
      {"a locked cell raises only the lock event", "tap " + Cell(3) + "\ntap " + Cell(kLocked), {{3, -1}}, {},
       {{kLocked, 1}}, List::Still, 3},
      {"a locked cell dragged out raises only the lock event", "drag " + Cell(kLocked) + " 0 -200 0.5", {}, {},
       {{kLocked, 1}}, List::Still, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickerGame game;
    ASSERT_EQ(game.Run(""), 0) << game.Printed();  // the screen is built and laid out
    const float before = game.Position();
    ASSERT_EQ(game.Run(c.script), 0) << game.Printed();
    EXPECT_EQ(game.events.clicks, c.clicks);
    EXPECT_EQ(game.events.beginDrags, c.beginDrags);
    EXPECT_EQ(game.events.locks, c.locks);
    EXPECT_EQ(game.picker->lastItem, c.lastItem);
    if (c.list == List::Scrolled)
      EXPECT_GT(game.Position() - before, 0.1f) << "the list should have moved towards its end";
    else
      EXPECT_NEAR(game.Position(), before, 1e-3f) << "the list should not have moved";
  }
}

TEST(PickerScript, ACellScrolledIntoViewCanBeTapped) {
  PickerGame game;
  // Cell 7 starts beyond the window's right edge, so a tap first hits nothing of it.
  ASSERT_EQ(game.Run("tap " + Cell(7)), 0) << game.Printed();
  EXPECT_TRUE(game.events.clicks.empty()) << "a cell outside the window cannot be touched";
  ASSERT_EQ(game.Run("drag " + Cell(2) + " -250 0 0.5\nwait 2\ntap " + Cell(7)), 0) << game.Printed();
  EXPECT_GT(game.Position(), 0.1f);
  EXPECT_EQ(game.events.clicks, (std::vector<Pair>{{7, -1}}));
}

TEST(PickerScript, CellPathsCanBeChecked) {
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* printed;  // regex over what the runner printed
  };
  const Case cases[] = {
      {"every cell is there and active", "expect active " + Cell(1) + "\nexpect active " + Cell(kCount), 0, "^$"},
      {"the locked cell carries its badge", "expect active " + Cell(kLocked) + "/lock", 0, "^$"},
      {"an open cell has no badge", "expect active " + Cell(3) + "/lock", 1, "no such object"},
      {"a shown cell is not inactive", "expect inactive " + Cell(3), 1,
       "Content/Item_3 is active, expected inactive"},
      {"there is no cell past the count", "expect active " + Cell(kCount + 1), 1,
       "Content/Item_13: no such object"},
      {"cells count from 1", "expect active " + Cell(0), 1, "Content/Item_0: no such object"},
      {"a tap on a missing cell is a script error", "tap " + Cell(kCount + 1), 2,
       "script error: line 2: tap: no object at .*Item_13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickerGame game;
    EXPECT_EQ(game.Run(c.script), c.status);
    EXPECT_TRUE(std::regex_search(game.Printed(), std::regex(c.printed))) << game.Printed();
  }
}

}  // namespace
}  // namespace bs::app
