#pragma once

// Readers that walk an envelope's curve table at rising positions, as
// playback and rendering do block after block. Both share one segment
// walker; neither allocates, so they can run on audio threads.

#include "model/audio/TEnvelope.h"

// The segment of a curve table that holds a position.
class TEnvelopeSegmentWalker
{
public:
  void Reset(const std::vector<TCurvePoint>* curve) { m_curve = curve, m_index = 0; }
  // Binary search: the entry at or before the position (0 before the first).
  void Seek(double position);
  // Forward only: moves on while the next entry is at or before the position.
  void Advance(double position);
  bool IsEmpty() const { return !m_curve || m_curve->empty(); }
  bool IsPastLast() const { return !IsEmpty() && m_index >= int(m_curve->size()) - 1; }
  int Index() const { return m_index; }
  const TCurvePoint& At(int i) const { return (*m_curve)[i]; }
  // Linear between the entry and the next; held flat before the first and
  // after the last.
  void Segment(double position, double* slope, double* offset) const;

private:
  const std::vector<TCurvePoint>* m_curve = nullptr;
  int m_index = 0;
};

// The envelope value (1 without an envelope), or with a pan law the channel
// gain the value gives.
class TEnvelopeReader
{
public:
  // Answers whether the envelope has a curve.
  bool Start(double position, const TEnvelope* envelope, int panLaw = -1, bool firstChannel = true);
  void Advance(double position);
  double Evaluate() const;

private:
  TEnvelopeSegmentWalker m_walker;
  double m_position = 0;
  double m_slope = 0;
  double m_offset = 1;
  int m_panLaw = -1;
  bool m_firstChannel = true;
  bool m_hasCurve = false;
};

// The curve value minus 1 (-1 ... 1) at non-decreasing positions: before
// the first point it continues a neutral segment, past the last point it
// repeats the last value.
class TEnvelopeCursor
{
public:
  void Init(const TEnvelope& envelope);
  double ValueAt(double position);

private:
  TEnvelopeSegmentWalker m_walker;
  double m_lastValue = 1.0;
  double m_slope = 0;
  double m_segmentStart = 0;
  double m_segmentValue = 1.0;
  int m_endIndex = -1;
};
