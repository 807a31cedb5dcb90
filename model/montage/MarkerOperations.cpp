/*
 * Carries out the undoable edits of a montage's markers and the insertions built on them. The
 * Submit functions wrap a request in an operation and hand it to the montage. Operations keep
 * marker ids instead of pointers and look the marker up at each run, so one that was cut out and
 * put back is found again. Several operations store the value that is not applied now and exchange
 * it with the marker's, which lets one routine both do and undo. Edits that add, remove, move or
 * retype a marker rebuild the ranges before they post the change.
 */
#include "model/montage/MarkerOperations.h"

#include "model/audio/AudioObjectHooks.h"
#include "model/audio/ClipMarker.h"
#include "model/audio/EMarkerType.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageMarkerSequence.h"

#include <QHash>

namespace {

const TOperation::TTemplate kAddMarker("TOp_AddMarker", 8, QT_TRANSLATE_NOOP("TOperation", "Add Marker"));
const TOperation::TTemplate kDeleteMarker("TOp_DeleteMarker", 8,
                                          QT_TRANSLATE_NOOP("TOperation", "Delete Marker"));
const TOperation::TTemplate kMoveMarker("TOp_MoveMarker", 10, QT_TRANSLATE_NOOP("TOperation", "Move Marker"));
const TOperation::TTemplate kRenameMarker("TOp_RenameMarker", 10,
                                          QT_TRANSLATE_NOOP("TOperation", "Rename Marker"));
// Known to the history, used by no operation of the montage.
const TOperation::TTemplate kRenameMarkerComment("TOp_RenameMarkerComment", 10,
                                                 QT_TRANSLATE_NOOP("TOperation", "Edit marker comment"));
const TOperation::TTemplate kChangeMarkerType("TOp_ChangeMarkerType", 8,
                                              QT_TRANSLATE_NOOP("TOperation", "Change Marker Type"));
const TOperation::TTemplate kToggleMarkerLock("TOp_ToggleMarkerLock", 8,
                                              QT_TRANSLATE_NOOP("TOperation", "Toggle Marker Lock"));
const TOperation::TTemplate kChangeMarkerClipReference("TOp_ChangeMarkerClipReference", 10,
                                                       QT_TRANSLATE_NOOP("TOperation",
                                                                         "Change Marker clip reference"));
const TOperation::TTemplate kChangeCdTrackInfo("TOp_ChangeCdTrackInfo", 10,
                                               QT_TRANSLATE_NOOP("TOperation",
                                                                 "Change CD Track information"));
// The macro of a CD track's marker pair.
const TOperation::TTemplate kAddCdTrack("TOp_AddCdTrack", 8, QT_TRANSLATE_NOOP("TOperation", "Add CD Track"));
const TOperation::TTemplate kConvertMarkers("TOp_ConvertMarkers", 8,
                                            QT_TRANSLATE_NOOP("TOperation", "Convert marker type..."));

TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation)
{
  return montage.SubmitOperation(std::move(operation));
}

TMarkerSequence& Markers(const TMontage& montage)
{
  return MontageMarkers(montage);
}

// Key of an operation on several markers. The hash depends on the order, so the same ids listed
// differently count as another key.
qint64 HashOf(const QList<qint32>& ids)
{
  return qint64(qHashRange(ids.begin(), ids.end()));
}

bool IsCdTrackStartOrSplice(qint32 type)
{
  return type == kMarkerCdTrackStart || type == kMarkerCdTrackSplice;
}

// CD track data for a marker that became a CD track start or splice: a
// marker bound to a clip without a name takes the clip's name.
void GiveCdTrackInfo(const TMontage& montage, TMarker& marker)
{
  marker.EnsureCdTrackInfo();
  if (marker.GetName().isEmpty())
    if (const TClip* clip = BoundClipOf(montage, marker))
      marker.SetName(clip->GetDisplayName(0));
}

using THeldMarkers = std::vector<std::unique_ptr<TMarker>>;

