#pragma once

#include "foundation/core/TEventPublisher.h"

// The single process-wide event publisher "GlobalNotifier", held by the
// application object. Notifications are sent on the main thread; a
// subscriber that defers work keeps the document's id, not the pointer,
// because the document may be deleted right after.
class TGlobalNotifier : public TEventPublisher
{
public:
  enum ECode
  {
    // The content or the peak state of an audio-file document changed;
    // the object is the document.
    kAudioFileContentChanged = 7,
  };

  TGlobalNotifier() : TEventPublisher(QStringLiteral("GlobalNotifier")) {}

  // The application's notifier; null before the application object exists.
  static TGlobalNotifier* Instance();
  static void SetInstance(TGlobalNotifier* notifier);
};
