/*
 * Finds, replaces and builds metadata chunks inside byte arrays, where each chunk is a four-byte
 * id, a little-endian size and the content, padded to an even length. Searching and replacing walk
 * the blob from chunk to chunk with the same size arithmetic, and building produces the form that
 * they expect. Further helpers convert between such chunks and text maps, and between fixed-size
 * records or text fields and their bytes. Nothing is kept between calls.
 */
#include "model/formats/RiffMetadata.h"

#include "model/formats/CartChunk.h"

#include <QtEndian>
#include <cstring>

namespace RiffMetadata {

namespace {

constexpr qint64 kHeaderSize = 8;

// The caller has to make sure that eight header bytes lie at the offset; the walking loops do so
// in their conditions.
quint32 SizeAt(const QByteArray& blob, qint64 offset)
{
  return qFromLittleEndian<quint32>(blob.constData() + offset + 4);
}

bool IdAt(const QByteArray& blob, qint64 offset, const char* id)
{
  return std::memcmp(blob.constData() + offset, id, 4) == 0;
}

// A size of 5 takes 6 bytes. Widening before the addition keeps the largest odd 32-bit size from
// wrapping to 0.
qint64 PaddedSize(quint32 size)
{
  return qint64(size) + (size & 1);
}

// Whether the chunk at the offset matches id and sub-id; the chunk's header
// lies inside the blob.
bool Matches(const QByteArray& blob, qint64 offset, const char* id, const char* subId, bool anyId3)
{
  const bool idMatches = anyId3 ? IsId3v2Id(blob.constData() + offset) : IdAt(blob, offset, id);
  if (!idMatches)
    return false;
  if (!subId)
    return true;
  // The sub-id is part of the chunk's content, so the size must cover it and the blob must really
  // contain its four bytes.
  const quint32 size = SizeAt(blob, offset);
  return size >= 4 && offset + kHeaderSize + 4 <= blob.size() &&
         std::memcmp(blob.constData() + offset + kHeaderSize, subId, 4) == 0;
}

} // namespace

bool IsId3v2Id(const char* id)
{
  return std::memcmp(id, "id3 ", 4) == 0 || std::memcmp(id, "ID3 ", 4) == 0 ||
         std::memcmp(id, "ID32", 4) == 0;
}

// Judges the blob by its first chunk alone: four id bytes from 32 to 127 and a size that is not
// zero and fits. Later chunks are checked while walking.
bool IsSearchable(const QByteArray& blob)
{
  if (blob.size() < kHeaderSize)
    return false;
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<unsigned char>(blob[i]);
    if (c < 32 || c > 127)
      return false;
  }
  const quint32 size = SizeAt(blob, 0);
  return size > 0 && qint64(size) <= blob.size() - kHeaderSize;
}

QByteArray FindChunk(const QByteArray& blob, const char* id, const char* subId)
{
  if (!IsSearchable(blob))
    return {};
  qint64 offset = 0;
  while (offset + kHeaderSize <= blob.size()) {
    const quint32 size = SizeAt(blob, offset);
    // A chunk that claims more than the blob holds ends the search, even if its id would match.
    if (offset + kHeaderSize + qint64(size) > blob.size())
      return {};
    if (Matches(blob, offset, id, subId, false)) {
      // The sub-id is left out of the answer: a chunk of size 20 gives 16 bytes.
      if (subId)
        return blob.mid(offset + kHeaderSize + 4, size - 4);
      return blob.mid(offset + kHeaderSize, size);
    }
    offset += kHeaderSize + PaddedSize(size);
  }
  return {};
}

QByteArray BuildChunk(const QByteArray& payload, const char* id, const char* subId)
{
  // The size counts the sub-id but not the padding. Five payload bytes with a sub-id give size 9
  // and 8 + 9 + 1 = 18 bytes in all.
  const quint32 size = quint32(payload.size() + (subId ? 4 : 0));
  QByteArray chunk;
  chunk.reserve(int(kHeaderSize + PaddedSize(size)));
  chunk.append(id, 4);
  char sizeBytes[4];
  qToLittleEndian<quint32>(size, sizeBytes);
  chunk.append(sizeBytes, 4);
  if (subId)
    chunk.append(subId, 4);
  chunk.append(payload);
  if (size & 1)
    chunk.append('\0');
  return chunk;
}

