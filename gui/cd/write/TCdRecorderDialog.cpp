/*
 * Keeps the recorder list, the speed menu and the buttons of a disc writing dialog in step with
 * the drive. A derived dialog builds its row with MakeDeviceRow, hands over its pages with
 * SetRecorderPages and then calls StartDeviceList, in this order, because the last step uses the
 * widgets of the first two. From then on a new choice, a refresh or a changed drive state ends in
 * UpdateControls, which asks the drive, refills the speed menu and lets the derived dialog adapt
 * through UpdateForEntry. The chosen recorder is held as an index into m_table.
 */
#include "gui/cd/write/TCdRecorderDialog.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/cd/device/CdDeviceCombos.h"
#include "gui/cd/device/CdToolButtons.h"
#include "gui/cd/device/CdWriteChecks.h"
#include "gui/cd/device/FormObjectNames.h"
#include "gui/cd/device/TCdrInfoDialog.h"
#include "gui/cd/device/TEraseCdDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QToolButton>

namespace {

// Texts shared by the recorder dialogs are in the context "Cd"; Tr looks in the context of the
// derived dialog instead.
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

} // namespace

// Only the pointer to the context is kept, so the string must outlive the dialog; a literal does.
// No widgets are made here.
TCdRecorderDialog::TCdRecorderDialog(QWidget* parent, const char* context, int useType)
    : TDialog(parent), m_context(context), m_useType(useType)
{
}

TCdRecorderDialog::~TCdRecorderDialog()
{
  if (m_timer)
    killTimer(m_timer);
}

QString TCdRecorderDialog::Tr(const char* text) const
{
  return QCoreApplication::translate(m_context, text);
}

QCheckBox* TCdRecorderDialog::CheckBox(QWidget* parent, const char* name, const QString& text,
                                       const QString& help) const
{
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setWhatsThis(help);
  return box;
}

// Creates the widgets without connecting them; StartDeviceList does that. The note is joined with
// a blank only when there is one, and the Mac paragraph follows it.
QHBoxLayout* TCdRecorderDialog::MakeDeviceRow(int comboWidth, const QString& comboNote)
{
  auto* row = new QHBoxLayout;
  auto* label = Named(new QLabel(Tr("Device"), this), "m_2000");
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_deviceCombo = Named(new QComboBox(this), "m_deviceCombo");
  m_deviceCombo->setMinimumWidth(comboWidth);
  m_deviceCombo->setWhatsThis(TrCd("Use this pop-up menu to select the disc burner you want to use.") +
                              (comboNote.isEmpty() ? QString() : QStringLiteral(" ") + comboNote) +
                              MacNote());
  label->setBuddy(m_deviceCombo);
  m_refresh = MakeCdToolButton(
      this, "m_refresh", "refresh 16", QStyle::SP_BrowserReload,
      TrCd("When this dialog opens, $APP_NAME$ searches for connected optical disc devices. "
           "Clicking this button causes a new scan.\n\nThis is useful after you insert a new "
           "blank media, for $APP_NAME$ to update the speed menu.") +
          MacNote());
  m_refresh->setToolTip(Tr("Update the Device List"));
  m_eject = MakeCdToolButton(this, "m_eject", "cd_eject 16", QStyle::SP_ArrowUp,
                             Tr("Click here to eject the optical medium present in the selected drive."));
  m_eject->setToolTip(Tr("Eject Optical Medium"));
  m_info = MakeCdToolButton(this, "m_cdrInfo", "info 16", QStyle::SP_MessageBoxInformation,
                            Tr("Displays information about the selected device."));
  m_info->setToolTip(Tr("Device Information"));
  m_erase =
      MakeCdToolButton(this, "m_erase", "delete 16", QStyle::SP_TrashIcon,
                       TrCd("Click here to erase the optical disc present in the drive (provided it is a "
                            "rewritable media)."));
  m_erase->setToolTip(Tr("Erase Medium"));
  row->addWidget(label);
  row->addWidget(m_deviceCombo, 1);
  for (QToolButton* button : {m_refresh, m_eject, m_info, m_erase})
    row->addWidget(button);
  return row;
}

void TCdRecorderDialog::SetRecorderPages(QStackedWidget* stack, QComboBox* speedCombo)
{
  m_stack = stack;
  m_speedCombo = speedCombo;
}

// Not part of the constructor, because UpdateControls calls the pure virtual SpeedSetting and
// UpdateForEntry, which exist only once the derived dialog is built. The signals are connected
// before the list is filled, so a SignalNoReadCdrDevice raised during the fill is noted for
// showEvent.
void TCdRecorderDialog::StartDeviceList()
{
  connect(&TAppSignals::Instance(), &TAppSignals::SignalNoReadCdrDevice, this,
          &TCdRecorderDialog::_NoReadCdrDevice);
  connect(m_deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &TCdRecorderDialog::_Device);
  connect(m_info, &QToolButton::clicked, this, &TCdRecorderDialog::_DeviceInfo);
  connect(m_refresh, &QToolButton::clicked, this, &TCdRecorderDialog::_Refresh);
  connect(m_eject, &QToolButton::clicked, this, &TCdRecorderDialog::_Eject);
  connect(m_erase, &QToolButton::clicked, this, &TCdRecorderDialog::_Erase);
  FillDevices();
  UpdateControls();
  m_timer = startTimer(500, Qt::CoarseTimer);
}

