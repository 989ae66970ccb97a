// Console output plus each case's time per iteration, so a benchmark's main
// can print its figures as ratios against a baseline of the same run. With
// --benchmark_repetitions the median stands for the case.
#pragma once
#include <benchmark/benchmark.h>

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

}  // namespace bs::bench
