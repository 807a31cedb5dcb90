#pragma once
// One of the disc kit's lists of drives (file drives, DDP drives) in its
// configuration folder for the length of a scenario: the next CD feature
// starts the kit again and finds the drive, and the list goes after.
#include "engine/cd/device/CdKit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace TRunningProgram {

// The kit's configuration folder lies beside the program, so the parts of
// the suite that run side by side share it: while a scenario keeps a drive
// list or an image there it holds this lock, and no other part's scenario
// puts its own list under the same name or removes it meanwhile. Scopes
// nest within one program, which locks the file once.
class TCdKitConfigLock
{
public:
  TCdKitConfigLock()
  {
    if (Depth()++ > 0)
      return;
    EXPECT_TRUE(QDir().mkpath(DefaultCdKitConfigFolder()));
    const QByteArray path =
        QFile::encodeName(QDir(DefaultCdKitConfigFolder()).filePath(QStringLiteral(".scenarios.lock")));
    File() = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_GE(File(), 0) << path.constData() << ": " << strerror(errno);
    while (File() >= 0 && ::flock(File(), LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~TCdKitConfigLock()
  {
    if (--Depth() > 0 || File() < 0)
      return;
    ::flock(File(), LOCK_UN);
    ::close(File());
    File() = -1;
  }
  TCdKitConfigLock(const TCdKitConfigLock&) = delete;
  TCdKitConfigLock& operator=(const TCdKitConfigLock&) = delete;

private:
  static int& Depth()
  {
    static int depth = 0;
    return depth;
  }
  static int& File()
  {
    static int file = -1;
    return file;
  }
};

struct TScopedCdDriveList
{
  TScopedCdDriveList(const char* listName, const QString& drivePath)
      : path(QDir(DefaultCdKitConfigFolder()).filePath(QString::fromLatin1(listName)))
  {
    EXPECT_TRUE(QDir().mkpath(DefaultCdKitConfigFolder()));
    QFile file(path);
    const QByteArray line = QFile::encodeName(drivePath) + '\n';
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(line) == line.size());
    ExitCdKit();
  }
  ~TScopedCdDriveList()
  {
    ExitCdKit();
    QFile::remove(path);
  }
  TScopedCdDriveList(const TScopedCdDriveList&) = delete;
  TScopedCdDriveList& operator=(const TScopedCdDriveList&) = delete;

  TCdKitConfigLock lock;
  QString path;
};

} // namespace TRunningProgram
