/*
 * Decodes big-endian box headers and walks sibling boxes, the end of one being the offset of the
 * next, so a box that does not fit stops the walk.
 */
#include "model/file/Mpeg4Boxes.h"

#include <QtEndian>

#include <algorithm>

std::optional<TMpeg4Box> Mpeg4BoxAt(const QByteArray& bytes, qint64 offset, qint64 end)
{
  // The header itself lies in the bytes; the box may reach further, into a
  // file of which they hold only the start.
  if (offset < 0 || end - offset < 8 || bytes.size() - offset < 8)
    return std::nullopt;
  const auto* at = reinterpret_cast<const uchar*>(bytes.constData() + offset);
  quint64 size = qFromBigEndian<quint32>(at);
  qint64 header = 8;
  if (size == 1) {
    if (end - offset < 16 || bytes.size() - offset < 16)
      return std::nullopt;
    size = qFromBigEndian<quint64>(at + 8);
    header = 16;
  } else if (size == 0) {
    size = quint64(end - offset);
  }
  // A size below the header length could keep FindMpeg4Box from advancing; every accepted box
  // spans at least 8 bytes. Comparing unsigned also rejects 64-bit sizes too large for qint64.
  if (size < quint64(header) || size > quint64(end - offset))
    return std::nullopt;
  return TMpeg4Box{bytes.mid(int(offset) + 4, 4), offset, offset + header, offset + qint64(size)};
}

std::optional<std::optional<TMpeg4Box>> FindMpeg4Box(const QByteArray& bytes, qint64 from, qint64 end,
                                                     const char* type)
{
  for (qint64 offset = from; offset < end;) {
    const std::optional<TMpeg4Box> box = Mpeg4BoxAt(bytes, offset, end);
    if (!box)
      return std::nullopt;
    if (box->type == type)
      return box;
    offset = box->end;
  }
  // Also reached when from equals end: an empty container is no error, it just lacks the type.
  return std::optional<TMpeg4Box>();
}
