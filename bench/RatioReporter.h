#pragma once

// A console reporter that also keeps the time per iteration of every
// repetition of every benchmark by name, so that a benchmark can print its
// figures afterwards as ratios with their spread (bench/RatioSpread.h).

#include "bench/RatioSpread.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter
{
public:
  // Seconds per iteration of each repetition, in the order they ran.
  std::map<std::string, std::vector<double>> repetitions;
  // The same in processor time (the whole process's, for a benchmark that
  // asks for it with MeasureProcessCPUTime).
  std::map<std::string, std::vector<double>> processorTimes;

  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration)
        continue;
      if (run.error_occurred)
        FailRun(run.benchmark_name() + ": " + run.error_message);
      else {
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        repetitions[run.benchmark_name()].push_back(run.GetAdjustedRealTime() / unit);
        processorTimes[run.benchmark_name()].push_back(run.GetAdjustedCPUTime() / unit);
      }
    }
    if (!IsSmokeRun())
      ConsoleReporter::ReportRuns(runs);
  }

  bool Has(const std::string& name) const { return repetitions.count(name) > 0; }

  // The time per iteration in seconds, with its spread (none where it did
  // not run).
  TSpread RealTime(const std::string& name) const
  {
    return Has(name) ? SpreadOf(repetitions.at(name)) : TSpread{};
  }

  // The same in processor time.
  TSpread ProcessorTime(const std::string& name) const
  {
    return Has(name) ? SpreadOf(processorTimes.at(name)) : TSpread{};
  }

  // The median time per iteration in seconds.
  double Median(const std::string& name) const { return SpreadOf(repetitions.at(name)).median; }

  // The median of every benchmark by name.
  std::map<std::string, double> Medians() const
  {
    std::map<std::string, double> medians;
    for (const auto& [name, times] : repetitions)
      medians[name] = SpreadOf(times).median;
    return medians;
  }

  // Ours over the anchor, repetition by repetition; no times where either
  // did not run, which the row then says instead of a ratio.
  TPairedTimes Paired(const std::string& ours, const std::string& anchor) const
  {
    if (!Has(ours) || !Has(anchor))
      return {};
    const std::vector<double>& o = repetitions.at(ours);
    const std::vector<double>& a = repetitions.at(anchor);
    std::vector<double> ratios;
    for (size_t i = 0; i < o.size() && i < a.size(); ++i)
      ratios.push_back(a[i] > 0 ? o[i] / a[i] : 0);
    return {SpreadOf(o), SpreadOf(a), SpreadOf(ratios)};
  }
};

// benchmark::Initialize with BenchRuns() repetitions unless the command line
// asks for another number (a smoke run: one, as short as the library allows).
inline void InitializeWithRepetitions(int* argc, char** argv)
{
  static std::vector<char*> arguments;
  static std::string repetitions = "--benchmark_repetitions=" + std::to_string(BenchRuns());
  static std::string shortest = "--benchmark_min_time=0.001";
  arguments.assign(argv, argv + *argc);
  bool given = false;
  for (char* a : arguments)
    given = given || std::strncmp(a, "--benchmark_repetitions", 23) == 0;
  if (!given)
    arguments.push_back(repetitions.data());
  if (IsSmokeRun())
    arguments.push_back(shortest.data());
  int count = int(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  *argc = 1;
}
