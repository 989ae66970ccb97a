/*
 * Builds a small two-scene game entirely in code for the script runner to play. The boot hook
 * registers both scenes and loads the title, which moves on to the demo screen after one second.
 * There, buttons, a text field, a draggable knob and a star in the world report to a controller,
 * which shows the results in labels. The tap count and the closing time also go to the
 * preferences, so they outlast the scene.
 */
#include "tests/app/demo/demo_game.h"

#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/shell/shell.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui.h"

namespace bs::app {

namespace {

constexpr Color kOrange = Color::Bytes(255, 140, 40);
constexpr Color kGreen = Color::Bytes(60, 200, 90);
constexpr Color kBlue = Color::Bytes(70, 120, 230);

/// The demo screen's logic: counts taps into the preferences, greets the
/// typed name, hides the help on Escape and notes when the game was closed.
class DemoController final : public Component {
  BS_COMPONENT(DemoController)
 public:
  Ref<Text> count, greeting, stars, knobInfo;
  Ref<GameObject> help;
  // Read back from the preferences on creation, whereas the star count starts from zero with each
  // new controller.
  int taps = 0;
  int starTaps = 0;

  void Tapped() {
    ++taps;
    Prefs::Shared().SetInt("DemoTaps", taps);
    Show();
  }
  void StarTapped() {
    ++starTaps;
    if (stars) stars->SetText("Stars: " + std::to_string(starTaps));
  }
  void Show() {
    if (count) count->SetText("Taps: " + std::to_string(taps));
  }

 protected:
  void OnCreate() override {
    taps = Prefs::Shared().GetInt("DemoTaps");
    Show();
  }
  void Update() override {
    // Toggles, so a second press brings the line back. The controller sits on the canvas and not
    // on the help object, so hiding the line does not stop it from hearing the key.
    if (world().input().KeyDown("Escape") && help) help->SetActive(!help->activeSelf());
  }
  // Closing the window destroys everything: the moment to save.
  void OnDestroy() override { Prefs::Shared().SetString("DemoClosedAt", WallClock::Now().Format()); }
};

/// Moves its rectangle with the finger; reports where it was let go.
class DemoKnob final : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  BS_COMPONENT(DemoKnob)
 public:
  Ref<Text> info;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override {
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    // The finger's movement is in screen pixels and the position in canvas units: at a scale of
    // 1.5, a 30 px drag moves the knob 20 units, which keeps it under the finger.
    const float s = canvas->scaleFactor();
    // Screen y grows downwards, canvas y upwards.
    rt->anchoredPosition = rt->anchoredPosition + Vec2{e.delta.x / s, -e.delta.y / s};
  }
  // Reports whole canvas units, rounded to the nearest: 12.6 reads 13. The text is written only on
  // release, so it does not change during the drag.
  void OnEndDrag(PointerEventData&) override {
    auto* rt = GetComponent<RectTransform>();
    if (info && rt)
      info->SetText("Knob at " + std::to_string(std::lround(rt->anchoredPosition.x)) + ", " +
                    std::to_string(std::lround(rt->anchoredPosition.y)));
  }
};

/// Taps on the star sprite (the world under the UI has no controls).
class DemoStarTap final : public Component {
  BS_COMPONENT(DemoStarTap)
 public:
  Ref<DemoController> controller;

