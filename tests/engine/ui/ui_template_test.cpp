// Every UI component type read from a template: each property lands on the
// component, references to other objects resolve by path, and a template-made
// screen works when driven by the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_library.h"
#include "tests/engine/ui/ui_fixture.h"

namespace bs {
namespace {

using test::UiWorld;

// Reads one large JSON menu into live objects and compares them, field by field, with the values
// written in the JSON. The fixture first registers the component types, the handlers and one
// sprite, because the template refers to them by name; only then does Build parse the text and
// instantiate it under the fixture's canvas. This component sits on the menu's root and receives
// the events bound in the JSON, so a test fires an event on a button, toggle or input field and
// reads the outcome here. Two more tests tap the built menu through the harness and feed in small
// templates with one bad value each.
class MenuScreen : public Component {
  BS_COMPONENT(MenuScreen)
 public:
  // Counts up and is not reset, so a test that taps twice compares running totals. Each Build
  // makes a new MenuScreen, which starts again at zero.
  int plays = 0;
  bool lastSound = false;
  std::string name;
  // The three handlers take nothing, a bool and a string, matching what the button, toggle and
  // input field events pass on.
  void PlayBtnClick() { ++plays; }
  void SoundChanged(bool on) { lastSound = on; }
  void NameEntered(std::string n) { name = std::move(n); }
};

// Non-default values everywhere, so a property that is not read shows.
constexpr const char* kMenu = R"({"name":"Menu","components":[
  {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"offsetMin":[10,20],"offsetMax":[-30,-40]},
  {"type":"Canvas","sortOrder":3},
  {"type":"CanvasScaler","scaleMode":"ConstantPixelSize","referenceResolution":[800,600],
   "matchWidthOrHeight":1,"constantScale":2,"referencePixelsPerUnit":50},
  {"type":"CanvasGroup","alpha":0.5,"interactable":false,"blocksRaycasts":false,"ignoreParentGroups":true},
  {"type":"MenuScreen"}],
 "children":[
  {"name":"Play","components":[
    {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0,1],
     "anchoredPosition":[12,-8],"sizeDelta":[200,80]},
    {"type":"Image","sprite":"btn","color":"#ff000080","raycastTarget":false,"imageType":"Filled",
     "fillMethod":"Vertical","fillOrigin":1,"fillClockwise":false,"fillAmount":0.25,
     "fillCenter":false,"preserveAspect":true,"material":"Customer/Gray","gray":0},
    {"type":"Button","interactable":false,"transition":"Scale","pressedScale":0.8,
     "normalColor":[0.1,0.2,0.3,1],"highlightedColor":[0.2,0.2,0.2,1],"pressedColor":[0.3,0.3,0.3,1],
     "disabledColor":[0.4,0.4,0.4,0.4],"targetGraphic":"Play/Label",
     "onClick":{"path":"","component":"MenuScreen","method":"PlayBtnClick"}}],
   "children":[{"name":"Label","components":[{"type":"RectTransform"},
     {"type":"Text","text":"Play","font":"CJK","fontSize":28,"bold":true,"alignment":"LowerRight",
      "wrap":false,"bestFit":true,"minSize":12,"maxSize":30,"color":[0,0,1,1]}]}]},
  {"name":"Photo","components":[{"type":"RectTransform"},
    {"type":"RawImage","uvRect":[0.25,0.5,0.5,0.25]}]},
  {"name":"Options","components":[{"type":"RectTransform"},{"type":"ToggleGroup","allowSwitchOff":true}],
   "children":[{"name":"Sound","components":[{"type":"RectTransform"},{"type":"Image"},
     {"type":"Toggle","isOn":true,"group":"Options","graphic":"Options/Sound/Check",
      "onValueChanged":{"path":"","method":"SoundChanged"}}],
     "children":[{"name":"Check","components":[{"type":"RectTransform"},{"type":"Image"}]}]}]},
  {"name":"NameField","components":[{"type":"RectTransform"},{"type":"Image"},
    {"type":"InputField","characterLimit":8,"contentType":"IntegerNumber","text":"42",
     "textComponent":"NameField/Text","placeholder":"NameField/Hint",
     "onEndEdit":{"path":"","method":"NameEntered"}}],
   "children":[{"name":"Text","components":[{"type":"RectTransform"},{"type":"Text"}]},
               {"name":"Hint","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
  {"name":"List","components":[{"type":"RectTransform"},{"type":"Image"},
    {"type":"ScrollRect","content":"List/View/Items","viewport":"List/View","horizontal":false,
     "movementType":"Clamped","elasticity":0.3,"inertia":false,"decelerationRate":0.5,
     "clipToViewport":false}],
   "children":[{"name":"View","components":[{"type":"RectTransform"},{"type":"RectMask"}],
     "children":[{"name":"Items","components":[{"type":"RectTransform"},
       {"type":"VerticalLayout","padding":[1,2,3,4],"childAlignment":"MiddleCenter","spacing":6,
        "childForceExpandWidth":false,"childForceExpandHeight":false,"childControlWidth":true,
        "childControlHeight":true,"reverseArrangement":true},
       {"type":"ContentSizeFitter","horizontalFit":"MinSize","verticalFit":"PreferredSize"}],
       "children":[{"name":"Row","components":[{"type":"RectTransform"},
         {"type":"LayoutElement","ignoreLayout":true,"preferredWidth":50,"preferredHeight":60,
          "minWidth":5,"minHeight":6}]}]}]}]},
  {"name":"Bar","components":[{"type":"RectTransform"},
    {"type":"HorizontalLayout","padding":{"left":7,"top":9},"spacing":3,"childAlignment":2}]},
  {"name":"Grid","components":[{"type":"RectTransform"},
    {"type":"GridLayout","padding":5,"cellSize":[64,48],"spacing":[4,2],"startCorner":"LowerRight",
     "startAxis":"Vertical","constraint":"FixedColumnCount","constraintCount":3,
     "childAlignment":"UpperCenter"}]}]})";

// Compares channel by channel with a tolerance, since colours may come from bytes or from decimal
// fractions. One byte step is 1/255, about 0.0039, so a limit of 0.001 absorbs rounding but still
// catches a byte that is off by one.
bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own world and
// canvas.
class UiTemplate : public ::testing::Test {
 protected:
  // Runs before the test body, so the names used in the JSON are known by the time a template is
  // built.
  void SetUp() override {
    RegisterUiComponents();
    // MenuScreen is local to these tests, so it is registered here next to the engine's own types.
    // The JSON names it both as a component and as an event target.
    ComponentRegistry::Get().Register<MenuScreen>();
    BS_HANDLER(MenuScreen, PlayBtnClick);
    BS_HANDLER(MenuScreen, SoundChanged);
    BS_HANDLER(MenuScreen, NameEntered);
    auto sprite = std::make_shared<Sprite>();
    // Must match the "sprite":"btn" entry in kMenu, because the image finds its sprite by this
    // name.
    sprite->name = "btn";
    sprite->rect = {0, 0, 40, 30};
    // The sprite library is a service of this test's world, not a global like the component
    // registry, so the sprite has to be added for every test.
    ui.world().Service<SpriteLibrary>().Register(sprite);
  }
  // Returns null when parsing fails, so callers assert on the result before using it. EXPECT is
  // used because a GoogleTest ASSERT can't appear in a function that returns a value.
  GameObject* Build() {
    auto t = Template::Parse("menu.json", kMenu);
    EXPECT_TRUE(t);
    return t ? Instantiate(ui.world(), t, &ui.canvasGo->transform()) : nullptr;
  }
  UiWorld ui;
};

TEST_F(UiTemplate, EveryTypeIsRegisteredWithItsProperties) {
  // Created before Build so that it captures whatever parsing and instantiating write to the log.
  LogCapture log;
  GameObject* root = Build();
  ASSERT_TRUE(root);
  // A clean load must log nothing. ADD_FAILURE doesn't stop the test, so all captured lines are
  // reported together with the field checks that follow.
  for (const std::string& line : log.lines()) ADD_FAILURE() << "unexpected log line: " << line;

  auto* menu = root->GetComponent<MenuScreen>();
  // Paths start below the root and leave out its own name: "Play/Label", not "Menu/Play/Label".
  // References inside the JSON are written the same way.
  auto get = [&](const char* path) {
    GameObject* go = root->Find(path);
    EXPECT_TRUE(go) << path;
    return go;
  };
  // Pairs a type name, used for the registry lookups and the failure trace, with the field checks
  // for that type. The closures capture locals of this test by reference, so they must run before
  // it returns.
  struct Check {
    std::string_view type;
    std::function<void()> expect;
  };
  const Check checks[] = {
      {RectTransform::kTypeName,
       [&] {
         auto* r = root->GetComponent<RectTransform>();
         // The anchors span the whole parent, so these offsets are insets: 10 from the left, 20
         // from the bottom, 30 from the right and 40 from the top. The upper pair is negative
         // because it is measured inwards from the top-right corner.
         EXPECT_EQ(r->offsetMin(), (Vec2{10, 20}));
         EXPECT_EQ(r->offsetMax(), (Vec2{-30, -40}));
         auto* p = get("Play")->GetComponent<RectTransform>();
         EXPECT_EQ(p->pivot, (Vec2{0, 1}));
         EXPECT_EQ(p->anchoredPosition, (Vec2{12, -8}));
         EXPECT_EQ(p->sizeDelta, (Vec2{200, 80}));
       }},
      {Canvas::kTypeName, [&] { EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, 3); }},
      {CanvasScaler::kTypeName,
       [&] {
         auto* s = root->GetComponent<CanvasScaler>();
         EXPECT_EQ(s->scaleMode, ScaleMode::ConstantPixelSize);
         EXPECT_EQ(s->referenceResolution, (Vec2{800, 600}));
         EXPECT_FLOAT_EQ(s->matchWidthOrHeight, 1);
         EXPECT_FLOAT_EQ(s->constantScale, 2);
         EXPECT_FLOAT_EQ(s->referencePixelsPerUnit, 50);
       }},
      {CanvasGroup::kTypeName,
       [&] {
         auto* g = root->GetComponent<CanvasGroup>();
         EXPECT_FLOAT_EQ(g->alpha, 0.5f);
         EXPECT_FALSE(g->interactable);
         EXPECT_FALSE(g->blocksRaycasts);
         EXPECT_TRUE(g->ignoreParentGroups);
       }},
      {UiImage::kTypeName,
       [&] {
         auto* im = get("Play")->GetComponent<UiImage>();
         // ASSERT leaves only this lambda, so a missing sprite skips the rest of the image checks,
         // including the dereference below, while the other types are still checked.
         ASSERT_TRUE(im->sprite);
         EXPECT_EQ(im->sprite->name, "btn");
         // The JSON gives "#ff000080" in the order red, green, blue, alpha; hex 80 is 128, or
         // about 0.502 as a fraction.
         EXPECT_TRUE(Same(im->color, Color::Bytes(255, 0, 0, 128)));
         EXPECT_FALSE(im->raycastTarget);
         EXPECT_EQ(im->type, ImageType::Filled);
         EXPECT_EQ(im->fillMethod, FillMethod::Vertical);
         EXPECT_EQ(im->fillOrigin, 1);
         EXPECT_FALSE(im->fillClockwise);
         EXPECT_FLOAT_EQ(im->fillAmount, 0.25f);
         EXPECT_FALSE(im->fillCenter);
         EXPECT_TRUE(im->preserveAspect);
         // The JSON names the material by the string "Customer/Gray", which has to turn into an
         // enum value.
         EXPECT_EQ(im->material.kind, MaterialKind::Gray);
         EXPECT_FLOAT_EQ(im->GetGray(), 0);
       }},
      {RawImage::kTypeName,
       [&] {
         auto* im = get("Photo")->GetComponent<RawImage>();
         // The array form of a rectangle is read as x, y, width, height.
         EXPECT_FLOAT_EQ(im->uvRect.x, 0.25f);
         EXPECT_FLOAT_EQ(im->uvRect.y, 0.5f);
         EXPECT_FLOAT_EQ(im->uvRect.width, 0.5f);
         EXPECT_FLOAT_EQ(im->uvRect.height, 0.25f);
       }},
      {Text::kTypeName,
       [&] {
         auto* t = get("Play/Label")->GetComponent<Text>();
         EXPECT_EQ(t->text, "Play");
         EXPECT_EQ(t->font, "CJK");
         EXPECT_EQ(t->fontSize, 28);
         EXPECT_TRUE(t->bold);
         EXPECT_EQ(t->alignment, TextAnchor::LowerRight);
         EXPECT_FALSE(t->wrap);
         EXPECT_TRUE(t->bestFit);
         EXPECT_EQ(t->minSize, 12);
         EXPECT_EQ(t->maxSize, 30);
         // This colour is an array of fractions, whereas the image's was a hex string; both forms
         // must load.
         EXPECT_TRUE(Same(t->color, {0, 0, 1, 1}));
       }},
      {Button::kTypeName,
       [&] {
         auto* b = get("Play")->GetComponent<Button>();
         EXPECT_FALSE(b->interactable);
         EXPECT_EQ(b->transition, Transition::Scale);
         EXPECT_FLOAT_EQ(b->pressedScale, 0.8f);
         EXPECT_TRUE(Same(b->normalColor, {0.1f, 0.2f, 0.3f, 1}));
         EXPECT_TRUE(Same(b->highlightedColor, {0.2f, 0.2f, 0.2f, 1}));
         EXPECT_TRUE(Same(b->pressedColor, {0.3f, 0.3f, 0.3f, 1}));
         EXPECT_TRUE(Same(b->disabledColor, {0.4f, 0.4f, 0.4f, 0.4f}));
         // Label is a child that appears later in the JSON than the button pointing at it, so
         // references have to resolve to objects further down the template.
         EXPECT_EQ(b->targetGraphic.get(), get("Play/Label")->GetComponent<Text>());
         // Fires the event directly instead of tapping, so the button being non-interactable
         // doesn't matter here. A count of exactly 1 also shows that the handler was bound only
         // once.
         b->onClick();
         EXPECT_EQ(menu->plays, 1) << "onClick is bound to MenuScreen.PlayBtnClick";
       }},
      {Toggle::kTypeName,
       [&] {
         auto* t = get("Options/Sound")->GetComponent<Toggle>();
         EXPECT_TRUE(t->isOn());
         // The JSON path names just an object; the reference must end up at that object's
         // ToggleGroup component.
         EXPECT_EQ(t->group(), get("Options")->GetComponent<ToggleGroup>());
         EXPECT_EQ(t->graphic.get(), get("Options/Sound/Check")->GetComponent<UiImage>());
         // The toggle loads switched on, so it is switched off first to make the later switch to
         // true a real change.
         t->SetIsOn(false);
         EXPECT_FALSE(menu->lastSound);
         t->SetIsOn(true);
         EXPECT_TRUE(menu->lastSound) << "onValueChanged is bound to MenuScreen.SoundChanged";
       }},
      {ToggleGroup::kTypeName,
       [&] { EXPECT_TRUE(get("Options")->GetComponent<ToggleGroup>()->allowSwitchOff); }},
      {InputField::kTypeName,
       [&] {
         auto* f = get("NameField")->GetComponent<InputField>();
         EXPECT_EQ(f->characterLimit, 8);
         EXPECT_EQ(f->contentType, ContentType::IntegerNumber);
         EXPECT_EQ(f->text(), "42");
         EXPECT_EQ(f->textComponent.get(), get("NameField/Text")->GetComponent<Text>());
         EXPECT_EQ(f->placeholder.get(), get("NameField/Hint")->GetComponent<Text>());
         // Passes a value different from the loaded "42", so the name seen in MenuScreen can only
         // have come from this call.
         f->onEndEdit("7");
         EXPECT_EQ(menu->name, "7") << "onEndEdit is bound to MenuScreen.NameEntered";
       }},
      {ScrollRect::kTypeName,
       [&] {
         auto* s = get("List")->GetComponent<ScrollRect>();
         EXPECT_EQ(s->content.get(), get("List/View/Items")->GetComponent<RectTransform>());
         EXPECT_EQ(s->viewport.get(), get("List/View")->GetComponent<RectTransform>());
         EXPECT_FALSE(s->horizontal);
         // The JSON sets only "horizontal" to false, so this checks that an absent property keeps
         // its default.
         EXPECT_TRUE(s->vertical);
         EXPECT_EQ(s->movementType, MovementType::Clamped);
         EXPECT_FLOAT_EQ(s->elasticity, 0.3f);
         EXPECT_FALSE(s->inertia);
         EXPECT_FLOAT_EQ(s->decelerationRate, 0.5f);
         EXPECT_FALSE(s->clipToViewport);
       }},
      {RectMask::kTypeName, [&] { EXPECT_TRUE(get("List/View")->GetComponent<RectMask>()); }},
      {VerticalLayout::kTypeName,
       [&] {
         auto* l = get("List/View/Items")->GetComponent<VerticalLayout>();
         // Four numbers are read as left, right, top, bottom. They are all different, so two
         // swapped sides would show.
         EXPECT_FLOAT_EQ(l->padding.left, 1);
         EXPECT_FLOAT_EQ(l->padding.right, 2);
         EXPECT_FLOAT_EQ(l->padding.top, 3);
         EXPECT_FLOAT_EQ(l->padding.bottom, 4);
         EXPECT_EQ(l->childAlignment, ChildAlignment::MiddleCenter);
         EXPECT_FLOAT_EQ(l->spacing, 6);
         EXPECT_FALSE(l->childForceExpandWidth);
         EXPECT_FALSE(l->childForceExpandHeight);
         EXPECT_TRUE(l->childControlWidth);
         EXPECT_TRUE(l->childControlHeight);
         EXPECT_TRUE(l->reverseArrangement);
       }},
      {HorizontalLayout::kTypeName,
       [&] {
         auto* l = get("Bar")->GetComponent<HorizontalLayout>();
         // Here padding is an object that names only left and top; the right side, which it leaves
         // out, must be 0.
         EXPECT_FLOAT_EQ(l->padding.left, 7);
         EXPECT_FLOAT_EQ(l->padding.top, 9);
         EXPECT_FLOAT_EQ(l->padding.right, 0);
         EXPECT_FLOAT_EQ(l->spacing, 3);
         // The JSON holds the number 2, so the numeric order of the ChildAlignment values matters
         // to templates: renumbering them would change how such a file loads.
         EXPECT_EQ(l->childAlignment, ChildAlignment::UpperRight) << "enums also read as numbers";
       }},
      {GridLayout::kTypeName,
       [&] {
         auto* g = get("Grid")->GetComponent<GridLayout>();
         // A single number stands for all the sides. Bottom is the one checked, as it comes last
         // in the four-number form and would be missed if only the first side were filled.
         EXPECT_FLOAT_EQ(g->padding.bottom, 5);
         EXPECT_EQ(g->cellSize, (Vec2{64, 48}));
         EXPECT_EQ(g->spacing, (Vec2{4, 2}));
         EXPECT_EQ(g->startCorner, GridCorner::LowerRight);
         EXPECT_EQ(g->startAxis, Axis::Vertical);
         EXPECT_EQ(g->constraint, GridConstraint::FixedColumnCount);
         EXPECT_EQ(g->constraintCount, 3);
         EXPECT_EQ(g->childAlignment, ChildAlignment::UpperCenter);
       }},
      {ContentSizeFitter::kTypeName,
       [&] {
         auto* f = get("List/View/Items")->GetComponent<ContentSizeFitter>();
         EXPECT_EQ(f->horizontalFit, FitMode::MinSize);
         EXPECT_EQ(f->verticalFit, FitMode::PreferredSize);
       }},
      {LayoutElement::kTypeName,
       [&] {
         auto* e = get("List/View/Items/Row")->GetComponent<LayoutElement>();
         EXPECT_TRUE(e->ignoreLayout);
         EXPECT_FLOAT_EQ(e->preferredWidth, 50);
         EXPECT_FLOAT_EQ(e->preferredHeight, 60);
         EXPECT_FLOAT_EQ(e->minWidth, 5);
         EXPECT_FLOAT_EQ(e->minHeight, 6);
       }},
  };
  // Each row first confirms that its type is registered, then runs its own field checks; the trace
  // puts the type name on any failure inside them.
  for (const Check& c : checks) {
    SCOPED_TRACE(std::string(c.type));
    EXPECT_TRUE(ComponentRegistry::Get().Has(c.type));
    // RectMask has no properties of its own; every other type reads some.
    if (c.type != RectMask::kTypeName) {
      EXPECT_NE(ComponentRegistry::Get().Reader(c.type), nullptr);
    }
    c.expect();
  }
}

