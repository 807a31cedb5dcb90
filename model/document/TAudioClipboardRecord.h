#pragma once
// What the edit clipboard tells of its record of where its audio came from:
// the montage makes documents of its own from that record and drops them
// when the record changes, and the views put the copied range of a saved
// file on the system clipboard for other programs (the system clipboard
// belongs to the windows' layer). One object for the program. Main thread.
#include "foundation/core/TFileName.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TAudioRegion.h"

#include <QObject>

class TWave;

class TAudioClipboardRecord : public QObject
{
  Q_OBJECT
public:
  static TAudioClipboardRecord& Instance();

signals:
  // The clipboard now holds first ... last of the media, from its channels
  // (channel mode: a mask, or 1 one channel, 3 both); documents made from
  // the previous record are stale.
  void SignalRecorded(const TWave* media, frame_t first, frame_t last, qint64 channelMode);
  // The record holds nothing.
  void SignalCleared();
  // A copy into the edit clipboard begins: what the system clipboard held
  // for other programs is stale.
  void SignalCopyForOtherProgramsStale();
  // The edit clipboard's copy is the region of the saved file, which other
  // programs may take from the system clipboard.
  void SignalCopiedFromFile(const TFileName& file, const TAudioRegion& region);
};
