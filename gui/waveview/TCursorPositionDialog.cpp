/*
 * Builds a small dialog around one time edit and a button row, and runs it modally for a caller
 * that holds a frame position. The constructor sets the edit up and loads the position into it.
 * ExecCursorPositionDialog reads the edit back through Position() after the dialog was accepted.
 */
#include "gui/waveview/TCursorPositionDialog.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/widgets/TTimeEditControl.h"
#include "gui/widgets/TTimeFormatSupplier.h"

#include <QDialogButtonBox>
#include <QGridLayout>

TCursorPositionDialog::TCursorPositionDialog(QWidget* parent, frame_t position)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("CursorPosition"));
  resize(255, 67);
  setWindowTitle(tr("Cursor Position"));
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  m_position = new TTimeEditControl(this);
  m_position->setObjectName(QStringLiteral("m_position"));
  m_position->SetTimeContext(TTimeEditControl::k_audioPosition);
  m_position->setWhatsThis(
      tr("Specify a time (position) to place the edit cursor. Uses the same units as the main time ruler."));
  grid->addWidget(m_position, 0, 0);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  m_buttonBox->setCenterButtons(true);
  grid->addWidget(m_buttonBox, 1, 0);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The height is fixed to what the finished layout asks for, so this has to follow the last
  // addWidget. The width can still be changed by the user.
  setFixedHeight(sizeHint().height());
  SetForcedOpenPosition(1);
  // The ruler's units: what the parent (the main window) supplies.
  if (auto* supplier = dynamic_cast<TTimeFormatSupplier*>(parent))
    m_position->_SetTimeFormat(supplier->GetTimeFormat(this), supplier->GetTimeMetrics(this));
  // A parent that is no TTimeFormatSupplier leaves the edit's time format as it was; the position
  // is loaded either way.
  m_position->SetInitValueInt64(position);
}

TCursorPositionDialog::~TCursorPositionDialog() = default;

frame_t TCursorPositionDialog::Position() const
{
  return m_position->GetSafeValueInt64();
}

bool ExecCursorPositionDialog(QWidget* parent, frame_t& position)
{
  TCursorPositionDialog dialog(parent, position);
  // Cancel or closing the window leaves the caller's position untouched.
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  position = dialog.Position();
  return true;
}
