#include "gui/cd/write/TWriteDataCdDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/cd/device/CdDeviceCombos.h"
#include "gui/cd/device/CdToolButtons.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/cd/device/TCdrInfoDialog.h"
#include "gui/cd/device/TEraseCdDialog.h"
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

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("WriteDataCd", text);
}

QString TrCd(const char* text)
{
  return QCoreApplication::translate("Cd", text);
}

QString MacNote()
{
  return QStringLiteral("\n\n") +
         TrCd("$INFO$ On the Mac, you should open $APP_NAME$ without a media in the drive. Otherwise, the "
              "drive is under the control of the operating system, and it will not be available for "
              "$APP_NAME$.");
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, const QString& help)
{
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setWhatsThis(help);
  return box;
}

} // namespace

TWriteDataCdDialog::TWriteDataCdDialog(QWidget* parent, int useType, bool cdExtraAllowed)
    : TDialog(parent), m_useType(useType)
{
  setObjectName(QStringLiteral("WriteDataCd"));
  setWindowTitle(Tr("Write Data CD/DVD"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* deviceRow = new QHBoxLayout;
  auto* deviceLabel = Named(new QLabel(Tr("Device"), this), "m_2000");
  deviceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_deviceCombo = Named(new QComboBox(this), "m_deviceCombo");
  m_deviceCombo->setMinimumWidth(220);
  m_deviceCombo->setWhatsThis(
      TrCd("Use this pop-up menu to select the disc burner you want to use.") + QStringLiteral(" ") +
      Tr("You also have the option to select <b>ISO Image</b>, to write a file on the hard drive. This file "
         "will be a byte-for-byte copy of a future optical media.") +
      MacNote());
  deviceLabel->setBuddy(m_deviceCombo);
  m_refresh = MakeCdToolButton(
      this, "m_refresh", "refresh 16", QStyle::SP_BrowserReload,
      TrCd("When this dialog opens, $APP_NAME$ searches for connected optical disc devices. "
           "Clicking this button causes a new scan.\n\nThis is useful after you insert a new "
           "blank media, for $APP_NAME$ to update the speed menu.") +
          MacNote());
  m_eject = MakeCdToolButton(this, "m_eject", "cd_eject 16", QStyle::SP_ArrowUp,
                             Tr("Click here to eject the optical medium present in the selected drive."));
  m_info = MakeCdToolButton(this, "m_cdrInfo", "info 16", QStyle::SP_MessageBoxInformation,
                            Tr("Displays information about the selected device."));
  m_erase =
      MakeCdToolButton(this, "m_erase", "delete 16", QStyle::SP_TrashIcon,
                       TrCd("Click here to erase the optical disc present in the drive (provided it is a "
                            "rewritable media)."));
  deviceRow->addWidget(deviceLabel);
  deviceRow->addWidget(m_deviceCombo, 1);
  for (QToolButton* button : {m_refresh, m_eject, m_info, m_erase})
    deviceRow->addWidget(button);
  layout->addLayout(deviceRow);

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
  m_cdExtra->setVisible(cdExtraAllowed);

  const TCdBurningSettings& burning = CdBurningSettings();
  m_ejectAfterWrite->setChecked(burning.ejectAfterWrite);
  m_ejectBeforeVerify->setChecked(burning.ejectBeforeVerify);
  m_verify->setChecked(burning.verifyAfterWrite);
  m_ejectBeforeVerify->setEnabled(burning.verifyAfterWrite);
  m_testMode->setChecked(DataCdSettings().testWrite);
  const TFileName iso = DataCdSettings().isoFileName;
  m_isoFileName->SetupForSaving(TFileNameFilterSet(Tr("{iso}ISO Image (*.iso)|*.iso")),
                                QStringLiteral("isoFile"), iso.GetPath());
  m_isoFileName->SetFileName(iso.qString());

  connect(m_verify, &QCheckBox::toggled, m_ejectBeforeVerify, &QWidget::setEnabled);
  connect(&TAppSignals::Instance(), &TAppSignals::SignalNoReadCdrDevice, this,
          &TWriteDataCdDialog::_NoReadCdrDevice);
  connect(m_deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &TWriteDataCdDialog::_Device);
  connect(m_info, &QToolButton::clicked, this, &TWriteDataCdDialog::_DeviceInfo);
  connect(m_refresh, &QToolButton::clicked, this, &TWriteDataCdDialog::_Refresh);
  connect(m_eject, &QToolButton::clicked, this, &TWriteDataCdDialog::_Eject);
  connect(m_erase, &QToolButton::clicked, this, &TWriteDataCdDialog::_Erase);
  FillDevices();
  UpdateDeviceControls();
  m_timer = startTimer(500, Qt::CoarseTimer);
  adjustSize();
}

TWriteDataCdDialog::~TWriteDataCdDialog()
{
  if (m_timer)
    killTimer(m_timer);
}

const TCdrEntry* TWriteDataCdDialog::SelectedEntry() const
{
  return m_selected >= 0 && m_selected < kCdrTableSize ? &m_table[size_t(m_selected)] : nullptr;
}

bool TWriteDataCdDialog::CdExtraChecked() const
{
  return m_cdExtra->isVisible() && m_cdExtra->isChecked();
}

QString TWriteDataCdDialog::IsoImageName(const QString& typed)
{
  TFileName name(QDir::fromNativeSeparators(typed.trimmed()));
  if (!name.IsEmpty())
    name.SetExtension(QStringLiteral("iso"));
  return name.qString();
}

void TWriteDataCdDialog::FillDevices()
{
  m_table.fill(TCdrEntry{});
  m_selected = FillDeviceCombo(m_table.data(), m_deviceCombo, m_useType);
}

void TWriteDataCdDialog::TakeSpeed()
{
  if (m_speedCombo->count() > 0)
    DataCdSettings().writeSpeed = m_speedCombo->currentData().toInt();
}

void TWriteDataCdDialog::UpdateDeviceControls()
{
  const TCdrEntry* entry = SelectedEntry();
  if (!entry) {
    m_eject->setEnabled(false);
    m_erase->setEnabled(false);
    m_stack->setEnabled(false);
    return;
  }
  m_stack->setEnabled(true);
  const bool recorder = entry->Kind() == ECdrKind::kRecorder;
  m_erase->setEnabled(recorder || entry->Kind() == ECdrKind::kIsoImage);
  int noDisc = 0;
  {
    TScopedWaitCursor wait;
    const TCdKitCallbacks* table = entry->hostInterface ? entry->hostInterface : &CdKitCallbacks();
    m_driveInfo = TCdrInfo{};
    noDisc = table->getDriveInfo ? table->getDriveInfo(*entry, m_driveInfo) : 1;
  }
  TakeSpeed();
  FillWriteSpeedCombo(m_speedCombo, m_driveInfo, noDisc != 0, DataCdSettings().writeSpeed, 1);
  m_stack->setCurrentIndex(recorder ? 0 : 1);
  m_eject->setEnabled(recorder);
  m_info->setEnabled(recorder);
}

void TWriteDataCdDialog::_Device(int index)
{
  const int value = index >= 0 ? m_deviceCombo->itemData(index).toInt() : -1;
  if (value < 0 || value >= kCdrTableSize)
    return;
  m_selected = value;
  RememberedCdDeviceId(m_useType) = ComputeCdDeviceId(m_table[size_t(value)]);
  TakeSpeed();
  UpdateDeviceControls();
}

void TWriteDataCdDialog::_Refresh()
{
  FillDevices();
  UpdateDeviceControls();
}

void TWriteDataCdDialog::_DeviceInfo()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ShowDeviceInfo(this, *entry);
}

void TWriteDataCdDialog::_Erase()
{
  const TCdrEntry* entry = SelectedEntry();
  if (!entry)
    return;
  if (entry->Kind() == ECdrKind::kRecorder) {
    m_polling = false;
    // A refused erase has been shown; polling goes on either way.
    (void)OkElseShown(EraseDisc(this, *entry));
    m_polling = true;
    return;
  }
  if (entry->Kind() != ECdrKind::kIsoImage)
    return;
  const QString name = IsoImageName(m_isoFileName->GetFileName());
  if (name.isEmpty() || !QFileInfo(name).isFile())
    return;
  if (OkCancel(Tr("The ISO file is going to be erased."), {}, false) && !QFile::remove(name))
    StopMessage(Tr("The ISO file “%1” cannot be erased.").arg(QDir::toNativeSeparators(name)));
}

void TWriteDataCdDialog::_Eject()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ToggleDriveTray(*entry, true);
}

