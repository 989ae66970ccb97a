// Console output plus each case's time per iteration, so a benchmark's main
// can print its figures as ratios against a baseline of the same run. With
// --benchmark_repetitions the median stands for the case. Initialize runs
// repetitions in a shuffled interleaved order, so a change in machine load
// hits both sides of a ratio instead of one of them.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bs::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// Seconds of real time per iteration, by benchmark name ("BM_X/real_time" keeps its suffix).
  std::map<std::string, double> realSeconds;
  /// Seconds of CPU time per iteration, by benchmark name.
  std::map<std::string, double> cpuSeconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations <= 0) continue;
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name != "median") continue;
        fromMedian_[name] = true;
      } else if (fromMedian_[name]) {
        continue;
      }
      // An aggregate keeps the repetitions' iteration count, so this is per iteration too.
      realSeconds[name] = r.real_accumulated_time / double(r.iterations);
      cpuSeconds[name] = r.cpu_accumulated_time / double(r.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// a / b of real time, or a negative number when either is missing.
  double Ratio(const std::string& a, const std::string& b) const {
    auto x = realSeconds.find(a), y = realSeconds.find(b);
    return x != realSeconds.end() && y != realSeconds.end() && y->second > 0 ? x->second / y->second : -1.0;
  }

 private:
  std::map<std::string, bool> fromMedian_;
};

/// benchmark::Initialize with interleaved repetitions (`reps` of each case,
/// the median reported) unless the command line sets repetitions itself.
/// Returns the argument list left for the caller (with *argc).
inline char** Initialize(int* argc, char** argv, int reps = 7) {
  static std::vector<std::string> words;
  static std::vector<char*> args;
  bool given = false;
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) given = true;
  for (int i = 0; i < *argc; ++i) words.emplace_back(argv[i]);
  if (!given) {
    words.push_back("--benchmark_repetitions=" + std::to_string(reps));
    words.push_back("--benchmark_enable_random_interleaving=true");
    words.push_back("--benchmark_report_aggregates_only=true");
  }
  for (auto& w : words) args.push_back(w.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(words.size());
  benchmark::Initialize(argc, args.data());
  return args.data();
}

/// Prints the CPU time per frame (update and draw list) of `busyCase` against
/// `baseCase` and its share of the 4 ms frame budget. False when the busy case
/// is over the budget; true (and nothing printed) when either case is missing.
inline bool ReportFrameBudget(const RatioReporter& r, const std::string& subject, const std::string& baseCase,
                              const char* baseLabel, const std::string& busyCase, const char* busyLabel) {
  constexpr double kBudgetMs = 4.0;
  const auto base = r.cpuSeconds.find(baseCase), busy = r.cpuSeconds.find(busyCase);
  if (base == r.cpuSeconds.end() || busy == r.cpuSeconds.end() || base->second <= 0) return true;
  const double msBase = base->second * 1e3, msBusy = busy->second * 1e3;
  std::printf("%s CPU (update + draw list), %s: %.3f ms\n", subject.c_str(), baseLabel, msBase);
  std::printf("%s CPU (update + draw list), %s: %.3f ms\n", subject.c_str(), busyLabel, msBusy);
  std::printf("%s / %s: %.2fx\n", busyLabel, baseLabel, msBusy / msBase);
  std::printf("%s: %.0f%% of the %.0f ms frame budget\n", busyLabel, msBusy / kBudgetMs * 100, kBudgetMs);
  if (msBusy >= kBudgetMs) {
    std::printf("over budget: %s takes %.3f ms of CPU a frame\n", busyLabel, msBusy);
    return false;
  }
  if (msBusy >= kBudgetMs / 2) std::printf("warning: %s is within the budget but not well under it\n", busyLabel);
  return true;
}

}  // namespace bs::bench
