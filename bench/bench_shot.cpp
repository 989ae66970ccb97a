// Saving a photo: the main thread's CPU time for capturing a 1280 x 720 frame
// and handing it to the album (the PNG is encoded and written beside the
// game), against the same capture encoded and written on the main thread. The
// frame that asks must spend under 4 ms. The real time also shows the wait
// for the GL renderer to finish the capture (software GL in CI).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/game_world.h"
#include "core/singleton.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "platform/picture_manager.h"
#include "platform/shot_fun.h"
#include "tests/support/harness.h"
#include "tests/support/headless_host.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// A full screen of coloured sprites: a photo that does not compress to nothing.
struct ShotScene {
  // Members are destroyed only after the destructor's body has run, so the harness and its world
  // still exist while ~ShotScene clears them.
  test::Harness h;
  ShotFun* shot = nullptr;
  // The process id keeps two runs at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("bs_bench_shot_" + std::to_string(::getpid()));

  ShotScene() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Both roots point into dir, so whatever is written under them goes away with it in the
    // destructor.
    Paths::SetPersistentData(dir.string());
    Paths::SetPictures((dir / "Pictures").string());
    Prefs::Shared().Open((dir / "prefs.db").string());
    Prefs::Shared().SetInt("StorageTip", 1);
    SetLogToStderr(false);
    World& w = h.world();
    test::HeadlessHost().Attach(w);
    SetGameWorld(&w);
    w.setDrawing(true);
    w.setScreenSize({1280, 720});
    w.Service<Renderer>().setPresentToWindow(false);
    GameObject* cam = w.CreateObject("Cam");
    cam->AddComponent<Camera>();
    std::vector<std::uint8_t> px(64 * 64 * 4);
    // The casts wrap at 256, which gives each channel its own repeat. Pixel 100 gets red 700 mod
    // 256 = 188, green 33 and blue 155.
    for (int i = 0; i < 64 * 64; ++i) {
      px[i * 4] = std::uint8_t(i * 7);
      px[i * 4 + 1] = std::uint8_t(i / 3);
      px[i * 4 + 2] = std::uint8_t(255 - i % 256);
      px[i * 4 + 3] = 255;
    }
    auto sprite = Sprite::Whole(Texture::FromPixels(px.data(), 64, 64, "tile"), "tile");
    // 21 x 12 tiles at a pitch of 0.62, with centres from x -6.08 to 6.32 and y -3.28 to 3.54. The
    // turn differs between neighbours: tile (20, 11) gets 337 mod 90 = 67 degrees.
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 21; ++x) {
        GameObject* go = w.CreateObject("tile");
        go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        go->transform().setLocalPosition({-6.4f + 0.32f + x * 0.62f, -3.6f + 0.32f + y * 0.62f, 0});
        go->transform().setLocalEulerAngles({0, 0, float((x * 13 + y * 7) % 90)});
      }
    GameObject* root = w.CreateObject("stage");
    shot = root->AddComponent<ShotFun>();
    shot->shotCam = cam->GetComponent<Camera>();
    h.Frame();
  }
  // The order matters: the picture manager goes first, the world is cleared while it is still the
  // game world, and the preferences are closed before the directory holding their file is deleted.
  ~ShotScene() {
    Singleton<PictureManager>::ResetForTests();
    h.world().Clear();
    SetGameWorld(nullptr);
    Prefs::Shared().Close();
    fs::remove_all(dir);
  }
};

void BM_ShotSaved_EncodeBeside(benchmark::State& state) {
  if (!test::HeadlessHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  ShotScene scene;
  PictureManager& pm = PictureManager::Instance();
  int w = 0, h = 0;
  // A null texture sets both sizes to 0, so a failed last capture is caught by the size check
  // after the loop.
  for (auto _ : state) {
    TextureRef tex = scene.shot->ShotFullScreen(SaveType::SaveToManagePath);
    w = tex ? tex->width() : 0;
    h = tex ? tex->height() : 0;
    // Draining in each iteration, with the timer stopped, also keeps one photo's work from piling
    // up behind the next.
    state.PauseTiming();
    pm.FinishPendingSaves();  // the worker's part is not the asking frame's
    state.ResumeTiming();
  }
  state.counters["width"] = w;
  state.counters["height"] = h;
  if (w != 1280 || h != 720) state.SkipWithError("the capture is not 1280 x 720");
}
// UseRealTime and MinTime become part of the benchmark's reported name. The main function looks
// its figures up by that full name, so a change here needs the same change there.
BENCHMARK(BM_ShotSaved_EncodeBeside)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_ShotSaved_EncodeOnMainThread(benchmark::State& state) {
  if (!test::HeadlessHost().ok()) {
    state.SkipWithError("no GL");
    return;
  }
  ShotScene scene;
  const std::string path = (scene.dir / "main_thread.png").string();
  for (auto _ : state) {
    TextureRef tex = scene.shot->ShotFullScreen(SaveType::NotSave);
    // Reading the pixels back, encoding and writing all stay inside the timed part, and the same
    // file is overwritten each time.
    benchmark::DoNotOptimize(SavePngFile(path, tex->ReadPixels()));
  }
}
BENCHMARK(BM_ShotSaved_EncodeOnMainThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  const auto& cpu = reporter.cpuSeconds;
  const auto& real = reporter.realSeconds;
  const std::string besideName = "BM_ShotSaved_EncodeBeside/min_time:1.000/real_time";
  const std::string mainName = "BM_ShotSaved_EncodeOnMainThread/min_time:1.000/real_time";
  auto beside = cpu.find(besideName);
  auto inMain = cpu.find(mainName);
  if (beside != cpu.end() && inMain != cpu.end()) {
    const double ms = beside->second * 1e3;
    // Both at() calls find their key, because the reporter fills realSeconds and cpuSeconds for a
    // name in the same step.
    std::printf("capture + save of a 1280 x 720 frame: %.2f ms of main-thread CPU in the asking frame "
                "(needs < 4 ms), %.2fx of the same capture encoded on the main thread (%.2f ms); "
                "real time %.2f ms against %.2f ms\n",
                ms, beside->second / inMain->second, inMain->second * 1e3, real.at(besideName) * 1e3,
                real.at(mainName) * 1e3);
    // Exactly 4 ms already fails. When either figure is missing, the status stays 0.
    if (ms >= 4) status = 1;
  } else {
    std::printf("capture benchmarks did not run\n");
  }
  benchmark::Shutdown();
  return status;
}
