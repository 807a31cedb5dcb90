/*
 * Builds the form where the user picks how an audio CD is written and hands the choices out
 * through accessors. The base class is given the page stack and the speed list, and this class
 * supplies the overrides for the chosen recorder: which buttons apply, where the speed is stored
 * and how a disc is erased. The options start from the stored burning settings, but nothing here
 * writes them back, so a caller has to read them from the dialog after it was accepted.
 */
#include "gui/cd/write/TWriteCdAudioDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/device/FormObjectNames.h"
#include "model/cd/CdBurningSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The montage may be null; it is only used to decide whether rendering first is offered. The order
// matters towards the end: controls, then stored options, then the copies signal, then the device
// list.
TWriteCdAudioDialog::TWriteCdAudioDialog(QWidget* parent, const TMontage* montage)
    : TCdRecorderDialog(parent, "WriteCda", int(ECdUseType::kAudioCd)), m_montage(montage)
{
  setObjectName(QStringLiteral("WriteCda"));
  setWindowTitle(Tr("Write Audio CD"));
  setProperty("HelpTopic", QStringLiteral("write_cda_quenby"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(MakeDeviceRow(260));
  m_bypassMasterSection =
      CheckBox(this, "m_bypassMasterSection", Tr("Bypass Master Section"),
               Tr("If this is activated, the audio signal is not processed through the Master Section before "
                  "being written to the media."));
  layout->addWidget(m_bypassMasterSection);

  m_stack = Named(new QStackedWidget(this), "m_stack");
  m_stack->setFrameShape(QFrame::StyledPanel);
  auto* page = Named(new QWidget(m_stack), "m_cdrPage");
  auto* form = new QFormLayout(page);
  m_speedCombo = Named(new QComboBox(page), "m_speedCombo");
  m_speedCombo->setWhatsThis(
      Tr("This is used to select the burning speed: same as, double or four times (etc.) the speed of a "
         "normal CD "
         "(when played in a regular CD player). The highest speed selectable here depends both on the "
         "capabilities "
         "of your burning device and of the media present in the device.\n\nHowever, you might not always be "
         "able "
         "to write at maximum speed, depending on your computer system, the speed of the hard disk etc."));
  form->addRow(Named(new QLabel(Tr("Speed"), page), "m_labSpeed"), m_speedCombo);
  m_numCopies = Named(new TDecimalNumberEditControl(page), "m_numCopies");
  m_numCopies->setProperty("min", 1);
  m_numCopies->setProperty("max", 999);
  // Set before the change signal is connected below, so this initial value does not run
  // _NumCopies.
  m_numCopies->SetInitValue(1);
  m_numCopies->setWhatsThis(Tr("Here, you enter the number of copies you want to burn."));
  form->addRow(Named(new QLabel(Tr("Copies"), page), "m_labCopies"), m_numCopies);
  m_testMode =
      CheckBox(page, "m_testMode", Tr("Test Only, Do Not Write"),
               Tr("When this option is selected, clicking OK will initiate a <b>simulation</b> of writing "
                  "the entire CD. If this test is passed you can be sure the real write operation will "
                  "succeed.\n\nIf the test fails, try again at a lower burning speed."));
  m_renderFirst = CheckBox(page, "m_renderFirst", Tr("Render to Temporary File before Writing"),
                           Tr("If this option is activated, a disk image is created before burning, which "
                              "eliminates the risk of buffer "
                              "underruns. This option is useful if your project uses many audio plug-ins "
                              "while burning. It is also "
                              "always activated if you choose to burn multiple copies.\n\nThe burning "
                              "operation takes longer, because "
                              "of this intermediary stage. However, this option may allow you to select an "
                              "higher burning speed."));
  m_cdExtra = CheckBox(page, "m_cdExtra", Tr("CD-Extra Compatible (New Session Possible)"),
                       Tr("When this option is selected, the resulting audio CD will be compatible with the "
                          "CD-Extra format (also "
                          "known as \"Enhanced CD\" or \"CD Plus\").\n\nCD-Extra is a format that allows for "
                          "the writing of both "
                          "audio and data on a single CD, just like Mixed Mode CDs. The difference is that "
                          "where Mixed Mode CDs are "
                          "written in one swoop with the audio placed on the last tracks of the CD, for CDs "
                          "in the CD-Extra format "
                          "the audio is contained in the first tracks of the CD, and the data follows "
                          "subsequently.\n\nMoreover, "
                          "all features of red-book audio CD are possible with CD-Extra, unlike with Mixed "
                          "Mode CDs (e.g. custom "
                          "pauses).\n\nAfter an audio CD has been written with CD-Extra support, the data "
                          "can be added to the CD "
                          "in a separate session, by creating and writing a Data CD Project."));
  m_ejectAfterWrite =
      CheckBox(page, "m_ejectAfterWrite", Tr("Eject after Completion"),
               Tr("If this option is activated, the disc is ejected after the write process."));
  // Each box takes a whole row of the form, in the order of this list.
  for (QCheckBox* box : {m_testMode, m_renderFirst, m_cdExtra, m_ejectAfterWrite})
    form->addRow(box);
  m_stack->addWidget(page);
  layout->addWidget(m_stack);
  auto* buttons = Named(
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
      "m_buttonBox");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();

  const TCdBurningSettings& settings = CdBurningSettings();
  m_bypassMasterSection->setChecked(settings.bypassMasterSection);
  // The test mode is stored as a number; a value other than 1 leaves the box unticked.
  m_testMode->setChecked(settings.lastTestMode == 1);
  m_renderFirst->setChecked(settings.renderFirst);
  m_cdExtra->setChecked(settings.lastCdExtra);
  m_ejectAfterWrite->setChecked(settings.ejectAfterWrite);

  // Connected after the options are loaded, so the render box starts from its setting and is
  // forced only by a later change of the count.
  connect(m_numCopies, &TNumericEditControl::SignalValueChanged, this, &TWriteCdAudioDialog::_NumCopies);
  // The base class gets the stack and the speed list before the device list starts. Both calls
  // stand after all controls were made, because a virtual call from here already reaches the
  // overrides below, which use m_stack and m_renderFirst.
  SetRecorderPages(m_stack, m_speedCombo);
  StartDeviceList();
  adjustSize();
}

// The control holds a double; the cast drops a fraction.
int TWriteCdAudioDialog::Copies() const
{
  return int(m_numCopies->Value());
}

// Each speed is kept as the data of its list item, so the text can change freely. With no item
// selected, as in an empty list, the result is 0.
int TWriteCdAudioDialog::ChosenSpeed() const
{
  return m_speedCombo->currentIndex() >= 0 ? m_speedCombo->currentData().toInt() : 0;
}

// More than one copy forces rendering to a temporary file. Going from 1 to 3 ticks the box and
// locks it; going back to 1 unlocks it but leaves it ticked, as the earlier choice is not
// remembered.
void TWriteCdAudioDialog::_NumCopies(double value)
{
  if (value > 1) {
    m_renderFirst->setChecked(true);
    m_renderFirst->setEnabled(false);
  } else {
    m_renderFirst->setEnabled(true);
  }
}

// Returned by reference, so an assignment to the result changes the stored setting itself.
int& TWriteCdAudioDialog::SpeedSetting()
{
  return CdBurningSettings().lastWriteSpeed;
}

// Erase and eject need a real drive: an entry of another kind, or a virtual device, turns both
// off.
void TWriteCdAudioDialog::UpdateForEntry(const TCdrEntry& entry)
{
  const bool physical = entry.Kind() == ECdrKind::kRecorder && !IsVirtualDevice(entry);
  m_erase->setEnabled(physical);
  m_eject->setEnabled(physical);
  m_stack->setCurrentIndex(0);
  // Without a montage the box is hidden, yet it keeps its ticked state, which RenderFirst() still
  // gives access to.
  m_renderFirst->setVisible(m_montage != nullptr);
}

// Repeats the test that enables the erase button, so a call for another kind of entry does
// nothing.
void TWriteCdAudioDialog::EraseMedium(const TCdrEntry& entry)
{
  if (entry.Kind() == ECdrKind::kRecorder && !IsVirtualDevice(entry))
    EraseRecorderDisc(entry);
}

// Each way of closing passes here. Accepting without a selected recorder is turned into a
// rejection, so an accepted result means that an entry was selected at that moment.
void TWriteCdAudioDialog::done(int result)
{
  // Polling ends before the dialog closes, whatever the result.
  StopPolling();
  TDialog::done(result == QDialog::Accepted && SelectedEntry() ? QDialog::Accepted : QDialog::Rejected);
}
