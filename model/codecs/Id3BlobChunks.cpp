#include "model/codecs/Id3BlobChunks.h"

#include "model/codecs/MpegAudioStream.h"
#include "model/formats/RiffMetadata.h"

namespace {

constexpr int kId3v1Size = 128;

int64_t TagSizeAt(const QByteArray& bytes, int at)
{
  return Id3v2TagSize(reinterpret_cast<const uint8_t*>(bytes.constData()) + at, bytes.size() - at);
}

QByteArray ChunkOfBlob(const FIO_TBytes& blob, const char* id)
{
  if (!blob.data || blob.size <= 0)
    return {};
  const QByteArray bytes(static_cast<const char*>(blob.data), blob.size);
  return RiffMetadata::IsSearchable(bytes) ? RiffMetadata::FindChunk(bytes, id) : QByteArray();
}

} // namespace

QByteArray Id3BlobOfTags(const QList<QByteArray>& tags, bool withId3v1)
{
  QByteArray id3v2;
  QByteArray id3v1;
  for (const QByteArray& tag : tags) {
    if (withId3v1 && tag.size() == kId3v1Size && tag.startsWith("TAG")) {
      id3v1 = tag;
    } else if (tag.size() >= 4 && TagSizeAt(tag, 0) > 0) {
      id3v2 += tag;
      if (!withId3v1)
        break;
    }
  }
  QByteArray blob;
  if (!id3v2.isEmpty())
    RiffMetadata::SetChunk(id3v2, blob, "id3 ");
  if (!id3v1.isEmpty())
    RiffMetadata::SetChunk(id3v1, blob, "id31");
  return blob;
}

QByteArray Id3v2TagsOfBlob(const FIO_TBytes& blob)
{
  // Wave files of other programs name the chunk in capitals.
  QByteArray tags;
  for (const char* id : {"id3 ", "ID3 ", "ID32"})
    if (tags.isEmpty())
      tags = ChunkOfBlob(blob, id);
  // Only whole tags, one after the other, go in front of the audio: a
  // damaged chunk would make readers take audio for tag bytes.
  int at = 0;
  while (at < tags.size()) {
    const int64_t size = TagSizeAt(tags, at);
    if (size <= 0 || size > tags.size() - at)
      break;
    at += int(size);
  }
  return tags.left(at);
}

QByteArray Id3v1TagOfBlob(const FIO_TBytes& blob)
{
  const QByteArray tag = ChunkOfBlob(blob, "id31");
  return tag.size() >= kId3v1Size && tag.startsWith("TAG") ? tag.left(kId3v1Size) : QByteArray();
}
