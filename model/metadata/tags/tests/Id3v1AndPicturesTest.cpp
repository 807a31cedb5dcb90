/*
 * Checks the fixed 128-byte ID3v1 record and the splitting of picture payloads into type,
 * description, MIME type and image data. The ID3v1 test keeps changing one record, so its later
 * steps depend on the fields set before. The picture tests pair the payload builder with the
 * decoder on a real encoded image, then give the decoder payloads that end too early.
 */
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

// Encodes a small image in memory. The uneven size of 4 by 3 lets a test recognise the decoded
// picture and notice swapped sides.
QByteArray ImageBytes(const char* format)
{
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(Id3v1Tag, EmptinessAndFields)
{
  TId3v1Tag tag;
  tag.Clear();
  // 3 + 124 + 1 bytes make the 128 of a record; the last one is the genre, and FF stands for none.
  EXPECT_EQ(tag.ToBytes(), "TAG" + QByteArray(124, '\0') + char(0xFF));
  EXPECT_TRUE(tag.IsEmpty());
  // Genre 0 alone does not count as content although it has a name, so a record of zeros is still
  // empty.
  tag.genre = 0;
  EXPECT_TRUE(tag.IsEmpty());
  tag.genre = 17;
  EXPECT_FALSE(tag.IsEmpty());
  EXPECT_EQ(Id3v1GenreNames().size(), 148);
  EXPECT_EQ(Id3v1GenreNames()[17], "Rock");
  // A name missing from the list or entered twice would shift all later ones, so the samples run
  // from index 0 to 147, the last one.
  for (const auto& [index, name] : {std::pair{0, "Blues"},
                                    {40, "AlternRock"},
                                    {67, "Psychadelic"},
                                    {79, "Hard Rock"},
                                    {80, "Folk"},
                                    {85, "Bebob"},
                                    {123, "A capella"},
                                    {132, "BritPop"},
                                    {146, "JPop"},
                                    {147, "SynthPop"}})
    EXPECT_EQ(Id3v1GenreNames()[index], name);

  tag.Clear();
  std::memcpy(tag.title, "  Title  ", 9);
  EXPECT_EQ(TId3v1Tag::FieldText(tag.title, 30), "Title");
  // A zero in the first byte ends the field, so the bytes behind it are never shown.
  std::memcpy(tag.artist, "\0Hidden", 7);
  EXPECT_EQ(TId3v1Tag::FieldText(tag.artist, 30), "");
  EXPECT_FALSE(tag.IsEmpty()); // the title
  const QString thirty(30, QLatin1Char('t'));
  TId3v1Tag::SetFieldText(thirty + "X", tag.album, 30);
  EXPECT_EQ(TId3v1Tag::FieldText(tag.album, 30), thirty); // full field, no terminator, neighbour untouched
  // The year follows the album directly in the record, so a 31st byte or a terminator written past
  // the album would land here.
  EXPECT_EQ(tag.year[0], 0);
  TId3v1Tag::SetFieldText("2024", tag.year, 4);
  EXPECT_EQ(TId3v1Tag::FieldText(tag.year, 4), "2024");
  // The comment takes byte 126 too: no track number.
  TId3v1Tag::SetFieldText(thirty, tag.comment, 30);
  // The comment covers bytes 97 to 126, and its 30th character falls on the last of them, just
  // before the genre at 127.
  EXPECT_EQ(tag.ToBytes()[126], 't');
  // UTF-8 cut inside a character: stored as cut, read without failing.
  TId3v1Tag::SetFieldText(QString(29, QLatin1Char('a')) + QString::fromUtf8("é"), tag.title, 30);
  // 29 letters and the two bytes C3 A9 make 31, so only C3 fits as the 30th byte.
  EXPECT_EQ(uchar(tag.title[29]), 0xC3);
  const QString cut = TId3v1Tag::FieldText(tag.title, 30);
  EXPECT_TRUE(cut.startsWith(QString(29, QLatin1Char('a'))));
  EXPECT_LE(cut.size(), 30);

  TId3v1Tag read;
  EXPECT_TRUE(read.FromBytes(tag.ToBytes()));
  EXPECT_EQ(read.ToBytes(), tag.ToBytes());
  // One byte short of a record, or a wrong marker, must be refused.
  EXPECT_FALSE(read.FromBytes(tag.ToBytes().left(127)));
  EXPECT_FALSE(read.FromBytes("TAB" + tag.ToBytes().mid(3)));
}

TEST(Id3Pictures, PayloadParts)
{
  const QByteArray png = ImageBytes("PNG");
  // 99 is not an expected type, so a decoder that left the argument alone would be caught.
  quint32 type = 99;
  QString description;
  QByteArray mime, raw;
  // QPixmap needs a running QGuiApplication, so the test program has to create one before this
  // test.
  QPixmap pixmap =
      DecodeId3Picture(BuildId3PicturePayload("image/png", 3, "", png), type, description, mime, &raw);
  EXPECT_FALSE(pixmap.isNull());
  EXPECT_EQ(pixmap.size(), QSize(4, 3));
  EXPECT_EQ(type, 3u);
  EXPECT_EQ(mime, "image/png");
  EXPECT_EQ(raw, png);
  // The format comes from the data, not the MIME type.
  EXPECT_FALSE(
      DecodeId3Picture(BuildId3PicturePayload("image/jpeg", 0, "", png), type, description, mime).isNull());
  // A UTF-16 description ends at its zero unit; the data follow.
  pixmap = DecodeId3Picture(BuildId3PicturePayload("", 4, QString::fromUtf8("Tête"), png), type, description,
                            mime, &raw);
  EXPECT_EQ(description, QString::fromUtf8("Tête"));
  EXPECT_EQ(type, 4u);
  EXPECT_TRUE(mime.isEmpty());
  // Equal bytes show that both zero bytes of the wide terminator were skipped; stopping after one
  // would put a stray zero before the image.
  EXPECT_EQ(raw, png);
  // No image: null pixmap, bytes handed out unchanged.
  EXPECT_TRUE(
      DecodeId3Picture(BuildId3PicturePayload("image/png", 3, "d", "nonsense"), type, description, mime, &raw)
          .isNull());
  EXPECT_EQ(raw, "nonsense");
  EXPECT_EQ(description, "d");
}

TEST(Id3Pictures, PayloadsCutShort)
{
  struct Case
  {
    const char* hex;
    quint32 type;
    const char* mime;
    const char* description;
  };
  // Each row ends one part later than the one before. A MIME type without terminator takes the
  // rest, so 69 6D reads as "im" and the type stays 0. In the last row a lone 64 after the mark is
  // half a unit and gives no character.
  const Case cases[] = {
      {"", 0, "", ""},
      {"00", 0, "", ""},
      {"00 69 6D", 0, "im", ""},
      {"00 69 00", 0, "i", ""},
      {"00 69 00 03", 3, "i", ""},
      {"00 69 00 03 64", 3, "i", "d"},
      {"01 69 00 03 FF FE 64", 3, "i", ""},
  };
  for (const Case& c : cases) {
    quint32 type = 99;
    QString description;
    // The start values must be overwritten even for an empty payload, so no result of an earlier
    // picture can linger.
    QByteArray mime, raw = "x";
    EXPECT_TRUE(DecodeId3Picture(Hex(c.hex), type, description, mime, &raw).isNull());
    EXPECT_EQ(type, c.type) << c.hex;
    EXPECT_EQ(mime, c.mime) << c.hex;
    EXPECT_EQ(description, c.description) << c.hex;
    EXPECT_TRUE(raw.isEmpty()) << c.hex;
  }
}