void SetChunk(const QByteArray& payload, QByteArray& blob, const char* id, const char* subId)
{
  // An empty payload makes an empty replacement, so the same code removes a matching chunk or,
  // without one, appends nothing.
  const QByteArray chunk = payload.isEmpty() ? QByteArray() : BuildChunk(payload, id, subId);
  // Setting an ID3 chunk replaces one under any of the three spellings, so the blob does not gain
  // a second tag under another id.
  const bool anyId3 = IsId3v2Id(id);
  qint64 offset = 0;
  while (offset + kHeaderSize <= blob.size()) {
    const quint32 size = SizeAt(blob, offset);
    // A chunk cut short by the end of the blob counts up to the end.
    const qint64 length = std::min<qint64>(kHeaderSize + PaddedSize(size), blob.size() - offset);
    if (Matches(blob, offset, id, subId, anyId3)) {
      blob.replace(int(offset), int(length), chunk);
      return;
    }
    // The length is at least the eight header bytes that the loop condition guarantees, so the
    // walk always advances.
    offset += length;
  }
  blob.append(chunk);
}

QByteArray ChunksFromMap(const QMap<QByteArray, QByteArray>& map)
{
  QByteArray result;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    if (it.value().isEmpty())
      continue;
    // Ids are cut or filled with spaces to exactly four bytes, as BuildChunk copies four: "AB"
    // becomes "AB" and two spaces.
    QByteArray id = it.key().left(4);
    id.append(QByteArray(4 - id.size(), ' '));
    QByteArray text = it.value();
    // The terminating zero counts in the chunk size, so "Hi" is stored with size 3 and one padding
    // byte.
    text.append('\0');
    result.append(BuildChunk(text, id.constData()));
  }
  return result;
}

QMap<QByteArray, QByteArray> ParseInfoPayload(const QByteArray& content)
{
  QMap<QByteArray, QByteArray> map;
  qint64 offset = 0;
  while (offset + kHeaderSize <= content.size()) {
    const quint32 size = SizeAt(content, offset);
    // An entry cut short ends the parsing, but those before it are kept.
    if (offset + kHeaderSize + qint64(size) > content.size())
      break;
    QByteArray text = content.mid(int(offset + kHeaderSize), int(size));
    const int zero = text.indexOf('\0');
    if (zero >= 0)
      text.truncate(zero);
    // When an id occurs again, its later text replaces the earlier one.
    map.insert(content.mid(int(offset), 4), text);
    offset += kHeaderSize + PaddedSize(size);
  }
  return map;
}

void ReadCart(const QByteArray& content, CartChunk& record)
{
  // Content too short for the whole record gives the defaults rather than a partly filled record;
  // bytes beyond the record are ignored.
  if (content.size() < CartChunk::kSize) {
    CartChunk::SetDefaults(record);
    return;
  }
  std::memcpy(&record, content.constData(), CartChunk::kSize);
}

QByteArray RecordPayload(const void* record, int size, const QByteArray& text)
{
  QByteArray payload(static_cast<const char*>(record), size);
  payload.append(text);
  // The zero evens out the text alone and becomes part of the payload, so a later chunk size
  // includes it.
  if (text.size() & 1)
    payload.append('\0');
  return payload;
}

QByteArray TextBehind(const QByteArray& payload, int offset)
{
  if (payload.size() <= offset)
    return {};
  const QByteArray rest = payload.mid(offset);
  const int zero = rest.indexOf('\0');
  return zero < 0 ? rest : rest.left(zero);
}

void AssignText(QString& text, const char* field, int length)
{
  // A field filled to its last byte has no terminator and is then taken at full length.
  const auto end = static_cast<const char*>(std::memchr(field, 0, size_t(length)));
  text = QString::fromUtf8(field, end ? int(end - field) : length);
}

bool CopyText(const QByteArray& bytes, char* field, int length)
{
  // Longer text is cut to the field and may leave no terminator, which AssignText accepts; shorter
  // text is followed by zeros. The answer tells whether the field now starts with text.
  const int n = std::min(length, int(bytes.size()));
  std::memcpy(field, bytes.constData(), size_t(n));
  std::memset(field + n, 0, size_t(length - n));
  return length > 0 && field[0] != 0;
}

bool CopyUtf8Text(const QString& text, char* field, int length)
{
  return CopyText(text.toUtf8(), field, length);
}

} // namespace RiffMetadata
