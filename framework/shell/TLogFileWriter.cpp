/*
 * Moves log lines from the calling threads into a file of limited size. Append queues a line under
 * the lock and wakes Run, which swaps out the whole queue and writes it with the lock released.
 * Flush compares two running counts to learn when its lines have been handled. While the thread
 * runs, only that thread touches the descriptor and the byte count, so they need no lock.
 */
#include "framework/shell/TLogFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TError CannotWrite(const QString& path, int systemError)
{
  TError error;
  error.text =
      QCoreApplication::translate("Diagnostics", "The message log could not be written to \"%1\": %2")
          .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(systemError)));
  error.systemError = systemError;
  return error;
}

} // namespace

TLogFileWriter::TLogFileWriter(const QString& path, TLimits limits) : m_path(path), m_limits(limits) {}

TLogFileWriter::~TLogFileWriter()
{
  // The thread exists only after a successful Open. The stop flag is set under the lock, so Run
  // cannot miss it between testing its condition and going to sleep.
  if (m_thread.joinable()) {
    {
      std::lock_guard guard(m_lock);
      m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  CloseFile();
}

// For example, "logs/app.log" gives "logs/app.1.log", and "a.b.log" gives "a.b.1.log".
QString TLogFileWriter::PreviousPathOf(const QString& path)
{
  const QFileInfo info(path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".1.") + info.suffix());
}

TStatus TLogFileWriter::Open()
{
  const QString folder = QFileInfo(m_path).absolutePath();
  if (!QDir().mkpath(folder))
    return CannotWrite(m_path, errno ? errno : EACCES);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  // The rename must come before OpenFile, whose O_TRUNC would empty the file of the run before.
  if (QFileInfo::exists(m_path) && !KeepAsPrevious())
    return CannotWrite(PreviousPath(), errno);
  if (!OpenFile())
    return CannotWrite(m_path, errno);
  m_thread = std::thread([this] { Run(); });
  return {};
}

bool TLogFileWriter::OpenFile()
{
  m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC,
                0600);
  m_fileBytes = 0;
  return m_fd >= 0;
}

void TLogFileWriter::CloseFile()
{
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
}

bool TLogFileWriter::KeepAsPrevious()
{
  // rename() replaces the previous file in one step.
  return ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(PreviousPath()).constData()) == 0;
}

void TLogFileWriter::StartNewFile()
{
  CloseFile();
  KeepAsPrevious();
  OpenFile();
}

void TLogFileWriter::Append(const QString& line)
{
  QByteArray bytes = line.toUtf8();
  // The limit counts UTF-8 bytes without the line break: with a limit of 4, "abcdef" is stored as
  // "abcd" plus the break, 5 bytes.
  if (bytes.size() > m_limits.maxLineBytes)
    bytes.truncate(m_limits.maxLineBytes);
  bytes.append('\n');
  {
    std::lock_guard guard(m_lock);
    // A dropped line does not raise m_queuedCount; otherwise Flush would wait for a count that is
    // never reached.
    if (int(m_queue.size()) >= m_limits.maxQueuedLines) {
      ++m_dropped;
      return;
    }
    m_queue.push_back(std::move(bytes));
    ++m_queuedCount;
  }
  m_wake.notify_one();
}

void TLogFileWriter::Flush()
{
  std::unique_lock guard(m_lock);
  if (!m_thread.joinable())
    return;
  // Lines queued during the wait do not move the target, so steady logging cannot hold Flush back.
  const std::uint64_t target = m_queuedCount;
  m_wake.notify_one();
  m_written.wait(guard, [&] { return m_writtenCount >= target; });
}

void TLogFileWriter::Run()
{
  std::vector<QByteArray> lines;
  for (;;) {
    std::uint64_t taken = 0;
    std::uint64_t dropped = 0;
    bool stop = false;
    {
      std::unique_lock guard(m_lock);
      m_wake.wait(guard, [this] { return m_stop || !m_queue.empty(); });
      lines.swap(m_queue);
      // Counted before the notice about dropped lines is added, because that notice was never
      // queued.
      taken = lines.size();
      dropped = std::exchange(m_dropped, 0);
      stop = m_stop;
    }
    if (dropped)
      lines.push_back(QByteArray::number(qulonglong(dropped)) +
                      " lines were dropped: they came faster than the disk took them\n");
    Write(lines);
    lines.clear();
    {
      std::lock_guard guard(m_lock);
      // Advances even when the lines could not be written, so that Flush still returns.
      m_writtenCount += taken;
    }
    m_written.notify_all();
    if (stop)
      return;
  }
}

void TLogFileWriter::Write(const std::vector<QByteArray>& lines)
{
  for (const QByteArray& line : lines) {
    // An empty file takes a line of any length, since a new file would give no more room. With a
    // limit of 100 and 90 bytes written, a line of 10 still fits and one of 11 starts a new file.
    if (m_fileBytes > 0 && m_fileBytes + line.size() > m_limits.maxFileBytes)
      StartNewFile();
    if (m_fd < 0)
      return; // a file that cannot be opened again loses its lines, never the program
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
      const ssize_t done = ::write(m_fd, data, size_t(left));
      if (done < 0 && errno == EINTR)
        continue;
      if (done <= 0)
        break;
      data += done;
      left -= done;
    }
    m_fileBytes += line.size() - left;
  }
}
