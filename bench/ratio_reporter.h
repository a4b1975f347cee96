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
    for (const Run& run : runs) {
      if (!run.error_occurred) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }

  // One line "label  ratio  (what / floor)", when both ran.
  void PrintRatio(const std::string& what, const std::string& floor, const char* label) const {
    const auto a = times_.find(what);
    const auto b = times_.find(floor);
    if (a == times_.end() || b == times_.end() || b->second <= 0) return;
    if (!printedHead_) std::printf("\nRatios in this run:\n");
    printedHead_ = true;
    std::printf("%-48s %6.2f  (%s / %s)\n", label, a->second / b->second, what.c_str(), floor.c_str());
  }

 private:
  std::map<std::string, double> times_;
  mutable bool printedHead_ = false;
};
