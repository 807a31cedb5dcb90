/*
 * Provides a parameter set and a queue element whose answers a test lays down in advance and whose
 * calls it can count. A TTestBehaviour goes into the TTestElement constructor and steers its
 * hooks, and the counting hooks raise their counter before they act, so a call that throws or
 * answers an error is counted too. SetParameters and GetParameters move values between the element
 * and a parameter set, guided by what the set says needs applying or reading back. The counters
 * are atomic, so a test can read them while another thread runs the hooks.
 */
#pragma once

// Small elements and parameter sets that the tests run in real queues.

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TBuiltInOpcodes.h"

#include <atomic>
#include <functional>
#include <stdexcept>
#include <vector>

// A set of plain numeric parameters; parameter 0 is "selected by default".
class TTestOpcodes : public TBuiltInOpcodes<TTestOpcodes>
{
public:
  // A count of 0 or less gives no values; a negative one passed on to the vector would turn into a
  // huge size.
  explicit TTestOpcodes(int count) : TBuiltInOpcodes(count), values(count > 0 ? count : 0, 0.0) {}

  bool IsDefaultSelected(int index) const override { return index == 0; }
  QString GetParameterName(int index) const override
  {
    return IsValidIndex(index) ? QString::number(index) : QString();
  }
  const char* GetParameterTag(int index) const override { return IsValidIndex(index) ? "p" : nullptr; }
  void GetParameterInfo(int, TParameterInfo&) const override {}
  // Not a plain getter: a read clears the parameter's changed mark, which SetValue sets again even
  // if the value stays the same.
  double GetValue(int index) override
  {
    if (!IsValidIndex(index))
      return 0;
    ClearChanged(index);
    return values[index];
  }
  void SetValue(int index, double value) override
  {
    if (!IsValidIndex(index))
      return;
    values[index] = value;
    MarkChanged(index);
  }

  std::vector<double> values;
};

// What a test element does in Process.
struct TTestBehaviour
{
  int outputChannels = 0; // 0: as many as it gets
  int latency = 0;
  double rateFactor = 1.0;
  int openResult = 0; // answered by OnInsertElement
  bool throwOnOpen = false;
  int formatChangeResult = 0;
  int startResult = 0;
  float gain = 1.0f; // applied to every sample
  int passCount = 1;
  bool canSkip = false;
  // With {64, 0} the first call answers 64, the second 0, and the third is processed normally. A
  // call answered from here skips the gain.
  std::vector<int> answers; // answered by Process in turn; then `frames`
  // With 3, calls 0 to 2 go on as usual and each later one answers 0, ahead of anything in
  // answers.
  int sourceBlocks = -1;    // >= 0: a source that answers 0 after that many blocks
  // Runs first in Process, so it sees the block even when the call then throws.
  std::function<void(TAudioBlockBuffer&)> onProcess;
  std::function<void()> onStop;
  bool reopenWhileProcessing = false; // asks the host to re-open the chain from Process
  bool throwInProcess = false;
};

// Counts every hook call, so tests see what the protocol did.
struct TTestCounters
{
  std::atomic<int> opened{0}, removed{0}, started{0}, stopped{0}, processed{0}, passEnds{0}, queueEnds{0},
      formatChanges{0}, destroyed{0}, offChanged{0}, muteChanged{0}, modeChanged{0};
  // Here and below, -1 means that nothing was reported yet, which a reported 0 could not show.
  std::atomic<int> lastPassEnd{-1};
  std::atomic<int> meterDelay{-1};
  std::atomic<int> frames{0};
  std::atomic<qint64> hostAnswer{-1};
  std::atomic<int> queueEndFailed{-1}, passRemaining{-1}, passIndex{-1};
};

class TTestElement : public TAbstractAudioQueueElement
{
public:
  // Pass counters from outside if they are read after the element is gone: its own die with it, so
  // destroyed can only be seen in outside ones.
  TTestElement(const TPluginRef& ref, TTestBehaviour behaviour, TTestCounters* counters = nullptr,
               CBQueueDispatcher callback = nullptr, void* userData = nullptr, TOpcodes* set = nullptr)
      : TAbstractAudioQueueElement(callback, userData, 0), m_behaviour(std::move(behaviour)),
        m_counters(counters ? counters : &m_ownCounters)
  {
    SetPluginRef(ref);
    SetParameterSet(set);
  }
  ~TTestElement() override { ++m_counters->destroyed; }

