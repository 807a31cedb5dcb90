// The data flow of the metadata dialog: the blob split into the working
// state, the working state shown in the pages, and the pages collected back
// into the dialog's current bytes.
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TRiffMetaDataDialog.h"

#include "framework/appkit/TScopedHelpers.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/formats/LoudnessTexts.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/riff/RiffInfoFields.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTimeEdit>

#include <cstring>

namespace {

const QString kNewLine = QStringLiteral("\n");
const QLatin1String kXmlEnd("</BWFXML>");

// The chunks the pages build; every other chunk of the blob is carried along.
bool IsOwnChunk(const TBlobChunk& chunk)
{
  // Lists what CollectMetaData writes itself, with the other spellings of axml and ID3 chunks. A
  // chunk written there but absent here would appear twice, since the rest of the blob is appended
  // at the end. A LIST chunk belongs to the dialog only with type INFO; other lists are carried
  // along.
  static const QSet<QByteArray> own{"bext", "MD5 ", "iXML", "axml", "aXML", "cart",
                                    "id3 ", "ID3 ", "ID32", "id31", "$mp$"};
  return own.contains(chunk.id) || (chunk.id == "LIST" && chunk.listType == "INFO");
}

QString Field(const char* field, int length)
{
  QString text;
  RiffMetadata::AssignText(text, field, length);
  return text;
}

QString Utf8Field(const char* field, int length)
{
  // A field that is filled completely has no closing zero, so the length limits the search for
  // one.
  return QString::fromUtf8(field, int(qstrnlen(field, uint(length))));
}

QString Utf8UpToZero(const QByteArray& bytes)
{
  // Stops at the first zero byte, so padding after the text of a chunk does not reach the
  // controls.
  return QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))));
}

// Takes the USER sections out of the iXML text and returns their contents joined by line breaks;
// the argument keeps the rest. "<USER>a</USER>x<USER>b</USER>" returns "a" and "b" on two lines
// and leaves "x".
QString UserSections(QString& ixml)
{
  // The inverted greediness makes .* stop at the nearest closing tag; otherwise two sections and
  // all between them would be one match. The dot also has to match line breaks, as a section may
  // span several lines.
  static const QRegularExpression user(QStringLiteral("<USER>(.*)</USER>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption |
                                           QRegularExpression::InvertedGreedinessOption);
  QString text;
  QStringList matches;
  auto it = user.globalMatch(ixml);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    if (!text.isEmpty())
      text += kNewLine;
    text += match.captured(1);
    matches << match.captured(0);
  }
  // Removal is by text and not by position, so earlier removals cannot shift later ones.
  for (const QString& match : std::as_const(matches))
    ixml.remove(match);
  ixml = EnsureSingleEolEverywhere(ixml);
  return TrimLineEnds(text);
}

} // namespace

// Splits the blob into the payloads, records and texts the other methods work on. Has to run
// before FillPages and CollectMetaData: pages are filled from these members, and a page that is
// not enabled is written back from them.
void TRiffMetaDataDialog::LoadMetaData()
{
  const QByteArray& blob = *m_blob;
  const QByteArray options = RiffMetadata::FindChunk(blob, "$mp$");
  // Without a stored options chunk the options keep the values they already have.
  if (!options.isEmpty())
    MetaDataProcess::FromByteArray(*m_options, options);
  const QByteArray info = RiffMetadata::FindChunk(blob, "LIST", "INFO");
  m_bextPayload = RiffMetadata::FindChunk(blob, "bext");
  m_md5Payload = RiffMetadata::FindChunk(blob, "MD5 ");
  m_cartPayload = RiffMetadata::FindChunk(blob, "cart");
  RiffMetadata::ReadCart(m_cartPayload, m_cartRecord);
  // The dates are remembered as parsed, so that CollectCart can tell an untouched date from an
  // edited one and keep the original characters.
  m_cartStartDateAtLoad = DateFromString(Field(m_cartRecord.startDate, 10));
  m_cartEndDateAtLoad = DateFromString(Field(m_cartRecord.endDate, 10));
  BextChunk::Read(m_bextPayload, m_bextRecord);
  m_bextDateAtLoad = DateFromString(Field(m_bextRecord.originationDate, 10));
  // The payload stays complete while the text is split into user sections and the rest.
  // CollectIxml returns the payload itself if nothing was edited.
  m_ixmlPayload = RiffMetadata::FindChunk(blob, "iXML");
  m_ixmlText = Utf8UpToZero(m_ixmlPayload);
  m_ixmlUserText = UserSections(m_ixmlText);
  m_axmlPayload = RiffMetadata::FindChunk(blob, "axml");
  // Both spellings are read, with "axml" first; CollectMetaData writes "axml".
  if (m_axmlPayload.isEmpty())
    m_axmlPayload = RiffMetadata::FindChunk(blob, "aXML");
  m_infoMap = RiffMetadata::ParseInfoPayload(info);
  m_id3v1Payload = RiffMetadata::GetId3v1Chunk(blob);
  m_id3v2Payload = RiffMetadata::GetId3v2Chunk(blob);
  // Kept parsed, because CollectId3 replaces single frames in it and leaves the others.
  m_id3v2Tag = TId3Tag(m_id3v2Payload);
}

