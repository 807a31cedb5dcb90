#include "foundation/core/TMainThreadVitalMessageManager.h"

#include "foundation/base/ThreadRole.h"
#include "foundation/core/IsMainThread.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/ThreadLog.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

namespace {

// Set when the queue went with the program's static objects: an application
// object that outlives it (one kept in a static of its own) must not touch it
// when it ends.
std::atomic<bool> g_queueGone{false};

} // namespace

class TVitalMessageQueue
{
public:
  ~TVitalMessageQueue()
  {
    // Program end without an application object: nothing runs them any more.
    for (TAbstractMainThreadVitalMessage* message : m_queue)
      TMainThreadVitalMessageManager::GiveUp(message);
    g_queueGone = true;
  }

  std::mutex m_mutex;
  // Wakes a main-thread wait for a new message or a changed condition.
  std::condition_variable m_wake;
  std::deque<TAbstractMainThreadVitalMessage*> m_queue;
  bool m_closed = false;
  // Queued calls to ExecutePostedMessage not yet delivered: each stands for
  // one message, so that messages keep their place among the other events
  // posted to the main thread.
  int m_postedCalls = 0;
  std::atomic<int> m_mainWaits{0};
  // What stops the posting threads before the queue closes (main thread).
  std::vector<std::function<void()>> m_shutdownProcedures;
};

namespace {

TVitalMessageQueue& QueueObject()
{
  static TVitalMessageQueue queue;
  return queue;
}

void ShutdownAtApplicationEnd()
{
  if (!g_queueGone)
    TMainThreadVitalMessageManager::Shutdown();
}

// Every application object, also one made after an earlier one ended (as a
// test process does), opens the queue and closes it when it goes. Qt calls
// the start-up routines at each construction, an end routine only once.
void AttachToApplication()
{
  {
    TVitalMessageQueue& queue = QueueObject();
    std::lock_guard<std::mutex> lock(queue.m_mutex);
    queue.m_closed = false;
  }
  qAddPostRoutine(ShutdownAtApplicationEnd);
}

TVitalMessageQueue& Queue()
{
  // Runs AttachToApplication at once when an application object exists.
  static const bool attached = [] {
    qAddPreRoutine(AttachToApplication);
    return true;
  }();
  Q_UNUSED(attached);
  return QueueObject();
}

// Takes the oldest queued message, or null.
TAbstractMainThreadVitalMessage* TakeNext()
{
  TVitalMessageQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.m_mutex);
  if (queue.m_queue.empty())
    return nullptr;
  TAbstractMainThreadVitalMessage* message = queue.m_queue.front();
  queue.m_queue.pop_front();
  return message;
}

} // namespace

void TMainThreadVitalMessageManager::Run(TAbstractMainThreadVitalMessage* message)
{
  try {
    message->Execute();
  } catch (const std::exception& e) {
    if (message->IsAutoDelete())
      qCWarning(lcZoduThreads) << "a main-thread message threw:" << e.what();
    else
      message->m_error = std::current_exception();
  } catch (...) {
    if (message->IsAutoDelete())
      qCWarning(lcZoduThreads) << "a main-thread message threw an unknown exception";
    else
      message->m_error = std::current_exception();
  }
  message->m_state.store(TAbstractMainThreadVitalMessage::kExecuted);
  if (message->IsAutoDelete())
    delete message;
  else
    message->m_done.Set(); // the sender may delete the message from here on
}

void TMainThreadVitalMessageManager::GiveUp(TAbstractMainThreadVitalMessage* message)
{
  message->m_state.store(TAbstractMainThreadVitalMessage::kNotExecuted);
  if (message->IsAutoDelete())
    delete message;
  else
    message->m_done.Set();
}

void TMainThreadVitalMessageManager::RethrowError(TAbstractMainThreadVitalMessage* message)
{
  if (message->m_error) {
    std::exception_ptr error = message->m_error;
    message->m_error = nullptr;
    std::rethrow_exception(error);
  }
}

void TMainThreadVitalMessageManager::PostOrExecute(TAbstractMainThreadVitalMessage* message, int /*limit*/)
{
  if (!message)
    return;
  TVitalMessageQueue& queue = Queue();
  QCoreApplication* app = QCoreApplication::instance();

  if (IsMainThread()) {
    bool closed;
    {
      std::lock_guard<std::mutex> lock(queue.m_mutex);
      closed = queue.m_closed;
    }
    if (closed)
      GiveUp(message);
    else
      Run(message);
    return;
  }

  bool postCall = false;
  {
    std::lock_guard<std::mutex> lock(queue.m_mutex);
    if (!queue.m_closed) {
      queue.m_queue.push_back(message);
      message = nullptr;
      postCall = app != nullptr;
      if (postCall)
        ++queue.m_postedCalls;
    }
    queue.m_wake.notify_all();
  }
  if (message) {
    GiveUp(message);
    return;
  }
  if (postCall)
    QMetaObject::invokeMethod(app, &TMainThreadVitalMessageManager::ExecutePostedMessage,
                              Qt::QueuedConnection);
}