// The markers go back into the montage's list in order; the holder is empty
// afterwards.
void InsertHeld(TMontage& montage, THeldMarkers& held, int notify)
{
  TMarkerSequence& markers = Markers(montage);
  for (auto& one : held) {
    // The plain pointer is taken before the move empties the holder's slot; the list then keeps
    // the marker alive, so its id can still be read for the posting.
    TMarker* marker = one.get();
    markers.InsertSorted(std::move(one));
    markers.RebuildRanges();
    if (notify)
      montage.Changes().PostMarker(EMontageChange::kMarkersAdded, marker->GetUniqueId());
  }
  // The moves leave null pointers behind. Without the clearing, the next CutOut would append after
  // them and the next insertion would ask a null marker for its id.
  held.clear();
}

// The markers of the ids still in the list are cut out into the holder.
template <class TIds> void CutOut(TMontage& montage, const TIds& ids, THeldMarkers& held, int notify)
{
  TMarkerSequence& markers = Markers(montage);
  for (qint32 id : ids) {
    // An id that is no longer in the list yields no marker and is passed over, so the holder can
    // end up with fewer markers than there are ids.
    std::unique_ptr<TMarker> marker = markers.TakeAt(markers.IndexOfId(id));
    if (!marker)
      continue;
    markers.RebuildRanges();
    if (notify)
      montage.Changes().Post(EMontageChange::kMarkersRemoved);
    // Ownership passes to the operation. The object itself is kept, not a copy, so it returns with
    // the same id and other steps that name that id still find it.
    held.push_back(std::move(marker));
  }
}

} // namespace

// --- add and delete -------------------------------------------------------------------------

TOp_AddMarker::TOp_AddMarker(TMontage& montage, std::unique_ptr<TMarker> first,
                             std::unique_ptr<TMarker> second)
    : TOperation(kAddMarker, &montage), m_montage(montage)
{
  // The loop goes over addresses because a unique_ptr cannot be copied into an initializer list.
  // Null markers are skipped; with two nulls nothing is held and Execute reports no change.
  for (auto* marker : {&first, &second})
    if (*marker) {
      // The id has to be read before the move on the next line leaves the pointer null.
      m_ids.push_back((*marker)->GetUniqueId());
      m_held.push_back(std::move(*marker));
    }
}

TSubmitResult TOp_AddMarker::Submit(TMontage& montage, std::unique_ptr<TMarker> first,
                                    std::unique_ptr<TMarker> second)
{
  return SubmitTo(montage, std::unique_ptr<TOp_AddMarker>(
                               new TOp_AddMarker(montage, std::move(first), std::move(second))));
}

// Hands the held markers to the montage's list, which owns them from then on; only their ids stay
// here, for Undo to cut them out again.
bool TOp_AddMarker::Execute(int notify)
{
  if (m_held.empty())
    return false;
  InsertHeld(m_montage, m_held, notify);
  return true;
}

void TOp_AddMarker::Undo(int notify)
{
  CutOut(m_montage, m_ids, m_held, notify);
}

TOp_DeleteMarker::TOp_DeleteMarker(TMontage& montage, const QList<qint32>& ids)
    : TOperation(kDeleteMarker, &montage), m_montage(montage), m_ids(ids)
{
}

TSubmitResult TOp_DeleteMarker::Submit(TMontage& montage, const QList<qint32>& ids)
{
  return SubmitTo(montage, std::unique_ptr<TOp_DeleteMarker>(new TOp_DeleteMarker(montage, ids)));
}

// A partly outdated list still counts as done: of three ids with one marker gone, the other two
// are removed and held for Undo.
bool TOp_DeleteMarker::Execute(int notify)
{
  CutOut(m_montage, m_ids, m_removed, notify);
  // Markers that are all gone already leave nothing to undo.
  return !m_removed.empty();
}

