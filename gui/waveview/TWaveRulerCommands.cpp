// The wave control's ruler commands: the unit, format, origin and default
// of the time ruler and the unit and default of the level ruler. The forms
// ending in 2 act on the other control of the same view.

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

constexpr const char* kTimeRulerUnitCommands[] = {"ActTimeRulerTimeCode", "ActTimeRulerClock",
                                                  "ActTimeRulerSamples", "ActTimeRulerMeter",
                                                  "ActTimeRulerFileSize"};
constexpr const char* kLevelRulerUnitCommands[] = {"ActLevelRulerDB", "ActLevelRulerPercent",
                                                   "ActLevelRulerNorm", "ActLevelRuler16bit",
                                                   "ActLevelRuler24bit"};

// The secondary control's commands carry the id 2 at the end of their name.
QByteArray ActionKeyWithId(const char* name, int id)
{
  return id > 1 ? QByteArray(name) + QByteArray::number(id) : QByteArray(name);
}

template <size_t N> void RefreshRulerCommands(const char* const (&names)[N], const TWaveControl& control)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  if (!registry)
    return;
  for (const char* name : names)
    registry->UpdateMappedAction(ActionKeyWithId(name, control.IsSecondary() ? 2 : 1));
}

} // namespace

TWaveControl* TWaveControl::RulerCommandControl(bool other)
{
  return other ? GetPartnerControl() : this;
}

void TWaveControl::AnnounceTimeFormat()
{
  const TTimeFormat& format = m_scene->GetTimeFormat();
  if (m_view)
    emit m_view->SignalNewTimeFormat(format.timeFormat, format.metrics);
  if (TTimeFormatNotifier* notifier = WaveViewWindow().GetTimeFormatNotifier())
    emit notifier->SignalNewTimeFormat(format.timeFormat, format.metrics);
}

void TWaveControl::TimeRulerUnitCommand(const TActionRegistry* ar, int unit, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  const bool checked = control && control->m_scene->GetTimeFormat().unit == unit;
  if (!ExecutesCommand(ar, control != nullptr, checked))
    return;
  TTimeFormat format = control->m_scene->GetTimeFormat();
  format.SelectUnit(ETimeRulerUnit(unit));
  control->m_scene->SetTimeFormat(format);
  control->RepaintScene();
  // File sizes are the ruler's own texts: nothing else shows them.
  if (unit != k_unitFileSize && !control->IsSecondary())
    control->AnnounceTimeFormat();
  RefreshRulerCommands(kTimeRulerUnitCommands, *control);
}

void TWaveControl::TimeRulerFormatCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  TTimeFormat format = control->m_scene->GetTimeFormat();
  if (!EditTimeFormat(window(), format))
    return;
  control->m_scene->SetTimeFormat(format);
  control->RepaintScene();
  if (!control->IsSecondary())
    control->AnnounceTimeFormat();
}

void TWaveControl::TimeRulerSaveDefaultCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  (control->IsSecondary() ? defWaveAltTimeRulerFormat : defWaveMainTimeRulerFormat) =
      control->m_scene->GetTimeFormat();
  InfoMessage(QCoreApplication::translate("TMontageView",
                                          "The settings will be used for newly created Audio Files and for "
                                          "existing Audio Files that are not yet associated with a companion "
                                          "file."),
              TMessageOption("WaveTimeRulerSaveDef"));
}

void TWaveControl::SetTimeRulerOrigin(frame_t offset)
{
  TTimeFormat format = m_scene->GetTimeFormat();
  format.offset = offset;
  m_scene->SetTimeFormat(format);
  RepaintScene();
  AnnounceTimeFormat();
}

void TWaveControl::LevelRulerUnitCommand(const TActionRegistry* ar, int unit, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  const bool checked = control && control->m_levelRuler->GetUnit() == unit;
  if (!ExecutesCommand(ar, control != nullptr, checked))
    return;
  control->m_levelRuler->SetUnit(unit);
  RefreshRulerCommands(kLevelRulerUnitCommands, *control);
}

