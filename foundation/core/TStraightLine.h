#pragma once

// The line through two points, y = x × slope + offset, in 64-bit floats. Two
// points with the same x give the horizontal line through the second.
class TStraightLine
{
public:
  void Reset(double x0, double y0, double x1, double y1)
  {
    m_slope = x1 != x0 ? (y1 - y0) / (x1 - x0) : 0;
    m_offset = y1 - m_slope * x1;
  }
  double GetY(double x) const { return x * m_slope + m_offset; }
  double Slope() const { return m_slope; }
  double Offset() const { return m_offset; }

private:
  double m_slope = 0;
  double m_offset = 0;
};
