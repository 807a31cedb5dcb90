/*
 * Shows one control of a MIDI device in a set of fields and writes them back to it on request.
 * Load finds or makes the control and fills the fields with their signals blocked, so that filling
 * them does not count as an edit. MIDI learning runs from the catcher through
 * _MidiMessagesReceived, which keeps the result in m_learned and the fields; _SaveEditedControl
 * copies it into the control, and undo simply loads again. After a Load, m_parameter, m_device and
 * m_control are either all set or all null, and ControlModifiedChanged tells the owner when edits
 * are pending.
 */
#include "gui/remote/TMidiControlEditor.h"

#include "engine/remote/ConditionNames.h"
#include "engine/remote/MidiLearning.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteBindingModel.h"
#include "engine/remote/TRemoteControlManager.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ColoredText.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/remote/RemoteDevicesTexts.h"
#include "gui/remote/TMidiCatcher.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using RemoteDevicesTexts::FormTr;
using RemoteDevicesTexts::Tr;

constexpr int kSendsOnly = Remote::kSends;
constexpr int kSendsAndReceives = Remote::kSends | Remote::kReceives;

QString RequirementText(EControlRequirement requirement)
{
  switch (requirement) {
  case EControlRequirement::kTrigger:
    return Tr("Trigger");
  case EControlRequirement::kOnOffTrigger:
    return Tr("On/Off Trigger");
  case EControlRequirement::kRelativeValues:
    return Tr("Relative Values (Infinite Knob)");
  case EControlRequirement::kAbsoluteValues:
    return Tr("Absolute Values");
  case EControlRequirement::kAbsoluteWithMidpoint:
    return Tr("Absolute Values (with Midpoint)");
  default:
    return QString();
  }
}

QString HintOf(EControlRequirement kind)
{
  switch (kind) {
  case EControlRequirement::kTrigger:
    return Tr("The selected action needs a trigger message.");
  case EControlRequirement::kOnOffTrigger:
    return Tr("The selected action needs a On/Off trigger message.");
  case EControlRequirement::kRelativeValues:
    return Tr("The selected action needs relative values");
  case EControlRequirement::kAbsoluteValues:
  case EControlRequirement::kAbsoluteWithMidpoint:
    return Tr("The selected action needs absolute and/or relative values.");
  default:
    return QString();
  }
}

bool IsTrigger(EControlRequirement kind)
{
  return kind == EControlRequirement::kTrigger || kind == EControlRequirement::kOnOffTrigger;
}
bool IsAbsolute(EControlRequirement kind)
{
  return kind == EControlRequirement::kAbsoluteValues || kind == EControlRequirement::kAbsoluteWithMidpoint;
}

// Makes a field whose upper limit is 16383, the largest 14-bit value (2^14 - 1), so one kind of
// field serves controls of 7 and of 14 bits. The caller puts it into a layout, which gives it its
// parent.
TDecimalNumberEditControl* RangeField(const char* name, const char* whatsThis)
{
  auto* field = new TDecimalNumberEditControl;
  field->setObjectName(name);
  field->setProperty("max", 16383);
  field->setWhatsThis(FormTr(whatsThis));
  return field;
}

void SetFieldValue(TDecimalNumberEditControl* field, int value)
{
  // SignalValueChanged would reach _ControlChanged and mark the control as modified although the
  // program, not the user, sets the value.
  const QSignalBlocker blocker(field);
  field->SetInitValueInt(value);
}

} // namespace

