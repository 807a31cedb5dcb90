#pragma once

#include "foundation/core/TFileNameList.h"
#include "framework/appkit/EFileAction.h"
#include "framework/appkit/TDocFactory.h"
#include "gui/filebrowser/TFileBrowser.h"

#include <QObject>

class TMainWorkspace;

// Takes the files a file browser accepts for the main window while the
// window has no _WantedFiles slot of its own: opened files go to the edit
// area like files chosen in the Open page; an import is not built yet.
class TWantedFilesReceiver : public QObject
{
  Q_OBJECT
public:
  explicit TWantedFilesReceiver(TMainWorkspace* window);

  // The window itself once it has the slot, else a receiver made for it.
  static QObject* ReceiverFor(QObject* mainWindow);

public slots:
  void _WantedFiles(EFileAction action, EDocType docType, const TFileNameList& fileNames);

private:
  TMainWorkspace* m_window;
};
