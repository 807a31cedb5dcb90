/*
 * Edits a private copy of the encoder record and hands the whole copy back in CommitData, so
 * fields without a control survive. CommitData has to run SaveData first, as the target would
 * otherwise get the old level.
 */
#include "gui/formatdialogs/TFlacEncodingDialog.h"

TFlacEncodingDialog::TFlacEncodingDialog(QWidget* parent, TFlacEncoderSettings* settings)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(*settings), m_target(settings)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  setFixedWidth(width());
  m_encodingLevel->setValue(m_settings.level);
}

void TFlacEncodingDialog::SaveData()
{
  m_settings.level = m_encodingLevel->value();
}

bool TFlacEncodingDialog::CommitData()
{
  SaveData();
  *m_target = m_settings; // the reserved bytes go back as they came
  return TDialog::CommitData();
}
