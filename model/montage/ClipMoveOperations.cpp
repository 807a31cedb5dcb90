/*
 * Records three edits of clips as undoable steps: sliding the source under a clip, moving clips
 * and resizing them. The clips already carry the new values when a step is built, so Execute
 * changes no position or size; the move and resize steps only decide there whether anything
 * changed, then refresh markers and range. Undo and redo exchange stored values with the clips, so
 * one set of records serves both directions. The steps keep clip ids and look the clips up again
 * each time. When two steps join, the newer one takes over the older one's before-values.
 */
#include "model/montage/ClipMoveOperations.h"

#include "model/montage/MontageMarkers.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TCrossfadeSession.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace {

const TOperation::TTemplate kSlideClipSource("TOp_SlideClipSource", 10,
                                             QT_TRANSLATE_NOOP("TOperation", "Slide audio source in clip"));
const TOperation::TTemplate kMoveClip("TOp_MoveClip", 10, QT_TRANSLATE_NOOP("TOperation", "Move clips"));
const TOperation::TTemplate kResizeClip("TOp_ResizeClip", 10, QT_TRANSLATE_NOOP("TOperation", "Resize clip"));

// QT_TRANSLATE_NOOP above only marks its texts, whereas this one translates at once, and Qt hands
// back the source text when no translation is found.
QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

// Empty when no clip has the id, so a description can still be built after its clip has left the
// montage.
QString DisplayName(const TMontage& montage, int id)
{
  const TClip* clip = montage.FindClipById(id);
  return clip ? clip->GetDisplayName(0) : QString();
}

// Folds the upper address bits into the lower 32, so the result is never negative. For 0x180000010
// the shift gives 3, the XOR 0x180000013, and the low half 0x80000013 remains. The pointer is not
// dereferenced.
qint64 FoldedAddress(const TClip* clip)
{
  const auto v = quint64(reinterpret_cast<quintptr>(clip));
  return qint64(quint32(v ^ (v >> 31)));
}

// Order counts: the same clips listed in another order do not match. Lists of different length
// compare unequal, two empty ones equal.
bool SameClips(const TClipPositionList& a, const TClipPositionList& b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TClipPosition& x, const TClipPosition& y) { return x.clipId == y.clipId; });
}

bool SameStateClips(const TClipEditStateList& a, const TClipEditStateList& b)
{
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TClipEditState& x, const TClipEditState& y) { return x.clipId == y.clipId; });
}

// A record whose clip is not in the map is skipped and keeps its values. Running this twice over
// the same clips restores both sides.
void SwapPositions(TClipPositionList& positions, const QHash<int, TClip*>& clips)
{
  for (TClipPosition& position : positions)
    if (TClip* clip = clips.value(position.clipId))
      SwapClipPosition(position, *clip);
}

// Makes the current source range the fade reference, only for clips that have a memento; other
// clips keep theirs.
void SetNaturalRanges(const TCrossfadeMementoList& mementos, const QHash<int, TClip*>& clips)
{
  for (const auto& memento : mementos)
    if (TClip* clip = clips.value(memento->clipId))
      clip->SetFadeReferenceRange(clip->GetSourceRange());
}

// Markers and montage range are brought up to date even without notify, which only holds back the
// posted change here. Both Swap methods call this after their lock has been released.
void AnnounceMovedClips(TMontage& montage, int notify)
{
  (void)UpdateClipMarkerPositions(montage, notify); // whether markers moved is announced by it
  montage.UpdateRangeFromClips();
  if (notify)
    montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

// The flag has to be set before the operation is handed over, since ownership passes to the
// montage with the submit.
TSubmitResult SubmitTo(TMontage& montage, std::unique_ptr<TOperation> operation, bool merge)
{
  if (merge)
    operation->SetFlags(operation->GetFlags() | TOperation::kMayMerge);
  return montage.SubmitOperation(std::move(operation));
}

} // namespace

// --- sliding the source ------------------------------------------------------------

TOp_SlideClipSource::TOp_SlideClipSource(TMontage& montage, TClip& clip, frame_t oldSourceStart,
                                         frame_t newSourceStart, const TClipFadeData& fades)
    : TOperation(kSlideClipSource, &montage, clip.GetId()), m_montage(montage), m_clip(clip.GetId()),
      m_oldStart(oldSourceStart), m_newStart(newSourceStart), m_fades(fades)
{
}

