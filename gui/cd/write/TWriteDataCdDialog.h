#pragma once
// Where a data disc project goes: a recorder with its speed and options,
// or the ISO image pseudo-recorder with the image file's name. The recorder
// list and speed menu follow the chosen drive (polled while the dialog is
// open); the tray can be opened, the drive's information shown and a
// rewritable disc or the image file erased. OK checks the image file's
// name, its folder and an earlier file of that name. It only collects the
// choices. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "gui/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class QToolButton;
class TFileNameControl;

class TWriteDataCdDialog : public TDialog
{
  Q_OBJECT
public:
  TWriteDataCdDialog(QWidget* parent, int useType, bool cdExtraAllowed);
  ~TWriteDataCdDialog() override;

  const std::array<TCdrEntry, kCdrTableSize>& Table() const { return m_table; }
  const TCdrEntry* SelectedEntry() const;
  const TCdrInfo& DriveInfo() const { return m_driveInfo; }
  bool CdExtraChecked() const;

  QComboBox* DeviceCombo() const { return m_deviceCombo; }
  QComboBox* SpeedCombo() const { return m_speedCombo; }
  QStackedWidget* Stack() const { return m_stack; }
  TFileNameControl* IsoFileName() const { return m_isoFileName; }

  // One poll of the drive state (the timer's work).
  void PollDrive();
  // The ISO image's name as it is checked and stored: with the extension
  // "iso" when it is not empty.
  static QString IsoImageName(const QString& typed);

public slots:
  void _NoReadCdrDevice();
  void _Device(int index);
  void _DeviceInfo();
  void _Refresh();
  void _Erase();
  void _Eject();

protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

private:
  void FillDevices();
  void UpdateDeviceControls();
  void TakeSpeed();
  // For OK with the ISO image: false keeps the dialog open (told).
  bool AcceptIsoImageName();

  int m_useType;
  int m_selected = -1;
  TCdrInfo m_driveInfo{};
  std::array<TCdrEntry, kCdrTableSize> m_table{};
  int m_lastDriveState = 10;
  int m_timer = 0;
  bool m_polling = true;
  bool m_noDrive = false;

  QComboBox* m_deviceCombo;
  QToolButton* m_refresh;
  QToolButton* m_eject;
  QToolButton* m_info;
  QToolButton* m_erase;
  QStackedWidget* m_stack;
  QComboBox* m_speedCombo;
  QCheckBox* m_testMode;
  QCheckBox* m_cdExtra;
  QCheckBox* m_verify;
  QCheckBox* m_ejectBeforeVerify;
  QCheckBox* m_ejectAfterWrite;
  TFileNameControl* m_isoFileName;
};
