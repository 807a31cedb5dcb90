#pragma once

#include <climits>
#include <functional>

class TAbstractMainThreadVitalMessage;

// Hands messages from any thread to the main thread, which runs them in the
// order they were posted: from its event loop, and from every main-thread wait
// of this library (TThreadEvent::Wait, TCommandThread::SendMessageTimeOut), so
// that a worker waiting for its message cannot deadlock against a main thread
// waiting for that worker. When the application object goes away, pending
// messages are run first; later ones are not run, and their senders are
// released with the state kNotExecuted.
class TMainThreadVitalMessageManager
{
public:
  // On the main thread runs the message at once; elsewhere queues it. The
  // limit is accepted for the callers' sake and ignored: the queue has no
  // bound and a vital message is never dropped. Never throws: what an
  // auto-delete message throws is logged, what another throws is kept for
  // WaitForExecution.
  static void PostOrExecute(TAbstractMainThreadVitalMessage* message, int limit = INT_MAX);

  // Runs the message on the main thread and returns once it ran: at once on
  // the main thread, else posted and waited for without a time limit. What
  // Execute threw is thrown again here. Answers false when it was not run
  // (shut-down). Not for auto-delete messages.
  static bool Execute(TAbstractMainThreadVitalMessage* message);

  // Waits until a posted message ran (time-out in milliseconds, -1 for none)
  // and throws again what its Execute threw. Answers false on time-out or
  // when the message was not run. Not for auto-delete messages, which may be
  // gone by then.
  static bool WaitForExecution(TAbstractMainThreadVitalMessage* message, int timeOutMs = -1);

  // Main thread: runs every queued message, oldest first.
  static void ExecutePendingMessages();

  // Main thread, at the end of the application: runs the procedures given
  // to CallAtShutdown, then what is queued, then refuses further messages.
  // Called when the application object is destroyed.
  static void Shutdown();
  // Main thread: a thread that posts here and may outlive the application
  // object gives the procedure that stops it and waits for its end. Shutdown
  // runs it first, while the queue still takes and runs messages, so that
  // nothing is posted to a queue that the exit takes away. Runs once.
  static void CallAtShutdown(std::function<void()> procedure);
  // Accepts messages again after Shutdown; every new application object
  // calls it.
  static void Reopen();

  // Main thread: waits until done() answers true or the time-out passes,
  // running queued messages meanwhile. Answers done() at the end. Code that
  // makes done() true must call WakeMainThreadWait afterwards.
  static bool WaitExecutingMessages(const std::function<bool()>& done, int timeOutMs);
  static void WakeMainThreadWait();

private:
  // The main loop's share: runs the message one posting stands for.
  static void ExecutePostedMessage();
  static void Run(TAbstractMainThreadVitalMessage* message);
  // Releases a message that will never run.
  static void GiveUp(TAbstractMainThreadVitalMessage* message);
  static void RethrowError(TAbstractMainThreadVitalMessage* message);

  friend class TVitalMessageQueue;
};

// Runs the procedure on the main thread: at once there, else queued while the
// caller waits for it. What the procedure throws is thrown again to the
// caller. Answers false when it could not be run (shut-down).
bool ExecuteMainThreadProc(const std::function<void()>& procedure);
