#pragma once
// The notices of the peak files: progress for every document that uses a
// file, and the being-processed mark of the document that asked for a
// background build. The audio-file document connects to them; with nothing
// connected nobody is told. Emitted on the main thread only, so that
// receivers run there with direct connections; the thread that built reports
// its failure, which reaches the main thread as SignalFailed.
#include "foundation/core/TFailureSignaler.h"

class TAudioFile;

class TPeakFileSignaler : public TFailureSignaler
{
  Q_OBJECT
public:
  static TPeakFileSignaler& Instance();

signals:
  // The build of the file's peaks advanced to progress (0 ... 1), or ended.
  void SignalProgress(TAudioFile* file, bool finished, double progress);
  // A background build for the document was queued, or it ended.
  void SignalBeginProcessing(QObject* document);
  void SignalEndProcessing(QObject* document);
};
