#pragma once

// The console table of a benchmark run, then the ratio of each benchmark to
// its floor or peer from the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median) medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }

  // One line "label  ratio  (what / floor)", when both ran.
  void PrintRatio(const std::string& what, const std::string& floor, const char* label) const {
    const double a = Time(what);
    const double b = Time(floor);
    if (a <= 0 || b <= 0) return;
    if (!printedHead_) std::printf("\nRatios in this run:\n");
    printedHead_ = true;
    std::printf("%-48s %6.2f  (%s / %s)\n", label, a / b, what.c_str(), floor.c_str());
  }

 private:
  double Time(const std::string& name) const {
    for (const auto* times : {&medians_, &times_}) {
      if (const auto found = times->find(name); found != times->end()) return found->second;
    }
    return 0;
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> medians_;
  mutable bool printedHead_ = false;
};
