/*
 * Edits a queue's chain while its thread may be running. The two public entries for this first
 * enter the command handshake, then take the queue's lock, and run the real work under a guard
 * that turns what an element throws into a reported error. The work itself has a fixed order:
 * change the entries, hand the format down the chain again, then ask every element for its
 * latency. The lookups further down take only the lock, without the handshake, and search the same
 * list.
 */
#include "engine/processing/GuardedElementCall.h"
#include "engine/processing/TAudioQueue.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioEngineError.h"
#include "foundation/core/Logging.h"
#include "framework/shell/AppEventTypes.h"

#include <QCoreApplication>

namespace {

const char kRearrangeSignature[] =
    "TPlugin *TAudioQueue::RearrangeQueue(const TPlugin *, const TPluginRef &, "
    "TPlugin *, TQbxShell *, EPluginLocation, EChannelProcessing)";
const char kDeleteSignature[] = "int TAudioQueue::DeletePlugIn(TPlugin *, bool)";

// The value RearrangeQueue answers when it inserted nothing.
TPlugin* const kNothingInserted = reinterpret_cast<TPlugin*>(1);

// What a division by a rate factor may fall short of a whole frame by.
constexpr double kWholeFrameSlack = 1e-6;

// The factor is preset to 1.0, so an element that leaves it alone counts as one that keeps the
// rate.
double RateFactorOf(TPlugin* element)
{
  double factor = 1.0;
  element->Dispatch(kOpGetRateFactor, &factor);
  return factor;
}

// Opens a new element at the head of a chain, as an input does.
void OpenAsInput(TPlugin* element, const char* failureText)
{
  TQueueFormat format;
  const int result = element->Dispatch(kOpOpen, &format);
  if (result != 0) {
    // The name is read before the close, because the handle must not be used after it.
    const QString name = failureText ? QString::fromLatin1(failureText) : element->GetName();
    element->Dispatch(kOpClose);
    throw TAudioEngineError(result, name);
  }
}

} // namespace

TPlugin* TAudioQueue::CreateElement(const TPluginRef& ref, TQbxShell* shell, TRefOpcodes* parameters,
                                    EChannelProcessing channelProcessing)
{
  TAudioEngine* engine = GetAudioEngine();
  if (!engine)
    return nullptr;
  // The queue passes itself as user data, which is how OnHostRequest finds its way back to it.
  return engine->CreatePlugIn(ref, shell, &TAudioQueue::OnHostRequest, this, parameters, channelProcessing,
                              m_blockSize, 1);
}

int TAudioQueue::IndexOf(const TPlugin* element) const
{
  for (size_t i = 0; i < m_chain.size(); ++i)
    if (m_chain[i]->plugin == element)
      return static_cast<int>(i);
  return -1;
}

// The new entry takes the pass of the entry it pushes back, or of the last one when appended. With
// passes 1, 1, 2, an insert at index 2 or 3 gets pass 2. This keeps the passes in ascending order,
// which the loops that stop at the first later pass rely on. The index must lie between 0 and the
// chain's size.
void TAudioQueue::Insert(int index, TPlugin* element, EPluginLocation location)
{
  auto entry = std::make_unique<TQueueEntry>();
  entry->plugin = element;
  entry->location = location;
  entry->pass = m_chain.empty() ? 1 : m_chain[std::min<size_t>(index, m_chain.size() - 1)]->pass;
  m_chain.insert(m_chain.begin() + index, std::move(entry));
}

// Drops the entry but not its element: callers go on to stop, remove or close the handle.
void TAudioQueue::TakeOut(int index)
{
  m_chain.erase(m_chain.begin() + index);
}

