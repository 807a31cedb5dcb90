/*
 * Converts between durations and musical positions, turns frames and milliseconds into other
 * units, and stores the metrics in a tagged section. The divisors taken from the metrics fall back
 * to defaults or are checked first, so a zero or negative field does not divide by zero.
 */
#include "foundation/core/TTimeMetrics.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <cmath>

void TMusicMetrics::TimeToBars(double seconds, qint64* bars, qint64* beats, qint64* ticks) const
{
  // The small addend keeps a quotient just below a whole tick from losing that tick. At the
  // default metrics 2.75 s is 2640 ticks: 1 bar of 1920, 1 beat of 480 and 240 ticks. Floor puts
  // negative times in an earlier bar: -0.5 s gives bar -1, beat 3, tick 0.
  const double totalTicks = std::floor(seconds / SecondsPerTick() + 1e-6);
  const double ticksPerBeat = SecondsPerBeat() / SecondsPerTick();
  const double ticksPerBar = ticksPerBeat * (beatsPerBar > 0 ? beatsPerBar : 4);
  const double wholeBars = std::floor(totalTicks / ticksPerBar + 1e-9);
  const double rest = totalTicks - wholeBars * ticksPerBar;
  const double wholeBeats = std::floor(rest / ticksPerBeat + 1e-9);
  if (bars)
    *bars = qint64(wholeBars);
  if (beats)
    *beats = qint64(wholeBeats);
  if (ticks)
    *ticks = qint64(std::llround(rest - wholeBeats * ticksPerBeat));
}

double TMusicMetrics::TimeToTempo(double seconds, double bars, double beats, double ticks) const
{
  // In 6/8 a beat is 0.5 quarters, so one bar is 3 quarters; lasting 1.5 s, it gives 60 * 3 / 1.5
  // = 120.
  const double quartersPerBeat = 4.0 / (beatUnit > 0 ? beatUnit : 4);
  const double quarters = (bars * (beatsPerBar > 0 ? beatsPerBar : 4) + beats) * quartersPerBeat +
                          ticks / (ticksPerQuarter > 0 ? ticksPerQuarter : 480);
  if (seconds <= 0 || quarters <= 0)
    return tempo;
  return 60.0 * quarters / seconds;
}

qint64 TTimeMetrics::FramesToHours(double frames) const
{
  // The sign is dropped before flooring: minus one and a half hours gives 1, not -2.
  return m_sampleRate > 0 ? qint64(std::floor(std::fabs(frames) / (m_sampleRate * 3600.0))) : 0;
}

void TTimeMetrics::WriteState(TTaggedOutputStream& stream, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(m_sampleRate, "sr");
  stream.SetValue(m_framesPerSecond, "fps");
  stream.SetValue(m_timecodeFlags, "tcf");
  stream.SetValue(m_music.tempo, "tmp");
  stream.SetValue(m_music.ticksPerQuarter, "tpq");
  stream.SetValue(m_music.beatsPerBar, "bpb");
  stream.SetValue(m_music.beatUnit, "bu");
}

bool TTimeMetrics::RestoreState(TTaggedInputStream& stream, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  m_sampleRate = stream.GetValue(m_sampleRate, "sr");
  m_framesPerSecond = stream.GetValue(m_framesPerSecond, "fps");
  m_timecodeFlags = stream.GetValue(m_timecodeFlags, "tcf");
  m_music.tempo = stream.GetValue(m_music.tempo, "tmp");
  m_music.ticksPerQuarter = stream.GetValue(m_music.ticksPerQuarter, "tpq");
  m_music.beatsPerBar = stream.GetValue(m_music.beatsPerBar, "bpb");
  m_music.beatUnit = stream.GetValue(m_music.beatUnit, "bu");
  return true;
}

qint64 FramesFromMilliseconds(double ms, double sampleRate)
{
  // Halves round away from zero: 5 ms at 44100 is 220.5, giving 221.
  return std::llround(ms * sampleRate / 1000.0);
}
