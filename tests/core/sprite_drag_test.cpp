// Dragging scene sprites: pick-up, follow, drop, going back, hover and drop
// messages, and what keeps a drag from starting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/input_util.h"
#include "core/sprite_drag.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "tests/core/touch_fixture.h"

namespace bs {
namespace {

using test::TouchWorld;

// Drives SpriteDrag with simulated touches in a world without rendering and checks position, state
// and events at each stage of a drag. A test builds a DragWorld, sets fields on the drag, runs a
// frame, then presses, moves and releases through the harness. DragLog subscribes to the drag's
// actions and writes them down in order, so a test can compare the whole sequence. Its callbacks
// hold the log's address, so the log must not move while the drag can still raise events. Probe
// components receive hover and drop messages, and InputUtil::isOnUI is shared static state that a
// test must put back.
struct DragLog {
  std::vector<std::string> events;
  void Watch(SpriteDrag* d) {
    d->OnPrevBeginDragAction.Add([this](SpriteDrag*) { events.push_back("prev"); });
    d->OnBeginDragAction.Add([this](SpriteDrag*) { events.push_back("begin"); });
    d->OnEndDragAction.Add([this](SpriteDrag*) { events.push_back("end"); });
    d->OnTweenStartAction.Add([this](SpriteDrag*) { events.push_back("tweenStart"); });
    d->OnTweenBackAction.Add([this](SpriteDrag*) { events.push_back("tweenBack"); });
  }
};

struct DragWorld : TouchWorld {
  GameObject* sticker = nullptr;
  SpriteDrag* drag = nullptr;
  DragLog log;