TEST_F(UiTemplate, TemplateScreenAnswersThePointer) {
  GameObject* root = Build();
  ASSERT_TRUE(root);
  // The loaded menu is faded and blocks nothing; make it a normal screen.
  auto* group = root->GetComponent<CanvasGroup>();
  // The template switches off both the group's flags and the button's and image's own flags, so
  // all of them must be turned on before a tap can reach PlayBtnClick.
  group->interactable = group->blocksRaycasts = true;
  group->alpha = 1;
  GameObject* play = root->Find("Play");
  play->GetComponent<UiImage>()->raycastTarget = true;
  play->GetComponent<Button>()->interactable = true;
  // Runs a frame so that the new menu is scaled and laid out before the button's position is
  // measured.
  ui.h.Frame();
  auto* menu = root->GetComponent<MenuScreen>();
  // Measured once and used for both taps, so the image's raycastTarget is the only thing that
  // differs between them.
  const Vec2 at = test::CentreOf(*play->GetComponent<RectTransform>());
  ui.h.Tap(at);
  EXPECT_EQ(menu->plays, 1);
  // Without the raycast target the same tap finds nothing to click.
  play->GetComponent<UiImage>()->raycastTarget = false;
  ui.h.Tap(at);
  // The total staying at 1 means the second tap added nothing.
  EXPECT_EQ(menu->plays, 1);
}

