/*
 * Changes, moves and deletes markers, each edit inside an undo scope over the marker part of the
 * document. The single edits first turn away calls that would change nothing, then build a
 * TMarkerEdit, change the marker and end with Finish(), which commits and notifies. Moving and
 * retyping also repair the list, which can free the very marker being edited. The deletions use a
 * scope of their own.
 */
#include "model/document/WaveMarkerEdits.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"

#include <QCoreApplication>

namespace {

QString ControlText(const char* text)
{
  return QCoreApplication::translate("TWaveMarkerControl", text);
}

// End markers do not complete CD tracks when they are moved or made.
bool IsEndMarkerType(qint32 type)
{
  // The answer is passed inverted to Validate(): a moved kMarkerRegionEnd gives false there, a
  // type not listed here gives true.
  switch (type) {
  case kMarkerCdTrackEnd:
  case kMarkerLoopEnd:
  case kMarkerExclusionEnd:
  case kMarkerRegionEnd:
  case kMarkerErrorEnd:
  case kMarkerCorrectionEnd:
    return true;
  default:
    return false;
  }
}

// One marker edit: the step over the markers, and the common end.
class TMarkerEdit
{
public:
  // Has to be built before the marker is touched, since the scope must see the state before the
  // change.
  TMarkerEdit(TWave& wave, const QString& name)
      : m_wave(wave), m_scope(wave, TWaveUndoMemento::kMarkerPart, name, 0, false,
                              TWaveProcessRules::IsNotBeingProcessed(wave))
  {
  }

  // The step is recorded when something changed; while a process runs the
  // change stands without one.
  bool Finish()
  {
    // A failed commit means that nothing changed only while no process runs. During a process no
    // step is recorded, so the result of Commit() is overruled and the views are still told.
    const bool processing = !TWaveProcessRules::IsNotBeingProcessed(m_wave);
    if (!m_scope.Commit() && !processing)
      return false;
    m_wave.NotifyViewsAfterEdit(false);
    m_wave.NotifyDataChanged();
    TMarkerSequence& markers = *m_wave.GetMarkerSequence();
    markers.SetModified(true);
    markers.UpdateModifiedFlag(&m_wave);
    return true;
  }

private:
  TWave& m_wave;
  TWaveUndoScope m_scope;
};

} // namespace

bool RenameMarker(TWave& wave, TMarker* marker, const QString& name)
{
  // An equal name returns before the scope opens, so neither a step nor a notification results.
  if (!marker || marker->GetName() == name)
    return false;
  TMarkerEdit edit(wave, ControlText("Change marker name"));
  marker->SetName(name);
  return edit.Finish();
}

bool SetMarkerLocked(TWave* wave, TMarker* marker, bool locked)
{
  if (!wave || !marker || marker->IsLocked() == locked)
    return false;
  TMarkerEdit edit(*wave, ControlText("Change marker lock"));
  marker->SetFlag(kMarkerLocked, locked);
  return edit.Finish();
}

bool MoveMarker(TWave& wave, TMarker* marker, frame_t position, bool* repaired)
{
  if (repaired)
    *repaired = false;
  if (!marker || marker->GetPosition() == position)
    return false;
  TMarkerEdit edit(wave, ControlText("Change marker position"));
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  // The repair may merge the marker into another one and free it.
  const qint32 type = marker->GetType();
  marker->SetPosition(position);
  // The position was changed in place, so the marker has to find its new slot before the ranges
  // are built from the order.
  markers.ResortMarker(marker);
  markers.RebuildRanges();
  // Copied after the move and before the repair, so the comparison below shows only what
  // Validate() altered and not the move itself.
  const TMarkerSequence before(markers);
  markers.Validate(&wave, !IsEndMarkerType(type), 1, 0);
  if (repaired)
    *repaired = !markers.IsSameAs(before, true);
  wave.MarkersChanged(type);
  return edit.Finish();
}

bool SetMarkerType(TWave& wave, TMarker* marker, qint32 chosen, bool* stillListed)
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  // Answered before the early return too, so the caller gets a value even when the type stays the
  // same.
  if (stillListed)
    *stillListed = markers.Contains(marker);
  if (!marker || chosen == marker->GetType())
    return false;
  TMarkerEdit edit(wave, ControlText("Change marker type"));
  marker->SetType(chosen);
  markers.ResortMarker(marker);
  markers.ShowMarkerType(chosen);
  // From here on the marker may be gone: only the chosen type is used, and the pointer serves just
  // to look it up in the list.
  markers.Validate(&wave, !IsEndMarkerType(chosen), 1, 0);
  markers.RebuildRanges();
  if (stillListed)
    *stillListed = markers.Contains(marker);
  wave.MarkersChanged(-1);
  return edit.Finish();
}

bool DeleteMarker(TWave& wave, TMarker* marker)
{
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  // A pointer that the list does not hold is refused before a scope is opened.
  if (!marker || !markers.Contains(marker))
    return false;
  TWaveUndoScope scope(wave, TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("Audio", "Delete marker"), 0, false,
                       TWaveProcessRules::IsNotBeingProcessed(wave));
  markers.RemoveMarker(&wave, marker);
  if (!scope.Commit())
    return false;
  wave.NotifyViewsAfterEdit(false);
  markers.UpdateModifiedFlag(&wave);
  return true;
}

TStatus DeleteSelectedMarkers(TWave& document)
{
  TWave* wave = &document;
  TMarkerSequence* markers = wave->GetMarkerSequence();
  // Refused before the first removal, so a running process leaves the list as it was.
  if (TStatus free = TWaveProcessRules::CheckNotBeingProcessed(*wave); !free)
    return free;
  TWaveUndoScope scope(*wave, TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("Audio", "Delete markers"));
  // Each removal repairs the list, which may drop further markers: the next
  // selected one is looked up afresh every time.
  while (TMarker* marker = markers->GetFirstSelected())
    markers->RemoveMarker(wave, marker);
  // Runs even when no marker was selected, so a repair can be the only change in the step.
  markers->Validate(wave, false, 0, 0);
  markers->RebuildRanges();
  wave->MarkersChanged(-1);
  if (!scope.Commit())
    return TError{};
  wave->NotifyViewsAfterEdit(false);
  markers->UpdateModifiedFlag(wave);
  return {};
}
