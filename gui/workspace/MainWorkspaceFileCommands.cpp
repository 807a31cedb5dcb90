// The main window's commands on the active document's own files: renaming
// them, moving them to the trash, reverting to them and re-attaching an audio file
// that another program moved. Each shows its refusal or failure here; the
// documents only answer why.
#include "foundation/core/TFile.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFileSelector.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/cd/write/TDataCdWindow.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRevert.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// Free functions have no tr() of their own; this looks their texts up in the TMainWorkspace
// translation context.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TMainWorkspace", text);
}

// Gives null both when nothing is active and when the active document has no user file name, so
// callers need just one test.
TDocument* ActiveDocumentWithFile()
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  return document && document->HasUserFileName() ? document : nullptr;
}

// The cast passes null through, so null here means no document, no file name or a document that is
// not an audio file.
TWave* ActiveWaveWithFile()
{
  return qobject_cast<TWave*>(ActiveDocumentWithFile());
}

} // namespace

void TMainWorkspace::_ActRenameDoc(const TActionRegistry* r)
{
  TDocument* document = ActiveDocumentWithFile();
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  // Tested again because a null registry skips the check above.
  if (document)
    OkElseShown(document->Rename());
}

void TMainWorkspace::_ActDeleteDoc(const TActionRegistry* r)
{
  // The pointer is guarded because the document can be destroyed by the closing steps below,
  // before the explicit delete.
  QPointer<TDocument> document = ActiveDocumentWithFile();
  QList<TFileName> files;
  // IsDeletable also fills the file list, which the question and the trash loop below both use. An
  // empty list disables the command.
  const bool enabled = document && document->IsDeletable(false, &files) && !files.isEmpty();
  if (r && !r->IsExecuteContext(enabled))
    return;
  if (!enabled)
    return;
  // Refused before the user is asked anything: the files would vanish under the document that
  // still uses them.
  if (document->GetUserCount() > 0) {
    ShowError(TError{Tr("The file \"%1\" is used by another document and cannot be deleted.")
                         .arg(files.first().qString())});
    return;
  }
  QStringList names;
  for (const TFileName& file : files)
    names << QDir::toNativeSeparators(file.qString());
  if (!YesNo(Tr("Do you want to close \"%1\" and move its files to the trash?\n\n%2")
                 .arg(document->GetTitle(0), names.join(QLatin1Char('\n'))),
             {}, false))
    return;
  // The document goes without saving: its changes would go to the trash
  // with the file.
  if (!OkElseShown(document->CanCloseDocument(TDocument::kCloseDiscard)))
    return;
  // The files are closed with the document before they go.
  TProject::Instance().CloseFileItemInAllFileGroups(document);
  // If closing the file items has already destroyed the document, the guarded pointer is null and
  // this delete does nothing.
  delete document.data();
  // Has to stay between the delete and the loop below: the files must be closed by the time they
  // move to the trash.
  TAudioFile::DeletePendingAudioFiles();
  // Nothing is deleted for good: the user can take the files back from the
  // trash.
  QStringList failed;
  // A file that no longer exists is passed over without a report. A failed move does not stop the
  // loop; the names are gathered for one message at the end.
  for (const TFileName& name : files)
    if (TFile::Exist(name, TFile::kFileOnly) && !QFile::moveToTrash(name.qString()))
      failed << QDir::toNativeSeparators(name.qString());
  if (!failed.isEmpty())
    ShowError(TError{Tr("These files could not be moved to the trash; they are still there:\n%1")
                         .arg(failed.join(QLatin1Char('\n')))});
}

void TMainWorkspace::_ActRevertToSavedDoc(const TActionRegistry* r)
{
  TWave* wave = ActiveWaveWithFile();
  // The command is enabled only while there are changes to throw away.
  if (r && !r->IsExecuteContext(wave && wave->HasUnsavedChanges()))
    return;
  if (!wave)
    return;
  // A wave that cannot be processed now is left alone, and its own reason is shown to the user.
  if (TStatus busy = wave->CanBeProcessed(); !busy) {
    ShowError(busy.Error());
    return;
  }
  TWaveRevert::RevertToSaved(*wave, false);
}

void TMainWorkspace::_ActDataCd(const TActionRegistry* r)
{
  if (r && !r->IsExecuteContext(true))
    return;
  HideBackstageView();
  ShowDataCdWindow();
}

void TMainWorkspace::_ActAddToDataCd(const TActionRegistry* r)
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  // Enabled for unsaved documents too, so that the user is told below why such a document cannot
  // be added.
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  if (!document)
    return;
  if (!document->HasUserFileName()) {
    ExclamMessage(Tr("The document must be saved before it can be added to a Data CD/DVD."));
    return;
  }
  AddDocumentToDataCd(*document);
}

void TMainWorkspace::_ActReattachAudioFile(const TActionRegistry* r)
{
  // The file selector lets events run while it is open, so the wave may be gone when it closes.
  // The guarded pointer then reads null, which the test after Select() catches.
  QPointer<TWave> wave = ActiveWaveWithFile();
  // One chosen file can stand in for only one file, so a wave with any other file count is left
  // out.
  if (r && !r->IsExecuteContext(wave != nullptr && wave->GetFileCount() == 1))
    return;
  if (!wave || wave->GetFileCount() != 1)
    return;
  // Kept as the selector's starting point and to put the name back if attaching fails.
  const TFileName old = wave->GetFileName();
  TFileSelector selector(TFileSelector::kOpen);
  selector.SetCaption(Tr("Re-attach %1").arg(QFileInfo(old.qString()).fileName()));
  selector.SetStartName(old);
  if (TDocFactory* factory = wave->GetFactory())
    selector.SetFilters(factory->GetFileOpenFilter(0));
  if (!selector.Select() || selector.GetFileName().IsEmpty() || !wave)
    return;
  // Made absolute first, so that the search for an open document and the wave's new name use the
  // same full path.
  const TFileName name(QFileInfo(selector.GetFileName().qString()).absoluteFilePath());
  // Finding this same wave is no conflict: the user may choose the path it already has.
  if (TDocument* other = TDocManager::Instance().FindDocument(name); other && other != wave) {
    ShowError(TError{Tr("The file \"%1\" is already open in $APP_NAME$.").arg(name.qString())});
    return;
  }
  if (wave->HasUnsavedChanges() &&
      !YesNo(
          Tr("This document contains unsaved changes. Re-attaching it to \"%1\" discards them. Do you want "
             "to continue?")
              .arg(name.qString()),
          {}, false))
    return;
  // Opened before the wave is touched, so a file that cannot be read leaves the document as it
  // was.
  TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode({.name = name, .frames = -1, .monoOption = false});
  if (!opened) {
    ShowError(opened.Error());
    return;
  }
  TAudioFile* file = opened.Value();
  // The marker file is read beside the file's new name.
  wave->SetFileName(name);
  // On failure both steps are undone here: the wave gets its old name back and the newly opened
  // file is deleted. On success the file is not deleted, as the wave now uses it.
  if (TStatus attached = TWaveRevert::ReattachAudioFile(*wave, file); !attached) {
    wave->SetFileName(old);
    delete file;
    ShowError(attached.Error());
    return;
  }
  wave->UpdateViewTitles(false, true);
}
