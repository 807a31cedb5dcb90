#pragma once
// What the edit clipboard tells of its record of where its audio came from:
// the montage makes documents of its own from that record and drops them
// when the record changes. One object for the program, connected to once.
// Main thread.
#include "model/audio/AudioTypes.h"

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
};
