// Test harness: a headless world stepped at a fixed rate on fake clocks, with
// helpers to inject input. Nothing sleeps; every timed behaviour is measured in
// frames of game and real time.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace bs::test {

class Harness {
 public:
  /// A world that does not draw, a fixed wall clock at `now`, seed 1.
  explicit Harness(double step = 1.0 / 60.0,
                   DateTime now = DateTime{2026, 1, 1, 12, 0, 0});
  ~Harness();

  World& world() { return *world_; }
  Input& input() { return world_->input(); }
  float step() const { return step_; }

  /// One frame; the wall clock moves with it (counted in frames, so long runs
  /// keep exact seconds).
  void Frame();
  /// Frames until `seconds` of game time have passed (rounded to whole frames).
  void Run(double seconds);
  /// Frames until pred() holds, at most `maxSeconds`; returns whether it held.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

  /// Press at a screen point, one frame, release, one frame.
  void Tap(Vec2 screen, double holdSeconds = 0);
  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();

 private:
  std::unique_ptr<World> world_;
  float step_;
  double clockStep_;  // the step as asked for: 1/60 as a float is a hair long
  Vec2 pointer_;
};

}  // namespace bs::test
