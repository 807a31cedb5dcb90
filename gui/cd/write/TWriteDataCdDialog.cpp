/*
 * Fills two pages of one stack, recorder options and image file name, from the burning settings
 * and the data disc settings, and writes the choices back. The constructor loads the stored values
 * before it starts the device list; UpdateForEntry then picks the page that fits a drive. OK and
 * Cancel both end in done(), which on OK stores the choices and, for an ISO image, lets
 * AcceptIsoImageName veto the closing. Erasing and accepting both pass the typed text through
 * IsoImageName, so they act on the same file.
 */
#include "gui/cd/write/TWriteDataCdDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/widgets/TFileNameControl.h"
#include "model/cd/CdBurningSettings.h"
#include "model/cd/DataCdSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

TWriteDataCdDialog::TWriteDataCdDialog(QWidget* parent, int useType, bool cdExtraAllowed)
    : TCdRecorderDialog(parent, "WriteDataCd", useType)
{
  setObjectName(QStringLiteral("WriteDataCd"));
  setWindowTitle(Tr("Write Data CD/DVD"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(MakeDeviceRow(
      220, Tr("You also have the option to select <b>ISO Image</b>, to write a file on the hard drive. This "
              "file will be a byte-for-byte copy of a future optical media.")));

  m_stack = Named(new QStackedWidget(this), "m_stack");
  m_stack->setFrameShape(QFrame::StyledPanel);
  auto* recorderPage = Named(new QWidget(m_stack), "m_cdrPage");
  auto* form = new QFormLayout(recorderPage);
  m_speedCombo = Named(new QComboBox(recorderPage), "m_speedCombo");
  m_speedCombo->setMaxVisibleItems(30);
  m_speedCombo->setWhatsThis(Tr(
      "This is used to select the burning speed: same as, double or four times (etc.) the speed of a normal "
      "CD "
      "(when played in a regular CD player). The highest speed selectable here depends both on the "
      "capabilities of your burning device and of the media present in the device.\n\nHowever, you might not "
      "always be able to write at maximum speed, depending on your computer system, the speed of the hard "
      "disk etc."));
  auto* speedLabel = Named(new QLabel(Tr("Speed"), recorderPage), "m_labSpeed");
  speedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(speedLabel, m_speedCombo);
  m_testMode =
      CheckBox(recorderPage, "m_testMode", Tr("Test Only, Do Not Write"),
               Tr("When this option is selected, clicking OK will initiate a <b>simulation</b> of writing "
                  "the entire CD. If this test is passed you can be sure the real write operation will "
                  "succeed.\n\nIf the test fails, try again at a lower burning speed."));
  m_cdExtra =
      CheckBox(recorderPage, "m_cdExtra", Tr("Create CD-Extra Session"),
               Tr("If this option is activated, the data is written in a new session, after the audio "
                  "tracks. This creates a \"CD Extra\", also known as \"Enhanced CD\" and \"CD Plus\".\n\n"
                  "For this to work, the CD in the drive must already have audio tracks on it, written "
                  "with the \"CD-Extra\" option. The operation will fail in all other cases."));
  m_verify =
      CheckBox(recorderPage, "m_verify", Tr("Verify after Write"),
               Tr("If this option is activated, the data on the medium is automatically verified after "
                  "the writing process."));
  m_ejectBeforeVerify = CheckBox(
      recorderPage, "m_ejectBeforeVerify", Tr("Eject before Verifying"),
      Tr("If this option is activated, the disc will be ejected and retracted before the verification "
         "process, to force the drive out of the write state. This is only possible if the disc can be "
         "retracted without human intervention."));
  m_ejectAfterWrite =
      CheckBox(recorderPage, "m_ejectAfterWrite", Tr("Eject after Completion"),
               Tr("If this option is activated, the disc is ejected after the write process."));
  for (QCheckBox* box : {m_testMode, m_cdExtra, m_verify, m_ejectBeforeVerify, m_ejectAfterWrite})
    form->addRow(box);
  // UpdateForEntry chooses the page by index, so this one must be added first (0) and the ISO page
  // second (1).
  m_stack->addWidget(recorderPage);
  auto* isoPage = Named(new QWidget(m_stack), "m_isoPage");
  auto* isoLayout = new QVBoxLayout(isoPage);
  auto* isoLabel = Named(new QLabel(Tr("ISO File Name"), isoPage), "m_labDestPath");
  isoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_isoFileName = Named(new TFileNameControl(isoPage), "m_isoFileName");
  m_isoFileName->setProperty("m_useShortcuts", true);
  isoLabel->setBuddy(m_isoFileName->LineEdit());
  isoLayout->addWidget(isoLabel);
  isoLayout->addWidget(m_isoFileName);
  isoLayout->addStretch();
  m_stack->addWidget(isoPage);
  layout->addWidget(m_stack, 1);
  auto* buttons = Named(
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
      "m_buttonBox");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  // The box is hidden rather than left out, so m_cdExtra can be used without a null check;
  // CdExtraChecked answers false while it is hidden.
  m_cdExtra->setVisible(cdExtraAllowed);

  const TCdBurningSettings& burning = CdBurningSettings();
  m_ejectAfterWrite->setChecked(burning.ejectAfterWrite);
  m_ejectBeforeVerify->setChecked(burning.ejectBeforeVerify);
  m_verify->setChecked(burning.verifyAfterWrite);
  // Set by hand because toggled is emitted only on a change and is connected further down: with
  // the verification stored as off, the box starts unchecked, no signal comes, and the eject
  // option would stay enabled.
  m_ejectBeforeVerify->setEnabled(burning.verifyAfterWrite);
  m_testMode->setChecked(DataCdSettings().testWrite);
  const TFileName iso = DataCdSettings().isoFileName;
  m_isoFileName->SetupForSaving(TFileNameFilterSet(Tr("{iso}ISO Image (*.iso)|*.iso")),
                                QStringLiteral("isoFile"), iso.GetPath());
  m_isoFileName->SetFileName(iso.qString());

  connect(m_verify, &QCheckBox::toggled, m_ejectBeforeVerify, &QWidget::setEnabled);
  SetRecorderPages(m_stack, m_speedCombo);
  // Started from this constructor and after the widgets are filled: virtual calls reach this
  // class's SpeedSetting and UpdateForEntry only once the base part is built, and UpdateForEntry
  // needs m_stack.
  StartDeviceList();
  adjustSize();
}

// isHidden tells only what setVisible set on the box itself, not whether its page is showing. The
// answer can therefore be true with an ISO image chosen, which is why WriteDataDisc also requires
// a recorder.
bool TWriteDataCdDialog::CdExtraChecked() const
{
  // Asked once the dialog has closed, when no child of it is visible.
  return !m_cdExtra->isHidden() && m_cdExtra->isChecked();
}

QString TWriteDataCdDialog::IsoImageName(const QString& typed)
{
  // Trimming comes first, so a name of blanks only becomes empty and gets no extension; the
  // callers then see it as no name.
  TFileName name(QDir::fromNativeSeparators(typed.trimmed()));
  if (!name.IsEmpty())
    name.SetExtension(QStringLiteral("iso"));
  return name.qString();
}

// Handing out a reference lets the caller store into the data disc settings directly;
// WriteDataDisc reads the same field once the dialog is closed.
int& TWriteDataCdDialog::SpeedSetting()
{
  return DataCdSettings().writeSpeed;
}

void TWriteDataCdDialog::UpdateForEntry(const TCdrEntry& entry)
{
  const bool recorder = entry.Kind() == ECdrKind::kRecorder;
  m_erase->setEnabled(recorder || entry.Kind() == ECdrKind::kIsoImage);
  // Every kind other than a recorder lands on the ISO page, but Erase is enabled there only for
  // the ISO image itself.
  m_stack->setCurrentIndex(recorder ? 0 : 1);
  m_eject->setEnabled(recorder);
  m_info->setEnabled(recorder);
}

void TWriteDataCdDialog::EraseMedium(const TCdrEntry& entry)
{
  if (entry.Kind() == ECdrKind::kRecorder) {
    EraseRecorderDisc(entry);
    return;
  }
  if (entry.Kind() != ECdrKind::kIsoImage)
    return;
  const QString name = IsoImageName(m_isoFileName->GetFileName());
  // An empty name, a missing file or a folder ends here silently, before any question is asked.
  if (name.isEmpty() || !QFileInfo(name).isFile())
    return;
  // The order of the two conditions matters: the file is removed only after OK, and the message
  // appears only if that removal failed.
  if (OkCancel(Tr("The ISO file is going to be erased."), {}, false) && !QFile::remove(name))
    StopMessage(Tr("The ISO file “%1” cannot be erased.").arg(QDir::toNativeSeparators(name)));
}

// Each refusal puts the focus back on the name field, as the caller leaves the dialog open for
// another try.
bool TWriteDataCdDialog::AcceptIsoImageName()
{
  const QString name = IsoImageName(m_isoFileName->GetFileName());
  const auto refuse = [this](const QString& text) {
    StopMessage(text);
    m_isoFileName->LineEdit()->setFocus();
    return false;
  };
  if (name.isEmpty() || !TFileName(name).HasGoodFormat() || QFileInfo(name).isDir())
    return refuse(Tr("The ISO file name is not valid."));
  // Stored before the question below, so the name stays in the settings even if the user declines
  // to replace the file. The field then shows the name with its extension, the one the question is
  // about.
  DataCdSettings().isoFileName = TFileName(name);
  m_isoFileName->SetFileName(name);
  if (QFileInfo::exists(name)) {
    // The earlier image is replaced only once the new one is whole.
    if (!OkCancel(Tr("The ISO image file already exists. It will be erased if you continue."), {}, false)) {
      m_isoFileName->LineEdit()->setFocus();
      return false;
    }
    return true;
  }
  // Reached only when no such file exists. mkpath also succeeds for a folder that is already
  // there, so only a real failure to create it is refused.
  if (!QDir().mkpath(QFileInfo(name).absolutePath()))
    return refuse(Tr("The folder for the ISO image cannot be created."));
  return true;
}

// QDialog's accept and reject both call this, so it is the one place where the choices are taken
// and the polling stops.
void TWriteDataCdDialog::done(int result)
{
  if (result == QDialog::Accepted) {
    TCdBurningSettings& burning = CdBurningSettings();
    burning.ejectAfterWrite = m_ejectAfterWrite->isChecked();
    burning.ejectBeforeVerify = m_ejectBeforeVerify->isChecked();
    burning.verifyAfterWrite = m_verify->isChecked();
    const TCdrEntry* entry = SelectedEntry();
    // Returning without TDialog::done keeps the dialog open and the polling running. The three
    // burning settings above are stored by then; speed and test mode are not.
    if (entry && entry->Kind() == ECdrKind::kIsoImage && !AcceptIsoImageName())
      return;
    if (entry) {
      TakeSpeed();
      DataCdSettings().testWrite = m_testMode->isChecked();
    }
    // OK with no drive selected closes as Rejected, so WriteDataDisc ends without starting a task.
    result = entry ? QDialog::Accepted : QDialog::Rejected;
  }
  StopPolling();
  TDialog::done(result);
}