TMidiControlEditor::TMidiControlEditor(TRemoteControlManager& manager, TRemoteBindingModel& model,
                                       QWidget* parent)
    : QGroupBox(FormTr("Control Editor"), parent), m_manager(manager), m_model(model)
{
  setObjectName("m_paramControls");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(-1, 2, -1, 2);

  m_labControlRequirements = new QLabel(FormTr("Hint"));
  m_labControlRequirements->setObjectName("m_labControlRequirements");
  m_save = new QPushButton(QIcon(QStringLiteral(":/icons/arrow_act_up 16.png")), FormTr("Save"));
  m_save->setObjectName("m_save");
  m_save->setWhatsThis(
      FormTr("If a control has been created or modified, you need to save it by clicking this button."));
  m_undo = new QPushButton(QIcon(QStringLiteral(":/icons/undo 16.png")), FormTr("Undo"));
  m_undo->setObjectName("m_undo");
  m_undo->setWhatsThis(
      FormTr("If a control has been modified, you can undo the changes by clicking this button."));
  m_removeControl = new QPushButton(QIcon(QStringLiteral(":/icons/delete 16.png")), FormTr("Clear"));
  m_removeControl->setObjectName("m_removeControl");
  m_removeControl->setWhatsThis(FormTr("Click here to erase the selected control's definition."));
  for (QPushButton* button : {m_save, m_undo, m_removeControl}) {
    // An auto-default button in a dialog is pressed by Enter, so confirming a typed name could
    // trigger Save or Clear.
    button->setAutoDefault(false);
    button->setEnabled(false);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(m_labControlRequirements, 1);
  top->addWidget(m_save);
  top->addWidget(m_undo);
  top->addWidget(m_removeControl);
  grid->addLayout(top, 0, 0, 1, 4);

  m_controlName = new QLineEdit;
  m_controlName->setObjectName("m_controlName");
  m_controlName->setWhatsThis(FormTr("Each control needs to be named."));
  auto* labName = new QLabel(FormTr("Control Name"));
  labName->setBuddy(m_controlName);
  grid->addWidget(labName, 1, 0);
  grid->addWidget(m_controlName, 1, 1, 1, 3);

  m_controlRequirements = new QComboBox;
  m_controlRequirements->setObjectName("m_controlRequirements");
  m_controlRequirements->setWhatsThis(FormTr(
      "When more than one type of control can be assigned to a parameter, you can select a type from this "
      "menu. "
      "You can choose between relative and absolute editing for certain parameters. For example, a master "
      "section slider can be associated to a remote motorized fader (absolute editing) or to an infinite "
      "rotary "
      "knob (relative editing)."));
  m_encodingEx = new QComboBox;
  m_encodingEx->setObjectName("m_encodingEx");
  m_encodingEx->setWhatsThis(FormTr("Several protocols are supported to interpret the MIDI messages. You can "
                                    "select the protocol that you want "
                                    "to use from this list.\n\nNote: The <b>MIDI learn</b> function can "
                                    "automatically change this protocol, "
                                    "according to the received MIDI messages."));
  m_io = new QComboBox;
  m_io->setObjectName("m_io");
  m_io->setWhatsThis(
      FormTr("Remote controls send messages but can also receive messages from $APP_NAME$ (for example, to "
             "light up a "
             "button, or move a motorized fader). You can select the mode to use from the menu."));
  auto* labType = new QLabel(FormTr("Type"));
  labType->setBuddy(m_controlRequirements);
  grid->addWidget(labType, 2, 0);
  grid->addWidget(m_controlRequirements, 2, 1);
  grid->addWidget(m_encodingEx, 2, 2);
  grid->addWidget(m_io, 2, 3);

  m_midiMess = new TMidiCatcher;
  m_midiMess->setObjectName("m_midiMess");
  m_midiMess->setWhatsThis(FormTr("Click here to activate the <b>MIDI learn</b> function, then "
                                  "use the control (knob, fader, or other) on "
                                  "your MIDI controller. When MIDI messages are received, they "
                                  "are analyzed if the MIDI activity stops for "
                                  "several milliseconds. The result is displayed in the Message "
                                  "field. This will then be used by $APP_NAME$ "
                                  "as the control identifier."));
  m_clearMidiMess = new QToolButton;
  m_clearMidiMess->setObjectName("m_clearMidiMess");
  m_clearMidiMess->setText(FormTr("Clear"));
  m_clearMidiMess->setIcon(QIcon(QStringLiteral(":/icons/delete 16.png")));
  m_clearMidiMess->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_clearMidiMess->setEnabled(false);
  m_clearMidiMess->setWhatsThis(FormTr("Click to erase the MIDI event that identifies the control."));
  auto* labMess = new QLabel(FormTr("Message"));
  labMess->setBuddy(m_midiMess);
  grid->addWidget(labMess, 3, 0);
  grid->addWidget(m_midiMess, 3, 1, 1, 2);
  grid->addWidget(m_clearMidiMess, 3, 3, Qt::AlignLeft);

  m_min = RangeField("m_min", "This is the minimum value sent by the control.");
  m_max = RangeField("m_max", "This is the maximum value sent by the control (usually 127 or 16383).");
  m_mid =
      RangeField("m_mid", "This value represents the <b>logical zero</b> of the $APP_NAME$ parameter. For "
                          "example, for a motorized fader, this is the value that corresponds to the 0 "
                          "position, which in turn could correspond to a $APP_NAME$ parameter that has a 0 "
                          "dB value.");
  m_labMin = new QLabel(FormTr("Min"));
  m_labMax = new QLabel(FormTr("Max"));
  m_labMid = new QLabel(FormTr("Central point"));
  auto* range = new QHBoxLayout;
  for (const auto& [label, field] : {std::pair{m_labMin, m_min}, {m_labMax, m_max}, {m_labMid, m_mid}}) {
    label->setBuddy(field);
    range->addWidget(label);
    range->addWidget(field);
  }
  range->addStretch();
  grid->addLayout(range, 4, 0, 1, 4);

  m_conditionBox = new QGroupBox(FormTr("Conditions"));
  m_conditionBox->setObjectName("m_conditionBox");
  m_conditionBox->setFlat(true);
  m_condition1 = new QComboBox;
  m_condition1->setObjectName("m_condition1");
  m_condition2 = new QComboBox;
  m_condition2->setObjectName("m_condition2");
  auto* conditions = new QHBoxLayout(m_conditionBox);
  conditions->addWidget(m_condition1, 1);
  conditions->addWidget(new QLabel(FormTr("and")));
  conditions->addWidget(m_condition2, 1);
  for (QComboBox* combo : {m_condition1, m_condition2})
    combo->setMaxVisibleItems(40);
  grid->addWidget(m_conditionBox, 5, 0, 1, 4);

  connect(m_save, &QPushButton::clicked, this, &TMidiControlEditor::_SaveEditedControl);
  connect(m_undo, &QPushButton::clicked, this, &TMidiControlEditor::_UndoEditedControl);
  connect(m_removeControl, &QPushButton::clicked, this, &TMidiControlEditor::_RemoveControl);
  connect(m_clearMidiMess, &QToolButton::clicked, this, &TMidiControlEditor::_ClearMidiEvent);
  // textEdited is sent for typing only, so the setText calls in Load and after learning do not
  // mark the control as modified.
  connect(m_controlName, &QLineEdit::textEdited, this, &TMidiControlEditor::_ControlChanged);
  for (TDecimalNumberEditControl* field : {m_min, m_max, m_mid})
    connect(field, &TNumericEditControl::SignalValueChanged, this, &TMidiControlEditor::_ControlChanged);
  connect(m_controlRequirements, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMidiControlEditor::_ControlRequirementChanged);
  connect(m_encodingEx, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TMidiControlEditor::_EncodingChanged);
  connect(m_io, qOverload<int>(&QComboBox::currentIndexChanged), this, &TMidiControlEditor::_IoChanged);
  for (QComboBox* combo : {m_condition1, m_condition2})
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TMidiControlEditor::_ConditionChanged);
  connect(m_midiMess, &TMidiCatcher::MessagesReceived, this, &TMidiControlEditor::_MidiMessagesReceived);
  ClearControlEditor();
  setEnabled(false);
}

