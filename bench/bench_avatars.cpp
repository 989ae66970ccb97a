// Avatar speed: the CPU time of one frame (update and draw-list building,
// nothing drawn) of a screen of 50 dressed boys with their face animations
// playing, against the same frame with one boy, in the same run. The busiest
// screens show about this many figures, so the frame must stay well under
// the 4 ms budget. Needs the built avatar atlas and common templates
// (build/app/StreamingAssets, written by the content build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/game_data.h"
#include "core/game_world.h"
#include "core/resources_manager.h"
#include "core/txt_encryption.h"
#include "engine/bundle/bundle.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/storage/paths.h"
#include "engine/tween/tween.h"
#include "tests/support/harness.h"
#include "wardrobe/avatar/avatar_components.h"
#include "tests/wardrobe/avatar/random_record.h"

namespace bs {
namespace {
namespace fs = std::filesystem;

bool g_skipped = false;

// build/bench/bench_avatars -> build/app/StreamingAssets/AssetBundle.
fs::path BundleDir() { return fs::path(Paths::ExecutableDir()) / ".." / "app" / "StreamingAssets" / "AssetBundle"; }

std::unique_ptr<Bundle> OpenShipped(const std::string& name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  return Bundle::Open((BundleDir() / name).string(), BundlePrefixLength(file));
}

/// The avatar sprites and the boy template, read once per run (decoding the
/// atlas is load time, not frame time).
struct ShippedAvatar {
  std::vector<SpriteRef> sprites;
  TemplateRef boy;
  std::string error;
};

const ShippedAvatar& Shipped() {
  static const ShippedAvatar shipped = [] {
    ShippedAvatar out;
    auto atlas = OpenShipped("Atlas/avataratlas.ab");
    auto prefabs = OpenShipped("Prefabs/commonprefabs.ab");
    if (!atlas || !prefabs) {
      out.error = "avatar bundles not built under " + BundleDir().string();
      return out;
    }
    out.sprites = AtlasSprites(*atlas);
    if (auto doc = prefabs->Template("boy")) out.boy = std::make_shared<const Template>("boy", std::move(*doc));
    if (out.sprites.empty() || !out.boy) out.error = "the avatar atlas or the boy template is missing";
    return out;
  }();
  return shipped;
}

/// A screen of `count` boys in rows of ten, each dressed from a random
/// record with his idle face animation running.
class AvatarScreen {
 public:
  explicit AvatarScreen(int count) {
    Paths::SetPersistentData((fs::temp_directory_path() / "bs_bench_avatars").string());
    RegisterWardrobeAvatarComponents();
    World& w = h.world();
    SetGameWorld(&w);
    w.setScreenSize({1280, 720});
    w.Service<TweenManager>();
    renderer = &w.Service<Renderer>();
    w.CreateObject("Main Camera")->AddComponent<Camera>();
    auto* res = w.CreateObject("Resources")->AddComponent<ResourcesManager>();
    res->setEnabled(false);  // sprites are served from the atlas read above
    for (const SpriteRef& s : Shipped().sprites) {
      w.Service<SpriteLibrary>().Register(s);
      res->commonSpritesMap.Add("Common/" + s->name, s);
    }
    GameData& gd = GameData::Instance();
    savedCurrent_ = gd.currentDress;
    gd.currentDress = &record_;

    Random::Seed(2024);
    for (int i = 0; i < count; ++i) {
      GameObject* go = Instantiate(w, Shipped().boy);
      go->transform().setLocalPosition({-5.6f + 1.25f * float(i % 10), 2.1f - 1.42f * float(i / 10), 0});
      go->transform().setLocalScale({0.25f, 0.25f, 1});
      auto* boy = go->GetComponent<BoyDress>();
      if (!boy) continue;
      boy->ChangeDress(test::RandomRecord(), true);
      boy->PlayAnimation();
      boys.push_back(boy);
    }
    // Let the first animations get going, so frames measure a screen in motion.
    h.Run(0.5);
  }
  ~AvatarScreen() {
    GameData::Instance().currentDress = savedCurrent_;
    h.world().Clear();
    SetGameWorld(nullptr);
    Paths::ResetOverrides();
  }
  AvatarScreen(const AvatarScreen&) = delete;

  /// One frame: input, updates, routines, tweens; then the sorted draw list.
  std::size_t Frame() {
    h.Frame();
    return renderer->BuildWorldList();
  }

  test::Harness h;
  Renderer* renderer = nullptr;
  std::vector<BoyDress*> boys;

 private:
  DressData record_;
  DressData* savedCurrent_ = nullptr;
};

void BM_AvatarFrame(benchmark::State& state) {
  if (!Shipped().error.empty()) {
    g_skipped = true;
    state.SkipWithError(Shipped().error.c_str());
    return;
  }
  const int count = static_cast<int>(state.range(0));
  AvatarScreen screen(count);
  if (static_cast<int>(screen.boys.size()) != count) {
    g_skipped = true;
    state.SkipWithError("the boy template has no BoyDress");
    return;
  }
  std::size_t items = screen.Frame();
  if (items < static_cast<std::size_t>(count)) {
    g_skipped = true;
    state.SkipWithError("the boys are not in the draw list");
    return;
  }
  for (auto _ : state) {
    items = screen.Frame();
    benchmark::DoNotOptimize(items);
  }
  state.counters["avatars"] = count;
  state.counters["drawItems"] = double(items);
}
BENCHMARK(BM_AvatarFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (!bs::bench::ReportFrameBudget(reporter, "frame", "BM_AvatarFrame/1", "1 avatar", "BM_AvatarFrame/50",
                                    "50 avatars"))
    status = 1;
  const auto& cpu = reporter.cpuSeconds;
  if (const auto one = cpu.find("BM_AvatarFrame/1"), many = cpu.find("BM_AvatarFrame/50");
      one != cpu.end() && many != cpu.end()) {
    const double ms1 = one->second * 1e3, ms50 = many->second * 1e3;
    std::printf("50 avatars: %.1f us per avatar (%.1f us each beyond the first)\n", ms50 * 1e3 / 50,
                (ms50 - ms1) * 1e3 / 49);
  }
  if (bs::g_skipped) {
    std::printf("no avatar figures: the cases were skipped\n");
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
