#pragma once

#include "foundation/core/TResult.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Writes the lines of the message log into a file on a thread of its own,
// so that a thread that logs never waits for the disk. The file is bounded:
// when the next lines would take it beyond its limit it becomes the
// previous file (one is kept, replacing the one before) and a new file
// begins, so the two never hold more than twice the limit. A file left by
// the run before becomes the previous file at the start, so that the lines
// of a run that crashed are still there after the next start. Both are
// readable by their owner only: they name the user's files and folders.
class TLogFileWriter
{
public:
  struct TLimits
  {
    std::int64_t maxFileBytes = 4 * 1024 * 1024;
    // Lines waiting for the disk; more are dropped and counted in the file.
    int maxQueuedLines = 20000;
    // A longer line is cut: one line cannot fill the file.
    int maxLineBytes = 16 * 1024;
  };

  TLogFileWriter(const QString& path, TLimits limits);
  ~TLogFileWriter(); // writes what is queued, then closes the file
  TLogFileWriter(const TLogFileWriter&) = delete;
  TLogFileWriter& operator=(const TLogFileWriter&) = delete;

  // Creates the folder, keeps the file of the run before as the previous
  // one, opens a new file and starts the writing thread.
  [[nodiscard]] TStatus Open();

  // Any thread: queues the line (without its line break) and returns
  // without waiting for the disk.
  void Append(const QString& line);
  // Waits until every line queued before the call is in the file.
  void Flush();

  const QString& Path() const { return m_path; }
  // The file that held the lines before the current one: "<name>.1.log".
  QString PreviousPath() const { return PreviousPathOf(m_path); }
  static QString PreviousPathOf(const QString& path);

private:
  // The writing thread.
  void Run();
  void Write(const std::vector<QByteArray>& lines);
  bool KeepAsPrevious();
  void StartNewFile();
  bool OpenFile();
  void CloseFile();

  const QString m_path;
  const TLimits m_limits;
  int m_fd = -1;
  std::int64_t m_fileBytes = 0;

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::condition_variable m_written;
  std::vector<QByteArray> m_queue;
  std::uint64_t m_queuedCount = 0;
  std::uint64_t m_writtenCount = 0;
  std::uint64_t m_dropped = 0;
  bool m_stop = false;
  std::thread m_thread;
};
