// Adding the files of the selected tabs to the montage shown last.
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/appkit/TView.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceMontage.h"

// An empty title gives the wording without a file name.
void WarnDocNeedToBeSavedBeforeCallingFunction(const QString& title)
{
  ExclamMessage(
      title.isEmpty()
          ? TMainWorkspace::tr("The file must be saved before this function can be used.")
          : TMainWorkspace::tr("The file \"%1\" must be saved before this function can be used.").arg(title));
}

// Works from the file item the command targets. If its tab is part of the selection, the files of
// all selected tabs are taken; if not, just its own. With A and B selected and C the target, only
// the files of C are returned.
QList<TFileName> TMainWorkspace::CollectFilesForMontage()
{
  TProject& project = TProject::Instance();
  TFileItem* target = project.FileItemAsFunctionTarget();
  TFileTabGroup* group = target && m_editArea ? m_editArea->FindTabGroupOfFileItem(target->key) : nullptr;
  if (!group)
    return {};
  const QSet<QUuid> selection = group->CurrentTabSelection();
  const QList<TFileItem*> items = selection.contains(target->key)
                                      ? project.FileItemsFromTabSelection(selection)
                                      : QList<TFileItem*>{target};
  QList<TFileName> names;
  for (TFileItem* item : items) {
    // An item without a document has no files to offer and does not stop the others.
    TDocument* document = item->document;
    if (!document)
      continue;
    // One unsaved file stops the whole lot.
    if (!document->HasUserFileName()) {
      WarnDocNeedToBeSavedBeforeCallingFunction(document->GetTitle());
      return {};
    }
    // A document can consist of several files, and all of them go into the list.
    names << document->GetFileNameList();
  }
  return names;
}

void TMainWorkspace::_ActAddToMontage(const TActionRegistry* r)
{
  // The last shown montage view is used, not the active one, so the command works while an audio
  // file's tab is in front.
  TView* montageView = LastViewOfKind("AudioMontage");
  if (r && !r->IsExecuteContext(montageView != nullptr))
    return;
  // Still needed after the check above, which a null registry skips.
  TDocument* montage = montageView ? montageView->GetDocument() : nullptr;
  if (!montage)
    return;
  const QList<TFileName> names = CollectFilesForMontage();
  // Also the way out after an unsaved file; the user has already been warned, so nothing more is
  // shown.
  if (names.isEmpty())
    return;
  g_workspaceMontage->AddFiles(montage, names);
  // The montage comes to the front only after files were handed to it, so a refused call leaves
  // the current view in place.
  montage->ActivateAnyViewAsync();
}
