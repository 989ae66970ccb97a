// The hub's busiest moment: the four candidate cards being revealed, each
// with its full-screen sparkle, the stage and every avatar's face animation,
// against the start screen standing still, in the same run. The journey map
// the hub leads to is measured too, with all seven jobs counting down. A frame is the
// CPU work of update and draw-list building (nothing drawn). Runs the game's
// own built content (build/app, written by the content build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "core/boot.h"
#include "core/game_data.h"
#include "core/game_world.h"
#include "core/resources_manager.h"
#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "platform/platform_setup.h"
#include "tests/support/harness.h"
#include "wardrobe/choosemodel/choose_model_game.h"

namespace bs {
void RegisterGameFolders();

namespace {
namespace fs = std::filesystem;

bool g_skipped = false;

fs::path AppDir() { return fs::path(Paths::ExecutableDir()) / ".." / "app"; }

/// A fresh game on the built content, taken to the start screen.
class Game {
 public:
  Game() {
    static const bool registered = [] {
      RegisterGameFolders();
      InstallPlatform();
      return true;
    }();
    (void)registered;
    dir_ = fs::temp_directory_path() / ("bs_bench_hub_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Paths::SetPersistentData(dir_.string());
    Paths::SetStreamingAssets((AppDir() / "StreamingAssets").string());
    Paths::SetResources((AppDir() / "Resources").string());
    Prefs::Shared().Open((dir_ / "prefs.db").string());
    Singleton<GameData>::ResetForTests();
    h.world().setScreenSize({1280, 720});
    renderer = &h.world().Service<Renderer>();
    game::BootGame(h.world(), {});
    ok = h.RunUntil([] { return game::CurrentGameSceneName() == "start"; }, 5);
  }
  ~Game() {
    h.world().Clear();
    SetGameWorld(nullptr);
    Singleton<GameData>::ResetForTests();
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    fs::remove_all(dir_);
  }
  Game(const Game&) = delete;

  bool Open(const std::string& scene) {
    ResourcesManager::Instance()->ChangeScene(scene, false, false);
    return h.RunUntil([&] { return game::CurrentGameSceneName() == scene; }, 3);
  }
  std::size_t Frame() {
    h.Frame();
    return renderer->BuildWorldList();
  }

  test::Harness h;
  Renderer* renderer = nullptr;
  bool ok = false;

 private:
  fs::path dir_;
};

bool ContentBuilt() { return fs::exists(AppDir() / "StreamingAssets" / "AssetBundle" / "SceneInfor" / "SceneInfor.txt"); }

void BM_StartScreen(benchmark::State& state) {
  if (!ContentBuilt()) {
    g_skipped = true;
    state.SkipWithError("game content not built");
    return;
  }
  Game g;
  if (!g.ok) {
    g_skipped = true;
    state.SkipWithError("the start screen did not open");
    return;
  }
  g.h.Run(1);
  for (auto _ : state) benchmark::DoNotOptimize(g.Frame());
}
BENCHMARK(BM_StartScreen)->Unit(benchmark::kMicrosecond);

// The reveal, over and over: every 4 s the candidates are drawn again, so
// each second a card appears with a sparkle while the earlier ones still burn.
void BM_HubReveal(benchmark::State& state) {
  if (!ContentBuilt()) {
    g_skipped = true;
    state.SkipWithError("game content not built");
    return;
  }
  Game g;
  ChooseModelGame* hub = nullptr;
  if (g.ok && g.Open("choosemodel")) {
    g.h.Frame();
    hub = g.h.world().FindComponent<ChooseModelGame>();
  }
  if (!hub) {
    g_skipped = true;
    state.SkipWithError("the hub did not open");
    return;
  }
  // Into the reveal: the panel opens at 2 s, the second card comes at 4 s.
  g.h.Run(4.2);
  const long cycle = std::lround(ChooseModelGame::kCandidates * ChooseModelGame::kRevealStep / g.h.step());
  long frame = 0;
  std::size_t items = 0;
  for (auto _ : state) {
    if (++frame % cycle == 0) hub->RefreshModel();
    items = g.Frame();
    benchmark::DoNotOptimize(items);
  }
  state.counters["drawItems"] = double(items);
}
BENCHMARK(BM_HubReveal)->Unit(benchmark::kMicrosecond);

// Every job cooling: seven timers rewritten each second over the map.
void BM_JourneyCooling(benchmark::State& state) {
  if (!ContentBuilt()) {
    g_skipped = true;
    state.SkipWithError("game content not built");
    return;
  }
  Game g;
  Prefs::Shared().SetInt("StarNum", 28000);
  for (int job = 1; job <= 7; ++job) Prefs::Shared().SetString("gameLock" + std::to_string(job), WallClock::Now().Format());
  if (!g.ok || !g.Open("journey")) {
    g_skipped = true;
    state.SkipWithError("the journey map did not open");
    return;
  }
  g.h.Run(1.5);
  std::size_t items = 0;
  for (auto _ : state) {
    items = g.Frame();
    benchmark::DoNotOptimize(items);
  }
  state.counters["drawItems"] = double(items);
}
BENCHMARK(BM_JourneyCooling)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (!bs::bench::ReportFrameBudget(reporter, "frame", "BM_StartScreen", "start screen", "BM_HubReveal",
                                    "hub reveal with sparkles"))
    status = 1;
  const auto& cpu = reporter.cpuSeconds;
  if (const auto map = cpu.find("BM_JourneyCooling"); map != cpu.end()) {
    const double ms = map->second * 1e3;
    std::printf("frame CPU (update + draw list), journey map with seven timers: %.3f ms (%.0f%% of 4 ms)\n", ms,
                ms / 4.0 * 100);
    if (ms >= 4.0) {
      std::printf("over budget: a frame of the journey map takes %.3f ms of CPU\n", ms);
      status = 1;
    }
  }
  if (bs::g_skipped) {
    std::printf("no hub figures: the cases were skipped\n");
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
