#pragma once

#include <array>
#include <vector>

// A Butterworth filter designed for a sample rate and run as a cascade of
// fourth-order sections, each in direct form I in double precision. Only the
// band-pass type (3) is designed; any other type passes audio unchanged.
class IirButterworthSynthese
{
public:
  static constexpr int kBandPass = 3;

  // An order of 0 or less becomes 2; an odd order is raised by one.
  IirButterworthSynthese(int channels, int type, int order, double sampleRate, double firstEdge,
                         double secondEdge);

  void Design();
  // Input and output may be the same buffers.
  void Process(const float* const* input, float* const* output, int frames);

  struct TSection
  {
    double b[5] = {1, 0, 0, 0, 0}; // b0 ... b4
    double a[5] = {1, 0, 0, 0, 0}; // a0 = 1, a1 ... a4
  };
  const std::vector<TSection>& Sections() const { return m_sections; }
  int GetOrder() const { return m_order; }
  // The edges in force after the design's corrections.
  double LowerEdge() const { return m_low; }
  double UpperEdge() const { return m_high; }

private:
  struct TState
  {
    std::array<double, 4> x{};
    std::array<double, 4> y{};
  };

  int m_channels;
  int m_type;
  int m_order;
  double m_rate;
  double m_low;
  double m_high;
  std::vector<TSection> m_sections;
  std::vector<TState> m_states; // channel-major: channel * sections + section
};
