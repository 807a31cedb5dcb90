/*
 * Chooses who receives the files wanted for a main window and passes requests to open them on to
 * its OpenFiles.
 */
#include "gui/workspace/TWantedFilesReceiver.h"

#include "gui/workspace/TMainWorkspace.h"

// The window is both parent and target, so the receiver is deleted with it and m_window does not
// outlive it.
TWantedFilesReceiver::TWantedFilesReceiver(TMainWorkspace* window) : QObject(window), m_window(window) {}

QObject* TWantedFilesReceiver::ReceiverFor(QObject* mainWindow)
{
  if (!mainWindow)
    return nullptr;
  // indexOfSlot needs the normalized signature, hence no "const &" and no spaces.
  if (mainWindow->metaObject()->indexOfSlot("_WantedFiles(EFileAction,EDocType,TFileNameList)") >= 0)
    return mainWindow;
  auto* window = qobject_cast<TMainWorkspace*>(mainWindow);
  if (!window)
    return nullptr;
  // Reuses the receiver of an earlier call, so repeated calls don't pile up children.
  if (auto* receiver = window->findChild<TWantedFilesReceiver*>(QString(), Qt::FindDirectChildrenOnly))
    return receiver;
  return new TWantedFilesReceiver(window);
}

void TWantedFilesReceiver::_WantedFiles(EFileAction action, EDocType, const TFileNameList& fileNames)
{
  if (action != kFileActionOpen || fileNames.isEmpty())
    return;
  QList<TDocument*> documents;
  m_window->OpenFiles(fileNames, nullptr, documents);
}