TSubmitResult TOp_SlideClipSource::Submit(TMontage& montage, TClip& clip, frame_t oldSourceStart,
                                          frame_t newSourceStart, const TClipFadeData& fades)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_SlideClipSource>(
                      new TOp_SlideClipSource(montage, clip, oldSourceStart, newSourceStart, fades)),
                  false);
}

QString TOp_SlideClipSource::GetDetailedDescription() const
{
  return Tr("Move origin of clip \"%1\" from %2 to %3 (in the source file)")
      .arg(DisplayName(m_montage, m_clip), MontageQueries::FormatTime(m_montage, m_oldStart, false),
           MontageQueries::FormatTime(m_montage, m_newStart, false));
}

bool TOp_SlideClipSource::Execute(int)
{
  return true; // the gesture slid the source already
}

void TOp_SlideClipSource::Redo(int)
{
  Apply(m_newStart);
}

void TOp_SlideClipSource::Undo(int)
{
  Apply(m_oldStart);
}

// Undo and redo differ only in the start passed in. Both starts stay fixed in the step, while the
// fades are exchanged. Nothing happens when the clip is gone.
void TOp_SlideClipSource::Apply(frame_t sourceStart)
{
  TClip* clip = m_montage.FindClipById(m_clip);
  if (!clip)
    return;
  {
    QMutexLocker lock(m_montage.GetMutex());
    const TFrameRange& source = clip->GetSourceRange();
    // Keeps the length: a source of 100 to 499 moved to start 250 ends at 499 + 250 - 100 = 649.
    clip->SetSourceRange(TFrameRange(sourceStart, source.last + sourceStart - source.first));
    // Read before the setters below overwrite them, then stored as the values for the next undo or
    // redo.
    const TClipFadeData current{clip->GetFadeInLength(), clip->GetFadeOutLength(),
                                clip->GetFadeReferenceRange()};
    clip->SetFadeInLengthValue(m_fades.fadeIn);
    clip->SetFadeOutLengthValue(m_fades.fadeOut);
    clip->SetFadeReferenceRange(m_fades.reference);
    m_fades = current;
  }
  // Posted whatever the notify flag: the views draw the clip's waveform anew.
  m_montage.Changes().PostClip(EMontageChange::kClipSourceSlid, *clip);
  // Whether a marker moved changes nothing here: the views were told above.
  (void)UpdateClipMarkerPositions(m_montage, true);
}

// Slides 100 to 250 and 250 to 400 become one from 100 to 400, as this step keeps its own new
// start. The cast requires a previous step of this same type.
bool TOp_SlideClipSource::MergeWithPreviousOperation(TOperation* previous)
{
  const auto& older = *static_cast<TOp_SlideClipSource*>(previous);
  m_oldStart = older.m_oldStart;
  // The fades from before the first slide, so that undo gives those back.
  m_fades = older.m_fades;
  return true;
}

// --- moving ----------------------------------------------------------------------------

TOp_MoveClip::TOp_MoveClip(TMontage& montage, TClipPositionList positions, TClip* slidClip,
                           frame_t otherSourceStart)
    : TSwapOperation(kMoveClip, &montage, KeyOf(positions)), m_montage(montage),
      m_positions(std::move(positions)), m_mementos(TakePendingMementos(montage)),
      m_slidClip(slidClip ? slidClip->GetId() : 0), m_otherSourceStart(slidClip ? otherSourceStart : -1)
{
}

// XOR makes the key independent of the list's order; an empty list gives 0. Different clips can
// share a key, which is why merging also compares the ids. The constructor computes it for the
// base class, before the list is moved into the member.
qint64 TOp_MoveClip::KeyOf(const TClipPositionList& positions)
{
  qint64 key = 0;
  for (const TClipPosition& position : positions)
    key ^= FoldedAddress(position.clip);
  return key;
}

QString TOp_MoveClip::GetDetailedDescription() const
{
  if (m_positions.size() < 2) {
    const QString name = m_positions.empty() ? QString() : DisplayName(m_montage, m_positions.front().clipId);
    if (!m_positionChanged)
      return Tr("Change track of clip \"%1\"").arg(name);
    return m_trackChanged ? Tr("Move clip \"%1\" (Track and Position)").arg(name)
                          : Tr("Change position of clip \"%1\"").arg(name);
  }
  if (!m_positionChanged)
    return Tr("Change track of several clips");
  return m_trackChanged ? Tr("Move several clips (Track and Position)")
                        : Tr("Change position of several clips");
}