// Unsaved edits are dropped without a question, which undo relies on. The requirement box is
// filled before the message kinds and the range fields, since both depend on SelectedRequirement.
void TMidiControlEditor::Load(TControllableParameter* parameter, TMidiControlDevice* device)
{
  // This must run while m_device is still the old device, because listening is ended on that
  // device's input handler.
  StopListening();
  SetControlModified(false);
  m_parameter = parameter;
  m_device = device;
  m_control = parameter && device ? m_model.FindBoundControl(*parameter, device) : nullptr;
  m_learned.reset();
  if (!m_control && parameter && device)
    m_control = device->NewControlForParameter(parameter, nullptr);
  if (!m_control) {
    // Nothing of the device is shown, so nothing of it is kept either: it
    // may go before the next load.
    m_parameter = nullptr;
    m_device = nullptr;
    ClearControlEditor();
    setEnabled(false);
    return;
  }
  setEnabled(true);
  m_removeControl->setEnabled(m_control->IsDefined());
  const EControlRequirement kind = parameter->ValueKind();
  {
    const QSignalBlocker blocker(m_io);
    m_io->clear();
    const QIcon io(QStringLiteral(":/icons/send_receive 16.png"));
    m_io->addItem(io, Tr("Control Sends Messages"), kSendsOnly);
    if (!parameter->HasFlag(Remote::kNoFeedback))
      m_io->addItem(io, Tr("Control Sends and Receives Messages"), kSendsAndReceives);
  }
  {
    const QSignalBlocker blocker(m_controlRequirements);
    m_controlRequirements->clear();
    m_controlRequirements->addItem(RequirementText(kind), int(kind));
    // A parameter with absolute values can also be driven by relative ones, so the box gets two
    // entries and the kind the control has now is selected. For a trigger or a relative parameter
    // the single entry leaves nothing to choose, and the box is disabled.
    if (IsAbsolute(kind)) {
      m_controlRequirements->addItem(RequirementText(EControlRequirement::kRelativeValues),
                                     int(EControlRequirement::kRelativeValues));
      ComboBox::SelectFromInt(m_controlRequirements,
                              int(TRemoteBindingModel::EffectiveValueKind(*m_control, *parameter)));
    }
    m_controlRequirements->setEnabled(IsAbsolute(kind));
  }
  m_io->setEnabled(kind != EControlRequirement::kRelativeValues);
  m_hint = HintOf(kind);
  // Reads the requirement box, so it has to follow the selection made there; a control set to
  // relative values gets the message kinds for relative values even if its parameter is absolute.
  FillMessageKinds();
  UpdateRangeFields();
  m_conditionBox->setEnabled(
      !parameter->HasFlag(Remote::kModifierParameter | Remote::kOptionGroup1 | Remote::kOptionGroup2) &&
      parameter->Context() != QLatin1String("Plugin"));
  // Shift and Alt scale the steps of knobs and faders; only buttons may
  // be conditioned on them.
  FillConditions(m_condition1, IsTrigger(kind));
  FillConditions(m_condition2, IsTrigger(kind));
  // A negative bit means that there is no such condition. Bit 3, for example, selects the entry
  // with the data 8, and no condition selects None, whose data is 0.
  const ConditionNames::TConditionText first = ConditionNames::ConditionText(m_manager, *m_control, 0, true);
  {
    const QSignalBlocker blocker1(m_condition1);
    const QSignalBlocker blocker2(m_condition2);
    ComboBox::SelectFromInt(m_condition1, first.bit < 0 ? 0 : int(1u << first.bit));
    const int second = first.bit < 0 ? -1 : ConditionNames::ConditionText(m_manager, *m_control, 1, true).bit;
    ComboBox::SelectFromInt(m_condition2, second < 0 ? 0 : int(1u << second));
  }
  const TMidiControlValues& midi = m_control->Midi();
  SetFieldValue(m_min, midi.minimum);
  SetFieldValue(m_mid, midi.midpoint);
  SetFieldValue(m_max, midi.maximum);
  {
    // The list was filled by FillMessageKinds above; selecting the stored kind with signals on
    // would run _EncodingChanged, which can reset the range and clear the message.
    const QSignalBlocker blocker(m_encodingEx);
    ComboBox::SelectFromInt(m_encodingEx, int(MidiLearning::KindCode(midi)));
  }
  ShowHint();
  {
    const QSignalBlocker blocker1(m_midiMess);
    const QSignalBlocker blocker2(m_controlName);
    const QSignalBlocker blocker3(m_io);
    m_midiMess->setText(m_control->Describe());
    // Messages collected for the control shown before must not be analysed as part of this one's
    // move.
    m_midiMess->Forget();
    m_controlName->setText(m_control->Name());
    ComboBox::SelectFromInt(m_io, int(m_control->Flags() & kSendsAndReceives));
  }
  m_clearMidiMess->setEnabled(!m_midiMess->text().isEmpty());
  // Save leaves the control's address and channel alone as long as this stays false.
  m_messageEdited = false;
  m_midiMess->setFocus();
  m_midiMess->Listen(device->InputHandler());
}

