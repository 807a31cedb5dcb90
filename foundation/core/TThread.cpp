/*
 * Runs a virtual body on a QThread and reports its course through two manual-reset events.
 * SetupAndRun clears the state of the previous run, then run() sets the started event, calls
 * MainLoop behind GuardedCall, stores the outcome and sets the ended event last.
 */
#include "foundation/core/TThread.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/LogicalToSystemPriority.h"
#include "foundation/core/ThreadLog.h"

namespace {

std::atomic<TThreadUniqueId> g_nextUniqueId{1};
thread_local TThreadUniqueId t_uniqueId = 0;

TThreadUniqueId NewUniqueId()
{
  return g_nextUniqueId.fetch_add(1);
}

// How long the destructor waits before it says that a body does not end.
constexpr unsigned long kDestroyWarnMs = 5000;

} // namespace

TThreadUniqueId CurrentThreadUniqueId()
{
  // 0 means no id yet, as the counter starts at 1. A thread that is not a TThread draws its number
  // on its first call here.
  if (t_uniqueId == 0)
    t_uniqueId = NewUniqueId();
  return t_uniqueId;
}

TThread::TThread(const QString& name, QObject* parent) : QThread(parent), m_uniqueId(NewUniqueId())
{
  if (!name.isEmpty())
    setObjectName(name);
}

TThread::~TThread()
{
  if (isRunning()) {
    quit();
    // Qt aborts when a running QThread is destroyed, so the second wait has no limit.
    if (!wait(kDestroyWarnMs)) {
      qCWarning(lcZoduThreads) << "thread" << objectName() << "still runs while it is destroyed; waiting";
      wait();
    }
  }
}

bool TThread::SetupAndRun(QThread::Priority priority, uint stackSize)
{
  if (isRunning())
    return false;
  // Reset before start(): afterwards, it could wipe out the Set() of a body that is already
  // running.
  m_startedEvent.Reset();
  m_endedEvent.Reset();
  m_failed.store(false);
  if (stackSize)
    setStackSize(stackSize);
  start(priority);
  return true;
}

bool TThread::WaitStarted(int timeOutMs)
{
  return m_startedEvent.Wait(timeOutMs);
}

bool TThread::WaitForEnd(int timeOutMs)
{
  if (!isRunning() && !HasStarted())
    return true;
  if (!m_endedEvent.Wait(timeOutMs))
    return false;
  wait(); // the body has returned; only the thread's own exit is left
  return true;
}

QString TThread::GetFailure() const
{
  return HasEnded() ? m_failure : QString();
}

void TThread::run()
{
  t_uniqueId = m_uniqueId;
  TakeThreadRole(m_role);
  if (priority() == QThread::TimeCriticalPriority)
    TryRealTimeScheduling(); // silently stays time-shared when not permitted
  m_startedEvent.Set();
  // Stays 0 when MainLoop throws, because the assignment is then never reached.
  uint code = 0;
  const TStatus ended =
      GuardedCall(QStringLiteral("thread %1").arg(objectName()), [&] { code = MainLoop(); });
  if (!ended) {
    m_failure = ended.Error().text;
    m_failed.store(true);
  }
  m_exitCode.store(code);
  // Set after the outcome is stored: GetFailure reads the plain m_failure only once this event is
  // set.
  m_endedEvent.Set();
}

uint TThread::MainLoop()
{
  return static_cast<uint>(exec());
}
