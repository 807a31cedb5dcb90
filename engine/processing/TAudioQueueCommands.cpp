#include "engine/processing/TAudioQueue.h"
#include "foundation/core/GuardedCall.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "foundation/core/Logging.h"
#include "framework/shell/AppLogging.h"

namespace {

const char kCommandSignature[] = "int TAudioQueue::CommandToAudioQueue(int, const TAudioQueueContext *, int)";

// The queues the current thread is commanding, innermost first: a queue
// deleted by a thread inside one of its own commands (a status report that
// disposes of it) must not wait for that thread to leave.
struct TCommandCaller
{
  const TAudioQueue* queue;
  const TCommandCaller* outer;
};
thread_local const TCommandCaller* t_commandCallers = nullptr;

int CommandsOfThisThread(const TAudioQueue* queue)
{
  int count = 0;
  for (const TCommandCaller* caller = t_commandCallers; caller; caller = caller->outer)
    count += caller->queue == queue;
  return count;
}

} // namespace

bool TAudioQueue::EnterCommand()
{
  if (QThread::currentThread() == this && !m_idleEvent.IsSet()) {
    qCWarning(LogAudioQueue()) << "queue" << GetId() << "refuses a command from inside a block";
    return false;
  }
  {
    // Counted, not flagged: commands of several threads overlap, and the
    // block loop may only go on when the last of them has left.
    std::lock_guard<std::mutex> gate(m_commandGate);
    if (m_commandPending.fetch_add(1) == 0)
      m_commandDoneEvent.Reset();
  }
  m_idleEvent.Wait(); // the thread is between blocks
  return true;
}

void TAudioQueue::LeaveCommand()
{
  std::lock_guard<std::mutex> gate(m_commandGate);
  if (m_commandPending.fetch_sub(1) == 1)
    m_commandDoneEvent.Set();
}

void TAudioQueue::WaitForCommandCallers() const
{
  const int own = CommandsOfThisThread(this);
  while (m_commandCallers.load(std::memory_order_acquire) > own)
    QThread::yieldCurrentThread();
}

int TAudioQueue::CommandToAudioQueue(int command, const TAudioQueueContext* context, int value)
{
  // Counted until the last use of the members below, so that a deletion on
  // another thread waits for it; a deletion on this thread is seen through
  // the guarded pointer.
  QPointer<TAudioQueue> self(this);
  const TCommandCaller caller{this, t_commandCallers};
  t_commandCallers = &caller;
  m_commandCallers.fetch_add(1, std::memory_order_acq_rel);
  const int status = RunCommandHandshake(command, context, value, self);
  t_commandCallers = caller.outer;
  return status;
}

int TAudioQueue::RunCommandHandshake(int command, const TAudioQueueContext* context, int value,
                                     const QPointer<TAudioQueue>& self)
{
  if (!EnterCommand()) {
    m_commandCallers.fetch_sub(1, std::memory_order_acq_rel);
    return 0;
  }
  int status;
  {
    TScopedCriticalSection guard(m_queueLock);
    // The command's caller and the block loop must both go on.
    if (!GuardedCall(kCommandSignature, [&] { RunCommand(command, context); }))
      m_error = kErrorException;
    status = m_status.load();
  }
  // The block loop goes on before the report: a sink that disposes of the
  // queue waits for its thread, which must not wait for this command.
  LeaveCommand();
  // Reported after the queue's lock is released: the sink may take the
  // engine's lock, which comes before the queue's.
  ReportStatus(status, QString::fromLatin1(StatusText(status)));
  if (!self)
    return 0; // deleted by this thread, which the destructor did not wait for
  m_commandCallers.fetch_sub(1, std::memory_order_acq_rel); // the last use of the queue
  return status;
}

