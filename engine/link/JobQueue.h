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
  // outside the lock.
  void addJob(Job job);
  void addWaker(const void* pump, std::function<void()> waker);
  void removeWaker(const void* pump);
  // Runs up to count jobs, oldest first, never under the lock. Main thread.
  void runJobs(std::size_t count);
  std::size_t size() const;

private:
  mutable std::mutex m_lock;
  std::deque<Job> m_jobs;
  std::vector<std::pair<const void*, std::function<void()>>> m_wakers;
};

} // namespace Model
