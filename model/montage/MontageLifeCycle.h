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

class TClip;
class TDocument;
class TMontage;
struct TMontageReplaceOptions;

// A file in a folder named "Backup.mon" (any case) whose name holds "_#":
// closing never writes over it.
bool IsMontageBackupFile(const TFileName& file);

// The files of a montage: false for none and for a first file of the
// extension "clip" or "cli" (clip files are no montages of the user's).
bool CanAddMontageToFileHistory(const QList<TFileName>& files);

// The files a backup of the montage copies: its own file, the audio files
// its clips play (with their second files) and the marker files beside
// them. With reportProblems the list is refused when a file the clips play
// has unsaved changes, and, with sameFolder too, when a file lies outside
// the montage's folder and its subfolders; the error says which. Without,
// the list is complete in any case. An unnamed montage has none.
[[nodiscard]] TResult<QList<TFileName>> MontageBackupFiles(const TMontage& montage, bool sameFolder,
                                                           bool reportProblems);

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

// A copy of a montage for rendering, the clipboard or a CD: the set-up of
// the source, then its clips by the copy mode (all, the selected ones, the
// focused one, or the one clip given).
struct TMontageCopyRequest
{
  const TMontage* source = nullptr;
  TDocument* owner = nullptr;
  int copyMode = 4; // all clips
  const TClip* oneClip = nullptr;
  bool keepMarkers = true;
  bool rememberSource = false;
  const TMontageReplaceOptions* options = nullptr;
  bool keepTrackEffects = true;
  bool keepOutputEffects = true;
};
std::unique_ptr<TMontage> CreateCopy(const TMontageCopyRequest& request);

// At closing: the files of the montage's data folder that a clip still
// plays leave the audio-file log; one that no clip plays any more and that
// montage editing wrote for it is logged for deletion (with its peak
// files). A data-folder file the montage did not write is never logged.
void KeepDataFolderFilesInTheLog(TMontage& montage);

// What the user set in the open plug-in editors of the montage goes into
// their slots (each changed slot one undo step), so that a save, a close or
// a rendering that follows finds it there.
void FlushOpenPluginStates(TMontage& montage);

// The closing save of a montage of the user marked changed without unsaved
// changes: its file is written once more (the closing mode decides how),
// unless it was saved during the close question, is a backup file or has no
// file name. What the save reports is not shown: closing goes on. A montage
// whose changed mark counts as an unsaved change, as this document's does,
// is never written by closing.
void SaveWhileClosing(TMontage& montage);
