#include "model/file/TAudioFileLog.h"

#include "model/file/LostRecordingRepair.h"

#include "foundation/core/TDoubleList.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/runtime/TAppNotices.h"
#include "model/audio/TSampleFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const char kIdentifier[] = "AudioFileLogEntry";
const char kListTag[] = "sta";

TSamplePattern DefaultPattern()
{
  return TSamplePattern(kFormatInt16LE, 2, true, 44100);
}

struct TLog
{
  TFlexList<TAudioFileLogEntry> entries{true, [](void*) { return new TAudioFileLogEntry; }};
  // Held over every use of the entries, which the threads that write files
  // change while the log is off too (before the start, in tests).
  QRecursiveMutex mutex;
  bool on = false; // changed only under the lock
  int hookDepth = 0;
  QStringList ownedFolders;
  TLostRecordingHandlers handlers;
};

TLog& Log()
{
  static TLog log;
  return log;
}

// The recursive lock; true while the log is on.
class TLogLock
{
public:
  TLogLock() { Log().mutex.lock(); }
  ~TLogLock() { Log().mutex.unlock(); }
  TLogLock(const TLogLock&) = delete;
  TLogLock& operator=(const TLogLock&) = delete;
  explicit operator bool() const { return Log().on; }
};

TAudioFileLogEntry* FindEntry(const TFileName& name)
{
  // Moves name their files only to put them back after a crash.
  for (TListElement* element : Log().entries)
    if (auto* entry = static_cast<TAudioFileLogEntry*>(element);
        entry->m_fileName == name && entry->m_kind != TAudioFileLogEntry::kMovedFile)
      return entry;
  return nullptr;
}

// Puts back a file of a move that a killed process left unfinished. The log
// file may have been written by anyone: a file only goes back to a free
// name, and a copy is deleted only while its source is still there with
// the same size.
void PutBackMovedFile(const TAudioFileLogEntry& entry)
{
  const QFileInfo target(entry.m_fileName.qString());
  const QFileInfo source(entry.m_movedFrom.qString());
  if (entry.m_movedFrom.IsEmpty() || !target.isFile() || target.isSymLink())
    return;
  if (source.exists()) {
    if (entry.m_copied && source.isFile() && source.size() == target.size())
      TFile::Delete(entry.m_fileName, false);
    return;
  }
  if (!TFile::RenameNoReplace(entry.m_fileName, entry.m_movedFrom, false) && errno == EXDEV &&
      TFile::Copy(entry.m_fileName, entry.m_movedFrom, false, false))
    TFile::Delete(entry.m_fileName, false);
}

using TEntryList = TFlexList<TAudioFileLogEntry>;

std::unique_ptr<TEntryList> NewEntryList()
{
  return std::make_unique<TEntryList>(true, [](void*) { return new TAudioFileLogEntry; });
}

