// The wave control's ruler commands: the unit, format, origin and default
// of the time ruler and the unit and default of the level ruler. The forms
// ending in 2 act on the other control of the same view.

#include "gui/waveview/TWaveRulerCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TLevelRuler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "gui/widgets/TTimeFormatDialog.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "model/document/TWave.h"

#include <QCoreApplication>

namespace {

// Registry keys of the main control's unit commands. A new unit's command must join its list, or
// its check mark is not refreshed when another unit is chosen.
constexpr const char* kTimeRulerUnitCommands[] = {"ActTimeRulerTimeCode", "ActTimeRulerClock",
                                                  "ActTimeRulerSamples", "ActTimeRulerMeter",
                                                  "ActTimeRulerFileSize"};
constexpr const char* kLevelRulerUnitCommands[] = {"ActLevelRulerDB", "ActLevelRulerPercent",
                                                   "ActLevelRulerNorm", "ActLevelRuler16bit",
                                                   "ActLevelRuler24bit"};

// The secondary control's commands carry the id 2 at the end of their name.
QByteArray ActionKeyWithId(const char* name, int id)
{
  // ActTimeRulerClock with id 2 gives ActTimeRulerClock2; with id 1 the name stays bare.
  return id > 1 ? QByteArray(name) + QByteArray::number(id) : QByteArray(name);
}

// Refreshes the whole group, because choosing one unit also takes the check mark from another. The
// key's id follows the control that changed, not the command that was used. Taking the array by
// reference lets N give its length.
template <size_t N> void RefreshRulerCommands(const char* const (&names)[N], const TWaveControl& control)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  if (!registry)
    return;
  for (const char* name : names)
    registry->UpdateMappedAction(ActionKeyWithId(name, control.IsSecondary() ? 2 : 1));
}

// Tells the view and the window the control's time format.
void AnnounceTimeFormat(const TWaveControl& control)
{
  // Read from the scene, so callers store the new format there first; otherwise the old one would
  // be announced.
  const TTimeFormat& format = control.GetScene()->GetTimeFormat();
  if (TWaveView* view = control.GetView())
    emit view->SignalNewTimeFormat(format.timeFormat, format.metrics);
  if (TTimeFormatNotifier* notifier = WaveViewWindow().GetTimeFormatNotifier())
    emit notifier->SignalNewTimeFormat(format.timeFormat, format.metrics);
}

} // namespace

// Null when the other control is asked for and there is no partner; the callers then pass false as
// the enabled state.
TWaveControl* TWaveRulerCommands::RulerCommandControl(bool other)
{
  return other ? Control().GetPartnerControl() : &Control();
}

// The enabled and checked states go to ExecutesCommand before anything changes, and a false result
// ends the command. The lines after it dereference the control, so they depend on a false result
// whenever the control is null.
void TWaveRulerCommands::TimeRulerUnitCommand(const TActionRegistry* ar, int unit, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  const bool checked = control && control->GetScene()->GetTimeFormat().unit == unit;
  if (!ExecutesCommand(ar, control != nullptr, checked))
    return;
  // Works on a copy: SetTimeFormat then stores it, tells the document and marks the ruler for
  // drawing in one step.
  TTimeFormat format = control->GetScene()->GetTimeFormat();
  format.SelectUnit(ETimeRulerUnit(unit));
  control->GetScene()->SetTimeFormat(format);
  control->RepaintScene();
  // File sizes are the ruler's own texts: nothing else shows them.
  if (unit != k_unitFileSize && !control->IsSecondary())
    AnnounceTimeFormat(*control);
  // Comes after the change, since the checked state is read back from the scene's format.
  RefreshRulerCommands(kTimeRulerUnitCommands, *control);
}

// Edits a copy in a dialog, so cancelling leaves the scene's format as it was. The dialog belongs
// to this pane's window even when the other control's format is edited.
void TWaveRulerCommands::TimeRulerFormatCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  TTimeFormat format = control->GetScene()->GetTimeFormat();
  if (!EditTimeFormat(Control().window(), format))
    return;
  control->GetScene()->SetTimeFormat(format);
  control->RepaintScene();
  if (!control->IsSecondary())
    AnnounceTimeFormat(*control);
}

// Stores the target's whole format, unit and offset included, in one of two defaults.
// TWaveScene::AttachDocument takes the same default for a document that comes without a saved
// state.
void TWaveRulerCommands::TimeRulerSaveDefaultCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  (control->IsSecondary() ? defWaveAltTimeRulerFormat : defWaveMainTimeRulerFormat) =
      control->GetScene()->GetTimeFormat();
  InfoMessage(QCoreApplication::translate("TMontageView",
                                          "The settings will be used for newly created Audio Files and for "
                                          "existing Audio Files that are not yet associated with a companion "
                                          "file."),
              TMessageOption("WaveTimeRulerSaveDef"));
}