  int Process(TAudioBlockBuffer& block, int) override
  {
    // The index of this call, from 0, which sourceBlocks and answers are compared with. No hook
    // resets it, so it runs on over a restart, and elements that share counters share the index.
    const int call = m_counters->processed++;
    // Adds the frames that came in, whatever the call answers afterwards.
    m_counters->frames += block.frames;
    if (m_behaviour.onProcess)
      m_behaviour.onProcess(block);
    if (m_behaviour.throwInProcess)
      throw std::runtime_error("cannot process");
    if (m_behaviour.reopenWhileProcessing)
      m_counters->hostAnswer = CallHost(kHostReopenChain);
    if (m_behaviour.sourceBlocks >= 0 && call >= m_behaviour.sourceBlocks)
      return 0;
    if (call < static_cast<int>(m_behaviour.answers.size()))
      return m_behaviour.answers[call];
    // Scales the block in place, over the output channels that OnInsertElement worked out.
    if (m_behaviour.gain != 1.0f)
      for (int c = 0; c < m_outputChannels; ++c)
        for (int i = 0; i < block.frames; ++i)
          block.Work()[c][i] *= m_behaviour.gain;
    return block.frames;
  }
  // Counts as a Process call, so it also uses up an entry of answers or a source block.
  int ProcessFinal(TAudioBlockBuffer& block) override { return Process(block, 0); }
  void SetParameters(TRefOpcodes& ref) override
  {
    TOpcodes* set = ref.opcodes;
    // NeedsApply has to be asked before GetValue, because reading a TTestOpcodes value clears its
    // changed mark.
    for (int i = 0; i < set->GetCount(); ++i)
      if (set->NeedsApply(i))
        applied.push_back({i, set->GetValue(i)});
  }
  void GetParameters(TRefOpcodes& ref) override
  {
    TOpcodes* set = ref.opcodes;
    // Writes values that are easy to recognise: parameter 3 reads back as 103.
    for (int i = 0; i < set->GetCount(); ++i)
      if (set->NeedsReadBack(i))
        set->SetValue(i, 100 + i);
  }
  int OnInsertElement(qint32& rate, qint32& channels, qint32& reserved, qint32& flags) override
  {
    ++m_counters->opened;
    if (m_behaviour.throwOnOpen)
      throw std::runtime_error("cannot open");
    // The fraction is cut off: 11025 with a factor of 0.5 gives 5512.
    m_sampleRate = static_cast<qint32>(rate * m_behaviour.rateFactor);
    m_inputChannels = channels;
    m_outputChannels = m_behaviour.outputChannels > 0 ? m_behaviour.outputChannels : channels;
    // Rate and channels come in as the input format and leave as the output format.
    rate = m_sampleRate;
    channels = m_outputChannels;
    reserved = 0;
    // Goes by the output channels, as channels was overwritten above: a mono input widened to 6
    // gives 0.
    flags = channels <= 2 ? 16 : 0;
    // Format and fields are already set, even when this answer reports a failure.
    return m_behaviour.openResult;
  }
  int OnRemoveElement() override
  {
    ++m_counters->removed;
    return 0;
  }
  int OnStartProcessing(const TAudioQueueContext* context, int) override
  {
    ++m_counters->started;
    // Copied, so that a test can look at it after the caller's context is gone; a null context
    // leaves a default one.
    lastContext = context ? *context : TAudioQueueContext();
    return m_behaviour.startResult;
  }
  int OnStopProcessing(FnCollectFlushedSamples, void*) override
  {
    ++m_counters->stopped;
    if (m_behaviour.onStop)
      m_behaviour.onStop();
    return 0;
  }
  int OnPassEnd(int lastPass) override
  {
    ++m_counters->passEnds;
    m_counters->lastPassEnd = lastPass;
    return 0;
  }
  int OnFormatChange(int, qint32&, qint32&, qint32&, qint32&) override
  {
    ++m_counters->formatChanges;
    return m_behaviour.formatChangeResult;
  }
  void OnMeterDelayChanged(int frames) override { m_counters->meterDelay = frames; }
  int GetLatency() override { return m_behaviour.latency; }
  double GetRateFactor() override { return m_behaviour.rateFactor; }
  // The comma raises the counter and then answers 0, as in the two hooks below.
  int OnOffChanged(int) override { return ++m_counters->offChanged, 0; }
  int OnMuteChanged(int) override { return ++m_counters->muteChanged, 0; }
  int OnModeChanged(int) override { return ++m_counters->modeChanged, 0; }
  int GetPassCount(int) override { return m_behaviour.passCount; }
  bool CanSkipToNextPass() override { return m_behaviour.canSkip; }
  void OnQueueEnd(const TQueuePassRecord*, int failed) override
  {
    ++m_counters->queueEnds;
    m_counters->queueEndFailed = failed;
  }
  void SetPassInfo(const TQueuePassInfo* info) override
  {
    m_counters->passRemaining = info->remaining;
    m_counters->passIndex = info->index;
  }

  TTestCounters& Counters() { return *m_counters; }
  void SetReopenFlag() { SetReopen(true); }
  qint64 Host(int code, void* data = nullptr) { return CallHost(code, data); }
  qint64 Inject(float** samples, int frames, int channels, bool final)
  {
    return InjectSamples(samples, frames, channels, final);
  }

  // Index and value of each parameter applied, in order and over all calls. Unlike the counters it
  // is not atomic, so read it when no hook can be running.
  std::vector<std::pair<int, double>> applied;
  TAudioQueueContext lastContext;

private:
  TTestBehaviour m_behaviour;
  TTestCounters m_ownCounters;
  // Points to the caller's counters, which must outlive the element, or to m_ownCounters.
  TTestCounters* m_counters;
};
