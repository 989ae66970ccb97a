// Dress-up speed: the CPU time of one frame (update, layout, world and canvas
// draw lists; nothing drawn) of the dress-up screen while the shoes picker
// glides after a fling, against the same frame with the picker still, in one
// run. The picker is widened to show 32 cells with their icons at once, more
// than the screen shows, so the moving list is measured at its worst. Needs
// the built content (build/app/StreamingAssets, written by the content build).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/game_container.h"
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
#include "engine/ui/ui.h"
#include "tests/support/harness.h"
#include "wardrobe/avatar/avatar_components.h"
#include "wardrobe/dressup/dressup.h"
#include "wardrobe/picker/picker_components.h"

namespace bs {
namespace {
namespace fs = std::filesystem;

// Set beside each SkipWithError in this benchmark, because main reads it after the run to turn a
// skipped case into exit status 1.
bool g_skipped = false;

fs::path BundleDir() { return fs::path(Paths::ExecutableDir()) / ".." / "app" / "StreamingAssets" / "AssetBundle"; }

// The prefix length is worked out from the bare file name, while the path keeps its folder:
// "Atlas/uiatlas.ab" gives "uiatlas.ab". A name without a slash is used whole, since npos + 1
// wraps to 0.
std::unique_ptr<Bundle> OpenShipped(const std::string& name) {
  const std::string file = name.substr(name.rfind('/') + 1);
  return Bundle::Open((BundleDir() / name).string(), BundlePrefixLength(file));
}

// An empty error means the sprites and both templates can be used; the benchmark checks it before
// building a screen.
struct Shipped {
  std::vector<SpriteRef> sprites;
  TemplateRef game, ui;
  std::string error;
};

// The static is filled on the first call, which the benchmark makes before its timed loop, so
// reading bundles never counts as frame time. A missing atlas returns at once with its name in the
// error; a missing prefab bundle leaves both templates null and is caught by the last check.
const Shipped& Content() {
  static const Shipped shipped = [] {
    Shipped out;
    for (const char* atlas : {"Atlas/avataratlas.ab", "Atlas/uiatlas.ab", "Atlas/wardrobeatlas.ab"}) {
      auto b = OpenShipped(atlas);
      if (!b) {
        out.error = std::string(atlas) + " not built under " + BundleDir().string();
        return out;
      }
      for (SpriteRef& s : AtlasSprites(*b)) out.sprites.push_back(std::move(s));
    }
    auto prefabs = OpenShipped("Prefabs/dressupprefabs.ab");
    if (prefabs) {
      if (auto doc = prefabs->Template("Game")) out.game = std::make_shared<const Template>("Game", std::move(*doc));
      if (auto doc = prefabs->Template("UI")) out.ui = std::make_shared<const Template>("UI", std::move(*doc));
    }
    if (!out.game || !out.ui) out.error = "the dress-up templates are not built";
    return out;
  }();
  return shipped;
}

// Owns the world that both cases measure. The constructor leaves picker null when a template
// cannot be instantiated, so callers must test it before calling VisibleCells or KeepFlung.
class DressupScreen {
 public:
  DressupScreen() {
    Paths::SetPersistentData((fs::temp_directory_path() / "bs_bench_dressup").string());
    RegisterWardrobeAvatarComponents();
    RegisterWardrobePickerComponents();
    RegisterDressupComponents();
    World& w = h.world();
    SetGameWorld(&w);
    w.setScreenSize({1280, 720});
    w.Service<TweenManager>();
    renderer = &w.Service<Renderer>();
    ui = &w.Service<UiSystem>();
    w.CreateObject("Main Camera")->AddComponent<Camera>();
    auto* res = w.CreateObject("Resources")->AddComponent<ResourcesManager>();
    // The sprites are already in memory and are registered by hand below, in the library and under
    // "Common/" keys, so the manager has no loading to do.
    res->setEnabled(false);
    for (const SpriteRef& s : Content().sprites) {
      w.Service<SpriteLibrary>().Register(s);
      res->commonSpritesMap.Add("Common/" + s->name, s);
    }
    GameData& gd = GameData::Instance();
    // The global dress pointer is aimed at a member of this object, so the old value is kept for
    // the destructor to put back.
    savedCurrent_ = gd.currentDress;
    gd.currentDress = &record_;

    GameObject* canvasGo = w.CreateObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    GameObject* game = Instantiate(w, Content().game);
    GameObject* uiRoot = Instantiate(w, Content().ui, &canvasGo->transform());
    if (!game || !uiRoot) return;
    game->GetComponent<GameContainer>()->setUiContainer(&uiRoot->transform());
    auto* screen = uiRoot->GetComponent<DressupUI>();
    screen->setGameContainer(&game->transform());
    // Components start during a frame, not on creation, so some frames run before the tab is
    // switched.
    h.Run(0.2);
    screen->MainToggleChanged("shoes", true);
    picker = screen->Picker("shoes");
    // Wider than the screen's: 8 columns, 4 rows in sight.
    auto* rect = picker->gameObject().GetComponent<RectTransform>();
    rect->sizeDelta = {1000, 520};
    auto* grid = picker->transform().Find("Viewport/Content")->gameObject()->GetComponent<GridLayout>();
    grid->constraintCount = 8;
    picker->transform().Find("Viewport/Content")->gameObject()->GetComponent<RectTransform>()->sizeDelta = {1000, 520};
    // Lets the layout settle at the new size before cells are counted or frames timed.
    h.Run(1.0);
  }
  // The world is cleared here, in the body, because record_ is declared after the harness and
  // would otherwise be destroyed before the objects in it.
  ~DressupScreen() {
    GameData::Instance().currentDress = savedCurrent_;
    h.world().Clear();
    SetGameWorld(nullptr);
    Paths::ResetOverrides();
  }
  DressupScreen(const DressupScreen&) = delete;