void TMidiControlEditor::StopListening()
{
  if (m_device)
    m_midiMess->StopListening(m_device->InputHandler());
}

// The user's choice in the type box wins over the parameter's own kind, so an absolute parameter
// set to relative values counts as relative throughout the editor. The parameter's kind is the
// fallback for an empty box.
EControlRequirement TMidiControlEditor::SelectedRequirement() const
{
  if (m_controlRequirements->currentIndex() >= 0)
    return EControlRequirement(ComboBox::GetSelectedInt(m_controlRequirements));
  return m_parameter ? m_parameter->ValueKind() : EControlRequirement::kNone;
}

// Joins the two boxes into one bit mask. Bits 0 and 2 give 1 | 4 = 5; the same condition chosen
// twice gives a single bit, and None adds 0.
std::uint32_t TMidiControlEditor::SelectedConditions() const
{
  return std::uint32_t(ComboBox::GetSelectedInt(m_condition1, 0)) |
         std::uint32_t(ComboBox::GetSelectedInt(m_condition2, 0));
}

// Gives each entry its condition's bit as a mask, so that two entries can be joined as they are.
// The names depend on m_device, which therefore has to be set. Shift and Alt are left out unless
// withKeys is true.
void TMidiControlEditor::FillConditions(QComboBox* combo, bool withKeys)
{
  const QSignalBlocker blocker(combo);
  combo->clear();
  combo->addItem(Tr("None"), 0);
  for (int bit = 0; bit < Remote::kConditionBitCount; ++bit)
    if (withKeys || (bit != Remote::kShiftBit && bit != Remote::kAltBit))
      combo->addItem(ConditionNames::ConditionName(m_manager, *m_device, bit, true), int(1u << bit));
}

