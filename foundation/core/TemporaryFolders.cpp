/*
 * Hands out folder paths that end in a slash and tries to create the folder on each request. The
 * cache folder override is shared state, read and written under one mutex, so threads may set and
 * ask for it concurrently.
 */
#include "foundation/core/TemporaryFolders.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex g_folderMutex;
QString g_cacheFolder;

QString Prepared(QString folder)
{
  if (!folder.endsWith(QLatin1Char('/')))
    folder += QLatin1Char('/');
  QDir().mkpath(folder);
  return folder;
}
} // namespace

QString GetFileCacheFolder()
{
  QMutexLocker lock(&g_folderMutex);
  if (!g_cacheFolder.isEmpty())
    return Prepared(g_cacheFolder);
  return Prepared(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                  QStringLiteral("/Sonmira/"));
}

void SetFileCacheFolder(const QString& folder)
{
  QMutexLocker lock(&g_folderMutex);
  // An empty text brings back the default location.
  g_cacheFolder = folder;
}

QString GetTempPathNot(const TFileName& name, bool favourCacheForBigFiles)
{
  if (favourCacheForBigFiles)
    return GetFileCacheFolder();
  return Prepared(QDir::tempPath());
}
