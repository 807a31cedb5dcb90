/*
 * Passes work to a thread with an event loop and lets the sender wait for the answer. RunTimeOut
 * lists a command as pending and posts it to the receiver object, which lives on the thread, so
 * that Handle runs there. The command's atomic state settles whether the thread takes it up or it
 * is withdrawn, and its event wakes the sender. StartThread has to come first, as nothing is
 * accepted before it.
 */
#include "foundation/core/TCommandThread.h"

#include "foundation/core/GuardedCall.h"
#include "foundation/core/ThreadLog.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

struct TCommandThread::TCommand
{
  enum EState
  {
    kQueued,
    kRunning,
    kDone,
    kWithdrawn
  };

  QString m_name;
  std::function<qintptr()> m_work;
  qintptr m_answer = 0;
  bool m_handled = false; // the handler returned normally
  std::atomic<int> m_state{kQueued};
  TThreadEvent m_done;
};

TCommandThread::TCommandThread(const QString& name, QObject* parent)
    : TThread(name, parent), m_receiver(std::make_unique<QObject>())
{
  // Queued calls are delivered on the thread an object lives on. The receiver has no parent, since
  // an object with one cannot be moved.
  m_receiver->moveToThread(this);
}

TCommandThread::~TCommandThread()
{
  StopThread();
}

bool TCommandThread::StartThread(QThread::Priority priority)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_accepting)
      return false;
    m_accepting = true;
  }
  return SetupAndRun(priority);
}

void TCommandThread::StopThread()
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accepting = false;
  }
  if (isRunning()) {
    quit();
    WaitForEnd();
  }
}

uint TCommandThread::MainLoop()
{
  const int code = exec();
  std::list<std::shared_ptr<TCommand>> dropped;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the same lock as the swap, so no command can join the list after it was emptied
    // and leave its sender waiting.
    m_accepting = false;
    dropped.swap(m_pending);
  }
  for (const std::shared_ptr<TCommand>& command : dropped) {
    int queued = TCommand::kQueued;
    if (command->m_state.compare_exchange_strong(queued, TCommand::kWithdrawn))
      command->m_done.Set();
  }
  return static_cast<uint>(code);
}

void TCommandThread::Handle(const std::shared_ptr<TCommand>& command)
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.remove(command);
  }
  int queued = TCommand::kQueued;
  // The exchange succeeds for one side only, so a withdrawn command cannot start.
  if (!command->m_state.compare_exchange_strong(queued, TCommand::kRunning))
    return; // withdrawn by a sender that gave up
  const QString place = QStringLiteral("command thread %1 %2").arg(objectName(), command->m_name);
  // A command that threw stays unhandled: its sender gets no answer.
  const TStatus handled = GuardedCall(place, [&] { command->m_answer = command->m_work(); });
  command->m_handled = handled.IsOk();
  // Stored before the event is set, because the woken sender reads the state.
  command->m_state.store(TCommand::kDone);
  command->m_done.Set();
}

qintptr TCommandThread::HandleMessage(uint, quintptr, qintptr)
{
  return 1;
}

bool TCommandThread::SendMessageTimeOut(uint message, quintptr code, qintptr argument, int timeOutMs,
                                        qintptr* answer)
{
  return RunTimeOut(
      QStringLiteral("message %1 code %2").arg(message).arg(code),
      [this, message, code, argument] { return HandleMessage(message, code, argument); }, timeOutMs, answer);
}

bool TCommandThread::RunTimeOut(const QString& name, std::function<qintptr()> work, int timeOutMs,
                                qintptr* answer)
{
  auto command = std::make_shared<TCommand>();
  command->m_name = name;
  command->m_work = std::move(work);

  // Waiting here for its own event loop would block the thread forever.
  if (QThread::currentThread() == this) {
    Handle(command);
  } else {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_accepting || !isRunning())
        return false;
      // Listed before it is posted: if the loop ends in between, MainLoop still finds the command
      // and wakes the sender.
      m_pending.push_back(command);
    }
    QMetaObject::invokeMethod(
        m_receiver.get(), [this, command] { Handle(command); }, Qt::QueuedConnection);

    if (!command->m_done.Wait(timeOutMs)) {
      int queued = TCommand::kQueued;
      if (command->m_state.compare_exchange_strong(queued, TCommand::kWithdrawn)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.remove(command);
        return false;
      }
      qCWarning(lcZoduThreads) << "command thread" << objectName() << name << "overran its" << timeOutMs
                               << "ms; waiting for its end";
      command->m_done.Wait();
      return false;
    }
  }
  // The wake-up may also come from MainLoop having withdrawn the command.
  if (command->m_state.load() != TCommand::kDone || !command->m_handled)
    return false;
  if (answer)
    *answer = command->m_answer;
  return true;
}
