#pragma once

#include "gui/appkit/TDialog.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class TDialogAdapter;
class TMidiControlDevice;
class TRemoteControlManager;
struct TMidiDeviceEntry;

// The page on which the user sets up the MIDI remote-control device: the
// input and output ports it listens and answers on, whether it is active,
// the name of its map and the tree of the controllable parameters with the
// controls bound to them, and the AI knob's two options. It edits the entry
// "midiControlDevice1"; the device behind it belongs to the manager, which
// the page asks for it every time (a port change may replace it).
class TRemoteControlDevicesDialog : public TDialog
{
  Q_OBJECT
public:
  TRemoteControlDevicesDialog(QWidget* parent, bool embedded, TRemoteControlManager* manager);

  void done(int result) override;

public slots:
  void _Activate(bool on);
  void _NewSelectedInputPort();
  void _NewSelectedOutputPort();
  void _TextEdited();
  void _OnlyShowAssignments(bool on);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void SaveData() override;

private:
  friend class RemoteDevicesDialogTest;

  TMidiDeviceEntry* Entry() const;
  TMidiControlDevice* Device() const;
  void LoadDevice();
  void ApplyDeviceEntry();
  void ShowDevice(TMidiControlDevice* device);
  void FillTree(TMidiControlDevice* device);
  void UpdateDeviceEnabling();

  TRemoteControlManager* m_manager;
  QCheckBox* m_active = nullptr;
  QLabel* m_labInPort = nullptr;
  QComboBox* m_midiIn = nullptr;
  QLabel* m_labOutPort = nullptr;
  QComboBox* m_midiOut = nullptr;
  QWidget* m_controlMap = nullptr;
  QLineEdit* m_name = nullptr;
  QCheckBox* m_onlyShowAssignments = nullptr;
  QTreeWidget* m_treeView = nullptr;
  QCheckBox* m_emulateMouseWheel = nullptr;
  QCheckBox* m_editNumFields = nullptr;
};

// The Preferences page's remote-devices entry: the dialog embedded under
// the parent, edits kept when the page closes.
TDialogAdapter* CreateRemoteDevicesPage(QWidget* parent);
