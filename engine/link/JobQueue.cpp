#include "engine/link/JobQueue.h"

namespace Model {

JobQueue& JobQueue::instance()
{
  static JobQueue queue;
  return queue;
}

void JobQueue::addJob(Job job)
{
  std::function<void()> waker;
  {
    std::lock_guard lock(m_lock);
    m_jobs.push_back(std::move(job));
    waker = m_waker;
  }
  if (waker)
    waker();
}

void JobQueue::setWaker(std::function<void()> waker)
{
  std::lock_guard lock(m_lock);
  m_waker = std::move(waker);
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
