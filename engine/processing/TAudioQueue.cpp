#include "engine/processing/TAudioQueue.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/GuardedElementCall.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioEngineError.h"
#include "engine/processing/TOpcodes.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/Logging.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/shell/AppEventTypes.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>

#include <cstring>

namespace {

const char kMainLoopSignature[] = "virtual uint TAudioQueue::MainLoop()";
const char kLaunchLabel[] = "bool TAudioQueue::LaunchAudioQueue(QThread::Priority)";
const QByteArray kResamplerKey = MakePluginKey(QStringLiteral("Resampler"), kPluginTypeBuiltIn, QByteArray());

// How long a launch waits for the open phase before it gives up: opening
// can load plug-ins, but a chain that never opens must not hang the caller.
constexpr int kLaunchTimeOutMs = 60000;
// The pause of the idle and waiting loops, so that they never spin.
constexpr unsigned long kIdlePauseMs = 1;
// An element that asks the queue to wait is asked again after this.
constexpr unsigned long kWaitPauseMs = 250;

} // namespace

std::atomic<int> TAudioQueue::s_rearranging{0};

TAudioQueue::TAudioQueue(bool launchWithEvents, const QString& threadName,
                         const TQueueDescription& description, const TQueuePassRecord* passRecord,
                         int typeTenCount)
    : TThread(threadName), m_specs(description.specs), m_blockSize(description.blockSize),
      m_owner(description.owner), m_kind(description.kind), m_typeTenCount(typeTenCount),
      m_launchWithEvents(launchWithEvents)
{
  SetRole(EThreadRole::kAudioQueue);
  if (passRecord)
    m_passRecord = *passRecord;
}

TAudioQueue::~TAudioQueue()
{
  // Whoever deletes a queue owns it: the engine must not delete it again
  // when its end event arrives.
  if (TAudioEngine* engine = GetAudioEngine())
    engine->UnregisterQueue(this);
  // A queue deleted before its loop ended (a launch that failed or was
  // given up) is asked to quit first; the body uses the members.
  if (isRunning()) {
    m_command.store(kCommandQuit);
    m_runEvent.Set();
  }
  WaitForEnd();
  WaitForCommandCallers();
  CloseAllElements(false);
}

const char* TAudioQueue::StatusText(int status)
{
  switch (status) {
  case kStatusUndefined:
    return "Error: Undefined";
  case kStatusIdle:
    return "Idle";
  case kStatusRunning:
    return "Running";
  case kStatusError:
    return "Error occured";
  default:
    return "Unknown status";
  }
}

bool TAudioQueue::LaunchAudioQueue(QThread::Priority priority)
{
  SetupAndRun(priority);
  m_registered.store(1);
  if (TAudioEngine* engine = GetAudioEngine())
    engine->RegisterQueue(this);
  bool ready = false;
  if (m_launchWithEvents && IsMainThread()) {
    m_launchWaiting.store(1);
    const int64_t start = GetMacMilliseconds();
    while (!ready && GetMacMilliseconds() - start < kLaunchTimeOutMs) {
      // The elements that open may need the main thread (their vital
      // messages, a plug-in's window); user input waits (flag 1), so no
      // command can launch or delete a queue under this wait, and a cancel
      // (CancelLaunch) only ends it.
      ProcessApplicationEvents(kLaunchLabel, 1, 1);
      if (m_launchCancelled.load()) {
        m_launchWaiting.store(0);
        return false;
      }
      ready = m_runEvent.Wait(1);
    }
  } else {
    ready = m_runEvent.Wait(kLaunchTimeOutMs);
  }
  m_launchWaiting.store(0);
  if (!ready) {
    qCWarning(LogAudioQueue()) << "the queue" << GetId() << "did not open its chain within"
                               << kLaunchTimeOutMs << "ms; its launch is given up";
    return false;
  }
  m_launched.store(1);
  m_runEvent.Reset();
  return true;
}

