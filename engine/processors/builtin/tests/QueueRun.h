#pragma once

// Runs a built-in processor in a real background queue of its own engine:
// a source that plays given channel signals block by block, the processor,
// and a sink that keeps every frame that reaches it, injected ones included.

#include "engine/processing/tests/EngineFixture.h"

#include <mutex>
#include <vector>

using TSignal = std::vector<std::vector<float>>; // one vector per channel

class TQueueRunFixture : public TEngineFixture
{
protected:
  // Plays `input` (all channels equally long) at `rate` through the
  // processor registered under `ref` with optional initial values, and
  // answers what reached the end of the chain.
  TSignal RunThrough(const TPluginRef& ref, const TSignal& input, int rate, int blockSize = 1024,
                     TRefOpcodes* initial = nullptr, int outputChannels = 0)
  {
    const int channels = int(input.size());
    const int frames = channels ? int(input[0].size()) : 0;
    auto position = std::make_shared<int>(0);
    TTestBehaviour source;
    source.outputChannels = channels;
    source.onProcess = [input, frames, channels, position](TAudioBlockBuffer& block) {
      const int n = std::min(block.frames, frames - *position);
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < block.frames; ++i)
          block.Work()[c][i] = i < n ? input[size_t(c)][size_t(*position + i)] : 0.0f;
      block.SetLength(std::max(n, 0));
      *position += std::max(n, 0);
    };
    source.sourceBlocks = (frames + blockSize - 1) / blockSize;
    // The queue starts its first element at 44100 Hz.
    source.rateFactor = double(rate) / 44100.0;
    auto out = std::make_shared<TSignal>(size_t(outputChannels ? outputChannels : channels));
    auto mutex = std::make_shared<std::mutex>();
    TTestBehaviour sink;
    sink.onProcess = [out, mutex](TAudioBlockBuffer& block) {
      std::lock_guard<std::mutex> guard(*mutex);
      for (size_t c = 0; c < out->size(); ++c)
        out->at(c).insert(out->at(c).end(), block.Work()[c], block.Work()[c] + block.frames);
    };
    const TPluginRef from = Register("Source", kPluginTypeQueueNode, source);
    const TPluginRef to = Register("Sink", kPluginTypeBuiltIn, sink);
    std::vector<TQueueElementSpec> specs{{from, 0}, {ref, 0}, {to, 0}};
    specs[1].parameters = initial;
    int id = 0;
    m_rate = rate;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, blockSize, nullptr, 0);
    RunToEnd(id);
    std::lock_guard<std::mutex> guard(*mutex);
    return *out;
  }

  int m_rate = 44100;
};
