#include "foundation/core/TFile.h"

#include "foundation/core/TExceptionThrower.h"
#include "foundation/core/TFileOperationNotices.h"
#include "foundation/core/TOverwritePolicy.h"
#include "foundation/core/TemporaryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

// The question belongs to the user interface, which is not built yet.
THook<IOverwriteQuestionHook> g_overwriteQuestionHook("foundation/core: overwrite question",
                                                      EHookNeed::kOptional);

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TFile", text);
}

QByteArray Native(const TFileName& name)
{
  return QFile::encodeName(name.qString());
}

bool IsDiskFull(int error)
{
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

[[noreturn]] void ThrowFileError(const TFileName& name, int error, bool writing)
{
  if (writing && IsDiskFull(error))
    throw TException(
        Tr("There is not enough space on the disk to write the file \"%1\".").arg(name.qString()),
        TException::kDiskFullCode, error);
  const QString reason = QString::fromLocal8Bit(std::strerror(error));
  TExceptionThrower::ThrowSystemError((writing ? Tr("The file \"%1\" could not be written (%2).")
                                               : Tr("The file \"%1\" could not be read (%2)."))
                                          .arg(name.qString(), reason),
                                      error);
}

// In UTC: a local time looks the time zone up (a look at the zone file
// each time) when it is made and again when its instant is asked for, and
// every user of a file's time compares or stores that instant.
QDateTime FromTimespec(const struct timespec& time)
{
  return QDateTime::fromMSecsSinceEpoch(int64_t(time.tv_sec) * 1000 + time.tv_nsec / 1000000, Qt::UTC);
}

QString RandomToken()
{
  return QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 36);
}

// Creates a new file of a name no one has, in the folder; answers its
// descriptor and name. Each name is announced before it is tried, and
// withdrawn when it was not created.
int CreateUniqueFile(const QString& folder, const QString& suffix, TFileName& name,
                     const std::function<void(const TFileName&)>& announce = {},
                     const std::function<void(const TFileName&)>& withdraw = {})
{
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The form TempNameForm describes (every caller gives ".tmp").
    const TFileName candidate(folder + QStringLiteral(".sonmira-") + RandomToken() + suffix);
    if (announce)
      announce(candidate);
    const int descriptor = ::open(Native(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      name = candidate;
      return descriptor;
    }
    const int error = errno;
    if (withdraw)
      withdraw(candidate);
    errno = error;
    if (error != EEXIST)
      return -1;
  }
  errno = EEXIST;
  return -1;
}

// The same, with the new file locked (flock) before anyone can see it:
// while the lock is held, the start-up cleaning knows that a running
// process still writes the file. An unnamed file is made, locked and then
// given its name; where the file system cannot make unnamed files, the
// lock follows the creation at once.
int CreateLockedUniqueFile(const QString& folder, const QString& suffix, TFileName& name)
{
  const int unnamed = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    ::flock(unnamed, LOCK_EX);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const TFileName candidate(folder + QStringLiteral(".sonmira-") + RandomToken() + suffix);
      if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, Native(candidate).constData(), AT_SYMLINK_FOLLOW) ==
          0) {
        name = candidate;
        return unnamed;
      }
      if (errno != EEXIST)
        break;
    }
    ::close(unnamed);
  }
  const int descriptor = CreateUniqueFile(folder, suffix, name);
  if (descriptor >= 0)
    ::flock(descriptor, LOCK_EX);
  return descriptor;
}

QString FolderOf(const TFileName& name)
{
  const QString folder = name.GetPath();
  return folder.isEmpty() ? QStringLiteral("./") : folder;
}

bool WriteAll(int descriptor, const char* bytes, int64_t count, int64_t position)
{
  while (count > 0) {
    const ssize_t written = ::pwrite(descriptor, bytes, size_t(count), position);
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += written;
    count -= written;
    position += written;
  }
  return true;
}

