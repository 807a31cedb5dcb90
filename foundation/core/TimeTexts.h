#pragma once

#include "foundation/core/TString.h"
#include "foundation/core/TTimeMetrics.h"

#include <QString>

// A time format: a family bit and bits that select the parts of the text.
enum ETimeFormat : quint32
{
  kTimeClock = 0x1,    // clock fields, each shown when its bit is set
  kTimeTimecode = 0x2, // hh:mm:ss.ff at the metrics' frame rate
  kTimeSamples = 0x4,  // alone: a sample count; with the clock: samples appended
  kTimeBars = 0x8,     // bars:beats.ticks
  kTimeHours = 0x40,   // clock fields ...
  kTimeMinutes = 0x80,
  kTimeSeconds = 0x100,
  kTimeMilliseconds = 0x200,
  kTimeMicroseconds = 0x400,
  kTimeQuarterFrames = 0x800,      // timecode: ".q" appended
  kTimeHundredths = 0x1000,        // timecode: ".hh" appended (without quarter frames)
  kTimeUnitLegend = 0x8000,        // timecode and samples: a unit legend follows
  kTimeBarsPosition = 0x400000,    // bars and beats counted from 1
  kTimeBarsLength = 0x800000,      // bars and beats counted from 0
  kTimeAbsoluteFrames = 0x1000000, // timecode: one absolute frame count

  kTimeFormatDefault = 0x3c1, // h, mn, s, ms
  kTimeFormatClockSeconds = 0x1c1,
  kTimeFormatClockSamples = 0x3c5,
  kTimeFormatCompact = 0x180002,
  kTimeFormatCdTimecode = 0x140002,
  kTimeFormatTimecodeUnits = 0x2c002,
  kTimeFormatAbsoluteFrames = 0x1004002,
  kTimeFormatSamplesUnits = 0x8004,
  kTimeFormatBarsPosition = 0x400008,
  kTimeFormatBarsLength = 0x800008,
};

constexpr ETimeFormat operator|(ETimeFormat a, ETimeFormat b)
{
  return ETimeFormat(quint32(a) | quint32(b));
}

// Flag words of the time texts.
enum ETimeTextFlags : int
{
  kTimeTextSamples = 0x100, // passed whenever the format has the samples bit
  kTimeTextSigned = 0x200,  // a "+" before values that are not negative
};

// The text of a position or length in frames (samples at the metrics' sample
// rate). Negative values are led by "-". The texts, by family:
//   clock      "01 h 02 mn 03 s 045 ms 006 us 007 smp" - only the selected
//              fields; the largest one shown takes what larger fields would
//              hold; smaller units are cut, what is left below the smallest
//              unit is the sample count (when selected)
//   timecode   "01:02:03.04" (frames with 3 digits at 100 frames per second
//              or more), then ".q" quarter frames or ".hh" hundredths; with
//              the drop-frame flag at 29.97 frames per second the frames are
//              numbered in drop-frame style; an absolute frame count is a
//              plain number; the legend is " TC"
//   samples    "123456", the legend " smp"
//   bars       "5:3.120" (bars:beats.ticks, ticks with as many digits as the
//              ticks per quarter note need)
QString QStringFromTime(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags = 0);
TString<char> AStringFromTime(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags = 0);
TString<char16_t> TimeToString(double frames, ETimeFormat format, const TTimeMetrics& metrics, int flags = 0);

// Reads a text made by QStringFromTime back; false when it does not have the
// fields of the format. The answer is in frames.
bool TimeTextToFrames(const QString& text, ETimeFormat format, const TTimeMetrics& metrics, double* frames);

// A duration for messages: "850 ms", "12.5 s", "2 mn 05 s", "1 h 02 mn 05 s".
QString StringFromMilliseconds(qint64 ms);