// The pointer leads into m_table, which FillDevices overwrites. Fetch it again after a refresh
// instead of keeping it.
const TCdrEntry* TCdRecorderDialog::SelectedEntry() const
{
  return m_selected >= 0 && m_selected < kCdrTableSize ? &m_table[size_t(m_selected)] : nullptr;
}

void TCdRecorderDialog::FillDevices()
{
  // Emptied first, so that a recorder which has gone leaves no entry behind.
  m_table.fill(TCdrEntry{});
  m_selected = FillDeviceCombo(m_table.data(), m_deviceCombo, m_useType);
}

void TCdRecorderDialog::TakeSpeed()
{
  // An empty menu has no data and would store 0, losing the speed chosen earlier.
  if (m_speedCombo->count() > 0)
    SpeedSetting() = m_speedCombo->currentData().toInt();
}

void TCdRecorderDialog::UpdateControls()
{
  const TCdrEntry* entry = SelectedEntry();
  // Without a recorder neither the speed menu nor UpdateForEntry is reached. With one, only the
  // pages are enabled here; the eject and erase buttons are left to UpdateForEntry.
  if (!entry) {
    m_eject->setEnabled(false);
    m_erase->setEnabled(false);
    m_stack->setEnabled(false);
    return;
  }
  m_stack->setEnabled(true);
  int noDisc = 0;
  {
    TScopedWaitCursor wait;
    // An entry that brings its own interface is asked through it, the others through the common
    // callbacks. Where getDriveInfo is not offered, the drive counts as having no disc and the
    // information stays blank.
    const TCdKitCallbacks* table = entry->hostInterface ? entry->hostInterface : &CdKitCallbacks();
    m_driveInfo = TCdrInfo{};
    noDisc = table->getDriveInfo ? table->getDriveInfo(*entry, m_driveInfo) : 1;
  }
  // The choice must be saved before the refill, which replaces the items and is given the saved
  // speed.
  TakeSpeed();
  FillWriteSpeedCombo(m_speedCombo, m_driveInfo, noDisc != 0, SpeedSetting(), 1);
  UpdateForEntry(*entry);
}

void TCdRecorderDialog::_Device(int index)
{
  // The table slot is in the item data and need not equal the row. Index -1, as from a cleared
  // combo box, ends here with the old selection kept.
  const int value = index >= 0 ? m_deviceCombo->itemData(index).toInt() : -1;
  if (value < 0 || value >= kCdrTableSize)
    return;
  m_selected = value;
  RememberedCdDeviceId(m_useType) = ComputeCdDeviceId(m_table[size_t(value)]);
  TakeSpeed();
  UpdateControls();
}

void TCdRecorderDialog::_Refresh()
{
  FillDevices();
  UpdateControls();
}

void TCdRecorderDialog::_DeviceInfo()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ShowDeviceInfo(this, *entry);
}

void TCdRecorderDialog::_Erase()
{
  if (const TCdrEntry* entry = SelectedEntry())
    EraseMedium(*entry);
}

void TCdRecorderDialog::EraseRecorderDisc(const TCdrEntry& entry)
{
  // The entry usually lies in m_table. A poll during the erase could refill that table under it,
  // besides asking a drive that is busy.
  m_polling = false;
  // A refused erase has been shown; the dialog polls the disc again either way.
  (void)OkElseShown(EraseDisc(this, entry));
  m_polling = true;
}

void TCdRecorderDialog::_Eject()
{
  if (const TCdrEntry* entry = SelectedEntry())
    ToggleDriveTray(*entry, true);
}

void TCdRecorderDialog::_NoReadCdrDevice()
{
  // Only noted here, as the dialog may not be on the screen yet; showEvent passes it on.
  m_noDrive = true;
}

void TCdRecorderDialog::showEvent(QShowEvent* event)
{
  TDialog::showEvent(event);
  if (m_noDrive) {
    m_noDrive = false;
    // Queued, so that the application's slot runs once the event loop is reached again and not
    // inside the show event. The flag is cleared first, so one signal gives one call.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "_NoReadCdrDevice", Qt::QueuedConnection);
  }
}

void TCdRecorderDialog::PollDrive()
{
  // The flag is tested first: while polling is held, the drive is not asked at all.
  if (!m_polling || !DriveStateChanged(SelectedEntry(), m_lastDriveState))
    return;
  FillDevices();
  UpdateControls();
}

void TCdRecorderDialog::timerEvent(QTimerEvent* event)
{
  // Timers other than the poll's belong to the base class and must still reach it.
  if (event->timerId() == m_timer)
    PollDrive();
  else
    TDialog::timerEvent(event);
}
