/*
 * Decides whether a library file may be loaded, judging by the owner and mode bits of the file and
 * of the folder that holds it. The tests run in turn, and the first that fails ends the check with
 * a translated reason wrapped by Refused; an empty TStatus means that none failed.
 */
#include "foundation/core/TrustedLibraryFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TrustedLibraryFile", text);
}

TError Refused(const QString& path, const QString& why)
{
  return TError{Tr("The library %1 is not loaded: %2").arg(path, why)};
}

bool BelongsToUserOrRoot(const struct stat& status)
{
  return status.st_uid == 0 || status.st_uid == geteuid();
}

bool WritableByOthers(const struct stat& status)
{
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace

TStatus CheckTrustedLibraryFile(const QString& path)
{
  // Resolves symbolic links, so the later tests look at the real file and its real folder; the
  // result is empty when the file does not exist. Messages still name the path as given.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    return Refused(path, Tr("it does not exist."));
  struct stat file
  {
  };
  if (::stat(QFile::encodeName(target).constData(), &file) != 0)
    return Refused(path, Tr("it cannot be examined."));
  if (!S_ISREG(file.st_mode))
    return Refused(path, Tr("it is not a regular file."));
  if (!BelongsToUserOrRoot(file))
    return Refused(path, Tr("it belongs to another user."));
  if (WritableByOthers(file))
    return Refused(path, Tr("other users may write to it."));
  // Whoever may write to the folder may put another file in its place.
  struct stat folder
  {
  };
  if (::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &folder) != 0)
    return Refused(path, Tr("its folder cannot be examined."));
  if (!BelongsToUserOrRoot(folder) || WritableByOthers(folder))
    return Refused(path, Tr("other users may change its folder."));
  return {};
}
