#include "engine/processing/TAudioEngine.h"

#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAbstractMasterSection.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/Logging.h"
#include "foundation/core/LogicalToSystemPriority.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "framework/shell/AppEventTypes.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

const char kCreateSignature[] = "TPlugin *TAudioEngine::CreatePlugIn(const TPluginRef &, TQbxShell *, "
                                "CBQueueDispatcher, void *, const TRefOpcodes *, EChannelProcessing, int, "
                                "EPluginUiContext)";
const char kWaitKilledLabel[] = "void TAudioEngine::WaitAudioQueueAlmostKilled(const TThreadUniqueId &)";

std::atomic<TAudioEngine*> g_audioEngine{nullptr};

bool IsHostedType(int type)
{
  return (type | 2) == kPluginTypeQbx2;
}

// Sleeps between checks of a wait; the main thread keeps its events going.
void PauseWhileWaiting(const char* label, int ms)
{
  if (IsMainThread())
    // The wait is for a queue's thread, which may need the main thread's
    // queued work (its end event, its elements' vital messages); user input
    // waits (flag 1), so no command can reach the engine under this wait.
    ProcessApplicationEvents(label, ms, 1);
  else
    QThread::msleep(ms);
}

} // namespace

TAudioEngine* GetAudioEngine()
{
  return g_audioEngine.load();
}

TAudioEngine* SetAudioEngine(TAudioEngine* engine)
{
  return g_audioEngine.exchange(engine);
}

TAudioEngine::TAudioEngine() : TThread(QStringLiteral("TAudioEngine")) {}

TAudioEngine::~TAudioEngine()
{
  if (isRunning()) {
    quit();
    WaitForEnd();
  }
}

void TAudioEngine::Start()
{
  if (m_started.load())
    return;
  moveToThread(this);
  SetupAndRun(QThread::NormalPriority);
  m_startedEvent.Wait();
  m_started.store(1);
  TPluginFactories factories;
  if (g_builtInProcessors->GetMasterVolumeFactories(factories))
    // Like every built-in: the maker's vendor, no category, and the master
    // section's special group (which the plug-in lists show as its group).
    AddInternalPlugIn(TPluginRef::Create(QStringLiteral("Master Section Volume"), kPluginTypeMasterBuiltIn),
                      QStringLiteral("Vantorell"), QString(), factories,
                      QCoreApplication::translate("Audio", "Master Section built-in"));
}

uint TAudioEngine::MainLoop()
{
  m_startedEvent.Set();
  exec();
  return 1;
}

void TAudioEngine::Stop()
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  quit();
  m_started.store(0);
}

TPlugin* TAudioEngine::CreatePlugIn(const TPluginRef& ref, TQbxShell* shell, CBQueueDispatcher callback,
                                    void* userData, TRefOpcodes* parameters,
                                    EChannelProcessing channelProcessing, int blockSize,
                                    EPluginUiContext context)
{
  const QString path = m_registry.GetFile(ref);
  if (IsHostedType(ref.GetType()) && !path.isEmpty()) {
    TPlugin* wrapper = nullptr;
    if (!GuardedCall(kCreateSignature, [&] {
          wrapper = g_hostedPlugins->CreateWrapper(ref, path, shell, callback, userData, parameters,
                                                   channelProcessing, blockSize, context);
        })) {
      ReportAudioEngineError(0, ref.GetName(), kErrorException, 0, 0);
      return nullptr;
    }
    return wrapper;
  }
  TPluginFactories factories;
  if (!m_registry.GetCallbacks(ref, factories) || !factories.createElement)
    return nullptr;
  TPlugin* element = nullptr;
  // A factory that throws is logged and makes no element: null is the answer.
  (void)GuardedCall(kCreateSignature, [&] {
    element = factories.createElement(callback, userData, parameters);
  }); // none on failure
  return element;
}

