// Renderer speed: 5,000 atlas sprites through the batch against the same
// sprites one draw call each (the batch must be at least 5x faster), and the
// CPU time of one frame of a 300-sprite scene. Runs headless on whatever GL
// the machine has (Mesa's software renderer in CI).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/host/host.h"
#include "engine/render/batch.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "bench/ratio_reporter.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

// A 256x256 atlas of 16 coloured 64x64 cells.
TextureRef Atlas() {
  static TextureRef atlas = [] {
    std::vector<std::uint8_t> px(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        std::uint8_t* p = px.data() + (y * 256 + x) * 4;
        const int cell = (y / 64) * 4 + x / 64;
        p[0] = std::uint8_t(cell * 16);
        p[1] = std::uint8_t(255 - cell * 16);
        p[2] = std::uint8_t((cell * 77) & 255);
        p[3] = 255;
      }
    return Texture::FromPixels(px.data(), 256, 256, "bench atlas");
  }();
  return atlas;
}

constexpr int kSprites = 5000;

void DrawSprites(benchmark::State& state, bool flushEach) {
  if (!bs::test::HeadlessHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  // A small target keeps the fill work (the same for both ways) from hiding
  // the per-draw cost this compares.
  RenderTarget rt(512, 512);
  DrawBatch batch;
  TextureRef atlas = Atlas();
  for (auto _ : state) {
    rt.Bind();
    rt.Clear(Color::Black());
    batch.Begin(View::ScreenPixels({512, 512}), {512, 512});
    for (int i = 0; i < kSprites; ++i) {
      const float x = float((i * 37) % 504), y = float((i * 53) % 504);
      const int cell = i % 16;
      const Vec2 uv0{(cell % 4) / 4.f, (cell / 4) / 4.f};
      batch.Rectangle(atlas, {x, y, 8, 8}, Color::White(), uv0, uv0 + Vec2{0.25f, 0.25f});
      if (flushEach) batch.Flush();
    }
    batch.Flush();
    glFinish();  // count the GPU's share too, so the comparison is honest
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_Sprites5000_Batched(benchmark::State& s) { DrawSprites(s, false); }
void BM_Sprites5000_OneDrawEach(benchmark::State& s) { DrawSprites(s, true); }
BENCHMARK(BM_Sprites5000_Batched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites5000_OneDrawEach)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 sprites of the 16-cell atlas in a grid over three sorting layers;
// `each` (may be empty) is called on every sprite object. Returns the cells.
std::vector<SpriteRef> AddSpriteGrid(World& w, Renderer& r, const std::function<void(GameObject&, int)>& each) {
  r.AddSortingLayer("Back");
  r.AddSortingLayer("Front");
  TextureRef atlas = Atlas();
  std::vector<SpriteRef> sprites;
  for (int c = 0; c < 16; ++c) {
    auto s = std::make_shared<Sprite>();
    s->name = "cell" + std::to_string(c);
    s->texture = atlas;
    s->rect = {float((c % 4) * 64), float((c / 4) * 64), 64, 64};
    sprites.push_back(s);
  }
  const char* layers[] = {"Back", "Default", "Front"};
  for (int i = 0; i < 300; ++i) {
    GameObject* go = w.CreateObject("s" + std::to_string(i));
    go->transform().setLocalPosition({float(i % 20) * 0.6f - 6, float(i / 20) * 0.45f - 3.3f, float(i % 3)});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprites[i % 16]);
    sr->sortingLayer = layers[i % 3];
    sr->sortingOrder = i % 7;
    if (each) each(*go, i);
  }
  return sprites;
}

// One frame of a scene with 300 sprites on three layers: list building,
// sorting and batching on the CPU (the reported CPU time is this thread's).
void BM_Frame300Sprites(benchmark::State& state) {
  if (!bs::test::HeadlessHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  test::Harness h;
  World& w = h.world();
  bs::test::HeadlessHost().Attach(w);
  w.setDrawing(true);
  w.setScreenSize({1280, 720});
  w.CreateObject("cam")->AddComponent<Camera>();
  Renderer& r = w.Service<Renderer>();
  r.setPresentToWindow(false);
  AddSpriteGrid(w, r, nullptr);
  h.Frame();
  for (auto _ : state) {
    h.Frame();
    glFinish();
  }
  state.counters["drawCalls"] = r.lastStats().drawCalls;
  state.counters["listOnly_us"] = benchmark::Counter(0);
  // The part that is ours alone: gathering and sorting the draw list.
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kLists = 200;
  for (int i = 0; i < kLists; ++i) benchmark::DoNotOptimize(r.BuildWorldList());
  state.counters["listOnly_us"] =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kLists;
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMicrosecond);

// The frame budget scene: 300 sprites (a sixth of them moving) and a canvas of
// 100 UI elements (images, buttons in a layout, texts). Measures this thread's
// CPU time for update and draw-list building (world list, UI layout and UI
// meshes), which is the part the 4 ms budget is about; the GL submission of the
// same frame is the counter "withDraw_ms".
struct BudgetScene {
  test::Harness h;
  std::vector<SpriteRef> sprites;
  Canvas* canvas = nullptr;

  BudgetScene() {
    World& w = h.world();
    bs::test::HeadlessHost().Attach(w);
    w.setScreenSize({1280, 720});
    w.CreateObject("cam")->AddComponent<Camera>();
    Renderer& r = w.Service<Renderer>();
    r.setPresentToWindow(false);
    sprites = AddSpriteGrid(w, r, [](GameObject& go, int i) {
      if (i % 6 == 0)
        tween::MoveLocalTo(go.transform(), {0.5f, 0.5f, 0}, 1.f).SetRelative().SetLoops(-1, LoopType::Yoyo);
    });
    GameObject* cv = CreateUiObject(w, "Canvas", nullptr);
    canvas = cv->AddComponent<Canvas>();
    cv->AddComponent<CanvasScaler>();
    auto place = [&](const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
      GameObject* go = CreateUiObject(w, name, parent);
      auto* rt = go->GetComponent<RectTransform>();
      rt->anchoredPosition = pos;
      rt->sizeDelta = size;
      return go;
    };
    // 60 images, 10 texts, a column of 29 buttons under a layout group (+1).
    for (int i = 0; i < 60; ++i) {
      GameObject* go = place("img" + std::to_string(i), &cv->transform(),
                             {float(i % 10) * 110 - 500, float(i / 10) * 100 - 250}, {96, 96});
      go->AddComponent<UiImage>()->sprite = sprites[i % 16];
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* go = place("txt" + std::to_string(i), &cv->transform(), {-500, float(i) * 30 - 300}, {300, 30});
      auto* t = go->AddComponent<Text>();
      t->text = "Score " + std::to_string(i * 100);
      t->fontSize = 24;
    }
    GameObject* column = place("column", &cv->transform(), {560, 0}, {140, 700});
    column->AddComponent<VerticalLayout>()->spacing = 2;
    for (int i = 0; i < 29; ++i) {
      GameObject* go = place("btn" + std::to_string(i), &column->transform(), {}, {120, 22});
      go->AddComponent<UiImage>()->sprite = sprites[i % 16];
      go->AddComponent<Button>();
    }
    h.Frame();
  }
};

void BM_FrameCpu_300Sprites_100Ui(benchmark::State& state) {
  if (!bs::test::HeadlessHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  BudgetScene scene;
  World& w = scene.h.world();
  Renderer& r = w.Service<Renderer>();
  UiSystem& ui = w.Service<UiSystem>();
  w.setDrawing(false);
  UiMesh mesh;
  std::size_t items = 0;
  for (auto _ : state) {
    scene.h.Frame();  // input, updates, routines, tweens, UI layout, physics
    items = r.BuildWorldList();
    for (Canvas* c : ui.CanvasesInDrawOrder())
      for (const UiDrawItem& it : ui.BuildDrawList(*c)) {
        UiSystem::ScreenMesh(it, 720, mesh);
        ++items;
      }
    benchmark::DoNotOptimize(items);
  }
  state.counters["drawItems"] = double(items);
  // The same frame drawn for real, for comparison.
  w.setDrawing(true);
  scene.h.Frame();
  glFinish();
  constexpr int kDrawn = 50;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kDrawn; ++i) scene.h.Frame();
  glFinish();
  state.counters["withDraw_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kDrawn;
  state.counters["drawCalls"] = r.lastStats().drawCalls;
}
BENCHMARK(BM_FrameCpu_300Sprites_100Ui)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (const double ratio = reporter.Ratio("BM_Sprites5000_OneDrawEach/real_time", "BM_Sprites5000_Batched/real_time");
      ratio > 0) {
    std::printf("batch speed-up over one draw per sprite: %.1fx (needs >= 5x)\n", ratio);
    if (ratio < 5) status = 1;
  }
  const auto& cpu = reporter.cpuSeconds;
  if (auto f = cpu.find("BM_FrameCpu_300Sprites_100Ui"); f != cpu.end()) {
    const double ms = f->second * 1e3;
    std::printf("frame CPU (update + draw lists), 300 sprites + 100 UI: %.3f ms of the 4 ms budget (%.0f%%)\n",
                ms, ms / 4.0 * 100);
    if (ms >= 4) status = 1;
  }
  benchmark::Shutdown();
  return status;
}
