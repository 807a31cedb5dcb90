/*
 * Turns raw fuzz bytes into files on disk and into streams whose stored CRC matches their content.
 * Sealing works on a copy and hands back input with no place for a checksum unchanged, so
 * malformed data still reaches the readers. The input folder is the one state kept between calls.
 */
#include "fuzz/FuzzInput.h"

#include "foundation/core/Identifiers.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "fuzz/FuzzReaders.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

QString FuzzInputFile(const QString& title, const QByteArray& bytes)
{
  // Made on the first call and then reused, so equal titles give the same path.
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
  // With four bytes or fewer, no content would precede the checksum.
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
  // A missing end tag gives -1, so this also catches a self-closed root.
  if (startEnd < 0 || endTag < startEnd)
    return bytes;
  const QByteArray inner = bytes.mid(startEnd + 1, endTag - startEnd - 1);
  // Eight uppercase digits, zero-padded: 0x1a2b becomes 00001A2B.
  const QByteArray crc =
      QByteArray::number(ComputeCrc32(inner.constData(), inner.size()), 16).rightJustified(8, '0').toUpper();
  QByteArray sealed = bytes;
  // Cutting at startEnd keeps a crc attribute inside the content from matching.
  const int attribute = bytes.left(startEnd).indexOf("crc=\"", root);
  const int valueEnd = attribute >= 0 ? bytes.indexOf('"', attribute + 5) : -1;
  if (valueEnd >= 0 && valueEnd < startEnd)
    sealed.replace(attribute + 5, valueEnd - attribute - 5, crc);
  else
    sealed.insert(startEnd, " crc=\"" + crc + "\"");
  return sealed;
}

QByteArray FuzzSmallWaveFile(int rate)
{
  constexpr int kFrames = 1000;
  QByteArray data(kFrames * 4, '\0');
  // A ramp from -10000 in steps of 97, wrapping below 10000: sample 207 is 20079 % 20000 - 10000 =
  // -9921.
  for (int i = 0; i < kFrames * 2; ++i)
    qToLittleEndian<qint16>(qint16((i * 97) % 20000 - 10000), data.data() + 2 * i);
  return TWaveFileBuilder().Channels(2).Rate(rate).Data(data).Bytes();
}
