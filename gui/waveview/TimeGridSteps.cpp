/*
 * Chooses how far apart a time ruler's labels stand, so that at least a given number of samples
 * lies between two of them and the values stay round in the unit shown. ChooseTimeGridSteps()
 * converts that minimum into the unit's own measure, looks up the next larger step in a descending
 * table and, for timecode and bars, fits it to video frames, beats or bars. It then derives the
 * first label, the subdivisions and the step in samples. PositionOf() goes the other way, from a
 * label value to a sample position.
 */
#include "gui/waveview/TimeGridSteps.h"

#include "model/audio/TTimeFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One unit is a tenth of a nanosecond, so a millisecond is 10^7 units and a microsecond 10^4, and
// the steps of the time table are all whole numbers.
constexpr qint64 kSecond = TTimeGridSteps::kUnitsPerSecond;
constexpr qint64 kMs = kSecond / 1000;
constexpr qint64 kUs = kMs / 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;

// Frames in the grid's units, held where their sum with a start and a step
// cannot overflow: a stored origin may lie far beyond any audio.
qint64 UnitsOfFrames(qint64 frames, double rate)
{
  // Two values at this limit add up to 2e18, well below the 9.2e18 a qint64 holds.
  constexpr double kFurthest = 1e18;
  return qint64(std::clamp(double(frames) * double(kSecond) / rate, -kFurthest, kFurthest));
}

const std::vector<qint64>& TimeSteps()
{
  static const std::vector<qint64> steps = [] {
    std::vector<qint64> s;
    for (int h = 10; h >= 1; --h)
      s.push_back(h * kHour);
    for (qint64 m : {30, 20, 10, 5, 2, 1})
      s.push_back(m * kMinute);
    for (qint64 v : {30, 20, 10, 5, 3, 2, 1})
      s.push_back(v * kSecond);
    for (qint64 scale : {kMs, kUs, kUs / 1000}) {
      for (qint64 v : {500, 300, 200, 100, 50, 30, 20, 10, 5, 3, 2, 1}) {
        if (scale == kUs / 1000 && v < 100)
          break; // the table ends at 100 ns
        s.push_back(v * scale);
      }
    }
    s.push_back(0);
    return s;
  }();
  return steps;
}

const std::vector<qint64>& GenericSteps()
{
  static const std::vector<qint64> steps = [] {
    std::vector<qint64> s{10000000000000000LL};
    qint64 power = 1000000000000000LL;
    for (int e = 15; e >= 2; --e, power /= 10) {
      // Multiplied before halving to stay in whole numbers: 100 gives 750.
      s.push_back(power * 15 / 2);
      s.push_back(power * 5);
      s.push_back(power * 3);
      s.push_back(power * 2);
      s.push_back(power);
    }
    for (qint64 v : {50, 30, 20, 10, 5, 3, 2, 1, 0})
      s.push_back(v);
    return s;
  }();
  return steps;
}

const std::vector<qint64>& FrameMultiples()
{
  static const std::vector<qint64> steps{1000, 500, 300, 200, 100, 50, 30, 20, 10, 5, 3, 2, 1, 0};
  return steps;
}

// The last entry that is at least v (the tables are descending and end in
// 0, never chosen); the first entry when even that is smaller.
qint64 SmallestAtLeast(const std::vector<qint64>& table, qint64 v)
{
  // Starting from the largest entry caps the answer there. In the generic table 60 finds 100 and
  // 120 finds 200.
  qint64 found = table.front();
  for (qint64 entry : table) {
    if (entry == 0 || entry < v)
      break;
    found = entry;
  }
  return found;
}

qint64 FloorToMultiple(qint64 v, qint64 g)
{
  // Integer division cuts towards zero, so a negative value with a remainder needs one step more:
  // -7 on a grid of 5 gives -10, not -5.
  qint64 q = v / g;
  if (v % g != 0 && v < 0)
    --q;
  return q * g;
}

qint64 CeilToMultiple(qint64 v, qint64 g)
{
  qint64 q = v / g;
  if (v % g != 0 && v > 0)
    ++q;
  return q * g;
}

qint64 Nearest(double v)
{
  return qint64(std::llround(v));
}

// For example 480 ticks per quarter at tempo 120 are 960 ticks a second, or 0.02 per sample at
// 48000 Hz.
double TicksPerSample(const TTimeFormat& format)
{
  const TMusicMetrics& m = format.metrics.m_music;
  return m.ticksPerQuarter * m.tempo / 60 / format.metrics.m_sampleRate;
}

} // namespace

frame_t TTimeGridSteps::PositionOf(qint64 value, const TTimeFormat& format) const
{
  const qint64 rate = qint64(format.metrics.m_sampleRate);
  switch (unit) {
  case 1:
  case 2:
    return frame_t(double(value) * double(rate) / double(kSecond) + 0.5);
  case 4:
    return Nearest(double(value) / TicksPerSample(format));
  // For samples and file size the label value already is a position.
  default:
    return value;
  }
}