  /// Cells of the picker inside its window.
  int VisibleCells() const {
    const Rect window = picker->gameObject().GetComponent<RectTransform>()->ScreenRect();
    int n = 0;
    for (int i = 1; i <= picker->itemCount; ++i) {
      const Rect r = picker->GetItem(i)->gameObject().GetComponent<RectTransform>()->ScreenRect();
      // A cell counts when its centre is inside the window, so one cut off by less than half is
      // still included.
      if (window.Contains({r.x + r.width / 2, r.y + r.height / 2})) ++n;
    }
    return n;
  }
  /// Keeps the list gliding: a new fling, the other way, whenever it slows down.
  void KeepFlung() {
    // Above 200 the current glide is left alone. direction_ starts at 1 and flips first, so the
    // flings go -1500, then 1500, and so on, which keeps the list from resting at one end.
    if (std::abs(picker->velocity().y) > 200) return;
    direction_ = -direction_;
    picker->setVelocity({0, 1500.f * direction_});
  }
  std::size_t Frame() {
    h.Frame();
    std::size_t items = renderer->BuildWorldList();
    items += ui->BuildDrawList(*canvas).size();
    return items;
  }

  test::Harness h;
  Renderer* renderer = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
  ScrollView* picker = nullptr;

 private:
  DressData record_;
  DressData* savedCurrent_ = nullptr;
  float direction_ = 1;
};

void BM_DressupFrame(benchmark::State& state) {
  if (!Content().error.empty()) {
    g_skipped = true;
    state.SkipWithError(Content().error.c_str());
    return;
  }
  const bool flung = state.range(0) != 0;
  DressupScreen screen;
  if (!screen.picker) {
    g_skipped = true;
    state.SkipWithError("the dress-up screen has no shoes picker");
    return;
  }
  const int visible = screen.VisibleCells();
  // The widened grid holds 8 x 4 = 32 cells, so this allows two to be missing.
  if (visible < 30) {
    g_skipped = true;
    state.SkipWithError("fewer than 30 cells in sight");
    return;
  }
  std::size_t items = 0;
  double moved = 0;
  for (auto _ : state) {
    const float before = screen.picker->normalizedPosition().y;
    if (flung) screen.KeepFlung();
    items = screen.Frame();
    // Distances are summed without sign because the flings reverse: 0.2 one way and 0.2 back give
    // 0.4, not 0.
    moved += std::abs(screen.picker->normalizedPosition().y - before);
    benchmark::DoNotOptimize(items);
  }
  // Without this check, a picker that never moved would be timed as if it were gliding.
  if (flung && moved == 0) {
    g_skipped = true;
    state.SkipWithError("the flung picker did not move");
    return;
  }
  state.counters["visibleCells"] = visible;
  state.counters["drawItems"] = double(items);
}
// Argument 0 is the still picker and 1 the flung one; they become the "/0" and "/1" in the case
// names that main passes to the report.
BENCHMARK(BM_DressupFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (!bs::bench::ReportFrameBudget(reporter, "dress-up frame", "BM_DressupFrame/0", "picker still",
                                    "BM_DressupFrame/1", "picker flung"))
    status = 1;
  if (bs::g_skipped) {
    std::printf("no dress-up figures: the cases were skipped\n");
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
