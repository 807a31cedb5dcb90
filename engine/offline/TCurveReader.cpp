/*
 * Interpolates linearly between neighbouring curve entries. The start, value and slope of the
 * current segment are kept between calls, and StepTo replaces them when a read leaves that
 * segment. Positions must not fall from one call to the next, because the index never goes back.
 */
#include "engine/offline/TCurveReader.h"

#include <cmath>

TCurveReader::TCurveReader(const TEnvelope& envelope) : m_curve(envelope.Curve()) {}

TCurveReader::TCurveReader(const TEnvelope& envelope, double semitoneRange)
    : m_curve(envelope.Curve()), m_slopeScale(float(semitoneRange / 12.0)), m_segmentValue(0.0f),
      m_pitch(true)
{
}

bool TCurveReader::StepTo(qint64 a, bool beyond)
{
  const int last = int(m_curve.size()) - 1;
  do {
    if (m_index >= last)
      return false;
    ++m_index;
  } while (beyond ? m_curve[size_t(m_index)].position <= a : m_curve[size_t(m_index)].position < a);
  const TCurvePoint& previous = m_curve[size_t(m_index - 1)];
  const TCurvePoint& current = m_curve[size_t(m_index)];
  m_segmentStart = previous.position;
  if (current.position != previous.position)
    m_slope = (current.value - previous.value) * m_slopeScale / float(current.position - previous.position);
  // For pitch the value becomes octaves: a range of 6 semitones gives scale 0.5, so value 2 yields
  // 0.5 and a ratio of about 1.414.
  m_segmentValue = m_pitch ? (previous.value - 1.0f) * m_slopeScale : previous.value;
  return true;
}

float TCurveReader::GainAt(qint64 a)
{
  if (m_curve.empty())
    return 1.0f;
  if (a >= m_curve[size_t(m_index)].position && !StepTo(a, true))
    return m_lastResult = m_curve.back().value;
  m_lastResult = float(a - m_segmentStart) * m_slope + m_segmentValue;
  return m_lastResult;
}

float TCurveReader::PitchRatioAt(qint64 a)
{
  if (m_curve.empty())
    return 1.0f;
  // Past the last entry the ratio of the previous call is held.
  if (m_curve[size_t(m_index)].position < a && !StepTo(a, false))
    return m_lastResult;
  const float exponent = float(a - m_segmentStart) * m_slope + m_segmentValue;
  m_lastResult = float(std::exp(double(exponent) * std::log(2.0)));
  return m_lastResult;
}
