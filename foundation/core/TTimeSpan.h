#pragma once

#include <QtGlobal>

// A span of time in whole seconds (a time of day counts from midnight),
// stored in tagged streams as its 64-bit value.
class TTimeSpan
{
public:
  TTimeSpan() = default;
  explicit TTimeSpan(qint64 seconds) : m_seconds(seconds) {}

  qint64 GetSeconds() const { return m_seconds; }
  void SetSeconds(qint64 seconds) { m_seconds = seconds; }
  qint64 GetValue() const { return m_seconds; }

  bool operator==(const TTimeSpan& other) const { return m_seconds == other.m_seconds; }
  bool operator!=(const TTimeSpan& other) const { return m_seconds != other.m_seconds; }

private:
  qint64 m_seconds = 0;
};
