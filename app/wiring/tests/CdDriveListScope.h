#pragma once
// One of the disc kit's lists of drives (file drives, DDP drives) in its
// configuration folder for the length of a scenario: the next CD feature
// starts the kit again and finds the drive, and the list goes after.
#include "engine/cd/device/CdKit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace TRunningProgram {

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

  QString path;
};

} // namespace TRunningProgram