void TOp_DeleteMarker::Undo(int notify)
{
  // Cleared before the insertion, so that it reaches only the markers in the list and not the
  // returning ones, which come back with the flags they were held with.
  Markers(m_montage).ClearSelection();
  InsertHeld(m_montage, m_removed, notify);
}

// --- move ---------------------------------------------------------------------------------

TOp_MoveMarker::TOp_MoveMarker(TMontage& montage, qint32 id, frame_t position)
    : TOperation(kMoveMarker, &montage, id), m_montage(montage), m_id(id), m_position(position)
{
}

TSubmitResult TOp_MoveMarker::Submit(TMontage& montage, qint32 id, frame_t position, bool merge)
{
  auto operation = std::unique_ptr<TOp_MoveMarker>(new TOp_MoveMarker(montage, id, position));
  // The flag must be set before submission, as MergeWithPreviousOperation reads it from the
  // operation.
  if (merge)
    operation->SetFlags(operation->GetFlags() | kMayMerge);
  return SubmitTo(montage, std::move(operation));
}

// Exchanges the marker's position with m_position, so undo and redo are the same call. With a
// marker at 1000 and a request for 1500, the marker goes to 1500 and m_position becomes 1000; the
// next run moves it back and stores 1500.
bool TOp_MoveMarker::Execute(int notify)
{
  if (m_position < 0)
    m_position = 0;
  TMarkerSequence& markers = Markers(m_montage);
  TMarker* marker = markers.FindById(m_id);
  if (!marker)
    return false;
  // Keeps the target within the montage's scroll extent; together with the check above, a request
  // for -200 lands on 0.
  const frame_t target = std::min(m_position, m_montage.GetScrollExtent());
  const frame_t old = marker->GetPosition();
  if (target != old) {
    marker->SetPosition(target);
    // The list is kept sorted, so a new position needs the marker put in its place again before
    // the ranges are derived from the order.
    markers.ResortMarker(marker);
    markers.RebuildRanges();
    if (notify)
      m_montage.Changes().PostMarker(EMontageChange::kBoundMarkersMoved, m_id);
  }
  const bool moved = old != m_position;
  if (moved) {
    m_position = old;
    ClipMarker::UpdateOffset(*marker, 0);
  }
  if (notify && (marker->GetType() == kMarkerLoopStart || marker->GetType() == kMarkerLoopEnd))
    FollowMovedLoopEdge(*marker);
  return moved;
}

void TOp_MoveMarker::FollowMovedLoopEdge(const TMarker& marker)
{
  // A playback looping there goes on with the loop as it is now.
  TMarkerSequence& markers = Markers(m_montage);
  markers.RebuildRanges();
  // A loop's end marker stands one frame after the loop's last frame. For a loop of 1000 to 1999
  // it is at 2000, so the lookup uses 1999 to fall inside the loop, while the start marker's own
  // position, 1000, is already inside.
  const frame_t at = marker.GetPosition() - (marker.GetType() == kMarkerLoopEnd ? 1 : 0);
  frame_t start = -1, end = -1;
  // The lookup fills start and end, so it has to come first; playback is resynced only when a loop
  // is found there and the montage is playing.
  if (markers.GetLoopAt(at, &start, &end, 2) && m_montage.IsBeingPlayed())
    g_audioPlaybackHook->ResyncToRange(m_montage, start, end);
}

// Takes over the position from before the earlier nudge. For nudges from 100 to 101 to 102, this
// operation holds 101 and the previous one 100; after joining, one undo leads from 102 to 100. The
// cast is unchecked, so the caller must pass another TOp_MoveMarker for the same marker.
bool TOp_MoveMarker::MergeWithPreviousOperation(TOperation* previous)
{
  // Only nudges join: two drags of a marker stay two steps.
  if (!(GetFlags() & kMayMerge))
    return false;
  m_position = static_cast<TOp_MoveMarker*>(previous)->m_position;
  return true;
}

// --- rename, type, lock ----------------------------------------------------------------------

TOp_RenameMarker::TOp_RenameMarker(TMontage& montage, qint32 id, const QString& name)
    : TStringOperation(kRenameMarker, &montage, name, id), m_montage(montage), m_id(id)
{
}