TEST_F(UiTemplate, BadValuesAreLoggedWithThePathAndTheRestLoads) {
  // Holds the JSON of one faulty component and a piece of text that the log must contain for it.
  struct Case {
    const char* json;
    const char* inLog;
  };
  // In order: an unknown enum name, an enum number out of range, a path that leads nowhere, a
  // group reference to an object without a ToggleGroup, and a sprite that SetUp never registered.
  // Depending on the case, the log is expected to quote the bad value, the property or the
  // component type that was wanted.
  const Case cases[] = {
      {R"({"type":"Image","imageType":"Wavy"})", "Wavy"},
      {R"({"type":"ScrollRect","movementType":9})", "movementType"},
      {R"({"type":"ScrollRect","content":"Nowhere"})", "Nowhere"},
      {R"({"type":"Toggle","group":"Panel"})", "ToggleGroup"},
      {R"({"type":"Image","sprite":"no_such_sprite"})", "no_such_sprite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case, so a message from an earlier one can't satisfy the checks
    // below.
    LogCapture log;
    // Puts the faulty component on "Bad" and adds a valid sibling, "After", behind it, to show
    // that loading carries on past the error. The expression begins with a std::string so that +
    // joins the plain character pointers.
    const std::string text = std::string(R"({"name":"Panel","children":[{"name":"Bad","components":[)") +
                             R"({"type":"RectTransform"},)" + c.json +
                             R"(]},{"name":"After","components":[{"type":"RectTransform"},{"type":"Image"}]}]})";
    auto t = Template::Parse("bad.json", text);
    // The text is still well-formed JSON, so a bad property value must not make parsing fail as a
    // whole.
    ASSERT_TRUE(t);
    GameObject* root = Instantiate(ui.world(), t, &ui.canvasGo->transform());
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.Contains(c.inLog));
    // Logged paths include the root's name, unlike those given to Find, which is why "After" is
    // looked up below without "Panel/".
    EXPECT_TRUE(log.Contains("Panel/Bad")) << "the log names the object";
    EXPECT_FALSE(log.Contains("Panel/After")) << "and no other object";
    ASSERT_TRUE(root->Find("After"));
    EXPECT_TRUE(root->Find("After")->GetComponent<UiImage>());
    // Removes this case's Panel at once, so the next case doesn't build a second one beside it
    // under the same canvas.
    ui.world().DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace bs
