#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace Zeltrano {

// Watches one process for its end, through a process descriptor on the
// main thread's event loop, and pumps the job queue every 120 ms while it
// holds jobs. An exit is
// handed on as a job, so it is reported after the work queued before it.
class ProcessObserver : public QObject
{
public:
  static constexpr int kPumpIntervalMs = 120;
  using ExitFunction = std::function<void(std::int64_t processId)>;

  ProcessObserver();
  ~ProcessObserver() override;

  // Ends a previous watch; a process that cannot be watched is never reported.
  bool observe(std::int64_t processId, ExitFunction onExit);
  void stop();
  std::int64_t watchedProcess() const { return m_watched; }

private:
  void processEnded();

  std::unique_ptr<QSocketNotifier> m_exitWatch;
  int m_descriptor = -1;
  // Shared with the queued exit job, which may run after a later watch began.
  std::shared_ptr<ExitFunction> m_onExit;
  std::int64_t m_watched = -1;
  QTimer m_updateTimer;
};

} // namespace Zeltrano
