#pragma once

// The one form every benchmark prints its figures in: ours over the anchor
// (below 1 is faster), measured in the same run, as the median of several
// runs with their spread. Ours and the anchor are timed in turn, so that a
// change in the machine's state falls on both.

#include <algorithm>
#include <chrono>
#include <cstdio>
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

inline double SecondsOf(const std::function<void()>& work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `ours` and `anchor` in turn `runs` times (after one unmeasured warm-up
// of each, which fills caches the way a user's second attempt finds them).
inline TPairedTimes TimePaired(const std::function<void()>& ours, const std::function<void()>& anchor,
                               int runs = kBenchRuns, bool warmUp = true)
{
  if (warmUp) {
    anchor();
    ours();
  }
  std::vector<double> oursSeconds, anchorSeconds, ratios;
  for (int i = 0; i < runs; ++i) {
    const double a = SecondsOf(anchor);
    const double o = SecondsOf(ours);
    anchorSeconds.push_back(a);
    oursSeconds.push_back(o);
    ratios.push_back(a > 0 ? o / a : 0);
  }
  return {SpreadOf(oursSeconds), SpreadOf(anchorSeconds), SpreadOf(ratios)};
}

inline void PrintRatioHeader(const char* anchorName)
{
  std::printf("%-44s %12s %12s %8s %15s %8s\n", "row", "ours", "anchor", "ratio", "spread", "aim");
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

// One row: medians of both, the median ratio and its spread, and the aim
// (0 for none) with a mark where the median misses it.
inline void PrintRatioRow(const std::string& row, const TPairedTimes& t, double aim = 0)
{
  char aimText[32] = "-";
  if (aim > 0)
    std::snprintf(aimText, sizeof aimText, "%.2f%s", aim, t.ratio.median <= aim ? "" : " MISS");
  std::printf("%-44s %12s %12s %8.2f %7.2f-%-7.2f %8s\n", row.c_str(), TimeText(t.ours.median).c_str(),
              TimeText(t.anchor.median).c_str(), t.ratio.median, t.ratio.low, t.ratio.high, aimText);
  std::fflush(stdout);
}
