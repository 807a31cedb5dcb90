#pragma once
// The first step of writing an audio CD: the recorder, its speed for the
// loaded disc, the number of copies and the options; the recorder list can
// be refreshed, the tray opened, the drive's information shown and a
// rewritable disc erased. Inserting or removing a disc while it is open
// refreshes the speeds. It only collects the choices. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "gui/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class QToolButton;
class TDecimalNumberEditControl;
class TMontage;

class TWriteCdAudioDialog : public TDialog
{
  Q_OBJECT
public:
  TWriteCdAudioDialog(QWidget* parent, const TMontage* montage);
  ~TWriteCdAudioDialog() override;

  // The chosen recorder; none when no recorder is listed.
  const TCdrEntry* SelectedEntry() const;
  const TCdrInfo& DriveInfo() const { return m_driveInfo; }
  int Copies() const;
  int ChosenSpeed() const;

  QComboBox* DeviceCombo() const { return m_deviceCombo; }
  QComboBox* SpeedCombo() const { return m_speedCombo; }
  TDecimalNumberEditControl* NumCopies() const { return m_numCopies; }
  QCheckBox* TestMode() const { return m_testMode; }
  QCheckBox* RenderFirst() const { return m_renderFirst; }
  QCheckBox* CdExtra() const { return m_cdExtra; }
  QCheckBox* EjectAfterWrite() const { return m_ejectAfterWrite; }
  QCheckBox* BypassMasterSection() const { return m_bypassMasterSection; }
  QToolButton* EraseButton() const { return m_erase; }
  QToolButton* EjectButton() const { return m_eject; }

  // One poll of the drive state (the timer's work).
  void PollDrive();

public slots:
  void _NoReadCdrDevice();
  void _NumCopies(double value);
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
  void UpdateControls();
  void TakeSpeed();

  int m_selected = -1;
  TCdrInfo m_driveInfo{};
  std::array<TCdrEntry, kCdrTableSize> m_table{};
  const TMontage* m_montage;
  int m_lastDriveState = 10;
  int m_timer = 0;
  bool m_polling = true;
  bool m_noRecorder = false;

  QComboBox* m_deviceCombo;
  QToolButton* m_refresh;
  QToolButton* m_eject;
  QToolButton* m_info;
  QToolButton* m_erase;
  QCheckBox* m_bypassMasterSection;
  QStackedWidget* m_stack;
  QComboBox* m_speedCombo;
  TDecimalNumberEditControl* m_numCopies;
  QCheckBox* m_testMode;
  QCheckBox* m_renderFirst;
  QCheckBox* m_cdExtra;
  QCheckBox* m_ejectAfterWrite;
};