// Writes the bytes into a new file next to the target, puts them on the
// disk, and renames that file over the target. The target keeps its
// permissions. The new file stays locked until it has the target's name or
// is gone, so that what a killed process leaves is told from what a running
// one writes. Answers 0, or the error.
int ReplaceSafely(const TFileName& target, const std::function<bool(int descriptor)>& write)
{
  TFileName temporary;
  const int descriptor = CreateLockedUniqueFile(FolderOf(target), QStringLiteral(".tmp"), temporary);
  if (descriptor < 0)
    return errno;
  // Shares the lock past the close below, which reports the write's errors.
  const int lockHolder = ::dup(descriptor);
  const auto release = qScopeGuard([lockHolder] {
    if (lockHolder >= 0)
      ::close(lockHolder);
  });
  struct stat existing;
  if (::stat(Native(target).constData(), &existing) == 0)
    ::fchmod(descriptor, existing.st_mode & 07777);
  int error = 0;
  if (!write(descriptor) || ::fsync(descriptor) != 0)
    error = errno ? errno : EIO;
  if (::close(descriptor) != 0 && !error)
    error = errno;
  if (!error && ::rename(Native(temporary).constData(), Native(target).constData()) != 0)
    error = errno;
  if (error) {
    ::unlink(Native(temporary).constData());
    return error;
  }
  // The new name itself must survive a crash as well.
  TFile::SyncFolder(target);
  return 0;
}

// Closes the descriptor and throws unless it is that of a regular file.
void KeepOnlyRegularFile(int& descriptor, const TFileName& name)
{
  struct stat info = {};
  const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  if (regular) {
    // Regular files never wait; the flag is dropped so that nothing later
    // takes it for a non-blocking stream. It is the only status flag the
    // opens here set, so nothing else needs reading back first.
    ::fcntl(descriptor, F_SETFL, 0);
    return;
  }
  ::close(descriptor);
  descriptor = -1;
  const QString what = S_ISDIR(info.st_mode)
                           ? Tr("The file \"%1\" is a folder.")
                           : Tr("The file \"%1\" is not a regular file (a pipe, a device or a "
                                "socket) and cannot be opened.");
  TExceptionThrower::ThrowSystemError(what.arg(name.qString()), S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
}

} // namespace

// --- Open files ---

