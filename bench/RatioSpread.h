#pragma once

// The one form every benchmark prints its figures in: ours over the anchor
// (below 1 is faster), measured in the same run, as the median of several
// runs with their spread. Ours and the anchor are timed in turn, so that a
// change in the machine's state falls on both.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The median of a set of figures and the lowest and highest of them.
struct TSpread
{
  double median = 0;
  double low = 0;
  double high = 0;
};

inline TSpread SpreadOf(std::vector<double> values)
{
  TSpread spread;
  if (values.empty())
    return spread;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  spread.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  spread.low = values.front();
  spread.high = values.back();
  return spread;
}

// Each figure of a spread times a factor (per second of audio, per channel).
inline TSpread Scaled(const TSpread& spread, double factor)
{
  return {spread.median * factor, spread.low * factor, spread.high * factor};
}

// Ours and the anchor of one row, each as seconds per run, and their ratio
// taken run by run.
struct TPairedTimes
{
  TSpread ours;
  TSpread anchor;
  TSpread ratio;
};

// At least five runs: fewer cannot show a spread worth printing.
constexpr int kBenchRuns = 7;

// A smoke run (SONMIRA_BENCH_SMOKE set, as CI runs every benchmark) only
// shows that each row can be measured: one run of each side, no warm-up,
// and no figures, which one run cannot give.
inline bool IsSmokeRun()
{
  static const bool smoke = std::getenv("SONMIRA_BENCH_SMOKE") != nullptr;
  return smoke;
}

inline int BenchRuns()
{
  return IsSmokeRun() ? 1 : kBenchRuns;
}

// What the run has found wrong so far: a set-up that failed, or a run of
// ours or of an anchor that did not do its work. main returns
// BenchExitStatus(), so that a broken benchmark fails where it runs.
struct TBenchFailures
{
  int count = 0;
  // Since the last row was printed: that row has no ratio to print.
  bool pendingRow = false;
};

inline TBenchFailures& BenchFailures()
{
  static TBenchFailures failures;
  return failures;
}

inline int BenchExitStatus()
{
  return BenchFailures().count == 0 ? 0 : 1;
}

// A run of ours or of the anchor did not do its work: the row it is timed
// for prints no ratio.
inline void FailRun(const std::string& why)
{
  std::fflush(stdout);
  std::fprintf(stderr, "FAILED: %s\n", why.c_str());
  ++BenchFailures().count;
  BenchFailures().pendingRow = true;
}

// The benchmark cannot measure at all; main returns the answer.
inline int FailSetUp(const std::string& why)
{
  FailRun("set-up: " + why);
  return BenchExitStatus();
}

inline double SecondsOf(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `ours` and `anchor` in turn `runs` times (after one unmeasured warm-up
// of each, which fills caches the way a user's second attempt finds them).
// `before`, untimed, comes before every run of either side (removing what
// the last one wrote, which neither side is to be timed for).
inline TPairedTimes TimePaired(const std::function<void()>& ours, const std::function<void()>& anchor,
                               int runs = BenchRuns(), bool warmUp = true,
                               const std::function<void()>& before = nullptr)
{
  const auto timed = [&](const std::function<void()>& work) {
    if (before)
      before();
    return SecondsOf(work);
  };
  if (warmUp && !IsSmokeRun()) {
    timed(anchor);
    timed(ours);
  }
  std::vector<double> oursSeconds, anchorSeconds, ratios;
  for (int i = 0; i < runs; ++i) {
    const double a = timed(anchor);
    const double o = timed(ours);
    anchorSeconds.push_back(a);
    oursSeconds.push_back(o);
    ratios.push_back(a > 0 ? o / a : 0);
  }
  return {SpreadOf(oursSeconds), SpreadOf(anchorSeconds), SpreadOf(ratios)};
}

inline void PrintRatioHeader(const char* anchorName)
{
  std::printf("%-44s %12s %12s %8s %15s %8s %s\n", "row", "ours", "anchor", "ratio", "spread", "aim",
              "verdict");
  std::printf("%-44s %12s %12s %8s %15s %8s\n", "", "(median)", anchorName, "", "(low-high)", "");
}

// A time with the unit that keeps four significant digits readable: the
// rows of one table run from microseconds to seconds.
inline std::string TimeText(double seconds)
{
  char text[32];
  if (seconds >= 1)
    std::snprintf(text, sizeof text, "%.3f s", seconds);
  else if (seconds >= 1e-3)
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  else
    std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
  return text;
}

// A ratio with two decimals, or three significant digits below 0.1: the
// shares of a core the meters and processors take are that small.
inline std::string RatioText(double ratio)
{
  char text[32];
  std::snprintf(text, sizeof text, ratio >= 0.1 || ratio == 0 ? "%.2f" : "%.3g", ratio);
  return text;
}

// The verdict of a row against its aim, a bound the ratio's median must
// not pass (0 for none: the row says so rather than pass for met).
inline const char* VerdictOf(double ratio, double aim)
{
  return aim <= 0 ? "no aim" : ratio <= aim ? "met" : "missed";
}

// One row: medians of both, the median ratio and its spread, the aim and
// the verdict. A row whose ours or anchor did not run (a failed run since
// the last row, or no time at all) prints why instead of a ratio, and fails
// the run; a smoke run prints that the row ran, and no figures.
inline void PrintRatioRow(const std::string& row, const TPairedTimes& t, double aim = 0)
{
  TBenchFailures& failures = BenchFailures();
  if (failures.pendingRow || t.ours.median <= 0 || t.anchor.median <= 0) {
    if (!failures.pendingRow)
      ++failures.count;
    failures.pendingRow = false;
    std::printf("%-44s NOT MEASURED: %s did not run\n", row.c_str(),
                t.ours.median <= 0     ? "ours"
                : t.anchor.median <= 0 ? "the anchor"
                                       : "a run");
  } else if (IsSmokeRun()) {
    std::printf("%-44s ran\n", row.c_str());
  } else {
    const std::string spread = RatioText(t.ratio.low) + "-" + RatioText(t.ratio.high);
    std::printf("%-44s %12s %12s %8s %15s %8s %s\n", row.c_str(), TimeText(t.ours.median).c_str(),
                TimeText(t.anchor.median).c_str(), RatioText(t.ratio.median).c_str(), spread.c_str(),
                aim > 0 ? RatioText(aim).c_str() : "-", VerdictOf(t.ratio.median, aim));
  }
  std::fflush(stdout);
}

// Ours against a fixed budget (a frame's 16 ms, a second of audio): the
// budget stands as the anchor of every run, so the ratio is the share of it
// that ours takes, with the spread of ours.
inline TPairedTimes AgainstBudget(const TSpread& ours, double budgetSeconds)
{
  return {ours, {budgetSeconds, budgetSeconds, budgetSeconds}, Scaled(ours, 1 / budgetSeconds)};
}

// A count with no anchor (buffers lost, late blocks) and the most it may
// be, with its verdict.
inline void PrintCountRow(const std::string& row, long long count, long long most)
{
  if (IsSmokeRun())
    std::printf("%-44s ran\n", row.c_str());
  else
    std::printf("%-44s %12lld %12s %8s %15s %8lld %s\n", row.c_str(), count, "none", "-", "", most,
                count <= most ? "met" : "missed");
  std::fflush(stdout);
}