// Shows the working state in the enabled pages. It reads the members set by LoadMetaData and not
// the blob, so LoadMetaData has to come first after the blob changes.
void TRiffMetaDataDialog::FillPages(bool resizeInfoColumns)
{
  if (PageEnabled(kRiffInfoPage)) {
    // Filling the cells would otherwise emit the table's change signals as if the user had typed.
    const QSignalBlocker blocker(m_infoTable);
    // One row for each known field, with an empty value where the blob has none. Fields outside
    // this list get no row; CollectMetaData carries them over from m_infoMap.
    const QList<QByteArray> ids = RiffInfoFieldOrder();
    m_infoTable->setRowCount(ids.size());
    for (int row = 0; row < ids.size(); ++row) {
      const QByteArray& id = ids[row];
      const QString description = RiffInfoFieldDescription(id);
      auto* code = new QTableWidgetItem(QString::fromLatin1(id));
      // Enabled alone means neither selectable nor editable. The value item keeps its default
      // flags and is the one column the user can edit; CollectMetaData relies on the code column
      // as the key.
      code->setFlags(Qt::ItemIsEnabled);
      code->setToolTip(description);
      code->setWhatsThis(description);
      auto* name = new QTableWidgetItem(RiffInfoFieldName(id));
      name->setFlags(Qt::ItemIsEnabled);
      name->setToolTip(description);
      name->setWhatsThis(description);
      name->setFont(m_boldFont);
      auto* value = new QTableWidgetItem(Utf8UpToZero(m_infoMap.value(id)));
      value->setWhatsThis(description);
      m_infoTable->setItem(row, 0, code);
      m_infoTable->setItem(row, 1, name);
      m_infoTable->setItem(row, 2, value);
    }
    if (resizeInfoColumns)
      m_infoTable->resizeColumnsToContents();
  }
  if (PageEnabled(kBwfPage))
    FillBroadcastPages();
  if (PageEnabled(kIxmlPage)) {
    m_iXML->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::ixmlCopy));
    // Both editors are filled silently, so loading does not look like an edit to whatever listens
    // for changed text.
    const QSignalBlocker userBlocker(m_iXmlUserTextControl);
    const QSignalBlocker originalBlocker(m_iXmlOriginal);
    // Shown decoded, since a changed text is escaped again when written.
    m_iXmlUserTextControl->setPlainText(XmlDecoded(m_ixmlUserText));
    m_iXmlOriginal->setPlainText(m_ixmlText);
  }
  if (PageEnabled(kAxmlPage))
    m_aXmlTextEditor->setPlainText(Utf8UpToZero(m_axmlPayload));
  if (PageEnabled(kExtraPage)) {
    m_generateMd5->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::md5));
    if (!m_md5Payload.isEmpty()) {
      QByteArray digest = m_md5Payload;
      // The payload holds the digest in the opposite byte order to the one shown: bytes 01 02 03
      // appear as 030201. A copy is reversed, so the payload itself is written back unchanged.
      std::reverse(digest.begin(), digest.end());
      m_storedMd5->setText(QString::fromLatin1(digest.toHex()));
    } else {
      m_storedMd5->clear();
    }
  }
  if (PageEnabled(kCartPage))
    FillCartPage();
  if (PageEnabled(kId3Page))
    FillId3Page(resizeInfoColumns);
}