// The kinds on offer depend on the selected requirement, so this runs after each change of it.
// Refilling makes the first kind current without a signal.
void TMidiControlEditor::FillMessageKinds()
{
  if (!m_parameter)
    return;
  const QSignalBlocker blocker(m_encodingEx);
  m_encodingEx->clear();
  for (const MidiLearning::TMessageKind& kind : MidiLearning::MessageKinds(SelectedRequirement()))
    m_encodingEx->addItem(Tr(kind.text), int(kind.code));
}

// The range only has a meaning for absolute values, and the central point only for the kind with a
// midpoint. A hidden field keeps its value, and Save still writes it.
void TMidiControlEditor::UpdateRangeFields()
{
  const EControlRequirement r = m_control && m_parameter ? SelectedRequirement() : EControlRequirement::kNone;
  for (QWidget* widget : std::initializer_list<QWidget*>{m_labMin, m_min, m_labMax, m_max})
    widget->setVisible(IsAbsolute(r));
  m_min->setEnabled(IsAbsolute(r));
  m_max->setEnabled(IsAbsolute(r));
  m_labMid->setVisible(r == EControlRequirement::kAbsoluteWithMidpoint);
  m_mid->setVisible(r == EControlRequirement::kAbsoluteWithMidpoint);
}

void TMidiControlEditor::ShowHint()
{
  m_labControlRequirements->setAlignment(Qt::AlignCenter);
  m_labControlRequirements->setText(
      m_hint.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(m_hint.toHtmlEscaped()));
}