TFile::TFile(const TFileName& name, uint32_t mode) : m_name(name), m_mode(mode)
{
  int flags = O_CLOEXEC;
  if (mode & (kTemporary | kCreate))
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  else if (mode & kReadWrite)
    flags |= O_RDWR;
  else
    flags |= O_RDONLY;

  if (mode & kInTempFolder) {
    m_descriptor = CreateUniqueFile(GetTempPathNot(name), QStringLiteral(".tmp"), m_name);
  } else {
    // Names come from files the program reads (cue sheets, montages,
    // companion files): opening a named pipe or a device would wait for a
    // writer or talk to the device. Opened without waiting and looked at
    // through the descriptor, so a name swapped after a check cannot block
    // either; only regular files are kept.
    do
      m_descriptor = ::open(Native(name).constData(), flags | O_NONBLOCK, 0666);
    while (m_descriptor < 0 && errno == EINTR);
    if (m_descriptor >= 0)
      KeepOnlyRegularFile(m_descriptor, name);
  }
  if (m_descriptor < 0) {
    const int error = errno;
    if (error == ENOENT && !(flags & O_CREAT))
      TExceptionThrower::ThrowSystemError(Tr("The file \"%1\" does not exist.").arg(name.qString()), error);
    TExceptionThrower::ThrowSystemError(
        Tr("The file \"%1\" cannot be opened (%2).")
            .arg(name.qString(), QString::fromLocal8Bit(std::strerror(error))),
        error);
  }
  m_deleteOnClose = (mode & kTemporary) != 0;
  if (mode & kSequential)
    ::posix_fadvise(m_descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  Report(m_name, kOpened, mode);
}

TFile::~TFile()
{
  // A writer that cares closes first and checks; here nothing can be reported.
  static_cast<void>(Close());
}

bool TFile::Close()
{
  if (m_descriptor < 0)
    return true;
  const bool closed = ::close(m_descriptor) == 0;
  m_descriptor = -1;
  if (m_deleteOnClose)
    ::unlink(Native(m_name).constData());
  Report(m_name, kClosed, m_deleteOnClose ? 1 : 0);
  return closed;
}

void TFile::ThrowError(int error, bool writing) const
{
  ThrowFileError(m_name, error, writing);
}

int64_t TFile::ReadAt(int64_t position, void* bytes, int64_t count) const
{
  return ReadAt(m_descriptor, position, bytes, count);
}

int64_t TFile::ReadAt(int descriptor, int64_t position, void* bytes, int64_t count)
{
  char* out = static_cast<char*>(bytes);
  int64_t done = 0;
  while (done < count) {
    const ssize_t read = ::pread(descriptor, out + done, size_t(count - done), position + done);
    if (read < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    if (read == 0)
      break;
    done += read;
  }
  return done;
}

bool TFile::WriteAt(int64_t position, const void* bytes, int64_t count)
{
  return WriteAll(m_descriptor, static_cast<const char*>(bytes), count, position);
}

int64_t TFile::CopyFrom(int sourceDescriptor, int64_t sourcePosition, int64_t count)
{
  int64_t done = 0;
  bool inSystem = true;
  std::vector<char> block;
  while (done < count) {
    if (inSystem) {
      loff_t from = sourcePosition + done;
      loff_t to = m_position;
      const ssize_t copied =
          ::copy_file_range(sourceDescriptor, &from, m_descriptor, &to, size_t(count - done), 0);
      if (copied > 0) {
        done += copied;
        m_position += copied;
        continue;
      }
      if (copied == 0)
        break; // the source's end
      if (errno == EINTR)
        continue;
      // Files the system cannot copy between (other file systems, special
      // files) go through memory; anything else is an error of the disk.
      if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
        ThrowError(errno, true);
      inSystem = false;
      block.resize(size_t(1) << 17);
    }
    const int64_t read = ReadAt(sourceDescriptor, sourcePosition + done, block.data(),
                                std::min<int64_t>(int64_t(block.size()), count - done));
    if (read < 0)
      ThrowError(errno, true);
    if (read == 0)
      break;
    Write(block.data(), read);
    done += read;
  }
  return done;
}

int64_t TFile::ReadData(void* bytes, int64_t count)
{
  const int64_t read = ReadAt(m_position, bytes, count);
  if (read < 0)
    ThrowError(errno, false);
  m_position += read;
  return read;
}

void TFile::ReadSecure(void* bytes, int64_t count)
{
  if (ReadData(bytes, count) != count)
    TExceptionThrower::SetAndThrow(
        Tr("The file \"%1\" is shorter than expected: it may be damaged.").arg(m_name.qString()));
}

void TFile::Write(const void* bytes, int64_t count)
{
  if (!WriteAt(m_position, bytes, count))
    ThrowError(errno, true);
  if (m_mode & kWriteBehind)
    WriteBehind(m_position, m_position + count);
  m_position += count;
}

void TFile::WriteBehind(int64_t from, int64_t to)
{
  // The disk takes the data while the writer makes the next ones, so that
  // the wait at the end covers only the last stretch. Starting the writing
  // does not wait for it; a failure shows at WaitEndOfCacheWriting.
  constexpr int64_t kStretch = int64_t(8) << 20;
  if (m_unflushedTo <= m_unflushedFrom || from > m_unflushedTo || to < m_unflushedFrom) {
    m_unflushedFrom = from;
    m_unflushedTo = to;
  } else {
    m_unflushedFrom = std::min(m_unflushedFrom, from);
    m_unflushedTo = std::max(m_unflushedTo, to);
  }
  if (m_unflushedTo - m_unflushedFrom < kStretch)
    return;
  ::sync_file_range(m_descriptor, m_unflushedFrom, m_unflushedTo - m_unflushedFrom, SYNC_FILE_RANGE_WRITE);
  m_unflushedFrom = m_unflushedTo;
}

void TFile::Seek(int64_t position)
{
  m_position = std::max<int64_t>(position, 0);
}

int64_t TFile::GetSize() const
{
  struct stat info;
  if (::fstat(m_descriptor, &info) != 0)
    ThrowError(errno, false);
  return info.st_size;
}

void TFile::AdjustSizeOfFile(int64_t size)
{
  const int64_t current = GetSize();
  if (size > current && (m_mode & kPreallocate)) {
    const int error = ::posix_fallocate(m_descriptor, current, size - current);
    if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
      ThrowError(error, true);
  }
  if (::ftruncate(m_descriptor, size) != 0)
    ThrowError(errno, true);
}

QDateTime TFile::GetModifDateTime() const
{
  struct stat info;
  if (::fstat(m_descriptor, &info) != 0)
    return QDateTime();
  return FromTimespec(info.st_mtim);
}

void TFile::WaitEndOfCacheWriting()
{
  // Writes go to the system at once; only write-behind files wait for the disk.
  if ((m_mode & kWriteBehind) && ::fdatasync(m_descriptor) != 0 && errno != EINVAL)
    ThrowError(errno, true);
}

// --- Notices ---

void TFile::Report(const TFileName& name, int operation, int64_t value)
{
  emit TFileOperationNotices::Instance().SignalFileOperation(name, operation, value);
}

// --- Whole files and names ---

bool TFile::Exist(const TFileName& name, int type)
{
  struct stat info;
  if (name.IsEmpty() || ::stat(Native(name).constData(), &info) != 0)
    return false;
  if (type == kFileOnly)
    return S_ISREG(info.st_mode);
  if (type == kFolderOnly)
    return S_ISDIR(info.st_mode);
  return true;
}

void TFile::EnsurePath(const TFileName& name)
{
  const QString folder = name.GetPath();
  if (folder.isEmpty() || Exist(folder, kFolderOnly))
    return;
  if (!QDir().mkpath(folder))
    TExceptionThrower::SetAndThrow(Tr("The folder \"%1\" could not be created.").arg(folder));
}

void TFile::EnsureWritablePath(const TFileName& name)
{
  EnsurePath(name);
  TFileName probe;
  const int descriptor = CreateUniqueFile(FolderOf(name), QStringLiteral(".tmp"), probe);
  if (descriptor < 0) {
    const int error = errno;
    TExceptionThrower::ThrowSystemError(Tr("The folder \"%1\" is write-protected.").arg(FolderOf(name)),
                                        error);
  }
  ::close(descriptor);
  ::unlink(Native(probe).constData());
}

TFileName TFile::GetTempName(const TFileName& folder)
{
  return GetTempName(folder, {}, {});
}

TFileName TFile::GetTempName(const TFileName& folder, const std::function<void(const TFileName&)>& announce,
                             const std::function<void(const TFileName&)>& withdraw)
{
  const QString where = folder.IsEmpty() ? GetTempPathNot(TFileName()) : FolderOf(folder);
  TFileName name;
  const int descriptor = CreateUniqueFile(where, QStringLiteral(".tmp"), name, announce, withdraw);
  if (descriptor < 0) {
    const int error = errno;
    TExceptionThrower::ThrowSystemError(Tr("No new file could be created in the folder \"%1\" (%2).")
                                            .arg(where, QString::fromLocal8Bit(std::strerror(error))),
                                        error);
  }
  ::close(descriptor);
  return name;
}

QString TFile::TempNameForm()
{
  // RandomToken's digits and letters.
  return QStringLiteral("\\.sonmira-[0-9a-z]+\\.tmp");
}

int TFile::RemoveAbandonedTempFiles(const QString& folder, const std::function<bool(const TFileName&)>& keep)
{
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return 0;
  static const QRegularExpression form(QStringLiteral("^") + TempNameForm() + QStringLiteral("$"));
  int removed = 0;
  QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString path = walk.next();
    if (!form.match(walk.fileName()).hasMatch() || walk.fileInfo().isSymLink())
      continue;
    const TFileName name(path);
    if (keep && keep(name))
      continue;
    const int descriptor = ::open(Native(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
      continue;
    // Held: a running process writes it still.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(Native(name).constData()) == 0)
      ++removed;
    ::close(descriptor);
  }
  return removed;
}

TFileName TFile::GetNonExistingName(const TFileName& name, const QString& pattern)
{
  if (!Exist(name))
    return name;
  const QString extension = name.GetExtension();
  const QString stem = name.GetPath() + name.GetTitleQ(false);
  for (int number = 2;; ++number) {
    QString candidate = stem + QString(pattern).replace(QLatin1Char('#'), QString::number(number));
    if (!extension.isEmpty())
      candidate += QLatin1Char('.') + extension;
    if (!Exist(candidate))
      return candidate;
  }
}

bool TFile::Rename(const TFileName& from, const TFileName& to, bool canThrow)
{
  int error = 0;
  if (::rename(Native(from).constData(), Native(to).constData()) != 0) {
    error = errno;
    if (error == EXDEV && Copy(from, to, true, false) && Delete(from))
      error = 0;
  }
  if (error) {
    if (canThrow)
      TExceptionThrower::ThrowSystemError(
          Tr("The file \"%1\" could not be renamed to \"%2\" (%3).")
              .arg(from.qString(), to.qString(), QString::fromLocal8Bit(std::strerror(error))),
          error);
    return false;
  }
  Report(to, kRenamed, 0);
  return true;
}

bool TFile::RenameNoReplace(const TFileName& from, const TFileName& to, bool canThrow)
{
  int error = 0;
  if (::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(), RENAME_NOREPLACE) !=
      0) {
    error = errno;
    // File systems without the flag: a second name fails on an existing
    // target as well, and the first name then goes.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
      error = 0;
      if (::link(Native(from).constData(), Native(to).constData()) != 0)
        error = errno;
      else if (::unlink(Native(from).constData()) != 0) {
        error = errno;
        ::unlink(Native(to).constData());
      }
    }
  }
  if (error) {
    if (canThrow)
      TExceptionThrower::ThrowSystemError(
          Tr("The file \"%1\" could not be renamed to \"%2\" (%3).")
              .arg(from.qString(), to.qString(), QString::fromLocal8Bit(std::strerror(error))),
          error);
    errno = error;
    return false;
  }
  Report(to, kRenamed, 0);
  return true;
}

bool TFile::Link(const TFileName& existing, const TFileName& newName)
{
  // The new name is usually a placeholder from GetTempName: it goes first.
  ::unlink(Native(newName).constData());
  return ::link(Native(existing).constData(), Native(newName).constData()) == 0;
}

void TFile::SyncFolder(const TFileName& name)
{
  const int folder =
      ::open(QFile::encodeName(FolderOf(name)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

bool TFile::Delete(const TFileName& name, bool canThrow)
{
  if (::unlink(Native(name).constData()) != 0 && errno != ENOENT) {
    const int error = errno;
    if (canThrow)
      TExceptionThrower::ThrowSystemError(
          Tr("The file \"%1\" could not be deleted (%2).")
              .arg(name.qString(), QString::fromLocal8Bit(std::strerror(error))),
          error);
    return false;
  }
  Report(name, kDeleted, 0);
  return true;
}

bool TFile::Copy(const TFileName& from, const TFileName& to, bool replaceReadOnly, bool canThrow)
{
  try {
    if (!replaceReadOnly && IsWriteProtected(to))
      TExceptionThrower::SetAndThrow(Tr("The file \"%1\" is write-protected.").arg(to.qString()));
    TFile source(from, kRead | kSequential);
    const int error = ReplaceSafely(to, [&source](int descriptor) {
      char chunk[65536];
      for (int64_t position = 0;;) {
        const int64_t read = source.ReadAt(position, chunk, sizeof chunk);
        if (read < 0)
          return false;
        if (read == 0)
          return true;
        if (!WriteAll(descriptor, chunk, read, position))
          return false;
        position += read;
      }
    });
    if (error)
      ThrowFileError(to, error, true);
    return true;
  } catch (const TException&) {
    if (canThrow)
      throw;
    return false;
  }
}

int64_t TFile::GetSize(const TFileName& name)
{
  struct stat info;
  if (::stat(Native(name).constData(), &info) != 0)
    return -1;
  return info.st_size;
}

QDateTime TFile::GetModifDateTime(const TFileName& name)
{
  struct stat info;
  if (::stat(Native(name).constData(), &info) != 0)
    return QDateTime();
  return FromTimespec(info.st_mtim);
}

TFile::TNameStatus TFile::GetStatus(const TFileName& name)
{
  struct stat info;
  if (::stat(Native(name).constData(), &info) != 0)
    return {};
  return {.exists = true, .regularFile = S_ISREG(info.st_mode), .modifSeconds = int64_t(info.st_mtim.tv_sec)};
}

int64_t TFile::GetDiskSpace(const TFileName& name)
{
  QString folder = Exist(name, kFolderOnly) ? name.qString() : name.GetPath();
  while (!folder.isEmpty() && !Exist(folder, kFolderOnly))
    folder = TFileName(folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder).GetPath();
  if (folder.isEmpty())
    folder = QStringLiteral(".");
  struct statvfs info;
  if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
    return -1;
  return int64_t(info.f_bavail) * int64_t(info.f_frsize);
}

QByteArray TFile::LoadFileBA(const TFileName& name, int64_t limit)
{
  try {
    TFile file(name, kRead | kSequential);
    const int64_t size = file.GetSize();
    const int64_t wanted = limit >= 0 ? std::min(limit, size) : size;
    if (wanted > std::numeric_limits<int>::max())
      return QByteArray(); // more than a byte array can hold
    QByteArray bytes(int(wanted), Qt::Uninitialized);
    bytes.resize(int(file.ReadData(bytes.data(), wanted)));
    return bytes;
  } catch (const TException&) {
    return QByteArray();
  }
}

void TFile::SaveFile(const TFileName& name, const void* bytes, int64_t count)
{
  const int error = ReplaceSafely(name, [bytes, count](int descriptor) {
    return WriteAll(descriptor, static_cast<const char*>(bytes), count, 0);
  });
  if (error)
    ThrowFileError(name, error, true);
}

bool TFile::OpenQFile(QFile& file, bool readWrite, QString* why)
{
  try {
    const TFile opened(TFileName(file.fileName()), readWrite ? kReadWrite : kRead);
    // The QFile takes a descriptor of its own; the checked one closes here.
    const int descriptor = ::fcntl(opened.GetDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
      ThrowFileError(opened.GetFileName(), errno, false);
    const QIODevice::OpenMode mode = readWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
      ::close(descriptor);
      if (why)
        *why = file.errorString();
      return false;
    }
    return true;
  } catch (const TException& e) {
    if (why)
      *why = e.GetMessage();
    return false;
  }
}

bool TFile::ReadLines(const TFileName& name, QStringList& lines)
{
  lines.clear();
  if (!Exist(name, kFileOnly))
    return false;
  const QByteArray bytes = LoadFileBA(name);
  if (bytes.isEmpty())
    return GetSize(name) == 0;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    lines.append(QString::fromUtf8(line));
  }
  if (bytes.endsWith('\n'))
    lines.removeLast(); // the line feed ends the last line; it starts no new one
  return true;
}

void TFile::WriteLines(const TFileName& name, const QStringList& lines)
{
  QByteArray bytes;
  for (const QString& line : lines)
    bytes += line.toUtf8() + '\n';
  SaveFile(name, bytes);
}

bool TFile::Touch(const TFileName& name, QDateTime* newTime)
{
  const bool touched = ::utimensat(AT_FDCWD, Native(name).constData(), nullptr, 0) == 0;
  if (newTime)
    *newTime = touched ? GetModifDateTime(name) : QDateTime();
  return touched;
}

bool TFile::SetReadOnly(const TFileName& name, bool readOnly)
{
  struct stat info;
  if (::stat(Native(name).constData(), &info) != 0)
    return false;
  mode_t mode = info.st_mode & 07777;
  if (readOnly) {
    mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  return ::chmod(Native(name).constData(), mode) == 0;
}

bool TFile::IsWriteProtected(const TFileName& name)
{
  // As the process writes: its effective ids and capabilities, not the real
  // ones that access() asks with.
  return Exist(name) && ::faccessat(AT_FDCWD, Native(name).constData(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EROFS);
}

bool TFile::CanWrite(const TFileName& name, TOverwritePolicy& policy, bool sameAsSource)
{
  if (!Exist(name))
    return true;
  if (IsWriteProtected(name))
    return false;
  if (sameAsSource || policy.GetMode() == TOverwritePolicy::kAcceptSilently)
    return true;
  if (policy.GetMode() == TOverwritePolicy::kCollect) {
    policy.Collect(name);
    return true;
  }
  return g_overwriteQuestionHook->MayOverwrite(name);
}
