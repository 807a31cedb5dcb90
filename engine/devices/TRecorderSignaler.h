#pragma once
// The failures of recording that no command waits for: a recording that
// could not start on the recorder thread, a file that could not be written
// completely while no record dialog listens. The gui connects to them in
// its install function and shows them; with nothing connected nobody is
// told.
#include "foundation/core/TResult.h"

#include <QObject>

class TRecorderSignaler : public QObject
{
  Q_OBJECT
public:
  static TRecorderSignaler& Instance();
  TRecorderSignaler();

signals:
  // Any thread; receivers on the main thread get it queued.
  void SignalFailed(TError error);
};
