#include "fuzz/FuzzInput.h"

#include "foundation/core/Identifiers.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "fuzz/FuzzReaders.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>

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

QByteArray SealedXmlTaggedStream(const QByteArray& bytes)
{
  // The root's start tag is the first tag that is no declaration or
  // comment; the content lies between its end and the last end tag.
  int root = 0;
  for (;;) {
    root = bytes.indexOf('<', root);
    if (root < 0 || root + 1 >= bytes.size())
      return bytes;
    if (bytes.at(root + 1) != '?' && bytes.at(root + 1) != '!')
      break;
    ++root;
  }
  const int startEnd = bytes.indexOf('>', root);
  const int endTag = bytes.lastIndexOf("</");
  if (startEnd < 0 || endTag < startEnd)
    return bytes;
  const QByteArray inner = bytes.mid(startEnd + 1, endTag - startEnd - 1);
  const QByteArray crc =
      QByteArray::number(ComputeCrc32(inner.constData(), inner.size()), 16).rightJustified(8, '0').toUpper();
  QByteArray sealed = bytes;
  const int attribute = bytes.left(startEnd).indexOf("crc=\"", root);
  const int valueEnd = attribute >= 0 ? bytes.indexOf('"', attribute + 5) : -1;
  if (valueEnd >= 0 && valueEnd < startEnd)
    sealed.replace(attribute + 5, valueEnd - attribute - 5, crc);
  else
    sealed.insert(startEnd, " crc=\"" + crc + "\"");
  return sealed;
}

QByteArray FuzzSmallWaveFile()
{
  constexpr quint32 kFrames = 1000;
  constexpr quint32 kDataSize = kFrames * 4;
  QByteArray file(44 + int(kDataSize), '\0');
  char* at = file.data();
  std::memcpy(at, "RIFF", 4);
  qToLittleEndian<quint32>(36 + kDataSize, at + 4);
  std::memcpy(at + 8, "WAVEfmt ", 8);
  qToLittleEndian<quint32>(16, at + 16);
  qToLittleEndian<quint16>(1, at + 20);     // PCM
  qToLittleEndian<quint16>(2, at + 22);     // channels
  qToLittleEndian<quint32>(44100, at + 24); // rate
  qToLittleEndian<quint32>(44100 * 4, at + 28);
  qToLittleEndian<quint16>(4, at + 32);  // block align
  qToLittleEndian<quint16>(16, at + 34); // bits
  std::memcpy(at + 36, "data", 4);
  qToLittleEndian<quint32>(kDataSize, at + 40);
  for (quint32 i = 0; i < kFrames * 2; ++i)
    qToLittleEndian<qint16>(qint16((i * 97) % 20000 - 10000), at + 44 + 2 * i);
  return file;
}
