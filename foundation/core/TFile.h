#pragma once

#include "foundation/base/THook.h"
#include "foundation/core/TFileName.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <functional>

class TOverwritePolicy;

// A file on disk, open for reading or writing, and the static helpers for
// whole files. Errors are thrown as TException with a message for the user;
// a write that fails because the disk (or the allowed file size) is full
// carries TException::kDiskFullCode. Whole-file writes (SaveFile,
// WriteLines, Copy) never destroy the file they replace: they write a
// temporary file in the same folder and rename it over the target.
class TFile
{
public:
  // Open modes. The bits combine; the access is chosen by the first of
  // kTemporary, kCreate, kReadWrite that is set, else the file is read only.
  enum EOpenMode : uint32_t
  {
    kRead = 0x2,                // open an existing file for reading
    kReadWrite = 0x8,           // open an existing file for reading and writing
    kCreate = 0x10,             // create the file, or empty it, for reading and writing
    kSampleAccess = 0x20,       // used for positioned sample reads and writes (ReadAt, WriteAt)
    kOfTemporaryFile = 0x200,   // the file belongs to a temporary file of the program: a marker only
    kPreallocate = 0x400,       // AdjustSizeOfFile reserves the disk space it grows to
    kTemporary = 0x800,         // created (or emptied) for reading and writing, deleted on close
    kCacheNormal = 0x2000,      // the system caches the file as usual
    kBlockAccess = 0x8000,      // read in large blocks (multi-file buffer): the system's normal
                                // read-ahead serves it, so this is a marker only
    kWriteBehind = 0x10000,     // WaitEndOfCacheWriting also waits until the data are on the disk,
                                // and Write starts putting them there as they come
    kSequential = 0x8000000,    // read from start to end: aggressive read-ahead
    kInTempFolder = 0x20000000, // the name only chooses a folder (GetTempPathNot); the file gets
                                // a new unique name there
  };

  // How a TMultiFileBuffer keeps the blocks of a file (see there).
  enum ECacheMode
  {
    kCacheDefault = 0,
    kCacheReadOnce = 1,     // blocks leave the system's file cache once used
    kCacheWriteThrough = 2, // written blocks reach the file as soon as the writer moves on
  };

  // Operations reported to the file-operation hook, with the value passed.
  enum EFileOperation
  {
    kOpened = 0,  // value: the open mode
    kClosed = 1,  // value: 1 when the file was deleted on close, else 0
    kDeleted = 2, // by TFile::Delete; value 0
    kRenamed = 3, // by TFile::Rename, with the new name; value 0
  };

  // Opens the file; throws TException when it cannot.
  TFile(const TFileName& name, uint32_t mode);
  ~TFile();
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  const TFileName& GetFileName() const { return m_name; }
  uint32_t GetMode() const { return m_mode; }
  bool IsOpen() const { return m_descriptor >= 0; }
  int GetDescriptor() const { return m_descriptor; }

  // Reads at the current position. ReadData answers the bytes read (fewer at
  // the end of the file); ReadSecure throws unless all of them came. Both
  // throw on an error of the disk.
  int64_t ReadData(void* bytes, int64_t count);
  void ReadSecure(void* bytes, int64_t count);
  // Writes all bytes at the current position or throws.
  void Write(const void* bytes, int64_t count);
  void Seek(int64_t position);
  int64_t GetPosition() const { return m_position; }

  // Positioned access that leaves the current position alone and never
  // throws: the bytes read (-1 on an error), or whether all were written.
  int64_t ReadAt(int64_t position, void* bytes, int64_t count) const;
  bool WriteAt(int64_t position, const void* bytes, int64_t count);
  // Copies count bytes of the open source file, from sourcePosition on, to
  // the current position, which moves on: inside the system where it can
  // (no pass through this program's memory), else read and written in
  // blocks. Answers the bytes copied, fewer only where the source ends.
  // Throws as Write does.
  int64_t CopyFrom(int sourceDescriptor, int64_t sourcePosition, int64_t count);
  // Positioned reads of any open descriptor, as ReadAt.
  static int64_t ReadAt(int descriptor, int64_t position, void* bytes, int64_t count);

