#pragma once

#include "engine/link/NamedSemaphore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Remote::Trigger {

// A thread blocked on a named semaphore that calls its callback with the
// trigger's name on each post another process makes. Every listener waits
// on a semaphore of its own and leaves a mark in the user's private trigger
// folder, through which a post finds every listener of its trigger: two
// programs that listen for one trigger both hear it, and one that goes
// never takes the other's semaphore with it.
class Thread
{
public:
  using Callback = std::function<void(const char* triggerName)>;
  // How long a wait lasts before the thread looks whether it must stop: a
  // stop ends the thread even when the wake-up post is lost.
  static constexpr int kStopCheckMs = 5000;

  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

  // False when it runs already or the semaphore cannot be made.
  bool start(const QByteArray& triggerName, Callback callback);
  // Wakes the thread and joins it; false when it did not run.
  bool stop();
  bool isRunning() const { return m_running; }
  // The name of this listener's own semaphore while it runs.
  const QByteArray& listenerName() const { return m_listenerName; }

private:
  // On the listener thread.
  void run();

  std::unique_ptr<IPC::NamedSemaphore> m_semaphore;
  Callback m_callback;
  QByteArray m_triggerName;
  QByteArray m_listenerName;
  QString m_markPath;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_waking{false};
  std::thread m_thread;
};

} // namespace Remote::Trigger

// The slot in which an owner keeps its one listener.
using TriggerListenerSlot = std::unique_ptr<Remote::Trigger::Thread>;

// Replaces the slot's listener by a new one on the trigger; the slot holds a
// listener that does not run when its semaphore cannot be made.
void StartTriggerListener(TriggerListenerSlot& slot, const QByteArray& triggerName,
                          Remote::Trigger::Thread::Callback callback);
// Stops and destroys the slot's listener.
void ResetTriggerListener(TriggerListenerSlot& slot);
// False when the slot is empty or its listener does not run.
bool StopTriggerListener(TriggerListenerSlot& slot);
// Posts the trigger once to every listener that waits on it; nothing when
// none does. The marks and semaphores of listeners whose process is gone
// are removed on the way.
void PostServiceTrigger(const QByteArray& triggerName);
// The names of the semaphores of the trigger's listeners, as their marks list them.
QList<QByteArray> TriggerListenersOf(const QByteArray& triggerName);