TSubmitResult TOp_RenameMarker::Submit(TMontage& montage, qint32 id, const QString& name)
{
  return SubmitTo(montage, std::unique_ptr<TOp_RenameMarker>(new TOp_RenameMarker(montage, id, name)));
}

// A marker that is not in the list reads as an empty name. SetString and NotifyChanged look it up
// as well, so for such a marker nothing is written and nothing is posted.
QString TOp_RenameMarker::GetString() const
{
  const TMarker* marker = Markers(m_montage).FindById(m_id);
  return marker ? marker->GetName() : QString();
}

void TOp_RenameMarker::SetString(const QString& text)
{
  if (TMarker* marker = Markers(m_montage).FindById(m_id))
    marker->SetName(text);
}

void TOp_RenameMarker::NotifyChanged(int notify)
{
  TMarker* marker = Markers(m_montage).FindById(m_id);
  if (notify && marker)
    m_montage.Changes().PostMarker(EMontageChange::kMarkerRenamed, m_id);
}

TOp_ChangeMarkerType::TOp_ChangeMarkerType(TMontage& montage, qint32 id, qint32 type)
    : TSwapOperation(kChangeMarkerType, &montage, id), m_montage(montage), m_id(id), m_type(type)
{
}

TSubmitResult TOp_ChangeMarkerType::Submit(TMontage& montage, qint32 id, qint32 type)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_ChangeMarkerType>(new TOp_ChangeMarkerType(montage, id, type)));
}

// The first run exchanges the types and also decides whether CD track data has to change hands.
// Swap does not decide again but follows m_swapCdTrackInfo.
bool TOp_ChangeMarkerType::Execute(int notify)
{
  TMarkerSequence& markers = Markers(m_montage);
  TMarker* marker = markers.FindById(m_id);
  // Leaves before anything is touched, so a missing marker or an unchanged type makes no step.
  if (!marker || marker->GetType() == m_type)
    return false;
  const qint32 type = marker->GetType();
  marker->SetType(m_type);
  // From here m_type is the old type and the marker has the new one, which is why the test below
  // asks the marker.
  m_type = type;
  if (IsCdTrackStartOrSplice(marker->GetType())) {
    // A marker that already has data, such as a start turned into a splice, keeps it. The flag
    // then stays false and Swap leaves the data alone.
    if (!marker->GetCdTrackInfo()) {
      GiveCdTrackInfo(m_montage, *marker);
      m_swapCdTrackInfo = true;
    }
  } else if (marker->GetCdTrackInfo()) {
    // The copy is made before the marker's data is cleared on the next line; it is what undo gives
    // back.
    m_cdTrackInfo = std::unique_ptr<TAttachedData>(marker->GetCdTrackInfo()->Clone());
    marker->SetCdTrackInfo(nullptr);
    m_swapCdTrackInfo = true;
  }
  markers.ResortMarker(marker);
  markers.RebuildRanges();
  if (notify)
    m_montage.Changes().PostMarker(EMontageChange::kMarkerType, m_id);
  return true;
}

// Exchanges type and, if needed, CD track data. After a start marker with data became another
// type, the operation holds the data and the marker none: one Swap gives it back and leaves the
// operation empty, the next one reverses that.
void TOp_ChangeMarkerType::Swap(int notify)
{
  TMarkerSequence& markers = Markers(m_montage);
  TMarker* marker = markers.FindById(m_id);
  if (!marker)
    return;
  const qint32 type = marker->GetType();
  marker->SetType(m_type);
  m_type = type;
  if (m_swapCdTrackInfo) {
    // Moving the data out first leaves m_cdTrackInfo null, which is the right value when the
    // marker has no data to hand over.
    std::unique_ptr<TAttachedData> held = std::move(m_cdTrackInfo);
    if (const TAttachedData* info = marker->GetCdTrackInfo())
      m_cdTrackInfo = info->Clone();
    marker->SetCdTrackInfo(std::move(held));
  }
  markers.ResortMarker(marker);
  markers.RebuildRanges();
  if (notify)
    m_montage.Changes().PostMarker(EMontageChange::kMarkerType, m_id);
}

