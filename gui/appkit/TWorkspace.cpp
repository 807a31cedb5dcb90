/*
 * Tells a workspace of its activation, keeps the title of a document window, runs its file
 * commands and guards its closing. The save and close commands look up their target in the
 * document manager or the project at the moment they are called, report through Executes whether
 * there is one, and act only when both the registry and the target allow it. Quitting goes through
 * close(), so it meets the same questions about unsaved changes in closeEvent as closing the
 * window by hand.
 */
#include "gui/appkit/TWorkspace.h"
#include "framework/appkit/TMessageBox.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TGuiApplication.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPointer>

namespace {

// With a registry, its answer to the enabled state decides whether the command goes on. Callers
// put this call before their own null test, so that the registry hears of the state even when
// there is nothing to act on.
bool Executes(const TActionRegistry* registry, bool enabled)
{
  return !registry || registry->IsExecuteContext(enabled);
}

} // namespace

void TWorkspace::changeEvent(QEvent* event)
{
  TMainWindow::changeEvent(event);
  // The event comes for both gaining and losing activation, so the window is asked which one it
  // was.
  if (event->type() == QEvent::ActivationChange)
    OnMainWindowActivationChange(isActiveWindow());
}

void TDocWorkspace::_UpdateTitle()
{
  // The user may ask for the active file's whole path in the title bar.
  const TDocument* active =
      WorkspaceOptions().filePathInTitleBar ? TDocManager::Instance().ActiveDoc() : nullptr;
  // A document that has no name yet falls through to the file group's title.
  if (active && !active->GetFileName().IsEmpty()) {
    setWindowTitle(active->GetFileName().qString() + QStringLiteral(" - ") + BaseTitle());
    return;
  }
  const TFileGroup* group = TProject::Instance().ActiveFileGroup();
  if (group && !group->fileName.isEmpty())
    setWindowTitle(group->Title() + QStringLiteral(" - ") + BaseTitle());
  else
    setWindowTitle(BaseTitle());
}

void TDocWorkspace::_ActSave(const TActionRegistry* registry)
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  if (!Executes(registry, document != nullptr) || !document)
    return;
  ShowBackgroundSaveOutcomes(*document);
  OkElseShown(document->SaveUnderCurrentNameElseSelect(QString(), false, document->SavesInForeground(), 0));
}

void TDocWorkspace::_ActSaveAs(const TActionRegistry* registry)
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  if (!Executes(registry, document != nullptr) || !document)
    return;
  TSaveMode mode(TSaveMode::kSaveAs);
  ShowBackgroundSaveOutcomes(*document);
  OkElseShown(document->UserSelectsNameAndSave(document->SavesInForeground(), mode, nullptr, 0, nullptr));
}

void TDocWorkspace::_ActClose(const TActionRegistry* registry)
{
  TFileItem* item = TProject::Instance().FileItemAsFunctionTarget();
  // Closing goes by the item's key, and the project does the rest.
  if (Executes(registry, item != nullptr) && item)
    TProject::Instance().CloseFileItem(item->key);
}

void TDocWorkspace::_ActLruDialogWave(const TActionRegistry* registry)
{
  TGuiApplication* application = TGuiApplication::Instance();
  if (!Executes(registry, application != nullptr) || !application)
    return;
  const QList<TFileName> files = application->RunRecentFilesDialog(this, kFileHistoryRecent, "Wave", 1);
  // An empty list means nothing was chosen, so nothing is opened.
  if (files.isEmpty())
    return;
  QList<TError> failures;
  QStringList warnings;
  TDocManager::Instance().OpenMultipleFiles(files, TDocManager::kVisible, TFilePlacement::DefaultValid(),
                                            failures, &warnings);
  for (const TError& failure : failures)
    ShowError(failure);
  ShowWarnings(warnings);
}

void TDocWorkspace::_ActQuit(const TActionRegistry* registry)
{
  if (Executes(registry, true))
    close();
}

bool TDocWorkspace::CanCloseAllDocuments()
{
  // Saving one document may open or close others: the list is taken first.
  QList<QPointer<TDocument>> documents;
  // QPointers turn null when a document is deleted while the questions run, and the loop then
  // passes over it.
  for (TDocument* document : TDocManager::Instance().Documents())
    documents << document;
  for (const QPointer<TDocument>& document : documents) {
    // Documents the program keeps for itself (no view) are not the user's to save.
    if (!document || document->GetViews().isEmpty() || !document->HasUnsavedChanges())
      continue;
    // The user sees the file the question is about.
    TProject::Instance().ActivateViewOf(document, false);
    // Tested again because activating the view may have deleted the document.
    if (document && !OkElseShown(document->CanCloseDocument(TDocument::kCloseAsk)))
      return false;
  }
  return true;
}

void TDocWorkspace::closeEvent(QCloseEvent* event)
{
  if (!CanCloseAllDocuments()) {
    // An ignored close event keeps the window open; the base class does not hear of it.
    event->ignore();
    return;
  }
  TWorkspace::closeEvent(event);
}
