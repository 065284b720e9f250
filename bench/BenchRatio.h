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

// The same work at several sizes: each run's time (less the baseline's, when one is named)
// divided by its units of work; the ratio of the largest size's cost per unit to the smallest
// size's shows whether the cost grows faster than the work.
struct Scale {
    std::string name;
    std::vector<std::pair<std::string, double>> runs;  // benchmark name, units of work
    std::string baseline;                              // "" for none
    double goal;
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

inline void reportScale(const std::map<std::string, double>& times, const Scale& s) {
    double base = 0;
    if (!s.baseline.empty()) {
        auto b = times.find(s.baseline);
        if (b == times.end()) return;
        base = b->second;
    }
    const std::pair<std::string, double>* small = nullptr;
    const std::pair<std::string, double>* large = nullptr;
    for (const auto& run : s.runs) {
        if (times.find(run.first) == times.end() || run.second <= 0) continue;
        if (small == nullptr || run.second < small->second) small = &run;
        if (large == nullptr || run.second > large->second) large = &run;
    }
    if (small == nullptr || large == nullptr || small == large) return;
    const double perSmall = (times.at(small->first) - base) / small->second;
    const double perLarge = (times.at(large->first) - base) / large->second;
    if (perSmall <= 0) return;
    const double ratio = perLarge / perSmall;
    std::printf("scale %s: per unit at %g / at %g = %.4g (goal <= %.4g: %s)\n", s.name.c_str(), large->second,
                small->second, ratio, s.goal, ratio <= s.goal ? "met" : "MISSED");
}

inline int runAndReport(int argc, char** argv, const std::vector<Pair>& pairs, const std::vector<Scale>& scales) {
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With --benchmark_repetitions (best with --benchmark_enable_random_interleaving, so that
    // a slow spell of the machine falls on both sides) the medians are compared.
    const auto time = [&](const std::string& name, bool& median) {
        auto it = reporter.times.find(name + "_median");
        median = it != reporter.times.end();
        if (!median) it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    for (const auto& p : pairs) {
        bool medianM = false, medianB = false;
        const double m = time(p.measured, medianM), b = time(p.baseline, medianB);
        if (m <= 0 || b <= 0) continue;
        double ratio = m / b;
        const char* of = medianM && medianB ? " (medians)" : "";
        if (p.goal > 0) {
            bool ok = ratio <= p.goal;
            std::printf("ratio %s / %s = %.4g%s (goal <= %.4g: %s)\n", p.measured.c_str(), p.baseline.c_str(), ratio,
                        of, p.goal, ok ? "met" : "MISSED");
        } else {
            std::printf("ratio %s / %s = %.4g%s\n", p.measured.c_str(), p.baseline.c_str(), ratio, of);
        }
    }
    for (const auto& s : scales) reportScale(reporter.times, s);
    benchmark::Shutdown();
    return 0;
}

inline int runAndReport(int argc, char** argv, const std::vector<Pair>& pairs) {
    return runAndReport(argc, argv, pairs, {});
}

}  // namespace benchratio
