// The main window's commands on the active document's file: revealing its
// folder and copying its path and name to the clipboard.
#include "gui/workspace/TDocumentFileCommands.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/workspace/TMainWorkspace.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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

// The copy commands share this body and differ in the text they make of one file. A document with
// several files gives one line per file, with no line break after the last.
void CopyToClipboard(const TActionRegistry* r, const std::function<QString(const QFileInfo&)>& text)
{
  TDocument* document = DocumentWithFile();
  // The registry learns here whether the command can apply, and outside an execute context the
  // clipboard stays untouched.
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  // A call without a registry skips the test above, so the document is tested again.
  if (!document)
    return;
  QStringList lines;
  for (const TFileName& name : document->GetFileNameList())
    lines << text(QFileInfo(name.qString()));
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

} // namespace

void TDocumentFileCommands::_ActCopyPathAndName(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return QDir::toNativeSeparators(file.absoluteFilePath()); });
}

// The folder alone, without a separator and file name at its end.
void TDocumentFileCommands::_ActCopyPath(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return QDir::toNativeSeparators(file.absolutePath()); });
}

void TDocumentFileCommands::_ActCopyName(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return file.fileName(); });
}

// The last suffix alone is cut: "take.1.wav" gives "take.1".
void TDocumentFileCommands::_ActCopyNameNoExt(const TActionRegistry* r)
{
  CopyToClipboard(r, [](const QFileInfo& file) { return file.completeBaseName(); });
}

void TDocumentFileCommands::_ActOpenDocFolder(const TActionRegistry* r)
{
  TDocument* document = DocumentWithFile();
  if (r && !r->IsExecuteContext(document != nullptr))
    return;
  if (!document)
    return;
  // A document of several files shows the folder of its main file name, unlike the copy commands,
  // which go through the whole list.
  const QString folder = QFileInfo(document->GetFileName().qString()).absolutePath();
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
    ShowError(TError{Tr("The folder \"%1\" could not be shown: no file manager answered.")
                         .arg(QDir::toNativeSeparators(folder))});
}