void TWaveControl::LevelRulerSaveDefaultCommand(const TActionRegistry* ar, bool other)
{
  TWaveControl* control = RulerCommandControl(other);
  if (!ExecutesCommand(ar, control != nullptr))
    return;
  SetLevelRulerDefaultUnit(control->IsSecondary(), control->m_levelRuler->GetUnit());
}

void TWaveControl::_ActTimeRulerTimeCode(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitTimecode, false);
}

void TWaveControl::_ActTimeRulerClock(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitClock, false);
}

void TWaveControl::_ActTimeRulerSamples(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitSamples, false);
}

void TWaveControl::_ActTimeRulerMeter(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitBars, false);
}

void TWaveControl::_ActTimeRulerFileSize(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitFileSize, false);
}

void TWaveControl::_ActTimeRulerFormat(const TActionRegistry* ar)
{
  TimeRulerFormatCommand(ar, false);
}

void TWaveControl::_ActTimeRulerSaveDef(const TActionRegistry* ar)
{
  TimeRulerSaveDefaultCommand(ar, false);
}

void TWaveControl::_ActTimeRulerTimeCode2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitTimecode, true);
}

void TWaveControl::_ActTimeRulerClock2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitClock, true);
}

void TWaveControl::_ActTimeRulerSamples2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitSamples, true);
}

void TWaveControl::_ActTimeRulerMeter2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitBars, true);
}

void TWaveControl::_ActTimeRulerFileSize2(const TActionRegistry* ar)
{
  TimeRulerUnitCommand(ar, k_unitFileSize, true);
}

void TWaveControl::_ActTimeRulerFormat2(const TActionRegistry* ar)
{
  TimeRulerFormatCommand(ar, true);
}

void TWaveControl::_ActTimeRulerSaveDef2(const TActionRegistry* ar)
{
  TimeRulerSaveDefaultCommand(ar, true);
}

void TWaveControl::_ActTimeRulerOffset0(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, true))
    SetTimeRulerOrigin(0);
}

void TWaveControl::_ActTimeRulerOffsetCursor(const TActionRegistry* ar)
{
  if (ExecutesCommand(ar, m_document != nullptr))
    SetTimeRulerOrigin(-m_document->GetCursor());
}

void TWaveControl::_ActTimeRulerOffsetBwf(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document != nullptr))
    return;
  const qint64 reference = m_document->Media().GetBwfTimeReference();
  if (reference < 0) {
    AutoCloseMessage_Info(
        QCoreApplication::translate("TWaveControl", "This audio file does not contain BWF meta-data."), 2000);
    return;
  }
  SetTimeRulerOrigin(reference);
}

void TWaveControl::_ActLevelRulerDB(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 0, false);
}

void TWaveControl::_ActLevelRulerPercent(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 1, false);
}

void TWaveControl::_ActLevelRulerNorm(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 2, false);
}

void TWaveControl::_ActLevelRuler16bit(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 3, false);
}

void TWaveControl::_ActLevelRuler24bit(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 4, false);
}

void TWaveControl::_ActLevelRulerSaveDef(const TActionRegistry* ar)
{
  LevelRulerSaveDefaultCommand(ar, false);
}

void TWaveControl::_ActLevelRulerDB2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 0, true);
}

void TWaveControl::_ActLevelRulerPercent2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 1, true);
}

void TWaveControl::_ActLevelRulerNorm2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 2, true);
}

void TWaveControl::_ActLevelRuler16bit2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 3, true);
}

void TWaveControl::_ActLevelRuler24bit2(const TActionRegistry* ar)
{
  LevelRulerUnitCommand(ar, 4, true);
}

void TWaveControl::_ActLevelRulerSaveDef2(const TActionRegistry* ar)
{
  LevelRulerSaveDefaultCommand(ar, true);
}
