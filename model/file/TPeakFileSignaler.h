#pragma once
// The notices of the peak files: progress for every document that uses a
// file, and the being-processed mark of the document that asked for a
// background build. The audio-file document connects to them; with nothing
// connected nobody is told. Emitted on the main thread only, so that
// receivers run there with direct connections; SignalFailed alone comes from
// the thread that built, and reaches its receivers queued.
#include "foundation/core/TResult.h"

#include <QObject>

class TAudioFile;

class TPeakFileSignaler : public QObject
{
  Q_OBJECT
public:
  static TPeakFileSignaler& Instance();
  TPeakFileSignaler();

signals:
  // The build of the file's peaks advanced to progress (0 ... 1), or ended.
  void SignalProgress(TAudioFile* file, bool finished, double progress);
  // A background build for the document was queued, or it ended.
  void SignalBeginProcessing(QObject* document);
  void SignalEndProcessing(QObject* document);
  // A peak file could not be made or read; the waveform is drawn without it.
  // Any thread.
  void SignalFailed(TError error);
};
