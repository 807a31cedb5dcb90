#pragma once

// The byte count that a WAVE file's data chunk declares, read straight from
// the file, so that a test can check what a writer put there.

#include <QByteArray>
#include <QFile>
#include <QString>

// -1 when the file cannot be read or has no data chunk.
inline qint64 WaveDataBytes(const QString& name)
{
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray bytes = file.readAll();
  const int data = bytes.indexOf("data", 12);
  if (data < 0 || data + 8 > bytes.size())
    return -1;
  const auto* size = reinterpret_cast<const uchar*>(bytes.constData() + data + 4);
  return qint64(size[0]) | qint64(size[1]) << 8 | qint64(size[2]) << 16 | qint64(size[3]) << 24;
}
