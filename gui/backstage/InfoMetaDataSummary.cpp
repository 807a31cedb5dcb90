/*
 * Flattens a file's metadata into labelled rows for display. The format's metadata layout picks
 * the path: chunk formats go through the bext and RIFF INFO readers, comment formats through their
 * tags, and other layouts give no rows. Both paths add their rows through AddRow, which drops
 * blank values, so the readers hand over fields without testing them first.
 */
#include "gui/backstage/InfoMetaDataSummary.h"

#include "model/codecs/VorbisComments.h"
#include "model/file/TFileTypeInfo.h"
#include "model/file/TFormatTraits.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/BextChunk.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffInfoFields.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TBackstageInfoPage", text);
}

void AddRow(QList<TMetaDataSummaryRow>& rows, const QString& section, const QByteArray& key,
            const QString& label, const QString& value)
{
  // Trimming comes before the test, so a value of spaces alone gives no row.
  const QString trimmed = value.trimmed();
  if (!trimmed.isEmpty())
    rows.append({section, key, label, trimmed});
}

// The length must match the field's size in the record, because a bext text that fills its field
// has no terminating zero.
QString FixedText(const char* field, int length)
{
  QString text;
  RiffMetadata::AssignText(text, field, length);
  return text;
}

// Loudness values are stored in hundredths; 0x7FFF means not set.
QString LoudnessText(int16_t value, const char* unit)
{
  // Zero gives no text either, and AddRow then leaves the row out. A stored -2300 becomes "-23.00
  // LUFS".
  if (value == BextChunk::kLoudnessNotSet || value == 0)
    return QString();
  return QStringLiteral("%1 %2").arg(value / 100.0, 0, 'f', 2).arg(QLatin1String(unit));
}

void AddBextRows(QList<TMetaDataSummaryRow>& rows, const QByteArray& payload)
{
  if (payload.isEmpty())
    return;
  BextChunk record;
  BextChunk::Read(payload, record);
  const QString section = Tr("Broadcast Wave");
  AddRow(rows, section, "bext.description", Tr("Description"), FixedText(record.description, 256));
  AddRow(rows, section, "bext.originator", Tr("Originator"), FixedText(record.originator, 32));
  AddRow(rows, section, "bext.originatorReference", Tr("Originator Reference"),
         FixedText(record.originatorReference, 32));
  AddRow(rows, section, "bext.originationDate", Tr("Origination Date"),
         FixedText(record.originationDate, 10));
  AddRow(rows, section, "bext.originationTime", Tr("Origination Time"), FixedText(record.originationTime, 8));
  // The sample count is split into two 32-bit halves. The high one is widened before the shift, or
  // its bits would be lost: high 1 and low 0 give 4294967296.
  const quint64 reference = quint64(record.timeReferenceHigh) << 32 | record.timeReferenceLow;
  AddRow(rows, section, "bext.timeReference", Tr("Time Reference"), QString::number(reference));
  AddRow(rows, section, "bext.version", Tr("Version"), QString::number(record.version));
  // A UMID of zero bytes alone counts as absent; one nonzero byte is enough to show all 64 as 128
  // hex digits.
  bool umid = false;
  for (uint8_t byte : record.umid)
    umid = umid || byte != 0;
  if (umid)
    AddRow(rows, section, "bext.umid", Tr("UMID"),
           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(record.umid), 64).toHex().toUpper()));
  // The loudness fields came with version 2 of the chunk. In older records the same bytes are
  // reserved, so they must not be shown as measurements.
  if (record.version >= 2) {
    AddRow(rows, section, "bext.loudnessValue", Tr("Loudness"), LoudnessText(record.loudnessValue, "LUFS"));
    AddRow(rows, section, "bext.loudnessRange", Tr("Loudness Range"),
           LoudnessText(record.loudnessRange, "LU"));
    AddRow(rows, section, "bext.maxTruePeakLevel", Tr("True Peak"),
           LoudnessText(record.maxTruePeakLevel, "dBTP"));
    AddRow(rows, section, "bext.maxMomentaryLoudness", Tr("Max. Momentary Loudness"),
           LoudnessText(record.maxMomentaryLoudness, "LUFS"));
    AddRow(rows, section, "bext.maxShortTermLoudness", Tr("Max. Short-Term Loudness"),
           LoudnessText(record.maxShortTermLoudness, "LUFS"));
  }
  // The coding history has no fixed length and follows the fixed fields, so it is taken from the
  // payload and not from the record.
  AddRow(rows, section, "bext.codingHistory", Tr("Coding History"),
         QString::fromLatin1(BextChunk::CodingHistory(payload)));
}

void AddInfoRows(QList<TMetaDataSummaryRow>& rows, const QByteArray& content)
{
  const QMap<QByteArray, QByteArray> texts = RiffMetadata::ParseInfoPayload(content);
  const QString section = Tr("RIFF INFO");
  // The known fields in the editing order, then the others by id.
  QList<QByteArray> ids = RiffInfoFieldOrder();
  for (auto it = texts.begin(); it != texts.end(); ++it)
    if (!ids.contains(it.key()))
      ids.append(it.key());
  for (const QByteArray& id : ids) {
    // The order list also names fields this file may not carry.
    if (!texts.contains(id))
      continue;
    const QString name = RiffInfoFieldName(id);
    // An id without a known name is labelled with the id itself, so unusual fields still appear.
    AddRow(rows, section, "INFO." + id, name.isEmpty() ? QString::fromLatin1(id) : name,
           QString::fromUtf8(texts.value(id)));
  }
}

} // namespace

QList<TMetaDataSummaryRow> RiffMetaDataSummary(const QByteArray& blob)
{
  QList<TMetaDataSummaryRow> rows;
  if (!RiffMetadata::IsSearchable(blob))
    return rows;
  // A file may lack either chunk; an empty bext payload adds no rows, so the INFO rows then come
  // first.
  AddBextRows(rows, RiffMetadata::FindChunk(blob, "bext"));
  AddInfoRows(rows, RiffMetadata::FindChunk(blob, "LIST", "INFO"));
  return rows;
}

QList<TMetaDataSummaryRow> MetaDataSummary(const TFileTypeInfo& type)
{
  const EMetadataLayout layout = FormatTraitsOf(type.type).metadataLayout;
  if (layout == EMetadataLayout::kChunks)
    return RiffMetaDataSummary(type.properties.GetMetadata());
  QList<TMetaDataSummaryRow> rows;
  if (layout != EMetadataLayout::kComments)
    return rows;
  const TCommentTags tags = CommentTagsOfBlob(type.properties.metadata);
  const QString section = Tr("Tags");
  for (int i = 0; i < tags.Count(); ++i) {
    const QString name = QStringOfTagText(tags.Tag(i));
    // A value of several parts shows them one per line.
    QString value = QStringOfTagText(tags.Value(i));
    value.replace(QChar(kValueSeparator), QLatin1Char('\n'));
    // The key is put in upper case so that "Artist" and "ARTIST" both give TAG.ARTIST, while the
    // label keeps the file's spelling.
    AddRow(rows, section, "TAG." + name.toUpper().toUtf8(), name, value);
  }
  return rows;
}