TOp_ToggleMarkerLock::TOp_ToggleMarkerLock(TMontage& montage, qint32 id)
    : TToggleOperation(kToggleMarkerLock, &montage, id), m_montage(montage), m_id(id)
{
}

TSubmitResult TOp_ToggleMarkerLock::Submit(TMontage& montage, qint32 id)
{
  return SubmitTo(montage, std::unique_ptr<TOp_ToggleMarkerLock>(new TOp_ToggleMarkerLock(montage, id)));
}

void TOp_ToggleMarkerLock::Toggle(int notify)
{
  TMarker* marker = Markers(m_montage).FindById(m_id);
  if (!marker)
    return;
  // Flipping the bit is its own inverse, so do and undo share this line; other flags, such as the
  // selection, are unaffected.
  marker->SetFlags(marker->GetFlags() ^ kMarkerLocked);
  if (notify)
    m_montage.Changes().PostMarker(EMontageChange::kMarkerLock, m_id);
}

// --- binding to clips ---------------------------------------------------------------------

TOp_ChangeMarkerClipReference::TOp_ChangeMarkerClipReference(TMontage& montage, const QList<qint32>& ids,
                                                             const TClip* clip, int anchorKind)
    : TOperation(kChangeMarkerClipReference, &montage, HashOf(ids)), m_montage(montage), m_ids(ids)
{
  // The three lists run in parallel: entry i of each belongs to the same marker. At first all
  // entries name the requested binding, with clip id 0 for none; after a run they hold each
  // marker's former one.
  for (int i = 0; i < ids.size(); ++i) {
    m_anchorKinds.append(anchorKind);
    m_clipIds.append(clip ? clip->GetId() : 0);
  }
}

TSubmitResult TOp_ChangeMarkerClipReference::Submit(TMontage& montage, const QList<qint32>& ids,
                                                    const TClip* clip, int anchorKind)
{
  return SubmitTo(montage, std::unique_ptr<TOp_ChangeMarkerClipReference>(
                               new TOp_ChangeMarkerClipReference(montage, ids, clip, anchorKind)));
}

// Exchanges each marker's binding with its stored entry, so undo and redo run it too. A marker
// bound to clip 7 and asked to go to clip 9 leaves 7 in the entry, and the next run binds it to 7
// again.
bool TOp_ChangeMarkerClipReference::Execute(int notify)
{
  TMarkerSequence& markers = Markers(m_montage);
  bool changed = false;
  for (int i = 0; i < m_ids.size();) {
    TMarker* marker = markers.FindById(m_ids[i]);
    if (!marker) {
      // The entry is kept, since the marker may be back in the list at a later run.
      ++i;
      continue;
    }
    // Another clip is a change, and so is another anchor on the same clip. For a marker that is
    // free and stays free, the anchor does not matter.
    const bool change = marker->GetClipId() != m_clipIds[i] ||
                        (m_clipIds[i] != 0 && AnchorKindOf(*marker) != m_anchorKinds[i]);
    if (!change) {
      // A marker that already has the binding leaves all three lists, so that undo will not touch
      // it. The index stays, because the next entry has moved into this place.
      m_ids.removeAt(i);
      m_anchorKinds.removeAt(i);
      m_clipIds.removeAt(i);
      continue;
    }
    // The old binding is read before the update below overwrites it; a free marker is recorded
    // without an anchor.
    const int kind = marker->GetClipId() ? AnchorKindOf(*marker) : kAnchorNone;
    const qint32 clipId = marker->GetClipId();
    // Clip id 0, and equally a clip the montage no longer has, leads to the marker being freed.
    if (const TClip* clip = m_montage.FindClipById(m_clipIds[i]))
      UpdateClipMarkerReference(m_montage, *marker, *clip, m_anchorKinds[i], true);
    else
      ClearClipMarkerReference(*marker, true);
    m_anchorKinds[i] = kind;
    m_clipIds[i] = clipId;
    if (notify)
      m_montage.Changes().PostMarker(EMontageChange::kMarkerBindings, m_ids[i]);
    changed = true;
    ++i;
  }
  return changed;
}