// Fills the broadcast page from the stored payload. What is shown here is read back by
// CollectBroadcastRecord, so special states such as "no date" must have the same form in both.
void TRiffMetaDataDialog::FillBroadcastPages()
{
  BextChunk record;
  BextChunk::Read(m_bextPayload, record);
  m_ebuCodingHistory->setPlainText(Utf8UpToZero(BextChunk::CodingHistory(m_bextPayload)));
  m_ebuDesc->setPlainText(Utf8Field(record.description, 256));
  m_ebuOriginator->SetText5(Utf8Field(record.originator, 32));
  const QString reference = Field(record.originatorReference, 32);
  static const QRegularExpression digits(QStringLiteral("^[0-9]{15}$"));
  // A USID is recognised by its shape: 32 characters with digits in the last 15, at index 17 to
  // 31, after 2 + 3 + 12 others. The box is checked before ShowUsid, since _USID empties the field
  // when the mode changes.
  if (reference.size() == 32 && digits.match(reference.mid(17, 15)).hasMatch())
    m_usid->setChecked(true);
  ShowUsid(reference);
  ShowUmid(QByteArray(reinterpret_cast<const char*>(record.umid), 64));
  // The high half is widened before the shift, so its bits are not lost. High 1 and low 5 give
  // 4294967296 + 5 = 4294967301 samples.
  m_ebuTimeRef->SetInitValueInt64(qint64(record.timeReferenceHigh) << 32 | record.timeReferenceLow);
  const QString dateText = Field(record.originationDate, 10);
  const QDate date = dateText.isEmpty() ? QDate() : DateFromString(dateText);
  const QString timeText = Field(record.originationTime, 8);
  // Times are read with seconds first and then without, so "14:30" is taken as 14:30:00.
  QTime time = QTime::fromString(timeText, QStringLiteral("hh:mm:ss"));
  if (!time.isValid())
    time = QTime::fromString(timeText, QStringLiteral("hh:mm"));
  // A valid date with an unreadable time is shown at midnight. Without a valid date the control
  // goes to its minimum, which CollectBroadcastRecord takes as no date at all.
  if (date.isValid())
    m_ebuDate->setDateTime(QDateTime(date, time.isValid() ? time : QTime(0, 0)));
  else
    m_ebuDate->setDateTime(m_ebuDate->minimumDateTime());
  m_autoCreateUmid->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::umid));
  m_autoCreateUsid->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::usid));

  m_computeLoudness->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::writeLoudness));
  const QString placeholder = QStringLiteral("-");
  m_loudnessValue->setText(BextLoudnessText(record, record.loudnessValue, 0, placeholder, 0));
  m_loudnessRange->setText(BextLoudnessText(record, record.loudnessRange, 1, placeholder, 0));
  m_maxShortTermLoudness->setText(BextLoudnessText(record, record.maxShortTermLoudness, 0, placeholder, 0));
  m_maxMomentaryLoudness->setText(BextLoudnessText(record, record.maxMomentaryLoudness, 0, placeholder, 0));
  m_maxTruePeakLevel->setText(BextLoudnessText(record, record.maxTruePeakLevel, 2, placeholder, 0));
}

