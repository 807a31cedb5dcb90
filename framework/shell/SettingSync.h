#pragma once

#include "framework/shell/TSettingSyncOptions.h"

class QSettings;

// Copies the source tree into the destination tree. Mode 0 does nothing and
// succeeds. Otherwise every file goes to the same relative place; a file in
// an ignored folder is skipped; an existing file is replaced when it is
// older than the source, and in mode 1 (mirror) also when it is newer; equal
// times leave it. Copies keep the source's modification time. In mode 1,
// destination files without a source counterpart are then deleted (ignored
// folders excepted). Refuses, copying nothing, when the folders are equal or
// one lies inside the other, and a mirror of a tree without files. Symbolic
// links in either tree are skipped, and nothing is written through a linked
// folder of the destination, so the copy never leaves the two trees.
bool SynchronizeSettingFolder(const QString& source, const QString& destination, int mode,
                              const QStringList& ignoredFolders);

// The start-up switches store's six keys.
TSettingSyncOptions ReadSettingSyncOptions(const QSettings& store);
void WriteSettingSyncOptions(QSettings& store, const TSettingSyncOptions& options);

// Reads the options and, when "SyncAlways" or "SyncOnce" is set, brings the
// active "Presets/" and "Preferences/" trees up to the master's. A missing
// master sub-folder or a failed copy sets the failure flag. After a
// "SyncOnce" run the flag is cleared in the store. Answers the options.
TSettingSyncOptions SynchronizeSettingsAtStartup(const QString& activeRoot);

// The options in force for this session: read at start-up, edited in the
// preferences. Main thread.
const TSettingSyncOptions& CurrentSettingSyncOptions();
void SetCurrentSettingSyncOptions(const TSettingSyncOptions& options);
// Makes the options current and stores them in the start-up switches store,
// when the settings may be written and the options changed (or forced).
void SaveSettingSyncOptions(const TSettingSyncOptions& options, bool force);
// Whether the options name an existing, writable master folder.
bool IsUsableMasterFolder(const TSettingSyncOptions& options);
// Copies the active "Presets/" and "Preferences/" trees into the master
// folder in the options' modes; false when a copy failed.
bool CopyActiveSettingsToMaster(const TSettingSyncOptions& options);
// The settings folders a user may look for, one row each: what it holds, its
// path and a comment.
void GetSettingFolderList(QStringList& functions, QStringList& paths, QStringList& comments);

// Copies the settings root of the newest of the three previous versions
// (same family, versions major-1 to major-3) when the current root does not
// exist yet. Answers the root imported, or an empty text.
QString ImportPreviousVersionSettings(const QString& configFolder, const QString& family,
                                      const QString& internalName, int currentMajor);