// --- insertion ------------------------------------------------------------------------------

namespace {

// Builds a marker that is not in the list yet and belongs to the caller. It is bound to a clip
// only if the montage's options ask for that.
std::unique_ptr<TMarker> NewMarker(TMontage& montage, qint32 type, const QString& name, frame_t position,
                                   qint32 flags)
{
  auto marker = std::make_unique<TMarker>(name, QString(), position, type, flags);
  if (IsCdTrackStartOrSplice(type))
    marker->EnsureCdTrackInfo();
  if (montage.GetOptions().reattachMarkers)
    AttachMarkerToClip(montage, *marker, nullptr);
  return marker;
}

} // namespace

TResult<TMarker*> InsertMarker(TMontage& montage, qint32 type, const QString& name, frame_t position)
{
  if (position < 0)
    position = montage.GetCursor();
  // Checked before the selection is cleared, so a refused position leaves the montage as it was.
  if (TStatus free = Markers(montage).CheckNewMarkerPosition(
          position, type, TMarkerSequence::EPositionSharing::kOneOfEachType);
      !free)
    return std::move(free).Error();
  Markers(montage).ClearSelection();
  std::unique_ptr<TMarker> marker = NewMarker(montage, type, name, position, kMarkerSelected);
  // The unique_ptr goes to the operation and from there to the list, so this pointer is valid to
  // return only once the step was done.
  TMarker* added = marker.get();
  TSubmitResult submitted = TOp_AddMarker::Submit(montage, std::move(marker), nullptr);
  if (!submitted)
    return std::move(submitted).Error();
  // Not added (which a held marker always is), the marker went with its step.
  if (!WasDone(submitted))
    return TError{};
  // Posted separately, since clearing the selection also changed markers other than the new one.
  montage.Changes().Post(EMontageChange::kMarkerSelection);
  return added;
}

TResult<TMarker*> TMontage::CreateMarker(qint32 type, const QString& name, frame_t position)
{
  return InsertMarker(*this, type, name, position);
}

// Unlike InsertMarker, this neither checks the position nor replaces a negative one by the cursor,
// and it leaves the selection alone: the new marker is unselected.
TSubmitResult InsertMarkerAt(TMontage& montage, frame_t position, qint32 type, const QString& name)
{
  auto marker = std::make_unique<TMarker>(name, QString(), position, type, 0);
  if (IsCdTrackStartOrSplice(type))
    marker->EnsureCdTrackInfo();
  if (montage.GetOptions().reattachMarkers)
    AttachMarkerToClip(montage, *marker, nullptr);
  return TOp_AddMarker::Submit(montage, std::move(marker), nullptr);
}

