#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Model {

// The process-wide queue of work that other threads hand to the main
// thread; the pump of the process observer runs it.
class JobQueue
{
public:
  using Job = std::function<void()>;

  static JobQueue& instance();

  // Any thread. The waker (set by the one who pumps the queue) is called
  // after each job is added, outside the lock.
  void addJob(Job job);
  void setWaker(std::function<void()> waker);
  // Runs up to count jobs, oldest first, never under the lock. Main thread.
  void runJobs(std::size_t count);
  std::size_t size() const;

private:
  mutable std::mutex m_lock;
  std::deque<Job> m_jobs;
  std::function<void()> m_waker;
};

} // namespace Model
