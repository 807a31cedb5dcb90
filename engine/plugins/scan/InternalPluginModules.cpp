/*
 * Maps the pseudo-paths of built-in plug-ins to module files in a folder that can be replaced at
 * run time, under a mutex.
 */
#include "engine/plugins/scan/InternalPluginModules.h"

#include <QCoreApplication>
#include <QDir>

#include <mutex>

namespace {

std::mutex s_folderMutex;
QString s_internalFolder;

} // namespace

void SetInternalPluginFolder(const QString& folder)
{
  std::lock_guard<std::mutex> guard(s_folderMutex);
  s_internalFolder = folder;
}

QString ResolveQbxModulePath(const QString& path)
{
  if (!path.contains(QLatin1String("InternalPlugin")))
    return path;
  QString folder;
  {
    std::lock_guard<std::mutex> guard(s_folderMutex);
    folder = s_internalFolder;
  }
  // An empty folder means the default, so setting an empty one restores it.
  if (folder.isEmpty())
    folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/sonmira");
  // The names are tested before the general prefix: "Qbx3InternalPlugin/PluginSet-1002" matches
  // neither and ends at Gain.qbx3.
  if (path.contains(QLatin1String("Zizuzi")))
    return QDir(folder).absoluteFilePath(QStringLiteral("Zizuzi.qbx"));
  if (path.contains(QLatin1String("Vivu Dedozi")))
    return QDir(folder).absoluteFilePath(QStringLiteral("VivuDedozi.qbx"));
  if (path.contains(QLatin1String("Qbx3InternalPlugin")))
    return QDir(folder).absoluteFilePath(QStringLiteral("Gain.qbx3"));
  return path;
}