uint TAudioQueue::MainLoop()
{
  if (!OpenChain())
    return static_cast<uint>(m_error);
  while (true) {
    // Both are atomics and a command changes them only between blocks, so
    // the loop reads them without the queue's lock: a command holds that
    // lock for as long as its elements take to start or stop, and the
    // block loop must not wait for it.
    const int status = m_status.load();
    if (m_command.load() == kCommandQuit)
      break;
    if (status == kStatusRunning) {
      ProcessOneBlock();
      continue;
    }
    // Idle, waiting or failed: pause, so that a run event that stays set
    // (the waiting state) never makes the loop spin.
    QThread::msleep(kIdlePauseMs);
    {
      TScopedCriticalSection guard(m_queueLock);
      m_idleEvent.Set();
    }
    m_runEvent.Wait();
  }
  ExitThread();
  return static_cast<uint>(m_error);
}

bool TAudioQueue::OpenChain()
{
  QString failedName;
  int failedCode = 0;
  {
    TScopedCriticalSection guard(m_queueLock);
    // Whatever an element throws while the chain opens ends the queue the
    // same way, so the launcher is always released.
    const TElementFailure failure = GuardedElementCall(kMainLoopSignature, [this] {
      if (!m_specs.empty())
        m_inputRef = m_specs.front().ref;
      CreateElements();
      OpenElements();
      AssignPasses();
    });
    failedCode = failure.code;
    failedName = failure.pluginName;
  }
  if (failedCode != 0) {
    EndOpenPhaseByError(failedCode, failedName);
    return false;
  }
  int status;
  {
    TScopedCriticalSection guard(m_queueLock);
    status = m_error ? kStatusError : kStatusIdle;
    m_status.store(status);
    ComputeLatencyAndMeterDelays();
    const int rate = m_chain.empty() ? 44100 : m_chain.front()->plugin->Dispatch(kOpGetSampleRate);
    m_block = std::make_unique<TAudioBlockBuffer>(rate, 4 * m_blockSize, 8, TAudioBlockBuffer::kInPlace);
    m_block->SetLength(m_blockSize);
  }
  if (m_passCount >= 2)
    ReportStatus(6, QString::asprintf("%d of %d", 1, m_passCount));
  // Reported before the launcher wakes, so that it finds the report made.
  ReportStatus(status, QStringLiteral("Created"));
  m_runEvent.Set();
  return true;
}

void TAudioQueue::CreateElements()
{
  for (const TQueueElementSpec& wanted : m_specs) {
    if (wanted.ref.GetKey() == kResamplerKey && m_kind != kQueueKindMaster)
      if (TOpcodes* set = TOpcodes::From(wanted.parameters); set && set->GetValue(0) == 0)
        continue;
    TPlugin* element = CreateElement(wanted.ref, nullptr, wanted.parameters, wanted.channelProcessing);
    if (!element)
      throw TAudioEngineError(kErrorCannotLoad, wanted.ref.GetName());
    if ((element->ref.GetType() & kPluginTypeSourceBit) && !m_chain.empty()) {
      Insert(0, element, wanted.location);
      TPlugin* replaced = m_chain[1]->plugin;
      TakeOut(1);
      replaced->Dispatch(kOpClose);
    } else {
      Insert(static_cast<int>(m_chain.size()), element, wanted.location);
    }
  }
}

void TAudioQueue::OpenElements()
{
  m_pass = m_passCount = 1;
  TQueueFormat format;
  for (size_t i = 0; i < m_chain.size(); ++i) {
    TPlugin* element = m_chain[i]->plugin;
    const int result = element->Dispatch(kOpOpen, &format);
    if (result == 0)
      continue;
    if (result == kErrorBadRate || result == kErrorCdNeedsStereo)
      throw TAudioEngineError(result, element->GetName());
    m_error = kErrorCannotLoad;
    if (m_kind != kQueueKindBackground)
      ReportError(element->GetName(), kErrorCannotLoad, format.sampleRate, format.channels);
    TakeOut(static_cast<int>(i));
    element->Dispatch(kOpRemove);
    element->Dispatch(kOpClose);
    return; // the elements after it stay unopened
  }
}

