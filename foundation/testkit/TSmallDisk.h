#pragma once

// A folder of its own on a small file system (tmpfs) for the life of the
// object: another file system than the test's folder, and one that fills up
// after the bytes. Mounting needs root; IsMounted tells whether it worked.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

class TSmallDisk
{
public:
  TSmallDisk(const QString& folder, qint64 bytes) : m_folder(folder)
  {
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
  }
  ~TSmallDisk()
  {
    if (m_mounted)
      ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;
  bool IsMounted() const { return m_mounted; }

private:
  QString m_folder;
  bool m_mounted = false;
};