void TAudioQueue::RunBetweenBlocks(const std::function<void()>& work)
{
  if (QThread::currentThread() == this) {
    work();
    return;
  }
  if (!EnterCommand())
    return;
  {
    TScopedCriticalSection guard(m_queueLock);
    // Whatever an element throws must not leave the block loop waiting for
    // this command for ever.
    if (!GuardedCall(kCommandSignature, work))
      m_error = kErrorException;
  }
  LeaveCommand();
}

void TAudioQueue::RunCommand(int command, const TAudioQueueContext* context)
{
  switch (command) {
  case kCommandStart:
    if (m_status.load() != kStatusRunning)
      Start(context);
    break;
  case kCommandStop:
    if (m_status.load() != kStatusIdle)
      Stop();
    break;
  case kCommandQuit:
    if (m_status.load() != kStatusIdle)
      Stop();
    m_command.store(kCommandQuit);
    m_runEvent.Set();
    break;
  case kCommandContext:
    SetContextObject(context);
    break;
  default:
    break;
  }
}

int TAudioQueue::Start(const TAudioQueueContext* context)
{
  if (context && context != &m_context) {
    m_context.value1 = context->value1;
    m_context.value2 = context->value2;
    m_context.track = context->track;
    m_context.byte1 = context->byte1;
    m_context.byte2 = context->byte2;
    SetContextObject(context);
  }
  m_error = 0;
  size_t started = 0;
  for (; started < m_chain.size() && m_chain[started]->pass <= m_pass; ++started) {
    if (started + 1 == m_chain.size())
      ComputeLatencyAndMeterDelays();
    TPlugin* element = m_chain[started]->plugin;
    const int result = CallElement(element, kOpStartProcessing, kCommandSignature, &m_context);
    if (result != 0) {
      ReportError(element->GetName(), result);
      m_error = result;
      m_status.store(kStatusError);
      break;
    }
  }
  if (m_error) {
    for (size_t i = 0; i < started; ++i) {
      m_chain[i]->plugin->Dispatch(kOpStopProcessing);
      m_chain[i]->plugin->Dispatch(kOpPassEnd, nullptr, 1);
    }
    return m_error;
  }
  m_status.store(kStatusRunning);
  ComputeLatencyAndMeterDelays();
  m_runEvent.Set();
  Notify(kNotifyStarted, nullptr);
  return 0;
}

void TAudioQueue::Stop()
{
  auto stopOne = [this](TPlugin* element) {
    const int result = CallElement(element, kOpStopProcessing, kCommandSignature);
    if (result != 0) {
      ReportError(element->GetName(), result);
      m_error = result;
    }
  };
  for (size_t i = 1; i < m_chain.size() && m_chain[i]->pass <= m_pass; ++i)
    stopOne(m_chain[i]->plugin);
  if (!m_chain.empty())
    stopOne(m_chain.front()->plugin);
  if (m_error == 0) {
    const int lastPass = m_pass == m_passCount ? 1 : 0;
    for (size_t i = 0; i < m_chain.size() && m_chain[i]->pass <= m_pass; ++i)
      if (CallElement(m_chain[i]->plugin, kOpPassEnd, kCommandSignature, nullptr, lastPass) ==
          kErrorException) {
        m_error = kErrorException;
        break;
      }
  }
  m_status.store(kStatusIdle);
  m_runEvent.Reset();
}

void TAudioQueue::SetContextObject(const TAudioQueueContext* context)
{
  if (!context)
    return;
  // Cloned before the old copy goes: the given object may be that copy.
  std::unique_ptr<TAudioQueueContextObject> copy(context->object ? context->object->Clone() : nullptr);
  m_contextObject = std::move(copy);
  m_context.object = m_contextObject.get();
}

int TAudioQueue::CallElement(TPlugin* element, int opcode, const char* signature, void* data, int value)
{
  int answer = kErrorException;
  (void)GuardedCall(signature, [&] { answer = element->Dispatch(opcode, data, value); }); // the answer tells
  return answer;
}

void TAudioQueue::Notify(int event, TPlugin* element)
{
  if (m_notifyHook)
    m_notifyHook(event, element);
}
