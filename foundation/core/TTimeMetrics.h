#pragma once

#include <QtGlobal>

class TTaggedOutputStream;
class TTaggedInputStream;

// Musical metrics for bars-and-beats texts: tempo in quarter notes per
// minute, ticks per quarter note, beats per bar and the beat unit as a note
// value (4: a quarter note).
struct TMusicMetrics
{
  double tempo = 120;
  qint32 ticksPerQuarter = 480;
  qint32 beatsPerBar = 4;
  qint32 beatUnit = 4;

  double SecondsPerQuarter() const { return tempo > 0 ? 60.0 / tempo : 0.5; }
  double SecondsPerBeat() const { return SecondsPerQuarter() * 4.0 / (beatUnit > 0 ? beatUnit : 4); }
  double SecondsPerBar() const { return SecondsPerBeat() * (beatsPerBar > 0 ? beatsPerBar : 4); }
  double SecondsPerTick() const
  {
    return SecondsPerQuarter() / (ticksPerQuarter > 0 ? ticksPerQuarter : 480);
  }

  // The duration of so many bars, beats and ticks, in seconds.
  double BarsToSeconds(double bars, double beats = 0, double ticks = 0) const
  {
    return bars * SecondsPerBar() + beats * SecondsPerBeat() + ticks * SecondsPerTick();
  }
  // Splits a duration into whole bars, whole beats and whole ticks.
  void TimeToBars(double seconds, qint64* bars, qint64* beats, qint64* ticks) const;
  // The tempo at which so many bars, beats and ticks last the duration (in
  // the signature and tick resolution kept); the present tempo when the
  // duration or the count is not positive.
  double TimeToTempo(double seconds, double bars, double beats, double ticks) const;

  bool operator==(const TMusicMetrics& other) const
  {
    return tempo == other.tempo && ticksPerQuarter == other.ticksPerQuarter &&
           beatsPerBar == other.beatsPerBar && beatUnit == other.beatUnit;
  }
  bool operator!=(const TMusicMetrics& other) const { return !(*this == other); }
};

// The metrics a time is shown in: the sample rate the position counts in,
// the timecode frame rate and flags (bit 0: drop-frame), and the music
// metrics.
class TTimeMetrics
{
public:
  static constexpr qint32 kDropFrame = 1;

  TTimeMetrics() = default;
  explicit TTimeMetrics(int sampleRate) : m_sampleRate(sampleRate) {}

  double m_sampleRate = 44100;
  double m_framesPerSecond = 30;
  qint32 m_timecodeFlags = 0;
  TMusicMetrics m_music;

  double FramesToMs(double frames) const { return m_sampleRate > 0 ? frames * 1000.0 / m_sampleRate : 0; }
  double MsToFrames(double ms) const { return ms * m_sampleRate * 0.001; }
  // Whole hours in so many frames.
  qint64 FramesToHours(double frames) const;

  // Inside the section (tag, index): "sr", "fps", "tcf", "tmp", "tpq",
  // "bpb", "bu". Reading keeps the present value of a missing field and
  // answers false (changing nothing) when the section is missing.
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index = 0);

  bool operator==(const TTimeMetrics& other) const
  {
    return m_sampleRate == other.m_sampleRate && m_framesPerSecond == other.m_framesPerSecond &&
           m_timecodeFlags == other.m_timecodeFlags && m_music == other.m_music;
  }
  bool operator!=(const TTimeMetrics& other) const { return !(*this == other); }
};

// Frames in so many milliseconds at the sample rate, rounded to the closest.
qint64 FramesFromMilliseconds(double ms, double sampleRate);
