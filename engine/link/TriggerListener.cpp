/*
 * Carries a trigger from one process to the listeners in others through named semaphores and mark
 * files. A started listener opens a semaphore under a name of its own and leaves a file of that
 * name in the trigger folder; a post lists those files and posts the semaphore each one names. The
 * listener thread waits in bounded turns and runs the callback itself, so the callback must do no
 * work that belongs to another thread.
 */
#include "engine/link/TriggerListener.h"

#include "foundation/core/PrivateFolders.h"

#include <QDir>
#include <QFile>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A listener's name: the trigger's, then this mark, its process and its number.
constexpr char kListenerMark[] = ".listener-";

// Tells the listeners of one process apart: the second one started in process 4000 on the trigger
// "a" is named "a.listener-4000-2".
std::atomic<int> s_listeners{0};

QString TriggerFolder()
{
  return EnsurePrivateSubfolder(PrivateRuntimeFolder(), {"Vantorell", "Triggers"});
}

// The process of a listener of the trigger, 0 when the name is none's.
pid_t ListenerProcess(const QByteArray& triggerName, const QByteArray& listenerName)
{
  const QByteArray start = triggerName + kListenerMark;
  if (!listenerName.startsWith(start))
    return 0;
  const QList<QByteArray> parts = listenerName.mid(start.size()).split('-');
  bool numeric = false;
  const int process = parts.size() == 2 ? parts[0].toInt(&numeric) : 0;
  // Only a positive number passes, since kill takes zero and negative ones as process groups.
  return numeric && process > 0 ? process : 0;
}

} // namespace

namespace Remote::Trigger {

Thread::~Thread()
{
  stop();
}

bool Thread::start(const QByteArray& triggerName, Callback callback)
{
  if (m_running)
    return false;
  const QString folder = TriggerFolder();
  const QByteArray listenerName =
      triggerName + kListenerMark + QByteArray::number(::getpid()) + '-' + QByteArray::number(++s_listeners);
  m_semaphore = std::make_unique<IPC::NamedSemaphore>();
  QFile mark(folder + '/' + QFile::decodeName(listenerName));
  // The semaphore is opened before the mark is written, so that whoever finds the mark can find a
  // semaphore to post.
  if (folder.isEmpty() || m_semaphore->open(listenerName, true) != 0 || !mark.open(QIODevice::WriteOnly)) {
    m_semaphore.reset();
    return false;
  }
  mark.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  m_markPath = mark.fileName();
  m_listenerName = listenerName;
  m_triggerName = triggerName;
  m_callback = std::move(callback);
  m_waking = false;
  m_running = true;
  // Started last, because the new thread reads these members without a lock and would end at once
  // were m_running still false.
  m_thread = std::thread([this] { run(); });
  return true;
}

// Must not be called from the callback, as the thread would then join itself.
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
  // The mark goes before the semaphore is released, so a post that lists the folder from now on no
  // longer looks for this listener.
  QFile::remove(m_markPath);
  m_semaphore.reset();
  m_listenerName.clear();
  return posted;
}

void Thread::run()
{
  // Linux takes at most 15 characters and a closing zero here, which this name just fills.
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

QList<QByteArray> TriggerListenersOf(const QByteArray& triggerName)
{
  const QString folder = TriggerFolder();
  if (folder.isEmpty() || triggerName.isEmpty() || triggerName.contains('/'))
    return {};
  QList<QByteArray> listeners;
  const QStringList marks = QDir(folder).entryList({QFile::decodeName(triggerName + kListenerMark) + '*'},
                                                   QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& mark : marks) {
    const QByteArray name = QFile::encodeName(mark);
    // A "*" or "?" in the trigger's name would widen the pattern above, so each name found is
    // checked again literally.
    if (ListenerProcess(triggerName, name) > 0)
      listeners << name;
  }
  return listeners;
}

void PostServiceTrigger(const QByteArray& triggerName)
{
  // A peer that listens on the trigger's own name, as one program alone does.
  IPC::NamedSemaphore plain;
  if (plain.open(triggerName, false) == 0)
    plain.post();
  for (const QByteArray& listener : TriggerListenersOf(triggerName)) {
    // Signal 0 delivers nothing and only asks whether the process exists. EPERM would mean that it
    // does, so only ESRCH counts as gone.
    if (::kill(ListenerProcess(triggerName, listener), 0) != 0 && errno == ESRCH) {
      // Its process ended without taking its mark and semaphore away.
      QFile::remove(TriggerFolder() + '/' + QFile::decodeName(listener));
      sem_unlink(IPC::NamedSemaphore::SystemName(listener).constData());
      continue;
    }
    IPC::NamedSemaphore semaphore;
    if (semaphore.open(listener, false) == 0)
      semaphore.post();
  }
}
