#pragma once
// What delivering rendered audio tells the windows: a new document to show
// in the project at a placement. The main window shows it (and may bring
// itself to the front), or deletes it when it may not be shown; without a
// window the document is simply handed back to the one who rendered it.
// One object for the program. Main thread.
#include "framework/appkit/TFilePlacement.h"

#include <QObject>

class TWave;

class TRenderedAudioNotices : public QObject
{
  Q_OBJECT
public:
  static TRenderedAudioNotices& Instance();

signals:
  // Show the new document at the placement; bringToFront: the user waited
  // for it, perhaps in another window. Deleting the document refuses it.
  void SignalShowDocument(TWave* document, const TFilePlacement& placement, bool bringToFront);
};
