#include "framework/shell/SettingSync.h"

#include "foundation/core/TAutoSetting.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/AppLogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <memory>

namespace {

QString Clean(const QString& folder)
{
  QFileInfo info(folder);
  const QString canonical = info.canonicalFilePath();
  return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool IsSameOrInside(const QString& inner, const QString& outer)
{
  return inner == outer || inner.startsWith(outer + '/');
}

// Whether the folder, once its links are resolved (the deepest part that
// exists), lies inside the tree.
bool StaysInside(QString folder, const QString& tree)
{
  while (!QFileInfo::exists(folder) && folder.size() > tree.size())
    folder = QFileInfo(folder).path();
  if (QFileInfo(folder).isSymLink())
    return false;
  return IsSameOrInside(Clean(folder), tree);
}

bool IsInIgnoredFolder(const QString& relativeFile, const QStringList& ignored)
{
  const QStringList folders = QFileInfo(relativeFile).path().split('/', Qt::SkipEmptyParts);
  for (const QString& name : ignored) {
    if (folders.contains(name))
      return true;
    if (name.contains('/') && (relativeFile.startsWith(name + '/')))
      return true;
  }
  return false;
}

// Copies through a temporary file in the destination folder, so that a
// failed copy never leaves a half-written settings file.
bool CopyKeepingTime(const QString& from, const QString& to)
{
  const QFileInfo source(from);
  if (!QDir().mkpath(QFileInfo(to).path()))
    return false;
  const QString temporary = to + ".sync-tmp";
  QFile::remove(temporary);
  if (!QFile::copy(from, temporary))
    return false;
  QFile copy(temporary);
  if (!copy.open(QIODevice::ReadWrite) ||
      !copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime)) {
    copy.remove();
    return false;
  }
  copy.close();
  if (QFile::exists(to) && !QFile::remove(to)) {
    QFile::remove(temporary);
    return false;
  }
  return QFile::rename(temporary, to);
}

} // namespace

