// The field rules of the metadata dialog's broadcast and CART pages: the
// USID and UMID fields, the UMID parameters, clearing the CART page and the
// INFO values.
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TRiffMetaDataDialog.h"
#include "gui/metadata/UmidCountries.h"

#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/metadata/riff/Umid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

// Fills the broadcast and CART pages once, then moves identifiers between their stored form and
// the form shown. PrepareBroadcastPages sets tab order, length limits and ranges, and loads the
// UMID controls from the global g_umidParameters; StoreUmidSettings writes those controls back to
// it. ShowUsid and UsidText share this width table, so a USID is split and rebuilt at the same
// places: 32 characters, or 36 with the four dashes. The two clear methods reset the CART page and
// the INFO value column.
constexpr int kUsidWidths[] = {2, 3, 12, 6, 9};
const QString kDash = QStringLiteral("-");
constexpr int kCartFieldLength = 64;
constexpr int kCartUrlLength = 1024;

// Cuts or pads to exactly the given width, so later sections keep their position even when this
// one is short. "AB" at width 3 becomes "AB_", and an empty text becomes all underscores.
QString Section(const QString& text, int width)
{
  return text.left(width).leftJustified(width, QLatin1Char('_'));
}

// The upper bound is exclusive, so a digit is 0 to 9, and leading zeros stay because the result is
// text.
QString RandomDigits(int count)
{
  QString digits;
  for (int i = 0; i < count; ++i)
    digits += QChar('0' + int(QRandomGenerator::global()->bounded(10)));
  return digits;
}

} // namespace

void TRiffMetaDataDialog::PrepareBroadcastPages()
{
  m_cartCategory->addItems(CartCategories());
  QWidget::setTabOrder(m_ebuDesc, m_ebuOriginator);
  QWidget::setTabOrder(m_ebuOriginator, m_usidData);
  QWidget::setTabOrder(m_usidData, m_ebuCodingHistory);
  QWidget::setTabOrder(m_ebuCodingHistory, m_ebuDate);
  QWidget::setTabOrder(m_ebuDate, m_ebuTimeRef);
  const QList<QWidget*> cartOrder{
      m_cartTitle,           m_cartArtist,     m_cartCutNumber,       m_cartClientId,  m_cartCategory,
      m_cartClassification,  m_cartOutCue,     m_cartStartDate,       m_cartStartTime, m_cartEndDate,
      m_cartEndTime,         m_cartProducerId, m_cartProducerVersion, m_cartUserText,  m_cartUrl,
      m_generateCartMarkers, m_cartTags};
  for (int i = 1; i < cartOrder.size(); ++i)
    QWidget::setTabOrder(cartOrder[i - 1], cartOrder[i]);
  // The category is a combo box, so the limit goes to its line edit, which exists only while the
  // box is editable.
  for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
           m_cartTitle, m_cartArtist, m_cartCutNumber, m_cartClientId, m_cartCategory->lineEdit(),
           m_cartClassification, m_cartOutCue, m_cartProducerId, m_cartProducerVersion, m_cartUserText})
    edit->setMaxLength(kCartFieldLength);
  // The record holds 1024 bytes of URL: a shorter limit would cut a loaded one.
  m_cartUrl->setMaxLength(kCartUrlLength);

  const TUmidParameters& umid = g_umidParameters;
  m_umidInstance->SetInitValueInt(umid.instance);
  m_altitude->SetInitValueInt(umid.altitude);
  m_longitude->SetInitValue(umid.longitude);
  m_latitude->SetInitValue(umid.latitude);
  for (const QString& entry : UmidCountries()) {
    // An entry is split at its first colon: the part after it is shown, the part before it becomes
    // the item data that the selection below and StoreUmidSettings work with.
    const int colon = entry.indexOf(QLatin1Char(':'));
    m_country->addItem(entry.mid(colon + 1), entry.left(colon).toLatin1());
  }
  // Must follow the loop, as there is nothing to select before the items exist.
  ComboBox::SelectFromBA(m_country, umid.country);
  m_organization->setText(QString::fromUtf8(umid.organisation));
  m_originator->setText(QString::fromUtf8(umid.user));
  m_umidDateTime->setDateTime(umid.dateTime.toUTC());
  m_signature->setChecked(umid.extended);
  // Room for 64 bytes, since ShowUmid writes two hex digits for each byte.
  m_umidControl->setMaxLength(128);

  // A rate of zero would give the time reference an empty range and no usable time scale, so 44100
  // stands in. The upper limit is then 44100 * 86400 = 3,810,240,000 samples, more than a signed
  // 32-bit integer holds, hence the double.
  if (m_sampleRate == 0)
    m_sampleRate = 44100;
  // The time reference counts samples since midnight: one day at most.
  m_ebuTimeRef->_SetTimeFormat(kTimeFormatClockSamples, TTimeMetrics(m_sampleRate));
  m_ebuTimeRef->SetMinMax(0, double(m_sampleRate) * 3600.0 * 24.0);
  // The earliest date stands for "no date": the record's field stays empty.
  m_ebuDate->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
  // Qt shows this text in place of the minimum value. It is a space because an empty text would
  // switch the feature off.
  m_ebuDate->setSpecialValueText(QStringLiteral(" "));
}

