#pragma once

// A console reporter that also keeps the time per iteration of every run by
// name, so that a benchmark can print its figures as ratios afterwards.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
  std::map<std::string, double> timePerIteration;

  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs)
      timePerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};