 protected:
  void Update() override {
    const Input& in = world().input();
    if (!in.PointerDown()) return;
    Camera* cam = Camera::Main(world());
    auto* sr = GetComponent<SpriteRenderer>();
    if (!cam || !sr || !controller) return;
    const Vec3 p = cam->ScreenToWorld(in.PointerPosition());
    // The hit test uses the sprite's bounding rectangle, so the transparent corners around the
    // disc count as well.
    if (sr->WorldBounds().Contains(p.xy())) controller->StarTapped();
  }
};

/// A filled disc, drawn once per world.
SpriteRef StarSprite(World& world) {
  auto& lib = world.Service<SpriteLibrary>();
  // Scenes can be built more than once in the same world; later builds take the sprite from the
  // library and skip the drawing.
  if (auto s = lib.Find("demo_star")) return s;
  constexpr int n = 96;
  std::vector<std::uint8_t> px(n * n * 4, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measures from pixel centres to the middle at 48, with a radius of 47. In row 48, x = 94 is
      // 46.5 away and filled, while x = 95 is 47.5 away and stays clear, which leaves a
      // transparent rim.
      const float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
      if (dx * dx + dy * dy > (n / 2.f - 1) * (n / 2.f - 1)) continue;
      std::uint8_t* p = &px[(y * n + x) * 4];
      p[0] = 255, p[1] = 215, p[2] = 0, p[3] = 255;
    }
  auto sprite = Sprite::Whole(Texture::FromPixels(px.data(), n, n, "demo_star"), "demo_star", 100);
  lib.Register(sprite);
  return sprite;
}

// The advert demo finds this object by the path "Canvas" to add its button, so the name has to
// stay and the object has to remain at the root.
GameObject* MakeCanvas(World& world) {
  GameObject* go = world.CreateObject("Canvas");
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>();
  go->AddComponent<CanvasScaler>();
  return go;
}

// Labels, buttons, the name field and the knob all get their rectangle here, placed relative to
// `parent`. `parent` must not be null.
RectTransform* Box(World& world, const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject* go = CreateUiObject(world, name, &parent->transform());
  auto* rt = go->GetComponent<RectTransform>();
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Text* Label(World& world, const char* name, GameObject* parent, Vec2 pos, Vec2 size, std::string text, int px = 40) {
  auto* t = Box(world, name, parent, pos, size)->gameObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = px;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// The image carries the colour, and the caption is a child named "Label" as large as the button.
// The caller gets the button back to attach its own click handler.
Button* MakeButton(World& world, const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color c,
                   std::string caption) {
  auto* rt = Box(world, name, parent, pos, size);
  rt->gameObject().AddComponent<UiImage>()->color = c;
  auto* b = rt->gameObject().AddComponent<Button>();
  Label(world, "Label", &rt->gameObject(), {}, size, std::move(caption));
  return b;
}

void AddCamera(World& world) {
  world.CreateObject("Main Camera")->AddComponent<Camera>()->background = Color::Bytes(30, 40, 90);
}

void BuildTitle(World& world) {
  AddCamera(world);
  GameObject* canvas = MakeCanvas(world);
  Label(world, "Title", canvas, {0, 0}, {900, 160}, "Band Stars", 96);
  // None of the demo screen's controls exist until this fires, so a script has to let that second
  // pass before it taps anything.
  world.Delay(1.0, [&world] { world.LoadScene("demo"); }, canvas);
}

void BuildDemo(World& world) {
  AddCamera(world);
  GameObject* game = world.CreateObject("Game");
  GameObject* starGo = world.CreateObject("star", &game->transform());
  starGo->transform().setLocalPosition({-4.5f, -1.5f, 0});
  auto* sr = starGo->AddComponent<SpriteRenderer>();
  sr->SetSprite(StarSprite(world));

  GameObject* canvas = MakeCanvas(world);
  auto* ctl = canvas->AddComponent<DemoController>();
  ctl->count = Label(world, "Count", canvas, {0, 40}, {600, 80}, "");
  ctl->stars = Label(world, "Stars", canvas, {-450, 40}, {300, 80}, "Stars: 0");
  ctl->greeting = Label(world, "Greeting", canvas, {0, -140}, {800, 80}, "");
  ctl->knobInfo = Label(world, "KnobInfo", canvas, {-400, -320}, {400, 60}, "", 32);
  ctl->help = &Label(world, "Help", canvas, {300, -320}, {600, 60}, "Escape hides this line", 28)->gameObject();
  // The labels are assigned only after AddComponent has returned, so a Show during creation has no
  // label to write to. This call puts the stored count on the screen.
  ctl->Show();

  Button* tap = MakeButton(world, "TapBtn", canvas, {0, 160}, {320, 120}, kOrange, "Tap me");
  // The handler holds a bare pointer to the controller, so it is tied to the controller's lifetime
  // through the alive token.
  tap->onClick.Add([ctl] { ctl->Tapped(); }, ctl->AliveToken());

  Button* link = MakeButton(world, "LinkBtn", canvas, {480, 280}, {220, 80}, kBlue, "Link");
  // Captures nothing, so it needs no alive token.
  link->onClick.Add([] { OpenAddress(kDemoLink); });

  auto* nameRt = Box(world, "Name", canvas, {0, -60}, {420, 70});
  nameRt->gameObject().AddComponent<UiImage>();
  auto* field = nameRt->gameObject().AddComponent<InputField>();
  field->characterLimit = 20;
  Text* nameText = Label(world, "Text", &nameRt->gameObject(), {}, {400, 70}, "", 36);
  nameText->color = Color::Black();
  // The field writes what is typed into this text, so the label has to be made first and handed
  // over.
  field->textComponent = nameText;
  field->onEndEdit.Add(
      [ctl](const std::string& name) {
        // Ending the edit with an empty name clears the greeting, so "Hello, !" never appears.
        if (ctl->greeting) ctl->greeting->SetText(name.empty() ? "" : "Hello, " + name + "!");
      },
      ctl->AliveToken());

  auto* knobRt = Box(world, "Knob", canvas, {-400, -240}, {80, 80});
  knobRt->gameObject().AddComponent<UiImage>()->color = kGreen;
  knobRt->gameObject().AddComponent<DemoKnob>()->info = ctl->knobInfo.get();

  // The star object is made before the canvas, but its tap component needs the controller and so
  // is added at the end.
  starGo->AddComponent<DemoStarTap>()->controller = ctl;
}

}  // namespace

GameHooks DemoGameHooks() {
  GameHooks h;
  h.appFolder = "bandstars-demo";
  h.title = "Runner demo";
  h.boot = [](World& world, const AppOptions&) {
    RegisterUiComponents();  // the state dump lists their declared fields
    // Both scenes are registered before the first one loads, since the title later asks for "demo"
    // by name.
    world.RegisterScene("title", BuildTitle);
    world.RegisterScene("demo", BuildDemo);
    world.LoadScene("title");
  };
  return h;
}

}  // namespace bs::app
