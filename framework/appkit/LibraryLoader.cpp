/*
 * Loads libraries behind one name check and pairs each successful load with a release that unloads
 * and deletes.
 */
#include "framework/appkit/LibraryLoader.h"

#include "foundation/core/ApplicationPaths.h"
#include "foundation/core/TFileName.h"

#include <QDir>
#include <QLibrary>
#include <QRegularExpression>

bool IsAcceptableLibraryName(const QString& fileName)
{
  if (fileName.isEmpty())
    return false;
  if (QDir::isAbsolutePath(fileName))
    return true;
  // At least one version number must follow: "libmp3lame.so.0" passes, while "libmp3lame.so" and a
  // relative path with a slash fail.
  static const QRegularExpression soname(QStringLiteral("^lib[A-Za-z0-9_+.-]+\\.so(\\.[0-9]+)+$"));
  return soname.match(fileName).hasMatch();
}

QLibrary* LoadQLibrary(const QString& fileName)
{
  if (!IsAcceptableLibraryName(fileName))
    return nullptr;
  auto* library = new QLibrary(fileName);
  if (!library->load()) {
    // A failed load leaves the caller nothing to free.
    delete library;
    return nullptr;
  }
  return library;
}

void FreeQLibrary(QLibrary* library)
{
  if (!library)
    return;
  library->unload();
  delete library;
}

QLibrary* LoadApplicationModule(const QString& moduleName)
{
  return LoadQLibrary(
      TFileName::CreateApplicationRelative(SystemLibraryRelPath(OsLibraryFileName(moduleName))).qString());
}
