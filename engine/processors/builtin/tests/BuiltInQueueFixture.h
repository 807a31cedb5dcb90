#pragma once

// Runs a built-in processor in a real audio queue of a started engine: a
// source that plays a signal the test chooses, the processor, and a sink
// that keeps every frame that reaches it.

#include "engine/processing/TPluginFactories.h"
#include "engine/processing/TPluginRegistry.h"
#include "engine/processing/tests/EngineFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using TChannels = std::vector<std::vector<float>>;
// The sample of channel c at frame n of the source.
using FnSignal = std::function<float(int c, int64_t n)>;

struct TQueueRunRequest
{
  TPluginRef processor;
  TOpcodes* initial = nullptr; // the processor's initial values, or none
  int channels = 2;            // of the source
  int outputChannels = 2;      // what the sink keeps
  int blocks = 3;
  int blockSize = 2048;
  int kind = kQueueKindBackground;
  FnSignal signal;
};

class TBuiltInQueueTest : public TEngineFixture
{
protected:
  // Enters a built-in that a registration function put into `registry`.
  void Enter(const TPluginRegistry& registry, const TPluginRef& ref)
  {
    TPluginFactories factories;
    ASSERT_TRUE(registry.GetCallbacks(ref, factories)) << ref.GetName().toStdString();
    engine.AddInternalPlugIn(ref, QStringLiteral("Vantorell"), QString(), factories);
  }
  void Enter(const TPluginRef& ref, const TPluginFactories& factories)
  {
    engine.AddInternalPlugIn(ref, QStringLiteral("Vantorell"), QString(), factories);
  }

  // What the sink received, channel by channel.
  TChannels Run(const TQueueRunRequest& request)
  {
    auto frame = std::make_shared<int64_t>(0);
    TTestBehaviour source;
    source.outputChannels = request.channels;
    source.sourceBlocks = request.blocks;
    const FnSignal signal = request.signal;
    const int channels = request.channels;
    source.onProcess = [frame, signal, channels](TAudioBlockBuffer& block) {
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < block.frames; ++i)
          block.Work()[c][i] = signal(c, *frame + i);
      *frame += block.frames;
    };
    auto kept = std::make_shared<TChannels>(size_t(request.outputChannels));
    TTestBehaviour sink;
    const int outputs = request.outputChannels;
    sink.onProcess = [kept, outputs](TAudioBlockBuffer& block) {
      for (int c = 0; c < outputs && c < block.channels; ++c)
        (*kept)[size_t(c)].insert((*kept)[size_t(c)].end(), block.Work()[c], block.Work()[c] + block.frames);
    };
    ++m_runs;
    const TPluginRef from = Register(QStringLiteral("Source %1").arg(m_runs), kPluginTypeQueueNode, source);
    const TPluginRef to = Register(QStringLiteral("Sink %1").arg(m_runs), kPluginTypeBuiltIn, sink);
    std::vector<TQueueElementSpec> specs{{from, 0}, {request.processor, 1}, {to, 2}};
    if (request.initial)
      specs[1].parameters = &request.initial->GetRef();
    int id = 0;
    engine.LaunchBackgroundQueue(id, nullptr, false, specs, request.kind, 3, request.blockSize);
    RunToEnd(id);
    return *kept;
  }

private:
  int m_runs = 0;
};