  int64_t GetSize() const;
  // Sets the size: cuts the file or grows it (reserving the space with
  // kPreallocate, so that a full disk shows here and not later). Throws.
  void AdjustSizeOfFile(int64_t size);
  // In UTC (toLocalTime for showing it).
  QDateTime GetModifDateTime() const;
  // Returns when what was written is in the file (and, with kWriteBehind, on
  // the disk). Throws when the system reports a failed write.
  void WaitEndOfCacheWriting();
  // From here on the file is done once written, as a copy is: the waits
  // above no longer wait for the disk.
  void EndWriteBehind() { m_mode &= ~uint32_t(kWriteBehind); }

  void SetDeleteOnClose(bool on) { m_deleteOnClose = on; }
  bool ShouldBeDeletedOnClose() const { return m_deleteOnClose; }
  // Closes (and deletes when marked); false when the system reported an
  // error for data not yet written. Closing twice does nothing.
  [[nodiscard]] bool Close();

  // --- Whole files and names ---

  enum EExistType
  {
    kAny = 0,
    kFileOnly = 1,
    kFolderOnly = 2,
  };
  static bool Exist(const TFileName& name, int type = kAny);
  // Creates the folder of the name (GetPath) with its parents; throws.
  static void EnsurePath(const TFileName& name);
  // The same, and the folder must take new files (tried, so that a read-only
  // volume is found too). Throws.
  static void EnsureWritablePath(const TFileName& name);
  // A new, unique, empty file in the folder of the name (the temporary
  // folder for an empty name); the file is created so that no one else gets
  // the same name. Throws when the folder cannot take it.
  static TFileName GetTempName(const TFileName& folder = TFileName());
  // The same, and each name is announced before the file is created, so
  // that a crash in between leaves no file that the announcer missed; a
  // name that turns out to be taken (by another process, say) is withdrawn
  // before the next is tried, since its file is not this one's.
  static TFileName GetTempName(const TFileName& folder, const std::function<void(const TFileName&)>& announce,
                               const std::function<void(const TFileName&)>& withdraw);
  // The regular expression of the file part of every name GetTempName
  // gives, without anchors.
  static QString TempNameForm();
  // Deletes what safe writes (SaveFile, Copy) that were cut short left in
  // the folder and its sub-folders: files of the temporary form that no
  // running process holds locked and that the keep test does not claim
  // (files of other kinds of temporary names that running processes
  // announced). Links are neither followed nor deleted. Answers how many
  // files went.
  static int RemoveAbandonedTempFiles(const QString& folder,
                                      const std::function<bool(const TFileName&)>& keep);
  // The name when no file has it, else the first free one with a number put
  // before the extension: the pattern's "#" stands for the number ("_#"
  // gives "name_2.wav", " (#)" gives "name (2).wav").
  static TFileName GetNonExistingName(const TFileName& name, const QString& pattern = QStringLiteral(" (#)"));
  // Renames, replacing an existing target; moves across file systems too.
  static bool Rename(const TFileName& from, const TFileName& to, bool canThrow = true);
  // Renames in one step, never over an existing file or folder, and only
  // within one file system: false (errno EEXIST, EXDEV, ...) or thrown when
  // the file keeps its name.
  static bool RenameNoReplace(const TFileName& from, const TFileName& to, bool canThrow = true);
  // Gives the existing file a second name (a hard link), replacing a file
  // of that name; false when the file system has no links for it.
  static bool Link(const TFileName& existing, const TFileName& newName);
  // Puts the folder of the name on the disk, so that the renames and new
  // names in it survive a power loss. Errors are ignored.
  static void SyncFolder(const TFileName& name);
  // Deletes a file (read-only ones too); a file that is not there counts as
  // deleted. False or thrown when it stays.
  static bool Delete(const TFileName& name, bool canThrow = false);
  // Copies a file safely; a read-only target is replaced only when asked.
  static bool Copy(const TFileName& from, const TFileName& to, bool replaceReadOnly = false,
                   bool canThrow = true);
  // -1 when the file cannot be looked at.
  static int64_t GetSize(const TFileName& name);
  // In UTC; invalid when the file cannot be looked at.
  static QDateTime GetModifDateTime(const TFileName& name);
  // What one look at a name tells (links followed), with the modification
  // time in whole seconds since 1970 UTC: no time-zone work, which costs
  // more than the look itself (a warm plug-in scan asks it of every file).
  struct TNameStatus
  {
    bool exists = false;
    bool regularFile = false;
    int64_t modifSeconds = 0;
  };
  static TNameStatus GetStatus(const TFileName& name);
  // Bytes free for this user on the volume of the name (its nearest
  // existing folder); -1 when unknown.
  static int64_t GetDiskSpace(const TFileName& name);
  // The file's bytes, at most limit of them (no limit when negative); empty
  // when it cannot be read.
  static QByteArray LoadFileBA(const TFileName& name, int64_t limit = -1);
  // Writes the bytes as the whole file, safely. Throws.
  static void SaveFile(const TFileName& name, const void* bytes, int64_t count);
  static void SaveFile(const TFileName& name, const QByteArray& bytes)
  {
    SaveFile(name, bytes.constData(), bytes.size());
  }
  // Opens the QFile on its name for reading (or, with readWrite, for reading
  // and writing an existing file) through the same open as the constructor:
  // what is not a regular file is refused at once instead of blocking the
  // reader. False with the user's message, which names the file, in `why`.
  // Opened on the checked descriptor, the QFile keeps no name of its own.
  static bool OpenQFile(QFile& file, bool readWrite = false, QString* why = nullptr);
  // UTF-8 lines ended by "\n" (a "\r" before it is dropped when reading).
  static bool ReadLines(const TFileName& name, QStringList& lines);
  static void WriteLines(const TFileName& name, const QStringList& lines);
  // Sets the modification time to now; hands back the time the file has.
  static bool Touch(const TFileName& name, QDateTime* newTime = nullptr);
  static bool SetReadOnly(const TFileName& name, bool readOnly);
  // An existing file that this user may not write.
  static bool IsWriteProtected(const TFileName& name);
  // Whether an output may be written under the name, by the policy: a new
  // name may; a write-protected file may not; an existing one by the mode
  // (1 yes, 2 yes and collected in the policy, else the question hook
  // decides, and without one the answer is no). sameAsSource tells that the
  // output replaces the document's own file, which needs no question.
  static bool CanWrite(const TFileName& name, TOverwritePolicy& policy, bool sameAsSource = false);

private:
  static void Report(const TFileName& name, int operation, int64_t value);
  [[noreturn]] void ThrowError(int error, bool writing) const;
  void WriteBehind(int64_t from, int64_t to);

  TFileName m_name;
  uint32_t m_mode;
  int m_descriptor = -1;
  int64_t m_position = 0;
  // What Write wrote that the system has not yet been asked to put on the
  // disk (write-behind files).
  int64_t m_unflushedFrom = 0;
  int64_t m_unflushedTo = 0;
  bool m_deleteOnClose = false;
};

// The question whether an existing file may be overwritten (TFile::CanWrite
// with the asking policy). Neutral: there is no one to ask, and the answer
// is no. Main thread.
class IOverwriteQuestionHook
{
public:
  virtual ~IOverwriteQuestionHook() = default;
  virtual bool MayOverwrite(const TFileName& name) { return false; }
};
extern THook<IOverwriteQuestionHook> g_overwriteQuestionHook;
