/*
 * Registers an internal plug-in whose factory captures the reference and frame count by value, so
 * it can run after this function returns, and gives each element it creates its own delay lines,
 * kept alive by the process callback.
 */
#pragma once
// An effect that delays every channel by a number of frames and reports
// that delay as its latency, registered with the engine under "Delay".
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/tests/TestElements.h"

#include <deque>
#include <memory>
#include <vector>

inline TPluginRef RegisterDelayingElement(TAudioEngine& engine, int frames)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Delay"), kPluginTypeBuiltIn);
  TPluginFactories factories;
  factories.createElement = [ref, frames](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
    TTestBehaviour behaviour;
    behaviour.latency = frames;
    auto lines = std::make_shared<std::vector<std::deque<float>>>();
    behaviour.onProcess = [lines, frames](TAudioBlockBuffer& block) {
      // Only added channels get a new line of zeros; existing lines keep their samples from block
      // to block.
      lines->resize(size_t(block.channels), std::deque<float>(size_t(frames), 0.f));
      for (int c = 0; c < block.channels; ++c) {
        std::deque<float>& line = (*lines)[size_t(c)];
        for (int i = 0; i < block.frames; ++i) {
          // Pushing before reading lets 0 frames pass through; with 2, input a, b, c gives 0, 0,
          // a.
          line.push_back(block.Work()[c][i]);
          block.Work()[c][i] = line.front();
          line.pop_front();
        }
      }
    };
    return &(new TTestElement(ref, behaviour, nullptr, callback, userData))->Handle();
  };
  engine.AddInternalPlugIn(ref, QStringLiteral("Test"), QStringLiteral("Tools"), factories);
  return ref;
}