// The label serves both the hint and the modified warning. The signal goes out only when the state
// really changes, so repeated edits lock the dialog once, and the flag is already set when a
// receiver asks IsControlModified.
void TMidiControlEditor::SetControlModified(bool modified)
{
  const bool changed = modified != m_controlModified;
  m_controlModified = modified;
  if (modified) {
    m_labControlRequirements->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labControlRequirements->setText(
        QStringLiteral("<b>%1</b>").arg(ColoredText(Tr("This control is modified"), WarningTextColor())));
  } else {
    ShowHint();
  }
  m_save->setEnabled(modified);
  m_undo->setEnabled(modified);
  if (modified)
    m_removeControl->setEnabled(false);
  if (changed)
    emit ControlModifiedChanged(modified);
}

// The order matters: SetControlModified(true) disables the Clear button, and the second line turns
// it on again, so a control with unsaved edits can still be cleared.
void TMidiControlEditor::ChangedByUser()
{
  SetControlModified(true);
  m_removeControl->setEnabled(true);
}

// Empties the fields without touching m_parameter, m_device or m_control, which Load resets
// itself. The signals are blocked because the changes would otherwise come back as user edits.
void TMidiControlEditor::ClearControlEditor()
{
  m_hint.clear();
  SetControlModified(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{m_controlName, m_encodingEx, m_midiMess, m_min,
                                                         m_max, m_mid, m_controlRequirements, m_io})
    widget->blockSignals(true);
  m_controlName->clear();
  m_encodingEx->clear();
  m_midiMess->clear();
  m_midiMess->Forget();
  m_min->SetInitValueInt(0);
  m_max->SetInitValueInt(0);
  m_mid->SetInitValueInt(0);
  ComboBox::SelectFromInt(m_controlRequirements, 0);
  ComboBox::SelectFromInt(m_io, 0);
  for (QWidget* widget : std::initializer_list<QWidget*>{m_controlName, m_encodingEx, m_midiMess, m_min,
                                                         m_max, m_mid, m_controlRequirements, m_io})
    widget->blockSignals(false);
  m_clearMidiMess->setEnabled(false);
  m_removeControl->setEnabled(false);
  m_messageEdited = false;
  m_learned.reset();
}

void TMidiControlEditor::_ControlChanged()
{
  ChangedByUser();
}

void TMidiControlEditor::_ConditionChanged()
{
  ChangedByUser();
  // Feedback would light a control that another condition drives.
  if (SelectedConditions() != 0 && m_control)
    ComboBox::SelectFromInt(m_io, kSendsOnly);
}

// Feedback is refused while a condition is set or the control is relative. The message explains
// why, and the box goes back to sending only; the early return keeps a refused choice from
// counting as an edit.
void TMidiControlEditor::_IoChanged()
{
  if (ComboBox::GetSelectedInt(m_io) == kSendsAndReceives) {
    QString refusal;
    if (SelectedConditions() != 0)
      refusal = Tr("When a condition is attached to a control, this option is deactivated.");
    else if (m_parameter && SelectedRequirement() == EControlRequirement::kRelativeValues)
      refusal = Tr("This option is not possible for controls that send relative values.");
    if (!refusal.isEmpty()) {
      StopMessage(refusal);
      // Without the blocker, the step back would enter this slot again and mark the control as
      // modified.
      const QSignalBlocker blocker(m_io);
      ComboBox::SelectFromInt(m_io, kSendsOnly);
      return;
    }
  }
  ChangedByUser();
}

