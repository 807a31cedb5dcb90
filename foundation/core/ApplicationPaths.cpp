/*
 * Finds the root of the installed tree from the executable's folder and turns bundle-style names
 * into paths below it. ResolveApplicationRelative swaps the leading folder name and puts the root
 * in front; the root is worked out again on each call that needs it. SystemLibraryRelPath gives a
 * bundle-style name, which has to pass through ResolveApplicationRelative to become a full path.
 */
#include "foundation/core/ApplicationPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString ExecutableFolder()
{
  if (QCoreApplication::instance())
    return QCoreApplication::applicationDirPath();
  // Before the application object exists (static initialisation, tools).
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

QString AfterPrefix(const QString& relative, const QString& prefix)
{
  return relative.mid(prefix.size());
}

} // namespace

QString ApplicationRootPath()
{
  QDir folder(ExecutableFolder());
  const QString name = folder.dirName();
  // Both folder names must match before two levels are climbed: /opt/x/libexec/sonmira gives
  // /opt/x. The climb uses a copy, so a failed match leaves the folder untouched for the single
  // step from bin/ below.
  if (name == QLatin1String("sonmira")) {
    QDir parent(folder);
    if (parent.cdUp() && parent.dirName() == QLatin1String("libexec") && parent.cdUp())
      return QDir::cleanPath(parent.absolutePath());
  }
  folder.cdUp();
  return QDir::cleanPath(folder.absolutePath());
}

QString ResolveApplicationRelative(const QString& relative)
{
  // Absolute names skip the mapping but are still tidied: "/a/../b" becomes "/b".
  if (QDir::isAbsolutePath(relative))
    return QDir::cleanPath(relative);
  const QString root = ApplicationRootPath();
  static const QString kMacOS = QStringLiteral("MacOS/");
  static const QString kFrameworks = QStringLiteral("Frameworks/");
  static const QString kResources = QStringLiteral("Resources/");
  QString mapped;
  if (relative.startsWith(kMacOS)) {
    // The slash in the second test keeps a helper such as "sonmira-scan" out of bin/.
    const QString rest = AfterPrefix(relative, kMacOS);
    // The program itself lies in bin/, every other program in libexec/.
    const bool isProgram = rest == QLatin1String("sonmira") || rest.startsWith(QLatin1String("sonmira/"));
    mapped = (isProgram ? QStringLiteral("bin/") : QStringLiteral("libexec/sonmira/")) + rest;
  } else if (relative.startsWith(kFrameworks)) {
    mapped = QStringLiteral("lib/sonmira/") + AfterPrefix(relative, kFrameworks);
  } else if (relative.startsWith(kResources)) {
    mapped = QStringLiteral("share/sonmira/") + AfterPrefix(relative, kResources);
  } else {
    mapped = relative;
  }
  // Cleaning also removes the doubled slash that arises when the root is "/".
  return QDir::cleanPath(root + QLatin1Char('/') + mapped);
}

QString SystemLibraryRelPath(const QString& name)
{
  return QStringLiteral("Frameworks/") + name;
}

QString OsLibraryFileName(const QString& name)
{
  const QString base = name.startsWith(QLatin1String("lib")) ? name : QStringLiteral("lib") + name;
  return base + QLatin1Char('.') + OsLibraryExt();
}

QString OsLibraryExt()
{
  return QStringLiteral("so");
}
