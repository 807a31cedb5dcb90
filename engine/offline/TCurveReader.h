#pragma once
// Reads a drawn curve frame by frame at rising positions: as a gain (the
// level envelope) or as a pitch ratio (the pitch bend, whose values bend by
// (v - 1) x range semitones). It only moves forward through the curve
// table, so a run costs one step per table entry.
#include "model/audio/TEnvelope.h"

class TCurveReader
{
public:
  // The gain reader.
  explicit TCurveReader(const TEnvelope& envelope);
  // The pitch reader: range in semitones.
  TCurveReader(const TEnvelope& envelope, double semitoneRange);

  // The linear gain at the frame offset a. At and after the last table
  // entry it is that entry's value, so a fade to 0 ends at 0.
  float GainAt(qint64 a);
  // The ratio (input frames per output frame) 2^(octaves) at the input
  // offset a; the first frame reads ratio 1, and at a frame that lies on an
  // entry the segment ending there is used.
  float PitchRatioAt(qint64 a);

private:
  // Moves to the segment ending at the first entry at or beyond a; false
  // past the last entry.
  bool StepTo(qint64 a, bool beyond);

  const std::vector<TCurvePoint>& m_curve;
  float m_slopeScale = 1.0f;
  float m_lastResult = 1.0f;
  float m_slope = 0.0f;
  int m_index = 0;
  qint64 m_segmentStart = 0;
  float m_segmentValue = 1.0f;
  bool m_pitch = false;
};
