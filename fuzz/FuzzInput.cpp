#include "fuzz/FuzzInput.h"

#include "fuzz/FuzzReaders.h"
#include "platform/testkit/TTestEnvironment.h"
#include "platform/zodu/Identifiers.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

QString FuzzInputFile(const QString& title, const QByteArray& bytes)
{
  static const QString folder = TTestEnvironment::NewFolder(QStringLiteral("input"));
  const QString path = folder + QLatin1Char('/') + title;
  if (!TTestEnvironment::WriteFile(path, bytes))
    FuzzCheckFailed("cannot write the input file");
  return path;
}

QString FuzzInputFile(const QString& title, const uint8_t* data, size_t size)
{
  return FuzzInputFile(title, FuzzBytes(data, size));
}

QByteArray SealedTaggedStream(const uint8_t* data, size_t size)
{
  QByteArray bytes = FuzzBytes(data, size);
  if (bytes.size() > 4)
    qToLittleEndian<quint32>(ComputeCrc32(bytes.constData(), bytes.size() - 4),
                             bytes.data() + bytes.size() - 4);
  return bytes;
}
