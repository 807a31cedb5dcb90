#pragma once

#include <QString>

#include <memory>

class QSettings;

// Where the program keeps its settings, presets, caches and factory data.
// Every folder answered here ends with "/". The application root is found
// from the running executable: the parent of bin/, or two levels above
// libexec/sonmira/.
class TAppSettings
{
public:
  enum ESettingScope
  {
    kEachUser = 0,
    kAllUsers = 1,
    kSpecificFolder = 1000,
    kActive = 1001, // the root of whichever scope is in use
    kPortable = 1002,
    kFactory = 1003,
  };

  static QString GetRootPath(int scope = kEachUser);
  // "<active root>/Presets/"
  static QString GetUserPresetRoot();
  // Scope root followed by the relative name ("Cache/AudioFileLog.dat").
  static QString GetSettingFile(const QString& relativeName, int scope = kActive);
  static QString GetSettingPath(const QString& relativeFolder, int scope = kActive);

  // The scope stored for this run (read once) and the one stored for the next.
  static int GetDesiredSettingScope();
  static QString GetSpecificSettingFolder();
  static void SaveDesiredSpecificSettingScope(int scope, const QString& specificFolder = QString());

  static QString CreatePortableSettingPath();
  static QString ApplicationRoot();
  // "$XDG_CACHE_HOME/Sonmira/<settings identifier>/"; "Mementos/" inside it.
  static QString CachePath();
  static QString GetMementoFolder();
  // The folder inside the mementos where the state that belongs to one
  // folder of the user (its central peak files, its file information) is
  // kept: one sub-folder per folder, named by a hash of its path.
  static QString GetMementoFolder(const QString& folder);
  // The name of that sub-folder.
  static QString MementoFolderKey(const QString& folder);
  // $XDG_DATA_HOME
  static QString UserLibraryPath();
  // "$XDG_DATA_HOME/Sonmira/<settings identifier>/Logs/": the message log files.
  static QString LogPath();
  // The machine-wide library: the last data folder not under the home folder.
  static QString MachineLibraryPath();

  // The start-up switches store: the settings file that must be known as soon
  // as the program starts ("$XDG_CONFIG_HOME/Sonmira/<settings identifier>.conf").
  static std::unique_ptr<QSettings> OpenStartupStore();
  static QString StartupStoreFileName();

  // The file selectors' folders, remembered in the start-up switches store.
  static void RegisterPath(const QString& key, const QString& folder);
  static QString GetRegisteredPath(const QString& key, const QString& fallback = QString());

  // The folder name with a trailing "/" (an empty name stays empty).
  static QString WithSlash(QString folder);

  // Forgets the scope read for this run, so a test can read it again.
  static void ResetCachedScope();
};
