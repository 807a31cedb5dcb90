// The audio-file view's marker commands: insertion at the context position,
// pairs from the selection, the marker selection, lock and naming commands
// and the visibility filters of the markers window.
#include "gui/waveview/TWaveMarkerCommands.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "gui/formatdialogs/ErrorBox.h"
#include "gui/waveview/MarkerCommands.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "model/audio/EMarkerType.h"
#include "model/document/WaveMarkerEdits.h"

// The action context goes along unchecked, and the outcome of the insertion is handed to
// ShowIfFailed. The other typed insertions below differ only in the marker type.
void TWaveMarkerCommands::_ActInsertGenericMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(Document(), ar, kMarkerGeneric));
}

void TWaveMarkerCommands::_ActInsertGenericMarkerEx(const TActionRegistry* ar)
{
  // The dialog call does not receive the action, so the context has to be checked here first. A
  // null action counts as a direct call and goes ahead.
  if (ar && !ar->IsExecuteContext(true))
    return;
  // The dialog is looked up for the control's top-level window, not for the control itself.
  FindMarkerCreationDialog(Control().window());
}

void TWaveMarkerCommands::_ActInsertLoopStartMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(Document(), ar, kMarkerLoopStart));
}

void TWaveMarkerCommands::_ActInsertLoopEndMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(Document(), ar, kMarkerLoopEnd));
}

void TWaveMarkerCommands::_ActInsertRegionStartMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(Document(), ar, kMarkerRegionStart));
}

void TWaveMarkerCommands::_ActInsertRegionEndMarker(const TActionRegistry* ar)
{
  ShowIfFailed(InsertTypedMarker(Document(), ar, kMarkerRegionEnd));
}

// Only the start type is passed; it tells the shared pair command which kind of pair to create.
void TWaveMarkerCommands::_ActCreateLoopFromSelection(const TActionRegistry* ar)
{
  ShowIfFailed(CreateMarkerPairCommand(Document(), ar, kMarkerLoopStart));
}

void TWaveMarkerCommands::_ActCreateGenericRegionFromSelection(const TActionRegistry* ar)
{
  ShowIfFailed(CreateMarkerPairCommand(Document(), ar, kMarkerRegionStart));
}

// Deleting reports its outcome like the insertions do, whereas the selection commands below return
// nothing that is used here.
void TWaveMarkerCommands::_ActDeleteSelectedMarkers(const TActionRegistry* ar)
{
  ShowIfFailed(DeleteSelectedMarkers(Document(), ar));
}

void TWaveMarkerCommands::_ActSelectedAllMarkers(const TActionRegistry* ar)
{
  // As with the creation dialog, the signal carries no action, so the context is tested before it
  // is emitted.
  if (ar && !ar->IsExecuteContext(true))
    return;
  // The document is not touched here: the signal goes out through the shared signaler, and the
  // selecting is left to its receivers. Without a connected receiver nothing happens.
  emit TWaveViewWindowSignaler::Instance().SignalSelectAllListedMarkers();
}

void TWaveMarkerCommands::_ActSelectMarkersInTimeRange(const TActionRegistry* ar)
{
  SelectMarkersInTimeRange(Document(), ar);
}

void TWaveMarkerCommands::_ActInvertMarkerSelection(const TActionRegistry* ar)
{
  InvertMarkerSelection(Document(), ar);
}

void TWaveMarkerCommands::_ActDeselectMarkers(const TActionRegistry* ar)
{
  DeselectMarkers(Document(), ar);
}

void TWaveMarkerCommands::_ActLockMarker(const TActionRegistry* ar)
{
  LockSelectedMarker(Document(), ar);
}

// Besides the document this command needs the control, which it passes on for the naming dialog.
void TWaveMarkerCommands::_ActMarkerNaming(const TActionRegistry* ar)
{
  OpenMarkerNaming(&Control(), Document(), ar);
}

// The filter takes a mask of marker types, so the single type is first turned into its bit.
void TWaveMarkerCommands::_ActFilterGenericMarker(const TActionRegistry* ar)
{
  ToggleMarkerFilter(Document(), ar, MarkerTypeBit(kMarkerGeneric));
}

// The mask covers the loop types together, so one call handles them as a group instead of one call
// for each type. The region filter below works the same way with its own mask.
void TWaveMarkerCommands::_ActFilterLoopMarkers(const TActionRegistry* ar)
{
  ToggleMarkerFilter(Document(), ar, kLoopMarkersMask);
}

void TWaveMarkerCommands::_ActFilterRegionMarkers(const TActionRegistry* ar)
{
  ToggleMarkerFilter(Document(), ar, kRegionMarkersMask);
}
