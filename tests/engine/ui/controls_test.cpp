// Buttons, toggles and input fields driven through the event system with
// injected pointer and keyboard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/ui/ui_fixture.h"

namespace bs {
namespace {

using test::UiWorld;

// Pointer positions count y downwards from the top, while the positions handed to the fixture are
// offsets from the centre with y upwards. A box at {300, 0} is met at {940, 360}, and one at {0,
// 200} at {640, 160}.
constexpr Vec2 kOn{640, 360};    // centre of the button below
constexpr Vec2 kOff{1000, 600};  // empty canvas

struct ClickCase {
  const char* name;
  std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
  int clicks;
};

TEST(Button, ClicksOnlyWhenPressAndReleaseAreBothOnIt) {
  const ClickCase cases[] = {
      {"tap on", {kOn}, 1},
      {"press on, release off", {kOn, kOff}, 0},
      {"press off, release on", {kOff, kOn}, 0},
      {"leave and come back", {kOn, kOff, kOn}, 1},
      {"small wobble", {kOn, {645, 362}, {642, 358}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    int clicks = 0;
    // Spans x 540..740 and y 310..410 on screen, so both wobble points stay inside it and kOff
    // lies well outside.
    ui.MakeButton("btn", nullptr, {0, 0}, {200, 100}, &clicks);
    ui.h.Frame();
    ui.h.Press(c.path.front());
    // Starts at 1 because the press already used the first point. A path of one point skips the
    // loop and becomes a plain tap.
    for (std::size_t i = 1; i < c.path.size(); ++i) ui.h.MoveTo(c.path[i]);
    // Release takes no position: it happens wherever the last move left the pointer.
    ui.h.Release();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(Button, NotInteractableOrBehindAGroupGivesNoClick) {
  UiWorld ui;
  int clicks = 0;
  Button* b = ui.MakeButton("btn", nullptr, {0, 0}, {200, 100}, &clicks);
  ui.h.Frame();
  b->interactable = false;
  ui.h.Tap(kOn);
  EXPECT_EQ(clicks, 0);
  b->interactable = true;
  // The group sits on the canvas object, above the button. The button's own flag is true again by
  // now, so only the group can hold this click back.
  auto* group = ui.canvasGo->AddComponent<CanvasGroup>();
  group->interactable = false;
  ui.h.Tap(kOn);
  EXPECT_EQ(clicks, 0);
  group->interactable = true;
  // The same tap must work once both flags are on, which shows that the two zeros above came from
  // the flags and not from a tap that missed.
  ui.h.Tap(kOn);
  EXPECT_EQ(clicks, 1);
}

TEST(Button, TheTopmostOfOverlappingButtonsTakesTheTap) {
  UiWorld ui;
  int back = 0, front = 0, high = 0;
  ui.MakeButton("back", nullptr, {0, 0}, {200, 100}, &back);
  ui.MakeButton("front", nullptr, {0, 0}, {200, 100}, &front);  // later sibling draws on top
  // A second canvas with a higher sort order covers both, wherever it was made.
  GameObject* top = ui.world().CreateObject("Popup");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortOrder = 5;
  ui.MakeButton("high", &top->transform(), {300, 0}, {100, 100}, &high);
  ui.h.Frame();
  ui.h.Tap(kOn);
  // The popup's button is centred at 640 + 300 = 940 and is 100 wide, so this tap is clear of the
  // other two, which end at x 740.
  ui.h.Tap({940, 360});
  EXPECT_EQ(back, 0);
  EXPECT_EQ(front, 1);
  EXPECT_EQ(high, 1);
  // Hits come topmost first. A covered button is still listed although it gets no click.
  auto hits = ui.events().RaycastAll(kOn);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "front");
  EXPECT_EQ(hits[1].object->name(), "back");
}

TEST(Button, ScaleFeedbackWhilePressedAndTintWhileDisabled) {
  UiWorld ui;
  int clicks = 0;
  Button* b = ui.MakeButton("btn", nullptr, {0, 0}, {200, 100}, &clicks);
  b->transition = Transition::Scale;
  b->pressedScale = 0.8f;
  ui.h.Frame();
  ui.h.Press(kOn);
  // Read straight after Press, and again after Release, so the scale must have arrived by the time
  // each call returns, not ease in over later frames.
  EXPECT_NEAR(b->transform().localScale().x, 0.8f, 1e-5f);
  ui.h.Release();
  EXPECT_NEAR(b->transform().localScale().x, 1.f, 1e-5f);
  // Switched only after the release has put the scale back to 1, so the two kinds of feedback are
  // checked apart.
  b->transition = Transition::ColorTint;
  b->interactable = false;
  ui.h.Frame();
  EXPECT_EQ(b->GetComponent<UiImage>()->tint, b->disabledColor);
}

// Stands in for world-sprite code: it acts on every press that is not over a control.
class SpriteTapProbe final : public Component {
  BS_COMPONENT(SpriteTapProbe)
 public:
  int taken = 0;

 protected:
  // Polls the input instead of receiving UI events. The tap comes with no earlier move to that
  // point, so the event system must already know what lies under the pointer in the frame of the
  // press.
  void Update() override {
    if (world().input().PointerDown() && !world().Service<EventSystem>().IsPointerOverControl()) ++taken;
  }
};

TEST(EventSystem, AButtonOverAWorldSpriteTakesThePress) {
  UiWorld ui;
  int clicks = 0;
  ui.MakeButton("btn", nullptr, {0, 0}, {200, 100}, &clicks);
  auto* probe = ui.world().CreateObject("sprite")->AddComponent<SpriteTapProbe>();
  ui.h.Frame();
  ui.h.Tap(kOn);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->taken, 0);
  // A tap on empty canvas must be counted exactly once, which shows that the probe does see
  // presses and that the zero above was the button's doing.
  ui.h.Tap(kOff);
  EXPECT_EQ(probe->taken, 1);
}

TEST(EventSystem, IsPointerOverControlOnlyOverLiveRaycastTargets) {
  UiWorld ui;
  UiImage* solid = ui.Box("solid", nullptr, {-300, 0}, {100, 100});
  UiImage* deco = ui.Box("deco", nullptr, {0, 0}, {100, 100});
  deco->raycastTarget = false;
  UiImage* passThrough = ui.Box("passThrough", nullptr, {300, 0}, {100, 100});
  passThrough->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  UiImage* hidden = ui.Box("hidden", nullptr, {0, 200}, {100, 100});
  hidden->gameObject().SetActive(false);
  // Clipped away: the child lies outside its masked parent.
  auto* mask = ui.Rect("mask", nullptr, {0, -250}, {100, 100});
  mask->gameObject().AddComponent<RectMask>();
  // The mask is centred at {640, 610} and ends at x 690. The child, 200 to its right, begins at x
  // 790, so no part of it is left to hit.
  ui.Box("clipped", &mask->transform(), {200, 0}, {100, 100});
  ui.h.Frame();
  const struct { Vec2 at; bool over; } probes[] = {
      {{340, 360}, true},    // solid
      {{640, 360}, false},   // decoration only
      {{940, 360}, false},   // group lets touches through
      {{640, 160}, false},   // inactive
      {{840, 610}, false},   // clipped child
      {{20, 20}, false},     // empty canvas
  };
  for (auto p : probes) EXPECT_EQ(ui.events().IsPointerOverControl(p.at), p.over) << p.at.x << "," << p.at.y;
  EXPECT_TRUE(ui.events().IsPointerOverControl(*ui.canvas, {340, 360}));
  // The overload without a position answers for the current pointer, so the pointer has to be
  // moved there first.
  ui.h.MoveTo({340, 360});
  EXPECT_TRUE(ui.events().IsPointerOverControl());
  (void)solid;
}

struct ToggleRun {
  bool allowSwitchOff;
  std::vector<int> taps;  // toggle index tapped in turn
  // Needs one entry for each of the three toggles, as the checks below index it without a bounds
  // test.
  std::vector<bool> finalOn;
};

TEST(ToggleGroup, KeepsOneToggleOn) {
  const ToggleRun runs[] = {
      {false, {}, {true, false, false}},        // the group switches the first on
      {false, {1}, {false, true, false}},
      {false, {1, 1}, {false, true, false}},    // tapping the one that is on keeps it on
      {false, {2, 0}, {true, false, false}},
      {true, {1, 1}, {false, false, false}},    // allowSwitchOff lets the last one go
  };
  for (const auto& run : runs) {
    UiWorld ui;
    auto* groupGo = ui.Rect("group", nullptr, {}, {600, 100});
    auto* group = groupGo->gameObject().AddComponent<ToggleGroup>();
    group->allowSwitchOff = run.allowSwitchOff;
    std::vector<Toggle*> toggles;
    std::vector<UiImage*> checks;
    int changes = 0;
    for (int i = 0; i < 3; ++i) {
      // Centres fall at screen x 440, 640 and 840, which the tap loop reaches as 440 + 200 * i.
      UiImage* bg = ui.Box("toggle", &groupGo->transform(), {-200.f + 200 * i, 0}, {100, 100});
      auto* t = bg->gameObject().AddComponent<Toggle>();
      UiImage* check = ui.Box("check", &bg->transform(), {}, {50, 50});
      // The mark covers the toggle's centre, right where the taps land, so it must let them
      // through to the box behind.
      check->raycastTarget = false;
      t->graphic = check;
      t->SetGroup(group);
      t->onValueChanged.Add([&changes](bool) { ++changes; });
      toggles.push_back(t);
      checks.push_back(check);
    }
    // No toggle is switched on by hand. In the run without taps, this frame alone must leave the
    // first one on.
    ui.h.Frame();
    for (int i : run.taps) ui.h.Tap({440.f + 200 * i, 360});
    int on = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(toggles[i]->isOn(), run.finalOn[i]) << "toggle " << i;
      EXPECT_EQ(checks[i]->enabled(), run.finalOn[i]) << "check mark " << i;
      on += toggles[i]->isOn();
    }
    EXPECT_EQ(group->ActiveToggles().size(), static_cast<std::size_t>(on));
  }
}

struct EditCase {
  const char* name;
  ContentType type;
  // 0 means no limit. With 4, "Zoë" then "Zo" keeps one more letter, since "Zoë" counts as 3
  // although it takes 4 bytes in UTF-8.
  int limit;
  std::vector<std::string> typed;  // one entry per frame; "\b" presses Backspace
  // For the integer case, "-1a9" leaves "-19"; then "-8" adds just the 8, because a minus sign
  // counts only at the front.
  std::string text;
};

TEST(InputField, EndsItsEditWithTheTypedText) {
  const EditCase cases[] = {
      {"plain", ContentType::Standard, 0, {"Ka", "i"}, "Kai"},
      {"backspace", ContentType::Standard, 0, {"Kaj", "\b", "i"}, "Kai"},
      {"limit in code points", ContentType::Standard, 4, {"Zoë", "Zo"}, "ZoëZ"},
      {"integer keeps digits and a leading sign", ContentType::IntegerNumber, 0, {"-1a9", "-8"}, "-198"},
      {"integer with limit", ContentType::IntegerNumber, 4, {"2026", "1"}, "2026"},
      {"backspace removes a whole code point", ContentType::Standard, 0, {"明星", "\b"}, "明"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    UiImage* bg = ui.Box("field", nullptr, {0, 0}, {300, 60});
    auto* field = bg->gameObject().AddComponent<InputField>();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    auto* label = ui.Rect("label", &bg->transform(), {}, {300, 60})->gameObject().AddComponent<Text>();
    field->textComponent = label;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&ended](const std::string& s) { ended.push_back(s); });
    ui.h.Frame();
    ui.h.Tap(kOn);
    // Stops the whole test, not just this case: without focus, none of the typing below would
    // reach the field.
    ASSERT_TRUE(field->isFocused());
    for (const auto& t : c.typed) {
      if (t == "\b") {
        // The key goes down for one frame and comes up before the next, so a Backspace entry takes
        // two frames and a later one would be a new press.
        ui.h.input().InjectKey("Backspace", true);
        ui.h.Frame();
        ui.h.input().InjectKey("Backspace", false);
      } else {
        ui.h.input().InjectText(t);
      }
      ui.h.Frame();
    }
    EXPECT_TRUE(ended.empty());
    ui.h.input().InjectKey("Return", true);
    ui.h.Frame();
    // Must stop here if nothing was reported, since the next line reads the first element.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], c.text);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(label->text, c.text);
    EXPECT_FALSE(field->isFocused());
  }
}

TEST(InputField, TypingNeedsFocusAndTappingElsewhereEndsTheEdit) {
  UiWorld ui;
  UiImage* bg = ui.Box("field", nullptr, {0, 0}, {300, 60});
  auto* field = bg->gameObject().AddComponent<InputField>();
  std::vector<std::string> ended, changed;
  field->onEndEdit.Add([&ended](const std::string& s) { ended.push_back(s); });
  field->onValueChanged.Add([&changed](const std::string& s) { changed.push_back(s); });
  ui.h.Frame();
  // Text that arrives without focus must be dropped, not held back: otherwise the edit below would
  // end as "ignoredLeo".
  ui.h.input().InjectText("ignored");
  ui.h.Frame();
  EXPECT_EQ(field->text(), "");
  ui.h.Tap(kOn);
  ui.h.input().InjectText("Leo");
  ui.h.Frame();
  ui.h.Tap(kOff);
  EXPECT_EQ(ended, std::vector<std::string>{"Leo"});
  // Three letters injected together count as one change, and the ignored text left none.
  EXPECT_EQ(changed, std::vector<std::string>{"Leo"});
  nlohmann::json state;
  field->DescribeState(state);
  EXPECT_EQ(state["text"], "Leo");
}

}  // namespace
}  // namespace bs
