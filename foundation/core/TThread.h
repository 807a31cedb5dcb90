#pragma once

#include "foundation/base/ThreadRole.h"
#include "foundation/core/TThreadEvent.h"

#include <QString>
#include <QThread>

#include <atomic>

// A number that names a thread for the whole run; never reused.
using TThreadUniqueId = int;

// The unique id of the calling thread (a TThread's own id on its thread).
TThreadUniqueId CurrentThreadUniqueId();

// A QThread whose body is the virtual MainLoop. What the body throws is caught
// and logged and leaves the thread in the failed state; it never ends the
// process. A subclass must end its body (and wait for it) in its own
// destructor, because the body may use the subclass's members; the base only
// quits an event loop and waits as a last resort.
class TThread : public QThread
{
  Q_OBJECT

public:
  explicit TThread(const QString& name = QString(), QObject* parent = nullptr);
  ~TThread() override;

  TThreadUniqueId GetUniqueId() const { return m_uniqueId; }
  // The role the body plays (foundation/base/ThreadRole.h); set before the start.
  void SetRole(EThreadRole role) { m_role = role; }

  // Starts the thread with the priority and stack size (0: the default).
  // Answers false when it already runs.
  bool SetupAndRun(QThread::Priority priority = QThread::NormalPriority, uint stackSize = 0);
  // Waits until the body began (time-out in milliseconds, -1 for none).
  virtual bool WaitStarted(int timeOutMs = TThreadEvent::kInfinite);
  // Waits until the body ended; true also for a thread that never started.
  bool WaitForEnd(int timeOutMs = TThreadEvent::kInfinite);

  bool HasStarted() const { return m_startedEvent.IsSet(); }
  bool HasEnded() const { return m_endedEvent.IsSet(); }
  // The body threw; GetFailure tells what.
  bool HasFailed() const { return m_failed.load(); }
  QString GetFailure() const;
  // MainLoop's answer (0 after a failure).
  uint GetExitCode() const { return m_exitCode.load(); }

protected:
  void run() override;
  // The thread body (on the thread). The default runs the event loop until
  // quit() and answers its return code.
  virtual uint MainLoop();

private:
  const TThreadUniqueId m_uniqueId;
  EThreadRole m_role = EThreadRole::kNone;
  TThreadEvent m_startedEvent;
  TThreadEvent m_endedEvent;
  std::atomic<bool> m_failed{false};
  std::atomic<uint> m_exitCode{0};
  QString m_failure; // written by the body before m_endedEvent is set
};
