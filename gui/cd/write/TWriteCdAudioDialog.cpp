#include "gui/cd/write/TWriteCdAudioDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/cd/device/CdDeviceCombos.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/cd/device/TCdrInfoDialog.h"
#include "gui/cd/device/TEraseCdDialog.h"
#include "model/cd/CdBurningSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("WriteCda", text);
}

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

QString MacNote()
{
  return QStringLiteral("\n\n") +
         TrCd("$INFO$ On the Mac, you should open $APP_NAME$ without a media in the drive. Otherwise, the "
              "drive is "
              "under the control of the operating system, and it will not be available for $APP_NAME$.");
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon, const QString& tip,
                        const QString& help)
{
  auto* button = Named(new QToolButton(parent), name);
  button->setAutoRaise(true);
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setToolTip(tip);
  button->setWhatsThis(help);
  return button;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, const QString& help)
{
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setWhatsThis(help);
  return box;
}

} // namespace

TWriteCdAudioDialog::TWriteCdAudioDialog(QWidget* parent, const TMontage* montage)
    : TDialog(parent), m_montage(montage)
{
  setObjectName(QStringLiteral("WriteCda"));
  setWindowTitle(Tr("Write Audio CD"));
  setProperty("HelpTopic", QStringLiteral("write_cda_quenby"));
  auto* layout = new QVBoxLayout(this);
  auto* deviceRow = new QHBoxLayout;
  auto* deviceLabel = new QLabel(Tr("Device"), this);
  m_deviceCombo = Named(new QComboBox(this), "m_deviceCombo");
  m_deviceCombo->setMinimumWidth(260);
  m_deviceCombo->setWhatsThis(TrCd("Use this pop-up menu to select the disc burner you want to use.") +
                              MacNote());
  deviceLabel->setBuddy(m_deviceCombo);
  m_refresh =
      ToolButton(this, "m_refreshCd", ":/icons/refresh 16.png", Tr("Update the Device List"),
                 TrCd("When this dialog opens, $APP_NAME$ searches for connected optical disc devices. "
                      "Clicking this button causes a new scan.\n\nThis is useful after you insert a new "
                      "blank media, for $APP_NAME$ to update the speed menu.") +
                     MacNote());
  m_eject = ToolButton(this, "m_eject", ":/icons/cd_eject 16.png", Tr("Eject Optical Medium"),
                       Tr("Click here to eject the optical medium present in the selected drive."));
  m_info = ToolButton(this, "m_cdrInfo", ":/icons/info 16.png", Tr("Device Information"),
                      Tr("Displays information about the selected device."));
  m_erase = ToolButton(this, "m_erase", ":/icons/delete 16.png", Tr("Erase Medium"),
                       TrCd("Click here to erase the optical disc present in the drive (provided it is a "
                            "rewritable media)."));
  deviceRow->addWidget(deviceLabel);
  deviceRow->addWidget(m_deviceCombo, 1);
  for (QToolButton* button : {m_refresh, m_eject, m_info, m_erase})
    deviceRow->addWidget(button);
  layout->addLayout(deviceRow);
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
  m_testMode->setChecked(settings.lastTestMode == 1);
  m_renderFirst->setChecked(settings.renderFirst);
  m_cdExtra->setChecked(settings.lastCdExtra);
  m_ejectAfterWrite->setChecked(settings.ejectAfterWrite);

  m_timer = startTimer(500, Qt::CoarseTimer);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalNoReadCdrDevice, this,
          &TWriteCdAudioDialog::_NoReadCdrDevice);
  connect(m_numCopies, &TNumericEditControl::SignalValueChanged, this, &TWriteCdAudioDialog::_NumCopies);
  connect(m_deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TWriteCdAudioDialog::_Device);
  connect(m_info, &QToolButton::clicked, this, &TWriteCdAudioDialog::_DeviceInfo);
  connect(m_refresh, &QToolButton::clicked, this, &TWriteCdAudioDialog::_Refresh);
  connect(m_eject, &QToolButton::clicked, this, &TWriteCdAudioDialog::_Eject);
  connect(m_erase, &QToolButton::clicked, this, &TWriteCdAudioDialog::_Erase);
  FillDevices();
  UpdateControls();
  adjustSize();
}

TWriteCdAudioDialog::~TWriteCdAudioDialog()
{
  if (m_timer)
    killTimer(m_timer);
}

