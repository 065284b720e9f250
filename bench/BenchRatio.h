#pragma once
// Runs the registered benchmarks and prints, after them, the ratio of each
// named pair measured in this same run (machines are noisy; absolute times
// are not goals).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchratio {

struct Pair {
  std::string measured, baseline;
  double goal;  // 0: no goal, print only
};

class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (!r.error_occurred && r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

inline int runAndReport(int argc, char** argv, const std::vector<Pair>& pairs) {
  benchmark::Initialize(&argc, argv);
  CapturingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& p : pairs) {
    auto m = reporter.times.find(p.measured), b = reporter.times.find(p.baseline);
    if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
    double ratio = m->second / b->second;
    if (p.goal > 0) {
      bool ok = ratio <= p.goal;
      std::printf("ratio %s / %s = %.4g (goal <= %.4g: %s)\n", p.measured.c_str(), p.baseline.c_str(), ratio, p.goal,
                  ok ? "met" : "MISSED");
    } else {
      std::printf("ratio %s / %s = %.4g\n", p.measured.c_str(), p.baseline.c_str(), ratio);
    }
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchratio
