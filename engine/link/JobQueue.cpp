#include "engine/link/JobQueue.h"

namespace Model {

JobQueue& JobQueue::instance()
{
  // Never destroyed: the pumps that hold a waker in it may go after the
  // statics of this file at the program's exit.
  static JobQueue* const queue = new JobQueue;
  return *queue;
}

void JobQueue::addJob(Job job)
{
  {
    std::lock_guard lock(m_lock);
    m_jobs.push_back(std::move(job));
  }
  // Called under the lock that removal takes: a pump that is going waits
  // for a waker that already runs, and is not woken after it went.
  std::lock_guard wake(m_wakerLock);
  if (!m_wakers.empty())
    m_wakers.back().second();
}

void JobQueue::addWaker(const void* pump, std::function<void()> waker)
{
  std::lock_guard lock(m_wakerLock);
  m_wakers.emplace_back(pump, std::move(waker));
}

void JobQueue::removeWaker(const void* pump)
{
  std::lock_guard lock(m_wakerLock);
  std::erase_if(m_wakers, [pump](const auto& entry) { return entry.first == pump; });
}

void JobQueue::runJobs(std::size_t count)
{
  for (std::size_t i = 0; i < count; ++i) {
    Job job;
    {
      std::lock_guard lock(m_lock);
      if (m_jobs.empty())
        return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}

std::size_t JobQueue::size() const
{
  std::lock_guard lock(m_lock);
  return m_jobs.size();
}

} // namespace Model