void TAudioQueue::AssignPasses()
{
  int typeTenIndex = -1;
  bool nextPass = false;
  for (auto& entry : m_chain) {
    if (nextPass) {
      entry->pass = m_passCount + 1;
      continue;
    }
    entry->pass = m_passCount;
    const int type = entry->plugin->ref.GetType();
    if (type != kPluginTypeQueueNode && !(type & kPluginTypeOfflineBit))
      continue;
    int value = 0;
    if (type == kPluginTypeMultiPassOutput) {
      ++typeTenIndex;
      value = m_typeTenCount - typeTenIndex;
      TQueuePassInfo info{m_passRecord, value, typeTenIndex};
      entry->plugin->Dispatch(kOpSetPassInfo, &info);
      if (m_typeTenCount == typeTenIndex)
        nextPass = true;
    }
    const int passes = entry->plugin->Dispatch(kOpGetPassCount, nullptr, value);
    if (passes >= 2)
      m_passCount += passes - 1;
  }
}

void TAudioQueue::EndOpenPhaseByError(int code, const QString& name)
{
  ReportError(name, code);
  m_status.store(kStatusError);
  m_error = code;
  m_runEvent.Set();
  {
    TScopedCriticalSection guard(m_queueLock);
    CloseAllElements(true);
    m_registered.store(0);
  }
  if (m_owner)
    QCoreApplication::postEvent(m_owner, new TArgEvent(EventTypeKillAudioQueue(), GetId()));
  m_ended.store(1);
}

void TAudioQueue::ProcessOneBlock()
{
  // Only this thread resets the idle event, and it set it again after its
  // last block, so it is set here; a command that saw it set before the
  // reset has raised the pending count, which is read after it.
  m_idleEvent.Reset();
  int answer = 0;
  bool processed = false;
  TPlugin* answeredBy = nullptr;
  bool answeredByFirst = false;
  // The chain is read only while no command is pending: a command changes
  // it once this block has set the idle event.
  if (!m_commandPending.load()) {
    processed = true;
    if (m_chain.empty()) {
      answer = kProcessEndOfPass;
    } else {
      m_block->SetLength(m_blockSize);
      // Read directly: the opcode's own answer differs only on the main
      // thread, and through the dispatcher it asks which thread it is on.
      const TAbstractAudioQueueElement* first = m_chain.front()->plugin->element;
      m_block->sampleRate = first ? first->GetSampleRate() : 0;
      for (auto& entry : m_chain) {
        if (entry->pass > m_pass) {
          answer = 0;
          break;
        }
        answeredBy = entry->plugin;
        if (!GuardedCall(kMainLoopSignature, [&] { answer = entry->plugin->ProcessBlock(*m_block); }))
          answer = -kErrorException;
        // A command that arrives meanwhile waits for the idle event: the
        // block runs through the whole chain first, in every kind of queue.
        // Ending it early would lose audio its input has already read: a
        // jump in what plays, a gap in what a rendering writes.
        if (answer <= 0)
          break;
      }
      answeredByFirst = answeredBy == m_chain.front()->plugin;
    }
  }
  // The name is taken while the element is surely still in the chain.
  const QString answeredName =
      processed && answer < kProcessLowestSoftAnswer && answer != kProcessWait && answeredBy
          ? answeredBy->GetName()
          : QString();
  m_idleEvent.Set();
  // A block skipped for a pending command is no answer of the chain.
  if (processed) {
    if (answer == kProcessWait) {
      m_status.store(kStatusWaiting);
      QThread::msleep(kWaitPauseMs);
    } else if (answer == kProcessQuietStop) {
      m_status.store(kStatusError);
      CommandToAudioQueue(kCommandStop);
      ReportStatus(3, QStringLiteral("Finished"));
    } else if (answer < kProcessLowestSoftAnswer) {
      m_status.store(kStatusError);
      {
        TScopedCriticalSection guard(m_queueLock);
        m_error = kErrorProcessing;
      }
      CommandToAudioQueue(kCommandStop);
      ReportStatus(3, QStringLiteral("Finished"));
      ReportStatus(kStatusError, QStringLiteral("Error during processing!"));
      ReportError(answeredName, -answer);
    } else if (answer == kProcessEndOfPass || (answer == 0 && answeredByFirst)) {
      EndOfPass();
    }
  }
  // Waits until every command that arrived meanwhile has left. With none
  // pending there is nothing to wait for: the event's wait would only take
  // its lock once a block.
  if (m_commandPending.load() != 0)
    m_commandDoneEvent.Wait();
}