const TCdrEntry* TWriteCdAudioDialog::SelectedEntry() const
{
  return m_selected >= 0 && m_selected < kCdrTableSize ? &m_table[size_t(m_selected)] : nullptr;
}

int TWriteCdAudioDialog::Copies() const
{
  return int(m_numCopies->Value());
}

int TWriteCdAudioDialog::ChosenSpeed() const
{
  return m_speedCombo->currentIndex() >= 0 ? m_speedCombo->currentData().toInt() : 0;
}

void TWriteCdAudioDialog::FillDevices()
{
  m_table.fill(TCdrEntry{});
  m_selected = FillDeviceCombo(m_table.data(), m_deviceCombo, int(ECdUseType::kAudioCd));
}

void TWriteCdAudioDialog::TakeSpeed()
{
  if (m_speedCombo->count() > 0)
    CdBurningSettings().lastWriteSpeed = m_speedCombo->currentData().toInt();
}

void TWriteCdAudioDialog::UpdateControls()
{
  const TCdrEntry* entry = SelectedEntry();
  if (!entry) {
    m_eject->setEnabled(false);
    m_erase->setEnabled(false);
    m_stack->setEnabled(false);
    return;
  }
  m_stack->setEnabled(true);
  const bool physical = entry->Kind() == ECdrKind::kRecorder && !IsVirtualDevice(*entry);
  m_erase->setEnabled(physical);
  m_eject->setEnabled(physical);
  int noDisc = 0;
  {
    TScopedWaitCursor wait;
    const TCdKitCallbacks* table = entry->hostInterface ? entry->hostInterface : &CdKitCallbacks();
    m_driveInfo = TCdrInfo{};
    noDisc = table->getDriveInfo ? table->getDriveInfo(*entry, m_driveInfo) : 1;
  }
  TakeSpeed();
  FillWriteSpeedCombo(m_speedCombo, m_driveInfo, noDisc != 0, CdBurningSettings().lastWriteSpeed, 1);
  m_stack->setCurrentIndex(0);
  m_renderFirst->setVisible(m_montage != nullptr);
}

void TWriteCdAudioDialog::_Device(int index)
{
  const int value = index >= 0 ? m_deviceCombo->itemData(index).toInt() : -1;
  if (value < 0 || value >= kCdrTableSize)
    return;
  m_selected = value;
  RememberedCdDeviceId(int(ECdUseType::kAudioCd)) = ComputeCdDeviceId(m_table[size_t(value)]);
  TakeSpeed();
  UpdateControls();
}

void TWriteCdAudioDialog::_Refresh()
{
  FillDevices();
  UpdateControls();
}

void TWriteCdAudioDialog::_DeviceInfo()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ShowDeviceInfo(this, *entry);
}

void TWriteCdAudioDialog::_Erase()
{
  const TCdrEntry* entry = SelectedEntry();
  if (!entry || entry->Kind() != ECdrKind::kRecorder || IsVirtualDevice(*entry))
    return;
  m_polling = false;
  // A refused erase has been shown; the dialog polls the disc again either way.
  (void)OkElseShown(EraseDisc(this, *entry));
  m_polling = true;
}

void TWriteCdAudioDialog::_Eject()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ToggleDriveTray(*entry, true);
}

void TWriteCdAudioDialog::_NumCopies(double value)
{
  if (value > 1) {
    m_renderFirst->setChecked(true);
    m_renderFirst->setEnabled(false);
  } else {
    m_renderFirst->setEnabled(true);
  }
}

void TWriteCdAudioDialog::_NoReadCdrDevice()
{
  m_noRecorder = true;
}

void TWriteCdAudioDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  if (m_noRecorder) {
    m_noRecorder = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), "_NoReadCdrDevice", Qt::QueuedConnection);
  }
}

void TWriteCdAudioDialog::PollDrive()
{
  if (!m_polling || !DriveStateChanged(SelectedEntry(), m_lastDriveState))
    return;
  FillDevices();
  UpdateControls();
}

void TWriteCdAudioDialog::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timer)
    PollDrive();
  else
    TDialog::timerEvent(event);
}

void TWriteCdAudioDialog::done(int result)
{
  m_polling = false;
  TDialog::done(result == QDialog::Accepted && SelectedEntry() ? QDialog::Accepted : QDialog::Rejected);
}
