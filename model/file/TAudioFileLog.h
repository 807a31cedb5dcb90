#pragma once
// The audio-file log: audio files the program must take care of after it
// closed them or after a crash. Temporary files (the media files of a
// deleted montage and their peak files) are deleted once closed, or at the
// next start when the program crashed; recordings that were being written
// when the program crashed are offered for recovery. The list is written to
// "Cache/AudioFileLog.dat" when a caller asks; a normal exit deletes that
// file, so that only a crash leaves one behind.
//
// The log file lies outside the program's control: at start a file named in
// it is deleted only when it lies in one of the program's own folders, or
// when it has the form of the program's temporary files (a save writes its
// temporary files beside the destination, in the user's folders).
//
// Several processes of the program may run at once over one settings folder
// (a second start with --oneShot, a start that hands its files over, a
// crashed one's leftovers): each entry of the file names the process that
// wrote it, a process writes its own entries and keeps every other one's,
// and the start cleans up only after processes that have ended, so that a
// second start never deletes what a running save writes. A lock on the log
// file's folder keeps one process at a time reading and writing the file.
#include "foundation/core/TFile.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TObject.h"
#include "foundation/core/TProcessIdentity.h"
#include "foundation/core/TResult.h"
#include "model/audio/TSamplePattern.h"

#include <QString>
#include <QStringList>

class TAudioFileLogEntry : public TListElement
{
public:
  enum EKind
  {
    kRecordedFile = 0,  // a recording the user may take back after a crash
    kTemporaryFile = 1, // handled at the next start without asking
    // A temporary file of a save (the unfinished new file, the old audio
    // kept aside, a backup of the destination): the save deletes it or
    // gives it its final name; after a crash the next start deletes it.
    kSaveLeftover = 2,
    // One move of a family of files that move together (TFileMoveSet): the
    // file went, or is going, from m_movedFrom to m_fileName. A process
    // that ended with such entries was killed in the middle: the next start
    // moves the family back, newest move first.
    kMovedFile = 3,
  };

  TAudioFileLogEntry();

  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

  int m_kind = -1;
  TFileName m_fileName;
  TSamplePattern m_pattern;
  bool m_deleteOnClose = false;
  // Of a moved file: where it came from, and whether it was copied across
  // file systems (the source stays until the copy is complete).
  TFileName m_movedFrom;
  bool m_copied = false;
  // The process that takes care of the file; in the list of this process,
  // this process (it writes its identity with each entry).
  TProcessIdentity m_owner;
  // Registered by this run (not read from a log file): the program itself
  // asked for the deletion.
  bool m_fromThisRun = false;
};

// Called once at start: cleans up after a crash and installs the hook.
void InitAudioFileLog();
// At a normal exit: deletes the log file and turns the log off.
void ExitAudioFileLog();

// A ".wav" name covers its peak files too.
void LogFileForDeletion(const TFileName& name, bool save);
// A recording that is being written: offered for recovery after a crash.
void LogRecordedFile(const TFileName& name, const TSamplePattern& pattern, bool save);
void UnlogFile(const TFileName& name, bool save);
// A move that is about to happen, and its end (done or undone); see
// TAudioFileLogEntry::kMovedFile. The log file is written at once when save
// is set and the log is on.
void LogMovedFile(const TFileName& from, const TFileName& to, bool copied, bool save);
void UnlogMovedFile(const TFileName& from, const TFileName& to, bool save);
// A new empty temporary file in the folder (the temporary folder for an
// empty name) of the form every save uses, registered as a save leftover
// (and the log file written, when the log is on) before it is created.
TFileName NewSaveTemporaryName(const TFileName& folder);
// Whether the name has the form of the program's temporary files.
bool IsProgramTemporaryName(const TFileName& name);
void SaveAudioFileLog();
TFileName GetAudioFileLogName();

// What the log does with a file operation (TFileOperationNotices): closing a
// file marked delete-on-close deletes it, deleting or renaming a logged file
// updates the log. Nothing while the log is off. Runs on the thread that did
// the operation.
void AudioFileLogHook(const TFileName& name, int operation, int64_t value);

// Folders whose files the log may delete on the word of a log file read at
// start, besides the program's temporary, cache and memento folders.
void AddAudioFileLogOwnedFolder(const QString& folder);
bool IsInAudioFileLogOwnedFolder(const TFileName& name);

// Recovery of recordings left by a crash; the user interface installs the
// question and the opening of a recovered file as a document.
enum ELostRecordingAnswer
{
  kRecoverRecording = 0,
  kDiscardRecording = 1,
  kAskAgainLater = 2,
};
struct TLostRecordingHandlers
{
  ELostRecordingAnswer (*ask)(const TFileName& name, const QString& question) = nullptr;
  // Opens the file as headerless audio of the pattern in the workspace.
  bool (*open)(const TFileName& name, const TSamplePattern& pattern) = nullptr;
  // Shows why a recording the user wanted back could not be recovered (its
  // file stays).
  void (*report)(const TError& error) = nullptr;
};
void SetLostRecordingHandlers(const TLostRecordingHandlers& handlers);
QString LostRecordingQuestion();
// Asks about every recording left by a crash; answers how many were opened.
// A Wave take that was cut off gets its sizes from its length and a visible
// name before it is opened.
// Empty recordings and the ones the user declines are deleted only when they
// lie in the program's own folders, like every file a log file names.
int RecoverLostRecordedFiles();

// The names in the log, in order (for inspection).
QStringList AudioFileLogNames();
