// A logic-only world for touch and drag tests: a main camera at the origin
// (100 screen pixels per unit on a 1280 x 720 screen), boxes with colliders,
// and a canvas for buttons made on demand.
#pragma once
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace bs::test {

struct TouchWorld {
  Harness h;
  Canvas* canvas = nullptr;

  TouchWorld() {
    world().setScreenSize({1280, 720});
    world().CreateObject("Main Camera")->AddComponent<Camera>();
  }
  World& world() { return h.world(); }

  /// Screen pixel over a world point.
  static Vec2 Screen(Vec2 worldPt) { return {640 + worldPt.x * 100, 360 - worldPt.y * 100}; }

  GameObject* AddBox(const char* name, Vec3 pos, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = world().CreateObject(name, parent);
    go->transform().setPosition(pos);
    go->AddComponent<BoxCollider>(BoxColliderSettings{size});
    return go;
  }

  /// A button (image + Button) centred at a screen pixel, on a scaled canvas.
  Button* AddButton(const char* name, Vec2 screenCentre, Vec2 size, int* clicks) {
    if (!canvas) {
      GameObject* cg = world().CreateObject("Canvas");
      cg->AddComponent<RectTransform>();
      canvas = cg->AddComponent<Canvas>();
      cg->AddComponent<CanvasScaler>();
    }
    GameObject* go = CreateUiObject(world(), name, &canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->anchoredPosition = {screenCentre.x, -screenCentre.y};
    rt->sizeDelta = size;
    go->AddComponent<UiImage>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace bs::test
