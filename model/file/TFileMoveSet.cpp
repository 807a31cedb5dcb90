#include "model/file/TFileMoveSet.h"

#include "foundation/core/OnThrow.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TResult.h"
#include "model/file/TAudioFileLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TFile", text);
}

QByteArray Native(const TFileName& name)
{
  return QFile::encodeName(name.qString());
}

// The folder of the file, as a folder name (with its closing slash).
TFileName FolderOf(const TFileName& name)
{
  return TFileName(QFileInfo(name.qString()).absolutePath() + QLatin1Char('/'));
}

[[noreturn]] void ThrowCopyError(const TFileName& from, const TFileName& to, int error)
{
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    throw TException(Tr("There is not enough space on the disk to write the file \"%1\".").arg(to.qString()),
                     TException::kDiskFullCode, error);
  throw TException(Tr("The file \"%1\" could not be copied to \"%2\" (%3).")
                       .arg(from.qString(), to.qString(), QString::fromLocal8Bit(std::strerror(error))),
                   0, error);
}

// The bytes of from into the existing file to, on the disk when it returns;
// a failure names the file as the user knows it (named).
void CopyBytes(const TFileName& from, const TFileName& to, const TFileName& named)
{
  const int source = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
  if (source < 0)
    ThrowCopyError(from, named, errno);
  const int target = ::open(Native(to).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (target < 0) {
    const int error = errno;
    ::close(source);
    ThrowCopyError(from, named, error);
  }
  struct stat info;
  if (::fstat(source, &info) == 0)
    ::fchmod(target, info.st_mode & 07777);
  int error = 0;
  char chunk[65536];
  for (;;) {
    const ssize_t read = ::read(source, chunk, sizeof chunk);
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0) {
      error = read < 0 ? errno : 0;
      break;
    }
    for (ssize_t written = 0; written < read && !error;) {
      const ssize_t step = ::write(target, chunk + written, size_t(read - written));
      if (step < 0 && errno != EINTR)
        error = errno;
      else if (step > 0)
        written += step;
    }
    if (error)
      break;
  }
  if (!error && ::fsync(target) != 0)
    error = errno;
  if (::close(target) != 0 && !error)
    error = errno;
  ::close(source);
  if (error)
    ThrowCopyError(from, named, error);
}

// Whether a rename from the file into the target's folder stays on one file
// system.
bool OnOneFileSystem(const TFileName& from, const TFileName& to)
{
  struct stat source;
  struct stat folder;
  if (::stat(Native(from).constData(), &source) != 0 ||
      ::stat(Native(FolderOf(to)).constData(), &folder) != 0)
    return true; // the rename itself will tell
  return source.st_dev == folder.st_dev;
}

// Onto another file system: a complete copy beside the target, renamed into
// place, and only then the source goes. Any failure leaves the source as it
// was and no copy behind.
void CopyAcross(const TFileName& from, const TFileName& to)
{
  const TFileName temporary = NewSaveTemporaryName(FolderOf(to));
  bool placed = false;
  {
    const auto undo = OnThrow([&] {
      TFile::Delete(placed ? to : temporary, false);
      if (placed)
        UnlogFile(temporary, false);
    });
    CopyBytes(from, temporary, to);
    TFile::RenameNoReplace(temporary, to, true);
    placed = true;
    TFile::SyncFolder(to);
    TFile::Delete(from, true);
  }
  UnlogFile(temporary, false);
}

} // namespace

TFileMoveSet::~TFileMoveSet()
{
  if (m_running)
    Undo();
}

void TFileMoveSet::Add(const TFileName& from, const TFileName& to, bool replace)
{
  m_moves.append({from, to, replace});
}

