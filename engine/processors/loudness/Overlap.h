#pragma once

// Windows of a fixed length over fixed hops where the overlap may exceed the
// hop, with a warm-up: until V frames of history have been gathered, the
// windows handed on are shorter (H + the frames gathered). The output blocks
// are left alone; the loudness collectors derive from this.

#include "engine/processors/loudness/Ols.h"

class Overlap : public Ols
{
public:
  Overlap(int channels, int maxBlockSize, int windowLength, int overlap, double sampleRate);

  void Reset() override;
  int SetMode(int mode) override;
  bool IsWarmingUp() const { return m_warmingUp; }

protected:
  void OnBlock(const float* const* inputs, float* const* outputs, int frames) override;
  void OnBlockInput(const float* const* inputs, int frames) override;
  virtual void SteadyHop(const float* const* block);
  virtual void WarmupHop(const float* const* block);

  int m_warmup = 0; // frames of history gathered (hops, for the collectors)
  bool m_warmingUp = true;

private:
  void Hop(const float* const* block);
};
