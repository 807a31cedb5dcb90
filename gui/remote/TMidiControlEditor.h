#pragma once

#include "engine/remote/MidiValueEncodings.h"
#include "engine/remote/RemoteControlTypes.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TControllableParameter;
class TDecimalNumberEditControl;
class TMidiCatcher;
class TMidiControl;
class TMidiControlDevice;
class TRemoteBindingModel;
class TRemoteControlManager;

// The devices page's "Control Editor": the control of the edited device
// that drives the parameter selected in the tree, its name, the kind of
// values and message it is, whether it takes feedback, two conditions, its
// value range and its message, which the user teaches by moving the
// control. Edits stay in the fields until Save; the control is made at
// once for a parameter without one, and removed from the map if it is
// never completed.
class TMidiControlEditor : public QGroupBox
{
  Q_OBJECT
public:
  TMidiControlEditor(TRemoteControlManager& manager, TRemoteBindingModel& model, QWidget* parent = nullptr);

  // Shows the device's control of the parameter (none clears the editor).
  void Load(TControllableParameter* parameter, TMidiControlDevice* device);
  void StopListening();
  bool IsControlModified() const { return m_controlModified; }

signals:
  void ControlModifiedChanged(bool modified);
  // A control was saved or cleared: the map differs from the stored one.
  void MapChanged();

public slots:
  void _SaveEditedControl();
  void _UndoEditedControl();
  void _RemoveControl();
  void _ControlChanged();
  void _ConditionChanged();
  void _IoChanged();
  void _ControlRequirementChanged();
  void _EncodingChanged();
  void _ClearMidiEvent();
  void _MidiMessagesReceived();

private:
  EControlRequirement SelectedRequirement() const;
  std::uint32_t SelectedConditions() const;
  void ClearControlEditor();
  void FillMessageKinds();
  void FillConditions(QComboBox* combo, bool withKeys);
  void UpdateRangeFields();
  void SetControlModified(bool modified);
  void ShowHint();
  void ChangedByUser();

  TRemoteControlManager& m_manager;
  TRemoteBindingModel& m_model;
  TControllableParameter* m_parameter = nullptr;
  TMidiControl* m_control = nullptr;
  TMidiControlDevice* m_device = nullptr;
  QString m_hint;
  bool m_controlModified = false;
  bool m_messageEdited = false;
  // The message learned since the control was loaded; none after a clear.
  std::optional<TMidiControlValues> m_learned;

  QLabel* m_labControlRequirements = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_undo = nullptr;
  QPushButton* m_removeControl = nullptr;
  QLineEdit* m_controlName = nullptr;
  QComboBox* m_controlRequirements = nullptr;
  QComboBox* m_encodingEx = nullptr;
  QComboBox* m_io = nullptr;
  TMidiCatcher* m_midiMess = nullptr;
  QToolButton* m_clearMidiMess = nullptr;
  QLabel* m_labMin = nullptr;
  TDecimalNumberEditControl* m_min = nullptr;
  QLabel* m_labMax = nullptr;
  TDecimalNumberEditControl* m_max = nullptr;
  QLabel* m_labMid = nullptr;
  TDecimalNumberEditControl* m_mid = nullptr;
  QGroupBox* m_conditionBox = nullptr;
  QComboBox* m_condition1 = nullptr;
  QComboBox* m_condition2 = nullptr;
};
