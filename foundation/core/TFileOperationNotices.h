#pragma once
// What opening, closing, deleting and renaming files tells the layers above
// (the audio-file log): one object for the program. The signal is emitted
// on the thread that did the operation, so a receiver connects directly
// (Qt::DirectConnection) and must be safe on any thread; with nothing
// connected nobody is told. The operation codes are TFile's.
#include "foundation/core/TFileName.h"

#include <QObject>

#include <cstdint>

class TFileOperationNotices : public QObject
{
  Q_OBJECT
public:
  static TFileOperationNotices& Instance();

signals:
  void SignalFileOperation(const TFileName& name, int operation, int64_t value);
};
