// The audio-file view's marker commands: insertion at the context position,
// pairs from the selection, the marker selection, lock and naming commands
// and the visibility filters of the markers window.
#include "gui/appkit/TActionRegistry.h"
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/MarkerCommands.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "model/audio/EMarkerType.h"
#include "model/document/WaveMarkerEdits.h"

void TWaveControl::_ActInsertGenericMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(GetDocument(), ar, kMarkerGeneric));
}

void TWaveControl::_ActInsertGenericMarkerEx(const TActionRegistry* ar)
{
  if (ar && !ar->IsExecuteContext(true))
    return;
  FindMarkerCreationDialog(window());
}

void TWaveControl::_ActInsertLoopStartMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(GetDocument(), ar, kMarkerLoopStart));
}

void TWaveControl::_ActInsertLoopEndMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(GetDocument(), ar, kMarkerLoopEnd));
}

void TWaveControl::_ActInsertRegionStartMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(GetDocument(), ar, kMarkerRegionStart));
}

void TWaveControl::_ActInsertRegionEndMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(GetDocument(), ar, kMarkerRegionEnd));
}

void TWaveControl::_ActCreateLoopFromSelection(const TActionRegistry* ar)
{
  ShowIfFailed(CreateMarkerPairCommand(GetDocument(), ar, kMarkerLoopStart));
}

void TWaveControl::_ActCreateGenericRegionFromSelection(const TActionRegistry* ar)
{
  ShowIfFailed(CreateMarkerPairCommand(GetDocument(), ar, kMarkerRegionStart));
}

void TWaveControl::_ActDeleteSelectedMarkers(const TActionRegistry* ar)
{
  ShowIfFailed(DeleteSelectedMarkers(GetDocument(), ar));
}

void TWaveControl::_ActSelectedAllMarkers(const TActionRegistry* ar)
{
  if (ar && !ar->IsExecuteContext(true))
    return;
  emit TWaveViewWindowSignaler::Instance().SignalSelectAllListedMarkers();
}

void TWaveControl::_ActSelectMarkersInTimeRange(const TActionRegistry* ar)
{
  SelectMarkersInTimeRange(GetDocument(), ar);
}

void TWaveControl::_ActInvertMarkerSelection(const TActionRegistry* ar)
{
  InvertMarkerSelection(GetDocument(), ar);
}

void TWaveControl::_ActDeselectMarkers(const TActionRegistry* ar)
{
  DeselectMarkers(GetDocument(), ar);
}

void TWaveControl::_ActLockMarker(const TActionRegistry* ar)
{
  LockSelectedMarker(GetDocument(), ar);
}

void TWaveControl::_ActMarkerNaming(const TActionRegistry* ar)
{
  OpenMarkerNaming(this, GetDocument(), ar);
}

void TWaveControl::_ActFilterGenericMarker(const TActionRegistry* ar)
{
  ToggleMarkerFilter(GetDocument(), ar, MarkerTypeBit(kMarkerGeneric));
}

void TWaveControl::_ActFilterLoopMarkers(const TActionRegistry* ar)
{
  ToggleMarkerFilter(GetDocument(), ar, kLoopMarkersMask);
}

void TWaveControl::_ActFilterRegionMarkers(const TActionRegistry* ar)
{
  ToggleMarkerFilter(GetDocument(), ar, kRegionMarkersMask);
}