// The records hold the places from before the move, the clips the new ones. A record at start 1000
// on track 0 with its clip now at 1500 on track 0 sets only the position flag.
bool TOp_MoveClip::Execute(int notify)
{
  const QHash<int, TClip*> clips = ClipsById(m_montage);
  for (const TClipPosition& position : m_positions)
    if (const TClip* clip = clips.value(position.clipId)) {
      m_positionChanged = m_positionChanged || clip->GetClipStart() != position.start;
      m_trackChanged = m_trackChanged || clip->GetTrackIndex() != position.track;
    }
  // Clips that stayed in place still make a step when mementos were taken.
  if (m_mementos.empty() && !m_positionChanged && !m_trackChanged)
    return false;
  if (MontageQueries::GetIntSettingOrDefault(m_montage) == kCrossfadeFreeOverlap)
    SetNaturalRanges(m_mementos, clips);
  AnnounceMovedClips(m_montage, notify);
  return true;
}

// Called for both directions; a state of kUndone means that this is a redo.
void TOp_MoveClip::Swap(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    const QHash<int, TClip*> clips = ClipsById(m_montage);
    // Redo puts the clips where they went before it trims them again; undo
    // untrims them before they go back.
    if (GetState() == kUndone) {
      SwapPositions(m_positions, clips);
      SwapCrossfadeMementos(m_mementos, clips);
    } else {
      SwapCrossfadeMementos(m_mementos, clips);
      SwapPositions(m_positions, clips);
    }
    // Without a slid clip the stored start is -1, so this is passed over.
    if (TClip* clip = clips.value(m_slidClip); clip && m_otherSourceStart >= 0) {
      // A copy, because the old start is needed after the range has changed. With 100 stored and a
      // source of 250 to 649, the clip gets 100 to 499 and 250 is stored for the next swap.
      const TFrameRange source = clip->GetSourceRange();
      clip->SetSourceRange(TFrameRange(m_otherSourceStart, source.last + m_otherSourceStart - source.first));
      m_otherSourceStart = source.first;
    }
  }
  AnnounceMovedClips(m_montage, notify);
}

// The flag of the newer step decides. Both steps must list the same clips in the same order and
// agree on the slid clip and on whether a source start is stored.
bool TOp_MoveClip::MergeWithPreviousOperation(TOperation* previous)
{
  auto& older = *static_cast<TOp_MoveClip*>(previous);
  if (!(GetFlags() & kMayMerge) || !SameClips(m_positions, older.m_positions) ||
      m_slidClip != older.m_slidClip || (m_otherSourceStart < 0) != (older.m_otherSourceStart < 0))
    return false;
  // After moves from 1000 to 1500 and on to 1800 the record holds 1000; undo puts that back and
  // keeps 1800 for redo.
  m_positions = older.m_positions;
  MergeCrossfadeMementos(m_mementos, older.m_mementos);
  // The flags add up, so moving away and back again still counts as a change of position.
  m_positionChanged = m_positionChanged || older.m_positionChanged;
  m_trackChanged = m_trackChanged || older.m_trackChanged;
  m_otherSourceStart = older.m_otherSourceStart;
  return true;
}

// The positions must be those from before the move, with the clips already at their new places,
// since Execute compares the two.
TSubmitResult MoveClips(TMontage& montage, TClipPositionList positions, TClip* slidClip,
                        frame_t otherSourceStart, bool merge)
{
  return SubmitTo(montage,
                  std::unique_ptr<TOp_MoveClip>(
                      new TOp_MoveClip(montage, std::move(positions), slidClip, otherSourceStart)),
                  merge);
}

// --- resizing -------------------------------------------------------------------------

namespace {

QSet<int> EditedClipIds(const TClipEditStateList& states)
{
  QSet<int> ids;
  for (const TClipEditState& state : states)
    ids.insert(state.clipId);
  return ids;
}

} // namespace

