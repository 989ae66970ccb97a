/*
 * Moves a World and the fixed wall clock forward together, one frame at a time. Timed runs and
 * pointer input all end in Frame(), so an injected event is followed by a step that can consume
 * it.
 */
#include "tests/support/harness.h"

#include <cmath>

#include "engine/core/random.h"

namespace bs::test {

Harness::Harness(double step, DateTime now)
    : world_(std::make_unique<World>()), step_(static_cast<float>(step)), clockStep_(step) {
  world_->setDrawing(false);
  WallClock::SetFixed(now);
  Random::Seed(1);
}

Harness::~Harness() {
  // The world goes first, so its teardown still sees the fixed clock.
  world_.reset();
  WallClock::UseSystem();
}

void Harness::Frame() {
  WallClock::AdvanceFrame(clockStep_);
  world_->Step(step_, step_);
}

void Harness::Run(double seconds) {
  // Rounded because a quotient a hair under a whole number would lose a frame if truncated.
  const long frames = std::lround(seconds / clockStep_);
  for (long i = 0; i < frames; ++i) Frame();
}

bool Harness::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
  const long frames = std::lround(maxSeconds / clockStep_);
  // Tested before the first frame too, so a condition that already holds costs none.
  for (long i = 0; i <= frames; ++i) {
    if (pred()) return true;
    if (i < frames) Frame();
  }
  return pred();
}

void Harness::Press(Vec2 screen) {
  pointer_ = screen;
  input().InjectPointerDown(screen);
  Frame();
}

void Harness::MoveTo(Vec2 screen) {
  pointer_ = screen;
  input().InjectPointerMove(screen);
  Frame();
}

void Harness::Release() {
  input().InjectPointerUp(pointer_);
  Frame();
}

void Harness::Tap(Vec2 screen, double holdSeconds) {
  Press(screen);
  if (holdSeconds > 0) Run(holdSeconds);
  Release();
}

}  // namespace bs::test