// Fills the cart page from the stored payload, read afresh here; m_cartRecord keeps the loaded
// record for CollectCart to compare with and copy from.
void TRiffMetaDataDialog::FillCartPage()
{
  CartChunk c;
  RiffMetadata::ReadCart(m_cartPayload, c);
  const std::pair<TLineEdit*, const char*> texts[] = {{m_cartTitle, c.title},
                                                      {m_cartArtist, c.artist},
                                                      {m_cartCutNumber, c.cutId},
                                                      {m_cartClientId, c.clientId},
                                                      {m_cartClassification, c.classification},
                                                      {m_cartOutCue, c.outCue},
                                                      {m_cartProducerId, c.producerAppId},
                                                      {m_cartProducerVersion, c.producerAppVersion},
                                                      {m_cartUserText, c.userDef}};
  // These fields are all 64 bytes long, so one loop with one length serves them. The category is a
  // combo box and the URL is longer, so both are set separately.
  for (const auto& [edit, field] : texts)
    edit->SetText5(Utf8Field(field, 64));
  m_cartCategory->setEditText(Utf8Field(c.category, 64));
  m_cartUrl->SetText5(Utf8Field(c.url, 1024));
  // An empty field gets the given default, while text that is present is parsed as it stands.
  auto dateOr = [](const char* field, const char* fallback) {
    const QString text = Field(field, 10);
    return DateFromString(text.isEmpty() ? QLatin1String(fallback) : text);
  };
  auto timeOr = [](const char* field, const char* fallback) {
    const QString text = Field(field, 8);
    return TimeFromString(text.isEmpty() ? QLatin1String(fallback) : text);
  };
  // The defaults span the widest period, from the start of 1900 to the end of 2999, so a cart
  // without dates shows as unlimited.
  m_cartStartDate->setDate(dateOr(c.startDate, "1900-01-01"));
  m_cartStartTime->setTime(timeOr(c.startTime, "00:00:00"));
  m_cartEndDate->setDate(dateOr(c.endDate, "2999-12-31"));
  m_cartEndTime->setTime(timeOr(c.endTime, "23:59:59"));
  m_levelReference->setText(QString::number(quint32(c.levelReference)));
  m_cartTags->setPlainText(Utf8UpToZero(CartChunk::TagText(m_cartPayload)));
  m_generateCartMarkers->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::cartTimers));
}

// Builds a new blob from the pages and returns it; m_blob stays as it is. An enabled page supplies
// its controls, any other the payload kept from loading. On the way the stored payloads and
// m_options are updated too, so a call changes the dialog's working state.
QByteArray TRiffMetaDataDialog::CollectMetaData()
{
  QByteArray result;
  if (PageEnabled(kRiffInfoPage)) {
    // INFO fields the table does not list are kept as they came.
    QMap<QByteArray, QByteArray> map;
    // Unlisted fields go in first, then the rows of the table. The two sets do not overlap, as the
    // rows come from the same list.
    const QList<QByteArray> listed = RiffInfoFieldOrder();
    for (auto it = m_infoMap.cbegin(); it != m_infoMap.cend(); ++it)
      if (!listed.contains(it.key()))
        map.insert(it.key(), it.value());
    for (int row = 0; row < m_infoTable->rowCount(); ++row) {
      const QTableWidgetItem* code = m_infoTable->item(row, 0);
      const QTableWidgetItem* value = m_infoTable->item(row, 2);
      if (code && value)
        map.insert(code->text().toUtf8(), value->text().toUtf8());
    }
    RiffMetadata::SetChunk(RiffMetadata::ChunksFromMap(map), result, "LIST", "INFO");
  } else {
    // Without the page the INFO list is copied as raw bytes, not rebuilt from the parsed map.
    RiffMetadata::SetChunk(RiffMetadata::FindChunk(*m_blob, "LIST", "INFO"), result, "LIST", "INFO");
  }
  if (PageEnabled(kBwfPage))
    CollectBroadcastRecord(result);
  else
    RiffMetadata::SetChunk(m_bextPayload, result, "bext");
  // The page supplies just the option. The checksum is the one loaded, or nothing after ClearPage
  // emptied it.
  if (PageEnabled(kExtraPage))
    MetaDataProcess::Option(*m_options, EMetaDataOption::md5) = m_generateMd5->isChecked();
  RiffMetadata::SetChunk(m_md5Payload, result, "MD5 ");
  if (PageEnabled(kIxmlPage))
    CollectIxml(result);
  else
    RiffMetadata::SetChunk(m_ixmlPayload, result, "iXML");
  // The text is trimmed, so a page holding nothing but spaces and line breaks counts as empty.
  if (PageEnabled(kAxmlPage))
    RiffMetadata::SetChunk(m_aXmlTextEditor->toPlainText().trimmed().toUtf8(), result, "axml");
  else
    RiffMetadata::SetChunk(m_axmlPayload, result, "axml");
  if (PageEnabled(kCartPage))
    CollectCart(result);
  else
    RiffMetadata::SetChunk(m_cartPayload, result, "cart");
  if (PageEnabled(kId3Page))
    CollectId3(result);
  // Written after CollectId3, which puts its result into these two members and not into the blob.
  RiffMetadata::SetChunk(m_id3v2Payload, result, "id3 ");
  RiffMetadata::SetChunk(m_id3v1Payload, result, "id31");
  // Has to follow all the pages, because collecting them sets the options. Options at their
  // defaults need no chunk, so a plain file does not gain one.
  if (!MetaDataProcess::IsDefault(*m_options))
    RiffMetadata::SetChunk(MetaDataProcess::ToByteArray(*m_options), result, "$mp$");
  // Chunks the dialog has no page for go on after its own, unchanged.
  for (const TBlobChunk& chunk : BlobChunks(*m_blob))
    if (!IsOwnChunk(chunk))
      result += chunk.bytes;
  return result;
}

