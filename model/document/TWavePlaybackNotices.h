#pragma once
// What every audio-file document tells playback, which follows all of them
// and not only the active one (the relay, TWaveSignaler, forwards the
// active document alone): one object for the program, connected to once
// when playback is set up. Main thread.
#include <QObject>

class TWave;

class TWavePlaybackNotices : public QObject
{
  Q_OBJECT
public:
  static TWavePlaybackNotices& Instance();

signals:
  // The selected range of the document changed (a playback of the
  // selection follows it); not told for a change of the channels alone.
  void SignalSelectionChanged(TWave* document);
  // The document's audio changed: playback drops what it buffered of it.
  void SignalAudioChanged(TWave* document);
};
