#pragma once

#include <QString>
#include <QStringList>

// How the user's settings follow a master folder. Stored in the start-up
// switches store under "MasterFolder", "PresetSync", "PrefSync",
// "SyncAlways", "SyncOnce" and "FoldersToIgnore" (joined with ";").
struct TSettingSyncOptions
{
  enum EPresetMode
  {
    kPresetIgnore = 0,
    kPresetMirror = 1,
    kPresetImportNew = 2,
    kPresetUpdateOld = 3
  };
  enum EPreferenceMode
  {
    kPreferenceIgnore = 0,
    kPreferenceMirror = 1
  };

  int presetMode = kPresetIgnore;
  int preferenceMode = kPreferenceIgnore;
  QString masterFolder;
  QStringList ignoredFolders;
  bool syncOnce = false;   // at the next launch
  bool syncAlways = false; // at every launch
  bool lastStartupSyncFailed = false;

  // The comparison leaves out the failure flag.
  bool operator==(const TSettingSyncOptions& other) const;
  bool operator!=(const TSettingSyncOptions& other) const { return !(*this == other); }

  QString GetIgnoredFoldersText() const;
  // Splits at ";" and drops empty parts; no trimming, case kept.
  void SetIgnoredFoldersFromText(const QString& text);
};
