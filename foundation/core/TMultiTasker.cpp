/*
 * Runs registered tasks on a Qt thread pool and tracks them with a count of those in flight.
 * RunTask raises the count, the pool thread lowers it when the task ends, and WaitForAll sleeps
 * until it is zero. The count and the failure flag are guarded by m_mutex; the task map is not.
 */
#include "foundation/core/TMultiTasker.h"

#include "foundation/core/GuardedCall.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

QThreadPool& DedicatedPool()
{
  static QThreadPool pool;
  return pool;
}

} // namespace

TMultiTasker::TMultiTasker(int pool)
    : m_pool(pool == kDedicatedThreadPool ? &DedicatedPool() : QThreadPool::globalInstance()),
      m_enabled(QThread::idealThreadCount() > 1)
{
}

TMultiTasker::~TMultiTasker()
{
  WaitForAll();
}

void TMultiTasker::SetMaxParallelTasks(int count)
{
  // Only raises the limit, as other users share the pool: with 8 threads, a count of 4 changes
  // nothing.
  if (count > m_pool->maxThreadCount())
    m_pool->setMaxThreadCount(count);
}

void TMultiTasker::RegisterTask(int index, std::unique_ptr<TMultiTask> task)
{
  WaitForAll(); // never replace a task that runs
  m_tasks[index] = std::move(task);
}

bool TMultiTasker::HasTask(int index) const
{
  const auto it = m_tasks.find(index);
  return it != m_tasks.end() && it->second;
}

TMultiTask* TMultiTasker::PrepareTask(int index)
{
  if (!m_enabled)
    return nullptr;
  const auto it = m_tasks.find(index);
  return it == m_tasks.end() ? nullptr : it->second.get();
}

void TMultiTasker::RunTask(int index)
{
  TMultiTask* task = PrepareTask(index);
  if (!task)
    return;
  {
    // Counted before the start, so that WaitForAll cannot see zero while the task is still queued.
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_running;
  }
  m_pool->start(QRunnable::create([this, task] {
    const bool failed = !GuardedCall("a parallel task", [task] { task->Run(); }).IsOk();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = m_failed || failed;
    --m_running;
    m_finished.notify_all(); // under the lock: the waiter may destroy this object at once
  }));
}

bool TMultiTasker::WaitForAll()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  m_finished.wait(lock, [this] { return m_running == 0; });
  const bool ok = !m_failed;
  // Cleared so that the next batch reports only its own failures.
  m_failed = false;
  return ok;
}