TRefOpcodes* TAudioEngine::CreateOpcodes(const TPluginRef& ref, TQbxShell* shell, bool* failed, int value)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  bool failure = false;
  TRefOpcodes* set = nullptr;
  const int type = ref.GetType();
  const QString path = m_registry.GetFile(ref);
  TPluginFactories factories;
  m_registry.GetCallbacks(ref, factories);
  if (!GuardedCall("TAudioEngine::CreateOpcodes", [&] {
        if (IsHostedType(type)) {
          set = g_hostedPlugins->CreateOpcodes(ref, path, shell, value);
          failure = set == nullptr;
        } else if (factories.createOpcodes) {
          set = factories.createOpcodes();
          failure = set == nullptr;
        } else {
          // These kinds have no parameter set of their own.
          failure = !(type == 1 || type == 6 || type == 9 || type == kPluginTypeMultiPassOutput);
        }
      })) {
    set = nullptr;
    failure = true;
  }
  if (failed)
    *failed = failure;
  return set;
}

void TAudioEngine::ReleaseOpcodes(TRefOpcodes* parameters)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  if (TOpcodes* set = TOpcodes::From(parameters))
    set->Release();
}

TPluginUi* TAudioEngine::CreatePluginUi(const TPluginRef& ref, TPlugin* handle, TRefOpcodes* parameters,
                                        EPluginUiContext context, QObject* parent)
{
  const auto make = [&]() -> TPluginUi* {
    TRefOpcodes* set = handle && handle->parameters ? handle->parameters : parameters;
    TPluginUi* editor = nullptr;
    const QString path = m_registry.GetFile(ref);
    TPluginFactories factories;
    if (IsHostedType(ref.GetType()) && !path.isEmpty()) {
      editor = g_pluginOwnEditorsHook->CreateOwnEditor(ref, path, set, context);
      if (!editor)
        editor = g_hostedPlugins->CreateEditor(ref, path, set, context);
    } else if (m_registry.GetCallbacks(ref, factories) && factories.createUi)
      editor = factories.createUi(set, ref);
    if (!editor)
      return nullptr;
    if (parent)
      editor->setParent(parent);
    if (handle)
      handle->Dispatch(kOpAttachEditor, editor);
    if (context >= 2 && context <= 5) {
      // Editors of these hosts keep a handle of their own; without a running
      // element they take it from a temporary one, which is closed again so
      // that the copy ends up without an element but with its own set.
      if (handle) {
        editor->KeepHandle(std::make_unique<TPlugin>(*handle));
      } else if (TPlugin* temporary =
                     CreatePlugIn(TPluginRef::Create(ref.GetName(), ref.GetType(), ref.GetUniqueId()),
                                  nullptr, nullptr, nullptr, parameters, 0, 2048, context)) {
        auto copy = std::make_unique<TPlugin>(*temporary);
        temporary->Dispatch(kOpClose);
        copy->element = nullptr;
        if (TOpcodes* set = TOpcodes::From(parameters); set && !copy->parameters) {
          copy->parameters = set->Clone();
          copy->ownsParameters = copy->parameters != nullptr;
        }
        editor->KeepHandle(std::move(copy));
      }
    }
    return editor;
  };
  // A plug-in that fails while its editor is made has no editor.
  TPluginUi* made = nullptr;
  // Logged; a plug-in that fails while its editor is made has none.
  (void)GuardedCall("TAudioEngine::CreatePluginUi", [&] { made = make(); });
  return made;
}

void TAudioEngine::AddInternalPlugIn(const TPluginRef& ref, const QString& vendor, const QString& category,
                                     const TPluginFactories& factories, const QString& specialGroup)
{
  m_registry.AddInternal(ref, vendor, category, factories, specialGroup);
}

void TAudioEngine::AddExternalPlugIn(const TPluginRef& ref, const QString& filePath, const QString& vendor,
                                     const QString& category, const QString& specialGroup,
                                     bool showVendorPrefix, bool isNew)
{
  m_registry.AddExternal(ref, filePath, vendor, category, specialGroup, showVendorPrefix, isNew);
}

void TAudioEngine::RegisterQueue(TAudioQueue* queue)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  m_queues.insert(queue->GetId(), queue);
}

