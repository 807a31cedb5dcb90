/*
 * Answers what elements ask of their queue through the host callback. A request arrives with the
 * queue as user data and is dispatched by its code; most answers are plain reads, while some
 * re-open the chain, post an event to the owner or push audio through the elements behind the
 * asking one. Elements may ask from inside their processing, so simple values are read without the
 * queue's lock, and only the reports and the chain's latency take it.
 */
#include "engine/processing/TAudioQueue.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "foundation/core/FastMemory.h"
#include "framework/shell/AppEventTypes.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Injected frames travel in pieces of at most this many frames.
constexpr int kInjectPieceFrames = 2048;

} // namespace

qint64 TAudioQueue::OnHostRequest(void* userData, TPlugin* handle, int request, void* data, int value,
                                  void* extra)
{
  auto* queue = static_cast<TAudioQueue*>(userData);
  return queue ? queue->AnswerHostRequest(handle, request, data, value) : 0;
}

qint64 TAudioQueue::AnswerHostRequest(TPlugin* handle, int request, void* data, int value)
{
  switch (request) {
  case kHostGetQueueKind:
    return m_kind;
  case kHostNotify:
    Notify(kNotifyHostRequest, handle);
    return 0;
  case kHostReopenChain:
    // With an empty ref nothing is inserted and `handle` has no effect. The answer is 1 on success
    // and 0 on failure, also when asked from inside a block, where the handshake refuses.
    return reinterpret_cast<qint64>(RearrangeQueue(handle, TPluginRef()));
  case kHostInject:
    return Inject(static_cast<const TInjectRequest*>(data));
  case kHostGetLatency:
    return GetLatency();
  case kHostGetChainLatency:
    return GetChainLatency(static_cast<TChainLatency*>(data)) ? 1 : 0;
  case kHostGetQueueId:
    if (data)
      *static_cast<int*>(data) = GetId();
    return 1;
  case kHostGetVersion:
    return 5;
  case kHostGetPassCount:
    return m_passCount;
  case kHostGetCurrentPass:
    return m_pass;
  case kHostGetPassRecord:
    if (data)
      *static_cast<TQueuePassRecord*>(data) = m_passRecord;
    return 0;
  case kHostIsRearranging:
    return IsAnyQueueRearranging();
  case kHostGetTailLatency:
    return GetTailLatency();
  case kHostRequestStop:
    // Posted, not run at once: a stop command from inside a block would be refused. Blocks may
    // still be processed until the owner handles the event.
    if (m_owner)
      QCoreApplication::postEvent(m_owner, new TArgEvent(EventTypeStopAudioQueue(), GetId()));
    return 0;
  case kHostGetContext:
    // Hands out the queue's own context, not a copy, so the pointer is good only as long as the
    // queue lives.
    if (data)
      *static_cast<TAudioQueueContext**>(data) = &m_context;
    return 1;
  case kHostLaunchKeepsEvents:
    return m_launchWithEvents ? 1 : 0;
  case kHostStoreReport:
    if (const auto* report = static_cast<const TPluginReport*>(data)) {
      TScopedCriticalSection guard(m_queueLock);
      m_reports.insert(report->name, *report);
    }
    return 1;
  case kHostGetReports:
    if (auto* reports = static_cast<TPluginReportMap*>(data)) {
      TScopedCriticalSection guard(m_queueLock);
      *reports = m_reports;
    }
    return 1;
  default:
    return 0;
  }
}

bool TAudioQueue::GetChainLatency(TChainLatency* result)
{
  if (!result)
    return false;
  TScopedCriticalSection guard(m_queueLock);
  *result = TChainLatency();
  if (m_chain.empty())
    return true;
  double factor = 1.0;
  bool resampled = false;
  for (auto& entry : m_chain) {
    TPlugin* element = entry->plugin;
    if (element->IsBypassed())
      continue;
    const int latency = element->Dispatch(kOpGetLatency);
    double rate = 1.0;
    element->Dispatch(kOpGetRateFactor, &rate);
    if (rate == 1.0) {
      result->latency += latency;
      continue;
    }
    // Scaled by the converters in front of this one; its own factor counts only from the next
    // element on.
    if (rate > 0)
      result->latency += static_cast<int>(latency * factor);
    resampled = true;
    // A negative factor anywhere makes the chain's factor unknown (-1).
    factor = rate < 0 ? -1 : (factor > 0 ? factor * rate : factor);
  }
  // Exactly 1.0 is kept for a chain that does not resample. Factors of 2.0 and 0.5 multiply to
  // 1.0, which is answered as 0.999.
  result->rateFactor = !resampled ? 1.0 : (factor == 1.0 ? 0.999 : factor);
  result->inputRate = static_cast<float>(m_chain.front()->plugin->Dispatch(kOpGetSampleRate));
  result->outputRate = static_cast<float>(m_chain.back()->plugin->Dispatch(kOpGetSampleRate));
  return true;
}

qint64 TAudioQueue::Inject(const TInjectRequest* request)
{
  if (!request || m_kind != kQueueKindBackground || m_status.load() == kStatusError)
    return 0;
  // A source that is not in the chain gives -1, so the walk below starts at the first element.
  const int sourceIndex = IndexOf(request->source);
  const int rate =
      request->source && request->source->element ? request->source->element->GetSampleRate() : 44100;
  if (request->final)
    m_useInjectFinal = true;
  // The blocks below are made with 8 channels.
  const int channels = std::min(request->channels, 8);
  // 5000 frames travel as pieces of 2048, 2048 and 904.
  for (int offset = 0; offset < request->frames && m_status.load() != kStatusError;) {
    const int frames = std::min(request->frames - offset, kInjectPieceFrames);
    TAudioBlockBuffer block(rate, 4 * frames, 8, TAudioBlockBuffer::kInPlace);
    block.SetLength(frames);
    for (int c = 0; c < channels && block.inputs; ++c) {
      if (request->samples)
        FastCopyEx(block.inputs[c], request->samples[c] + offset, frames);
      else
        FastZeroEx(block.inputs[c], frames);
    }
    for (size_t i = sourceIndex + 1; i < m_chain.size() && m_chain[i]->pass <= m_pass; ++i) {
      TPlugin* element = m_chain[i]->plugin;
      const bool last = i + 1 == m_chain.size();
      const int answer =
          last && m_useInjectFinal ? element->ProcessBlockFinal(block) : element->ProcessBlock(block);
      // 0 or -1 ends the way of this piece only; the next one is still sent. Any other negative
      // answer puts the queue in the error status and gives up the request.
      if (answer == -1 || answer == 0)
        break;
      if (answer < 0) {
        m_status.store(kStatusError);
        ReportStatus(kStatusError, QString());
        return 0;
      }
    }
    offset += frames;
  }
  return 1;
}
