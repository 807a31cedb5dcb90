#pragma once

// The true peak of every channel: each channel is upsampled by a whole
// factor (4 in the program) and the largest absolute value of the upsampled
// signal is kept with the frame where it occurred. Every channel is measured
// on the calling thread: spread over pool threads, a block of 2048 frames
// cost as much to hand over as to measure, and took more wall time than one
// thread for about twice the processor time. Peaks are linear; read them
// between blocks.

#include "engine/processors/loudness/Algo.h"
#include "engine/processors/loudness/UpsamplerSinc.h"

#include <memory>
#include <vector>

class TruePeak : public DSP::Algo<double>
{
public:
  TruePeak(int maxBlockSize, double sampleRate, float factor);

  int Prepare() override;
  int Release() override;
  // 1 when the counts differ. A new count makes new upsamplers and starts
  // the peaks afresh.
  int SetChannels(int inputs, int outputs) override;
  // Peaks 0, positions -1, frame count 0; the upsamplers keep the last
  // samples of the previous run.
  void Reset() override;
  // Measures one block; a block longer than the maximum block size is
  // measured in pieces.
  void Process(const float* const* inputs, int frames);
  // Feeds silence until the filters have given out the last frames fed, so
  // that they count: for the end of the measured audio. The frame count
  // grows by the silence.
  void Flush();

  int GetChannelCount() const { return m_channels; }
  // The channel's peak and the frame of it (-1 while the channel was silent).
  float GetPeak(int channel, qint64* position = nullptr) const;
  float GetOverallPeak() const { return m_overallPeak; }
  qint64 GetFrameCount() const { return m_frames; }

  // One channel of one block; `perSample`, when given, receives for every
  // input frame the largest absolute value of its F upsampled samples.
  void ChannelStep(const float* const* inputs, int frames, float* perSample, int channel);

private:
  void ProcessPiece(const float* const* inputs, int frames);

  int m_channels = 1;
  float m_overallPeak = 0;
  float m_factor;
  std::vector<float> m_peaks;
  std::vector<qint64> m_positions;
  qint64 m_frames = 0;
  std::vector<const float*> m_pieces;
  std::vector<std::unique_ptr<UpsamplerSinc>> m_upsamplers;
};
