#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

class QThreadPool;

// The thread pools a multi-tasker may run on: the process-wide one, or one
// kept for short parallel work per block (analysis of each channel), so that
// long tasks elsewhere cannot delay it.
enum EThreadPool
{
  kNoThreadPool = -1, // for users that then do all the work themselves
  kGlobalThreadPool = 0,
  kDedicatedThreadPool = 1
};

// One unit of parallel work; the caller sets its arguments before each run.
class TMultiTask
{
public:
  virtual ~TMultiTask() = default;
  // On a pool thread. What it throws is logged, never passed on.
  virtual void Run() = 0;
};

// Runs prepared tasks, one per index, in parallel on a thread pool, and waits
// for all of them. When disabled (one processor) PrepareTask answers null and
// the caller does the work itself.
class TMultiTasker
{
public:
  explicit TMultiTasker(int pool = kGlobalThreadPool);
  // Waits for tasks still running.
  ~TMultiTasker();
  TMultiTasker(const TMultiTasker&) = delete;
  TMultiTasker& operator=(const TMultiTasker&) = delete;

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // The number of tasks meant to run at once; the pool keeps at least as
  // many threads.
  void SetMaxParallelTasks(int count);

  void RegisterTask(int index, std::unique_ptr<TMultiTask> task);
  // Whether a task is registered under the index (enabled or not).
  bool HasTask(int index) const;
  // The task registered under the index when this multi-tasker will run it.
  TMultiTask* PrepareTask(int index);
  // Starts the prepared task on the pool.
  void RunTask(int index);
  // Waits for every task started; answers false when one of them threw.
  bool WaitForAll();

private:
  QThreadPool* m_pool;
  bool m_enabled;
  std::map<int, std::unique_ptr<TMultiTask>> m_tasks;
  std::mutex m_mutex;
  std::condition_variable m_finished;
  int m_running = 0;
  bool m_failed = false;
};
