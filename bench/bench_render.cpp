// Renderer speed: 5,000 atlas sprites through the batch against the same
// sprites one draw call each (the batch must be at least 5x faster), and the
// CPU time of one frame of a 300-sprite scene. Runs headless on whatever GL
// the machine has (Mesa's software renderer in CI).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/host/host.h"
#include "engine/render/batch.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/harness.h"

namespace bs {
namespace {

Host& TheHost() {
  static Host* h = new Host(HostConfig{.headless = true});
  return *h;
}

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
  if (!TheHost().ok()) {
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

// One frame of a scene with 300 sprites on three layers: list building,
// sorting and batching on the CPU (the reported CPU time is this thread's).
void BM_Frame300Sprites(benchmark::State& state) {
  if (!TheHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  test::Harness h;
  World& w = h.world();
  TheHost().Attach(w);
  w.setDrawing(true);
  w.setScreenSize({1280, 720});
  w.CreateObject("cam")->AddComponent<Camera>();
  Renderer& r = w.Service<Renderer>();
  r.AddSortingLayer("Back");
  r.AddSortingLayer("Front");
  r.setPresentToWindow(false);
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
  }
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

// Remembers each run's real time per iteration so main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.iterations > 0) perIteration[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bs::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.perIteration;
  auto batched = t.find("BM_Sprites5000_Batched/real_time");
  auto each = t.find("BM_Sprites5000_OneDrawEach/real_time");
  if (batched != t.end() && each != t.end() && batched->second > 0) {
    const double ratio = each->second / batched->second;
    std::printf("batch speed-up over one draw per sprite: %.1fx (needs >= 5x)\n", ratio);
    if (ratio < 5) return 1;
  }
  benchmark::Shutdown();
  return 0;
}
