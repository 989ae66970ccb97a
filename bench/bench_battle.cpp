// Battle speed: the CPU time of one frame (update and draw-list building,
// nothing drawn) of the duel at its busiest — the track full of hearts, words
// and reward hearts flying, the player's boy and the rival animated — against
// a frame of the same scene on its name page, in the same run. Runs the
// built game content (build/app), as the game does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "core/boot.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/game_world.h"
#include "core/resources_manager.h"
#include "core/sprite_touch.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui.h"
#include "jobs/battle/battle_game.h"
#include "jobs/battle/battle_ui.h"
#include "tests/support/harness.h"

namespace bs {
void RegisterGameFolders();

namespace {
namespace fs = std::filesystem;

bool g_skipped = false;
fs::path AppDir() { return fs::path(Paths::ExecutableDir()) / ".." / "app"; }

// The battle scene of the built game, optionally with its duel running.
class BattleScreen {
 public:
  explicit BattleScreen(bool duel) {
    dir_ = fs::temp_directory_path() / ("bs_bench_battle_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Paths::SetPersistentData(dir_.string());
    Paths::SetStreamingAssets((AppDir() / "StreamingAssets").string());
    Paths::SetResources((AppDir() / "Resources").string());
    Prefs::Shared().Open((dir_ / "prefs.db").string());
    Prefs::Shared().SetInt("battleTip", 3);
    static const bool registered = (RegisterGameFolders(), true);
    (void)registered;
    World& w = h.world();
    SetGameWorld(&w);
    w.setScreenSize({1280, 720});
    Random::Seed(11);
    game::BootGame(w, {.language = "English"});
    ResourcesManager* rm = ResourcesManager::Instance();
    if (!rm || !h.RunUntil([rm] { return rm->catalogueRead() && rm->commonLoadsPending() == 0; }, 10)) return;
    GameData::Instance().GetCurrentDressNum(0);
    rm->ChangeScene("battle", false, false, std::nullopt);
    if (!h.RunUntil([] { return game::CurrentGameSceneName() == "battle"; }, 10)) return;
    h.Frame();
    GameObject* g = w.FindByPath("Game");
    GameObject* u = w.FindByPath("Canvas/UI");
    game = g ? g->GetComponent<BattleGame>() : nullptr;
    ui = u ? u->GetComponent<BattleUI>() : nullptr;
    if (!game || !ui) return;
    renderer = &w.Service<Renderer>();
    if (duel) {
      w.FindByPath("Canvas/UI/namePage/Input")->GetComponent<InputField>()->SetText("Leo");
      ui->NameBtnClick();
      // The timer is stopped so the duel goes on for as many frames as the run takes.
      if (auto* timer = w.FindByPath("Canvas/UI/Time/fill")) w.Service<TweenManager>().KillTweensOf(timer->GetComponent<UiImage>());
      h.Run(3.5);  // three hearts on the track
    }
    ready = true;
  }
  ~BattleScreen() {
    h.world().Clear();
    SetGameWorld(nullptr);
    Prefs::Shared().Close();
    Paths::ResetOverrides();
    fs::remove_all(dir_);
  }

  // A heart reaching the centre is tapped, so words and reward hearts fly too.
  std::size_t Frame() {
    for (Transform* t : game->checkTrans->transform().children()) {
      GameObject* heart = t->gameObject();
      if (!heart->activeSelf() || heart->name() != "like") continue;
      if (std::abs(heart->transform().localPosition().x) < 0.05f)
        if (auto* touch = heart->GetComponent<SpriteTouch>()) game->BattleChecked(touch);
    }
    h.Frame();
    return renderer->BuildWorldList();
  }

  test::Harness h;
  BattleGame* game = nullptr;
  BattleUI* ui = nullptr;
  Renderer* renderer = nullptr;
  bool ready = false;

 private:
  fs::path dir_;
};

void BM_BattleFrame(benchmark::State& state) {
  const bool duel = state.range(0) != 0;
  BattleScreen screen(duel);
  if (!screen.ready) {
    g_skipped = true;
    state.SkipWithError(("the battle scene did not open from " + AppDir().string()).c_str());
    return;
  }
  std::size_t items = screen.Frame();
  for (auto _ : state) {
    items = screen.Frame();
    benchmark::DoNotOptimize(items);
  }
  state.counters["drawItems"] = double(items);
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bs

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  int status = 0;
  if (!bs::bench::ReportFrameBudget(reporter, "battle frame", "BM_BattleFrame/0", "name page", "BM_BattleFrame/1",
                                    "duel at its busiest"))
    status = 1;
  if (bs::g_skipped) {
    std::printf("the battle did not open: the cases were skipped\n");
    status = 1;
  }
  benchmark::Shutdown();
  return status;
}
