#pragma once

#include <QObject>
#include <QString>

// The program-wide notices that any layer sends and the application object
// and its windows follow, so that no layer below has to reach them: files
// opened, closed and renamed; an audio connection configuration applied; a
// new audio clipboard; the requests to stop all streaming, to warn about
// the audio connections and to run the regular tasks. One object lives
// until the program exits; its signals may be emitted from any thread.
class TAppNotices : public QObject
{
  Q_OBJECT
public:
  static TAppNotices& Instance();

  // Emit the file signals on the main thread; a call from another thread is
  // posted there. Nothing without an application object.
  static void NotifyOpenedFile(const QString& fileName);
  static void NotifyClosedFile(const QString& fileName);
  static void NotifyRenamedFile(const QString& oldName, const QString& newName);

  // Any thread: work is pending for the application's regular tick.
  static void WakeRegularTasks();

signals:
  void SignalOpenedFile(QString fileName);
  void SignalClosedFile(QString fileName);
  void SignalRenamedFile(QString oldName, QString newName);
  // Main thread: an audio-connection configuration was applied (and the
  // window layout restore, if any, has ended).
  void SignalAudioStreamingConfig();
  // The audio clipboard holds something new (or nothing any more).
  void SignalUpdatedAudioClipboard();
  // A device stopped, vanished or reset outside a preparation: every audio
  // stream of the application stops.
  void SignalStopAnyIoStreaming();
  // No usable audio connection was configured: the user is warned, once
  // for a burst of requests.
  void SignalAudioConnectionConfigWarning();
  void SignalRegularTasksWanted();

private:
  TAppNotices() = default;
};
