#pragma once

#include "engine/meters/TAbstractAudioMeter.h"
#include "engine/meters/TOscilloscopeConfig.h"
#include "model/audio/TChannelBuffers.h"

#include <vector>

// One frame of the oscilloscope's display: up to 2048 samples of up to two
// channels, with the stream position of their block.
struct TOscilloscopeFrame
{
  static constexpr int kChannels = 2;
  static constexpr int kCapacity = 2048;

  // Buffers of the oscilloscope's size, zeroed, no valid samples.
  bool Allocate();
  // Position 0, samples 0, no valid samples.
  void Clear();

  TChannelBuffers buffers;
  int frames = 0;
  int position = 0;
};

// Copies the samples, valid count and position (sizing the target's buffers
// when they differ).
void CopyOscilloscopeFrame(TOscilloscopeFrame& target, const TOscilloscopeFrame& source);

// The oscilloscope's engine, a block meter: from each block it keeps up to
// 2048 samples per channel from a trigger (the start of the longest complete
// positive half-wave of channel 0), queues them, and the display tick shows
// the newest block already audible (playback) or one block per tick
// (recording). Frames are exchanged, never copied, so nothing is allocated
// while audio runs. Two channels at most.
class TOscilloscope : public TAbstractAudioMeter
{
public:
  TOscilloscope(TAudioMeterManager* manager, IMeterPane* pane);
  ~TOscilloscope() override;

  void Reset(bool repaint) override;
  // Audio thread.
  void AnalyseBlock(const float* const* channels, int offset, int frames, int position) override;
  void TakeFreezeSnapshot() override;
  double NextDisplayFrame(int elapsedMs) override;
  void ClearPendingFrames() override;

  // Where a block of frames samples is shown from (0 when frames <= 2049 or
  // no complete positive half-wave starts in the searched part).
  static int FindTrigger(const float* samples, int frames);

  // The frame the pane draws (frozen while frozen).
  const TOscilloscopeFrame& ShownFrame() const { return IsFrozen() ? m_frozen : m_display; }
  TOscilloscopeConfig& Settings() { return m_settings; }
  const TOscilloscopeConfig& Settings() const { return m_settings; }

private:
  TOscilloscopeFrame m_display;
  TOscilloscopeFrame m_frozen;
  TOscilloscopeFrame m_capture;
  std::vector<TOscilloscopeFrame> m_ring;
  int m_fill = 0;
  int m_size = 0;
  int m_writeIndex = 0;
  TOscilloscopeConfig m_settings;
};
