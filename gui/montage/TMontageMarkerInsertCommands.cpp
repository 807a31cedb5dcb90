/*
 * Adds markers to the montage and switches which marker types are shown. The slots are thin: the
 * plain inserts pass a marker type to Insert, the filters pass a set of type bits to ToggleFilter.
 * A slot called with a registry first reports its state through IsExecuteContext and goes on only
 * when that says to execute; a null registry skips this and runs the command directly.
 */
#include "gui/montage/TMontageMarkerInsertCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/documentdialogs/TMarkerCreationDialog.h"
#include "gui/montage/TMagnetArray.h"
#include "gui/montage/TMarkerListModel.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "model/audio/EMarkerType.h"
#include "model/document/NewMarkerNames.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/TMontage.h"

void TMontageMarkerInsertCommands::Insert(const TActionRegistry* registry, qint32 type)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // The name is proposed only once the command really runs, not when its state is merely asked
  // for. A failed insertion yields no marker but an error, which the user is shown.
  if (TResult<TMarker*> added = InsertMarker(Montage(), type, NextMarkerName(type), -1); !added)
    ShowError(added.Error());
}

void TMontageMarkerInsertCommands::_ActInsertGenericMarker(const TActionRegistry* registry)
{
  Insert(registry, kMarkerGeneric);
}

void TMontageMarkerInsertCommands::_ActInsertGenericMarkerEx(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  // No marker is inserted here; that is left to the dialog obtained for the view's window.
  FindMarkerCreationDialog(View().window());
}

void TMontageMarkerInsertCommands::_ActInsertLoopStartMarker(const TActionRegistry* registry)
{
  Insert(registry, kMarkerLoopStart);
}

void TMontageMarkerInsertCommands::_ActInsertLoopEndMarker(const TActionRegistry* registry)
{
  Insert(registry, kMarkerLoopEnd);
}

void TMontageMarkerInsertCommands::_ActInsertRegionStartMarker(const TActionRegistry* registry)
{
  Insert(registry, kMarkerRegionStart);
}

void TMontageMarkerInsertCommands::_ActInsertRegionEndMarker(const TActionRegistry* registry)
{
  Insert(registry, kMarkerRegionEnd);
}

void TMontageMarkerInsertCommands::_ActCreateLoopFromSelection(const TActionRegistry* registry)
{
  // The range is tested again below because a call with a null registry does not pass through this
  // check.
  if (registry && !registry->IsExecuteContext(HasRange()))
    return;
  // A pair that cannot go there is not made; only a refusal tells why.
  if (HasRange())
    DoneElseShown(InsertMarkerPair(Montage(), kMarkerLoopStart, kMarkerLoopEnd,
                                   NextMarkerName(kMarkerLoopStart), NextEndMarkerName(kMarkerLoopStart), 0));
}

void TMontageMarkerInsertCommands::ToggleFilter(const TActionRegistry* registry, qint32 typeBits)
{
  TMarkerSequence& markers = *Montage().GetMarkerSequence();
  const qint32 visible = markers.GetVisibleTypes();
  if (registry && !registry->IsExecuteContext(true, (visible & typeBits) != 0))
    return;
  // One visible type of the group is enough to hide the whole group. With group bits 0110 and
  // visible types 0011, the result is 0001; a second call finds no bit of the group set and gives
  // 0111, so a partly shown group comes back complete.
  markers.SetVisibleTypes(visible & typeBits ? visible & ~typeBits : visible | typeBits);
  // The magnets and the picture are renewed after the new mask is stored, so that they can follow
  // it. Without a track area only the list model is rebuilt.
  if (TTrackArea* area = View().GetTrackArea()) {
    area->Magnets().Refresh(TMagnetArray::kMontageMarker, false, nullptr);
    area->RequestRepaint(true);
  }
  MarkerListModelOf(Montage()).Rebuild();
}

void TMontageMarkerInsertCommands::_ActFilterGenericMarker(const TActionRegistry* registry)
{
  ToggleFilter(registry, MarkerTypeBit(kMarkerGeneric));
}

void TMontageMarkerInsertCommands::_ActFilterLoopMarkers(const TActionRegistry* registry)
{
  ToggleFilter(registry, kLoopMarkersMask);
}

void TMontageMarkerInsertCommands::_ActFilterRegionMarkers(const TActionRegistry* registry)
{
  ToggleFilter(registry, kRegionMarkersMask);
}