void TWriteDataCdDialog::_NoReadCdrDevice()
{
  m_noDrive = true;
}

void TWriteDataCdDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  if (m_noDrive) {
    m_noDrive = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), "_NoReadCdrDevice", Qt::QueuedConnection);
  }
}

void TWriteDataCdDialog::PollDrive()
{
  if (!m_polling || !DriveStateChanged(SelectedEntry(), m_lastDriveState))
    return;
  FillDevices();
  UpdateDeviceControls();
}

void TWriteDataCdDialog::timerEvent(QTimerEvent* event)
{
  if (event->timerId() == m_timer)
    PollDrive();
  else
    TDialog::timerEvent(event);
}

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
  if (!QDir().mkpath(QFileInfo(name).absolutePath()))
    return refuse(Tr("The folder for the ISO image cannot be created."));
  return true;
}

void TWriteDataCdDialog::done(int result)
{
  if (result == QDialog::Accepted) {
    TCdBurningSettings& burning = CdBurningSettings();
    burning.ejectAfterWrite = m_ejectAfterWrite->isChecked();
    burning.ejectBeforeVerify = m_ejectBeforeVerify->isChecked();
    burning.verifyAfterWrite = m_verify->isChecked();
    const TCdrEntry* entry = SelectedEntry();
    if (entry && entry->Kind() == ECdrKind::kIsoImage && !AcceptIsoImageName())
      return;
    if (entry) {
      TakeSpeed();
      DataCdSettings().testWrite = m_testMode->isChecked();
    }
    result = entry ? QDialog::Accepted : QDialog::Rejected;
  }
  m_polling = false;
  TDialog::done(result);
}
