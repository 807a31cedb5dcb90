/*
 * Locates, writes and removes the files that carry plug-in scan data between runs, and passes the
 * scan's in-memory lists to and from the settings. Paths are worked out anew on each call from the
 * application settings. Failures come back as a translated text that names the file and the
 * reason.
 */
#include "engine/plugins/organize/PluginScanFiles.h"

#include "engine/plugins/scan/PluginCache.h"
#include "engine/plugins/scan/PluginScanLists.h"

#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAppSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString Text(const char* text)
{
  return QCoreApplication::translate("PluginSettings", text);
}

TStatus Failure(const QString& text, const QString& file, const QString& why)
{
  TError error;
  // Both places are filled in one pass, so a "%2" that happens to be part of the file path is left
  // alone.
  error.text = text.arg(file, why);
  return error;
}

// The text arrives untranslated and is translated only when the removal fails, so callers pass a
// marked literal.
TStatus RemoveFile(const QString& file, const char* text)
{
  if (!QFileInfo::exists(file))
    return {};
  // On Windows a read-only file cannot be removed, so write permission is set first; if that does
  // not work, the removal below reports the error.
  QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QFile target(file);
  if (!target.remove())
    return Failure(Text(text), file, target.errorString());
  return {};
}

} // namespace

TPluginScanResults PluginScanResults()
{
  return {PluginScanLists::SearchedFolders(), PluginScanLists::NonPluginFiles(),
          PluginScanLists::RetestList()};
}

void SetPluginScanResults(const TPluginScanResults& results)
{
  PluginScanLists::SetSearchedFolders(results.searchedFolders);
  PluginScanLists::SetNonPluginFiles(results.nonPluginFiles);
  PluginScanLists::SetRetestList(results.retestFiles);
}

QString GetPluginIgnoreListFile(bool withFallback)
{
  const QString user = TAppSettings::GetSettingFile(QStringLiteral("Preferences/Plugins to ignore.txt"));
  // Without the fallback the user's path is returned even if no such file exists yet, which is
  // what WritePluginIgnoreList needs to create it.
  if (!withFallback || QFileInfo::exists(user))
    return user;
  return TAppSettings::ApplicationRoot() + QStringLiteral("/Plugins/Plugins to ignore.txt");
}

QString GetPluginCacheFile()
{
  return PluginCache::GetPluginCacheFile(TFileName(TAppSettings::GetRootPath(TAppSettings::kActive)))
      .qString();
}

QString GetPluginRetestFile()
{
  return PluginCache::GetPluginRetestFile(TFileName(TAppSettings::GetRootPath(TAppSettings::kActive)))
      .qString();
}

TStatus WritePluginRetestFile(const QStringList& paths)
{
  const QString file = GetPluginRetestFile();
  if (!PluginCache::WriteRetestList(TFileName(file), paths))
    return Failure(paths.isEmpty()
                       ? Text("The list of plug-ins to evaluate again \"%1\" cannot be removed: %2")
                       : Text("The list of plug-ins to evaluate again \"%1\" cannot be written: %2"),
                   file, Text("the folder cannot be written"));
  // Updated only after the file was written, so a failure leaves the list in memory as it was.
  PluginScanLists::SetRetestList(paths);
  return {};
}

TStatus DeletePluginCacheFile()
{
  return RemoveFile(GetPluginCacheFile(),
                    QT_TRANSLATE_NOOP("PluginSettings", "The plug-in cache \"%1\" cannot be deleted: %2"));
}

TStatus WritePluginIgnoreList(const QByteArray& text)
{
  const QString file = GetPluginIgnoreListFile(false);
  if (!SaveFileAtomically(file, text))
    return Failure(Text("The list of plug-ins not to load \"%1\" cannot be written: %2"), file,
                   Text("the folder cannot be written"));
  return {};
}