// Builds the bext record from an empty one, so whatever is not copied below is lost. The result
// replaces m_bextPayload and is then written to the blob.
void TRiffMetaDataDialog::CollectBroadcastRecord(QByteArray& result)
{
  BextChunk b;
  BextChunk::Clear(b);
  RiffMetadata::CopyUtf8Text(m_ebuDesc->toPlainText(), b.description, 256);
  RiffMetadata::CopyUtf8Text(m_ebuOriginator->text(), b.originator, 32);
  RiffMetadata::CopyText(UsidText(false, false).toUtf8(), b.originatorReference, 32);
  const QDateTime origination = m_ebuDate->dateTime();
  const bool dateSet = origination != m_ebuDate->minimumDateTime();
  // A date the user left alone is copied byte for byte, so a file's own way of writing it
  // survives. An edited date is written as yyyy-MM-dd.
  if (dateSet && origination.date() == m_bextDateAtLoad)
    std::memcpy(b.originationDate, m_bextRecord.originationDate, 10);
  else if (dateSet)
    RiffMetadata::CopyText(origination.date().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(),
                           b.originationDate, 10);
  // The time is always rewritten from the control, and only with a date; without one both fields
  // stay empty.
  if (dateSet)
    RiffMetadata::CopyText(origination.time().toString(QStringLiteral("hh:mm:ss")).toLatin1(),
                           b.originationTime, 8);
  // Negative values become 0 before the split into halves. 4294967301 is stored as low 5 and high
  // 1, the reverse of FillBroadcastPages.
  const quint64 timeReference = quint64(qMax<qint64>(0, m_ebuTimeRef->GetSafeValueInt64()));
  b.timeReferenceLow = quint32(timeReference & 0xFFFFFFFFu);
  b.timeReferenceHigh = quint32(timeReference >> 32);
  const QByteArray history = m_ebuCodingHistory->toPlainText().toUtf8();
  MetaDataProcess::Option(*m_options, EMetaDataOption::umid) = m_autoCreateUmid->isChecked();
  MetaDataProcess::Option(*m_options, EMetaDataOption::usid) = m_autoCreateUsid->isChecked();
  // Decides whether the chunk is worth writing. The origination date is not part of it: a date by
  // itself does not keep the chunk.
  bool content = b.description[0] || b.originator[0] || b.originatorReference[0] || !history.isEmpty() ||
                 timeReference != 0;
  MetaDataProcess::Option(*m_options, EMetaDataOption::writeLoudness) = m_computeLoudness->isChecked();
  // The range field serves as the sign that the loudness values are to stay. ClearPage empties it,
  // and the values of the file are then not copied.
  if (!m_loudnessRange->text().isEmpty()) {
    // The dialog never edits loudness values: it keeps those of the file.
    BextChunk stored;
    BextChunk::Read(m_bextPayload, stored);
    b.loudnessValue = stored.loudnessValue;
    b.loudnessRange = stored.loudnessRange;
    b.maxTruePeakLevel = stored.maxTruePeakLevel;
    b.maxMomentaryLoudness = stored.maxMomentaryLoudness;
    b.maxShortTermLoudness = stored.maxShortTermLoudness;
    content = true;
  }
  StoreUmidSettings();
  QByteArray umid = QByteArray::fromHex(m_umidControl->text().toLatin1());
  // Padded or cut to exactly 64 bytes, so the copy below stays inside the array and a short entry
  // ends in zeros.
  umid = umid.leftJustified(64, '\0', true);
  std::memcpy(b.umid, umid.constData(), 64);
  // Loudness fields belong to version 2 of the chunk. It is chosen when values are present or are
  // to be computed on saving; otherwise the record is version 1 with these fields at zero.
  if (m_computeLoudness->isChecked() || BextChunk::HasLoudness(b)) {
    b.version = 2;
  } else {
    b.version = 1;
    b.loudnessValue = b.loudnessRange = b.maxTruePeakLevel = b.maxMomentaryLoudness = b.maxShortTermLoudness =
        0;
  }
  // An all-zero UMID means there is none, so it cannot keep an otherwise empty chunk alive.
  const bool zeroUmid = umid.count('\0') == 64;
  // With nothing to store the payload becomes empty instead of a record of blanks. Otherwise the
  // coding history follows the record, cut at its first zero character if it has one.
  if (!content && zeroUmid)
    m_bextPayload.clear();
  else
    m_bextPayload = BextChunk::BuildPayload(
        b, history.left(history.indexOf('\0') < 0 ? history.size() : history.indexOf('\0')));
  RiffMetadata::SetChunk(m_bextPayload, result, "bext");
}

