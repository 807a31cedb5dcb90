#pragma once

#include "gui/appkit/TDialog.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class TControllableParameter;
class TDialogAdapter;
class TMidiControlDevice;
class TMidiControlEditor;
class TRemoteBindingModel;
class TRemoteControlManager;
struct TMidiDeviceEntry;

// The page on which the user sets up the MIDI remote-control device: the
// input and output ports it listens and answers on, whether it is active,
// the name of its map and the tree of the controllable parameters with the
// controls bound to them, the map's tools (edit mode, save, undo, reset,
// import, export), the editor of the selected parameter's control, and the
// AI knob's two options. It edits the entry
// "midiControlDevice1"; the device behind it belongs to the manager, which
// the page asks for it every time (a port change may replace it).
class TRemoteControlDevicesDialog : public TDialog
{
  Q_OBJECT
public:
  TRemoteControlDevicesDialog(QWidget* parent, bool embedded, TRemoteControlManager* manager);

  void done(int result) override;

public slots:
  void _OnlyShowAssignments(bool on);
  void _OnSelectedParameter();
  void _Edit(bool on);
  void _Activate(bool on);
  void _Export();
  void _Import();
  void _NewSelectedInputPort();
  void _NewSelectedOutputPort();
  void _TextEdited();
  void _SaveEditedDevice();
  void _UndoEditedDevice();
  void _ResetDevice();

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
  void RemoveDevice(TMidiControlDevice* device);
  void UpdateDeviceEnabling();
  void SetMapModified(bool modified);
  void LockForControlEdit(bool locked);
  TControllableParameter* SelectedParameter() const;
  QString ChooseMapFile(bool save);
  QWidget* MapTools();

  TRemoteControlManager* m_manager;
  QCheckBox* m_active = nullptr;
  QLabel* m_labInPort = nullptr;
  QComboBox* m_midiIn = nullptr;
  QLabel* m_labOutPort = nullptr;
  QComboBox* m_midiOut = nullptr;
  QWidget* m_editBar = nullptr;
  QPushButton* m_editButton = nullptr;
  QLabel* m_labModifMap = nullptr;
  QPushButton* m_saveDevice = nullptr;
  QPushButton* m_undoDevice = nullptr;
  QToolButton* m_resetDevice = nullptr;
  QToolButton* m_import = nullptr;
  QToolButton* m_export = nullptr;
  QWidget* m_controlMap = nullptr;
  QLabel* m_labName = nullptr;
  QLineEdit* m_name = nullptr;
  QCheckBox* m_onlyShowAssignments = nullptr;
  QToolButton* m_expandAll = nullptr;
  QToolButton* m_collapseAll = nullptr;
  TRemoteBindingModel* m_model = nullptr;
  QTreeView* m_treeView = nullptr;
  TMidiControlEditor* m_paramControls = nullptr;
  QCheckBox* m_emulateMouseWheel = nullptr;
  QCheckBox* m_editNumFields = nullptr;
};

// The Preferences page's remote-devices entry: the dialog embedded under
// the parent, edits kept when the page closes.
TDialogAdapter* CreateRemoteDevicesPage(QWidget* parent);
