/*
 * Defines two audio elements and registers each with an engine under a plug-in reference that the
 * caller gets back. Both keep one queue of past samples per channel, pushing the new sample and
 * popping the oldest, so a queue holds exactly the delay's length between blocks. The echo mixes
 * the old sample into the new one and flushes its queues when processing stops. The delay replaces
 * the new sample with the old one and reports the shift as latency.
 */
#pragma once
// Effects that the rendering tests put into the master section: a delay
// that says so, and an echo whose tail rings on after the input.
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginFactories.h"
#include "engine/processing/tests/TestElements.h"

#include <deque>
#include <memory>
#include <vector>

// An echo that repeats every channel `delay` frames later at half level: no
// latency; what still rings when the input ends it injects as a final tail.
class TEcho : public TAbstractAudioQueueElement
{
public:
  TEcho(const TPluginRef& ref, int delay, CBQueueDispatcher callback, void* userData)
      : TAbstractAudioQueueElement(callback, userData, 0), m_delay(delay)
  {
    SetPluginRef(ref);
  }
  int Process(TAudioBlockBuffer& block, int) override
  {
    // Only channels not seen yet get a line of silence; existing lines keep their history, so
    // echoes carry over block borders.
    m_lines.resize(size_t(block.channels), std::deque<float>(size_t(m_delay), 0.f));
    for (int c = 0; c < block.channels; ++c)
      for (int i = 0; i < block.frames; ++i) {
        std::deque<float>& line = m_lines[size_t(c)];
        // The dry sample is queued before the mix below overwrites it, so each input repeats once
        // instead of feeding back. With a delay of 2, inputs 1, 0, 0 come out as 1, 0, 0.5.
        line.push_back(block.Work()[c][i]);
        block.Work()[c][i] += 0.5f * line.front();
        line.pop_front();
      }
    return block.frames;
  }
  int ProcessFinal(TAudioBlockBuffer&) override { return -1011; }
  void SetParameters(TRefOpcodes&) override {}
  void GetParameters(TRefOpcodes&) override {}
  int OnInsertElement(qint32& rate, qint32& channels, qint32& reserved, qint32&) override
  {
    m_sampleRate = rate;
    m_inputChannels = m_outputChannels = channels;
    reserved = 0;
    return 0;
  }
  int OnRemoveElement() override { return 0; }
  int OnStartProcessing(const TAudioQueueContext*, int) override
  {
    // Drops what the last run left, which would otherwise ring into the new one; Process() refills
    // the lines with silence.
    m_lines.clear();
    return 0;
  }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override
  {
    std::vector<std::vector<float>> tail;
    std::vector<float*> pointers;
    // Each line still holds the last m_delay inputs, whose echoes were not yet heard.
    for (const std::deque<float>& line : m_lines) {
      tail.emplace_back();
      for (float v : line)
        tail.back().push_back(0.5f * v);
      // The pointer stays good while `tail` grows, because moving a vector keeps its heap buffer.
      pointers.push_back(tail.back().data());
    }
    // Without a processed block there are no lines, and nothing is injected.
    if (!tail.empty())
      InjectSamples(pointers.data(), m_delay, int(tail.size()), true);
    return 0;
  }
  int OnFormatChange(int inputChannels, qint32& outputChannels, qint32&, qint32& reserved, qint32&) override
  {
    outputChannels = inputChannels;
    reserved = 0;
    return 0;
  }
  int GetLatency() override { return 0; }
  // Matches the number of frames that OnStopProcessing() injects.
  int GetTailLatency() override { return m_delay; }

private:
  int m_delay;
  std::vector<std::deque<float>> m_lines;
};

inline TPluginRef RegisterEchoElement(TAudioEngine& engine, int delay)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Echo"), kPluginTypeBuiltIn);
  TPluginFactories factories;
  // Captures by value, since the factory is called after this function's locals are gone.
  factories.createElement = [ref, delay](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
    return &(new TEcho(ref, delay, callback, userData))->Handle();
  };
  engine.AddInternalPlugIn(ref, QStringLiteral("Test"), QStringLiteral("Tools"), factories);
  return ref;
}

// An effect that delays every channel by `frames` and says so.
inline TPluginRef RegisterDelayElement(TAudioEngine& engine, int frames)
{
  const TPluginRef ref = TPluginRef::Create(QStringLiteral("Delay"), kPluginTypeBuiltIn);
  TPluginFactories factories;
  factories.createElement = [ref, frames](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
    TTestBehaviour behaviour;
    // Must equal the shift made in onProcess below.
    behaviour.latency = frames;
    // Made anew for each element, so two instances never mix their histories, while copies of the
    // callback share one.
    auto lines = std::make_shared<std::vector<std::deque<float>>>();
    behaviour.onProcess = [lines, frames](TAudioBlockBuffer& block) {
      lines->resize(size_t(block.channels), std::deque<float>(size_t(frames), 0.f));
      for (int c = 0; c < block.channels; ++c) {
        std::deque<float>& line = (*lines)[size_t(c)];
        for (int i = 0; i < block.frames; ++i) {
          line.push_back(block.Work()[c][i]);
          // With `frames` at 3, inputs a, b, c, d come out as 0, 0, 0, a.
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
