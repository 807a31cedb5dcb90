/*
 * Answers the MP3 format's metadata requests from the ID3 chunks held in a blob. A mode number
 * picks the request: reading a field and the summary unpack the ID3v1 tag into a working copy,
 * while setting a field also packs that copy and puts it back into the blob. Modes without a case
 * of their own go to the chunk editor. The summary formatter also takes raw tag bytes directly and
 * fills either a text or a variable table.
 */
#include "model/codecs/Mp3MetaData.h"

#include "foundation/core/TextConstants.h"
#include "model/codecs/Id3BlobChunks.h"
#include "model/codecs/MetaDataChunksEditing.h"
#include "model/codecs/Mp3Format.h"
#include "model/formats/HostBytes.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QCoreApplication>
#include <cstring>

namespace {

enum EMetaDataMode : int32_t
{
  kIsEmpty = 1,
  kGetField = 2,
  kSetField = 3,
  kSummary = 4,
  kVariables = 5,
};

constexpr int kFieldWidth = 30;

QByteArray BytesOf(const FIO_TBytes& blob)
{
  // Makes a deep copy, so the result outlives a replacement of the blob's memory; null data or a
  // size of zero or less gives an empty array.
  return blob.data && blob.size > 0 ? QByteArray(static_cast<const char*>(blob.data), blob.size)
                                    : QByteArray();
}

// The blob's ID3v1 tag, or a cleared one.
TId3v1Tag WorkingTag(const FIO_TBytes& blob)
{
  // A blob without a tag is no error here, so setting a field can start from blank fields.
  TId3v1Tag tag;
  tag.Clear();
  tag.FromBytes(Id3v1TagOfBlob(blob));
  return tag;
}

// The text field a name stands for, or none.
char* FieldOf(TId3v1Tag& tag, const QByteArray& name)
{
  // The pointer leads into the caller's tag and is good only as long as that tag lives. Names
  // match case-sensitively; "genre" is absent because it is a number, so it cannot be set this
  // way.
  if (name == "title")
    return tag.title;
  if (name == "artist" || name == "performer")
    return tag.artist;
  if (name == "message")
    return tag.comment;
  return nullptr;
}

} // namespace

void DescribeId3v1Tag(const QByteArray& bytes, QString& text, TMetaDataVariables* table)
{
  TId3v1Tag tag;
  if (!tag.FromBytes(bytes))
    return;
  const QString color = MetaDataLabelColor();
  if (!table)
    text += QStringLiteral("<b>ID3v1</b>") + g_br;
  const auto tr = [](const char* label) { return QCoreApplication::translate("File Tag", label); };
  const struct
  {
    const char* label;
    QString value;
  } fields[] = {
      {"Title", TId3v1Tag::FieldText(tag.title, kFieldWidth)},
      {"Album", TId3v1Tag::FieldText(tag.album, kFieldWidth)},
      {"Artist", TId3v1Tag::FieldText(tag.artist, kFieldWidth)},
      {"Year", TId3v1Tag::FieldText(tag.year, 4)},
      {"Comment", TId3v1Tag::FieldText(tag.comment, kFieldWidth)},
      {"Genre", tag.genre < Id3v1GenreNames().size() ? Id3v1GenreNames()[tag.genre] : QString()},
  };
  // The variable name is built from the untranslated label, so it stays the same in every
  // language.
  for (const auto& field : fields)
    AppendMetaDataLine(text, tr(field.label), field.value, color, MetaDataVariableName("Id3v1_", field.label),
                       table);
}

int32_t Mp3EditMetaData(const FIO_THostInfo& host, int64_t windowId, TFIO_FileProperties* properties,
                        int32_t mode, const char* field, FIO_TBytes* text)
{
  if (!properties)
    return -1;
  FIO_TBytes& blob = properties->metadata;
  const QByteArray name(field ? field : "");
  switch (mode) {
  case kIsEmpty: {
    TId3v1Tag tag;
    const bool id3v1 = tag.FromBytes(Id3v1TagOfBlob(blob)) && !tag.IsEmpty();
    // An ID3v1 tag with nothing filled in counts as no tag; the blank in "id3 " belongs to the
    // four-character chunk name.
    return RiffMetadata::FindChunk(BytesOf(blob), "id3 ").isEmpty() && !id3v1 ? 1 : 0;
  }
  case kGetField: {
    TId3v1Tag tag = WorkingTag(blob);
    if (!text)
      return -1;
    // A genre number past the end of the name list answers 0 and leaves the text untouched.
    if (name == "genre")
      return tag.genre < Id3v1GenreNames().size() &&
                     !SetHostBytes(*text, Id3v1GenreNames()[tag.genre].toUtf8(), host)
                 ? -1
                 : 0;
    const char* chosen = FieldOf(tag, name);
    if (!chosen)
      return -1;
    return SetHostBytes(*text, TId3v1Tag::FieldText(chosen, kFieldWidth).toUtf8(), host) ? 0 : -1;
  }
  case kSetField: {
    TId3v1Tag tag = WorkingTag(blob);
    char* chosen = FieldOf(tag, name);
    if (!chosen)
      return -1;
    // A null text counts as empty, and the other fields keep what the working copy read.
    RiffMetadata::CopyUtf8Text(QString::fromUtf8(BytesOf(text ? *text : FIO_TBytes{})), chosen, kFieldWidth);
    // Only the ID3v1 chunk changes: the blob's other chunks stay.
    QByteArray changed = BytesOf(blob);
    RiffMetadata::SetChunk(tag.ToBytes(), changed, "id31");
    return SetHostBytes(blob, changed, host) ? 0 : -1;
  }
  case kSummary: {
    const TId3v1Tag tag = WorkingTag(blob);
    if (tag.IsEmpty())
      return 1;
    QString summary;
    DescribeId3v1Tag(tag.ToBytes(), summary);
    return text && SetHostBytes(*text, summary.toUtf8(), host) ? 0 : -1;
  }
  case kVariables:
    return -1; // the variable table cannot travel through the slot's text
  default:
    return EditMetaDataChunks(windowId, kMp3TypeCode, blob, host);
  }
}
