#pragma once
// The failures of playback that no command waits for: a stream that could
// not be opened on the playback thread, a position move the command thread
// never took. The gui connects to them in its install function and shows
// them; with nothing connected nobody is told.
#include "foundation/core/TResult.h"

#include <QObject>

class TPlaybackSignaler : public QObject
{
  Q_OBJECT
public:
  static TPlaybackSignaler& Instance();
  TPlaybackSignaler();

signals:
  // Any thread; receivers on the main thread get it queued.
  void SignalFailed(TError error);
};
