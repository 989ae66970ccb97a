// A demo game in a logic-only world with its own preferences file, a fixed
// clock and recorded addresses, ready for scripts.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/app/demo/demo_game.h"
#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/shell/shell.h"
#include "engine/storage/prefs.h"

namespace bs::app::test {

// Returns a new empty folder on each call. The process id separates test programs running side by
// side and the counter separates calls within one, as in bs_app_run_4242_1 and bs_app_run_4242_2.
// Removing first clears leftovers of an earlier process with the same id.
inline std::filesystem::path FreshDir(const std::string& tag) {
  static int n = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("bs_app_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Preferences, clock, random seed and log are shared by the whole process, so only one DemoRun may
// live at a time.
struct DemoRun {
  std::filesystem::path dir = FreshDir("run");
  World world;
  std::ostringstream messages;

  explicit DemoRun(Vec2 screen = {1280, 720}) {
    Prefs::Shared().Open((dir / "prefs.db").string());
    WallClock::SetFixed(DateTime{2026, 1, 1, 12, 0, 0});
    Random::Seed(1);
    SetRecordAddresses(true);
    ClearOpenedAddresses();
    ClearLog();
    world.setDrawing(false);
    world.setScreenSize(screen);
    // Boots last, so the scenes already find the opened preferences and the fixed clock.
    DemoGameHooks().boot(world, {});
  }
  ~DemoRun() {
    // The world goes first: the demo's controller writes the closing time to the preferences as it
    // is destroyed, which needs them open and the clock still fixed. The folder goes last, once
    // the database is closed.
    world.Clear();
    Prefs::Shared().Close();
    WallClock::UseSystem();
    std::filesystem::remove_all(dir);
  }
  /// Runs a script; the game is closed afterwards.
  int Run(std::string_view script, GameHooks hooks = DemoGameHooks(), RunnerSettings settings = {}) {
    settings.messages = &messages;
    ScriptRunner r(world, std::move(hooks), std::move(settings));
    return r.RunText(script);
  }
  std::string Printed() const { return messages.str(); }
};

}  // namespace bs::app::test
