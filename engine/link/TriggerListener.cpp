#include "engine/link/TriggerListener.h"

#include <pthread.h>

namespace Remote::Trigger {

Thread::~Thread()
{
  stop();
}

bool Thread::start(const QByteArray& triggerName, Callback callback)
{
  if (m_running)
    return false;
  m_semaphore = std::make_unique<IPC::NamedSemaphore>();
  if (m_semaphore->open(triggerName, true) != 0) {
    m_semaphore.reset();
    return false;
  }
  m_triggerName = triggerName;
  m_callback = std::move(callback);
  m_waking = false;
  m_running = true;
  m_thread = std::thread([this] { run(); });
  return true;
}

bool Thread::stop()
{
  if (!m_running.exchange(false)) {
    if (m_thread.joinable())
      m_thread.join();
    return false;
  }
  m_waking = true;
  const bool posted = m_semaphore->post();
  // Joined however the post went: the thread's bounded waits see the stop.
  m_thread.join();
  m_semaphore.reset();
  return posted;
}

void Thread::run()
{
  pthread_setname_np(pthread_self(), "triggerlistener");
  while (m_running) {
    const auto waited = m_semaphore->wait(kStopCheckMs);
    if (waited == IPC::NamedSemaphore::EWait::kFailed)
      return;
    if (waited == IPC::NamedSemaphore::EWait::kTimedOut)
      continue;
    if (!m_running)
      return;
    if (!m_waking)
      m_callback(m_triggerName.constData());
    m_waking = false;
  }
}

} // namespace Remote::Trigger

void StartTriggerListener(TriggerListenerSlot& slot, const QByteArray& triggerName,
                          Remote::Trigger::Thread::Callback callback)
{
  ResetTriggerListener(slot);
  slot = std::make_unique<Remote::Trigger::Thread>();
  slot->start(triggerName, std::move(callback));
}

void ResetTriggerListener(TriggerListenerSlot& slot)
{
  if (slot && slot->isRunning())
    slot->stop();
  slot.reset();
}

bool StopTriggerListener(TriggerListenerSlot& slot)
{
  return slot && slot->isRunning() && slot->stop();
}

void PostServiceTrigger(const QByteArray& triggerName)
{
  IPC::NamedSemaphore semaphore;
  if (semaphore.open(triggerName, false) == 0)
    semaphore.post();
}