void TAudioEngine::UnregisterQueue(TAudioQueue* queue)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  if (m_queues.value(queue->GetId(), nullptr) == queue)
    m_queues.remove(queue->GetId());
}

TAudioQueue* TAudioEngine::FindQueue(int id)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  return m_queues.value(id, nullptr);
}

bool TAudioEngine::IsQueueRegistered(int id)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  return m_queues.contains(id);
}

bool TAudioEngine::HasQueues()
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  return !m_queues.isEmpty();
}

TAudioQueue* TAudioEngine::TakeQueue(int id)
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  return m_queues.take(id);
}

bool TAudioEngine::IsQueueFinished(int id)
{
  if (!IsStarted())
    return false;
  TScopedRelaxedCriticalSection guard(m_engineLock);
  TAudioQueue* queue = m_queues.value(id, nullptr);
  return !queue || queue->GetError() != 0;
}

bool TAudioEngine::GetQueueStatus(int id, int& status, char* text)
{
  TAudioQueue* queue = IsStarted() ? FindQueue(id) : nullptr;
  if (!queue) {
    if (text)
      std::strcpy(text, "No status available");
    return false;
  }
  return queue->GetStatus(status, text);
}

int TAudioEngine::GetMasterQueueId()
{
  TScopedRelaxedCriticalSection guard(m_engineLock);
  return m_masterQueueId;
}

int TAudioEngine::CommandToQueue(int id, int command, const TAudioQueueContext* context, int value,
                                 bool noWait)
{
  TAudioQueue* queue = nullptr;
  {
    TScopedRelaxedCriticalSection guard(m_engineLock);
    if (!IsStarted() || !(queue = m_queues.value(id, nullptr)))
      return 0;
    switch (command) {
    case kCommandStart:
      if (id == m_masterQueueId && m_masterSection) {
        m_masterSection->StartQueue(context);
        return 1;
      }
      return queue->CommandToAudioQueue(TAudioQueue::kCommandStart, context, value);
    case kCommandKill:
      if (id == m_masterQueueId)
        return 0;
      // Under the engine's lock: the engine's thread cannot delete the
      // queue meanwhile, because it takes it out of the map under this lock.
      queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
      break;
    case kCommandContext:
      queue->CommandToAudioQueue(TAudioQueue::kCommandContext, context, value);
      return 1;
    default:
      return 0;
    }
  }
  // The wait runs unlocked, so that the engine's thread can take the queue
  // out of the map when its end event arrives.
  if (!noWait)
    WaitAudioQueueAlmostKilled(id);
  return 1;
}

void TAudioEngine::WaitAudioQueueAlmostKilled(int id)
{
  const int64_t start = GetMacMilliseconds();
  while (IsQueueRegistered(id) && GetMacMilliseconds() - start < kKillWaitMs)
    PauseWhileWaiting(kWaitKilledLabel, 10);
}

void TAudioEngine::LaunchBackgroundQueue(int& id, TAbstractThreadController* controller,
                                         bool launchWithEvents, const std::vector<TQueueElementSpec>& specs,
                                         int kind, int priority, int blockSize,
                                         const TQueuePassRecord* passRecord, int typeTenCount)
{
  id = 0;
  TScopedRelaxedCriticalSection guard(m_engineLock);
  if (!IsStarted())
    return;
  TQueueDescription description{specs, kind, blockSize, this};
  auto* queue = new TAudioQueue(launchWithEvents, QStringLiteral("Background Audio Queue"), description,
                                passRecord, typeTenCount);
  if (controller)
    controller->ConnectToThread(queue);
  const bool launched = queue->LaunchAudioQueue(LogicalToSystemPriority(priority));
  int status = TAudioQueue::kStatusError;
  queue->GetStatus(status);
  if (!launched || !queue->IsLaunched() || status == TAudioQueue::kStatusError) {
    // A queue whose chain did not open is taken back: the errors were reported.
    delete queue;
    return;
  }
  id = queue->GetId();
}

