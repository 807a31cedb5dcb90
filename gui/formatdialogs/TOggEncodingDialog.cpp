/*
 * Shows an encoder record as two lists and a pair of mode buttons, working on a copy. List values
 * that cannot be shown survive: SelectValue leaves the list without a selection, and SelectedValue
 * then returns the record's own value as the fallback. CommitData stores the record before the
 * base class commits.
 */
#include "gui/formatdialogs/TOggEncodingDialog.h"

#include <QButtonGroup>
#include <QCoreApplication>

namespace {

// Selects the entry holding the value; a value not in the list selects none.
void SelectValue(QComboBox* box, int value)
{
  box->setCurrentIndex(box->findData(value));
}

int SelectedValue(const QComboBox* box, int fallback)
{
  return box->currentIndex() < 0 ? fallback : box->currentData().toInt();
}

} // namespace

TOggEncodingDialog::TOggEncodingDialog(QWidget* parent, TOggEncoderSettings* settings)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(*settings), m_target(settings), m_modes(new QButtonGroup(this))
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  setFixedHeight(qMax(height(), minimumSizeHint().height()));

  static const char* const kBitRates[] = {
      QT_TRANSLATE_NOOP("Audio", "96 kbps"),  QT_TRANSLATE_NOOP("Audio", "128 kbps"),
      QT_TRANSLATE_NOOP("Audio", "160 kbps"), QT_TRANSLATE_NOOP("Audio", "192 kbps"),
      QT_TRANSLATE_NOOP("Audio", "256 kbps"), QT_TRANSLATE_NOOP("Audio", "350 kbps")};
  static const int kBitRateValues[] = {96000, 128000, 160000, 192000, 256000, 350000};
  // Texts and values pair up by position, so a new rate has to go into both arrays and into the
  // bound of 6.
  for (int i = 0; i < 6; ++i)
    m_bitRate->addItem(QCoreApplication::translate("Audio", kBitRates[i]), kBitRateValues[i]);
  // A rate of 100000 matches no entry, so nothing is selected and SaveData keeps 100000.
  SelectValue(m_bitRate, m_settings.bitRate);
  // The record holds the quality times 100: the list runs from 10, stored as 1000, down to 0.
  for (int number = 10; number >= 0; --number)
    m_quality->addItem(QString::number(number), number * 100);
  SelectValue(m_quality, m_settings.quality);

  m_modes->addButton(m_abr, 0);
  m_modes->addButton(m_vbr, 1);
  // A mode other than 0 or 1 has no button, and the form's own check state then stays.
  if (QAbstractButton* button = m_modes->button(m_settings.mode))
    button->setChecked(true);
}

void TOggEncodingDialog::SaveData()
{
  if (m_modes->checkedId() >= 0)
    m_settings.mode = m_modes->checkedId();
  // A list left without a selection keeps the record's value.
  m_settings.bitRate = SelectedValue(m_bitRate, m_settings.bitRate);
  m_settings.quality = SelectedValue(m_quality, m_settings.quality);
}

void TOggEncodingDialog::StoreSettings()
{
  // SaveData updates only the copy, so it has to run before the copy goes to the caller's record.
  SaveData();
  *m_target = m_settings; // the reserved words go back as they came
}

bool TOggEncodingDialog::CommitData()
{
  StoreSettings();
  return TDialog::CommitData();
}
