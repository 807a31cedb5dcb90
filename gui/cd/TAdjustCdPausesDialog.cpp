/*
 * Lets the user choose how the gaps between a montage's clips are adjusted, and then carries the
 * choice out. The constructor builds the form and fills it from m_settings, and CommitData writes
 * the widgets back there. The dialog class itself only reads the montage; ShowAdjustCdPausesDialog
 * changes it, first the stored settings and then, from these, the clips.
 */
#include "gui/cd/TAdjustCdPausesDialog.h"

#include "foundation/core/Rounding.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/cd/CdWizardPauses.h"
#include "model/montage/TMontage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

TAdjustCdPausesDialog::TAdjustCdPausesDialog(QWidget* parent, const TMontage& montage)
    : TDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(montage.GetCdData().wizardSettings)
{
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // button() gives null for an id that is not in the group, hence the test. Any mode other than
  // the fixed pause selects id 1.
  if (QAbstractButton* button =
          m_modes->button(m_settings.pauseMode == TCdWizardSettings::kFixedPause ? 0 : 1))
    button->setChecked(true);
  // The division cuts and does not round: 2700 ms gives 2, so the field is set to 2000 ms.
  m_time->SetMs(qint64(m_settings.pauseMs / 1000) * 1000); // whole seconds
  m_skipNullPauses->setChecked(m_settings.keepJoinedTracks);
  // Listening to one radio button is enough: the group is exclusive, so choosing the other one
  // unchecks this one.
  connect(m_specific, &QAbstractButton::toggled, this, [this] { UpdateTimeEnabled(); });
  // The connection was made after setChecked, so no signal has reached it yet. Without this call
  // both fields would stay enabled when rounding is the stored mode.
  UpdateTimeEnabled();
}

TAdjustCdPausesDialog::~TAdjustCdPausesDialog() = default;

void TAdjustCdPausesDialog::BuildForm()
{
  setObjectName(QStringLiteral("AdjustCdPauses"));
  resize(345, 190);
  setWindowTitle(QCoreApplication::translate("Cd", "Adjust Pauses between Clips"));
  auto* outer = new QVBoxLayout(this);
  m_procedure = new QGroupBox(QCoreApplication::translate("Cd", "Procedure"), this);
  m_procedure->setObjectName(QStringLiteral("m_procedure"));
  outer->addWidget(m_procedure);

  auto* grid = new QGridLayout(m_procedure);
  m_specific = new QRadioButton(QCoreApplication::translate("Cd", "Set Specific Pause Time"), m_procedure);
  m_specific->setObjectName(QStringLiteral("m_specific"));
  m_specific->setWhatsThis(QCoreApplication::translate(
      "Cd", "If this option is activated, a specific duration will be inserted between two clips following "
            "each other."));
  grid->addWidget(m_specific, 0, 0, 1, 2);
  grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
  m_time = new TTimeEditControl(m_procedure);
  m_time->setObjectName(QStringLiteral("m_time"));
  m_time->SetFormat(TTimeEditControl::k_clock_sec);
  m_time->SetTimeContext(TTimeEditControl::k_audioRange);
  m_time->SetMinMilliseconds(1000);
  m_time->SetMaxMilliseconds(9000);
  m_time->SetDefMilliseconds(2000);
  grid->addWidget(m_time, 1, 1);
  m_skipNullPauses = new QCheckBox(
      QCoreApplication::translate("Cd", "Do Not Create a Pause between Two Contiguous Clips"), m_procedure);
  m_skipNullPauses->setObjectName(QStringLiteral("m_skipNullPauses"));
  m_skipNullPauses->setWhatsThis(QCoreApplication::translate(
      "Cd", "If this option is activated, clips that overlap each other or that are exactly located after "
            "another one, are not moved."));
  grid->addWidget(m_skipNullPauses, 2, 1);
  m_round = new QRadioButton(QCoreApplication::translate("Cd", "Round Existing Pauses to Closest Second"),
                             m_procedure);
  m_round->setObjectName(QStringLiteral("m_round"));
  m_round->setWhatsThis(QCoreApplication::translate(
      "Cd", "If this option is activated, existing gaps between clips are rounded to the nearest second."));
  grid->addWidget(m_round, 3, 0, 1, 2);

  outer->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                     Qt::Horizontal, this);
  m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
  outer->addWidget(m_buttonBox);
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The ids are the pause modes themselves, so CommitData can store checkedId() as it is.
  m_modes = new QButtonGroup(this);
  m_modes->addButton(m_specific, TCdWizardSettings::kFixedPause);
  m_modes->addButton(m_round, TCdWizardSettings::kRoundedPauses);
  setTabOrder(m_specific, m_time);
  setTabOrder(m_time, m_skipNullPauses);
  setTabOrder(m_skipNullPauses, m_round);
  setTabOrder(m_round, m_buttonBox);
}

void TAdjustCdPausesDialog::UpdateTimeEnabled()
{
  // The joined-clips choice belongs to the specific pause too: rounding
  // leaves contiguous clips where they are anyway.
  m_time->setEnabled(m_specific->isChecked());
  m_skipNullPauses->setEnabled(m_specific->isChecked());
}

bool TAdjustCdPausesDialog::CommitData()
{
  if (!TDialog::CommitData())
    return false;
  // The form has no widgets for these three options; they get fixed values whatever the montage
  // held.
  m_settings.adjustPauses = true;
  m_settings.firstPauseOption = false;
  m_settings.quantizeOption = true;
  // checkedId() is -1 while no button is checked; the lower bound turns that into 0.
  m_settings.pauseMode = std::max(0, m_modes->checkedId());
  // Rounding is done in seconds and scaled back, so pauseMs is a multiple of 1000. The time and
  // the joined-clips choice are stored even while rounding has disabled their fields.
  m_settings.pauseMs = RoundToClosestInteger32(double(m_time->GetMs()) / 1000.0) * 1000;
  m_settings.keepJoinedTracks = m_skipNullPauses->isChecked();
  return true;
}

bool ShowAdjustCdPausesDialog(QWidget* parent, TMontage& montage)
{
  TAdjustCdPausesDialog dialog(parent, montage);
  if (RunModalDialog(dialog) != QDialog::Accepted)
    return false;
  TCdWizardSettings& settings = montage.CdData().wizardSettings;
  // settings refers into the montage, so the comparison has to come before the assignment.
  const bool changed = settings.Differs(dialog.Settings());
  settings = dialog.Settings();
  if (changed)
    montage.SetChangedStatus(true); // the settings are stored with the montage
  // This runs even when the settings are unchanged, so a second OK adjusts the clips again as they
  // then stand. Its outcome does not alter the result: true means that OK was pressed.
  DoneElseShown(ApplyCdWizardSettings(montage, settings));
  return true;
}