void TAudioEngine::StartMasterSectionQueue(int& id, TAbstractMasterSection* masterSection,
                                           const std::vector<TQueueElementSpec>& specs, int blockSize,
                                           qint64 value1, qint64 value2)
{
  id = 0;
  TScopedRelaxedCriticalSection guard(m_engineLock);
  m_masterSection.reset(masterSection);
  if (!masterSection)
    return;
  TQueueDescription description{specs, kQueueKindMaster, blockSize, this};
  if (TAudioQueue* queue = masterSection->LaunchQueue(description, value1, value2))
    id = m_masterQueueId = queue->GetId();
}

int TAudioEngine::KillMasterSectionQueue()
{
  int masterId;
  {
    TScopedRelaxedCriticalSection guard(m_engineLock);
    if (!m_masterSection || !IsStarted())
      return 0;
    masterId = m_masterQueueId;
  }
  m_masterSection->QuitQueue();
  // Bounded: a master queue that never ends must not hang shut-down.
  const int64_t start = GetMacMilliseconds();
  while (HasQueues() && IsQueueRegistered(masterId)) {
    if (GetMacMilliseconds() - start >= kKillWaitMs) {
      qCWarning(LogAudioQueue()) << "the master section's queue" << masterId << "did not end within"
                                 << kKillWaitMs << "ms; shut-down goes on";
      break;
    }
    QThread::msleep(10);
  }
  TScopedRelaxedCriticalSection guard(m_engineLock);
  m_masterSection.reset();
  m_masterQueueId = 0;
  return 1;
}

void TAudioEngine::KillAllQueues()
{
  if (!IsStarted())
    return;
  if (m_masterSection)
    KillMasterSectionQueue();
  QList<int> ids;
  {
    TScopedRelaxedCriticalSection guard(m_engineLock);
    ids = m_queues.keys();
  }
  for (int id : ids) {
    QThread::msleep(10);
    if (id == 0)
      continue;
    TAudioQueue* queue = TakeQueue(id);
    if (!queue)
      continue;
    queue->CommandToAudioQueue(TAudioQueue::kCommandQuit);
    // Taken out of the map, the queue is no longer deleted by its end event:
    // it is deleted here once its thread ended.
    if (queue->WaitForEnd(kKillWaitMs))
      delete queue;
    else
      qCWarning(LogAudioQueue()) << "the queue" << id << "did not end within" << kKillWaitMs
                                 << "ms; left running";
  }
  Stop();
}

namespace {

// A queue is an object of the thread that launched it, which reads it
// without this engine's lock (its status, its thread's state): an ended
// queue is deleted there, once that thread takes its events, never under
// its feet from this one. Should that call never run, the program ending
// first, dropping it deletes the queue all the same.
void DeleteInItsThread(TAudioQueue* queue)
{
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || queue->thread() != application->thread()) {
    delete queue;
    return;
  }
  std::shared_ptr<TAudioQueue> ended(queue);
  QMetaObject::invokeMethod(
      application, [ended]() mutable { ended.reset(); }, Qt::QueuedConnection);
}

} // namespace

void TAudioEngine::customEvent(QEvent* event)
{
  const auto type = event->type();
  if (type != EventTypeKillAudioQueue() && type != EventTypeStopAudioQueue() &&
      type != EventTypeRearrangeAudioQueue2()) {
    TThread::customEvent(event);
    return;
  }
  const int id = static_cast<TArgEvent*>(event)->Argument().toInt();
  if (type == EventTypeKillAudioQueue()) {
    g_audioQueueStatusHook->ReportQueueStatus(id, 4, QStringLiteral("Killed"));
    TAudioQueue* queue = TakeQueue(id);
    if (!queue)
      return;
    if (queue->IsLaunchWaiting())
      queue->CancelLaunch(); // the launcher deletes it
    else
      DeleteInItsThread(queue);
    return;
  }
  TAudioQueue* queue = FindQueue(id);
  if (!queue)
    return;
  if (type == EventTypeStopAudioQueue())
    queue->CommandToAudioQueue(TAudioQueue::kCommandStop);
  else
    queue->RearrangeQueue(nullptr, TPluginRef());
}