// Holds the lock of the log file's folder, which every process of the
// program takes around its reading and writing of the log file: the file
// itself is replaced by each writing, and a lock on it would go with it.
class TLogFileLock
{
public:
  explicit TLogFileLock(const TFileName& logFile)
      : m_folder(::open(QFile::encodeName(logFile.GetPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
  {
    if (m_folder >= 0)
      while (::flock(m_folder, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~TLogFileLock()
  {
    if (m_folder >= 0)
      ::close(m_folder); // ends the lock
  }
  TLogFileLock(const TLogFileLock&) = delete;
  TLogFileLock& operator=(const TLogFileLock&) = delete;

private:
  int m_folder;
};

// The entries of the log file, of every process; nothing when there is no
// readable log file. Any failure keeps what was read so far.
void ReadLogFile(const TFileName& file, TEntryList& entries)
{
  if (!TFile::Exist(file, TFile::kFileOnly))
    return;
  // A log that does not read is no error of anyone's: what was read so far stays.
  (void)ResultOf(QString(), [&] {
    TTaggedInputStream stream(TTaggedStream::kBinaryMode, file);
    if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kIdentifier))
      return;
    std::unique_ptr<TEntryList> read = NewEntryList();
    read->RestoreState(stream, nullptr, kListTag, 0);
    while (TAudioFileLogEntry* entry = read->First()) {
      read->Remove(entry);
      entries.Append(entry);
    }
  });
}

// Writes the entries as the log file, or deletes the log file when there
// are none. Throws.
void WriteEntries(const TFileName& file, const TEntryList& entries)
{
  if (entries.IsEmpty()) {
    TFile::Delete(file, false);
    return;
  }
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kIdentifier));
  entries.WriteState(stream, nullptr, kListTag, 0);
  stream.CloseWriting();
  stream.SaveAs(file);
}

// Whether the log may delete the entry's file: files the program named in
// this run, or files of a log file that lie in the program's own folders.
bool MayDelete(const TAudioFileLogEntry& entry)
{
  if (entry.m_fromThisRun || IsInAudioFileLogOwnedFolder(entry.m_fileName))
    return true;
  // A save's temporary files lie beside its destination: they may go when
  // the name says that the program made them.
  return entry.m_kind == TAudioFileLogEntry::kSaveLeftover && IsProgramTemporaryName(entry.m_fileName) &&
         QFileInfo(entry.m_fileName.qString()).isFile() && !QFileInfo(entry.m_fileName.qString()).isSymLink();
}

void DeleteQuietly(const TFileName& name)
{
  TLogLock lock;
  ++Log().hookDepth;
  TFile::Delete(name, false);
  --Log().hookDepth;
}

// Whether the entry is one of this run's temporary files, still on disk.
bool IsTemporaryFileStillThere(const TAudioFileLogEntry& entry)
{
  return entry.m_kind == TAudioFileLogEntry::kTemporaryFile && entry.m_deleteOnClose && entry.m_fromThisRun &&
         QFileInfo::exists(entry.m_fileName.qString());
}

// Writes this process's entries with the entries of every other process
// that the log file holds. At the end, only what the next start must take
// care of: the recordings, and temporary files that could not be deleted.
void WriteLogFile(bool atTheEnd)
{
  // A log that cannot be written leaves the old log file as it was; the next
  // change writes it again.
  (void)ResultOf(QString(), [&] {
    const TFileName file = GetAudioFileLogName();
    TFile::EnsurePath(file);
    TLogFileLock fileLock(file);
    const TProcessIdentity self = TProcessIdentity::Current();
    std::unique_ptr<TEntryList> others = NewEntryList();
    ReadLogFile(file, *others);
    TEntryList written(false);
    for (TListElement* element : Log().entries)
      if (auto* entry = static_cast<TAudioFileLogEntry*>(element);
          !atTheEnd || entry->m_kind == TAudioFileLogEntry::kRecordedFile ||
          IsTemporaryFileStillThere(*entry)) {
        entry->m_owner = self;
        written.Append(entry);
      }
    for (TListElement* element : *others)
      if (static_cast<TAudioFileLogEntry*>(element)->m_owner != self)
        written.Append(static_cast<TAudioFileLogEntry*>(element));
    WriteEntries(file, written);
  });
}
} // namespace

TAudioFileLogEntry::TAudioFileLogEntry() : m_pattern(DefaultPattern()) {}

void TAudioFileLogEntry::WriteState(TTaggedOutputStream& stream, void*, const char* tag, int index) const
{
  TTaggedSectionScope section(stream, tag, index);
  stream.SetValue(m_kind, "con");
  stream.SetValue(m_fileName, "fn");
  m_pattern.Write(stream, "sp");
  stream.SetValue(m_deleteOnClose, "dcl");
  if (m_kind == kMovedFile) {
    stream.SetValue(m_movedFrom, "mfr");
    stream.SetValue(m_copied, "mcp");
  }
  stream.SetValue(static_cast<long long>(m_owner.pid), "opi");
  stream.SetValue(static_cast<unsigned long long>(m_owner.startTime), "ost");
  stream.SetValue(m_owner.bootId, "obi");
}

bool TAudioFileLogEntry::RestoreState(TTaggedInputStream& stream, void*, const char* tag, int index)
{
  TTaggedSectionScope section(stream, tag, index);
  if (!section.Exists())
    return false;
  m_kind = stream.GetValue(m_kind, "con");
  m_fileName = stream.GetValue(m_fileName, "fn");
  m_pattern.Read(stream, "sp");
  m_deleteOnClose = stream.GetValue(m_deleteOnClose, "dcl");
  m_movedFrom = stream.GetValue(m_movedFrom, "mfr");
  m_copied = stream.GetValue(m_copied, "mcp");
  // Written before entries named their process: nobody known, whose files
  // the next start takes care of.
  m_owner.pid = stream.GetValue(static_cast<long long>(m_owner.pid), "opi");
  m_owner.startTime = stream.GetValue(static_cast<unsigned long long>(m_owner.startTime), "ost");
  m_owner.bootId = stream.GetValue(m_owner.bootId, "obi");
  return true;
}

TFileName GetAudioFileLogName()
{
  return TFileName(TAppSettings::GetSettingFile(QStringLiteral("Cache/AudioFileLog.dat")));
}

void InitAudioFileLog()
{
  const TFileName file = GetAudioFileLogName();
  // Held to the end of the cleaning: no running process announces a new
  // temporary file (or writes the log file) in between.
  TLogFileLock fileLock(file);
  // The files that running processes take care of, whatever their names.
  QSet<QString> othersFiles;
  if (TFile::Exist(file, TFile::kFileOnly)) {
    const TProcessIdentity self = TProcessIdentity::Current();
    std::unique_ptr<TEntryList> read = NewEntryList();
    ReadLogFile(file, *read);
    // The entries of processes that still run stay theirs, in the file;
    // this process takes care of what ended processes left.
    std::unique_ptr<TEntryList> running = NewEntryList();
    while (TAudioFileLogEntry* entry = read->First()) {
      read->Remove(entry);
      if (entry->m_owner.IsKnown() && entry->m_owner != self && entry->m_owner.IsAlive()) {
        othersFiles << entry->m_fileName.qString() << entry->m_movedFrom.qString();
        running->Append(entry);
      } else {
        Log().entries.Append(entry);
      }
    }
    auto& entries = Log().entries;
    // Families of files that were moving go back first: a file kept aside
    // for a move is a save leftover that would be deleted below.
    for (int i = entries.Count() - 1; i >= 0; --i)
      if (TAudioFileLogEntry* entry = entries.At(i); entry->m_kind == TAudioFileLogEntry::kMovedFile) {
        PutBackMovedFile(*entry);
        entries.Delete(entry);
      }
    for (int i = entries.Count() - 1; i >= 0; --i) {
      TAudioFileLogEntry* entry = entries.At(i);
      if (entry->m_kind == TAudioFileLogEntry::kSaveLeftover) {
        if (MayDelete(*entry))
          TFile::Delete(entry->m_fileName, false);
        entries.Delete(entry);
        continue;
      }
      if (entry->m_kind != TAudioFileLogEntry::kTemporaryFile)
        continue;
      if (entry->m_deleteOnClose && MayDelete(*entry))
        TFile::Delete(entry->m_fileName, false);
      entries.Delete(entry);
    }
    // Recordings still to be asked about stay in the file, as this
    // process's: a start that ends before it asked offers them again.
    TEntryList written(false);
    for (TListElement* element : *running)
      written.Append(static_cast<TAudioFileLogEntry*>(element));
    for (TListElement* element : entries)
      if (auto* entry = static_cast<TAudioFileLogEntry*>(element);
          entry->m_kind == TAudioFileLogEntry::kRecordedFile) {
        entry->m_owner = self;
        written.Append(entry);
      }
    // The running processes write their entries again with their next change.
    (void)ResultOf(QString(), [&] { WriteEntries(file, written); });
  }
  // What the program writes in its settings folder (settings, presets, this
  // log) is written safely under temporary names; a run killed in the
  // middle leaves one behind. Those that a running process still writes
  // are locked or named in its entries, and stay.
  TFile::RemoveAbandonedTempFiles(
      TAppSettings::GetRootPath(TAppSettings::kActive),
      [&othersFiles](const TFileName& name) { return othersFiles.contains(name.qString()); });
  TLogLock lock;
  Log().on = true;
}

void ExitAudioFileLog()
{
  {
    TLogLock lock;
    if (!lock)
      return;
    // This run's temporary files still there go now: nothing needs them
    // after the end. Files that the documents let go while the program
    // ends are no longer closed (a take never saved, quit with "Don't
    // Save"), and a file still open is deleted all the same. One
    // that cannot be deleted is left to the next start, and recordings the
    // user chose to keep for later survive the exit.
    bool forTheNextStart = false;
    for (TListElement* element : Log().entries) {
      const auto* entry = static_cast<TAudioFileLogEntry*>(element);
      if (IsTemporaryFileStillThere(*entry) && MayDelete(*entry))
        DeleteQuietly(entry->m_fileName);
      forTheNextStart |=
          entry->m_kind == TAudioFileLogEntry::kRecordedFile || IsTemporaryFileStillThere(*entry);
    }
    // Entries of other processes stay in the file; without any the file goes.
    if (forTheNextStart || TFile::Exist(GetAudioFileLogName(), TFile::kFileOnly))
      WriteLogFile(true);
    Log().entries.DeleteAll();
    Log().on = false;
  }
}

void LogFileForDeletion(const TFileName& name, bool save)
{
  TLogLock lock;
  if (name.GetExtension().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
    for (const char* peakExtension : {"gpk", "mpk"}) {
      TFileName peak = name;
      peak.SetExtensionA(peakExtension);
      LogFileForDeletion(peak, false);
    }
  if (TAudioFileLogEntry* entry = FindEntry(name)) {
    entry->m_deleteOnClose = true;
    entry->m_fromThisRun = true;
  } else {
    auto* added = new TAudioFileLogEntry;
    added->m_kind = TAudioFileLogEntry::kTemporaryFile;
    added->m_fileName = name;
    added->m_deleteOnClose = true;
    added->m_fromThisRun = true;
    Log().entries.Append(added);
  }
  if (save)
    SaveAudioFileLog();
}

void LogMovedFile(const TFileName& from, const TFileName& to, bool copied, bool save)
{
  TLogLock lock;
  auto* added = new TAudioFileLogEntry;
  added->m_kind = TAudioFileLogEntry::kMovedFile;
  added->m_fileName = to;
  added->m_movedFrom = from;
  added->m_copied = copied;
  added->m_fromThisRun = true;
  Log().entries.Append(added);
  if (save && lock)
    WriteLogFile(false);
}

void UnlogMovedFile(const TFileName& from, const TFileName& to, bool save)
{
  TLogLock lock;
  for (TListElement* element : Log().entries)
    if (auto* entry = static_cast<TAudioFileLogEntry*>(element);
        entry->m_kind == TAudioFileLogEntry::kMovedFile && entry->m_fileName == to &&
        entry->m_movedFrom == from) {
      Log().entries.Delete(entry);
      break;
    }
  if (save && lock)
    WriteLogFile(false);
}

void LogRecordedFile(const TFileName& name, const TSamplePattern& pattern, bool save)
{
  TLogLock lock;
  TAudioFileLogEntry* entry = FindEntry(name);
  if (!entry) {
    entry = new TAudioFileLogEntry;
    entry->m_fileName = name;
    Log().entries.Append(entry);
  }
  entry->m_kind = TAudioFileLogEntry::kRecordedFile;
  entry->m_pattern = pattern;
  entry->m_deleteOnClose = false;
  entry->m_fromThisRun = true;
  if (save)
    SaveAudioFileLog();
}

void UnlogFile(const TFileName& name, bool save)
{
  TLogLock lock;
  TAudioFileLogEntry* entry = FindEntry(name);
  if (!entry)
    return;
  Log().entries.Delete(entry);
  if (save)
    SaveAudioFileLog();
}

TFileName NewSaveTemporaryName(const TFileName& folder)
{
  TAudioFileLogEntry* announced = nullptr;
  return TFile::GetTempName(
      folder,
      [&announced](const TFileName& name) {
        TLogLock lock;
        announced = new TAudioFileLogEntry;
        announced->m_kind = TAudioFileLogEntry::kSaveLeftover;
        announced->m_fileName = name;
        announced->m_fromThisRun = true;
        Log().entries.Append(announced);
        // Only a log that is on leaves a file for the next start.
        if (lock)
          WriteLogFile(false);
      },
      // The name is taken: its file is someone else's, which the next start
      // must not delete after a crash of this process.
      [&announced](const TFileName&) {
        TLogLock lock;
        Log().entries.Delete(announced);
        announced = nullptr;
        if (lock)
          WriteLogFile(false);
      });
}

bool IsProgramTemporaryName(const TFileName& name)
{
  static const QRegularExpression form(QStringLiteral("^") + TFile::TempNameForm() + QStringLiteral("$"));
  return form.match(QFileInfo(name.qString()).fileName()).hasMatch();
}

void SaveAudioFileLog()
{
  TLogLock lock;
  WriteLogFile(false);
}

void AudioFileLogHook(const TFileName& name, int operation, int64_t value)
{
  TLogLock lock;
  if (!lock || Log().hookDepth != 0)
    return;
  ++Log().hookDepth;
  switch (operation) {
  case TFile::kOpened:
    TAppNotices::NotifyOpenedFile(name.qString());
    break;
  case TFile::kClosed:
    TAppNotices::NotifyClosedFile(name.qString());
    if (TAudioFileLogEntry* entry = FindEntry(name);
        entry && value == 1 && entry->m_kind == TAudioFileLogEntry::kSaveLeftover) {
      Log().entries.Delete(entry); // deleted as it closed
    } else if (entry && entry->m_deleteOnClose) {
      if (MayDelete(*entry))
        TFile::Delete(name, false);
      Log().entries.Delete(entry);
    }
    break;
  case TFile::kDeleted:
    if (TAudioFileLogEntry* entry = FindEntry(name)) {
      if (MayDelete(*entry))
        TFile::Delete(name, false);
      Log().entries.Delete(entry);
    }
    break;
  case TFile::kRenamed:
    TAppNotices::NotifyRenamedFile(QString(), name.qString());
    break;
  default:
    break;
  }
  --Log().hookDepth;
}

void AddAudioFileLogOwnedFolder(const QString& folder)
{
  TLogLock lock;
  Log().ownedFolders.append(folder);
}

bool IsInAudioFileLogOwnedFolder(const TFileName& name)
{
  const QFileInfo info(name.qString());
  if (!info.isAbsolute() || !info.isFile() || info.isSymLink())
    return false;
  const QString path = info.canonicalFilePath();
  QStringList roots = {GetTempPathNot(TFileName()), GetFileCacheFolder(), TAppSettings::CachePath(),
                       TAppSettings::GetMementoFolder()};
  {
    TLogLock lock;
    roots += Log().ownedFolders;
  }
  for (const QString& root : roots) {
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (!canonicalRoot.isEmpty() && canonicalRoot != QLatin1String("/") &&
        path.startsWith(canonicalRoot + QLatin1Char('/')))
      return true;
  }
  return false;
}

void SetLostRecordingHandlers(const TLostRecordingHandlers& handlers)
{
  Log().handlers = handlers;
}

QString LostRecordingQuestion()
{
  return QCoreApplication::translate("QFile",
                                     "A lost recorded file has been found. Do you want to recover it?");
}

int RecoverLostRecordedFiles()
{
  int opened = 0;
  bool answered = false;
  auto& entries = Log().entries;
  for (int i = 0; i < entries.Count();) {
    TAudioFileLogEntry* entry = entries.At(i);
    if (entry->m_kind != TAudioFileLogEntry::kRecordedFile) {
      ++i;
      continue;
    }
    const TFileName name = entry->m_fileName;
    const QFileInfo info(name.qString());
    if (!info.isFile()) {
      entries.Delete(entry); // nothing left to recover
      continue;
    }
    if (info.size() < 1) {
      if (MayDelete(*entry))
        DeleteQuietly(name); // an empty file holds nothing to recover
      entries.Delete(entry);
      continue;
    }
    const ELostRecordingAnswer answer =
        Log().handlers.ask ? Log().handlers.ask(name, LostRecordingQuestion()) : kAskAgainLater;
    if (answer == kAskAgainLater) {
      ++i;
      continue;
    }
    answered = true;
    if (answer == kRecoverRecording) {
      // The take was cut off before its header was finished; under the
      // program's temporary name a later start would take it for a leftover.
      TStatus repaired = RepairRecordedWaveSizes(name);
      TResult<TFileName> recovered =
          repaired ? GiveLostRecordingItsName(name) : TResult<TFileName>(std::move(repaired).Error());
      if (!recovered.IsOk()) {
        if (Log().handlers.report)
          Log().handlers.report(recovered.Error());
      } else if (Log().handlers.open && Log().handlers.open(recovered.Value(), entry->m_pattern)) {
        ++opened;
      }
    } else if (MayDelete(*entry)) {
      DeleteQuietly(name);
    }
    entries.Delete(entry);
  }
  // The start wrote the recordings it found into the log file; the ones
  // answered leave it, so that a later crash does not offer them again.
  if (answered)
    SaveAudioFileLog();
  return opened;
}

QStringList AudioFileLogNames()
{
  TLogLock lock;
  QStringList names;
  for (TListElement* element : Log().entries)
    names << static_cast<TAudioFileLogEntry*>(element)->m_fileName.qString();
  return names;
}