TTimeGridSteps ChooseTimeGridSteps(const TTimeFormat& format, qint64 minSamples, frame_t start)
{
  TTimeGridSteps grid;
  // Units outside the five known ones are drawn as samples, so the walk
  // always has a finite step.
  grid.unit = format.unit >= 1 && format.unit <= 5 ? format.unit : 3;
  grid.displayCode = quint32(format.timeFormat);
  const qint64 rate = std::max<qint64>(1, qint64(format.metrics.m_sampleRate));
  const qint64 origin = format.offset;
  const qint64 K = std::max<qint64>(5, minSamples);

  if (grid.unit == 1 || grid.unit == 2) {
    // The minimum distance in time units: 5000 samples at 48000 Hz are about 104 ms, for which the
    // time table gives 200 ms.
    const qint64 B = qint64(double(K) * double(kSecond) / double(rate));
    const bool generic = grid.unit == 2 && (quint32(format.timecodeFormat) & 0x1000000);
    qint64 g = SmallestAtLeast(generic ? GenericSteps() : TimeSteps(), std::max<qint64>(B, 1));
    // Timecode steps under a second are fitted to video frames. At 25 frames per second f is 40
    // ms: a 50 ms step needs two frames and becomes 80 ms, while a 2 ms step becomes a quarter
    // frame, a hundredth or a full frame, depending on the display code.
    if (grid.unit == 2 && g < kSecond) {
      const double fps = format.metrics.m_framesPerSecond > 0 ? format.metrics.m_framesPerSecond : 30;
      const qint64 f = Nearest(double(kSecond) / fps);
      if (g < f) {
        if ((grid.displayCode & 0x800) && f / 4 > 0)
          g = CeilToMultiple(g, f / 4);
        else if ((grid.displayCode & 0x1000) && f / 100 > 0)
          g = CeilToMultiple(g, f / 100);
        else
          g = f;
      } else {
        const qint64 frames = (g + f - 1) / f;
        const qint64 m = SmallestAtLeast(FrameMultiples(), frames);
        // Computed from the frame rate rather than from the rounded f, so the rounding error is
        // not multiplied: three frames at 30 per second give exactly 0.1 s.
        g = m > 0 ? Nearest(double(m) * double(kSecond) / fps) : f;
      }
      // 10^11 / rate is the length of ten samples, the least a step may be here.
      g = std::max(g, qint64(100000000000LL / rate));
    }
    grid.step = std::max<qint64>(g, 1);
    const qint64 originUnits = UnitsOfFrames(origin, rate);
    const qint64 startUnits = UnitsOfFrames(start, rate);
    // Starts at least one step before the visible start, on a multiple of the step, with the
    // origin included.
    grid.firstValue = FloorToMultiple(originUnits + startUnits - grid.step, grid.step);
    // Six parts make 10 seconds of a minute and 10 minutes of an hour.
    grid.subdivisions = grid.step == kMinute || grid.step == kHour ? 6 : 10;
    if (grid.unit == 1 && grid.step < kMs && grid.displayCode == 0x3c1)
      grid.displayCode = 0x7c1;
    grid.stepSamples = std::max<qint64>(1, qint64(double(grid.step) * double(rate) / double(kSecond) + 0.5));
  } else if (grid.unit == 4) {
    const TMusicMetrics& music = format.metrics.m_music;
    const double tps = TicksPerSample(format);
    const qint64 L = std::max<qint64>(1, Nearest(double(K) * tps));
    const double beat = 4.0 * music.ticksPerQuarter / std::max(1, music.beatUnit);
    const qint64 bar = std::max<qint64>(1, qint64(music.beatsPerBar * beat));
    const qint64 beatInt = std::max<qint64>(1, qint64(beat));
    qint64 g;
    // Prefers whole bars, then whole beats, then ticks. With 480 ticks per beat and four beats per
    // bar, L = 5000 gives 3 bars, L = 1000 gives 3 beats, and L = 450 finds 500 but is held to one
    // beat.
    if (L > bar)
      g = bar * SmallestAtLeast(GenericSteps(), (L + bar - 1) / bar);
    else if (L > beatInt)
      g = beatInt * SmallestAtLeast(GenericSteps(), (L + beatInt - 1) / beatInt);
    else
      g = std::min(beatInt, SmallestAtLeast(GenericSteps(), L));
    grid.step = std::max<qint64>(g, 1);
    grid.subdivisions = 10;
    grid.stepSamples = std::max<qint64>(1, Nearest(double(grid.step) / tps));
    grid.firstValue =
        FloorToMultiple(Nearest(double(origin) * tps) + Nearest(double(start) * tps) - grid.step, grid.step);
  } else {
    const qint64 g = SmallestAtLeast(GenericSteps(), std::max<qint64>(K, 1));
    grid.step = g;
    // Places the labels where position plus origin is a multiple of g. For start 1000, g 100 and
    // origin 30, L is 1000 and the first position 870, which is labelled 900.
    const qint64 L = FloorToMultiple(start - g, g) + CeilToMultiple(origin, g);
    grid.firstValue = L - g - origin;
    // Never more parts than samples: a step of 5 gets 5 subdivisions.
    grid.subdivisions = int(std::min<qint64>(g, 10));
    grid.stepSamples = g;
  }
  return grid;
}
