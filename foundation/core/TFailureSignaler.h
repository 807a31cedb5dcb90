#pragma once
// The failures that a worker thread meets while no command waits for them.
// The thread reports its error; the signaler emits it on the main thread,
// where the command layer connects to show it. With nothing connected
// nobody is told.
#include "foundation/core/TResult.h"

#include <QObject>

class TFailureSignaler : public QObject
{
  Q_OBJECT
public:
  TFailureSignaler();

  // Any thread: from another thread than the main one the error is handed
  // over by a queued call, so its copy is complete before the main thread
  // reads it.
  void ReportFailure(TError error);

signals:
  // Main thread.
  void SignalFailed(TError error);
};