TOp_ResizeClip::TOp_ResizeClip(TMontage& montage, const TClipEditStateList& states,
                               std::optional<TClipPositionList> positions, bool naturalRange)
    : TSwapOperation(kResizeClip, &montage, states.empty() ? 0 : states.front().clipId), m_montage(montage),
      m_states(states), m_positions(std::move(positions)),
      // The edit states hold the resized clips' before-states already.
      m_mementos(TakePendingMementos(montage, EditedClipIds(states))), m_naturalRange(naturalRange)
{
  // Clears the caches in the step's own copies; the caller's list is const.
  for (TClipEditState& state : m_states)
    ClearEnvelopeSetCaches(state.envelopes);
  // Taken while the clip has its new size, so the description names the new ranges even after an
  // undo. A merge leaves them alone, which keeps the newest.
  if (const TClip* first = m_states.empty() ? nullptr : montage.FindClipById(m_states.front().clipId)) {
    m_firstPosition = first->GetPosition();
    m_firstSource = first->GetSourceRange();
  }
}

QString TOp_ResizeClip::GetDetailedDescription() const
{
  const QString name = m_states.empty() ? QString() : DisplayName(m_montage, m_states.front().clipId);
  return Tr("Resize clip \"%1\". New range in Audio Montage: [%2 / %3]. New range in source: [%4 / %5]")
      .arg(name, MontageQueries::FormatTime(m_montage, m_firstPosition.first, true),
           MontageQueries::FormatTime(m_montage, m_firstPosition.last, true),
           MontageQueries::FormatTime(m_montage, m_firstSource.first, false),
           MontageQueries::FormatTime(m_montage, m_firstSource.last, false));
}

// The first state alone decides: with no states, a missing clip or unchanged ranges the answer is
// false.
bool TOp_ResizeClip::Execute(int notify)
{
  const QHash<int, TClip*> clips = ClipsById(m_montage);
  const TClip* first = m_states.empty() ? nullptr : clips.value(m_states.front().clipId);
  if (!first || HasEditStateRanges(m_states.front(), *first))
    return false;
  if (m_naturalRange || MontageQueries::GetIntSettingOrDefault(m_montage) == kCrossfadeFreeOverlap)
    SetNaturalRanges(m_mementos, clips);
  AnnounceMovedClips(m_montage, notify);
  return true;
}

void TOp_ResizeClip::Swap(int notify)
{
  {
    QMutexLocker lock(m_montage.GetMutex());
    const QHash<int, TClip*> clips = ClipsById(m_montage);
    // Other clips' positions are exchanged together with the edit states, when the step was given
    // any.
    const auto swapStates = [&] {
      for (TClipEditState& state : m_states)
        if (TClip* clip = clips.value(state.clipId))
          SwapClipEditState(state, *clip);
      if (m_positions)
        SwapPositions(*m_positions, clips);
    };
    // Redo restores the sizes first and then the crossfade trims; undo runs backwards, so each
    // swap meets the values its counterpart left.
    if (GetState() == kUndone) {
      swapStates();
      SwapCrossfadeMementos(m_mementos, clips);
    } else {
      SwapCrossfadeMementos(m_mementos, clips);
      swapStates();
    }
  }
  AnnounceMovedClips(m_montage, notify);
}

bool TOp_ResizeClip::MergeWithPreviousOperation(TOperation* previous)
{
  auto& older = *static_cast<TOp_ResizeClip*>(previous);
  // Only resizes of the same clips, of the same edge (the context a nudge
  // names it by), join.
  if (!(GetFlags() & kMayMerge) || m_positions.has_value() != older.m_positions.has_value() ||
      (m_positions && !SameClips(*m_positions, *older.m_positions)) || GetContext() != older.GetContext() ||
      !SameStateClips(m_states, older.m_states))
    return false;
  // The older before-values replace this step's, so one undo goes back to before the first resize.
  m_positions = older.m_positions;
  m_states = older.m_states;
  MergeCrossfadeMementos(m_mementos, older.m_mementos);
  return true;
}

TSubmitResult ResizeClips(TMontage& montage, const TClipEditStateList& states,
                          std::optional<TClipPositionList> positions, bool naturalRange, bool merge,
                          const QString& context)
{
  auto operation = std::unique_ptr<TOp_ResizeClip>(
      new TOp_ResizeClip(montage, states, std::move(positions), naturalRange));
  // Set before submitting, because merging compares the contexts of the two steps. An empty one
  // leaves the operation's context untouched.
  if (!context.isEmpty())
    operation->SetContext(context);
  return SubmitTo(montage, std::move(operation), merge);
}
