// Taps on scene sprites and the "pointer over a control" check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/input_util.h"
#include "core/sprite_touch.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "tests/core/touch_fixture.h"

namespace bs {
namespace {

using test::TouchWorld;

// Taps on scene sprites and compares the events they raise, then checks when the pointer counts as
// being over a control. TapLog adds the sprite's name to each event, so one log can serve several
// overlapping sprites and show which of them answered. The tests build a TouchWorld, run a frame
// and send presses, moves and releases at pixels worked out from world points. Whether a tap
// counts depends on the hold time, on what lies topmost under the finger and on controls above it.
// InputUtil::isOnUI is static, so tests that set it also clear it.
struct TapLog {
  std::vector<std::string> events;
  void Watch(SpriteTouch* t) {
    const std::string n = t->gameObject().name();
    t->onDown().Add([this, n](SpriteTouch*) { events.push_back("down " + n); });
    t->onClick().Add([this, n](SpriteTouch*) { events.push_back("click " + n); });
    t->onUp().Add([this, n](SpriteTouch*) { events.push_back("up " + n); });
  }
};

// The callbacks keep a pointer to the log, so the log must live as long as the sprite can raise
// events.
SpriteTouch* AddTouchSprite(TouchWorld& w, const char* name, Vec3 pos, TapLog& log) {
  GameObject* go = w.AddBox(name, pos, {1, 1});
  auto* t = go->AddComponent<SpriteTouch>();
  log.Watch(t);
  return t;
}

using Events = std::vector<std::string>;

TEST(SpriteTouch, TapTimingAndReleasePlace) {
  // Frames between the press frame and the move-then-release frames; the
  // release lands on the sprite or beside it.
  struct Case {
    int heldFrames;
    bool releaseOn;
    Events want;
  };
  // The release decides: on the sprite in time gives a click, beside it in time gives an up, and
  // too late gives neither. Held frames do not include the press, move and release frames; 27 held
  // frames plus move and release make 29.
  const Case cases[] = {
      {18, true, {"down card", "click card"}},  // ~0.3 s
      {41, true, {"down card"}},                // ~0.7 s: a long press raises nothing more
      {11, false, {"down card", "up card"}},    // ~0.2 s, slid off
      {27, true, {"down card", "click card"}},  // released 29 frames after the press: under 0.5 s
      {28, true, {"down card"}},                // 30 frames = 0.5 s: no longer a tap
      {41, false, {"down card"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldFrames << " frames, on=" << c.releaseOn);
    TouchWorld w;
    TapLog log;
    AddTouchSprite(w, "card", {0, 0, 0}, log);
    w.h.Frame();
    w.h.Press(w.Screen({0.2f, 0.1f}));
    for (int i = 0; i < c.heldFrames; ++i) w.h.Frame();
    // The first point is half a unit away from the press but still inside the 1 x 1 box, so moving
    // the finger does not spoil a tap. The second is far outside.
    w.h.MoveTo(w.Screen(c.releaseOn ? Vec2{-0.3f, 0.3f} : Vec2{2, 2}));
    w.h.Release();
    EXPECT_EQ(log.events, c.want);
  }
}

TEST(SpriteTouch, OnlyTheTopmostColliderUnderTheFingerCounts) {
  // Nearer the camera means lower z; equal z: the newer collider is on top.
  struct Case {
    float frontZ, backZ;
    bool coverHasTouch;
    Events want;
  };
  // With equal z in the last row the cover wins because it is added after the card.
  const Case cases[] = {
      {-1, 0, true, {"down cover", "click cover"}},
      {0, -1, true, {"down card", "click card"}},
      {-1, 0, false, {}},  // a plain collider over the card still hides it
      {0, 0, true, {"down cover", "click cover"}},
  };
  for (const Case& c : cases) {
    TouchWorld w;
    TapLog log;
    AddTouchSprite(w, "card", {0, 0, c.backZ}, log);
    if (c.coverHasTouch)
      AddTouchSprite(w, "cover", {0.4f, 0, c.frontZ}, log);
    else
      w.AddBox("cover", {0.4f, 0, c.frontZ}, {1, 1});
    w.h.Frame();
    // The card spans x from -0.5 to 0.5 and the cover from -0.1 to 0.9, so x = 0.2 lies on both.
    w.h.Tap(w.Screen({0.2f, 0}));
    EXPECT_EQ(log.events, c.want) << c.frontZ << " " << c.backZ;
  }
}

TEST(SpriteTouch, ButtonOverTheSpriteTakesTheTapWhenChecked) {
  for (bool check : {true, false}) {
    TouchWorld w;
    TapLog log;
    SpriteTouch* t = AddTouchSprite(w, "card", {0, 0, 0}, log);
    t->checkOnUGUI = check;
    int clicks = 0;
    // 80 pixels cover 0.4 units to each side of the centre, which leaves a rim of 0.1 units of the
    // sprite free.
    w.AddButton("btn", {640, 360}, {80, 80}, &clicks);
    w.h.Frame();
    w.h.Tap({640, 360});
    // The button gets its click in both cases; the check only decides whether the sprite hears the
    // tap too.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.events, check ? Events{} : Events({"down card", "click card"}));
    // Beside the button the sprite is still tappable.
    log.events.clear();
    // 45 pixels from the centre in both axes: outside the button, still on the sprite.
    w.h.Tap(w.Screen({0.45f, 0.45f}));
    EXPECT_EQ(log.events, Events({"down card", "click card"}));
  }
}

TEST(SpriteTouch, DisabledColliderOrComponentHearsNothing) {
  TouchWorld w;
  TapLog log;
  SpriteTouch* t = AddTouchSprite(w, "card", {0, 0, 0}, log);
  w.h.Frame();
  t->collider()->setEnabled(false);
  w.h.Tap(w.Screen({0, 0}));
  EXPECT_TRUE(log.events.empty());

  // The collider is back on before the component goes off, so each of the two is shown to be
  // enough by itself.
  t->collider()->setEnabled(true);
  t->setEnabled(false);
  w.h.Tap(w.Screen({0, 0}));
  EXPECT_TRUE(log.events.empty());

  t->setEnabled(true);
  w.h.Tap(w.Screen({0, 0}));
  EXPECT_EQ(log.events, Events({"down card", "click card"}));
}

TEST(SpriteTouch, EveryReleaseEndsThePress) {
  // After a click (or a long press) a later press beside the sprite that is
  // slid onto it and lifted quickly is not a second tap.
  for (int firstHold : {0, 40}) {
    TouchWorld w;
    TapLog log;
    AddTouchSprite(w, "card", {0, 0, 0}, log);
    w.h.Frame();
    w.h.Press(w.Screen({0, 0}));
    for (int i = 0; i < firstHold; ++i) w.h.Frame();
    w.h.Release();
    // Two events after the short hold, down and click, but only one after 40 frames, since that is
    // too long for a tap.
    const std::size_t before = log.events.size();
    // This press misses the sprite. If the first press were still remembered, the quick release on
    // the sprite would raise a click.
    w.h.Press(w.Screen({3, 0}));
    w.h.MoveTo(w.Screen({0, 0}));
    w.h.Release();
    EXPECT_EQ(log.events.size(), before) << "first hold " << firstHold;
    EXPECT_FALSE(w.world().FindComponent<SpriteTouch>()->isDown());
  }
}

// A screen-side receiver of the template binding.
class TapReceiver final : public Component {
  BS_COMPONENT(TapReceiver)
 public:
  std::vector<std::string> got;
  void ChooseSpriteClick(SpriteTouch* t) { got.push_back("click " + t->gameObject().name()); }
  void CardDown(SpriteTouch* t) { got.push_back("down " + t->gameObject().name()); }
};

TEST(SpriteTouch, TemplateReadsSettingsAndBindsHandlersByName) {
  // The template names types and methods as text, so all of them have to be registered first.
  RegisterPhysicsComponents();
  RegisterTouchComponents();
  ComponentRegistry::Get().Register<TapReceiver>();
  BS_HANDLER(TapReceiver, ChooseSpriteClick);
  BS_HANDLER(TapReceiver, CardDown);

  TouchWorld w;
  // onClick holds a single binding and onDown a list, and both forms must work. The empty path
  // leads to the root, where the receiver sits, and not to the sprite's own object.
  const auto node = nlohmann::json::parse(R"({
    "name": "panel", "components": [ { "type": "TapReceiver" } ],
    "children": [ { "name": "2", "components": [
      { "type": "BoxCollider", "size": [1, 1] },
      { "type": "SpriteTouch", "upDownMaxDeltaTime": 0.2, "layerMask": 1,
        "onClick": { "path": "", "component": "TapReceiver", "method": "ChooseSpriteClick" },
        "onDown": [ { "path": "", "component": "TapReceiver", "method": "CardDown" } ] } ] } ] })");
  GameObject* root = InstantiateJson(w.world(), node, nullptr, "touch-test");
  ASSERT_NE(root, nullptr);
  auto* recv = root->GetComponent<TapReceiver>();
  auto* touch = root->Find("2")->GetComponent<SpriteTouch>();
  ASSERT_NE(touch, nullptr);
  EXPECT_FLOAT_EQ(touch->upDownMaxDeltaTime, 0.2f);
  EXPECT_EQ(touch->layerMask, 1u);
  w.h.Frame();

  // The second argument is how long the finger stays down, here half of the allowed 0.2 s.
  w.h.Tap(w.Screen({0, 0}), 0.1);
  EXPECT_EQ(recv->got, (std::vector<std::string>{"down 2", "click 2"}));
  // 0.2 s is now the longest tap.
  recv->got.clear();
  w.h.Tap(w.Screen({0, 0}), 0.25);
  EXPECT_EQ(recv->got, (std::vector<std::string>{"down 2"}));
  // Mask 1 keeps layer 0 only.
  root->Find("2")->setLayer(3);
  recv->got.clear();
  // Layer 3 is bit 8 of the mask, and 1 & 8 is 0, so the sprite is not even found and raises no
  // down.
  w.h.Tap(w.Screen({0, 0}));
  EXPECT_TRUE(recv->got.empty());
}

TEST(InputUtil, PointerOverControl) {
  struct Case {
    const char* what;
    Vec2 mouse;
    std::vector<Vec2> fingers;
    bool want;
  };
  // The mouse and each finger are asked, and one hit is enough. The finger at (650, 370) lies
  // within 40 pixels of the button's centre; the mouse still counts while fingers are down.
  const Case cases[] = {
      {"mouse over the button", {640, 360}, {}, true},
      {"mouse beside it", {100, 100}, {}, false},
      {"a finger over it", {100, 100}, {{100, 100}, {650, 370}}, true},
      {"fingers beside, mouse over", {640, 360}, {{100, 100}}, true},
      {"all beside", {100, 100}, {{100, 100}, {900, 100}}, false},
  };
  for (const Case& c : cases) {
    TouchWorld w;
    int clicks = 0;
    w.AddButton("btn", {640, 360}, {80, 80}, &clicks);
    w.h.Frame();
    w.h.input().InjectPointerMove(c.mouse);
    int id = 1;
    for (Vec2 f : c.fingers) w.h.input().InjectTouch(id++, f, TouchPhase::Began);
    EXPECT_EQ(InputUtil::IsPointerOverControl(w.world()), c.want) << c.what;
    EXPECT_EQ(InputUtil::CheckMouseOnUI(w.world()), c.want) << c.what;
  }
}

TEST(InputUtil, OverrideAndMissingEventSystem) {
  TouchWorld w;  // no canvas yet: no event system
  // Without an event system the answer is simply no, so scenes without a canvas can ask as well.
  EXPECT_FALSE(InputUtil::IsPointerOverControl(w.world()));
  // The flag forces a yes even though there is no control in this world.
  InputUtil::isOnUI = true;
  EXPECT_TRUE(InputUtil::CheckMouseOnUI(w.world()));
  InputUtil::isOnUI = false;
  EXPECT_FALSE(InputUtil::CheckMouseOnUI(w.world()));
}

TEST(InputUtil, OneCanvasOnly) {
  TouchWorld w;
  int clicks = 0;
  w.AddButton("btn", {640, 360}, {80, 80}, &clicks);
  GameObject* other = w.world().CreateObject("Other");
  other->AddComponent<RectTransform>();
  auto* otherCanvas = other->AddComponent<Canvas>();
  w.h.Frame();
  EXPECT_TRUE(InputUtil::IsPointerOverControl(*w.canvas, {640, 360}));
  EXPECT_FALSE(InputUtil::IsPointerOverControl(*w.canvas, {100, 100}));
  // The point is on the button, but the button belongs to the first canvas, so the second one does
  // not count it.
  EXPECT_FALSE(InputUtil::IsPointerOverControl(*otherCanvas, {640, 360}));
  InputUtil::isOnUI = true;
  // The flag also wins over the question about one canvas, at a point where that canvas has
  // nothing.
  EXPECT_TRUE(InputUtil::IsPointerOverControl(*otherCanvas, {100, 100}));
  InputUtil::isOnUI = false;
}

}  // namespace
}  // namespace bs
