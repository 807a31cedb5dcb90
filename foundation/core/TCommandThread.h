#pragma once

#include "foundation/core/TThread.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <list>
#include <memory>
#include <mutex>

class QObject;

// A thread with its own event loop that carries out messages one at a time,
// each a piece of work (RunTimeOut) or a numbered message for the virtual
// HandleMessage. A sender waits for the answer with a
// time-out; on the main thread the wait keeps running main-thread messages
// (not user input).
//
// A message that timed out before the thread took it up is withdrawn and never
// handled, so its argument is still the sender's. One that was already being
// handled is waited for to its end (the overrun is logged), because its
// argument may point into the sender's memory; the send still answers false.
//
// A subclass calls StopThread in its own destructor, so that no message is
// being handled while its members are destroyed.
class TCommandThread : public TThread
{
  Q_OBJECT

public:
  explicit TCommandThread(const QString& name = QString(), QObject* parent = nullptr);
  ~TCommandThread() override;

  bool StartThread(QThread::Priority priority = QThread::NormalPriority);
  // Ends the event loop and waits for the thread; messages not yet handled
  // are dropped and their senders answered false.
  void StopThread();

  // Sends a message to the thread and waits at most timeOutMs (-1: no limit)
  // for it to be handled. Answers true when it was handled in time, with the
  // handler's answer in *answer. Called on the command thread itself, the
  // message is handled at once.
  bool SendMessageTimeOut(uint message, quintptr code, qintptr argument, int timeOutMs,
                          qintptr* answer = nullptr);
  // The work runs on the thread as a message is handled, in the same order
  // and under the same time-out; what it refers to stays the sender's. The
  // name tells it apart in the log.
  bool RunTimeOut(const QString& name, std::function<qintptr()> work, int timeOutMs,
                  qintptr* answer = nullptr);

protected:
  // On the command thread. What it throws is logged and the send answers false.
  virtual qintptr HandleMessage(uint message, quintptr code, qintptr argument);

private:
  struct TCommand;
  void Handle(const std::shared_ptr<TCommand>& command);
  uint MainLoop() override;

  std::unique_ptr<QObject> m_receiver; // lives on the command thread
  std::mutex m_mutex;
  std::list<std::shared_ptr<TCommand>> m_pending;
  bool m_accepting = false;
};
