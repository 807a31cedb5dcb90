#pragma once

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processors/builtin/TMasterVolumeOpcodes.h"

#include <vector>

// The master section's faders: "Master Section Volume" applies a gain per
// channel, ramping linearly over one block whenever a gain changes so that a
// fader move never clicks, and then folds the stream by its mix/filter mode
// (mono, one side, mid, side, inverted mono, or a stereo downmix of more
// channels). Only an offline queue gets fewer output channels from a mode;
// in playback the channel count stays and the folded signal is repeated.
class TMasterVolume : public TAbstractAudioQueueElement
{
public:
  TMasterVolume(CBQueueDispatcher callback, void* userData, const TRefOpcodes* initial = nullptr);

  // On the queue's thread.
  int Process(TAudioBlockBuffer& block, int flags) override;
  int ProcessFinal(TAudioBlockBuffer&) override { return -kErrorNoProcessFinal; }
  void SetParameters(TRefOpcodes& parameters) override;
  void GetParameters(TRefOpcodes& parameters) override;
  int OnInsertElement(qint32& sampleRate, qint32& channels, qint32& reserved, qint32& flags) override;
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override;
  int OnStopProcessing(FnCollectFlushedSamples, void*) override { return 0; }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32& sampleRate, qint32& reserved,
                     qint32& flags) override;
  int GetLatency() override { return 0; }

  TMasterVolumeOpcodes& Parameters() { return m_own; }
  float Gain(int channel) const { return m_gains.at(size_t(channel)); }
  int Mode() const { return m_mode; }

private:
  int OutputChannelsFor(int inputChannels);
  void GrowGains(int count);
  void ApplyGains(float* const* in, float* const* out, int channels, int frames);
  void Fold(float* const* out, int frames, const float* pairs);

  TMasterVolumeOpcodes m_own;
  std::vector<float> m_gains;
  std::vector<float> m_previous;
  int m_mode = 0;
  qint32 m_layout = 16;
};
