#include "gui/masterwindow/TLevelSliderHost.h"

#include "gui/appkit/TCommonFontSet.h"
#include "model/audio/LevelMath.h"

#include <QFontMetrics>
#include <QSet>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace MasterSection {

namespace {

enum class EHostLife
{
  kNotMade,
  kMade,
  kDestroyed
};

EHostLife s_life = EHostLife::kNotMade;

} // namespace

double FaderExactPositionOfLevel(double dB)
{
  double w;
  if (dB > kFaderCeilingDb)
    w = 30.0;
  else if (dB < kFaderFloorDb)
    w = kFaderFloorDb;
  else
    w = dB > 0 ? 3.0 * dB : dB;
  double bent = 0;
  if (w < 0)
    bent = kFaderFloorDb * std::sqrt(w / kFaderFloorDb);
  else if (w > 0)
    bent = 30.0 * std::sqrt(w / 30.0);
  return (bent + 96.0) * double(kFaderTop) / 126.0;
}

int FaderPositionOfLevel(double dB)
{
  return int(std::lround(FaderExactPositionOfLevel(dB)));
}

int FaderPositionOfGain(double gain)
{
  return FaderPositionOfLevel(GainToDb(gain, kFaderFloorDb));
}

int FaderPixelOfLevel(int space, int offset, double dB)
{
  return offset + QStyle::sliderPositionFromValue(0, kFaderTop, FaderPositionOfLevel(dB), space, true);
}

TLevelSliderHost* TLevelSliderHost::Instance()
{
  static std::mutex mutex;
  static TLevelSliderHost* host = nullptr;
  std::lock_guard lock(mutex);
  if (s_life == EHostLife::kNotMade) {
    host = new TLevelSliderHost;
    s_life = EHostLife::kMade;
    // Freed at exit; widgets made after that get no scale.
    std::atexit([] {
      std::lock_guard lock(mutex);
      delete host;
      host = nullptr;
      s_life = EHostLife::kDestroyed;
    });
  }
  return host;
}

TLevelSliderHost::TLevelSliderHost()
{
  m_labelHeight = QFontMetrics(TCommonFontSet::Font(0, 0)).height() + 4;
  BuildCandidates();
}

TLevelSliderHost::~TLevelSliderHost() = default;

double TLevelSliderHost::GainAt(int position) const
{
  std::call_once(m_gainsBuilt, [this] { BuildGainTable(); });
  return m_gains[size_t(std::clamp(position, 0, kFaderTop))];
}

int TLevelSliderHost::ZeroDbPosition() const
{
  // Where 0 dB rounds to, whose gain the table holds as exactly 1. Known
  // without the table: every fader made asks for it, and the table's walk
  // over a million levels would come before the first window shows.
  return FaderPositionOfLevel(0.0);
}

namespace {

// A level a little below the one where the exact position reaches
// `position` (the inverse of FaderExactPositionOfLevel): below it the
// rounded position is certainly smaller. The margin is far above the
// rounding of either formula and far below the walk's smallest step.
double LevelSafelyBelowPosition(double position)
{
  const double bent = position * 126.0 / double(kFaderTop) - 96.0;
  const double w = bent < 0 ? kFaderFloorDb * (bent / kFaderFloorDb) * (bent / kFaderFloorDb)
                            : 30.0 * (bent / 30.0) * (bent / 30.0);
  const double dB = w > 0 ? w / 3.0 : w;
  return dB - 1e-9 * (1.0 + std::abs(dB));
}

} // namespace

void TLevelSliderHost::BuildGainTable() const
{
  // For every position the range of gains whose level rounds to it, over a
  // walk of the levels in steps of 10^-5 of the level (10^-6 dB near 0):
  // the position never falls as the level rises, so the range runs from
  // the gain of the first level of a position to that of its last, and the
  // position needs computing only near where it changes.
  std::array<double, kPositions> highest;
  std::array<double, kPositions> lowest;
  highest.fill(DbToGain(kFaderFloorDb));
  lowest.fill(DbToGain(kFaderCeilingDb));
  int current = -1;
  double previous = kFaderFloorDb;
  double nextChange = -HUGE_VAL;
  for (double level = kFaderFloorDb; level <= kFaderCeilingDb;
       level += std::max(0.000001, std::abs(level) * 0.00001)) {
    if (level >= nextChange) {
      const int at = std::clamp(FaderPositionOfLevel(level), 0, kFaderTop);
      if (at != current) {
        if (current >= 0)
          highest[size_t(current)] = std::max(highest[size_t(current)], DbToGain(previous));
        lowest[size_t(at)] = std::min(lowest[size_t(at)], DbToGain(level));
        current = at;
        nextChange = LevelSafelyBelowPosition(at + 0.5);
      }
    }
    previous = level;
  }
  if (current >= 0)
    highest[size_t(current)] = std::max(highest[size_t(current)], DbToGain(previous));
  // ... and of those the gain that lies closest to the position itself.
  for (size_t p = 0; p < size_t(kPositions); ++p) {
    if (highest[p] < lowest[p])
      continue;
    const double step = highest[p] == lowest[p] ? 1.0 : (highest[p] - lowest[p]) / 10.0;
    double best = lowest[p];
    double bestDistance = 2.0;
    for (double candidate = lowest[p]; candidate <= highest[p]; candidate += step) {
      const double exact = FaderExactPositionOfLevel(GainToDb(candidate, kFaderFloorDb));
      const double distance = std::abs(exact - std::round(exact));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = candidate;
      }
    }
    m_gains[p] = best;
  }
  // The fader at the position 0 dB rounds to leaves the signal as it is.
  m_gains[size_t(ZeroDbPosition())] = 1.0;
}

void TLevelSliderHost::BuildCandidates()
{
  QSet<int> taken;
  const auto add = [&](int hundredths) {
    if (!taken.contains(hundredths)) {
      taken.insert(hundredths);
      m_candidates << hundredths;
    }
  };
  add(0);
  for (int step : {24, 12, 6, 3, 2, 1})
    for (int dB = 24; dB >= -144; dB -= step)
      add(dB * 100);
  for (int step : {50, 25, 10, 5})
    for (int level = 2400; level >= -3600; level -= step)
      add(level);
}

bool TLevelSliderHost::UpdateTicks(int height, int space)
{
  if (height == m_tickHeight)
    return false;
  m_tickHeight = height;
  m_tickAtPixel = QVector<int>(std::max(height, 0), kNoTick);
  const int offset = (height - space) / 2;
  const int low = std::max(offset, m_labelHeight / 2 - 4);
  const int high = height - low - 1;
  const int half = m_labelHeight / 2;
  for (int level : std::as_const(m_candidates)) {
    if (level < -9600 || level > 1000)
      continue;
    const int row = FaderPixelOfLevel(space, offset, level / 100.0);
    if (row < low || row > high)
      continue;
    bool crowded = false;
    for (int r = std::max(0, row - half); r <= std::min(height - 1, row + half) && !crowded; ++r)
      crowded = m_tickAtPixel[r] != kNoTick;
    if (!crowded)
      m_tickAtPixel[row] = level;
  }
  emit SignalTicksUpdated();
  emit SignalTicksUpdated(height, space);
  return true;
}

} // namespace MasterSection