bool SynchronizeSettingFolder(const QString& source, const QString& destination, int mode,
                              const QStringList& ignoredFolders)
{
  if (mode == 0)
    return true;
  const QString from = Clean(source);
  const QString to = Clean(destination);
  if (IsSameOrInside(from, to) || IsSameOrInside(to, from))
    return false;
  if (!QFileInfo(from).isDir())
    return false;
  const bool mirror = mode == 1;
  bool ok = true;
  QSet<QString> sourceFiles;
  // Symbolic links are skipped, in both trees: a link could lead the copy
  // (or the mirror's deletion) to a file outside them.
  QStringList files;
  QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    files << it.next();
  // A mirror of an empty tree (an empty or missing mount, say) would delete
  // everything the user has: refused.
  if (mirror && files.isEmpty())
    return false;
  for (const QString& file : files) {
    const QString relative = QDir(from).relativeFilePath(file);
    if (IsInIgnoredFolder(relative, ignoredFolders))
      continue;
    sourceFiles.insert(relative);
    const QString target = to + '/' + relative;
    if (!StaysInside(QFileInfo(target).path(), to)) {
      qCWarning(LogStartup) << "Settings synchronisation skipped a linked folder for" << file;
      ok = false;
      continue;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
      const QDateTime sourceTime = QFileInfo(file).lastModified();
      const QDateTime targetTime = targetInfo.lastModified();
      const bool replace = targetTime < sourceTime || (mirror && targetTime > sourceTime);
      if (!replace)
        continue;
    }
    if (!CopyKeepingTime(file, target)) {
      qCWarning(LogStartup) << "Settings synchronisation could not copy" << file;
      ok = false;
    }
  }
  if (mirror && QFileInfo(to).isDir()) {
    QDirIterator stale(to, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (stale.hasNext()) {
      const QString file = stale.next();
      const QString relative = QDir(to).relativeFilePath(file);
      if (!sourceFiles.contains(relative) && !IsInIgnoredFolder(relative, ignoredFolders) &&
          !QFile::remove(file))
        ok = false;
    }
  }
  return ok;
}

TSettingSyncOptions ReadSettingSyncOptions(const QSettings& store)
{
  TSettingSyncOptions options;
  options.masterFolder = store.value("MasterFolder").toString();
  options.presetMode = store.value("PresetSync", 0).toInt();
  options.preferenceMode = store.value("PrefSync", 0).toInt();
  options.syncAlways = store.value("SyncAlways", false).toBool();
  options.syncOnce = store.value("SyncOnce", false).toBool();
  options.SetIgnoredFoldersFromText(store.value("FoldersToIgnore").toString());
  return options;
}

void WriteSettingSyncOptions(QSettings& store, const TSettingSyncOptions& options)
{
  store.setValue("MasterFolder", options.masterFolder);
  store.setValue("PresetSync", options.presetMode);
  store.setValue("PrefSync", options.preferenceMode);
  store.setValue("SyncAlways", options.syncAlways);
  store.setValue("SyncOnce", options.syncOnce);
  store.setValue("FoldersToIgnore", options.GetIgnoredFoldersText());
  store.sync();
}

TSettingSyncOptions SynchronizeSettingsAtStartup(const QString& activeRoot)
{
  std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
  TSettingSyncOptions options = ReadSettingSyncOptions(*store);
  if (!options.syncAlways && !options.syncOnce)
    return options;
  const QString master = QDir::cleanPath(options.masterFolder) + '/';
  auto syncTree = [&](const char* tree, int mode, const QStringList& ignored) {
    if (mode == 0)
      return;
    const QString from = master + tree;
    if (!QFileInfo(from).isDir() || !SynchronizeSettingFolder(from, activeRoot + tree, mode, ignored))
      options.lastStartupSyncFailed = true;
  };
  syncTree("Presets", options.presetMode, options.ignoredFolders);
  syncTree("Preferences", options.preferenceMode, {});
  if (options.syncOnce) {
    options.syncOnce = false;
    WriteSettingSyncOptions(*store, options);
  }
  return options;
}

QString ImportPreviousVersionSettings(const QString& configFolder, const QString& family,
                                      const QString& internalName, int currentMajor)
{
  const QString base = QDir::cleanPath(configFolder) + '/' + family + '/';
  const QString current = base + internalName + QString::number(currentMajor);
  if (QFileInfo::exists(current))
    return {};
  for (int major = currentMajor - 1; major >= currentMajor - 3 && major > 0; --major) {
    const QString previous = base + internalName + QString::number(major);
    if (QFileInfo(previous).isDir()) {
      SynchronizeSettingFolder(previous, current, TSettingSyncOptions::kPresetImportNew, {});
      return previous;
    }
  }
  return {};
}

namespace {

TSettingSyncOptions& CurrentOptions()
{
  static TSettingSyncOptions options;
  return options;
}

// The folder list keeps the translation context it has always had.
QString FolderText(const char* text)
{
  return QCoreApplication::translate("TSonmiraApplication", text);
}

} // namespace

const TSettingSyncOptions& CurrentSettingSyncOptions()
{
  return CurrentOptions();
}

void SetCurrentSettingSyncOptions(const TSettingSyncOptions& options)
{
  CurrentOptions() = options;
}

void SaveSettingSyncOptions(const TSettingSyncOptions& options, bool force)
{
  if (!TAutoSetting::CanWriteSettings())
    return;
  if (!force && options == CurrentOptions())
    return;
  CurrentOptions() = options;
  const std::unique_ptr<QSettings> store = TAppSettings::OpenStartupStore();
  WriteSettingSyncOptions(*store, options);
}

bool IsUsableMasterFolder(const TSettingSyncOptions& options)
{
  const QFileInfo master(options.masterFolder);
  return !options.masterFolder.isEmpty() && master.isDir() && master.isWritable();
}

bool CopyActiveSettingsToMaster(const TSettingSyncOptions& options)
{
  const QString active = TAppSettings::GetRootPath(TAppSettings::kActive);
  const QString masterRoot = QDir::cleanPath(options.masterFolder) + '/';
  bool ok = true;
  if (options.presetMode != 0)
    ok &= SynchronizeSettingFolder(active + "Presets", masterRoot + "Presets", options.presetMode,
                                   options.ignoredFolders);
  if (options.preferenceMode != 0)
    ok &= SynchronizeSettingFolder(active + "Preferences", masterRoot + "Preferences", options.preferenceMode,
                                   {});
  return ok;
}

void GetSettingFolderList(QStringList& functions, QStringList& paths, QStringList& comments)
{
  functions = QStringList{FolderText("Active settings"),      FolderText("User specific settings"),
                          FolderText("System wide settings"), FolderText("Startup switches"),
                          FolderText("QBX3 user presets"),    FolderText("Assistant cache"),
                          FolderText("Factory Presets")};
  paths = QStringList{TAppSettings::GetRootPath(TAppSettings::kActive),
                      TAppSettings::GetRootPath(TAppSettings::kEachUser),
                      TAppSettings::GetRootPath(TAppSettings::kAllUsers),
                      TAppSettings::StartupStoreFileName(),
                      TAppSettings::UserLibraryPath() + "QBX3 Presets/",
                      TAppSettings::CachePath() + "Assistant/",
                      TAppSettings::GetRootPath(TAppSettings::kFactory) + "Presets/"};
  comments =
      QStringList{FolderText("The location where most settings are currently stored."),
                  FolderText("Settings restricted to the active account."),
                  FolderText("Settings shared by all users of this computer."),
                  FolderText("Settings that needs to be known as soon as the program starts."),
                  FolderText("Settings where the user should normally store QBX3 presets."),
                  FolderText("Location where the online help stores informations."),
                  FolderText("Presets installed with the application. Should normally not be modified.")};
}