void TAudioQueue::EndOfPass()
{
  CommandToAudioQueue(kCommandStop);
  bool nextPass = false;
  {
    // Other threads may change the chain between blocks, and their
    // commands read the pass.
    TScopedCriticalSection guard(m_queueLock);
    if (m_pass < m_passCount - 1) {
      for (size_t i = 0; i + 1 < m_chain.size() && m_chain[i]->pass <= m_pass; ++i) {
        if (m_chain[i + 1]->pass > m_pass && m_chain[i]->plugin->Dispatch(kOpCanSkipToNextPass)) {
          m_pass = m_chain[i + 1]->pass - 1;
          break;
        }
      }
    }
    if (m_pass < m_passCount) {
      ++m_pass;
      nextPass = true;
    }
  }
  if (nextPass) {
    if (CommandToAudioQueue(kCommandStart, &m_context) == kStatusRunning)
      ReportStatus(6, QString::asprintf("%d of %d", m_pass, m_passCount));
    else
      CommandToAudioQueue(kCommandQuit);
  } else {
    ReportStatus(3, QStringLiteral("Finished"));
  }
}

void TAudioQueue::CloseAllElements(bool openFailed)
{
  const bool lastOfMany = m_passRecord.count >= 2 && m_typeTenCount == m_passRecord.count - 1;
  for (auto& entry : m_chain) {
    TPlugin* element = entry->plugin;
    element->Dispatch(kOpRemove);
    if (element->ref.GetType() == kPluginTypeMultiPassOutput) {
      if (openFailed) {
        if (m_passRecord.pointer)
          element->Dispatch(kOpQueueEnd, &m_passRecord, 1);
      } else if (lastOfMany) {
        element->Dispatch(kOpQueueEnd, &m_passRecord, m_error != 0 ? 1 : 0);
      } else if (m_error != 0) {
        element->Dispatch(kOpQueueEnd, &m_passRecord, 1);
      }
    }
    element->Dispatch(kOpClose);
  }
  m_chain.clear();
}

void TAudioQueue::ExitThread()
{
  {
    TScopedCriticalSection guard(m_queueLock);
    CloseAllElements(false);
    m_block.reset();
    m_registered.store(0);
    m_runEvent.Set();
  }
  if (m_owner)
    QCoreApplication::postEvent(m_owner, new TArgEvent(EventTypeKillAudioQueue(), GetId()));
  m_ended.store(1);
}

bool TAudioQueue::GetStatus(int& status, char* text)
{
  TScopedCriticalSection guard(m_queueLock);
  status = m_status.load();
  if (status != kStatusUndefined && status != kStatusIdle && status != kStatusRunning &&
      status != kStatusError)
    return false;
  if (text)
    std::strcpy(text, StatusText(status));
  return true;
}

int TAudioQueue::GetError()
{
  TScopedCriticalSection guard(m_queueLock);
  return m_error;
}

bool TAudioQueue::IsLaunched()
{
  TScopedCriticalSection guard(m_queueLock);
  return m_launched.load() != 0;
}

void TAudioQueue::ReportStatus(int status, const QString& text)
{
  g_audioQueueStatusHook->ReportQueueStatus(GetId(), status, text);
}

void TAudioQueue::ReportError(const QString& name, int code, int value1, int value2)
{
  ReportAudioEngineError(GetId(), name, code, value1, value2);
}
