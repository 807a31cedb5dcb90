/*
 * Moves the ID3v1 record between raw bytes and its struct by plain memory copies, which works
 * because all members are byte-sized and leave no padding. The static helpers take a field with
 * its width, since a full field has no terminator.
 */
#include "model/metadata/tags/TId3v1Tag.h"

#include "model/formats/RiffMetadata.h"

#include <cstring>

void TId3v1Tag::Clear()
{
  std::memset(this, 0, sizeof(*this));
  std::memcpy(tag, "TAG", 3);
  genre = 255;
}

bool TId3v1Tag::IsEmpty() const
{
  return title[0] == 0 && artist[0] == 0 && album[0] == 0 && year[0] == 0 && comment[0] == 0 &&
         (genre == 0 || genre == 255);
}

bool TId3v1Tag::FromBytes(const QByteArray& bytes)
{
  if (bytes.size() != int(sizeof(TId3v1Tag)) || !bytes.startsWith("TAG"))
    return false;
  // Copied after both checks, so a rejected input leaves the old record in place.
  std::memcpy(this, bytes.constData(), sizeof(TId3v1Tag));
  return true;
}

QByteArray TId3v1Tag::ToBytes() const
{
  return QByteArray(reinterpret_cast<const char*>(this), sizeof(TId3v1Tag));
}

QByteArray TId3v1Tag::FieldBytes(const char* field, int width)
{
  // The search is bounded by the width; a 30-byte field without a zero yields all 30 bytes.
  const void* zero = std::memchr(field, 0, size_t(width));
  const int length = zero ? int(static_cast<const char*>(zero) - field) : width;
  return QByteArray(field, length).trimmed();
}

QString TId3v1Tag::FieldText(const char* field, int width)
{
  return QString::fromUtf8(FieldBytes(field, width));
}

void TId3v1Tag::SetFieldText(const QString& text, char* field, int width)
{
  RiffMetadata::CopyUtf8Text(text, field, width);
}