// Expects the USID without dashes, since the sections are cut by position alone. Missing
// characters show as underscores and those after the 32nd are dropped.
void TRiffMetaDataDialog::ShowUsid(const QString& text)
{
  QStringList sections;
  int at = 0;
  for (int width : kUsidWidths) {
    sections << Section(text.mid(at, width), width);
    at += width;
  }
  m_usidData->setText(sections.join(kDash));
}

// With the USID box unchecked the text is returned as typed and both arguments are ignored, except
// that a field of only underscores and dashes counts as empty. Otherwise the five sections are
// refitted to their widths, joined with or without dashes.
QString TRiffMetaDataDialog::UsidText(bool regenerate, bool withDashes) const
{
  const QString text = m_usidData->text();
  if (!m_usid->isChecked()) {
    QString rest = text;
    rest.remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    return rest.isEmpty() ? QString() : text;
  }
  QStringList sections = text.split(kDash);
  while (sections.size() < 5)
    sections << QString();
  // Only the last two sections are renewed: the time from the date field, 14:05:09 giving
  // "140509", and nine random digits. The first three stay as entered.
  if (regenerate) {
    sections[3] = m_ebuDate->time().toString(QStringLiteral("hhmmss"));
    sections[4] = RandomDigits(9);
  }
  QStringList fitted;
  for (int i = 0; i < 5; ++i)
    fitted << Section(sections[i], kUsidWidths[i]);
  return fitted.join(withDashes ? kDash : QString());
}

void TRiffMetaDataDialog::ShowUmid(const QByteArray& umid)
{
  // Also true for an empty array, where both sides are 0, so a missing UMID and an all-zero one
  // both clear the field.
  if (umid.count('\0') == umid.size()) {
    m_umidControl->clear();
    return;
  }
  m_umidControl->setText(QString::fromLatin1(umid.toHex()));
  m_umidControl->setCursorPosition(0);
}

void TRiffMetaDataDialog::StoreUmidSettings()
{
  TUmidParameters& umid = g_umidParameters;
  umid.instance = m_umidInstance->GetSafeValueInt();
  umid.altitude = m_altitude->GetSafeValueInt();
  umid.longitude = m_longitude->GetSafeValue();
  umid.latitude = m_latitude->GetSafeValue();
  umid.country = ComboBox::GetSelectedBA(m_country);
  umid.organisation = m_organization->text().toUtf8();
  umid.user = m_originator->text().toUtf8();
  umid.dateTime = m_umidDateTime->dateTime();
  umid.extended = m_signature->isChecked();
}

void TRiffMetaDataDialog::ClearCartFields()
{
  for (TLineEdit* edit : {m_cartTitle, m_cartArtist, m_cartCutNumber, m_cartClientId, m_cartClassification,
                          m_cartOutCue, m_cartProducerId, m_cartProducerVersion, m_cartUserText, m_cartUrl})
    edit->clear();
  m_cartCategory->setEditText(QString());
  m_cartTags->setPlainText(QString());
  // The dates and times cannot be blank, so a cleared page gets the widest period instead, from
  // the start of 1900 to the last second of 2999.
  m_cartStartDate->setDate(DateFromString(QStringLiteral("1900-01-01")));
  m_cartStartTime->setTime(TimeFromString(QStringLiteral("00:00:00")));
  m_cartEndDate->setDate(DateFromString(QStringLiteral("2999-12-31")));
  m_cartEndTime->setTime(TimeFromString(QStringLiteral("23:59:59")));
}

void TRiffMetaDataDialog::ClearInfoValues()
{
  // The table owns its items: setItem deletes the old one, and its flags and data go with it. The
  // other columns are left alone.
  for (int row = 0; row < m_infoTable->rowCount(); ++row)
    m_infoTable->setItem(row, 2, new QTableWidgetItem());
}
