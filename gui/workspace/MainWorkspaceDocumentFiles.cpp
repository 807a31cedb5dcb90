// The main window's commands on the active document's file: deleting it,
// revealing its folder and copying its path and name to the clipboard.
#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

#include <functional>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMainWorkspace", text);
}

// The active document when it has a file of its own.
TDocument* DocumentWithFile()
{
  TDocument* document = TDocManager::Instance().ActiveDoc();
  return document && document->HasUserFileName() ? document : nullptr;
}

// Shared body of the four copy commands, which differ only in the text they make from each file. A
// document with several files gives one line per file, in the order of its file list. The registry
// is answered before anything is read, so asking for the state leaves the clipboard alone.
void CopyToClipboard(const TActionRegistry* r, const std::function<QString(const QFileInfo&)>& text)
{
  TDocument* document = DocumentWithFile();
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  if (!document)
    return;
  QStringList lines;
  for (const TFileName& name : document->GetFileNameList())
    lines << text(QFileInfo(name.qString()));
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

} // namespace

void TMainWorkspace::_ActCopyPathAndName(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return QDir::toNativeSeparators(file.absoluteFilePath()); });
}

void TMainWorkspace::_ActCopyPath(const TActionRegistry* r)
{
  // Files in the same folder each add their line, so one folder can appear several times.
  CopyToClipboard(r, [](const QFileInfo& file) { return QDir::toNativeSeparators(file.absolutePath()); });
}

void TMainWorkspace::_ActCopyName(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return file.fileName(); });
}

void TMainWorkspace::_ActCopyNameNoExt(const TActionRegistry* r)
{
  // Only the last extension is cut: "take.one.wav" gives "take.one", where baseName() would give
  // "take".
  CopyToClipboard(r, [](const QFileInfo& file) { return file.completeBaseName(); });
}

void TMainWorkspace::_ActOpenDocFolder(const TActionRegistry* r)
{
  TDocument* document = DocumentWithFile();
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  if (!document)
    return;
  // absolutePath() drops the file name and leaves the folder, which is what the file manager is
  // asked to open.
  const QString folder = QFileInfo(document->GetFileName().qString()).absolutePath();
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    ShowError(TError{Tr("The folder \"%1\" could not be shown: no file manager answered.")
                         .arg(QDir::toNativeSeparators(folder))});
}

void TMainWorkspace::_ActDeleteDoc(const TActionRegistry* r)
{
  TDocument* document = DocumentWithFile();
  QList<TFileName> files;
  // The order matters: IsDeletable fills the list that the last test reads. A document that is
  // deletable but names no files leaves the command unavailable.
  const bool enabled = document && document->IsDeletable(false, &files) && !files.isEmpty();
  if (r && !r->IsExecuteContext(enabled))
    return;
  if (!enabled)
    return;
  // The question lists every file with its full path, since a document may have more than the one
  // in its title.
  QStringList names;
  for (const TFileName& file : files)
    names << QDir::toNativeSeparators(file.qString());
  if (!YesNo(Tr("Do you want to close \"%1\" and move its file to the trash?\n\n%2")
                 .arg(document->GetTitle(0), names.join(QLatin1Char('\n'))),
             {}, false))
    return;
  // The document goes first, without saving: its changes would go to the
  // trash with the file. Nothing is deleted for good, so the file can be
  // taken back from the trash.
  QPointer<TDocument> closing = document;
  closing->SetChangedStatus(false);
  // The document must not be used after this call. The loop below works on the list of names,
  // which was filled beforehand and does not depend on it.
  closing->DeleteSelf();
  QStringList failed;
  // A file that no longer exists is passed over and not counted as a failure. One that cannot be
  // moved does not stop the loop, so the remaining files are still tried and all failures are
  // reported in one message.
  for (const TFileName& file : files)
    if (QFileInfo::exists(file.qString()) && !QFile::moveToTrash(file.qString()))
      failed << QDir::toNativeSeparators(file.qString());
  if (!failed.isEmpty())
    ShowError(TError{
        Tr("The file could not be moved to the trash, it is still there:\n%1").arg(failed.join('\n'))});
}
