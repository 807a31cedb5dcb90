#pragma once
// What the dialogs that write to a recorder share: the device row (the
// recorder list, refresh, tray, information and erase buttons), the table
// of recorders behind it, the speed menu that follows the chosen drive, and
// the poll of the drive state while the dialog is open. Each dialog adds
// its options and says what the chosen recorder enables. Main thread.
#include "engine/cd/device/CdRecords.h"
#include "gui/appkit/TDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QStackedWidget;
class QToolButton;

class TCdRecorderDialog : public TDialog
{
  Q_OBJECT
public:
  ~TCdRecorderDialog() override;

  // The chosen recorder; none when no recorder is listed.
  const TCdrEntry* SelectedEntry() const;
  const TCdrInfo& DriveInfo() const { return m_driveInfo; }
  const std::array<TCdrEntry, kCdrTableSize>& Table() const { return m_table; }

  QComboBox* DeviceCombo() const { return m_deviceCombo; }
  QComboBox* SpeedCombo() const { return m_speedCombo; }
  QStackedWidget* Stack() const { return m_stack; }
  QToolButton* EraseButton() const { return m_erase; }
  QToolButton* EjectButton() const { return m_eject; }

  // One poll of the drive state (the timer's work).
  void PollDrive();

public slots:
  void _NoReadCdrDevice();
  void _Device(int index);
  void _DeviceInfo();
  void _Refresh();
  void _Erase();
  void _Eject();

protected:
  // Texts are translated in `context`; the recorders listed are those of
  // the use type (an ECdUseType).
  TCdRecorderDialog(QWidget* parent, const char* context, int useType);

  // The device row; the combo box at least `comboWidth` wide, its help
  // with the note after its first sentence.
  QHBoxLayout* MakeDeviceRow(int comboWidth, const QString& comboNote = QString());
  // The page stack and its speed menu, made by the dialog.
  void SetRecorderPages(QStackedWidget* stack, QComboBox* speedCombo);
  // Lists the recorders and shows the chosen one; the poll starts.
  void StartDeviceList();
  void StopPolling() { m_polling = false; }
  void UpdateControls();
  void TakeSpeed();
  // Erases the disc in the recorder, the poll held meanwhile; a refusal
  // has been shown.
  void EraseRecorderDisc(const TCdrEntry& entry);
  QString Tr(const char* text) const;
  QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text, const QString& help) const;

  // The stored speed of this kind of disc.
  virtual int& SpeedSetting() = 0;
  // What the recorder, whose drive was just asked, enables.
  virtual void UpdateForEntry(const TCdrEntry& entry) = 0;
  virtual void EraseMedium(const TCdrEntry& entry) = 0;

  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;

  QComboBox* m_deviceCombo = nullptr;
  QToolButton* m_refresh = nullptr;
  QToolButton* m_eject = nullptr;
  QToolButton* m_info = nullptr;
  QToolButton* m_erase = nullptr;
  QStackedWidget* m_stack = nullptr;
  QComboBox* m_speedCombo = nullptr;

private:
  void FillDevices();

  const char* m_context;
  int m_useType;
  int m_selected = -1;
  TCdrInfo m_driveInfo{};
  std::array<TCdrEntry, kCdrTableSize> m_table{};
  int m_lastDriveState = 10;
  int m_timer = 0;
  bool m_polling = true;
  bool m_noDrive = false;
};