// Switching between absolute and relative values changes which messages make sense, so the kinds
// are refilled, the range fields shown or hidden, and the message learned for the previous type
// dropped.
void TMidiControlEditor::_ControlRequirementChanged()
{
  if (!m_parameter)
    return;
  if (SelectedRequirement() == EControlRequirement::kRelativeValues)
    ComboBox::SelectFromInt(m_io, kSendsOnly);
  FillMessageKinds();
  UpdateRangeFields();
  _ClearMidiEvent();
}

void TMidiControlEditor::_EncodingChanged()
{
  if (!m_parameter)
    return;
  const EControlRequirement r = SelectedRequirement();
  // The low byte of the code is compared with 0xE0, the MIDI status of pitch bend, which carries
  // 14 bits: its range is 0 to 16383, with 8192 as the centre. Other kinds leave the range fields
  // as they are.
  if (IsAbsolute(r) && (ComboBox::GetSelectedInt(m_encodingEx) & 0xFF) == 0xE0) {
    SetFieldValue(m_min, 0);
    if (r == EControlRequirement::kAbsoluteWithMidpoint)
      SetFieldValue(m_mid, 8192);
    SetFieldValue(m_max, 16383);
  }
  ChangedByUser();
  _ClearMidiEvent();
}

// Forgets the message in the fields only. With m_messageEdited set and m_learned empty, Save later
// writes address -1 and channel 0 into the control. An empty field has nothing to forget and is
// not reported as an edit.
void TMidiControlEditor::_ClearMidiEvent()
{
  if (m_midiMess->text().isEmpty())
    return;
  m_messageEdited = true;
  m_learned.reset();
  m_midiMess->Forget();
  m_midiMess->clear();
  m_midiMess->setFocus();
  m_clearMidiMess->setEnabled(false);
  ChangedByUser();
}

// Turns the collected messages into a definition held in m_learned. The selected protocol is the
// starting point for the analysis, and nothing reaches the control itself before Save.
void TMidiControlEditor::_MidiMessagesReceived()
{
  if (!m_parameter || !m_control)
    return;
  // Without a selected protocol, learning starts from 0xB0, the MIDI status of control change.
  const std::uint32_t code =
      m_encodingEx->currentIndex() >= 0 ? std::uint32_t(ComboBox::GetSelectedInt(m_encodingEx)) : 0xB0u;
  TMidiControlValues learned;
  MidiLearning::SetKind(learned, code);
  learned.maximum = 127;
  const MidiLearning::ELearnResult result = MidiLearning::AnalyseLearnedMessages(
      m_midiMess->Messages(), SelectedRequirement(), m_control->Midi(), learned);
  if (result == MidiLearning::ELearnResult::kNone)
    return;
  m_messageEdited = true;
  m_learned = learned;
  // A range of 0 to 0 is not taken over, nor is a negative midpoint; the fields then keep what
  // they show.
  if (learned.minimum != 0 || learned.maximum != 0) {
    SetFieldValue(m_min, learned.minimum);
    if (learned.midpoint >= 0)
      SetFieldValue(m_mid, learned.midpoint);
    SetFieldValue(m_max, learned.maximum);
  }
  m_clearMidiMess->setEnabled(true);
  // Only the result kNew counts as an edit, so other results show their message without locking
  // the dialog.
  if (result == MidiLearning::ELearnResult::kNew)
    ChangedByUser();
  // The analysis can settle on another protocol than the selected one, and the box follows it. Its
  // signal is blocked because _EncodingChanged would clear the message just learned.
  if (MidiLearning::KindCode(learned) != code) {
    const QSignalBlocker blocker(m_encodingEx);
    ComboBox::SelectFromInt(m_encodingEx, int(MidiLearning::KindCode(learned)));
  }
  m_midiMess->setText(MidiValueEncoding::DescribeMidiMessage(learned.status, learned.address,
                                                             learned.addressEncoding, learned.channel));
  // A message another control of the device has under the same conditions
  // is that control: its name comes along.
  const std::uint32_t conditions = SelectedConditions();
  // m_device is set whenever m_control is. Channel, status, address and conditions all have to
  // match; the first match supplies the name and ends the search. With setText, the rename alone
  // does not mark the control as modified.
  for (const auto& other : m_device->Controls()) {
    const TMidiControlValues& midi = other->Midi();
    if (other.get() == m_control || midi.channel != learned.channel || midi.status != learned.status ||
        midi.address != learned.address || other->Conditions() != conditions)
      continue;
    if (other->Name() != m_controlName->text())
      m_controlName->setText(other->Name());
    break;
  }
}

