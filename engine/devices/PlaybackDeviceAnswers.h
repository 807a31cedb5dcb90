#pragma once

// What the device side answers to playback: the streaming engine as the
// playback stream reaches it and the audio connection settings in force,
// installed by InstallDeviceAnswers(). The same streaming engine is the
// source the program hands the device thread (ProgramStreamingEngine()).

#include "engine/devices/IStreamingEngineSource.h"
#include "engine/processing/PlaybackHooks.h"

class TStreamingEngineAnswer final : public IStreamingEngineCalls, public IStreamingEngineSource
{
public:
  // The playback stream's side.
  bool IsInUse() override;
  int PrepareDeviceStreams(int sampleRate, int bufferCount, bool preview,
                           qint32* bytesPerChannelBuffer) override;
  int StartStreams(bool record, bool play) override;
  void StopStreams(bool record, bool play) override;
  void FlushPlaybackQueue(bool restartOrigin) override;
  bool QueuePlaybackBuffer(float* data, std::atomic<qint32>* inUse, int channels, int frames) override;
  bool WaitForFreeAudioPlaybackBuffer() override;
  int GetQueuedPlaybackBufferCount() override;
  bool IsPlaybackStreaming() override;
  qint64 GetPlayedFrames(bool reset) override;
  int GetStreamingLatency(int buffers) override;
  int GetStreamingSampleRate() override;
  void FadeOutPlayback() override;

  // The device engine's side.
  IQuiloBufferStreamer* GetStreamingEngine() override;
  void DeleteStreamingEngine() override;
  void ResetStreamingLogFlag() override;
};

class TPlaybackDeviceSettingsAnswer final : public IPlaybackDeviceSettings
{
public:
  bool GetFadeOption() const override;
  int GetBufferCount(bool streamingEngine) const override;
  int GetBufferSize() const override;
  int GetOutputBits() const override;
  bool EnsureAudioDevice(bool* justInitialised) override;
  void MainThreadBreathingAfterQuiloInit() override;
  void PostAudioConnectionConfigWarning() override;
};