void TMainThreadVitalMessageManager::ExecutePostedMessage()
{
  TVitalMessageQueue& queue = Queue();
  {
    std::lock_guard<std::mutex> lock(queue.m_mutex);
    if (queue.m_postedCalls > 0)
      --queue.m_postedCalls;
  }
  // Runs this call's message unless a main-thread wait ran it already, and
  // any that were queued before the application object existed.
  for (;;) {
    TAbstractMainThreadVitalMessage* message = nullptr;
    {
      std::lock_guard<std::mutex> lock(queue.m_mutex);
      if (static_cast<int>(queue.m_queue.size()) <= queue.m_postedCalls)
        return;
      message = queue.m_queue.front();
      queue.m_queue.pop_front();
    }
    Run(message);
  }
}

bool TMainThreadVitalMessageManager::Execute(TAbstractMainThreadVitalMessage* message)
{
  if (!message)
    return false;
  if (message->IsAutoDelete()) {
    // It may be gone as soon as it ran: nothing to wait on or to read.
    qCWarning(lcZoduThreads) << "an auto-delete main-thread message cannot be executed synchronously; posted";
    PostOrExecute(message);
    return false;
  }
  if (!IsMainThread()) {
    PostOrExecute(message);
    return WaitForExecution(message);
  }
  PostOrExecute(message);
  if (message->GetState() != TAbstractMainThreadVitalMessage::kExecuted)
    return false;
  RethrowError(message);
  return true;
}

bool TMainThreadVitalMessageManager::WaitForExecution(TAbstractMainThreadVitalMessage* message, int timeOutMs)
{
  if (!message)
    return false;
  if (!message->m_done.Wait(timeOutMs))
    return false;
  if (message->GetState() != TAbstractMainThreadVitalMessage::kExecuted)
    return false;
  RethrowError(message);
  return true;
}

void TMainThreadVitalMessageManager::ExecutePendingMessages()
{
  AssertThreadRole(EThreadRole::kMain);
  // One at a time, so that a message that waits (and so runs messages
  // itself) keeps the posting order.
  while (TAbstractMainThreadVitalMessage* message = TakeNext())
    Run(message);
}

void TMainThreadVitalMessageManager::Shutdown()
{
  AssertThreadRole(EThreadRole::kMain);
  // The posting threads stop first; their last messages still run below.
  std::vector<std::function<void()>> procedures;
  procedures.swap(Queue().m_shutdownProcedures);
  for (const std::function<void()>& procedure : procedures)
    procedure();
  ExecutePendingMessages();
  TVitalMessageQueue& queue = Queue();
  std::deque<TAbstractMainThreadVitalMessage*> late;
  {
    std::lock_guard<std::mutex> lock(queue.m_mutex);
    queue.m_closed = true;
    queue.m_postedCalls = 0;  // they go with the application object
    late.swap(queue.m_queue); // posted while the last ones ran
  }
  for (TAbstractMainThreadVitalMessage* message : late)
    GiveUp(message);
}

void TMainThreadVitalMessageManager::CallAtShutdown(std::function<void()> procedure)
{
  AssertThreadRole(EThreadRole::kMain);
  Queue().m_shutdownProcedures.push_back(std::move(procedure));
}

void TMainThreadVitalMessageManager::Reopen()
{
  TVitalMessageQueue& queue = Queue();
  std::lock_guard<std::mutex> lock(queue.m_mutex);
  queue.m_closed = false;
}

bool TMainThreadVitalMessageManager::WaitExecutingMessages(const std::function<bool()>& done, int timeOutMs)
{
  AssertThreadRole(EThreadRole::kMain);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeOutMs < 0 ? 0 : timeOutMs);
  TVitalMessageQueue& queue = Queue();
  ++queue.m_mainWaits;
  struct TLeave
  {
    TVitalMessageQueue& m_queue;
    ~TLeave() { --m_queue.m_mainWaits; }
  } leave{queue};

  for (;;) {
    ExecutePendingMessages();
    std::unique_lock<std::mutex> lock(queue.m_mutex);
    if (done())
      return true;
    if (!queue.m_queue.empty())
      continue;
    if (timeOutMs < 0) {
      queue.m_wake.wait(lock);
    } else if (queue.m_wake.wait_until(lock, deadline) == std::cv_status::timeout) {
      lock.unlock();
      ExecutePendingMessages();
      return done();
    }
  }
}

void TMainThreadVitalMessageManager::WakeMainThreadWait()
{
  TVitalMessageQueue& queue = Queue();
  if (queue.m_mainWaits.load() == 0)
    return;
  std::lock_guard<std::mutex> lock(queue.m_mutex);
  queue.m_wake.notify_all();
}

namespace {

class TProcedureMessage : public TAbstractMainThreadVitalMessage
{
public:
  explicit TProcedureMessage(const std::function<void()>& procedure)
      : TAbstractMainThreadVitalMessage(false), m_procedure(procedure)
  {
  }
  void Execute() override { m_procedure(); }

private:
  const std::function<void()>& m_procedure;
};

} // namespace

bool ExecuteMainThreadProc(const std::function<void()>& procedure)
{
  if (IsMainThread()) {
    procedure();
    return true;
  }
  TProcedureMessage message(procedure);
  return TMainThreadVitalMessageManager::Execute(&message);
}
