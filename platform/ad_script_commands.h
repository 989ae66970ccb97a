// What play scripts may do with the simulated ad network:
//   ads rewarded|interstitial|banner|rewardedinterstitial|placement on|off
//       fill of that kind (off also withdraws what is loaded)
//   ad finish | ad close
//       end the advert on screen watched to the end, or closed early
// The plain functions do the same on the game's world; the runner's table
// gets the commands through RegisterAdScriptCommands.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "platform/adsim/sim_settings.h"

namespace bs {

/// Fill of one kind on the game's network; false without a game world.
bool SetFill(adsim::AdKind kind, bool on);
/// Plays the advert on screen to its end and closes it; false when none.
bool FinishShowingAdvert();
/// Closes the advert on screen early; false when none.
bool CloseShowingAdvert();
/// Whether a full-screen advert is on screen.
bool AdvertOnScreen();

/// One advert command. `run` and `check` return "" when fine, else the
/// problem (a script error).
struct AdScriptCommand {
  std::string name;
  int minArgs = 0;
  int maxArgs = 0;
  std::string usage;
  std::function<std::string(World&, const std::vector<std::string>&)> run;
  std::function<std::string(const std::vector<std::string>&)> check;
};
/// The "ads" and "ad" commands.
std::vector<AdScriptCommand> AdScriptCommands();

/// Adds the advert commands to a play-script runner whose AddCommand takes a
/// name and an Entry {minArgs, maxArgs, usage, run(runner, command),
/// check(command)}, and whose script errors are thrown as Failure:
///   RegisterAdScriptCommands<app::CommandEntry, app::ScriptFailure>(runner);
template <class Entry, class Failure, class Runner>
void RegisterAdScriptCommands(Runner& runner) {
  for (AdScriptCommand& c : AdScriptCommands()) {
    auto run = c.run;
    auto check = c.check;
    std::string name = c.name;
    runner.AddCommand(c.name, Entry{c.minArgs, c.maxArgs, c.usage,
                                    [run, name](Runner& r, const auto& cmd) {
                                      if (std::string e = run(r.world(), cmd.args); !e.empty())
                                        throw Failure(name + ": " + e);
                                    },
                                    [check, name](const auto& cmd) {
                                      if (std::string e = check(cmd.args); !e.empty())
                                        throw Failure(name + ": " + e);
                                    }});
  }
}

}  // namespace bs
