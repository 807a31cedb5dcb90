/*
 * Turns a file-type record into the rich text of the metadata window. DescribeFileTypeMetaData
 * writes the rows of MetaDataSummary first and then, if the record's blob can be searched, the
 * cart, ID3v1 and ID3v2 sections found in it. Each of those three helpers gathers its lines before
 * it adds a heading, so a section without lines leaves no bare heading behind. The picture takes a
 * side path: it is handed down to DescribeId3v2Tags, which writes to it only when the tag holds
 * one.
 */
#include "gui/metadata/MetaDataSummaryText.h"

#include "gui/backstage/InfoMetaDataSummary.h"
#include "model/codecs/MetaDataLines.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/CartChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("Audio", text);
}

QString Heading(const QString& title)
{
  // The title is escaped because it lands inside markup, where a "<" in it would start a tag.
  return QStringLiteral("<b>%1</b><br>").arg(title.toHtmlEscaped());
}

QString Utf8Field(const char* field, int length)
{
  // A field that fills all its bytes has no closing zero, so the search for one stops at the
  // field's length: a full 64-byte title is read as 64 bytes and not into the next field.
  return QString::fromUtf8(field, int(qstrnlen(field, uint(length)))).trimmed();
}

QString CartSection(const QByteArray& payload)
{
  if (payload.isEmpty())
    return QString();
  CartChunk c;
  RiffMetadata::ReadCart(payload, c);
  const QString color = MetaDataLabelColor();
  QString lines;
  const std::pair<const char*, QString> fields[] = {
      {"Title", Utf8Field(c.title, 64)},
      {"Artist", Utf8Field(c.artist, 64)},
      {"Clip ID", Utf8Field(c.cutId, 64)},
      {"Client ID", Utf8Field(c.clientId, 64)},
      {"Category", Utf8Field(c.category, 64)},
      {"Classification", Utf8Field(c.classification, 64)},
      {"Out Cue", Utf8Field(c.outCue, 64)},
      {"Application ID", Utf8Field(c.producerAppId, 64)},
      {"Application Version", Utf8Field(c.producerAppVersion, 64)},
      {"Free Text", Utf8Field(c.userDef, 64)},
      {"URL", Utf8Field(c.url, 1024)},
  };
  for (const auto& [label, value] : fields)
    AppendMetaDataLine(lines, Tr(label), value, color);
  return lines.isEmpty() ? QString() : Heading(Tr("CART")) + lines;
}

QString Id3v1Section(const QByteArray& payload)
{
  TId3v1Tag tag;
  // Bytes that are no ID3v1 tag and a tag with nothing filled in both end here, without a section.
  if (!tag.FromBytes(payload) || tag.IsEmpty())
    return QString();
  const QString color = MetaDataLabelColor();
  QString lines;
  AppendMetaDataLine(lines, Tr("Title"), TId3v1Tag::FieldText(tag.title, 30), color);
  AppendMetaDataLine(lines, Tr("Artist"), TId3v1Tag::FieldText(tag.artist, 30), color);
  AppendMetaDataLine(lines, Tr("Album"), TId3v1Tag::FieldText(tag.album, 30), color);
  AppendMetaDataLine(lines, Tr("Year"), TId3v1Tag::FieldText(tag.year, 4), color);
  AppendMetaDataLine(lines, Tr("Comment"), TId3v1Tag::FieldText(tag.comment, 30), color);
  // The genre byte is an index into the name table; a value past its end gets no line, and at() is
  // not reached with it.
  if (tag.genre < Id3v1GenreNames().size())
    AppendMetaDataLine(lines, Tr("Genre"), Id3v1GenreNames().at(tag.genre), color);
  return lines.isEmpty() ? QString() : Heading(Tr("ID3v1")) + lines;
}

} // namespace

QString DescribeId3v2Tags(const QByteArray& bytes, QPixmap* picture)
{
  const TId3Tag tag(bytes);
  const QString color = MetaDataLabelColor();
  QString lines;
  QList<QByteArray> ids = tag.knownFrames.uniqueKeys();
  // uniqueKeys gives each id once, however many frames share it; the inner loop then fetches all
  // the frames of that id, so they stay together in the sorted list.
  std::sort(ids.begin(), ids.end(), Id3FrameOrderLess);
  for (const QByteArray& id : std::as_const(ids))
    for (const QByteArray& payload : tag.knownFrames.values(id)) {
      QString description;
      const QString text = DecodeId3FrameText(id, payload, &description);
      // The label is the first of three that is not empty: the description stored in the frame,
      // the display name of its id, the id itself.
      const QString name = description.isEmpty() ? Id3FrameDisplayName(id) : description;
      AppendMetaDataLine(lines, name.isEmpty() ? QString::fromLatin1(id) : name, text, color);
    }
  // These two are kept apart from the known frames and follow them in this order. Their
  // description is not asked for, so the label comes from the id.
  for (const char* id : {"COMM", "USLT"}) {
    const auto it = tag.specialFrames.constFind(id);
    if (it != tag.specialFrames.cend())
      AppendMetaDataLine(
          lines, Id3FrameDisplayName(id).isEmpty() ? QString::fromLatin1(id) : Id3FrameDisplayName(id),
          DecodeId3FrameText(id, it.value(), nullptr), color);
  }
  // A null picture skips the count line as well as the decoding. With three pictures in the tag
  // the first is decoded and the line says 3.
  if (picture && !tag.pictures.isEmpty()) {
    quint32 type = 0;
    QString description;
    QByteArray mime;
    *picture = DecodeId3Picture(tag.pictures.first(), type, description, mime);
    AppendMetaDataLine(lines, Tr("Pictures"), QString::number(tag.pictures.size()), color);
  }
  return lines.isEmpty() ? QString() : Heading(Tr("ID3v2")) + lines;
}

QString DescribeFileTypeMetaData(const TFileTypeInfo& record, QPixmap* picture)
{
  const QString color = MetaDataLabelColor();
  QString text;
  QString section;
  for (const TMetaDataSummaryRow& row : MetaDataSummary(record)) {
    // A heading is written when the section differs from the row before, so rows of one section
    // must be adjacent: A, A, B gives two headings, but A, B, A would give three. Leading rows
    // with an empty section get none.
    if (row.section != section) {
      section = row.section;
      text += Heading(section);
    }
    AppendMetaDataLine(text, row.label, row.value, color);
  }
  const QByteArray blob = record.properties.GetMetadata();
  if (RiffMetadata::IsSearchable(blob)) {
    text += CartSection(RiffMetadata::FindChunk(blob, "cart"));
    text += Id3v1Section(RiffMetadata::GetId3v1Chunk(blob));
    text += DescribeId3v2Tags(RiffMetadata::GetId3v2Chunk(blob), picture);
  }
  return text;
}
