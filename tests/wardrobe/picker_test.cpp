// Item picker: building cells from a pattern, lock groups, telling taps,
// scrolls and drag-outs apart, grids, looping and the glide from the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"
#include "tests/wardrobe/picker_fixture.h"

namespace bs {
namespace {

using test::PickerWorld;

// Builds a lock group without a badge sprite; a test that checks badges sets lockSprite itself. In
// these tests CustomerNumber groups take their cells from `numbers` and AfterNumber groups take
// their limit from `index`, so a call passes just the one it needs.
LockBean Group(LockType type, std::vector<int> numbers = {}, int index = 0) {
  LockBean b;
  b.lockType = type;
  b.lockNumbers = std::move(numbers);
  b.lockIndex = index;
  return b;
}

// The number in a sprite name is startIndex + cell - 1, as cells count from 1: start 5 and cell 2
// give 6, so "c%x%" becomes "c6x6". A fresh world per row keeps the sprites of one pattern from
// serving another.
TEST(PickerBuild, SpriteNamesFollowThePattern) {
  struct Case {
    const char* pattern;
    int start;
    int cell;
    const char* sprite;
  } cases[] = {
      {"top_", 1, 3, "top_3"},      // the number is appended
      {"top_", 0, 3, "top_2"},      // counted from startIndex
      {"top_%_s", 1, 3, "top_3_s"}, // "%" is replaced instead
      {"c%x%", 5, 2, "c6x6"},       // every "%"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " start " + std::to_string(c.start));
    PickerWorld pw;
    // Just the expected name is served, so a wrongly built name leaves the cell without a sprite
    // and the checks below fail. The 60x40 size is unlike the fixture's usual 80x80, which makes
    // the native size check meaningful.
    pw.AddSprite(Sprite::Whole(test::Solid(60, 40, 255, 0, 0), c.sprite));
    ScrollView* v = pw.MakePicker();
    v->texturesName = c.pattern;
    v->startIndex = c.start;
    v->itemCount = 4;
    LogCapture quiet;  // the other cells' sprites are missing on purpose
    // The pattern, start index and count are set before this call because the cells are built from
    // them.
    v->ManualInit();
    pw.h().Frame();
    ScrollItem* cell = v->GetItem(c.cell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->spritePath, c.sprite);
    EXPECT_EQ(cell->itemName, "Item_" + std::to_string(c.cell));
    ASSERT_TRUE(cell->image);
    ASSERT_TRUE(cell->image->sprite);
    EXPECT_EQ(cell->image->sprite->name, c.sprite);
    // Native size, and the cell can be found by path.
    EXPECT_EQ(cell->gameObject().GetComponent<RectTransform>()->size(), (Vec2{60, 40}));
    EXPECT_EQ(pw.world().FindByPath("Canvas/picker/Viewport/Content/Item_" + std::to_string(c.cell)),
              &cell->gameObject());
  }
}

TEST(PickerBuild, AMissingSpriteGivesAnEmptyCellThatCanStillBeChosen) {
  PickerWorld pw;
  ScrollView* v = pw.MakePicker();
  v->texturesName = "nothing_";
  v->itemCount = 3;
  LogCapture log;
  v->ManualInit();
  // MakePicker does not attach the event counters, unlike MakeRow, so without this the tap below
  // would leave no trace.
  pw.Listen(*v);
  pw.h().Frame();
  EXPECT_TRUE(log.Contains("nothing_1"));
  ASSERT_EQ(v->itemList.size(), 3u);
  EXPECT_TRUE(v->isInitDone);
  pw.h().Tap(PickerWorld::CellCentre(*v, 2));
  ASSERT_EQ(pw.events.clicks.size(), 1u);
  // The pair is item, then previous; -1 stands for no cell chosen before.
  EXPECT_EQ(pw.events.clicks[0], (std::pair<int, int>{2, -1}));
}

// A cell's lockType holds the 1-based place of its group in lockBeans, not the LockType value. In
// the last row cell 3 is odd and gets 1, then the custom list turns it into 2; cell 11 is odd too,
// but the "after 10" group is third and leaves it at 3.
TEST(PickerLocks, GroupsMarkTheirCellsAndALaterGroupWins) {
  struct Case {
    const char* name;
    std::vector<LockBean> groups;
    std::vector<int> kinds;  // expected lockType of cells 1..12, 0 = open
  } cases[] = {
      {"odd", {Group(LockType::OddNumber)}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {"even", {Group(LockType::EvenNumber)}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
      {"after 10", {Group(LockType::AfterNumber, {}, 10)}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"custom 2 and 5", {Group(LockType::CustomerNumber, {2, 5})}, {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"none locks nothing", {Group(LockType::None, {1, 2}, 0)}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"later group overrides",
       {Group(LockType::OddNumber), Group(LockType::CustomerNumber, {3, 4}), Group(LockType::AfterNumber, {}, 10)},
       {1, 0, 2, 2, 1, 0, 1, 0, 1, 0, 3, 3}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickerWorld pw;
    // Every group gets a badge here, so the child checks below can tell a locked cell from an open
    // one. The groups are changed in place, which is why the loop variable is not const.
    for (auto& g : c.groups) g.lockSprite = Sprite::Whole(test::Solid(20, 20, 9, 9, 9), "badge");
    ScrollView* v = pw.MakeRow(12, c.groups);
    for (int n = 1; n <= 12; ++n) {
      ScrollItem* cell = v->GetItem(n);
      ASSERT_NE(cell, nullptr);
      // Cells count from 1 and the table from 0.
      const int want = c.kinds[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(cell->isLocked, want != 0) << "cell " << n;
      EXPECT_EQ(cell->lockType, want) << "cell " << n;
      // A locked cell's first child is its badge (screens hang price labels on it).
      Transform& t = cell->transform();
      if (want != 0) {
        ASSERT_GE(t.childCount(), 1) << "cell " << n;
        EXPECT_EQ(t.GetChild(0)->gameObject()->name(), "lock");
      } else {
        // An open cell must have no child at all; a hidden badge left on it would fail here.
        EXPECT_EQ(t.childCount(), 0) << "cell " << n;
      }
    }
  }
}

TEST(PickerLocks, UnlockOpensACellAndRemovesItsBadge) {
  PickerWorld pw;
  // "After 3" in a row of six locks cells 4, 5 and 6.
  ScrollView* v = pw.MakeRow(6, {Group(LockType::AfterNumber, {}, 3)});
  v->UnLock(5);
  EXPECT_FALSE(v->GetItem(5)->isLocked);
  // No frame has run since UnLock, so the badge must be off the cell as soon as the call returns.
  EXPECT_EQ(v->GetItem(5)->transform().childCount(), 0);
  EXPECT_TRUE(v->GetItem(4)->isLocked);
  pw.h().Tap(PickerWorld::CellCentre(*v, 5));
  ASSERT_EQ(pw.events.clicks.size(), 1u);
  EXPECT_EQ(pw.events.clicks[0].first, 5);
  // The tap on the opened cell must count as a choice and no longer as a touch on a lock.
  EXPECT_TRUE(pw.events.locks.empty());

  // Cell 5 is already open and cells 1 to 3 never were locked, so this also covers unlocking cells
  // that need nothing.
  v->UnlockAll();
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(v->GetItem(n)->isLocked) << n;

  LogCapture log;  // a number out of range is a caller error: logged, nothing else
  // The row has six cells, so 7 is the first number past its end; 0 below is the first one before
  // its start.
  v->UnLock(7);
  EXPECT_EQ(v->GetItem(0), nullptr);
  EXPECT_TRUE(log.Contains("no cell 7"));
}

TEST(PickerLocks, UnlocksBeforeTheCellsExistAreKept) {
  // The content arrives a frame after ManualInit, so the picker is not built
  // when the screen unlocks its bought cells.
  PickerWorld pw;
  // MakeRow would build the picker at once, so this test sets up its sprites and fields by hand.
  pw.AddItemSprites("top_", 6);
  ScrollView* v = pw.MakePicker("late", {400, 120}, /*withContent=*/false);
  v->texturesName = "top_";
  v->itemCount = 6;
  // Cell 5 is in both groups on purpose: the first lists it and the second covers 4, 5 and 6. The
  // later group wins, so its lockType must be 2 after the build.
  v->lockBeans = {Group(LockType::CustomerNumber, {2, 5}), Group(LockType::AfterNumber, {}, 3)};
  v->ManualInit();
  EXPECT_FALSE(v->isInitDone);
  v->UnLock(2);  // listed in the first group
  v->UnLock(4);  // locked by the "after" group
  // An early unlock of a listed cell shows at once as the number leaving the list. Cell 4 comes
  // from a limit and stands in no list, so its unlock can be checked only after the build.
  EXPECT_EQ(v->lockBeans[0].lockNumbers, (std::vector<int>{5}));
  // The new object needs exactly this name and parent, since the other tests too give the picker
  // its cells under "Viewport/Content".
  CreateUiObject(pw.world(), "Content", &v->transform().Find("Viewport")->gameObject()->transform());
  pw.h().Frame();
  pw.h().Frame();
  ASSERT_TRUE(v->isInitDone);
  EXPECT_FALSE(v->GetItem(2)->isLocked);
  EXPECT_FALSE(v->GetItem(4)->isLocked);
  EXPECT_TRUE(v->GetItem(5)->isLocked);
  EXPECT_EQ(v->GetItem(5)->lockType, 2);
  EXPECT_TRUE(v->GetItem(6)->isLocked);
}

TEST(PickerBuild, AHiddenPickerIsBuiltToo) {
  // Screens build every picker at once and show one at a time; the hidden
  // ones must still be ready for their bought cells to be opened.
  PickerWorld pw;
  pw.AddItemSprites("top_", 5);
  ScrollView* v = pw.MakePicker();
  v->texturesName = "top_";
  v->itemCount = 5;
  v->lockBeans = {Group(LockType::CustomerNumber, {2})};
  // Hidden before ManualInit, so the whole build and the sizing have to happen while the object is
  // inactive.
  v->gameObject().SetActive(false);
  v->ManualInit();
  pw.h().Frame();
  ASSERT_TRUE(v->isInitDone);
  EXPECT_TRUE(v->contentSized());
  v->UnLock(2);
  EXPECT_FALSE(v->GetItem(2)->isLocked);
  // Shown again before the tap, with a frame in between, so that the touch meets a visible, laid
  // out cell.
  v->gameObject().SetActive(true);
  pw.Listen(*v);
  pw.h().Frame();
  pw.h().Tap(PickerWorld::CellCentre(*v, 2));
  ASSERT_EQ(pw.events.clicks.size(), 1u);
  EXPECT_EQ(pw.events.clicks[0].first, 2);
}

// ---- touches ----

enum class Outcome { Tap, DragOut, Scroll, Inert };

// Each row presses on cell 2, moves, lifts, then checks state, events and list position. Five
// pixels is still a tap: {3, -4} is sqrt(9 + 16) = 5 long, while 6 px straight up drags out. Past
// that the angle decides when both gestures are allowed: {-40, -23} is about 30 degrees off the
// list and scrolls, {-23, -40} about 60 and drags out.
TEST(PickerTouch, DistanceAndDirectionDecideBetweenTapScrollAndDragOut) {
  struct Case {
    const char* name;
    bool canDrag, canScroll;
    float platformThreshold;  // the engine's own drag threshold
    Vec2 move;
    Outcome want;
  } cases[] = {
      {"still finger taps", false, true, 10, {0, 0}, Outcome::Tap},
      {"5 px taps even once a drag began", true, true, 2, {3, -4}, Outcome::Tap},
      {"6 px straight up drags out", true, true, 2, {0, -6}, Outcome::DragOut},
      {"straight up drags out", true, true, 10, {0, -40}, Outcome::DragOut},
      {"straight down drags out", true, true, 10, {0, 40}, Outcome::DragOut},
      {"along the list scrolls", true, true, 10, {-40, 0}, Outcome::Scroll},
      {"mostly along (30 deg) scrolls", true, true, 10, {-40, -23}, Outcome::Scroll},
      {"mostly across (60 deg) drags out", true, true, 10, {-23, -40}, Outcome::DragOut},
      {"no drag: up scrolls", false, true, 10, {0, -40}, Outcome::Scroll},
      {"no drag, no scroll: inert", false, false, 10, {-40, 0}, Outcome::Inert},
      {"no scroll: any direction drags out", true, false, 10, {-40, 0}, Outcome::DragOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickerWorld pw;
    // With 2 px the engine begins a drag before the picker's own 5 px limit is reached, which is
    // how a short move can have begun a drag and still end as a tap.
    pw.world().Service<EventSystem>().settings.dragThresholdPx = c.platformThreshold;
    // Eight cells are 8 x 80 + 7 x 10 = 710 px wide in a 400 px window, so the list has room to
    // move when a row expects a scroll.
    ScrollView* v = pw.MakeRow(8);
    v->canDrag = c.canDrag;
    v->canScroll = c.canScroll;
    const Vec2 at = PickerWorld::CellCentre(*v, 2);
    const float x0 = v->content->anchoredPosition.x;
    // The move is split over four frames and the last lands exactly on the full distance: {0, -6}
    // goes 1.5, 3, 4.5, 6 px up. A zero move still sends four move events in place.
    pw.DragBy(at, c.move, 4);
    // State and flag are read while the finger is down, because lifting it clears isDrag again.
    const StateType during = v->currentState;
    const bool dragFlag = v->isDrag;
    pw.h().Release();
    pw.h().Frame();
    switch (c.want) {
      case Outcome::Tap:
        ASSERT_EQ(pw.events.clicks.size(), 1u);  // exactly once, also when a drag began
        EXPECT_EQ(pw.events.clicks[0], (std::pair<int, int>{2, -1}));
        EXPECT_TRUE(pw.events.beginDrags.empty());
        EXPECT_EQ(v->lastItem, 2);
        break;
      case Outcome::DragOut:
        EXPECT_EQ(during, StateType::Drag);
        ASSERT_EQ(pw.events.beginDrags.size(), 1u);
        EXPECT_EQ(pw.events.beginDrags[0], (std::pair<int, int>{2, -1}));
        EXPECT_TRUE(pw.events.clicks.empty());
        // A drag-out must leave the list where it was; a scroll running alongside it would shift
        // x.
        EXPECT_FLOAT_EQ(v->content->anchoredPosition.x, x0);
        // Dragging a cell out chooses it just as a tap does, so it becomes the previous cell of
        // the next event.
        EXPECT_EQ(v->lastItem, 2);
        break;
      case Outcome::Scroll:
        EXPECT_EQ(during, StateType::Scroll);
        EXPECT_TRUE(dragFlag);
        EXPECT_TRUE(pw.events.clicks.empty());
        EXPECT_TRUE(pw.events.beginDrags.empty());
        // The vertical move of the "no drag: up scrolls" row enters the scroll state but gives a
        // horizontal list nothing to travel, so x is compared only for sideways moves.
        if (c.move.x != 0) {
          EXPECT_LT(v->content->anchoredPosition.x, x0);
        }
        EXPECT_FALSE(v->isDrag);  // cleared when the finger lifts
        break;
      case Outcome::Inert:
        EXPECT_EQ(during, StateType::None);
        EXPECT_TRUE(pw.events.clicks.empty());
        EXPECT_TRUE(pw.events.beginDrags.empty());
        EXPECT_FLOAT_EQ(v->content->anchoredPosition.x, x0);
        break;
    }
  }
}

// Each click reports the cell chosen before it: 1 then 3 gives {3, 1}. ResetView reports the last
// cell, 3, and goes back to -1, so the next tap on 4 gives {4, -1}.
TEST(PickerTouch, PreviousIsTheCellChosenBefore) {
  PickerWorld pw;
  ScrollView* v = pw.MakeRow(5);
  pw.h().Tap(PickerWorld::CellCentre(*v, 1));
  pw.h().Tap(PickerWorld::CellCentre(*v, 3));
  ASSERT_EQ(pw.events.clicks.size(), 2u);
  EXPECT_EQ(pw.events.clicks[1], (std::pair<int, int>{3, 1}));
  v->ResetView();
  ASSERT_EQ(pw.events.resets, (std::vector<int>{3}));
  EXPECT_EQ(v->lastItem, -1);
  pw.h().Tap(PickerWorld::CellCentre(*v, 4));
  EXPECT_EQ(pw.events.clicks.back(), (std::pair<int, int>{4, -1}));
}

// The lock event carries the cell and the number of its group: cell 3 is in group 1 and cell 4 in
// group 2. Neither touch may move lastItem, which stays at the open cell 1.
TEST(PickerTouch, ALockedCellRaisesOnlyTheLockEvent) {
  PickerWorld pw;
  ScrollView* v = pw.MakeRow(6, {Group(LockType::CustomerNumber, {3}), Group(LockType::CustomerNumber, {4})});
  v->canDrag = true;
  pw.h().Tap(PickerWorld::CellCentre(*v, 1));  // lastItem = 1
  pw.h().Tap(PickerWorld::CellCentre(*v, 3));
  // The same upward pull drags an open cell out; on a locked cell it must raise the lock event
  // instead and no begin-drag.
  pw.DragBy(PickerWorld::CellCentre(*v, 4), {0, -40}, 4);  // dragging a locked cell out
  pw.h().Release();
  ASSERT_EQ(pw.events.locks.size(), 2u);
  EXPECT_EQ(pw.events.locks[0], (std::pair<int, int>{3, 1}));
  EXPECT_EQ(pw.events.locks[1], (std::pair<int, int>{4, 2}));
  EXPECT_EQ(pw.events.clicks.size(), 1u);
  EXPECT_TRUE(pw.events.beginDrags.empty());
  EXPECT_EQ(v->lastItem, 1);
}

TEST(PickerTouch, ADisabledCellIsEmptySpace) {
  PickerWorld pw;
  ScrollView* v = pw.MakeRow(8);
  v->canDrag = true;
  // The last argument asks for the colour change along with the state. A material gray of 0 is
  // drawn grey and 1 in full colour.
  v->SetItemEnabled(2, false, true);
  EXPECT_FLOAT_EQ(v->GetItem(2)->material()->gray, 0.f);  // shown grey
  EXPECT_FLOAT_EQ(v->GetItem(3)->material()->gray, 1.f);
  const Vec2 at = PickerWorld::CellCentre(*v, 2);
  pw.h().Tap(at);
  EXPECT_TRUE(pw.events.clicks.empty());
  // Straight up would drag an enabled cell out; from a disabled one it can only scroll.
  pw.DragBy(at, {-30, -40}, 4);
  EXPECT_EQ(v->currentState, StateType::Scroll);
  pw.h().Release();
  EXPECT_TRUE(pw.events.beginDrags.empty());
  // The sideways 30 px of the move is what the list follows; the upward part does not count for
  // it.
  EXPECT_LT(v->content->anchoredPosition.x, 0.f);

  v->SetItemEnabled(2, true, true);
  EXPECT_FLOAT_EQ(v->GetItem(2)->material()->gray, 1.f);
  pw.h().Run(2);  // let the list settle back
  // The cell centre is measured anew because the scroll above moved the cells since `at` was
  // taken.
  pw.h().Tap(PickerWorld::CellCentre(*v, 2));
  ASSERT_EQ(pw.events.clicks.size(), 1u);
  EXPECT_EQ(pw.events.clicks[0].first, 2);
}

// ---- sizes ----

TEST(PickerSize, ContentFitsTheCells) {
  // Lines along the list are the count divided by rankCount, rounded up: 9 cells in 2 rows make 5
  // columns. The length is then lines x 80, plus the gaps between them, plus both paddings: 5 x 80
  // + 4 x 10 + 10 = 450.
  struct Case {
    const char* name;
    bool horizontal;
    int rankCount, count;
    float wantLength;     // content width (horizontal) or height (vertical)
    int wantLinesAcross;  // distinct cell positions along the list
  } cases[] = {
      // row: 5 cells, spacing 10, padding 4 + 6
      {"row", true, 1, 5, 5 * 80 + 4 * 10 + 10, 5},
      // 10 cells in 3 rows: 4 columns, 3 column gaps of 10, padding 4 + 6
      {"grid of 3 rows", true, 3, 10, 4 * 80 + 3 * 10 + 10, 4},
      {"grid of 2 rows", true, 2, 9, 5 * 80 + 4 * 10 + 10, 5},
      // column: 4 cells, spacing 10, padding 3 + 7
      {"column", false, 1, 4, 4 * 80 + 3 * 10 + 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PickerWorld pw;
    pw.AddItemSprites("top_", c.count + 1);
    ScrollView* v = pw.MakePicker("p", {400, 400});
    v->horizontal = c.horizontal;
    // Exactly one axis is on in each row, matching the layout component added below.
    v->vertical = !c.horizontal;
    v->rankCount = c.rankCount;
    GameObject* content = v->transform().Find("Viewport/Content")->gameObject();
    if (c.rankCount >= 2) {
      auto* g = content->AddComponent<GridLayout>();
      // The two spacings differ, so a width computed with the row gap of 6 instead of the column
      // gap of 10 would not match.
      g->spacing = {10, 6};
      g->padding = {4, 6, 0, 0};
    } else if (c.horizontal) {
      auto* l = content->AddComponent<HorizontalLayout>();
      l->spacing = 10;
      l->padding = {4, 6, 0, 0};
    } else {
      auto* l = content->AddComponent<VerticalLayout>();
      l->spacing = 10;
      // Padding goes left, right, top, bottom, so a column takes its 3 + 7 from the last two and a
      // row its 4 + 6 from the first two.
      l->padding = {0, 0, 3, 7};
    }
    v->texturesName = "top_";
    v->itemCount = c.count;
    v->ManualInit();
    pw.h().Frame();
    ASSERT_TRUE(v->contentSized());
    Vec2 size = v->content->size();
    EXPECT_FLOAT_EQ(c.horizontal ? size.x : size.y, c.wantLength);
    std::set<int> lines;
    for (int n = 1; n <= c.count; ++n) {
      Vec2 p = PickerWorld::CellCentre(*v, n);
      // Rounding to whole pixels lets the cells of one column share a single entry despite float
      // noise, so the set size is the number of lines.
      lines.insert(static_cast<int>(std::lround(c.horizontal ? p.x : p.y)));
    }
    EXPECT_EQ(static_cast<int>(lines.size()), c.wantLinesAcross);
    EXPECT_EQ(v->loopItems.size(), static_cast<std::size_t>(c.count));
  }
}

// Cells are 80 px wide but stand on 100 px backgrounds, so the content must be 3 x 100 + 2 x 10 =
// 320 px; measured by the cells it would be 260.
TEST(PickerSize, CellsOnLargerBackgroundsAreMeasuredByTheBackground) {
  PickerWorld pw;
  pw.AddItemSprites("top_", 4);
  auto bg = Sprite::Whole(test::Solid(100, 90, 255, 255, 255), "cell_bg");
  // The large background is served by the resources manager because it is asked for by name later;
  // the default one is handed to the picker directly.
  pw.AddSprite(Sprite::Whole(test::Solid(120, 120, 0, 0, 0), "cell_bg_big"));
  ScrollView* v = pw.MakePicker();
  auto* row = v->transform().Find("Viewport/Content")->gameObject()->AddComponent<HorizontalLayout>();
  row->spacing = 10;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  v->texturesName = "top_";
  v->itemCount = 3;
  v->hasBackground = true;
  v->defaultCellBackground = bg;
  v->offset = {0, 5};
  v->ManualInit();
  pw.h().Frame();
  EXPECT_FLOAT_EQ(v->content->size().x, 3 * 100 + 2 * 10);
  // With backgrounds on, the cell sits one level deeper, as a child of its own background object,
  // and the offset places it inside that.
  GameObject* cell2 = pw.world().FindByPath("Canvas/picker/Viewport/Content/itembg_2/Item_2");
  ASSERT_NE(cell2, nullptr);
  EXPECT_EQ(cell2, &v->GetItem(2)->gameObject());
  EXPECT_EQ(cell2->GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 5}));
  ASSERT_EQ(v->loopItems.size(), 3u);
  // The looping list holds the backgrounds rather than the cells, so a cell and its background
  // move together. Index 1 is cell 2.
  EXPECT_EQ(v->loopItems[1].get(), cell2->transform().parent()->gameObject());

  auto* bgImage = cell2->transform().parent()->gameObject()->GetComponent<UiImage>();
  v->GetItem(2)->ChangeBackground("cell_bg_big");
  EXPECT_EQ(bgImage->sprite->name, "cell_bg_big");
  // The background takes the native size of its new sprite, not the 100x90 of the old one.
  EXPECT_EQ(bgImage->rectTransform()->size(), (Vec2{120, 120}));
  v->GetItem(2)->ChangeBackground("");
  EXPECT_EQ(bgImage->sprite, bg);
}

TEST(PickerSize, NoLayoutCountKeepsTheContentAsItIs) {
  PickerWorld pw;
  pw.AddItemSprites("top_", 4);
  ScrollView* v = pw.MakePicker();
  v->rankCount = 0;
  v->texturesName = "top_";
  v->itemCount = 4;
  RectTransform* content = v->transform().Find("Viewport/Content")->gameObject()->GetComponent<RectTransform>();
  // A width that four 80 px cells would not give, set before the build, so any resizing by the
  // picker shows.
  content->sizeDelta = {777, 0};
  v->ManualInit();
  pw.h().Frame();
  EXPECT_TRUE(v->isInitDone);
  EXPECT_TRUE(v->contentSized());
  EXPECT_FLOAT_EQ(content->size().x, 777.f);
}

// ---- looping ----

TEST(PickerLoop, WrapsWithoutAJumpAndWithoutAFling) {
  PickerWorld pw;
  ScrollView* v = pw.MakeRow(8);  // 8 x 80 + 7 x 10 = 710 wide in a 400 window
  // MakeRow has already built the row as a plain picker, so looping is switched on first and the
  // cells are then built a second time.
  v->Loop = true;
  v->ManualInit();  // rebuild as a looping picker
  pw.h().Frame();
  ASSERT_NE(v->GetComponent<LoopViewHelper>(), nullptr);
  // Still eight after the rebuild: the old entries must be replaced, not added to.
  ASSERT_EQ(v->loopItems.size(), 8u);

  // Centre x of cells 1 to 8 in cell order, wherever they stand on screen, so index k follows cell
  // k + 1 through a wrap.
  auto xs = [&] {
    std::vector<float> out;
    for (int n = 1; n <= 8; ++n) out.push_back(PickerWorld::CellCentre(*v, n).x);
    return out;
  };
  // Drag right from the start: the start end is reached at once and keeps coming round.
  Vec2 finger = PickerWorld::CellCentre(*v, 2);
  pw.h().Press(finger);
  const float step = 2;  // finer than half a spacing, so a half-spacing jump shows
  std::vector<float> before = xs();
  int frames = 0, wraps = 0;
  for (int i = 0; i < 180; ++i) {
    finger.x += step;
    pw.h().MoveTo(finger);
    std::vector<float> now = xs();
    // The first moves may not count as a drag yet, so frames are judged only once the picker
    // reports one.
    if (v->isDragging()) {
      ++frames;
      int broughtRound = 0;
      for (std::size_t k = 0; k < now.size(); ++k) {
        float moved = now[k] - before[k];
        // Cells are 90 px apart, so one taken from the end to the front goes back about 8 x 90 =
        // 720 px in a frame. Others move at most 2 px, which leaves -500 well clear of both.
        if (moved < -500) {  // the cell taken from the end to the front
          ++broughtRound;
          continue;
        }
        // The others never go backwards nor further than the finger: no jump at a wrap.
        EXPECT_GE(moved, -0.01f) << "cell " << k + 1 << " frame " << i;
        EXPECT_LE(moved, step + 0.01f) << "cell " << k + 1 << " frame " << i;
      }
      // At 2 px a frame no more than one cell can be due, so two at once would mean the list
      // wrapped too far.
      EXPECT_LE(broughtRound, 1) << "frame " << i;
      wraps += broughtRound;
    }
    before = now;
  }
  // Leaves fewer than ten of the 180 frames for the drag to be recognised; without this the checks
  // inside the loop could pass by never running.
  EXPECT_GT(frames, 170);
  EXPECT_GE(wraps, 3);  // 360 px of finger: about one cell per 90 px
  // The cells that came round sit before cell 1, every cell 90 px from the next.
  std::vector<float> now = xs();
  EXPECT_LT(now[7], now[0]);
  // After the wraps the screen order no longer matches the cell order, so the positions are sorted
  // before the gaps are measured.
  std::vector<float> sorted = now;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 1; k < sorted.size(); ++k) EXPECT_NEAR(sorted[k] - sorted[k - 1], 90.f, 0.01f);
  EXPECT_LE(v->content->anchoredPosition.x, 0.f);
  // Let go just after a wrap: the list glides at about finger speed
  // (120 px/s), not at the speed of a cell brought round in one frame.
  for (int i = 0; i < 60; ++i) {
    std::vector<float> last = xs();
    finger.x += step;
    pw.h().MoveTo(finger);
    std::vector<float> after = xs();
    bool wrapped = false;
    for (std::size_t k = 0; k < after.size(); ++k) wrapped |= after[k] - last[k] < -500;
    // Sixty frames of 2 px are 120 px of finger, more than the 90 px from one wrap to the next, so
    // the loop should meet one and stop right on it.
    if (wrapped) break;
  }
  pw.h().Release();
  // A cell brought round moves about 720 px in one frame, which at 60 frames a second would read
  // as 43200 px/s. The limit of 250 is about twice the finger speed and rules that out.
  EXPECT_LT(std::abs(v->velocity().x), 250.f) << v->velocity().x;
  EXPECT_TRUE(pw.events.clicks.empty());
}

TEST(PickerLoop, DraggingPastTheEndBringsTheFirstCellsRound) {
  PickerWorld pw;
  ScrollView* v = pw.MakeRow(8);
  v->Loop = true;
  v->ManualInit();
  pw.h().Frame();
  Vec2 finger = PickerWorld::CellCentre(*v, 4);
  pw.h().Press(finger);
  for (int i = 0; i < 80; ++i) {
    // Moving left pulls the end of the list into view, the opposite direction to the test above.
    finger.x -= 6;
    pw.h().MoveTo(finger);
  }
  // 480 px of finger on 310 px of hidden content: the end came round.
  EXPECT_GT(PickerWorld::CellCentre(*v, 1).x, PickerWorld::CellCentre(*v, 8).x);
  // However far the finger goes, a wrap has to bring the content back into its range: above 400 -
  // 710 = -310 and not over 0.
  const float x = v->content->anchoredPosition.x;
  EXPECT_GT(x, 400.f - v->content->size().x);
  EXPECT_LE(x, 0.f);
  pw.h().Release();
}

// ---- glide from the end ----

TEST(PickerGlide, ScrollFromEndGlidesBackInTheGivenTime) {
  struct Case {
    int cells;
    float seconds;
    bool glides;
  } cases[] = {
      {8, 2.f, true},    // 310 px hidden
      {8, 0.5f, true},
      {3, 2.f, false},   // fits the window: shown at the start at once
      {8, 0.f, false},   // no time: at the start at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells in " + std::to_string(c.seconds) + " s");
    PickerWorld pw;
    ScrollView* v = pw.MakeRow(c.cells);
    v->ScrollFromEnd(c.seconds);
    // Without a glide the picker must be usable as soon as the call returns: at the start,
    // scrollable, and answering a tap.
    if (!c.glides) {
      EXPECT_FALSE(v->isAutoScroll);
      EXPECT_TRUE(v->canScroll);
      EXPECT_FLOAT_EQ(v->content->anchoredPosition.x, 0.f);
      pw.h().Tap(PickerWorld::CellCentre(*v, 1));
      EXPECT_EQ(pw.events.clicks.size(), 1u);
      continue;
    }
    // The part of the content outside the 400 px window, 710 - 400 = 310 px for eight cells; the
    // glide starts at minus this and ends at 0.
    const float hidden = v->content->size().x - 400.f;
    EXPECT_FLOAT_EQ(v->content->anchoredPosition.x, -hidden);
    EXPECT_FALSE(v->canScroll);
    // Each cell is switched off for the glide on top of scrolling being locked, so a touch can
    // neither choose a cell nor stop the list.
    for (int n = 1; n <= c.cells; ++n) EXPECT_FALSE(v->GetItem(n)->controllEnabled);
    // Touches while it glides choose nothing.
    pw.h().Tap(PickerWorld::CellCentre(*v, 6));
    EXPECT_TRUE(pw.events.clicks.empty());
    // Halfway in time, halfway in distance (linear).
    pw.h().Run(c.seconds / 2 - 2.0 / 60);
    // The tolerance is two frames of travel plus half a pixel: 310 / 60 / 2 x 2 + 0.5, about 5.7
    // px for the 2 s glide and 21.2 px for the 0.5 s one.
    EXPECT_NEAR(v->content->anchoredPosition.x, -hidden / 2, hidden / 60 / c.seconds * 2 + 0.5f);
    // The other half of the time plus the two frames held back above; the 0.05 s added below is
    // slack for the last frame.
    double left = c.seconds / 2 + 2.0 / 60;
    bool done = pw.h().RunUntil([&] { return !v->isAutoScroll; }, left + 0.05);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v->content->anchoredPosition.x, 0.f);
    EXPECT_TRUE(v->canScroll);
    for (int n = 1; n <= c.cells; ++n) {
      EXPECT_TRUE(v->GetItem(n)->controllEnabled);
      EXPECT_FLOAT_EQ(v->GetItem(n)->material()->gray, 1.f);  // no colour change
    }
    pw.h().Tap(PickerWorld::CellCentre(*v, 1));
    ASSERT_EQ(pw.events.clicks.size(), 1u);
    EXPECT_EQ(pw.events.clicks[0].first, 1);
  }
}

// ---- templates ----

class PickerScreenStub final : public Component {
  BS_COMPONENT(PickerScreenStub)
 public:
  std::vector<int> chosen;
  std::vector<std::pair<int, int>> locks;
  // The parameters follow OnItemClicked: the item, then the previous one.
  void DressClicked(int item, int /*previous*/) { chosen.push_back(item); }
  // The parameters follow OnTriggerLock: the picker, the item, then the number of its lock group.
  void TriggerLock(ScrollView* /*picker*/, int item, int kind) { locks.push_back({item, kind}); }
};

// Sets a picker up purely from JSON and lets the template bind the events to the stub on the root
// object. Listen is not called, so what the stub records came through those bindings.
TEST(PickerTemplate, ATemplateSetsThePickerAndBindsItsEvents) {
  PickerWorld pw;
  auto& reg = ComponentRegistry::Get();
  // The registry is reached through a global accessor and outlives this test's world, so a
  // repeated run in one process must not register the type again.
  if (!reg.Has(PickerScreenStub::kTypeName)) {
    reg.Register<PickerScreenStub>();
    BS_HANDLER(PickerScreenStub, DressClicked);
    BS_HANDLER(PickerScreenStub, TriggerLock);
  }
  pw.AddItemSprites("hat_", 7);
  // The badge named in the template is registered with the sprite library, while the item pictures
  // above go through the resources manager.
  pw.world().Service<SpriteLibrary>().Register(Sprite::Whole(test::Solid(20, 20, 1, 1, 1), "lock_gold"));
  // The first group writes its lockType as a name and the second as a number, so both spellings
  // are covered. The groups must lock cell 4 as kind 1 and cell 6 as kind 2.
  auto tmpl = Template::Parse("picker.json", R"({
    "name": "screen", "components": [{"type": "RectTransform"}, {"type": "PickerScreenStub"}],
    "children": [{
      "name": "hat",
      "components": [
        {"type": "RectTransform", "sizeDelta": [400, 120]},
        {"type": "ScrollView", "horizontal": true, "vertical": false, "texturesName": "hat_",
         "startIndex": 1, "itemCount": 6, "lockOffset": [20, 20],
         "lockBeans": [{"lockType": "CustomerNumber", "lockSprite": "lock_gold", "lockNumbers": [4]},
                       {"lockType": 3, "lockIndex": 5}],
         "OnItemClicked": [{"path": "", "component": "PickerScreenStub", "method": "DressClicked"}],
         "OnTriggerLock": [{"path": "", "component": "PickerScreenStub", "method": "TriggerLock"}]}],
      "children": [{"name": "Viewport",
                    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [0, 0]},
                                   {"type": "Image", "color": [0, 0, 0, 0]}],
                    "children": [{"name": "Content",
                                  "components": [{"type": "RectTransform"},
                                                 {"type": "HorizontalLayout", "spacing": 10,
                                                  "childForceExpandWidth": false}]}]}]
    }]})");
  ASSERT_TRUE(tmpl);
  LogCapture log;
  GameObject* root = Instantiate(pw.world(), *tmpl, &pw.canvasGo->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(log.Contains("unknown")) << (log.lines().empty() ? "" : log.lines().front());
  auto* v = root->Find("hat")->GetComponent<ScrollView>();
  ASSERT_NE(v, nullptr);
  v->ManualInit();
  pw.h().Frame();
  ASSERT_EQ(v->itemList.size(), 6u);
  EXPECT_EQ(v->GetItem(4)->lockType, 1);
  EXPECT_EQ(v->GetItem(6)->lockType, 2);
  // The lock offset ends up as the badge's anchored position, and the badge is the cell's first
  // child.
  EXPECT_EQ(v->GetItem(4)->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>()->anchoredPosition,
            (Vec2{20, 20}));
  EXPECT_FLOAT_EQ(v->content->size().x, 6 * 80 + 5 * 10);
  auto* stub = root->GetComponent<PickerScreenStub>();
  pw.h().Tap(PickerWorld::CellCentre(*v, 2));
  pw.h().Tap(PickerWorld::CellCentre(*v, 4));
  EXPECT_EQ(stub->chosen, (std::vector<int>{2}));
  // Open cell 2 reaches only DressClicked and locked cell 4 only TriggerLock, with kind 1 for the
  // first group.
  EXPECT_EQ(stub->locks, (std::vector<std::pair<int, int>>{{4, 1}}));
}

TEST(PickerLifetime, DestroyingThePickerDropsItsListeners) {
  PickerWorld pw;
  pw.AddItemSprites("top_", 6);
  ScrollView* v = pw.MakePicker();
  auto* row = v->transform().Find("Viewport/Content")->gameObject()->AddComponent<HorizontalLayout>();
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  v->texturesName = "top_";
  v->startIndex = 1;
  v->itemCount = 5;
  // Set before the one ManualInit here, so the looping helper comes with the first build and no
  // rebuild is needed.
  v->Loop = true;
  v->ManualInit();
  pw.h().Frame();
  auto* helper = v->GetComponent<LoopViewHelper>();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(v->onValueChanged.Count(), 1u) << "the looping helper listens to the picker";
  pw.world().Destroy(helper);
  // The listener count is read after a frame has passed, giving the destroy time to take effect.
  pw.h().Frame();
  EXPECT_EQ(v->onValueChanged.Count(), 0u) << "a destroyed helper stops listening";

  // This reference watches the cell without keeping it alive, so it can be tested after the picker
  // is gone.
  Ref<GameObject> cell = &v->GetItem(1)->gameObject();
  // The helper has been destroyed already, so the picker must also go down cleanly without it and
  // take its cells along.
  pw.world().Destroy(&v->gameObject());
  pw.h().Frame();
  EXPECT_FALSE(cell);
}

}  // namespace
}  // namespace bs
