#pragma once

#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TResamplerOpcodes.h"

#include <memory>
#include <vector>

class TSincResampler;

// The built-in "Resampler": converts the stream that passes through it to
// the rate of its parameters. A change of rate or quality is not applied
// inside a running pass: the element asks its queue to re-open it, so that
// the elements behind it learn the new rate. A pass that ends hands the
// converter's remaining frames to the elements behind it.
class TResamplerPlugin : public TAbstractAudioQueueElement
{
public:
  // Starts from the initial values, or from the default resampler settings.
  TResamplerPlugin(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);
  ~TResamplerPlugin() override;

  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return 0; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override;
  int OnStartProcessing(const TAudioQueueContext* context, int value) override;
  int OnStopProcessing(FnCollectFlushedSamples collect, void* data) override;
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }
  double GetRateFactor() override;

  TResamplerOpcodes& Parameters() { return m_own; }
  bool IsPassingThrough() const { return m_passThrough; }

private:
  // The rate the output goes at: the stored one, or for 0 the device's
  // preferred rate in a real-time queue (0, no conversion, offline).
  int EffectiveRate();
  void RequestReopen();
  void ReleaseConverter();

  TResamplerOpcodes m_own;
  std::unique_ptr<TSincResampler> m_converter;
  std::vector<std::vector<float>> m_output; // converted frames not handed out yet
  std::vector<float*> m_pointers;
  bool m_passThrough = true;
  bool m_offline = false;
};
