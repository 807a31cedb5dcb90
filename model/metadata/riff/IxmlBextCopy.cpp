/*
 * Rewrites the broadcast fields inside an iXML text held as a string, without an XML parser. Old
 * fields are cut out by tag name while the new lines gather in a list, then the joined list goes
 * in ahead of the closing root tag. IxmlPutTag does both the cutting and the gathering for one
 * field, so text and list must belong to the same document until the block is inserted.
 */
#include "model/metadata/riff/IxmlBextCopy.h"

#include "model/formats/BextChunk.h"
#include "model/formats/LoudnessTexts.h"
#include "model/formats/RiffMetadata.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>

const QString kIxmlNewLine = QStringLiteral("\n");

namespace {

QString FieldText(const char* field, int width)
{
  QString text;
  RiffMetadata::AssignText(text, field, width);
  return text;
}

bool IsZero(const BextChunk& record)
{
  return std::all_of(std::begin(record.umid), std::end(record.umid), [](uint8_t byte) { return byte == 0; });
}

// Two lower-case hex digits for each byte, so 0x0A gives "0a".
QString UmidHex(const BextChunk& record)
{
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(record.umid), sizeof record.umid).toHex());
}

QString Loudness(const BextChunk& record, qint16 value, int kind)
{
  return BextLoudnessText(record, value, kind, QString(), 2);
}

QString EmptyDocument()
{
  return QStringList{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QStringLiteral("<BWFXML>"),
                     QStringLiteral("\t<IXML_VERSION>1.52</IXML_VERSION>"), QStringLiteral("</BWFXML>")}
      .join(kIxmlNewLine);
}

} // namespace

void IxmlPutTag(QStringList& lines, const QString& tag, const QString& value, QString& text)
{
  const QString name = QRegularExpression::escape(tag);
  // The match is not greedy and stops at the first closing tag: two blocks of the tag with text
  // between them go separately and that text stays. It runs for an empty value too, so a field
  // that is now empty loses its old line.
  text.remove(QRegularExpression(QStringLiteral("<%1>.*?</%1>").arg(name),
                                 QRegularExpression::CaseInsensitiveOption |
                                     QRegularExpression::DotMatchesEverythingOption));
  // Both arguments are filled in one pass, so a value that itself holds "%1" is not expanded
  // again.
  if (!value.isEmpty())
    lines.append(QStringLiteral("\t<%1>%2</%1>").arg(tag, value.toHtmlEscaped()));
}

void IxmlWriteBextCopy(QString& text, const BextChunk& record, const QByteArray& codingHistory)
{
  if (text.isEmpty()) {
    text = EmptyDocument();
  } else {
    // Only the two enclosing tags go here. The fields between them are taken out when IxmlPutTag
    // writes them anew, and elements it is not called for stay in the document.
    text.remove(QStringLiteral("<BEXT>"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("</BEXT>"), Qt::CaseInsensitive);
  }
  const bool hasUmid = !IsZero(record);
  QStringList lines;
  // An identifier already in the document wins. The new one is listed before the block opens, so
  // it stands beside the block and not in it.
  if (hasUmid && !text.contains(QStringLiteral("<FILE_UID>"), Qt::CaseInsensitive))
    IxmlPutTag(lines, QStringLiteral("FILE_UID"), UmidHex(record), text);
  lines.append(QStringLiteral("<BEXT>"));
  IxmlPutTag(lines, QStringLiteral("BWF_DESCRIPTION"),
             FieldText(record.description, sizeof record.description), text);
  IxmlPutTag(lines, QStringLiteral("BWF_ORIGINATOR"), FieldText(record.originator, sizeof record.originator),
             text);
  IxmlPutTag(lines, QStringLiteral("BWF_ORIGINATOR_REFERENCE"),
             FieldText(record.originatorReference, sizeof record.originatorReference), text);
  IxmlPutTag(lines, QStringLiteral("BWF_ORIGINATION_DATE"),
             FieldText(record.originationDate, sizeof record.originationDate), text);
  IxmlPutTag(lines, QStringLiteral("BWF_ORIGINATION_TIME"),
             FieldText(record.originationTime, sizeof record.originationTime), text);
  IxmlPutTag(lines, QStringLiteral("BWF_TIME_REFERENCE_LOW"), QString::number(record.timeReferenceLow), text);
  IxmlPutTag(lines, QStringLiteral("BWF_TIME_REFERENCE_HIGH"), QString::number(record.timeReferenceHigh),
             text);
  IxmlPutTag(lines, QStringLiteral("BWF_VERSION"), QString::number(record.version), text);
  if (hasUmid)
    IxmlPutTag(lines, QStringLiteral("BWF_UMID"), UmidHex(record), text);
  IxmlPutTag(lines, QStringLiteral("BWF_CODING_HISTORY"), QString::fromUtf8(codingHistory), text);
  IxmlPutTag(lines, QStringLiteral("BWF_LOUDNESS_VALUE"), Loudness(record, record.loudnessValue, 0), text);
  IxmlPutTag(lines, QStringLiteral("BWF_LOUDNESS_RANGE"), Loudness(record, record.loudnessRange, 1), text);
  IxmlPutTag(lines, QStringLiteral("BWF_MAX_MOMENTARY_LOUDNESS"),
             Loudness(record, record.maxMomentaryLoudness, 0), text);
  IxmlPutTag(lines, QStringLiteral("BWF_MAX_SHORT_TERM_LOUDNESS"),
             Loudness(record, record.maxShortTermLoudness, 0), text);
  IxmlPutTag(lines, QStringLiteral("BWF_MAX_TRUE_PEAK_LEVEL"), Loudness(record, record.maxTruePeakLevel, 2),
             text);
  lines.append(QStringLiteral("</BEXT>"));
  const QString block = lines.join(kIxmlNewLine);

  // Only the white space between tags: texts such as notes or paths keep
  // their own spaces and line breaks.
  text.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral(">") + kIxmlNewLine + "<");
  // The block goes in after the white space pass, which would otherwise strip the tabs its lines
  // begin with.
  text.replace(QRegularExpression(QStringLiteral("</BWFXML>"), QRegularExpression::CaseInsensitiveOption),
               block + kIxmlNewLine + QStringLiteral("</BWFXML>"));
}