  // The sticker is a 1 x 1 box, so presses up to 0.5 units from its centre hit it. The log is
  // attached before any frame runs, so no event can be missed.
  explicit DragWorld(Vec3 pos = {0, 0, 0}) {
    sticker = AddBox("sticker", pos, {1, 1});
    drag = sticker->AddComponent<SpriteDrag>();
    log.Watch(drag);
  }
  Vec3 pos() const { return sticker->transform().position(); }
  /// Press at a world point and step until the drag's follow factor is 1.
  void DragTo(Vec2 from, Vec2 to) {
    // Press and MoveTo each run a drag frame of their own, which already takes the follow factor
    // from 0.3 to 0.32.
    h.Press(Screen(from));
    h.MoveTo(Screen(to));
    // From 0.32 the factor needs 68 more frames at 0.01 each to reach 1, and 80 leaves a margin.
    // At factor 1 the object sits on its target, so callers can compare positions with kEps.
    for (int i = 0; i < 80; ++i) h.Frame();
  }
};

// In world units. At 100 pixels per unit this is a hundredth of a pixel.
constexpr float kEps = 1e-4f;

TEST(SpriteDrag, FollowsTheFingerSmoothlyKeepingTheGrabPoint) {
  DragWorld w;
  w.h.Frame();
  w.h.Press(w.Screen({0.2f, 0.1f}));
  EXPECT_TRUE(w.drag->isDragging());  // a press that never moves still begins a drag
  EXPECT_NEAR(w.pos().x, 0, kEps);
  // The finger moves one unit right, from 0.2 to 1.2, so the target for the sprite is x = 1 and
  // not x = 1.2.
  w.h.MoveTo(w.Screen({1.2f, 0.1f}));
  // Starts at 0.3 and gains 0.01 every drag frame: 0.31 on the press frame, 0.32 now.
  EXPECT_NEAR(w.pos().x, 0.32f, kEps);
  w.h.Frame();
  // Each frame covers the factor's share of the distance still left: 0.68 remains, 0.33 of it is
  // 0.2244, so x becomes 0.5444.
  EXPECT_NEAR(w.pos().x, 0.32f + 0.68f * 0.33f, kEps);
  for (int i = 0; i < 80; ++i) w.h.Frame();
  EXPECT_NEAR(w.pos().x, 1.f, kEps);  // the grab point stays under the finger
  EXPECT_NEAR(w.pos().y, 0.f, kEps);
  w.h.Release();
  EXPECT_FALSE(w.drag->isDragging());
  EXPECT_NEAR(w.pos().x, 1.f, kEps);  // no auto-back: it stays where dropped
  // No tween events appear, because releaseAutoBack is left off and nothing goes back.
  EXPECT_EQ(w.log.events, (std::vector<std::string>{"prev", "begin", "end"}));
  // The press position is kept in screen pixels, here (660, 350), and is still readable after the
  // release.
  EXPECT_EQ(w.drag->mousePressPosition(), w.Screen({0.2f, 0.1f}));
}

TEST(SpriteDrag, OriginPointModeSitsAtFingerPlusOffset) {
  DragWorld w;
  // In this mode the grab point does not count: the press is 0.3 off centre in both axes, yet the
  // expected place is only finger plus offset, 2 + 0.5 and 1 - 0.25.
  w.drag->isDragOriginPoint = true;
  w.drag->dragOffset = {0.5f, -0.25f};
  w.drag->dragOffsetZ = -2;
  w.h.Frame();
  w.DragTo({0.3f, 0.3f}, {2, 1});
  EXPECT_NEAR(w.pos().x, 2.5f, kEps);
  EXPECT_NEAR(w.pos().y, 0.75f, kEps);
  EXPECT_NEAR(w.pos().z, -2.f, kEps);  // lifted toward the camera while dragged
  w.h.Release();
  // The z offset lasts only as long as the drag; the release gives back the depth from before.
  EXPECT_NEAR(w.pos().z, 0.f, kEps);
}

TEST(SpriteDrag, NoPressWhenBlocked) {
  struct Case {
    const char* what;
    bool twoFingers, overButton, uiCheck, onUi;
    bool wantDrag;
  };
  // One blocking cause at a time. The last row turns the button check off and still expects no
  // drag, so isOnUI blocks a press whatever dragCheckUGUI says.
  const Case cases[] = {
      {"plain press", false, false, true, false, true},
      {"two fingers", true, false, true, false, false},
      {"button over the sprite", false, true, true, false, false},
      {"button, check off", false, true, false, false, true},
      {"global override", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    DragWorld w;
    w.drag->dragCheckUGUI = c.uiCheck;
    int clicks = 0;
    // The button is centred on the sprite's own pixel and is 60 pixels wide against the sprite's
    // 100, so the press at the centre hits both.
    if (c.overButton) w.AddButton("btn", {640, 360}, {60, 60}, &clicks);
    w.h.Frame();
    InputUtil::isOnUI = c.onUi;
    if (c.twoFingers) {
      // Both touches go in before the press, so the press frame already sees two fingers.
      w.h.input().InjectTouch(1, {640, 360}, TouchPhase::Began);
      w.h.input().InjectTouch(2, {900, 300}, TouchPhase::Began);
    }
    w.h.Press({640, 360});
    w.h.MoveTo({740, 360});
    // Reset before the checks, since the flag is static and would otherwise block the next case
    // and later tests.
    InputUtil::isOnUI = false;
    EXPECT_EQ(w.drag->isDragging(), c.wantDrag) << c.what;
    // The move is 100 pixels, which is one unit, so a drag that did begin has covered 0.32 after
    // its second frame.
    EXPECT_NEAR(w.pos().x, c.wantDrag ? 0.32f : 0.f, kEps) << c.what;
  }
}

TEST(SpriteDrag, CoveredObjectIsPickedOnlyWhenTopIsIgnored) {
  for (bool ignoreTop : {true, false}) {
    DragWorld w;
    // True makes the drag respect what lies on top, so a covered sprite is left alone; false lets
    // the press go through the cover.
    w.drag->dragIgnoreTop = ignoreTop;
    // Lower z is nearer the camera, so this box hides the sticker completely.
    w.AddBox("cover", {0, 0, -1}, {1, 1});
    w.h.Frame();
    w.h.Press(w.Screen({0, 0}));
    EXPECT_EQ(w.drag->isDragging(), !ignoreTop);
  }
}

TEST(SpriteDrag, ScaleAndRotateWhileDragged) {
  DragWorld w;
  w.drag->dragChangeScale = 1.2f;
  w.drag->dragChangeRotate = 30;
  w.h.Frame();
  w.h.Press(w.Screen({0, 0}));
  // Scale and rotation are reached over time and not on the press frame, so the test waits before
  // comparing.
  w.h.Run(0.4);
  EXPECT_NEAR(w.sticker->transform().localScale().x, 1.2f, kEps);
  EXPECT_NEAR(w.sticker->transform().localEulerAngles().z, 30.f, kEps);
  w.h.Release();
  // The way back also takes time after the release, and 0.25 s has to be enough for it.
  w.h.Run(0.25);
  EXPECT_NEAR(w.sticker->transform().localScale().x, 1.f, kEps);
  EXPECT_NEAR(w.sticker->transform().localEulerAngles().z, 0.f, kEps);
}

TEST(SpriteDrag, GoingBackEffects) {
  struct Case {
    DragBackEffect effect;
    bool destroyed;
    bool backEvent;
  };
  const Case cases[] = {
      {DragBackEffect::None, false, false},          {DragBackEffect::Immediately, false, false},
      {DragBackEffect::TweenPosition, false, true},  {DragBackEffect::TweenScale, false, true},
      {DragBackEffect::ScaleDestroy, true, true},    {DragBackEffect::FadeOutDestroy, true, true},
      {DragBackEffect::Destroy, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    // Starting at x = 1 and not at the origin shows that the sprite returns to where it was picked
    // up, not to zero.
    DragWorld w({1, 0, 0});
    // The fade case needs a renderer whose alpha can be read.
    auto* sprite = w.sticker->AddComponent<SpriteRenderer>();
    w.drag->releaseAutoBack = true;
    w.drag->backEffect = c.effect;
    w.drag->backDuring = 0.5f;
    // The reference turns false once the object is destroyed, so the test can ask about it without
    // touching the dead sticker.
    Ref<GameObject> obj(w.sticker);
    w.h.Frame();
    w.DragTo({1, 0}, {3, 0});
    w.h.Release();
    // The four remaining effects run over backDuring. They are also the ones that raise tweenBack
    // at their end.
    const bool tweened = c.effect != DragBackEffect::None && c.effect != DragBackEffect::Immediately &&
                         c.effect != DragBackEffect::Destroy;
    if (c.effect == DragBackEffect::Destroy) {
      EXPECT_FALSE(obj) << "destroyed at the end of the frame";
    }
    // None and Immediately end the same way here: with releaseAutoBack on, both put the sprite
    // home during the release.
    if (!c.destroyed && !tweened) {
      EXPECT_NEAR(w.pos().x, 1.f, kEps) << "back at once";
    }
    if (tweened) {
      // The drag component is switched off until the tween ends and is switched on again below for
      // the effects that keep the object.
      EXPECT_FALSE(w.drag->enabled()) << "no new press while going back";
      EXPECT_FALSE(w.drag->canDrag());
      // Half of the 0.5 s tween. On the way from x = 3 to x = 1 that gives 2, and a scale or alpha
      // between 0 and 1 stands at 0.5. The 0.05 tolerance allows for frame steps.
      w.h.Run(0.25);
      // Must stop the test if it fails, because the lines below read the sticker and its renderer.
      ASSERT_TRUE(obj);
      if (c.effect == DragBackEffect::TweenPosition) {
        EXPECT_NEAR(w.pos().x, 2.f, 0.05f);
      }
      if (c.effect == DragBackEffect::TweenScale) {
        // This effect does not travel: the sprite is already home at half time and only its scale
        // is still changing.
        EXPECT_NEAR(w.pos().x, 1.f, kEps);
        EXPECT_NEAR(w.sticker->transform().localScale().x, 0.5f, 0.05f);
      }
      if (c.effect == DragBackEffect::ScaleDestroy) {
        EXPECT_NEAR(w.sticker->transform().localScale().x, 0.5f, 0.05f);
      }
      if (c.effect == DragBackEffect::FadeOutDestroy) {
        EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f);
      }
      // Brings the total to 0.55 s, just past the 0.5 s tween.
      w.h.Run(0.3);
    }
    EXPECT_EQ(!obj, c.destroyed);
    if (!c.destroyed) {
      EXPECT_NEAR(w.pos().x, 1.f, kEps);
      EXPECT_NEAR(w.sticker->transform().localScale().x, 1.f, kEps);
      EXPECT_TRUE(w.drag->enabled());
      EXPECT_TRUE(w.drag->canDrag());
    }
    // tweenStart is raised for each effect, even those without a tween, and comes before end. The
    // log belongs to the DragWorld, so it can be read after the sprite is destroyed.
    std::vector<std::string> want{"prev", "begin", "tweenStart", "end"};
    if (c.backEvent) want.push_back("tweenBack");
    EXPECT_EQ(w.log.events, want);
  }
}

TEST(SpriteDrag, BackPositionWithAnotherEffectKeepsTheSetting) {
  DragWorld w;
  w.drag->backEffect = DragBackEffect::ScaleDestroy;
  w.h.Frame();
  w.DragTo({0, 0}, {2, 0});
  w.h.Release();
  // The argument counts for this call only. If the stored ScaleDestroy were used, the sprite would
  // shrink away instead of being home at once.
  w.drag->BackPosition(DragBackEffect::Immediately);
  EXPECT_NEAR(w.pos().x, 0.f, kEps);
  EXPECT_EQ(w.drag->backEffect, DragBackEffect::ScaleDestroy);
  EXPECT_TRUE(w.sticker->IsAlive());
}

TEST(SpriteDrag, SortingIsRaisedWhileDraggedAndRestoredOnce) {
  DragWorld w;
  auto* body = w.sticker->AddComponent<SpriteRenderer>();
  body->sortingOrder = 5;
  GameObject* child = w.world().CreateObject("shine", &w.sticker->transform());
  auto* shine = child->AddComponent<SpriteRenderer>();
  shine->sortingLayer = "Effects";
  shine->sortingOrder = 7;
  // Added to each renderer's own order, so 5 becomes 105 and 7 becomes 107 and the child stays
  // above the body. The layer name is replaced, not added to.
  w.drag->dragChangeOrder = 100;
  w.drag->dragSortLayerName = "Top";
  w.h.Frame();
  w.h.Press(w.Screen({0, 0}));
  EXPECT_EQ(body->sortingLayer, "Top");
  EXPECT_EQ(body->sortingOrder, 105);
  EXPECT_EQ(shine->sortingLayer, "Top");
  EXPECT_EQ(shine->sortingOrder, 107);
  w.h.Release();
  // A later BackPosition (screens call it after a drop) must not lower them again.
  w.drag->BackPosition(DragBackEffect::Immediately);
  EXPECT_EQ(body->sortingLayer, "Default");
  // Lowering twice would give 5 - 100 = -95 here.
  EXPECT_EQ(body->sortingOrder, 5);
  EXPECT_EQ(shine->sortingLayer, "Effects");  // each renderer gets its own layer back
  EXPECT_EQ(shine->sortingOrder, 7);
}

// Receives hover and drop messages on a scene object.
class DropProbe final : public Component {
  BS_COMPONENT(DropProbe)
 public:
  std::vector<std::string> got;
  // A receiver under the trigger is handed the dragged object, while the dragged object itself
  // gets the list of colliders found. The two probes share method names but not parameter types.
  void OnHover(GameObject* g) { got.push_back("hover " + g->name()); }
  void OnDrop(GameObject* g) { got.push_back("drop " + g->name()); }
};

// Sits on the dragged object: hears the summary messages.
class SelfProbe final : public Component {
  BS_COMPONENT(SelfProbe)
 public:
  std::vector<std::string> got;
  void OnHover(std::vector<Collider*> cs) { got.push_back("hover " + std::to_string(cs.size())); }
  void OnHoverOut() { got.push_back("out"); }
  void OnDrop(std::vector<Collider*> cs) { got.push_back("drop " + std::to_string(cs.size())); }
};

// Messages find these methods by name, so they need handlers as well as registered types. More
// than one test calls this in the same process, so repeated registration has to work.
void RegisterProbes() {
  ComponentRegistry::Get().Register<DropProbe>();
  ComponentRegistry::Get().Register<SelfProbe>();
  BS_HANDLER(DropProbe, OnHover);
  BS_HANDLER(DropProbe, OnDrop);
  BS_HANDLER(SelfProbe, OnHover);
  BS_HANDLER(SelfProbe, OnHoverOut);
  BS_HANDLER(SelfProbe, OnDrop);
}

TEST(SpriteDrag, HoverAndDropReachReceiversUnderTheTrigger) {
  RegisterProbes();
  struct Case {
    TriggerType type;
    float radius;
    Vec2 range;
    bool ignoreBottom;
    std::vector<std::string> boxA, boxB;  // last message each receiver got
    // The count includes the sticker's own collider: 2 is the sticker and A, 3 adds B. Compare the
    // two circle rows: dropIgnoreBottom keeps the message from B but does not shorten this list.
    std::string selfLast;
  };
  // Dropped at (5, 0): box A covers it (nearer the camera), box B lies 0.8 to
  // the right, reached only by a wide enough shape.
  const Case cases[] = {
      {TriggerType::Point, 0, {}, true, {"drop sticker"}, {}, "drop 2"},
      {TriggerType::Point, 0, {}, false, {"drop sticker"}, {}, "drop 2"},
      {TriggerType::Circle, 0.6f, {}, false, {"drop sticker"}, {"drop sticker"}, "drop 3"},
      {TriggerType::Circle, 0.6f, {}, true, {"drop sticker"}, {}, "drop 3"},
      {TriggerType::Range, 0, {0.2f, 0.2f}, false, {"drop sticker"}, {}, "drop 2"},
      {TriggerType::Range, 0, {0.6f, 0.2f}, false, {"drop sticker"}, {"drop sticker"}, "drop 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    DragWorld w;
    auto* self = w.sticker->AddComponent<SelfProbe>();
    w.drag->sendHoverEvent = true;
    w.drag->triggerType = c.type;
    w.drag->triggerRadius = c.radius;
    w.drag->triggerRange = c.range;
    w.drag->dropIgnoreBottom = c.ignoreBottom;
    w.drag->dragOffsetZ = -5;  // the dragged sticker is the nearest collider
    auto* a = w.AddBox("A", {5, 0, -1}, {0.5f, 0.5f})->AddComponent<DropProbe>();
    // B's left edge is at 5.8 - 0.25 = 5.55. A radius or range of 0.6 reaches 5.6 and touches it,
    // a range of 0.2 stops at 5.2. The range is therefore measured from the centre to each side.
    auto* b = w.AddBox("B", {5.8f, 0, 0}, {0.5f, 0.5f})->AddComponent<DropProbe>();
    w.h.Frame();
    w.DragTo({0, 0}, {5, 0});
    EXPECT_FALSE(a->got.empty());
    EXPECT_EQ(a->got.back(), "hover sticker");
    w.h.Release();
    // Hover messages can repeat during the drag, so only the last one is compared. A receiver that
    // heard nothing gives an empty list, which also proves that B got no hover.
    auto last = [](const std::vector<std::string>& v) {
      return v.empty() ? std::vector<std::string>{} : std::vector<std::string>{v.back()};
    };
    // Our own collider is never a receiver, even though it is found first.
    EXPECT_EQ(last(a->got), c.boxA);
    EXPECT_EQ(last(b->got), c.boxB);
    ASSERT_FALSE(self->got.empty());
    EXPECT_EQ(self->got.back(), c.selfLast);
    EXPECT_EQ(w.log.events.back(), "end");
  }
}

TEST(SpriteDrag, NothingUnderTheTriggerSendsHoverOutAndNoDrop) {
  RegisterProbes();
  DragWorld w;
  auto* self = w.sticker->AddComponent<SelfProbe>();
  w.drag->sendHoverEvent = true;
  w.drag->dropRayCastMask = 1u << 4;  // our own collider is on layer 0: nothing is found
  w.h.Frame();
  w.DragTo({0, 0}, {3, 0});
  ASSERT_FALSE(self->got.empty());
  // An empty result is reported as out and not as a hover with zero colliders.
  EXPECT_EQ(self->got.back(), "out");
  w.h.Release();
  EXPECT_EQ(self->got.back(), "out");  // no drop message
  EXPECT_EQ(w.log.events.back(), "end");
}

TEST(SpriteDrag, VetoLeavesThePressWithoutADrag) {
  DragWorld w;
  bool allow = false;
  // The check reads allow by reference, and the returned id is the only handle for removing it
  // later.
  const auto id = w.drag->AddDragValidCheck([&allow] { return allow; });
  w.h.Frame();
  w.h.Press(w.Screen({0, 0}));
  w.h.MoveTo(w.Screen({1, 0}));
  EXPECT_FALSE(w.drag->isDragging());
  // Press and drag are tracked separately: the veto stops the drag, but the press counts as held
  // until the release.
  EXPECT_TRUE(w.drag->isDown());
  EXPECT_FALSE(w.drag->canDrag());
  EXPECT_NEAR(w.pos().x, 0.f, kEps);
  w.h.Release();
  EXPECT_FALSE(w.drag->isDown());
  // Not even prev is raised, so the veto is asked before the first event.
  EXPECT_TRUE(w.log.events.empty());

  // allow is still false, so the drag that starts below proves that the check is really gone.
  w.drag->RemoveDragValidCheck(id);
  w.h.Press(w.Screen({0, 0}));
  EXPECT_TRUE(w.drag->isDragging());
  EXPECT_TRUE(w.drag->canDrag());
}

TEST(SpriteDrag, FocusLossDropsTheObject) {
  DragWorld w;
  w.h.Frame();
  w.DragTo({0, 0}, {2, 0});
  // Ends the drag although the finger is never lifted, and leaves the sprite where it is.
  w.world().NotifyFocus(false);
  EXPECT_FALSE(w.drag->isDragging());
  EXPECT_EQ(w.log.events.back(), "end");
  // The finger is still down, so this move would pull the sprite along if the drag had survived.
  w.h.MoveTo(w.Screen({4, 0}));
  EXPECT_NEAR(w.pos().x, 2.f, kEps);
}

TEST(SpriteDrag, HandedOverUnderAHeldFinger) {
  TouchWorld w;
  w.h.Press(w.Screen({-3, 0}));  // the finger is already down on something else
  GameObject* sticker = w.AddBox("sticker", {-3, 0, 0}, {1, 1});
  auto* drag = sticker->AddComponent<SpriteDrag>();
  // The touch began before the sticker existed, so no press will reach it by itself. Calling the
  // handler takes over the held finger, and the next frame begins the drag.
  drag->OnPointerDownHandler();
  w.h.Frame();
  EXPECT_TRUE(drag->isDragging());
  w.h.MoveTo(w.Screen({-1, 0}));
  EXPECT_TRUE(drag->isDragging());
  for (int i = 0; i < 80; ++i) w.h.Frame();
  EXPECT_NEAR(sticker->transform().position().x, -1.f, kEps);
}

class DragOwner final : public Component {
  BS_COMPONENT(DragOwner)
 public:
  int ends = 0;
  // The parameter has to match what OnEndDragAction passes, since the template binds this method
  // by name.
  void EndDrag(SpriteDrag*) { ++ends; }
};

TEST(SpriteDrag, TemplateReadsSettingsAndBindings) {
  // Types and handlers must be registered before the template is built, because it refers to them
  // by name only.
  RegisterPhysicsComponents();
  RegisterTouchComponents();
  ComponentRegistry::Get().Register<DragOwner>();
  BS_HANDLER(DragOwner, EndDrag);

  TouchWorld w;
  // The drag sits on the grip but moves its parent. The empty path in the action leads to the
  // root, where DragOwner is.
  const auto node = nlohmann::json::parse(R"({
    "name": "stage", "components": [ { "type": "DragOwner" } ],
    "children": [ { "name": "prop", "children": [ { "name": "grip", "components": [
      { "type": "BoxCollider", "size": [1, 1] },
      { "type": "SpriteDrag", "dragTarget": "prop", "releaseAutoBack": true,
        "backEffect": "TweenPosition", "backDuring": 0.2, "tweenEase": "OutQuad",
        "triggerType": 2, "triggerRange": [1, 2], "dragOffset": [0.5, 0.5],
        "onHoverMethodName": "Hovering",
        "OnEndDragAction": { "path": "", "component": "DragOwner", "method": "EndDrag" } } ] } ] } ] })");
  GameObject* root = InstantiateJson(w.world(), node, nullptr, "drag-test");
  ASSERT_NE(root, nullptr);
  auto* d = root->Find("prop/grip")->GetComponent<SpriteDrag>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dragTarget.get(), root->Find("prop"));
  EXPECT_EQ(d->backEffect, DragBackEffect::TweenPosition);
  EXPECT_EQ(d->tweenEase, Ease::OutQuad);
  EXPECT_EQ(d->triggerType, TriggerType::Range);
  EXPECT_EQ(d->triggerRange, Vec2(1, 2));
  EXPECT_EQ(d->dragOffset, Vec2(0.5f, 0.5f));
  EXPECT_EQ(d->onHoverMethodName, "Hovering");
  // Not set in the template, so the default name stays.
  EXPECT_EQ(d->onDropMethodName, "OnDrop");
  w.h.Frame();
  // Pressing the grip moves the whole prop, and it goes back when let go.
  w.h.Press(w.Screen({0, 0}));
  w.h.MoveTo(w.Screen({2, 0}));
  for (int i = 0; i < 80; ++i) w.h.Frame();
  // The prop stops at 2 and not 2.5: dragOffset has no effect here because isDragOriginPoint is
  // off.
  EXPECT_NEAR(root->Find("prop")->transform().position().x, 2.f, kEps);
  w.h.Release();
  // Longer than the 0.2 s of backDuring, so the tween is over.
  w.h.Run(0.25);
  EXPECT_NEAR(root->Find("prop")->transform().position().x, 0.f, kEps);
  EXPECT_EQ(root->GetComponent<DragOwner>()->ends, 1);
}

}  // namespace
}  // namespace bs
