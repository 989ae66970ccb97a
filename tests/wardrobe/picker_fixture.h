// A canvas world with item pickers: sprites served by a resources manager,
// a picker of 80x80 cells in a 400x120 window at the screen centre, and
// counters of every picker event.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_world.h"
#include "core/resources_manager.h"
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "wardrobe/picker/picker_components.h"

namespace bs::test {

/// A w x h texture of one colour.
inline TextureRef Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return Texture::FromPixels(px.data(), w, h);
}

struct PickerEvents {
  std::vector<std::pair<int, int>> clicks;       // item, previous
  std::vector<std::pair<int, int>> beginDrags;   // item, previous
  std::vector<std::pair<int, int>> locks;        // item, kind
  std::vector<int> resets;                       // last item
};

class PickerWorld {
 public:
  explicit PickerWorld(Harness* external = nullptr) : h_(external ? nullptr : new Harness()), ext_(external) {
    RegisterWardrobePickerComponents();
    SetGameWorld(&world());
    world().setScreenSize({1280, 720});
    canvasGo = world().CreateObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    GameObject* resGo = world().CreateObject("Resources");
    resources = resGo->AddComponent<ResourcesManager>();
    resources->setEnabled(false);  // no catalogue to read: sprites are added by hand
  }
  ~PickerWorld() {
    world().Clear();
    SetGameWorld(nullptr);
    delete h_;
  }
  PickerWorld(const PickerWorld&) = delete;

  Harness& h() { return ext_ ? *ext_ : *h_; }
  World& world() { return h().world(); }

  /// Serves `sprite` under its name, as a common atlas sprite would be.
  void AddSprite(SpriteRef sprite) { resources->commonSpritesMap.Add("Common/" + sprite->name, sprite); }
  /// 80x80 item sprites name + 0 .. name + count.
  void AddItemSprites(const std::string& name, int count) {
    for (int k = 0; k <= count; ++k)
      AddSprite(Sprite::Whole(Solid(80, 80, static_cast<std::uint8_t>(20 * k), 120, 200), name + std::to_string(k)));
  }

  /// A picker object with "Viewport/Content" at the screen centre; not built yet.
  ScrollView* MakePicker(const std::string& name = "picker", Vec2 size = {400, 120}, bool withContent = true) {
    GameObject* go = CreateUiObject(world(), name, &canvasGo->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    auto* view = go->AddComponent<ScrollView>();
    GameObject* vp = CreateUiObject(world(), "Viewport", &go->transform());
    vp->GetComponent<RectTransform>()->FillParent();
    auto* back = vp->AddComponent<UiImage>();  // takes touches between the cells
    back->color = Color::Clear();
    if (withContent) CreateUiObject(world(), "Content", &vp->transform());
    return view;
  }
  /// A horizontal row of `count` 80x80 cells, spacing 10, built and laid out.
  ScrollView* MakeRow(int count, std::vector<LockBean> locks = {}, const std::string& name = "picker") {
    AddItemSprites("top_", count + 1);
    ScrollView* v = MakePicker(name);
    auto* row = v->transform().Find("Viewport/Content")->gameObject()->AddComponent<HorizontalLayout>();
    row->spacing = 10;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    v->texturesName = "top_";
    v->startIndex = 1;
    v->itemCount = count;
    v->lockBeans = std::move(locks);
    v->ManualInit();
    Listen(*v);
    h().Frame();
    return v;
  }
  void Listen(ScrollView& v) {
    v.OnItemClicked.Add([this](int i, int p) { events.clicks.push_back({i, p}); });
    v.OnItemBeginDrag.Add([this](int i, Vec3, int p) { events.beginDrags.push_back({i, p}); });
    v.OnTriggerLock.Add([this](ScrollView*, int i, int k) { events.locks.push_back({i, k}); });
    v.OnViewReset.Add([this](ScrollView*, int last) { events.resets.push_back(last); });
  }

  /// Screen centre of cell n of a picker.
  static Vec2 CellCentre(ScrollView& v, int n) {
    Rect r = v.GetItem(n)->gameObject().GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  /// Press on `from`, move by `by` in `steps` frames (not released).
  void DragBy(Vec2 from, Vec2 by, int steps = 8) {
    h().Press(from);
    for (int i = 1; i <= steps; ++i) h().MoveTo(from + by * (static_cast<float>(i) / steps));
  }

  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
  ResourcesManager* resources = nullptr;
  PickerEvents events;

 private:
  Harness* h_;
  Harness* ext_;
};

}  // namespace bs::test
