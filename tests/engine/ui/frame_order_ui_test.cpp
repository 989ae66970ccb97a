// A click starts the first tween of the world, whose end switches on a child:
// the child must be at its laid-out place on the first frame it is drawn,
// whether the drawing service came before the UI or after it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace bs::test {
namespace {

TEST(UiFrameOrderTest, ChildSwitchedOnByATweenIsDrawnAtItsPlaceFromItsFirstFrame) {
  for (const bool drawerFirst : {true, false}) {
    SCOPED_TRACE(drawerFirst ? "drawing service created before the UI" : "UI created before drawing");
    Harness h;
    h.world().setDrawing(true);
    std::vector<float> drawnX;  // the child's x on every drawn frame it is active
    RectTransform* child = nullptr;
    auto addDrawer = [&] {
      h.world().AddSystem(Phase::Draw, SystemOrder::kScene, [&](World&) {
        if (child && child->gameObject().activeInHierarchy())
          drawnX.push_back(child->transform().localPosition().x);
      });
    };
    if (drawerFirst) addDrawer();
    h.world().setScreenSize({1280, 720});
    GameObject* canvasGo = h.world().CreateObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    h.world().Service<UiSystem>();
    if (!drawerFirst) addDrawer();

    GameObject* btnGo = CreateUiObject(h.world(), "Button", &canvasGo->transform());
    auto* btnRt = btnGo->GetComponent<RectTransform>();
    btnRt->sizeDelta = {200, 100};
    btnGo->AddComponent<UiImage>();
    auto* button = btnGo->AddComponent<Button>();
    GameObject* panel = CreateUiObject(h.world(), "Panel", &canvasGo->transform());
    child = panel->GetComponent<RectTransform>();
    child->anchoredPosition = {300, 0};
    child->sizeDelta = {50, 50};
    panel->SetActive(false);
    ASSERT_EQ(h.world().FindService<TweenManager>(), nullptr) << "the click must start the first tween";
    button->onClick.Add([&] {
      TweenAnchoredPosition(*btnRt, {0, 10}, 0.1f).OnComplete([panel] { panel->SetActive(true); });
    });

    h.Frame();
    h.Tap(CentreOf(*btnRt));
    h.Run(0.3);
    ASSERT_FALSE(drawnX.empty()) << "the tween never switched the child on";
    for (float x : drawnX) EXPECT_FLOAT_EQ(x, 300.f);
  }
}

}  // namespace
}  // namespace bs::test
