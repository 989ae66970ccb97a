// Shared pieces of the UI tests: a logic-only world with one scaled canvas
// and helpers to add rectangles, images and buttons at known places.
#pragma once
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace bs::test {

struct UiWorld {
  Harness h;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;

  explicit UiWorld(Vec2 screen = {1280, 720}) {
    world().setScreenSize(screen);
    canvasGo = world().CreateObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
  }
  World& world() { return h.world(); }
  EventSystem& events() { return world().Service<EventSystem>(); }

  /// A rectangle with point anchors at `anchor`, pivot centred.
  RectTransform* Rect(const char* name, Transform* parent, Vec2 pos, Vec2 size,
                      Vec2 anchor = {0.5f, 0.5f}) {
    GameObject* go = CreateUiObject(world(), name, parent ? parent : &canvasGo->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  /// A white image rectangle (a raycast target).
  UiImage* Box(const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    return Rect(name, parent, pos, size)->gameObject().AddComponent<UiImage>();
  }
  /// A button with an image; counts its clicks into `clicks`.
  Button* MakeButton(const char* name, Transform* parent, Vec2 pos, Vec2 size, int* clicks) {
    UiImage* img = Box(name, parent, pos, size);
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
};

/// Screen centre of a rectangle.
inline Vec2 CentreOf(const RectTransform& rt) {
  Rect r = rt.ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace bs::test
