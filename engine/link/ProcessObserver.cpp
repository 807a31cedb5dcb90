#include "engine/link/ProcessObserver.h"

#include "engine/link/JobQueue.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace Zeltrano {

ProcessObserver::ProcessObserver()
{
  m_updateTimer.setInterval(kPumpIntervalMs);
  connect(&m_updateTimer, &QTimer::timeout, this, [this] {
    // Jobs queued while these run wait for the next tick; with none left
    // the pump rests, so that an idle program is not woken for nothing.
    Model::JobQueue& queue = Model::JobQueue::instance();
    queue.runJobs(queue.size());
    if (queue.size() == 0)
      m_updateTimer.stop();
  });
  // A job added on any thread starts the pump on this one.
  Model::JobQueue::instance().addWaker(this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!m_updateTimer.isActive())
            m_updateTimer.start();
        },
        Qt::QueuedConnection);
  });
  if (Model::JobQueue::instance().size() > 0)
    m_updateTimer.start();
}

ProcessObserver::~ProcessObserver()
{
  Model::JobQueue::instance().removeWaker(this);
  // An exit job still queued must not call into what owned the observer.
  if (m_onExit)
    *m_onExit = nullptr;
  stop();
}

bool ProcessObserver::observe(std::int64_t processId, ExitFunction onExit)
{
  stop();
  m_onExit = std::make_shared<ExitFunction>(std::move(onExit));
  m_watched = processId;
  m_descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
  if (m_descriptor < 0)
    return true;
  m_exitWatch = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
  connect(m_exitWatch.get(), &QSocketNotifier::activated, this, [this] { processEnded(); });
  return true;
}

void ProcessObserver::processEnded()
{
  // Reported once: the watch stays until stop or the next observe.
  m_exitWatch->setEnabled(false);
  const std::int64_t processId = m_watched;
  std::printf("process with pid '%u' died\n", static_cast<unsigned>(processId));
  std::fflush(stdout);
  Model::JobQueue::instance().addJob([onExit = m_onExit, processId] {
    if (*onExit)
      (*onExit)(processId);
  });
}

void ProcessObserver::stop()
{
  m_exitWatch.reset();
  if (m_descriptor >= 0)
    ::close(m_descriptor);
  m_descriptor = -1;
  m_watched = -1;
}

} // namespace Zeltrano
