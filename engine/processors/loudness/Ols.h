#pragma once

// Overlap-save windows: every hop of H frames, a window of the last V frames
// (the overlap) followed by the hop goes to OnWindow, and the window's last H
// frames, as OnWindow left them, become the output.

#include "engine/processors/loudness/SampleCollector.h"

class Ols : public DSP::SampleCollector
{
public:
  // The hop H is the window length less the overlap.
  Ols(int channels, int maxBlockSize, int windowLength, int overlap, double sampleRate);

  int Prepare() override;
  int Release() override;
  void Reset() override;
  void SetEngaged(bool engaged) override;
  // With pass-through set, blocks leave unchanged.
  void SetPassThrough(int on) { m_passThrough = on; }

  int GetOverlap() const { return m_overlap; }
  int GetHop() const { return m_hop; }

protected:
  virtual void OnWindow(float* const* windows, int frames) = 0;
  void OnBlock(const float* const* inputs, float* const* outputs, int frames) override;
  bool AllocateBuffers() override;
  void FreeBuffers() override;
  // Window = history (V frames) + block (H frames).
  void FillWindows(const float* const* block);
  // Afterwards the history holds the newest V frames of history and block,
  // also when V exceeds H.
  void AdvanceHistory(const float* const* block);

  int m_overlap;
  int m_hop;
  int m_passThrough = 0;
  TChannelBuffers m_history; // V frames per channel
  TChannelBuffers m_windows; // V + H frames per channel
};
