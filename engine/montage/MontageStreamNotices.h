#pragma once

// What the montage streams tell the program beyond their audio. A stream is
// prepared on whatever thread starts it (playback or rendering), so those
// who listen connect queued or with a receiver of their own thread.

#include <QObject>
#include <QString>

class TMontageStreamNotices : public QObject
{
  Q_OBJECT

public:
  static TMontageStreamNotices& Instance();

signals:
  // A plug-in of a montage's chain cannot process the channels its chain
  // gives it (1 or 2): its slot is bypassed and disconnected. Told once
  // until the slot's plug-in is started again.
  void SignalPluginCannotBeConnected(const QString& pluginName, int channels);
};
