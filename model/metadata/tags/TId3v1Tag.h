#pragma once
// The ID3v1 record: the fixed 128 bytes at the end of an MP3 file, kept byte
// for byte as the "id31" chunk of the metadata blob. Text fields hold UTF-8
// padded with zeros (a full field has no terminator); the comment takes all
// 30 bytes, so there is no track number; genre 255 means none.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TId3v1Tag
{
  char tag[3];
  char title[30];
  char artist[30];
  char album[30];
  char year[4];
  char comment[30];
  quint8 genre;

  // "TAG", every other byte zero, genre 255.
  void Clear();
  // Looks only at the first byte of each text field and at the genre (0 or 255).
  bool IsEmpty() const;

  // The record held by exactly 128 bytes that start with "TAG"; false
  // (and the record untouched) for any other bytes.
  bool FromBytes(const QByteArray& bytes);
  QByteArray ToBytes() const;

  // The field up to its first zero byte, white space removed at both ends.
  static QByteArray FieldBytes(const char* field, int width);
  // FieldBytes as UTF-8; a sequence cut at the field's end decodes to a
  // replacement character instead of failing.
  static QString FieldText(const char* field, int width);
  // The UTF-8 form, cut after `width` bytes (even inside a character) or
  // padded with zeros.
  static void SetFieldText(const QString& text, char* field, int width);
};
static_assert(sizeof(TId3v1Tag) == 128, "the ID3v1 record is 128 bytes");

// The 148 genre names of the ID3v1 list and its common extension, by index,
// shown untranslated.
const QStringList& Id3v1GenreNames();
