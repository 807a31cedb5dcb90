#pragma once

#include "model/audio/AudioTypes.h"

class TTimeFormat;
class TViewZoom;

// How a time ruler's grid is laid out for a zoom and time format: the label
// step g in the unit's own measure (10^-10 s for clock time and timecode,
// samples for samples and file size, ticks for bars and beats), the
// subdivisions between two labels, the step in samples, the first label
// value and the display code of the labels.
struct TTimeGridSteps
{
  static constexpr qint64 kUnitsPerSecond = 10000000000LL; // 10^10

  int unit = 3;           // 1 clock, 2 timecode, 3 samples, 4 bars, 5 file size
  qint64 step = 1;        // g
  int subdivisions = 10;  // n
  qint64 stepSamples = 1; // s
  qint64 firstValue = 0;  // T0, or the first position P0 for samples and file size
  quint32 displayCode = 0;

  // The sample position (before the origin is taken off) of a label value.
  frame_t PositionOf(qint64 value, const TTimeFormat& format) const;
};

// minSamples: the fewest samples between two labels (at least 5).
TTimeGridSteps ChooseTimeGridSteps(const TTimeFormat& format, qint64 minSamples, frame_t start);
