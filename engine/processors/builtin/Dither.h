#pragma once

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/DitherOpcodes.h"
#include "engine/processors/builtin/NoiseShaping.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The built-in "Dither & NoiseShaping": requantises the float stream to a
// bit resolution, adding triangular (or high-pass triangular) dither noise
// and shaping the quantisation error by error feedback where the rate has a
// filter (44100 and 48000 Hz). The master section runs it in its final slot.
// The noise comes from one generator with a fixed seed, shared by all
// channels, so a pass is reproducible.
class Dither : public TAbstractAudioQueueElement
{
public:
  enum class EKernel
  {
    kPassThrough,
    kQuantise,
    kTpdf,
    kHighPassTpdf,
    kShapedQuantise,
    kShapedTpdf,
    kShapedHighPassTpdf
  };
  static constexpr std::uint32_t kSeed = 524287;
  static constexpr std::uint32_t kMultiplier = 663608941;
  // The opcode by which the master section switches the bypass flag.
  static constexpr int kOpSetBypassFlag = 256;

  Dither(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  int DispatchOther(int opcode, void* data, int value, void* extra) override;
  // On the queue's thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return -kErrorNoProcessFinal; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext*, int) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int, qint32&, qint32&, qint32&, qint32&) override { return 0; }
  int GetLatency() override { return 0; }

  DitherOpcodes& Parameters() { return m_own; }
  EKernel Kernel() const { return m_kernel; }
  bool IsShapingInForce() const { return m_shapingInForce; }
  // The weights loaded for the shaping in force (3 * strength of them).
  const double* Coefficients() const { return m_coefficients; }
  int Taps() const { return m_taps; }

private:
  struct TChannelState
  {
    double previousUniform = 0;
    double error = 0;
    double history[kNoiseShapingTaps] = {};
  };

  void ClearChannels(bool history);
  void RunChannel(float* samples, int frames, TChannelState& state);

  DitherOpcodes m_own;
  int m_resolution = 16;
  int m_noise = 1;
  int m_shaping = 3;
  int m_active = 0;
  int m_rateCode = -1;
  bool m_shapingInForce = false;
  double m_step = 1.0 / 32768.0;
  double m_inverse = 32768.0;
  int m_taps = kNoiseShapingTaps;
  double m_coefficients[kNoiseShapingTaps] = {};
  std::vector<TChannelState> m_channels;
  std::uint32_t m_state = kSeed;
  EKernel m_kernel = EKernel::kPassThrough;
  // Whether the kernel passes the samples through, for the block loop to
  // read without the lock.
  std::atomic<bool> m_passesThrough{true};
};
