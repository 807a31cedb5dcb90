#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Model {

// The process-wide queue of work that other threads hand to the main
// thread; the pump of the process observer runs it.
class JobQueue
{
public:
  using Job = std::function<void()>;

  static JobQueue& instance();

  // Any thread. The waker of the pump that came last (each pump adds its
  // own and takes it away when it goes) is called after each job is added,
  // under the wakers' lock but not the jobs', so a waker may not add jobs.
  void addJob(Job job);
  void addWaker(const void* pump, std::function<void()> waker);
  // Once it returns, the pump's waker is not running and never runs again,
  // so the pump may go.
  void removeWaker(const void* pump);
  // Runs up to count jobs, oldest first, never under the lock. Main thread.
  void runJobs(std::size_t count);
  std::size_t size() const;

private:
  mutable std::mutex m_lock;
  std::deque<Job> m_jobs;
  // Apart from the jobs' lock: a waker posts to its pump's thread, which
  // may be taking jobs at that moment.
  std::mutex m_wakerLock;
  std::vector<std::pair<const void*, std::function<void()>>> m_wakers;
};

} // namespace Model