void TAudioQueue::ComputeLatencyAndMeterDelays()
{
  double latency = 0;
  double tail = 0;
  for (auto& entry : m_chain) {
    const double factor = RateFactorOf(entry->plugin);
    if (factor > 0 && factor != 1.0) {
      // A whole number of frames at the new rate stays whole: 960 frames at
      // 96 kHz are 441 at 44.1 kHz, not 440.99999.
      latency = static_cast<int>(latency / factor + kWholeFrameSlack);
      tail = static_cast<int>(tail / factor + kWholeFrameSlack);
    }
    latency += entry->plugin->Dispatch(kOpGetLatency);
    tail += entry->plugin->Dispatch(kOpGetTailLatency);
  }
  m_latency = static_cast<int>(latency);
  m_tailLatency = static_cast<int>(tail);
  // Each element's meters are delayed by what follows it, so they show what
  // the chain's output plays.
  int sum = 0;
  // An element's delay includes its own latency. With latencies 100 and 50 and no rate change the
  // total is 150, so the first element gets 150 and the second 50.
  for (auto& entry : m_chain) {
    const double factor = RateFactorOf(entry->plugin);
    if (factor > 0 && factor != 1.0)
      sum = static_cast<int>(sum / factor);
    // The running sum is in frames at this point's rate, the total in frames at the output's. The
    // cap keeps the delay from going below zero where the sum is the larger.
    sum = std::min(sum, m_latency.load());
    entry->plugin->Dispatch(kOpSetMeterDelay, nullptr, m_latency.load() - sum);
    sum += entry->plugin->Dispatch(kOpGetLatency);
  }
}

int TAudioQueue::GetLatency()
{
  return m_latency.load();
}

int TAudioQueue::GetTailLatency()
{
  return m_tailLatency.load();
}

TQueueFormat TAudioQueue::FirstElementFormat()
{
  TQueueFormat format;
  if (m_chain.empty())
    return format;
  TPlugin* first = m_chain.front()->plugin;
  const int rate = first->Dispatch(kOpGetSampleRate);
  const int channels = first->Dispatch(kOpGetOutputChannels);
  // An element that answers 0 for rate or channels gives 44100 Hz and two channels.
  format.sampleRate = rate ? rate : 44100;
  format.channels = channels ? channels : 2;
  format.reserved = 0;
  format.flags = first->Dispatch(kOpGetFlags);
  return format;
}

void TAudioQueue::ReopenChain(TPlugin* fresh)
{
  // All elements get a pointer to this one format, so what one of them writes into it reaches
  // those behind it.
  TQueueFormat format = FirstElementFormat();
  for (size_t i = 0; i < m_chain.size(); ++i) {
    TPlugin* element = m_chain[i]->plugin;
    if (element->IsBypassed())
      continue;
    if (element == fresh) {
      const int result = CallElement(element, kOpOpen, kRearrangeSignature, &format);
      // A new element that cannot take the channel count stays in the chain, bypassed, and the
      // insertion still succeeds. Any other error below takes it out again and makes the insertion
      // fail.
      if (result == kErrorChannelsHere) {
        element->Dispatch(kOpSetBypass, nullptr, 1);
        ReportError(element->GetName(), kErrorChannelsHere, format.sampleRate, format.channels);
      } else if (result != 0) {
        const QString name = element->GetName();
        TakeOut(static_cast<int>(i));
        element->Dispatch(kOpClose);
        throw TAudioEngineError(result, name);
      }
      continue;
    }
    const int result = CallElement(element, kOpFormatChange, kRearrangeSignature, &format);
    // An element that was already there stays in the chain even when it refuses the format; the
    // error is reported and the walk goes on.
    if (result != 0) {
      ReportError(element->GetName(), result, format.sampleRate, format.channels);
      Notify(kNotifyBypassed, element);
    } else {
      // The bypass state is read after the call, since an element may change it while taking the
      // format.
      Notify(element->IsBypassed() ? kNotifyBypassed : kNotifyActive, element);
    }
  }
}

