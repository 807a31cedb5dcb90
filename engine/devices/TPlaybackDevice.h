#pragma once

// The output device as playback reaches it: the device side's streaming
// engine and the audio connection settings in force. The same object is the
// source the device thread streams through; StartAudioDeviceThread hands it
// to the playback engine it makes.

#include "engine/devices/IStreamingEngineSource.h"
#include "engine/processing/IPlaybackDevice.h"

class TPlaybackDevice final : public IPlaybackDevice, public IStreamingEngineSource
{
public:
  // The playback stream's side.
  bool IsInUse() override;
  EStreamsPrepared PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview,
                                        qint32* bytesPerChannelBuffer) override;
  bool StartStreams(bool record, bool play) override;
  void StopStreams(bool record, bool play) override;
  void FlushPlaybackQueue(bool restartOrigin) override;
  bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames) override;
  void EndPlaybackQueue() override;
  void AnnouncePlaybackStop() override;
  bool WaitForFreeAudioPlaybackBuffer() override;
  int GetQueuedPlaybackBufferCount() override;
  bool IsPlaybackStreaming() override;
  qint64 GetPlayedFrames(bool reset) override;
  int GetStreamingLatency(int buffers) override;
  int GetStreamingSampleRate() override;
  bool CanPlayRate(int rate) override;
  int GetPlaybackChannelCount() override;
  void FadeOutPlayback() override;

  // The settings playback reads.
  bool GetFadeOption() const override;
  int GetBufferCount(bool streamingEngine) const override;
  int GetBufferSize() const override;
  int GetOutputBits() const override;
  bool EnsureAudioDevice(bool* justInitialised) override;
  void MainThreadBreathingAfterQuiloInit() override;
  void PostAudioConnectionConfigWarning() override;

  // The device engine's side.
  IQuiloBufferStreamer* GetStreamingEngine() override;
  void DeleteStreamingEngine() override;
  void ResetStreamingLogFlag() override;
};
