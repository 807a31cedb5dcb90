/*
 * Reads the URLs on the system clipboard and passes the local files among them to the document
 * manager to open together.
 */
#include "gui/appkit/ClipboardFiles.h"

#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

QList<TFileName> ClipboardFileNames()
{
  QList<TFileName> names;
  // The clipboard may have no data to give, hence the null check. URLs that are not local files,
  // such as web links, are skipped.
  if (const QMimeData* data = QGuiApplication::clipboard()->mimeData())
    for (const QUrl& url : data->urls())
      if (url.isLocalFile())
        names.append(TFileName(url.toLocalFile()));
  return names;
}

} // namespace

QList<TDocument*> OpenClipboardFiles(QList<TError>& failures)
{
  const QList<TFileName> names = ClipboardFileNames();
  // Without names the document manager is not called and failures stays as it was.
  return names.isEmpty() ? QList<TDocument*>()
                         : TDocManager::Instance().OpenMultipleFiles(
                               names, TDocManager::kVisible, TFilePlacement::DefaultValid(), failures);
}

bool ClipboardHasFiles()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Looks only for the presence of URLs; which of them are local is sorted out when opening.
  return data && data->hasUrls();
}