TPlugin* TAudioQueue::RearrangeQueue(const TPlugin* before, const TPluginRef& ref, TPlugin* ready,
                                     TQbxShell* shell, EPluginLocation location,
                                     EChannelProcessing channelProcessing)
{
  if (!EnterCommand())
    return nullptr;
  s_rearranging.store(1);
  TPlugin* answer = nullptr;
  {
    // The lock comes after the handshake. An element may store a report from inside its block,
    // which needs this lock; holding it while waiting for that block to end would block both
    // threads.
    TScopedCriticalSection guard(m_queueLock);
    // Whatever an element throws must not leave the block loop waiting for
    // this command for ever.
    if (TElementFailure failure = GuardedElementCall(kRearrangeSignature, [&] {
          answer = Rearrange(before, ref, ready, shell, location, channelProcessing);
        })) {
      ReportError(failure.pluginName, failure.code);
      m_idleEvent.Set();
      answer = nullptr;
    }
  }
  LeaveCommand();
  s_rearranging.store(0);
  // Sent for a failed or empty rearrangement too, and posted, so the receiver handles it later
  // from its event loop.
  if (m_kind == kQueueKindMaster && m_rearrangeReceiver)
    QCoreApplication::postEvent(m_rearrangeReceiver, new TArgEvent(EventTypeRearrangeAudioQueue(), GetId()));
  return answer;
}

TPlugin* TAudioQueue::Rearrange(const TPlugin* before, const TPluginRef& ref, TPlugin* ready,
                                TQbxShell* shell, EPluginLocation location,
                                EChannelProcessing channelProcessing)
{
  TPlugin* fresh = ready;
  bool replacesInput = false;
  if (!fresh && !ref.IsEmpty()) {
    fresh = CreateElement(ref, shell, nullptr, channelProcessing);
    if (!fresh)
      throw TAudioEngineError(kErrorUnknownPlugin, QCoreApplication::translate("Audio", "Unknown Plug-in"));
  }
  if (fresh) {
    const int type = fresh->ref.GetType();
    if (type & kPluginTypeSourceBit) {
      // A new source takes the place of the input, so the queue is stopped first. It then stays
      // idle, and the start at the end of this method is passed over.
      if (m_status.load() != kStatusIdle)
        Stop();
    }
    if (type & kPluginTypeDeviceInputBit) {
      for (auto& entry : m_chain)
        if (entry->plugin->ref.GetType() & kPluginTypeDeviceInputBit) {
          const QString name = fresh->GetName();
          fresh->Dispatch(kOpClose);
          throw TAudioEngineError(kErrorSecondDeviceInput, name);
        }
    }
    if (type & kPluginTypeSourceBit) {
      if (m_inputReplaced) {
        const QString name = fresh->GetName();
        fresh->Dispatch(kOpClose);
        throw TAudioEngineError(kErrorSecondSource, name);
      }
      // Remembered so that Delete can create the old input again once the source goes.
      if (!m_chain.empty())
        m_inputRef = m_chain.front()->plugin->ref;
      // Opened before the chain is touched: if this throws, the old input is still in place.
      OpenAsInput(fresh, nullptr);
      // Inserted in front before the old input leaves, so that it inherits the old input's pass.
      Insert(0, fresh, location);
      if (m_chain.size() > 1) {
        TPlugin* input = m_chain[1]->plugin;
        TakeOut(1);
        input->Dispatch(kOpRemove);
        input->Dispatch(kOpClose);
      }
      m_inputReplaced = true;
      replacesInput = true;
    } else {
      // A null or unknown `before` appends the element.
      const int index = before ? IndexOf(before) : -1;
      Insert(index >= 0 ? index : static_cast<int>(m_chain.size()), fresh, location);
    }
  }
  // A source was already opened above, so it gets the format change like the others and not a
  // second open.
  ReopenChain(replacesInput ? nullptr : fresh);
  ComputeLatencyAndMeterDelays();
  // A waiting queue goes back to running here, so the check below also starts the new element. In
  // an idle queue the next start command does that.
  if (m_status.load() == kStatusWaiting)
    m_status.store(kStatusRunning);
  if (fresh && m_status.load() == kStatusRunning)
    fresh->Dispatch(kOpStartProcessing, &m_context);
  return fresh ? fresh : kNothingInserted;
}

