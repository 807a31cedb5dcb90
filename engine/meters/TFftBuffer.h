#pragma once

#include "engine/meters/EModeMonitoring.h"
#include "foundation/dsp/TFftUnit.h"
#include "model/audio/TChannelBuffers.h"

#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The analysis settings of an FFT buffer; the buffer writes the FFT size it
// chose back.
struct TFftSettings
{
  float overlap = 0.0f; // fraction of a frame kept for the next one
  int fftSize = 2048;
  EFftWindow window = EFftWindow::kHamming;
  double windowParameter = 0.46;
};

// Samples that the overlap keeps of a frame of n samples.
int GetNumSamplesInOverlap(int n, float overlap);

// Turns a stream of multi-channel blocks of any length into windowed frames
// of one length and the power spectrum of every channel of every frame,
// calling back once per frame with its stream position. The channels of a
// frame are analysed in parallel on a thread pool of its own, one task per
// channel, while the pushing thread waits; the tasks touch only the
// buffer's own data and take no lock of the caller's. After Setup nothing is
// allocated by Process.
class TFftBuffer
{
public:
  // channels: the frame's input channels, or none at the end of a flush.
  using TOnFrame = std::function<void(const float* const* channels, int position)>;

  explicit TFftBuffer(TFftSettings& settings);
  ~TFftBuffer();
  TFftBuffer(const TFftBuffer&) = delete;
  TFftBuffer& operator=(const TFftBuffer&) = delete;

  // Prepares for a format and empties the buffer; false when the buffers or
  // the FFT cannot be made (Process then does nothing).
  bool Setup(int sampleRate, int channelCount, bool prefillOverlap, bool force);
  // Feeds frames samples of every channel from offset on; no channels
  // flushes the partial frame (zero-padded) and then marks the end.
  void Process(const float* const* channels, int offset, int frames, int position, EModeMonitoring mode,
               const TOnFrame& onFrame);
  // One channel of the current frame: window, FFT, scaled power.
  void AnalyseChannel(EModeMonitoring mode, int channel);
  static int GetFrameSlotCount(bool recording) { return recording ? 2 : 1; }

  // 0: the FFT size comes from the settings; otherwise the largest bin
  // width in hertz.
  int binWidthLimit = 0;
  float powerGain = 1.0f;
  // Runs every channel on the calling thread (the benchmark compares).
  bool multiTasking = true;

  int GetFftSize() const { return m_size; }
  int GetBinCount() const { return m_bins; }
  int GetChannelCount() const { return m_channels; }
  int GetFramesAnalysed() const { return m_framesAnalysed; }
  const float* PowerSpectrum(int channel) const { return m_power[channel]; }

private:
  class TChannelTask;
  void AnalyseFrame(EModeMonitoring mode);

  TFftSettings& m_settings;
  int m_channels = 0;
  int m_size = 0;
  int m_order = 0;
  int m_bins = 0;
  bool m_ready = false;
  TChannelBuffers m_input;
  int m_fill = 0;
  bool m_onlyPrefill = false;
  TChannelBuffers m_work;
  TChannelBuffers m_power;
  std::vector<float> m_window;
  EFftWindow m_windowKind = EFftWindow::kHamming;
  bool m_windowComputed = false;
  int m_framePosition = 0;
  int m_framesAnalysed = 0;
  TFftUnit m_fft;

  QThreadPool m_pool;
  std::vector<std::unique_ptr<TChannelTask>> m_tasks;
  std::mutex m_doneMutex;
  std::condition_variable m_doneCondition;
  int m_running = 0;
};
