#pragma once

// Maps a positive value range logarithmically onto the integer positions of
// a wheel or slider: equal steps of the wheel multiply the value by equal
// factors, so zooming feels the same at every depth. The resolution is the
// number of positions per doubling of the value. An inverted map puts the
// maximum at position 0 (a zoom wheel whose increasing steps zoom in).
class TLogMap
{
public:
  void Reset(double minimum, double maximum, int resolution);

  int IndexCount() const { return m_count; }
  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }

  // The nearest position of the value (clamped to the range).
  int ValueToIndex(double value, bool inverted) const;
  // The value of a position (clamped to the positions); exact tells whether
  // the position is one of the two ends, whose values are the range's own.
  double IndexToValue(int index, bool inverted, bool* exact = nullptr) const;

private:
  double m_minimum = 1;
  double m_maximum = 1;
  int m_resolution = 1;
  int m_count = 1;
};
