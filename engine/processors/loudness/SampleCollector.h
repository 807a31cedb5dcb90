#pragma once

// Gathers input of any length into blocks of a fixed size and hands each
// full block to OnBlock (input and output) or OnBlockInput (input only).
// OnBlockInput only reads its block, which may lie in the caller's input.
// What OnBlock writes into the output blocks reaches the caller during the
// next block, so the output lags the input by exactly one block.

#include "engine/processors/loudness/Algo.h"
#include "model/audio/TChannelBuffers.h"

#include <vector>

namespace DSP {

class SampleCollector : public Algo<double>
{
public:
  // Mode 0 collects; any other mode makes both process calls do nothing.
  SampleCollector(int channels, int maxBlockSize, int blockSize, int mode, double sampleRate);

  // 1 when the counts differ; a new count rebuilds the buffers.
  int SetChannels(int inputs, int outputs) override;
  int Prepare() override;
  int Release() override;
  // Zeroes the blocks and starts a new block.
  void Reset() override;
  void SetEngaged(bool engaged) override;
  int GetLatency() const override { return m_latency; }
  void ProcessBlock(const float* const* inputs, float* const* outputs, int frames) override;
  void ProcessBlockInput(const float* const* inputs, int frames);
  virtual int SetMode(int mode);

  int GetChannelCount() const { return m_channels; }
  int GetBlockSize() const { return m_blockSize; }
  int GetFillPosition() const { return m_fill; }

protected:
  virtual void OnBlock(const float* const* inputs, float* const* outputs, int frames) = 0;
  virtual void OnBlockInput(const float* const* inputs, int frames) {}
  virtual bool AllocateBuffers();
  virtual void FreeBuffers();
  // In the mode that collects, with the buffers for the channels made.
  bool IsCollecting() const;

  int m_channels;
  int m_latency = 0;
  int m_blockSize;
  int m_mode;

private:
  void CollectInOut(const float* const* inputs, float* const* outputs, int frames);
  void CollectIn(const float* const* inputs, int frames);

  int m_fill = 0;
  TChannelBuffers m_inBlocks;
  TChannelBuffers m_outBlocks;
  std::vector<const float*> m_inPlace; // the channels of a block handed on in place
};

} // namespace DSP
