#pragma once

// Converts multi-channel float audio to another rate outside the audio
// queues. For a fixed pair of whole rates it drives the windowed-sinc
// resampler of the signal-processing layer (TSincResampler); for a ratio
// that a function gives at every input position (pitch bend) it runs its own
// polyphase interpolator over a Kaiser-windowed sinc table of 120 phases.
//
// Use: feed the lead-in (that many frames of silence) first as a new block,
// then the audio block by block (mode kNewBlock, or kSameBlock to go on with
// a block after the output was full), then call with kEnd until the status
// is kEnded. The output is a linear FIFO: its capacity bounds what one call
// produces (the core resampler grows it), its end receives the count.
//
// Input positions count real input frames (the lead-in not included); with
// a known stop position the output ends once that many frames have passed
// the centre of the filter, even when more input follows; else at the end
// of the input.
//
// Owned by one task and used on its thread only.

#include "model/audio/TBuffer.h"
#include "model/audio/TMultiChannelFifo.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSincResampler;

class TSampleRateConverter
{
public:
  // The ratio at an input position: input frames per output frame (1.0
  // keeps the rate, the integer step); `phases` is the table's 120.
  using FnRatio = double (*)(int64_t consumed, void* user, int phases);

  enum EMode
  {
    kNewBlock = 0,
    kSameBlock = 1,
    kEnd = 2
  };
  enum EStatus
  {
    kNothing = 0,    // core resampler: nothing produced
    kNeedInput = 1,  // give the next block
    kOutputFull = 2, // take the output and call again
    kEnded = 3       // the end of the output is reached
  };

  static constexpr int kPhases = 120;

  TSampleRateConverter(int channels, int64_t stop, int inputRate, int& leadIn, int quality,
                       double outputRate);
  TSampleRateConverter(int channels, int64_t stop, int inputRate, int& leadIn, FnRatio ratio, void* user,
                       bool continueReading, int quality);
  ~TSampleRateConverter();
  TSampleRateConverter(const TSampleRateConverter&) = delete;
  TSampleRateConverter& operator=(const TSampleRateConverter&) = delete;

  // Converts the whole of the source (its capacity, from frame 0) into the
  // destination's linear frames, at most its capacity; with
  // sizeDestination the destination first holds at least
  // ceil(capacity × outputRate / inputRate) + 10 frames. Answers the frames
  // written, or -1 when the destination cannot be sized.
  static int ConvertSampleRateOfBuffer(const TMultiChannelFifo& source, TMultiChannelFifo& destination,
                                       int inputRate, bool sizeDestination, double outputRate, int quality);

  void SetLength(int64_t frames) { m_stop = frames; }
  // `input` holds the block from 0 to its end (linear); `remaining`, when
  // given, answers the frames of the block not yet taken.
  int Process(const TMultiChannelFifo& input, TMultiChannelFifo& output, int mode, int* remaining = nullptr);

  bool UsesCoreResampler() const { return m_core != nullptr; }
  int GetLeadIn() const { return m_leadIn; }
  int GetHalfLength() const { return m_half; }
  int GetTablePointsPerUnit() const { return m_b; }
  // A table entry by position, -20·B ... 20·B + 1.
  float TableAt(int position) const { return m_centre[position]; }
  int64_t GetConsumed() const { return m_consumed; }
  int GetIntegerPhase() const { return m_integerPhase; }

private:
  void Init(int channels, int64_t stop, int inputRate, int quality, double outputRate);
  void BuildTable();
  int ProcessCore(const TMultiChannelFifo& input, TMultiChannelFifo& output, int mode);
  int ProcessInterpolated(const TMultiChannelFifo& input, TMultiChannelFifo& output, int mode,
                          int* remaining);
  // Moves frames of the current block into the ring, up to full.
  void Refill();
  int RingFree() const { return m_ringCapacity - m_fill; }
  float Tap(int channel, int k) const;

  TMultiChannelFifo m_coreInput;
  TMultiChannelFifo m_coreOutput;
  TBuffer<float> m_table;
  float* m_centre = nullptr;
  std::unique_ptr<TSincResampler> m_core;
  bool m_flushing = false;

  float m_step = kPhases;
  int m_integerStep = kPhases;
  float m_fraction = 0;
  int m_inputRate = 0;
  double m_outputRate = 0;
  int m_channels = 0;
  int64_t m_stop = -1;
  int64_t m_consumed = 0;
  int64_t m_fed = 0; // real frames put into the ring
  int m_b = kPhases;
  int m_half = 19;
  int m_integerPhase = 0;
  int m_leadIn = 128;
  int m_leadInLeft = 0; // lead-in frames still to come from the blocks
  bool m_primed = false;

  // The ring of input frames: m_fill frames, the oldest first, ending at m_write.
  std::vector<std::vector<float>> m_ring;
  int m_ringCapacity = 0;
  int m_write = 0;
  int m_fill = 0;

  const TMultiChannelFifo* m_block = nullptr;
  int m_blockOffset = 0;
  int m_blockLeft = 0;

  FnRatio m_ratio = nullptr;
  void* m_user = nullptr;
  bool m_continueReading = false;
};
