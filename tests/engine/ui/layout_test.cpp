// Canvas scaling and layout groups: where rectangles land on the screen.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/ui/ui.h"
#include "tests/engine/ui/ui_fixture.h"

namespace bs {
namespace {

using test::UiWorld;

void ExpectRect(Rect got, Rect want, float tol = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.width, want.width, tol);
  EXPECT_NEAR(got.height, want.height, tol);
}

struct ScalerCase {
  Vec2 screen;
  float scale;
  Rect topRight;    // 100x50 element 20 px in from the top-right corner
  Rect bottomLeft;  // 80x40 element 10 px in from the bottom-left corner
};

TEST(CanvasScaler, AnchoredCornersFollowTheScreen) {
  // 1024x768 blends width (0.8) and height (1.0667) ratios in log space: sqrt(0.8533).
  const ScalerCase cases[] = {
      {{1280, 720}, 1.f, {1160, 20, 100, 50}, {10, 670, 80, 40}},
      {{1920, 1080}, 1.5f, {1740, 30, 150, 75}, {15, 1005, 120, 60}},
      {{1024, 768}, 0.92376f, {913.149f, 18.475f, 92.376f, 46.188f}, {9.2376f, 721.812f, 73.901f, 36.950f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    UiWorld ui(c.screen);
    auto* tr = ui.Rect("tr", nullptr, {-20, -20}, {100, 50}, {1, 1});
    tr->pivot = {1, 1};
    auto* bl = ui.Rect("bl", nullptr, {10, 10}, {80, 40}, {0, 0});
    bl->pivot = {0, 0};
    ui.h.Frame();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    // Game code reads the canvas object's local scale.
    EXPECT_NEAR(ui.canvasGo->transform().localScale().x, c.scale, 1e-4f);
    ExpectRect(tr->ScreenRect(), c.topRight);
    ExpectRect(bl->ScreenRect(), c.bottomLeft);
    // The layout pass mirrors rect positions into the transform (canvas-world pixels, y up).
    EXPECT_NEAR(tr->transform().position().x, c.screen.x - 20 * c.scale, 0.05f);
    EXPECT_NEAR(tr->transform().position().y, c.screen.y - 20 * c.scale, 0.05f);
  }
}

TEST(RectTransform, StretchedOffsetsAndSizeWithAnchors) {
  UiWorld ui;
  auto* panel = ui.Rect("panel", nullptr, {0, 0}, {400, 200});
  auto* fill = ui.Rect("fill", &panel->transform(), {0, 0}, {0, 0});
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->setOffsetMin({10, 20});
  fill->setOffsetMax({-30, -40});
  ExpectRect(fill->ScreenRect(), {440 + 10, 260 + 40, 360, 140});
  fill->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_NEAR(fill->size().x, 100, 1e-3f);
  EXPECT_NEAR(fill->size().y, 140, 1e-3f);
  // A scaled parent scales its children on screen.
  panel->transform().setLocalScale({2, 2, 1});
  Rect r = fill->ScreenRect();
  EXPECT_NEAR(r.height, 280, 0.05f);
}

struct LinearCase {
  const char* name;
  bool vertical;
  bool control;
  bool expand;
  ChildAlignment align;
  // Expected offsets from the group's top-left along the main axis, and sizes.
  float pos[3];
  float size[3];
};

TEST(LinearLayout, PlacesAndSizesChildren) {
  // Group 600 x 300, padding left 10 / top 20, spacing 5. Children are
  // 100, 50, 80 along the axis (their own size or preferred size).
  const LinearCase cases[] = {
      {"row packed left", false, false, false, ChildAlignment::UpperLeft, {10, 115, 170}, {100, 50, 80}},
      {"row packed right", false, false, false, ChildAlignment::UpperRight, {360, 465, 520}, {100, 50, 80}},
      // Expanding slots share the 350 px of spare room; children stay centred in them.
      {"row slots", false, false, true, ChildAlignment::UpperCenter,
       {68.333f, 290, 0}, {100, 50, 80}},
      {"row sized", false, true, true, ChildAlignment::UpperLeft, {10, 231.667f, 403.333f}, {216.667f, 166.667f, 196.667f}},
      {"column packed top", true, false, false, ChildAlignment::UpperLeft, {20, 125, 180}, {100, 50, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    auto* group = ui.Rect("group", nullptr, {0, 0}, {600, 300});
    LinearLayout* lay = c.vertical ? static_cast<LinearLayout*>(group->gameObject().AddComponent<VerticalLayout>())
                                   : group->gameObject().AddComponent<HorizontalLayout>();
    lay->padding = {10, 0, 20, 0};
    lay->spacing = 5;
    lay->childAlignment = c.align;
    lay->childControlWidth = lay->childControlHeight = c.control;
    lay->childForceExpandWidth = lay->childForceExpandHeight = c.expand;
    const float sizes[3] = {100, 50, 80};
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
      kids[i] = ui.Rect("kid", &group->transform(), {333, 333}, {sizes[i], sizes[i]});
      auto* le = kids[i]->gameObject().AddComponent<LayoutElement>();
      le->preferredWidth = le->preferredHeight = sizes[i];
    }
    // A hidden child and an ignored one take no room.
    ui.Rect("hidden", &group->transform(), {}, {500, 500})->gameObject().SetActive(false);
    ui.Rect("ignored", &group->transform(), {}, {500, 500})->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    ui.h.Frame();
    Rect g = group->ScreenRect();
    for (int i = 0; i < 3; ++i) {
      if (c.pos[i] == 0 && i > 0) continue;  // not checked in this row
      Rect r = kids[i]->ScreenRect();
      float along = c.vertical ? r.y - g.y : r.x - g.x;
      float len = c.vertical ? r.height : r.width;
      EXPECT_NEAR(along, c.pos[i], 0.05f) << "child " << i;
      EXPECT_NEAR(len, c.size[i], 0.05f) << "child " << i;
    }
  }
}

TEST(LinearLayout, CrossAxisAlignsOrFills) {
  UiWorld ui;
  auto* group = ui.Rect("group", nullptr, {0, 0}, {600, 300});
  auto* lay = group->gameObject().AddComponent<HorizontalLayout>();
  lay->childAlignment = ChildAlignment::MiddleLeft;
  lay->childForceExpandWidth = lay->childForceExpandHeight = false;
  auto* kid = ui.Rect("kid", &group->transform(), {}, {100, 50});
  ui.h.Frame();
  Rect g = group->ScreenRect();
  EXPECT_NEAR(kid->ScreenRect().y - g.y, 125, 0.05f);
  lay->childControlHeight = true;
  lay->childForceExpandHeight = true;
  ui.h.Frame();
  EXPECT_NEAR(kid->ScreenRect().height, 300, 0.05f);
}

TEST(GridLayout, FixedRowCountTenCellsInThreeRowsMakeFourColumns) {
  UiWorld ui;
  auto* content = ui.Rect("content", nullptr, {0, 0}, {10, 10});
  auto* grid = content->gameObject().AddComponent<GridLayout>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 5};
  grid->padding = {4, 6, 8, 2};
  grid->constraint = GridConstraint::FixedRowCount;
  grid->constraintCount = 3;
  auto* fit = content->gameObject().AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 10; ++i) cells.push_back(ui.Rect("cell", &content->transform(), {}, {1, 1}));
  ui.h.Frame();
  int cols = 0, rows = 0;
  grid->CellCounts(cols, rows);
  EXPECT_EQ(cols, 4);
  EXPECT_EQ(rows, 3);
  // Fitted to 4 columns x 3 rows plus spacing and padding.
  EXPECT_NEAR(content->size().x, 4 + 6 + 4 * 100 + 3 * 10, 1e-3f);
  EXPECT_NEAR(content->size().y, 8 + 2 + 3 * 80 + 2 * 5, 1e-3f);
  Rect c = content->ScreenRect();
  // Rows fill first from the upper-left: cell 5 is row 1, column 1; cell 9 row 2, column 1.
  const struct { int index, col, row; } where[] = {{0, 0, 0}, {3, 3, 0}, {5, 1, 1}, {9, 1, 2}};
  for (auto w : where) {
    Rect r = cells[w.index]->ScreenRect();
    EXPECT_NEAR(r.x - c.x, 4 + w.col * 110.f, 0.05f) << "cell " << w.index;
    EXPECT_NEAR(r.y - c.y, 8 + w.row * 85.f, 0.05f) << "cell " << w.index;
    EXPECT_NEAR(r.width, 100, 0.05f);
    EXPECT_NEAR(r.height, 80, 0.05f);
  }
  // Column-first filling keeps the column count but moves the cells.
  grid->startAxis = Axis::Vertical;
  ui.h.Frame();
  grid->CellCounts(cols, rows);
  EXPECT_EQ(cols, 4);
  Rect r4 = cells[4]->ScreenRect();  // column 1, row 1
  EXPECT_NEAR(r4.x - c.x, 4 + 110.f, 0.05f);
  EXPECT_NEAR(r4.y - c.y, 8 + 85.f, 0.05f);
}

// A page built in the middle of a frame (a click opens it) is laid out by the
// time the click returns, so the very next tap finds its keys in place; a
// child taken out of layout keeps its own place.
TEST(GridLayout, APageBuiltMidFrameIsLaidOutAtOnce) {
  RegisterUiComponents();
  UiWorld ui;
  ui.h.Frame();
  auto t = Template::Parse("pad.json", R"({"name": "pad", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]},
      {"type": "GridLayout", "padding": {"left": 10, "top": 20}, "cellSize": [100, 100], "spacing": [10, 5],
       "constraint": "FixedColumnCount", "constraintCount": 3}],
    "children": [
      {"name": "k1", "components": [{"type": "RectTransform"}]},
      {"name": "k2", "components": [{"type": "RectTransform"}]},
      {"name": "title", "components": [{"type": "RectTransform", "anchoredPosition": [0, 120], "sizeDelta": [50, 20]},
                                       {"type": "LayoutElement", "ignoreLayout": true}]},
      {"name": "k3", "components": [{"type": "RectTransform"}]},
      {"name": "k4", "components": [{"type": "RectTransform"}]}]})");
  ASSERT_NE(t, nullptr);
  GameObject* pad = Instantiate(ui.h.world(), *t, &ui.canvasGo->transform());
  ASSERT_NE(pad, nullptr);
  // The pad is centred on the 1280 x 720 canvas: its top-left is (440, 210).
  auto at = [&](const char* name) { return pad->Find(name)->GetComponent<RectTransform>()->ScreenRect(); };
  ExpectRect(at("k1"), {450, 230, 100, 100});
  ExpectRect(at("k2"), {560, 230, 100, 100});
  ExpectRect(at("k3"), {670, 230, 100, 100});
  ExpectRect(at("k4"), {450, 335, 100, 100});
  ExpectRect(at("title"), {615, 230, 50, 20});
}

}  // namespace
}  // namespace bs