// Writes the iXML chunk, keeping the loaded bytes unless the text was really edited. m_ixmlPayload
// is not replaced, so later calls compare with the loaded state again.
void TRiffMetaDataDialog::CollectIxml(QByteArray& result)
{
  MetaDataProcess::Option(*m_options, EMetaDataOption::ixmlCopy) = m_iXML->isChecked();
  QString user = m_iXmlUserTextControl->toPlainText();
  QString original = m_iXmlOriginal->toPlainText();
  QByteArray content = m_ixmlPayload;
  // The flag alone is not enough: a text changed and then changed back must leave the original
  // bytes alone. The user text is compared decoded, since FillPages shows it that way.
  if (m_ixmlChanged && (user != XmlDecoded(m_ixmlUserText) || original != m_ixmlText)) {
    user = TrimLineEnds(user);
    // User text needs a document around it. Without an original text a minimal one is made, whose
    // closing tag then gives the block its place. If both are empty, the content becomes empty.
    if (original.isEmpty() && !user.isEmpty())
      original = QStringList{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                             QStringLiteral("<BWFXML>"),
                             QStringLiteral("\t<IXML_VERSION>1.52</IXML_VERSION>"), kXmlEnd}
                     .join(kNewLine);
    if (!user.isEmpty()) {
      // Encoded here because the editor shows plain text: a '<' typed by the user must not be read
      // as markup.
      const QString block =
          QStringLiteral("<USER>\n") + XmlEncoded(user.trimmed()) + QStringLiteral("\n</USER>");
      // Only before the last closing tag, so that the block is written once;
      // a text without one gets the block at its end rather than losing it.
      const int end = original.lastIndexOf(kXmlEnd, -1, Qt::CaseInsensitive);
      // Inserting at the position of the closing tag puts the block inside the root element, and
      // the added line break keeps the tag on its own line.
      if (end >= 0)
        original.insert(end, block + kNewLine);
      else
        original += (original.isEmpty() || original.endsWith(kNewLine) ? QString() : kNewLine) + block;
    }
    content = original.toUtf8();
  }
  RiffMetadata::SetChunk(content, result, "iXML");
}

