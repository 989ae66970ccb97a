// ScriptRunner: plays a script against a running game. Each frame is a fixed
// 1/60 s of game and real time, and the wall clock moves with it; the script
// presses, types and waits like a player and checks what it sees.
//
// Outcome: 0 when every check held, 1 when a check failed (the script goes on
// after a failed check), 2 for a script error (unknown command, wrong
// arguments, a file that cannot be written, an object that is not there to be
// tapped); a script error stops the script. Either way the game is closed at
// the end as a player closing the window would close it.
//
// Conventions: X Y / DX DY are reference pixels of a 1280 x 720 screen,
// origin top-left, y down (scaled per axis to the real window); file names
// are relative to the working folder; an until-scene that runs out of time
// counts as a failed check. While a runner lives the wall clock is fixed
// (it moves with frames and `clock`) and opened addresses are only recorded.
//
// Commands live in a table: later features add theirs with AddCommand (the
// advert commands are reserved for the advert network and are errors until
// it registers them).
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_hooks.h"
#include "app/script.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace bs::app {

class ScriptRunner;

/// Thrown by a command for a script error; the runner reports it with the line.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One entry of the command table.
struct CommandEntry {
  /// Argument words accepted (maxArgs < 0: no upper limit).
  int minArgs = 0;
  int maxArgs = 0;
  /// Shown when the arguments do not fit: "tap PATH".
  std::string usage;
  /// Runs the command; throws ScriptFailure for a script error and calls
  /// runner.CheckFailed for a check that did not hold.
  std::function<void(ScriptRunner&, const ScriptCommand&)> run;
  /// Optional check of the words before the script starts; throws
  /// ScriptFailure when they cannot work.
  std::function<void(const ScriptCommand&)> check = {};
};

struct RunnerSettings {
  /// Game seconds of one frame.
  float step = 1.f / 60.f;
  /// Called after every frame (a visible window draws and presents there);
  /// returning false stops the script (the window was closed).
  std::function<bool()> afterFrame;
  /// Draws the current frame before a capture (default: World::Draw).
  std::function<void()> drawNow;
  /// Where check failures and script errors are printed (default std::cerr).
  std::ostream* messages = nullptr;
  /// Closes the game at the end (default: destroys every object, so
  /// components run their destroy hooks and save).
  std::function<void(World&)> closeGame;
};

class ScriptRunner {
 public:
  ScriptRunner(World& world, GameHooks hooks, RunnerSettings settings = {});

  /// Adds or replaces a command.
  void AddCommand(const std::string& name, CommandEntry entry);
  bool HasCommand(const std::string& name) const { return commands_.count(name) > 0; }

  /// Runs a parsed script and closes the game; returns the exit status.
  /// Every line is checked against the table before the first one runs.
  int Run(const ParsedScript& script);
  /// Parses and runs.
  int RunText(std::string_view text);
  int RunFile(const std::string& path);

  // ---- for commands ----
  World& world() { return world_; }
  const GameHooks& hooks() const { return hooks_; }
  /// One frame.
  void Frame();
  /// Frames covering `seconds` of game time (rounded to whole frames).
  void Advance(double seconds);
  /// Moves the wall clock forward (clock +S) without running frames.
  void MoveClock(double seconds);
  /// Reports a failed check ("expect failed: line N: what") and goes on.
  void CheckFailed(const ScriptCommand& c, const std::string& what);
  /// Number of failed checks so far.
  int failedChecks() const { return failed_; }
  /// The current game scene.
  std::string SceneName() const;
  /// The state dump (see the play-script notes in the handbook).
  nlohmann::json State();
  /// Reference pixels (1280 x 720) to screen pixels of the current window.
  Vec2 ReferenceToScreen(Vec2 ref) const;
  /// Screen rectangle of an object (its UI rectangle, else the bounds of its
  /// sprites); nothing when it has none.
  std::optional<Rect> ScreenRectOf(GameObject& go) const;
  /// The object at PATH, or a script error naming the command.
  GameObject& ObjectAt(const ScriptCommand& c, const std::string& path) const;
  /// A number argument, or a script error.
  double Number(const ScriptCommand& c, std::size_t index) const;
  /// Writes bytes to a file (parent folders made), or a script error.
  void WriteFile(const ScriptCommand& c, const std::string& path, const std::string& bytes) const;

  /// Pointer state shared by press / move-to / release / drag.
  bool pointerHeld() const { return held_; }
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp();

 private:
  void RegisterBuiltins();
  std::ostream& out() const;
  void Close();

  World& world_;
  GameHooks hooks_;
  RunnerSettings settings_;
  std::map<std::string, CommandEntry> commands_;
  int failed_ = 0;
  bool held_ = false;
  Vec2 pointer_{};
  bool stopped_ = false;  // the window was closed under the script
  bool closed_ = false;
};

/// Reference resolution of tap-at / move-to / drag coordinates.
inline constexpr Vec2 kReferenceSize{1280, 720};

}  // namespace bs::app
