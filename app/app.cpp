#include "app/app.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "app/script.h"
#include "app/script_runner.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/host.h"
#include "engine/render/renderer.h"
#include "engine/shell/shell.h"
#include "engine/storage/paths.h"
#include "engine/storage/prefs.h"

namespace bs::app {

void CloseGame(World& world) { world.Clear(); }

namespace {

/// Headless without a script: nobody sees the frames, so nothing is drawn,
/// and frames are paced at 60 Hz instead of spinning the CPU. Ends on the
/// host's quit (SIGINT / SIGTERM).
void RunHeadless(Host& host, World& world) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::microseconds(16667);
  world.setDrawing(false);
  auto next = Clock::now();
  while (host.PumpEvents()) {
    world.Step(1.f / 60.f, 1.f / 60.f);
    next += kFrame;
    const auto now = Clock::now();
    if (next < now - std::chrono::milliseconds(250)) next = now;  // fell behind: do not race to catch up
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int RunApp(const AppOptions& o, const GameHooks& hooks, std::ostream& messages) {
  // Read the script before any window opens: a broken script costs nothing.
  ParsedScript script;
  const bool scripted = !o.script.empty();
  if (scripted) {
    script = ParseScriptFile(o.script);
    if (script.error && script.error->line == 0) {
      messages << "script error: " << Describe(*script.error) << std::endl;
      return kExitUsage;
    }
  }

  Paths::SetAppFolder(hooks.appFolder);
  // Headless means no sound card either.
  if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

  if (!o.dataDir.empty()) {
    if (!Paths::EnsureDir(o.dataDir)) {
      messages << "bandstars: cannot create the data folder " << o.dataDir << std::endl;
      return kExitStartFailed;
    }
    Paths::SetPersistentData(o.dataDir);
    Paths::SetTemporaryCache(o.dataDir + "/cache");
    Paths::SetPictures(o.dataDir + "/Pictures");
  }
  Random::Seed(o.seed ? *o.seed : std::random_device{}());
  if (o.now)
    WallClock::SetFixed(*o.now);
  else if (scripted)
    WallClock::SetFixed(WallClock::Now());  // scripts see time move only with their frames
  // Scripts and tests never start a browser.
  if (scripted) SetRecordAddresses(true);

  Prefs::Shared().Open(Paths::PersistentData() + "/prefs.db");

  int status = kExitOk;
  {
    Host host(HostConfig{.headless = o.headless, .title = hooks.title});
    if (!host.ok()) {
      messages << "bandstars: cannot open the window (see the log above)" << std::endl;
      Prefs::Shared().Close();
      return kExitStartFailed;
    }
    World world;
    host.Attach(world);
    if (hooks.boot) hooks.boot(world, o);

    if (scripted) {
      RunnerSettings rs;
      rs.messages = &messages;
      rs.closeGame = CloseGame;
      if (o.headless) {
        // Nobody watches: draw only when a shot needs a picture.
        world.setDrawing(false);
      } else {
        rs.afterFrame = [&host] {
          host.Present();
          return host.PumpEvents();
        };
      }
      ScriptRunner runner(world, hooks, rs);
      if (hooks.addCommands) hooks.addCommands(runner);
      status = runner.Run(script);
    } else if (o.headless) {
      RunHeadless(host, world);
      CloseGame(world);
    } else {
      host.Run(world);
      CloseGame(world);
    }
  }
  Prefs::Shared().Close();
  return status;
}

int Main(int argc, char** argv, const GameHooks& hooks) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedArgs parsed = ParseArgs(args);
  if (!parsed.error.empty()) {
    std::cerr << "bandstars: " << parsed.error << "\n" << Usage();
    return kExitUsage;
  }
  if (parsed.help) {
    std::cout << Usage();
    return kExitOk;
  }
  return RunApp(parsed.options, hooks, std::cerr);
}

}  // namespace bs::app