// Writes the fields into the control, then brings the lookups up to date and reloads the editor.
// The control has to hold its final values before RehashControl and IndexControl are given it.
void TMidiControlEditor::_SaveEditedControl()
{
  if (!m_parameter || !m_control || !m_device)
    return;
  TMidiControl& control = *m_control;
  const EControlRequirement r = SelectedRequirement();
  // A control without a name would be dropped from the map as incomplete:
  // it is named after its parameter until the user names it.
  control.SetName(m_controlName->text().isEmpty() ? TRemoteBindingModel::ParameterTitle(*m_parameter)
                                                  : m_controlName->text());
  // Masking keeps only the direction bits; the relative flag is added from the type box rather
  // than from the parameter.
  std::uint32_t flags = std::uint32_t(ComboBox::GetSelectedInt(m_io, kSendsOnly)) & kSendsAndReceives;
  if (r == EControlRequirement::kRelativeValues)
    flags |= Remote::kSendsRelativeValues;
  control.SetFlags(flags);
  control.SetConditions(SelectedConditions());
  TMidiControlValues& midi = control.Midi();
  const std::uint32_t code =
      std::uint32_t(ComboBox::GetSelectedInt(m_encodingEx, int(MidiLearning::KindCode(midi))));
  MidiLearning::SetKind(midi, code);
  // An untouched message keeps its address and channel. After learning, the learned ones are used;
  // after a clear, -1 and 0.
  if (m_messageEdited) {
    midi.address = m_learned ? m_learned->address : -1;
    midi.channel = m_learned ? m_learned->channel : 0;
  }
  midi.minimum = m_min->GetSafeValueInt();
  midi.maximum = m_max->GetSafeValueInt();
  midi.midpoint = m_mid->GetSafeValueInt();
  m_device->RehashControl(&control);
  m_device->UpdateEncodingFlags();
  m_manager.IndexControl(control);
  m_model.RefreshParameterRow(m_model.IndexOf(*m_parameter));
  // The dialog marks the map as modified on this signal. The Load below then clears the editor's
  // own modified state, which unlocks the dialog.
  emit MapChanged();
  Load(m_parameter, m_device);
}

// Edits live in the fields alone until Save, so reading the control again brings the old values
// back.
void TMidiControlEditor::_UndoEditedControl()
{
  Load(m_parameter, m_device);
}

// Takes the control off this parameter. If it still has addresses after that, it serves another
// parameter and keeps its definition: bound to two, it stays bound to the second. Only a control
// with no address left is cleared and rehashed.
void TMidiControlEditor::_RemoveControl()
{
  if (m_parameter && m_control && m_device) {
    TMidiControl* control = m_control;
    m_manager.UnbindControlFromParameter(*m_parameter, *control);
    if (!control->Addresses().isEmpty())
      m_model.RefreshParameterRow(m_model.IndexOf(*m_parameter));
    else {
      control->Clear();
      m_model.RefreshParameterRow(m_model.IndexOf(*m_parameter));
      m_device->RehashControl(control);
    }
    emit MapChanged();
  }
  Load(m_parameter, m_device);
}
