#pragma once

// Doubles or halves the sample rate of multi-channel float audio with a
// long linear-phase FIR filter, convolved through the FFT (overlap-save),
// so that a sharp filter costs a few operations per sample instead of its
// length. Two channels share one complex transform (one as the real, one as
// the imaginary part).
//
// Timing: output frame k stands at input position k / 2 (doubling) or 2k
// (halving), so there is no delay. The segments are fixed in the stream,
// so the output does not depend on how the input is split.
//
// Owned by one thread; no locking.

#include "foundation/dsp/ComplexFft.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TFactorTwoStage
{
public:
  // `filter` is the impulse response at the higher rate, unit gain at DC,
  // of a length of the form 4k + 1 (symmetric, centred on its middle tap).
  // With `packLone`, a channel without a partner shares its transforms
  // with itself: two segments at once, one as the real, the next as the
  // imaginary part, so that one channel costs half a pair, not a whole one.
  TFactorTwoStage(int channels, bool doubling, const std::vector<double>& filter, bool packLone = false);

  // Takes all the frames; computes every segment they complete.
  void Push(const float* const* input, int offset, int count);
  void Push(const double* const* input, int offset, int count);
  // The input has ended: zeros follow it until at least `frames` output
  // frames have been made in all.
  void Finish(int64_t frames);
  // Input frames that complete the next segment (the next two while a
  // lone channel packs them).
  int InputForNextSegment() const;

  // Output made and not yet taken, from Data(c)[0]. Kept in double, so that
  // a stage after this one that works in double sees no rounding between.
  int Available() const { return int(m_out[0].size() - m_read); }
  const double* Data(int channel) const { return m_out[size_t(channel)].data() + m_read; }
  void Take(int frames);
  // The filter's centre tap, in frames at the higher rate.
  int Delay() const { return m_delay; }

private:
  template <class TSample> void PushSamples(const TSample* const* input, int offset, int count);
  // The segments the input held completes, of every channel.
  void Segments();
  // One segment of two signals (b null: of one), from their first input
  // frames, into m_outHop frames of ya and yb.
  void Filter(const double* a, const double* b, double* ya, double* yb);

  int m_channels = 0;
  bool m_doubling = true;
  int m_size = 0;   // transform length at the higher rate
  int m_hop = 0;    // output frames per segment at the higher rate
  int m_delay = 0;  // the filter's centre tap
  int m_inSize = 0; // input frames the next segments read
  int m_inHop = 0;  // input frames one segment moves on
  int m_outHop = 0; // output frames of a segment
  // Segments made at a time: two while a lone channel packs two into one
  // transform.
  int m_segments = 1;
  // Every transform is of half the length: the frames at the higher rate
  // split into the even and the odd ones (see Segment).
  TComplexFft m_fft;
  // In double: float transforms of this length would add noise at about
  // -130 dB, above the stopband of the best quality.
  // The filter's spectrum H folded for the even (H[k] + H[k + n/2]) and the
  // odd frames ((H[k] − H[k + n/2]) turned by k/n of a turn), scaled for the
  // inverse.
  std::vector<double> m_evenRe;
  std::vector<double> m_evenIm;
  std::vector<double> m_oddRe;
  std::vector<double> m_oddIm;
  std::vector<double> m_re;
  std::vector<double> m_im;
  // Input, per channel; m_in[c][0] is input frame m_inBase.
  std::vector<std::vector<double>> m_in;
  int64_t m_inBase = 0;
  int64_t m_made = 0; // output frames computed
  std::vector<std::vector<double>> m_out;
  size_t m_read = 0;
};