// Builds the cart record from an empty one and replaces m_cartPayload with it. Data the page does
// not show has to be copied from m_cartRecord, or it would be lost.
void TRiffMetaDataDialog::CollectCart(QByteArray& result)
{
  CartChunk c;
  CartChunk::Clear(c);
  // Exactly four characters, copied without a closing zero.
  std::memcpy(c.version, "0101", 4);
  const std::pair<QString, char*> texts[] = {{m_cartTitle->text(), c.title},
                                             {m_cartArtist->text(), c.artist},
                                             {m_cartCutNumber->text(), c.cutId},
                                             {m_cartClientId->text(), c.clientId},
                                             {m_cartCategory->currentText(), c.category},
                                             {m_cartClassification->text(), c.classification},
                                             {m_cartOutCue->text(), c.outCue},
                                             {m_cartProducerId->text(), c.producerAppId},
                                             {m_cartProducerVersion->text(), c.producerAppVersion},
                                             {m_cartUserText->text(), c.userDef}};
  for (const auto& [text, field] : texts)
    RiffMetadata::CopyUtf8Text(text, field, 64);
  RiffMetadata::CopyUtf8Text(m_cartUrl->text(), c.url, 1024);
  // An unchanged date keeps its ten loaded characters, an edited one is written as yyyy-MM-dd. The
  // comparison is with the date parsed in LoadMetaData, so a default shown for an empty field
  // counts as edited unless the two are equal.
  auto copyDate = [](const QDate& shown, const QDate& atLoad, const char* loaded, char* field) {
    if (shown == atLoad)
      std::memcpy(field, loaded, 10);
    else
      RiffMetadata::CopyText(shown.toString(QStringLiteral("yyyy-MM-dd")).toLatin1(), field, 10);
  };
  copyDate(m_cartStartDate->date(), m_cartStartDateAtLoad, m_cartRecord.startDate, c.startDate);
  copyDate(m_cartEndDate->date(), m_cartEndDateAtLoad, m_cartRecord.endDate, c.endDate);
  RiffMetadata::CopyText(m_cartStartTime->time().toString(QStringLiteral("hh:mm:ss")).toLatin1(), c.startTime,
                         8);
  RiffMetadata::CopyText(m_cartEndTime->time().toString(QStringLiteral("hh:mm:ss")).toLatin1(), c.endTime, 8);
  bool ok = false;
  const int level = m_levelReference->text().toInt(&ok);
  c.levelReference = ok ? level : 0;
  // The page has no controls for the post timers, so those of the loaded record are carried over.
  // A block of zeros holds no timers and is not copied.
  const char* timers = reinterpret_cast<const char*>(m_cartRecord.postTimers);
  if (QByteArray(timers, int(sizeof(m_cartRecord.postTimers))).count('\0') !=
      int(sizeof(m_cartRecord.postTimers)))
    std::memcpy(c.postTimers, m_cartRecord.postTimers, sizeof(c.postTimers));
  // The editor separates lines with a bare line feed, while the tag text is stored with CR LF.
  const QString tags = EnsureCrLf(m_cartTags->toPlainText());
  // Record and tag text must both be empty for the chunk to go; either one keeps it.
  if (CartChunk::IsEmpty(c) && tags.isEmpty())
    m_cartPayload.clear();
  else
    m_cartPayload = CartChunk::MakePayload(c, tags.toUtf8());
  MetaDataProcess::Option(*m_options, EMetaDataOption::cartTimers) = m_generateCartMarkers->isChecked();
  RiffMetadata::SetChunk(m_cartPayload, result, "cart");
}

// Leaves the blob argument alone and updates the two ID3 payload members, which CollectMetaData
// writes right after the call.
void TRiffMetaDataDialog::CollectId3(QByteArray&)
{
  MetaDataProcess::Option(*m_options, EMetaDataOption::replayGain) = m_id3ReplayGain->isChecked();
  // An ID3v1 tag that was not edited keeps its loaded bytes. An edited one is rebuilt completely
  // from the controls, so nothing of the old tag remains.
  if (m_id3v1Changed) {
    TId3v1Tag v;
    v.Clear();
    // 255 is the value for no genre, used when nothing is selected; 0 would be a real genre.
    v.genre = quint8(ComboBox::GetSelectedInt(m_genre, 255));
    TId3v1Tag::SetFieldText(m_title->text(), v.title, 30);
    TId3v1Tag::SetFieldText(m_artist->text(), v.artist, 30);
    TId3v1Tag::SetFieldText(m_album->text(), v.album, 30);
    TId3v1Tag::SetFieldText(m_comments->text(), v.comment, 30);
    TId3v1Tag::SetFieldText(m_year->text(), v.year, 4);
    // A tag with every field emptied is dropped instead of being written as a blank block.
    m_id3v1Payload = v.IsEmpty() ? QByteArray() : v.ToBytes();
  }
  if (m_id3v2Changed) {
    // The old entry goes before the new one is added, so the tag ends up with one lyrics frame.
    // The comment below is handled the same way.
    m_id3v2Tag.specialFrames.remove("USLT");
    m_id3v2Tag.specialFrames.insert("USLT", BuildId3LyricsPayload(m_lyrics->toPlainText()));
    m_id3v2Tag.specialFrames.remove("COMM");
    m_id3v2Tag.specialFrames.insert("COMM", BuildId3CommentPayload(QString(), m_id3v2Comment->toPlainText()));
    // The whole tag is written out again from its parsed form, including the frames not touched
    // here.
    m_id3v2Payload = m_id3v2Tag.ToBytes();
  }
}
