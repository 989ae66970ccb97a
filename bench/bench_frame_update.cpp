// Cost of one frame of 2,000 animated objects (each with a running tween and
// a running routine) against the same 2,000 objects standing still, measured
// in the same run. Prints "ratio = with/without" at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "bench/ratio_reporter.h"
#include "tests/support/harness.h"

namespace {

constexpr int kObjects = 2000;

class Bobber final : public bs::Component {
  BS_COMPONENT(Bobber)
 public:
  explicit Bobber(bool animate, int index) : animate_(animate), index_(index) {}
  int ticks = 0;

 protected:
  void Start() override {
    if (!animate_) return;
    // Half wait a frame, half wait a short time: both kinds of resume.
    StartRoutine(index_ % 2 ? EveryFrame() : EveryTenth());
    bs::tween::MoveLocalTo(transform(), {1, 1, 0}, 0.75f + 0.001f * (index_ % 100))
        .SetLoops(-1, bs::LoopType::Yoyo)
        .SetEase(bs::Ease::InOutSine);
  }

 private:
  bs::Routine EveryFrame() {
    for (;;) {
      co_await bs::NextFrame();
      ++ticks;
    }
  }
  bs::Routine EveryTenth() {
    for (;;) {
      co_await bs::Wait(0.1);
      ++ticks;
    }
  }
  bool animate_;
  int index_;
};

void FrameUpdate(benchmark::State& state, bool animate) {
  bs::test::Harness h;
  for (int i = 0; i < kObjects; ++i)
    h.world().CreateObject("o" + std::to_string(i))->AddComponent<Bobber>(animate, i);
  h.Frame();  // Start runs: routines and tweens begin
  for (auto _ : state) h.Frame();
  state.counters["objects"] = kObjects;
}

void BM_FrameWithout(benchmark::State& state) { FrameUpdate(state, false); }
void BM_FrameWith(benchmark::State& state) { FrameUpdate(state, true); }
BENCHMARK(BM_FrameWithout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  argv = bs::bench::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bs::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double r = reporter.Ratio("BM_FrameWith", "BM_FrameWithout"); r > 0)
    std::printf("ratio = with/without = %.2f\n", r);
  benchmark::Shutdown();
  return 0;
}
