/*
 * Works out the folders for settings, presets, caches and logs from the program's identity, the
 * standard locations and a stored scope. The scope is read from the start-up store on first need
 * and then kept until ResetCachedScope. GetRootPath turns a scope into a folder, and the setting
 * and preset paths build on it. The store's own place must not depend on the scope, since the
 * scope is read from it.
 */
#include "framework/appkit/TAppSettings.h"

#include "foundation/core/ApplicationPaths.h"
#include "framework/appkit/TAppIdentity.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

const char kScopeKey[] = "SettingScope";
const char kSpecificFolderKey[] = "SpecificSettingFolder";

// Held while the two values below are filled or cleared. An empty s_scope means that the store has
// not been read yet.
QMutex s_scopeMutex;
std::optional<int> s_scope;
QString s_specificFolder;

QString FamilyFolder(const QString& base)
{
  const TAppIdentity& id = TAppIdentity::Current();
  // With the neutral identity and the base "/b" this gives "/b/Application/Application1/".
  return TAppSettings::WithSlash(base) + id.family + '/' + id.SettingsIdentifier() + '/';
}

bool IsWritableFolder(const QString& folder)
{
  QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

void ReadScopeOnce()
{
  QMutexLocker lock(&s_scopeMutex);
  // Tested under the lock, so that of two threads arriving together only one reads the store.
  if (s_scope)
    return;
  auto store = TAppSettings::OpenStartupStore();
  s_scope = store->value(kScopeKey, int(TAppSettings::kEachUser)).toInt();
  s_specificFolder = store->value(kSpecificFolderKey).toString();
}

} // namespace

QString TAppSettings::WithSlash(QString folder)
{
  // An empty name must not turn into "/", the root of the file system. GetRootPath also relies on
  // this to notice that no specific folder is set.
  if (!folder.isEmpty() && !folder.endsWith('/'))
    folder += '/';
  return folder;
}

QString TAppSettings::ApplicationRoot()
{
  return WithSlash(ApplicationRootPath());
}

QString TAppSettings::UserLibraryPath()
{
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString TAppSettings::LogPath()
{
  return FamilyFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "Logs/";
}

QString TAppSettings::MachineLibraryPath()
{
  const QString home = QDir::homePath();
  QString found;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    // The loop goes on after a match, so the last one wins: with home "/home/u", the list
    // "/home/u/.local/share", "/usr/local/share", "/usr/share" gives "/usr/share". The added slash
    // keeps "/home/u2" from counting as part of "/home/u".
    if (folder != home && !folder.startsWith(home + '/'))
      found = folder;
  }
  return WithSlash(found.isEmpty() ? QStringLiteral("/usr/share") : found);
}

QString TAppSettings::CreatePortableSettingPath()
{
  const QString path = ApplicationRoot() + "Settings/";
  QDir().mkpath(path);
  // The result of mkpath is not needed: this test covers a folder that could not be made as well
  // as one that is read-only.
  return IsWritableFolder(path) ? path : QString();
}

QString TAppSettings::GetRootPath(int scope)
{
  switch (scope) {
  case kEachUser:
    return FamilyFolder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  case kAllUsers:
    return FamilyFolder(MachineLibraryPath());
  case kSpecificFolder:
    // The folder is cached together with the scope, so it is empty until the store has been read.
    ReadScopeOnce();
    return WithSlash(s_specificFolder);
  case kPortable:
    return ApplicationRoot() + "Settings/";
  case kFactory:
    return ApplicationRoot() + "share/sonmira/";
  case kActive: {
    const int desired = GetDesiredSettingScope();
    // A scope whose folder cannot be written falls back to the user's own.
    if (desired == kAllUsers && !IsWritableFolder(GetRootPath(kAllUsers)))
      return GetRootPath(kEachUser);
    if (desired == kSpecificFolder && GetRootPath(kSpecificFolder).isEmpty())
      return GetRootPath(kEachUser);
    // Only these three are passed on. A stored kActive would make the method call itself without
    // end, so it takes the user's own root, like any other value.
    if (desired == kAllUsers || desired == kSpecificFolder || desired == kPortable)
      return GetRootPath(desired);
    return GetRootPath(kEachUser);
  }
  default:
    return GetRootPath(kEachUser);
  }
}

QString TAppSettings::GetUserPresetRoot()
{
  return GetRootPath(kActive) + "Presets/";
}

QString TAppSettings::GetSettingFile(const QString& relativeName, int scope)
{
  return GetRootPath(scope) + relativeName;
}

QString TAppSettings::GetSettingPath(const QString& relativeFolder, int scope)
{
  return WithSlash(GetRootPath(scope) + relativeFolder);
}

int TAppSettings::GetDesiredSettingScope()
{
  // Must come first, as an empty optional may not be dereferenced.
  ReadScopeOnce();
  return *s_scope;
}

QString TAppSettings::GetSpecificSettingFolder()
{
  ReadScopeOnce();
  return s_specificFolder;
}

void TAppSettings::SaveDesiredSpecificSettingScope(int scope, const QString& specificFolder)
{
  // Takes effect at the next start: the scope of this run stays as read.
  auto store = OpenStartupStore();
  store->setValue(kScopeKey, scope);
  store->setValue(kSpecificFolderKey, specificFolder);
  store->sync();
}

void TAppSettings::ResetCachedScope()
{
  QMutexLocker lock(&s_scopeMutex);
  // The empty optional is what makes ReadScopeOnce read again; the folder goes with it because the
  // two are read as a pair.
  s_scope.reset();
  s_specificFolder.clear();
}

QString TAppSettings::CachePath()
{
  return FamilyFolder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
}

QString TAppSettings::GetMementoFolder()
{
  return CachePath() + "Mementos/";
}

QString TAppSettings::GetMementoFolder(const QString& folder)
{
  return GetMementoFolder() + MementoFolderKey(folder) + QLatin1Char('/');
}

QString TAppSettings::MementoFolderKey(const QString& folder)
{
  // Keeps 16 of the 40 hex digits. The hash is taken of the exact text, so "/a" and "/a/" get
  // different keys and a folder must be spelled the same way each time.
  return QString::fromLatin1(
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString TAppSettings::StartupStoreFileName()
{
  const TAppIdentity& id = TAppIdentity::Current();
  // With the neutral identity the file is "Application/Application1.conf", right beside the folder
  // "Application1/" of the kEachUser scope.
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) + id.family +
         '/' + id.SettingsIdentifier() + ".conf";
}

std::unique_ptr<QSettings> TAppSettings::OpenStartupStore()
{
  // An INI file named explicitly rather than through organisation names, so
  // that no application object needs to exist yet.
  return std::make_unique<QSettings>(StartupStoreFileName(), QSettings::IniFormat);
}

void TAppSettings::RegisterPath(const QString& key, const QString& folder)
{
  auto store = OpenStartupStore();
  // The slash makes QSettings keep the key in a group "Paths", apart from the scope keys.
  store->setValue("Paths/" + key, folder);
}

QString TAppSettings::GetRegisteredPath(const QString& key, const QString& fallback)
{
  return OpenStartupStore()->value("Paths/" + key, fallback).toString();
}