// Moves the zero point and carries the unit and metrics over in the copy. The format must be
// stored before it is announced.
void TWaveRulerCommands::SetTimeRulerOrigin(frame_t offset)
{
  TTimeFormat format = Scene()->GetTimeFormat();
  format.offset = offset;
  Scene()->SetTimeFormat(format);
  Control().RepaintScene();
  AnnounceTimeFormat(Control());
}

// Same course as for the time ruler, but the unit lives in the control's level ruler and not in
// the scene's format.
void TWaveRulerCommands::LevelRulerUnitCommand(const TActionRegistry* ar, int unit, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  const bool checked = control && control->GetLevelRuler()->GetUnit() == unit;
  if (!ExecutesCommand(ar, control != nullptr, checked))
    return;
  control->GetLevelRuler()->SetUnit(unit);
  RefreshRulerCommands(kLevelRulerUnitCommands, *control);
}

// Main and secondary controls have separate defaults; which one is written depends on the target
// control, not on the slot's name.
void TWaveRulerCommands::LevelRulerSaveDefaultCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  SetLevelRulerDefaultUnit(control->IsSecondary(), control->GetLevelRuler()->GetUnit());
}

void TWaveRulerCommands::_ActTimeRulerTimeCode(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitTimecode, false);
}

void TWaveRulerCommands::_ActTimeRulerClock(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitClock, false);
}

void TWaveRulerCommands::_ActTimeRulerSamples(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitSamples, false);
}

void TWaveRulerCommands::_ActTimeRulerMeter(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitBars, false);
}

void TWaveRulerCommands::_ActTimeRulerFileSize(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitFileSize, false);
}

void TWaveRulerCommands::_ActTimeRulerFormat(const TActionRegistry* ar)
{
  TimeRulerFormatCommand(ar, false);
}

void TWaveRulerCommands::_ActTimeRulerSaveDef(const TActionRegistry* ar)
{
  TimeRulerSaveDefaultCommand(ar, false);
}

// Passing true makes the target relative to this pane: on the secondary control, this form acts on
// the main one.
void TWaveRulerCommands::_ActTimeRulerTimeCode2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitTimecode, true);
}

void TWaveRulerCommands::_ActTimeRulerClock2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitClock, true);
}

void TWaveRulerCommands::_ActTimeRulerSamples2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitSamples, true);
}

void TWaveRulerCommands::_ActTimeRulerMeter2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitBars, true);
}

void TWaveRulerCommands::_ActTimeRulerFileSize2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitFileSize, true);
}

void TWaveRulerCommands::_ActTimeRulerFormat2(const TActionRegistry* ar)
{
  TimeRulerFormatCommand(ar, true);
}

void TWaveRulerCommands::_ActTimeRulerSaveDef2(const TActionRegistry* ar)
{
  TimeRulerSaveDefaultCommand(ar, true);
}

// Needs no document, so it is enabled without one.
void TWaveRulerCommands::_ActTimeRulerOffset0(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, true))
    SetTimeRulerOrigin(0);
}

// The cursor is negated so that it becomes the zero point: with the cursor at sample 48000 the
// offset is -48000, and 48000 - 48000 shows as 0.
void TWaveRulerCommands::_ActTimeRulerOffsetCursor(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, Document() != nullptr))
    SetTimeRulerOrigin(-Document()->GetCursor());
}

void TWaveRulerCommands::_ActTimeRulerOffsetBwf(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, Document() != nullptr))
    return;
  // A negative reference means the file carries none, which is told at this point instead of by a
  // disabled command. Zero is a valid reference and puts the origin at the first sample.
  const qint64 reference = Document()->Media().GetBwfTimeReference();
  if (reference < 0) {
    AutoCloseMessage_Info(
        QCoreApplication::translate("TWaveControl", "This audio file does not contain BWF meta-data."), 2000);
    return;
  }
  SetTimeRulerOrigin(reference);
}

// The numbers 0 to 4 in these slots must keep to the level ruler's own unit values, as GetUnit is
// compared with them for the check mark.
void TWaveRulerCommands::_ActLevelRulerDB(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 0, false);
}

void TWaveRulerCommands::_ActLevelRulerPercent(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 1, false);
}

void TWaveRulerCommands::_ActLevelRulerNorm(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 2, false);
}

void TWaveRulerCommands::_ActLevelRuler16bit(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 3, false);
}

void TWaveRulerCommands::_ActLevelRuler24bit(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 4, false);
}

void TWaveRulerCommands::_ActLevelRulerSaveDef(const TActionRegistry* ar)
{
  LevelRulerSaveDefaultCommand(ar, false);
}

void TWaveRulerCommands::_ActLevelRulerDB2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 0, true);
}

void TWaveRulerCommands::_ActLevelRulerPercent2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 1, true);
}

void TWaveRulerCommands::_ActLevelRulerNorm2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 2, true);
}

void TWaveRulerCommands::_ActLevelRuler16bit2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 3, true);
}

void TWaveRulerCommands::_ActLevelRuler24bit2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 4, true);
}

void TWaveRulerCommands::_ActLevelRulerSaveDef2(const TActionRegistry* ar)
{
  LevelRulerSaveDefaultCommand(ar, true);
}