// Both ends are worked out first and then added in one operation. The selection's last frame is
// included, so the end marker goes one frame after it: a selection of 1000 to 1999 gives markers
// at 1000 and 2000. A CD track pair may instead retype or reuse a marker at either edge, and a
// macro gathers these steps.
TSubmitResult InsertMarkerPair(TMontage& montage, qint32 startType, qint32 endType, const QString& startName,
                               const QString& endName, int option)
{
  const TFrameRange range = montage.GetSelection();
  const frame_t s = range.first;
  const frame_t e = range.last;
  if (e < s)
    return ESubmitted::kNothingToChange;
  TMarkerSequence& markers = Markers(montage);
  const bool cdTrack = startType == kMarkerCdTrackStart;
  // A refused step takes back the CD track's earlier steps.
  const auto cancelled = [&](const TSubmitResult& refused) -> TSubmitResult {
    // Only the CD track case has a macro open, so only there is one to be dropped.
    if (cdTrack)
      montage.ValidateMacroRecording(false);
    return refused.Error();
  };
  if (cdTrack) {
    // Tested before the recording starts, so a refusal has neither a macro to close nor a lost
    // selection.
    if (!markers.CheckRangeForCdTrackMarkers(range, option).IsOk())
      return ESubmitted::kNothingToChange;
    markers.ClearSelection();
    montage.StartMacroRecording(kAddCdTrack);
  } else {
    markers.ClearSelection();
  }

  bool makeStart = true;
  if (cdTrack) {
    // The nearest CD track marker at or before the start decides how the new track joins what
    // precedes it.
    const TMarker* before = markers.FindAtOrBefore(s, nullptr, false, kCdTrackMarkersMask);
    if (!before) {
      startType = kMarkerCdTrackStart;
    } else if (before->GetPosition() == s) {
      if (before->GetType() == kMarkerCdTrackEnd) {
        // The marker is an end marker, so its type changes and the step is recorded.
        if (const TSubmitResult changed =
                TOp_ChangeMarkerType::Submit(montage, before->GetUniqueId(), kMarkerCdTrackSplice);
            !changed)
          return cancelled(changed);
        makeStart = false;
      } else if (before->GetType() == kMarkerCdTrackSplice) {
        // A splice already ends one track and starts the next, so it serves as the start as it is.
        makeStart = false;
      }
    } else {
      // After an end marker there is a gap, so the track needs its own start. After a start or
      // splice a track is still open, and a splice closes it while opening the new one: with a
      // start at 500 and a selection from 1000, a splice goes to 1000.
      startType = before->GetType() == kMarkerCdTrackEnd ? kMarkerCdTrackStart : kMarkerCdTrackSplice;
    }
  }
  std::unique_ptr<TMarker> start =
      makeStart ? NewMarker(montage, startType, startName, s, kMarkerSelected) : nullptr;

  bool makeEnd = true;
  if (endType == kMarkerCdTrackEnd) {
    // The mirror image for the end. It runs before the new start marker is in the list, so that
    // marker cannot be found here.
    const TMarker* after = markers.FindAtOrAfter(e + 1, nullptr, false, kCdTrackMarkersMask);
    if (!after) {
      endType = kMarkerCdTrackEnd;
    } else if (after->GetPosition() == e + 1) {
      if (after->GetType() == kMarkerCdTrackStart) {
        // The marker is a start marker, so its type changes and the step is recorded.
        if (const TSubmitResult changed =
                TOp_ChangeMarkerType::Submit(montage, after->GetUniqueId(), kMarkerCdTrackSplice);
            !changed)
          return cancelled(changed);
        makeEnd = false;
      } else if (after->GetType() == kMarkerCdTrackSplice) {
        makeEnd = false;
      }
    } else {
      // If a start follows, the new track simply ends. If an end or splice follows, the audio up
      // to it belongs to a track, so a splice lets that one go on from e + 1.
      endType = after->GetType() == kMarkerCdTrackStart ? kMarkerCdTrackEnd : kMarkerCdTrackSplice;
    }
  }
  std::unique_ptr<TMarker> end =
      makeEnd ? NewMarker(montage, endType, endName, e + 1, kMarkerSelected) : nullptr;

  // Both are null when each edge was settled by a retyped or reused marker; there is then nothing
  // to add.
  if (start || end) {
    if (const TSubmitResult added = TOp_AddMarker::Submit(montage, std::move(start), std::move(end)); !added)
      return cancelled(added);
    montage.Changes().Post(EMontageChange::kMarkerSelection);
  }
  if (!cdTrack)
    return ESubmitted::kDone;
  // Closes the macro and keeps its steps as one. With splices already at both edges no step was
  // recorded, so the result is taken from the macro and not assumed.
  return montage.ValidateMacroRecording(true) ? ESubmitted::kDone : ESubmitted::kNothingToChange;
}
