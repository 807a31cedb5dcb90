/*
 * Carries out the marker commands on the markers selected in the montage. Each slot reports its
 * state first and goes on only when it is to execute. Deleting, locking and binding submit
 * operations that get the markers by their ids, while selection changes go through LiveEdits. The
 * three attach and detach slots share Bind and differ in the anchor they pass.
 */
#include "gui/montage/TMontageMarkerCommands.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/documentdialogs/TMarkerNamingDialog.h"
#include "gui/montage/TMontageView.h"
#include "model/audio/TMarker.h"
#include "model/montage/MarkerOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

bool TMontageMarkerCommands::HasSelectedMarker() const
{
  return Montage().GetMarkerSequence()->HasSelection();
}

void TMontageMarkerCommands::_ActDeleteSelectedMarkers(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(HasSelectedMarker()))
    return;
  const QList<qint32> ids = MontageQueries::SelectedMarkerIds(Montage());
  // A call without a registry can arrive with nothing selected; no operation is submitted then.
  if (!ids.isEmpty())
    DoneElseShown(TOp_DeleteMarker::Submit(Montage(), ids));
}

void TMontageMarkerCommands::_ActSelectedAllMarkers(const TActionRegistry* registry)
{
  TMarkerSequence& markers = *Montage().GetMarkerSequence();
  if (registry && !registry->IsExecuteContext(markers.Count() > 0))
    return;
  Montage().LiveEdits().SelectAllMarkers();
}

void TMontageMarkerCommands::_ActInvertMarkerSelection(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  Montage().LiveEdits().InvertMarkerSelection();
}

void TMontageMarkerCommands::_ActDeselectMarkers(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(HasSelectedMarker()))
    return;
  (void)Montage().LiveEdits().ClearMarkerSelection();
}

void TMontageMarkerCommands::_ActLockMarker(const TActionRegistry* registry)
{
  const std::vector<TMarker*> selected = Montage().GetMarkerSequence()->SelectedList();
  // Locking works on exactly one marker. With none or several selected, single is null, which
  // disables the command and shows it unchecked.
  const TMarker* single = selected.size() == 1 ? selected.front() : nullptr;
  if (registry && !registry->IsExecuteContext(single != nullptr, single && single->IsLocked()))
    return;
  if (single)
    DoneElseShown(TOp_ToggleMarkerLock::Submit(Montage(), single->GetUniqueId()));
}

void TMontageMarkerCommands::Bind(const TActionRegistry* registry, int anchor)
{
  if (registry && !registry->IsExecuteContext(HasSelectedMarker()))
    return;
  const QList<qint32> ids = MontageQueries::SelectedMarkerIds(Montage());
  // Detaching is settled before the clip lookup, so it works with no clip selected or active.
  if (anchor == 0) {
    DoneElseShown(TOp_ChangeMarkerClipReference::Submit(Montage(), ids, nullptr, 0));
    return;
  }
  // A selected clip goes before the active one, which serves as the fallback.
  const TClip* clip = MontageQueries::GetAnySelectedClip(Montage());
  if (!clip)
    clip = Montage().GetActiveClip();
  // The command's state depends on the markers alone, so a missing clip shows up only here and is
  // answered with a message instead of a change.
  if (!clip) {
    ShowPassingInfo(QCoreApplication::translate(
        "TMontageView", "The operation could not be carried out because there is no selected clip."));
    return;
  }
  DoneElseShown(TOp_ChangeMarkerClipReference::Submit(Montage(), ids, clip, anchor));
}

void TMontageMarkerCommands::_ActAttachMarkerToClipStart(const TActionRegistry* registry)
{
  Bind(registry, 1);
}

void TMontageMarkerCommands::_ActAttachMarkerToClipEnd(const TActionRegistry* registry)
{
  Bind(registry, 2);
}

void TMontageMarkerCommands::_ActDetachMarker(const TActionRegistry* registry)
{
  Bind(registry, 0);
}

void TMontageMarkerCommands::_ActMarkerNaming(const TActionRegistry* registry)
{
  if (registry && !registry->IsExecuteContext(true))
    return;
  TMarkerNamingDialog::Run(View().window(), &Montage());
}
