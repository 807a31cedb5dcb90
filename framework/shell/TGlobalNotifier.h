#pragma once

#include <QObject>

class TDocument;

// The single process-wide notifier "GlobalNotifier", held by the application
// object: what concerns every window that follows the open audio files, not
// one document's views. Its signals are emitted on the main thread; a
// receiver that defers work keeps the document's id, not the pointer,
// because the document may be deleted right after.
class TGlobalNotifier : public QObject
{
  Q_OBJECT
public:
  TGlobalNotifier();

  // The application's notifier; null before the application object exists.
  static TGlobalNotifier* Instance();
  static void SetInstance(TGlobalNotifier* notifier);

  // Emits SignalAudioFileContentChanged on the application's notifier, when
  // there is one.
  static void NotifyAudioFileContentChanged(TDocument& document);

signals:
  // The content or the peak state of the audio-file document changed.
  void SignalAudioFileContentChanged(TDocument* document);
};
