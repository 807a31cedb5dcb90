/*
 * Edits a private copy of the mode and hands it to the caller's integer in CommitData, so a dialog
 * that is never committed leaves that integer alone.
 */
#include "gui/formatdialogs/TWavPackEncodingDialog.h"

TWavPackEncodingDialog::TWavPackEncodingDialog(QWidget* parent, int32_t* mode)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_mode(*mode), m_target(mode)
{
  setupUi(this);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  setFixedWidth(width());
  m_encodingLevel->setValue(m_mode);
}

void TWavPackEncodingDialog::SaveData()
{
  m_mode = m_encodingLevel->value();
}

bool TWavPackEncodingDialog::CommitData()
{
  // Reads the control first, else the mode the dialog opened with would be written back.
  SaveData();
  *m_target = m_mode;
  return TDialog::CommitData();
}
