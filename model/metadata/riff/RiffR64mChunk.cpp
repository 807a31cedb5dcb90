// The "r64m" chunk: one 320-byte record per marker, no count.
//   0  flags: 0x1 in use, 0x10 texts are UTF-8 (else Latin-1)
//   4  position, low and high 32 bits
//  12  16 zero bytes
//  28  256 bytes: the name, a zero byte, the comment, a zero byte
// 284  4 zero bytes
// 288  the extension id; with it, the fields below and the comment count
// 304  type, flags, extra value, then 4 zero bytes
#include "foundation/core/TextHelpers.h"
#include "model/audio/TMarkerSequence.h"
#include "model/metadata/riff/RiffMarkerChunks.h"
#include "model/metadata/riff/RiffMarkers.h"

#include <QtEndian>
#include <cstring>

namespace RiffMarkers {

namespace {

constexpr quint32 kInUse = 0x1;
constexpr quint32 kUtf8Texts = 0x10;
constexpr int kTextOffset = 28;
constexpr int kTextArea = 256;
constexpr int kMaxNameBytes = 255;
constexpr int kExtensionOffset = 288;
constexpr int kTypeOffset = 304;

void Put(char* record, int offset, quint32 value)
{
  qToLittleEndian<quint32>(value, record + offset);
}

} // namespace

QList<QByteArray> BuildR64mChunk(const TMarkerSequence& markers)
{
  QByteArray records;
  for (int i = 0; i < markers.Count(); ++i) {
    const TMarker& marker = *markers.At(i);
    if (!marker.IsPersistent())
      continue;
    char record[kR64mRecordSize] = {};
    const quint64 position = quint64(marker.GetPosition());
    Put(record, 0, kInUse | kUtf8Texts);
    Put(record, 4, quint32(position));
    Put(record, 8, quint32(position >> 32));
    const QByteArray name = GetLimitedUtf8(marker.GetName(), kMaxNameBytes);
    std::memcpy(record + kTextOffset, name.constData(), size_t(name.size()));
    // The comment follows the name's zero byte when at least one byte and
    // its own zero byte fit behind it.
    if (!marker.GetComment().isEmpty() && kMaxNameBytes - name.size() >= 2) {
      const QByteArray comment = GetLimitedUtf8(marker.GetComment(), kMaxNameBytes - 1 - name.size());
      std::memcpy(record + kTextOffset + name.size() + 1, comment.constData(), size_t(comment.size()));
    }
    std::memcpy(record + kExtensionOffset, kR64mExtensionId.constData(), 16);
    Put(record, kTypeOffset, quint32(marker.GetType()));
    Put(record, kTypeOffset + 4, quint32(marker.GetFlags()));
    Put(record, kTypeOffset + 8, quint32(marker.GetExtra()));
    records.append(record, kR64mRecordSize);
  }
  if (records.isEmpty())
    return {};
  QByteArray chunk("r64m");
  AppendU32(chunk, quint32(records.size()));
  return {chunk + records};
}

TMarkerList ReadR64mRecords(const QByteArray& content)
{
  TMarkerList markers;
  for (int at = 0; at + kR64mRecordSize <= content.size(); at += kR64mRecordSize) {
    const quint32 recordFlags = ReadU32(content, at);
    if (!(recordFlags & kInUse))
      continue;
    const qint64 position = qint64((quint64(ReadU32(content, at + 8)) << 32) | ReadU32(content, at + 4));
    if (position < 0)
      continue; // no frame lies there
    // The text area holds the name up to its zero byte, or wholly when the
    // writer left none.
    const QByteArray area = content.mid(at + kTextOffset, kTextArea);
    const int nameEnd = area.indexOf('\0');
    const QByteArray name = nameEnd < 0 ? area : area.left(nameEnd);
    auto marker = std::make_unique<TMarker>(
        recordFlags & kUtf8Texts ? QString::fromUtf8(name) : QString::fromLatin1(name), QString(), position);
    if (content.mid(at + kExtensionOffset, 16) == kR64mExtensionId) {
      marker->SetType(SanitisedMarkerType(qint32(ReadU32(content, at + kTypeOffset))));
      marker->SetFlags(qint32(ReadU32(content, at + kTypeOffset + 4)));
      marker->SetExtra(qint32(ReadU32(content, at + kTypeOffset + 8)));
      if (nameEnd >= 0 && nameEnd <= kMaxNameBytes - 2) {
        const QByteArray rest = area.mid(nameEnd + 1);
        const int commentEnd = rest.indexOf('\0');
        marker->SetComment(QString::fromUtf8(commentEnd < 0 ? rest : rest.left(commentEnd)));
      }
    }
    markers.push_back(std::move(marker));
  }
  return markers;
}

} // namespace RiffMarkers
