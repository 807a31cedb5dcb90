#pragma once

// The montage's life as a document: what counts as a backup file, which
// montages go into the recent files, whether a montage can be saved, the
// media marks a save commits, the copies made from a montage, and what
// closing does (the closing save and the discard of its clips). The
// document answers of TMontageDocument and the montage's destructor call
// these.

#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"

#include <QList>

#include <memory>

class TMontage;

// A file in a folder named "Backup.mon" (any case) whose name holds "_#":
// closing never writes over it.
bool IsMontageBackupFile(const TFileName& file);

// The files of a montage: false for none and for a first file of the
// extension "clip" or "cli" (clip files are no montages of the user's).
bool CanAddMontageToFileHistory(const QList<TFileName>& files);

// Refused while a clip plays an audio file that has no file name yet; the
// error says so.
[[nodiscard]] TStatus MontageCanBeSaved(const TMontage& montage);

// After a save: the files montage editing wrote for the clips are now
// part of a saved montage and stay.
void CommitClipMedia(TMontage& montage);

// A new montage from this one: mode 2 copies everything, any other mode the
// set-up only (no clips, used files, markers, notes or effects; every track
// unmuted, none soloed). It is marked loaded.
std::unique_ptr<TMontage> CreateSibling(const TMontage& montage, int mode);

// The closing save of a montage of the user without unsaved changes: its
// file is written once more (the closing mode decides how), unless it was
// saved during the close question, is a backup file or has no file name.
// What the save reports is not shown: closing goes on.
void SaveWhileClosing(TMontage& montage);
