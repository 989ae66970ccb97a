// Scroll rectangle: dragging, gliding, springing back and the normalised
// position, with a 400x200 viewport over a 1200-wide (or tall) content.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace bs {
namespace {

using test::UiWorld;

struct ScrollWorld {
  UiWorld ui;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> reported;

  explicit ScrollWorld(bool vertical = false) {
    UiImage* view = ui.Box("scroll", nullptr, {0, 0}, {400, 200});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    content = ui.Rect("content", &view->transform(), {0, 0}, {0, 0});
    if (vertical) {  // top-anchored column, as item pickers set it up
      content->anchorMin = {0, 1};
      content->anchorMax = {1, 1};
      content->pivot = {0.5f, 1};
      content->sizeDelta = {0, 1200};
    } else {  // left-anchored row
      content->anchorMin = {0, 0};
      content->anchorMax = {0, 1};
      content->pivot = {0, 0.5f};
      content->sizeDelta = {1200, 0};
    }
    scroll->content = content;
    scroll->onValueChanged.Add([this](Vec2 v) { reported.push_back(v); });
    ui.h.Frame();
  }
  float x() const { return content->anchoredPosition.x; }
  float y() const { return content->anchoredPosition.y; }
  /// Press at the viewport centre and move by `total` in `steps` frames.
  void Drag(Vec2 total, int steps = 10) {
    Vec2 start{640, 360};
    ui.h.Press(start);
    for (int i = 1; i <= steps; ++i) ui.h.MoveTo(start + total * (static_cast<float>(i) / steps));
  }
};

TEST(ScrollRect, FollowsADragPastTheThreshold) {
  ScrollWorld s;
  s.Drag({-200, 0});
  // The drag starts once the finger is 10 px away (at the first 20 px step);
  // from there the content follows the finger exactly.
  EXPECT_NEAR(s.x(), -180, 0.01f);
  EXPECT_TRUE(s.scroll->isDragging());
  EXPECT_FALSE(s.reported.empty());
  s.ui.h.Release();
  EXPECT_FALSE(s.scroll->isDragging());
}

TEST(ScrollRect, GlidesOnWithInertiaThenStops) {
  ScrollWorld s;
  s.Drag({-200, 0});
  s.ui.h.Release();
  float atRelease = s.x();
  s.ui.h.Run(0.2);
  float soon = s.x();
  EXPECT_LT(soon, atRelease - 20);  // still moving the same way
  s.ui.h.Run(6);
  float settled = s.x();
  s.ui.h.Run(0.5);
  EXPECT_EQ(s.x(), settled);
  EXPECT_EQ(s.scroll->velocity().x, 0.f);
  EXPECT_LT(settled, soon);
  EXPECT_GE(settled, -800.01f);  // never rests beyond the end

  // Without inertia the content stops where the finger left it.
  ScrollWorld still;
  still.scroll->inertia = false;
  still.Drag({-200, 0});
  still.ui.h.Release();
  float left = still.x();
  still.ui.h.Run(0.5);
  EXPECT_EQ(still.x(), left);
}

struct EndCase {
  const char* name;
  bool vertical;
  Vec2 drag;
};

TEST(ScrollRect, SpringsBackFromItsEnds) {
  const EndCase cases[] = {
      {"pulled right past the start", false, {150, 0}},
      {"pulled left past the end", false, {-1100, 0}},
      {"pulled down past the top", true, {0, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollWorld s(c.vertical);
    if (c.drag.x < -800) s.scroll->SetNormalizedPosition(1, Axis::Horizontal);
    float rest = s.x();
    s.Drag(c.drag, 10);
    float pulled = c.vertical ? s.y() : s.x() - rest;
    // The drag begins at the first of the ten steps; the rest is the finger's pull.
    float finger = 0.9f * (std::abs(c.drag.x) + std::abs(c.drag.y));
    // Elastic: the content gives, but less than the finger moved.
    EXPECT_NE(pulled, 0.f);
    EXPECT_LT(std::abs(pulled), std::abs(finger));
    s.ui.h.Release();
    s.ui.h.Run(1.5);
    if (c.vertical) EXPECT_NEAR(s.y(), 0, 0.01f);
    else if (c.drag.x > 0) EXPECT_NEAR(s.x(), 0, 0.01f);
    else EXPECT_NEAR(s.x(), -800, 0.01f);
  }
}

TEST(ScrollRect, ClampedStopsAtTheEnds) {
  ScrollWorld s;
  s.scroll->movementType = MovementType::Clamped;
  s.Drag({150, 0});
  EXPECT_EQ(s.x(), 0.f);
  s.ui.h.Release();
  s.Drag({-1500, 0}, 30);
  EXPECT_NEAR(s.x(), -800, 0.01f);
}

struct NormCase {
  bool vertical;
  float position;  // anchored position along the axis
  float normalized;
};

TEST(ScrollRect, NormalizedPositionRunsFromZeroToOneAcrossTheEnds) {
  // Horizontal: 0 shows the left end; vertical: 1 shows the top.
  const NormCase cases[] = {
      {false, 0, 0}, {false, -800, 1}, {false, -400, 0.5f},
      {true, 0, 1},  {true, 1000, 0},  {true, 250, 0.75f},
  };
  for (const auto& c : cases) {
    ScrollWorld s(c.vertical);
    float* slot = c.vertical ? &s.content->anchoredPosition.y : &s.content->anchoredPosition.x;
    *slot = c.position;
    Vec2 n = s.scroll->normalizedPosition();
    EXPECT_NEAR(c.vertical ? n.y : n.x, c.normalized, 1e-4f) << c.position;
    // Setting the value puts the content back at the same place.
    *slot = 123;
    s.scroll->SetNormalizedPosition(c.normalized, c.vertical ? Axis::Vertical : Axis::Horizontal);
    EXPECT_NEAR(*slot, c.position, 0.02f);
  }
}

TEST(ScrollRect, DragToTheFarEndReportsOne) {
  ScrollWorld s;
  s.Drag({-1500, 0}, 30);
  s.ui.h.Release();
  s.ui.h.Run(2);
  ASSERT_FALSE(s.reported.empty());
  EXPECT_NEAR(s.reported.back().x, 1, 1e-3f);
  EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 1, 1e-3f);
}

TEST(ScrollRect, ADragThatBeginsOnACellButtonScrollsAndDoesNotClick) {
  ScrollWorld s;
  int clicks = 0;
  Button* cell = s.ui.MakeButton("cell", &s.content->transform(), {0, 0}, {100, 100}, &clicks);
  auto* cellRt = cell->GetComponent<RectTransform>();
  cellRt->anchorMin = cellRt->anchorMax = {0, 0.5f};
  cellRt->anchoredPosition = {200, 0};  // under the viewport centre
  int begins = 0, ends = 0;
  s.scroll->onBeginDrag.Add([&begins](const PointerEventData&) { ++begins; });
  s.scroll->onEndDrag.Add([&ends](const PointerEventData&) { ++ends; });
  s.ui.h.Frame();
  s.ui.h.Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 0);
  s.Drag({-100, 0});
  s.ui.h.Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(s.x(), -50);
}

TEST(ScrollRect, ViewportClipsHitsOnContentOutsideIt) {
  ScrollWorld s;
  int clicks = 0;
  Button* cell = s.ui.MakeButton("cell", &s.content->transform(), {0, 0}, {100, 100}, &clicks);
  auto* rt = cell->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0.5f};
  rt->anchoredPosition = {450, 0};  // just beyond the right edge of the viewport
  s.ui.h.Frame();
  Vec2 c = test::CentreOf(*rt);
  EXPECT_GT(c.x, 840);
  EXPECT_FALSE(s.ui.events().IsPointerOverControl(c));
  s.scroll->clipToViewport = false;
  EXPECT_TRUE(s.ui.events().IsPointerOverControl(c));
}

}  // namespace
}  // namespace bs