TStatus TFileMoveSet::Prepare()
{
  QList<TMove> planned;
  const auto refuse = [&planned](const QString& text) {
    for (const TMove& move : planned)
      if (move.aside)
        TFile::Delete(move.to, false);
    return TError{text};
  };
  for (TMove move : m_moves) {
    const QFileInfo source(move.from.qString());
    const QFileInfo target(move.to.qString());
    if (source.absoluteFilePath() == target.absoluteFilePath())
      continue;
    if (!source.exists() || source.isDir())
      return refuse(Tr("The file \"%1\" does not exist any more. It may have been moved or deleted by "
                       "another program.")
                        .arg(move.from.qString()));
    if (target.isDir())
      return refuse(Tr("The file \"%1\" cannot be renamed to \"%2\": a folder of that name exists.")
                        .arg(move.from.qString(), move.to.qString()));
    if (target.exists() || target.isSymLink()) {
      if (!move.replace)
        return refuse(Tr("The file \"%1\" cannot be renamed to \"%2\": a file of that name exists.")
                          .arg(move.from.qString(), move.to.qString()));
      const TFileName aside = NewSaveTemporaryName(FolderOf(move.to));
      if (aside.IsEmpty())
        return refuse(
            Tr("The file \"%1\" cannot be replaced: its folder cannot be written.").arg(move.to.qString()));
      planned.append({move.to, aside, false, true});
    }
    move.copied = !OnOneFileSystem(move.from, move.to);
    planned.append(move);
  }
  m_moves = planned;
  return {};
}

TStatus TFileMoveSet::Run()
{
  if (TStatus prepared = Prepare(); !prepared)
    return prepared;
  if (m_moves.isEmpty())
    return {};
  // The whole family is in the log before the first file moves.
  for (int i = 0; i < m_moves.size(); ++i)
    LogMovedFile(m_moves[i].from, m_moves[i].to, m_moves[i].copied, i + 1 == m_moves.size());
  m_running = true;
  for (TMove& move : m_moves) {
    if (TStatus moved = ResultOf(QString(), [&] { MoveOne(move); }); !moved) {
      Undo();
      return moved;
    }
    move.done = true;
  }
  return {};
}

void TFileMoveSet::MoveOne(const TMove& move)
{
  if (move.aside) {
    // Over the empty file that holds the temporary name, in one folder.
    TFile::Rename(move.from, move.to, true);
    return;
  }
  if (move.copied) {
    CopyAcross(move.from, move.to);
    return;
  }
  if (!TFile::RenameNoReplace(move.from, move.to, false)) {
    const int error = errno;
    if (error != EXDEV)
      TFile::RenameNoReplace(move.from, move.to, true); // throws with the cause
    CopyAcross(move.from, move.to);
    return;
  }
  TFile::SyncFolder(move.to);
  TFile::SyncFolder(move.from);
}

void TFileMoveSet::MoveBack(const TMove& move)
{
  if (!TFile::RenameNoReplace(move.to, move.from, false)) {
    if (errno != EXDEV)
      TFile::RenameNoReplace(move.to, move.from, true);
    CopyAcross(move.to, move.from);
  }
  TFile::SyncFolder(move.from);
}

void TFileMoveSet::Undo()
{
  for (int i = int(m_moves.size()) - 1; i >= 0; --i) {
    TMove& move = m_moves[i];
    if (!move.done)
      continue;
    // One that cannot move back stays logged: the next start tries again.
    if (ResultOf(QString(), [&] { MoveBack(move); }))
      move.done = false;
  }
  Forget(false);
}

void TFileMoveSet::Commit()
{
  Forget(true);
}

void TFileMoveSet::Forget(bool committed)
{
  if (!m_running)
    return;
  m_running = false;
  for (int i = 0; i < m_moves.size(); ++i)
    if (committed || !m_moves[i].done)
      UnlogMovedFile(m_moves[i].from, m_moves[i].to, false);
  SaveAudioFileLog();
  // Only now that the log no longer moves anything back may the replaced
  // files go (or the unused temporary names, after an undo).
  for (const TMove& move : m_moves)
    if (move.aside && (committed || !move.done))
      TFile::Delete(move.to, false);
}

QList<TFileName> TFileMoveSet::MovedFrom() const
{
  QList<TFileName> names;
  for (const TMove& move : m_moves)
    if (!move.aside && (move.done || m_running))
      names.append(move.from);
  return names;
}

QList<TFileName> TFileMoveSet::MovedTo() const
{
  QList<TFileName> names;
  for (const TMove& move : m_moves)
    if (!move.aside && (move.done || m_running))
      names.append(move.to);
  return names;
}
