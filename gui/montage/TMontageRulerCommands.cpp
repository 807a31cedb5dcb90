#include "gui/montage/TMontageRulerCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/widgets/TTimeFormatDialog.h"
#include "gui/widgets/TTimeFormatSupplier.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

void TMontageRulerCommands::Apply(const TTimeFormat& format)
{
  Montage().SetRulerFormat(format);
  const TTimeFormat& stored = Montage().GetRulerFormat();
  View().GetTrackArea()->RequestRepaint();
  emit View().SignalNewTimeFormat(stored.timeFormat, stored.metrics);
  if (TTimeFormatNotifier* notifier = WaveViewWindow().GetTimeFormatNotifier())
    emit notifier->SignalNewTimeFormat(stored.timeFormat, stored.metrics);
}

void TMontageRulerCommands::UnitCommand(const TActionRegistry* registry, ETimeRulerUnit unit)
{
  if (registry && !registry->IsExecuteContext(true, Montage().GetRulerFormat().unit == unit))
    return;
  TTimeFormat format = Montage().GetRulerFormat();
  format.SelectUnit(unit);
  Apply(format);
  Refresh(registry,
          {"ActTimeRulerClock", "ActTimeRulerTimeCode", "ActTimeRulerSamples", "ActTimeRulerMeter"});
}

void TMontageRulerCommands::SetOrigin(const TActionRegistry* registry, frame_t offset)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TTimeFormat format = Montage().GetRulerFormat();
  format.offset = offset;
  // Bars and beats count a moved ruler as a length from its zero point.
  format.UpdateBarsFormat();
  Apply(format);
}

void TMontageRulerCommands::_ActTimeRulerClock(const TActionRegistry* registry)
{
  UnitCommand(registry, k_unitClock);
}

void TMontageRulerCommands::_ActTimeRulerTimeCode(const TActionRegistry* registry)
{
  UnitCommand(registry, k_unitTimecode);
}

void TMontageRulerCommands::_ActTimeRulerSamples(const TActionRegistry* registry)
{
  UnitCommand(registry, k_unitSamples);
}

void TMontageRulerCommands::_ActTimeRulerMeter(const TActionRegistry* registry)
{
  UnitCommand(registry, k_unitBars);
}

void TMontageRulerCommands::_ActTimeRulerFormat(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TTimeFormat format = Montage().GetRulerFormat();
  if (EditTimeFormat(View().window(), format))
    Apply(format);
}

void TMontageRulerCommands::_ActTimeRulerSaveDef(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  defMontageTimeRulerFormat = Montage().GetRulerFormat();
  InfoMessage(QCoreApplication::translate("TMontageView",
                                          "The settings will be used for newly created Audio Montages."),
              TMessageOption("MonTimeRulerSaveDef"));
}

void TMontageRulerCommands::_ActTimeRulerOffset0(const TActionRegistry* registry)
{
  SetOrigin(registry, 0);
}

void TMontageRulerCommands::_ActTimeRulerOffsetCursor(const TActionRegistry* registry)
{
  SetOrigin(registry, -Montage().GetCursor());
}
