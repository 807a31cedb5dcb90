/*
 * Byte-level helpers shared by the marker chunk readers and writers. Reads outside the bytes give
 * 0, and a chunk's content is cut to what it holds, whatever size it declares. Type numbers and
 * texts from files are brought into usable form here too.
 */
#include "model/metadata/riff/RiffMarkerChunks.h"

#include "foundation/core/TextHelpers.h"
#include "model/audio/EMarkerType.h"
#include "model/file/TMetaDataChunkList.h"

#include <QTextCodec>
#include <QtEndian>
#include <algorithm>

namespace RiffMarkers {

const QByteArray kR64mExtensionId("\x4B\x84\x6A\xDB\xC6\x91\x4F\xDB\x86\xC6\xFE\x31\xAD\x6B\x44\xF8", 16);

quint32 ReadU32(const QByteArray& bytes, qint64 offset)
{
  if (offset < 0 || offset + 4 > bytes.size())
    return 0;
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

void AppendU32(QByteArray& bytes, quint32 value)
{
  char raw[4];
  qToLittleEndian<quint32>(value, raw);
  bytes.append(raw, 4);
}

QByteArray ChunkContent(const Riff::Chunk& chunk, bool padded)
{
  // Widened before adding, so a size of 0xFFFFFFFF plus its pad byte does not wrap to 0.
  const qint64 declared = qint64(chunk.size) + (padded ? (chunk.size & 1) : 0);
  return chunk.payload.left(int(std::min<qint64>(declared, chunk.payload.size())));
}

qint32 SanitisedMarkerType(qint64 type)
{
  // The second comparison catches values the cast would alter: 4294967298 would otherwise be taken
  // as type 2.
  return IsValidMarkerType(qint32(type)) && type == qint32(type) ? qint32(type) : kMarkerGeneric;
}

QString DecodeMarkerText(const QByteArray& bytes)
{
  if (IsUtf8(bytes))
    return QString::fromUtf8(bytes);
  if (QTextCodec* codec = QTextCodec::codecForName("Windows-1252"))
    return codec->toUnicode(bytes);
  return QString::fromLatin1(bytes);
}

} // namespace RiffMarkers
