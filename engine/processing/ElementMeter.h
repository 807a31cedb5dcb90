#pragma once

#include <vector>

// The level metering of one side (input or output) of an element: peaks and
// over counts per channel, measured through a delay line so that the meters
// show what the chain's output plays. Modes: 0 off, 1 on, -1 on and not
// switched off by the "off" opcodes.
class TElementMeter
{
public:
  static constexpr int kMaxChannels = 8;

  // Empties peaks, over counts, positions and delay lines; the delay is 0.
  void Clear();
  // Sizes the peak and over arrays to the largest channel count, zeroed.
  void SizeArrays();
  // Empties the delay lines and, when frames > 0 and peak metering is on,
  // builds `channels` lines of that length; zeroes positions, peaks and overs.
  void SetDelay(int frames, int channels);
  void ZeroLevels();

  // The opcodes that switch metering: each answers the previous mode.
  int PeaksOn(bool sticky, int channels);
  int PeaksOff();
  int OversOn(bool sticky);
  int OversOff();

  // Copies one peak per channel into `out` and zeroes them; zeros when off.
  // Answers whether peaks were copied.
  bool TakePeaks(float* out, int count, int channels, bool opened);
  void TakeOvers(int* out, int count, int channels, bool opened);

  bool IsActive() const { return m_peakMode != 0 || m_overMode != 0; }
  bool PeaksActive() const { return m_peakMode != 0 && !m_peaks.empty(); }
  bool OversActive() const { return m_overMode != 0 && !m_overs.empty(); }
  int GetDelay() const { return m_delay; }

  // Measures channel c of a block as the modes that are on ask: its peak,
  // taken after the delay line, and its overs, counted without delay. The
  // block itself is left as it is.
  void Measure(int channel, const float* samples, int frames);

private:
  // Passes channel c of `source` through its delay line (the channel has
  // one), in one pass that also adds the block's overs to *overs (none: not
  // counted), and answers the peak of what came out of it.
  float PassThroughLine(int channel, const float* source, int frames, int* overs);
  void RaisePeak(int channel, float peak);

  int m_peakMode = 0;
  int m_overMode = 0;
  std::vector<float> m_peaks;
  std::vector<int> m_overs;
  std::vector<int> m_positions;
  int m_delay = 0;
  // Per channel, the magnitudes of the last m_delay samples, a ring.
  std::vector<std::vector<float>> m_lines;
};
