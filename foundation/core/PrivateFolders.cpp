/*
 * Finds or makes folders closed to other users, and hands out a path only after IsPrivateFolder
 * has accepted what is really on disk.
 */
#include "foundation/core/PrivateFolders.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

bool IsPrivateFolder(const QString& folder)
{
  struct stat info;
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
    return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString PrivateRuntimeFolder()
{
  const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
  if (!runtime.isEmpty() && IsPrivateFolder(runtime))
    return runtime;
  // The result of mkdir is not needed: it also fails when the folder exists, and the check
  // afterwards decides in both cases.
  const QString fallback = QDir::tempPath() + "/vantorell-" + QString::number(::getuid());
  ::mkdir(QFile::encodeName(fallback).constData(), 0700);
  return IsPrivateFolder(fallback) ? fallback : QString();
}

QString EnsurePrivateSubfolder(const QString& privateFolder, const QStringList& levels)
{
  if (privateFolder.isEmpty() || !IsPrivateFolder(privateFolder))
    return QString();
  QString folder = privateFolder;
  // Each level is checked before the next is made inside it, so nothing is created below a refused
  // one.
  for (const QString& level : levels) {
    folder += (folder.endsWith('/') ? "" : "/") + level;
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (!IsPrivateFolder(folder))
      return QString();
  }
  return folder;
}