int TAudioQueue::DeletePlugIn(TPlugin* element, bool keep)
{
  if (!element || !EnterCommand())
    return 0;
  s_rearranging.store(1);
  int answer = 1;
  {
    TScopedCriticalSection guard(m_queueLock);
    if (TElementFailure failure = GuardedElementCall(kDeleteSignature, [&] { Delete(element, keep); })) {
      ReportError(failure.pluginName, failure.code);
      m_idleEvent.Set();
      answer = 0;
    }
  }
  LeaveCommand();
  s_rearranging.store(0);
  return answer;
}

void TAudioQueue::Delete(TPlugin* element, bool keep)
{
  const int index = IndexOf(element);
  // The name is asked of the element itself, so the handle must still be alive even when it is not
  // in this chain.
  if (index < 0)
    throw TAudioEngineError(kErrorNotInChain, element->GetName());
  // Deleting the source that replaced the input brings the input back.
  const bool restoreInput = (element->ref.GetType() & kPluginTypeSourceBit) && m_inputReplaced;
  if (restoreInput) {
    // The input is created and opened before the source leaves; if either fails, the chain is
    // unchanged.
    TPlugin* input = CreateElement(m_inputRef, nullptr, nullptr, 0);
    if (!input)
      throw TAudioEngineError(kErrorCannotLoad, m_inputRef.GetName());
    OpenAsInput(input, "Failed !");
    Insert(0, input, input->ref.GetType() == kPluginTypeQueueNode ? 0 : 1);
    // The insert at 0 moved the source back by one: from index 0 to 1.
    TakeOut(index + 1);
    element->Dispatch(kOpRemove);
    if (!keep)
      element->Dispatch(kOpClose);
    m_inputReplaced = false;
  } else {
    TakeOut(index);
    const QString name = element->GetName();
    // Each call is guarded by itself, so an element that throws while stopping is still removed
    // and closed. Only a throw is reported; other error answers are ignored. With `keep` the
    // element is left stopped and removed, but open for the caller.
    int result = CallElement(element, kOpStopProcessing, kDeleteSignature);
    if (CallElement(element, kOpRemove, kDeleteSignature) == kErrorException)
      result = kErrorException;
    if (!keep && CallElement(element, kOpClose, kDeleteSignature) == kErrorException)
      result = kErrorException;
    if (result == kErrorException)
      ReportError(name, kErrorException);
  }
  ReopenChain(nullptr);
  ComputeLatencyAndMeterDelays();
}

// The lock covers the search only. The caller must see to it that the element is not deleted while
// the handle is in use; this holds for the other lookups too.
TPlugin* TAudioQueue::FirstElement()
{
  TScopedCriticalSection guard(m_queueLock);
  return m_chain.empty() ? nullptr : m_chain.front()->plugin;
}

TPlugin* TAudioQueue::FindByKey(const TPluginRef& ref)
{
  TScopedCriticalSection guard(m_queueLock);
  for (auto& entry : m_chain)
    if (entry->plugin->ref.HasSameKey(ref))
      return entry->plugin;
  return nullptr;
}

TPlugin* TAudioQueue::FindByLocation(int location)
{
  TScopedCriticalSection guard(m_queueLock);
  for (auto& entry : m_chain)
    if (entry->location == location)
      return entry->plugin;
  return nullptr;
}

// Null for the last element and for one that is not in the chain.
TPlugin* TAudioQueue::NextElement(const TPlugin* element)
{
  TScopedCriticalSection guard(m_queueLock);
  const int index = IndexOf(element);
  return index >= 0 && index + 1 < static_cast<int>(m_chain.size()) ? m_chain[index + 1]->plugin : nullptr;
}

int TAudioQueue::CountElements()
{
  TScopedCriticalSection guard(m_queueLock);
  return static_cast<int>(m_chain.size());
}
