/*
 * Works out which clips an edit takes along and marks them by selecting them. Before changing the
 * selection, the preparing functions store the present one in the clips' marks, and
 * RestoreSavedSelection reads it back. A clip has one saved selection, so preparing a second edit
 * before the restore overwrites the first. A group move takes two steps: PrepareGroupMove sorts
 * clips into classes with an offset each and moves nothing, then ApplyClassOffsets shifts them
 * under the montage lock. Clip ends are inclusive frames, hence the +1 in the arithmetic.
 */
#include "model/montage/ClipGrouping.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

#include <QMutexLocker>
#include <QSet>

namespace {

bool IsFixed(const TClip& clip)
{
  return clip.HasFlag(TClip::kLocked) || clip.HasFlag(TClip::kTimeLocked);
}

int Grouping(const TMontage& montage)
{
  return montage.GetOptions().touchingClipGrouping;
}

ERippleMode ResolvedRipple(const TMontage& montage, ERippleMode rippleMode)
{
  return rippleMode == ERippleMode::kMontage ? montage.GetRippleMode() : rippleMode;
}

} // namespace

bool ClipsTouch(const TClip& a, const TClip& b)
{
  // Ends are inclusive, so a clip at 0 to 99 touches one starting at 100 (99 + 1 >= 100) but not
  // one starting at 101.
  return a.GetClipEnd() + 1 >= b.GetClipStart() && b.GetClipEnd() + 1 >= a.GetClipStart();
}

QList<QList<TClip*>> ClipGroups(const TMontage& montage, int mode, int track, bool selectedOnly)
{
  QList<QList<TClip*>> groups;
  QList<int> groupOf; // by clip-list index
  QList<TClip*> clips;
  for (TClip* clip : montage.Clips())
    clips << clip;
  // Each clip joins the group of the first earlier clip it is related to and touches, or opens a
  // new group. Clip-list order therefore shapes the result. Without grouping the inner loop never
  // runs and each clip is a group of its own.
  for (int i = 0; i < clips.size(); ++i) {
    int joined = -1;
    for (int j = 0; mode != kNoGrouping && j < i && joined < 0; ++j) {
      const TClip& other = *clips[j];
      // A second id of 0 means no link; without that test unlinked clips on different tracks would
      // count as related.
      const bool related = mode == kGroupAcrossTracks || other.GetTrackIndex() == clips[i]->GetTrackIndex() ||
                           (other.GetSecondId() != 0 && other.GetSecondId() == clips[i]->GetSecondId());
      if (related && ClipsTouch(other, *clips[i]))
        joined = groupOf[j];
    }
    if (joined < 0) {
      joined = int(groups.size());
      groups.append(QList<TClip*>());
    }
    groups[joined] << clips[i];
    groupOf << joined;
  }
  QList<QList<TClip*>> kept;
  // A group is kept or dropped as a whole, so one clip that fails a test removes its companions
  // from the result too.
  for (const QList<TClip*>& group : groups) {
    bool keep = true;
    for (const TClip* clip : group)
      keep = keep && !IsFixed(*clip) && (track < 0 || clip->GetTrackIndex() == track) &&
             (!selectedOnly || clip->IsSelected());
    if (keep)
      kept << group;
  }
  return kept;
}

QList<TClip*> LinkedClipChain(const TMontage& montage, const TClip& clip)
{
  QList<TClip*> chain;
  // The starting clip counts as seen, so a ring of links ends: from A with A to B to A, the chain
  // is just B.
  QSet<const TClip*> seen{&clip};
  for (int id = clip.GetSecondId(); id != 0;) {
    TClip* next = montage.FindClipById(id);
    if (!next || seen.contains(next))
      break;
    seen.insert(next);
    chain << next;
    id = next->GetSecondId();
  }
  return chain;
}

int ExtendSelectionForMove(TMontage& montage, ERippleMode rippleMode, bool* singleTrack)
{
  rippleMode = ResolvedRipple(montage, rippleMode);
  // Saved for all clips before the first one is added, or the additions would be restored as the
  // user's own choice.
  for (TClip* clip : montage.Clips())
    clip->Marks().savedSelection = clip->IsSelected();
  // Repeated until a pass adds nothing, since a clip selected late may touch one already passed
  // over. With A selected, A touching B and B touching C in the list order C, B, A, the first pass
  // takes B and the second takes C. The loop ends because clips are only ever added.
  if (const int grouping = Grouping(montage); grouping != kNoGrouping)
    for (bool added = true; added;) {
      added = false;
      for (TClip* clip : montage.Clips()) {
        if (clip->IsSelected() || IsFixed(*clip))
          continue;
        for (const TClip* selected : montage.Clips())
          if (selected->IsSelected() && ClipsTouch(*selected, *clip) &&
              (grouping == kGroupAcrossTracks || selected->GetTrackIndex() == clip->GetTrackIndex())) {
            clip->Select();
            added = true;
            break;
          }
      }
    }
  int counted = 0;
  if (rippleMode != ERippleMode::kOff) {
    QList<const TClip*> selected;
    for (const TClip* clip : montage.Clips())
      if (clip->IsSelected())
        selected << clip;
    // The comparison is by start and includes equality, so a clip that begins together with a
    // moved one comes along.
    for (TClip* clip : montage.Clips())
      if (!clip->IsSelected() && !IsFixed(*clip))
        for (const TClip* moved : selected)
          if (clip->GetClipStart() >= moved->GetClipStart() &&
              (rippleMode == ERippleMode::kAllTracks || moved->GetTrackIndex() == clip->GetTrackIndex())) {
            clip->Select();
            ++counted;
            break;
          }
  }
  QList<TClip*> linked;
  for (const TClip* clip : montage.Clips())
    if (clip->IsSelected() && clip->GetSecondId() != 0)
      linked << LinkedClipChain(montage, *clip);
  // A clip reached through several chains is in the list more than once; the selection test makes
  // it count once.
  for (TClip* clip : linked)
    if (!clip->IsSelected() && !IsFixed(*clip)) {
      clip->Select();
      ++counted;
    }
  QSet<int> tracks;
  for (const TClip* clip : montage.Clips())
    if (clip->IsSelected())
      tracks.insert(clip->GetTrackIndex());
  // Also true when nothing is selected.
  if (singleTrack)
    *singleTrack = tracks.size() <= 1;
  montage.Selection().MarkDirty();
  return counted;
}

// Rebuilds the selection in one pass over the clips. The 0x2 tested in the edge mode equals
// kEdgeMoveEnd. Unlike in a move, a clip starting on the same frame as the resized one stays
// behind, as the comparison of starts is strict.
int SelectRippleForResize(TMontage& montage, ERippleMode rippleMode, TClip& clip, int edgeMode,
                          const QList<TClip*>& excluded)
{
  rippleMode = ResolvedRipple(montage, rippleMode);
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  // Leaves before any mark or selection is touched, so after -1 there is nothing to restore.
  if (!medium || medium->GetMediaLengthAtRate(montage.GetSampleRate()) == 0)
    return -1;
  int counted = 0;
  for (TClip* other : montage.Clips()) {
    if (excluded.contains(other))
      continue;
    other->Marks().savedSelection = other->IsSelected();
    if (other == &clip) {
      other->Select();
      continue;
    }
    other->Deselect();
    // Only an end edge pushes what follows.
    if (rippleMode != ERippleMode::kOff && (edgeMode & 0x2) && !IsFixed(*other) &&
        other->GetClipStart() > clip.GetClipStart() &&
        (rippleMode == ERippleMode::kAllTracks || other->GetTrackIndex() == clip.GetTrackIndex())) {
      other->Select();
      ++counted;
    }
  }
  montage.Selection().MarkDirty();
  return counted;
}

int RestoreSavedSelection(TMontage& montage)
{
  int changed = 0;
  for (TClip* clip : montage.Clips())
    if (clip->IsSelected() != clip->GetMarks().savedSelection) {
      clip->SetSelected(clip->GetMarks().savedSelection);
      ++changed;
    }
  montage.Selection().MarkDirty();
  return changed;
}

namespace {

// Expects the group's clips to be classed already and sorts the rest. The lead itself falls into
// the between class on either side, so it moves by the same offset as the clips between it and the
// group. The amount is the gap in frames left between the rearranged blocks.
void Classify(TMontage& montage, TGroupMove& move, const TClip& first, const TClip& last, const TClip& lead,
              frame_t amount, bool leadBefore)
{
  // Reading with value() keeps clips without a class out of the hash, which ApplyClassOffsets
  // walks entry by entry.
  const auto cls = [&](TClip* clip) { return move.classes.value(clip, kMoveUntouched); };
  // The first untouched clip at or after the group's start (lead before),
  // or after the lead's start (lead after).
  TClip* p = nullptr;
  for (TClip* clip : montage.Clips())
    if (cls(clip) == kMoveUntouched &&
        (leadBefore ? clip->GetClipStart() >= first.GetClipStart()
                    : clip->GetClipStart() > lead.GetClipStart()) &&
        (!p || clip->GetClipStart() < p->GetClipStart()))
      p = clip;
  for (TClip* clip : montage.Clips()) {
    if (cls(clip) != kMoveUntouched)
      continue;
    // Tested first, so whatever starts at or after p belongs to the after block; the between test
    // sees just the clips before it.
    if (p && clip->GetClipStart() >= p->GetClipStart())
      move.classes[clip] = kMoveAfter;
    else if (leadBefore ? clip->GetClipStart() >= lead.GetClipStart()
                        : clip->GetClipStart() >= first.GetClipStart() &&
                              clip->GetClipStart() <= lead.GetClipStart())
      move.classes[clip] = kMoveBetween;
  }
  for (TClip* clip : montage.Clips()) {
    clip->Marks().savedSelection = clip->IsSelected();
    if (cls(clip) != kMoveUntouched) {
      clip->Select();
      ++move.count;
    }
  }
  const TClip* edge = nullptr; // the between clip with the greatest end (lead before) or smallest start
  for (TClip* clip : montage.Clips())
    if (cls(clip) == kMoveBetween && (!edge || (leadBefore ? clip->GetClipEnd() > edge->GetClipEnd()
                                                           : clip->GetClipStart() < edge->GetClipStart())))
      edge = clip;
  frame_t* offsets = move.offsets;
  // The group goes to the lead's start, the between block follows it and the after block follows
  // that. With the lead at 0 to 99, the group at 200 to 299, p starting at 400 and an amount of
  // 10, the offsets are -200, 110 and -180: the group lands on 0 to 99, the lead on 110 to 209 and
  // p on 220.
  if (leadBefore) {
    offsets[kMoveGroup] = lead.GetClipStart() - first.GetClipStart();
    offsets[kMoveBetween] = offsets[kMoveGroup] + (last.GetClipEnd() + amount - lead.GetClipStart() + 1);
    offsets[kMoveAfter] =
        p && edge ? amount + offsets[kMoveBetween] + edge->GetClipEnd() - p->GetClipStart() + 1 : 0;
  } else {
    // The mirrored case, where the between offset comes first because the group's builds on it.
    // With the group at 0 to 99, the lead at 200 to 299, p at 400 and an amount of 10, the offsets
    // are -200 for between, 110 for the group and -180 for after.
    offsets[kMoveBetween] = edge ? first.GetClipStart() - edge->GetClipStart() : 0;
    offsets[kMoveGroup] = amount + offsets[kMoveBetween] + lead.GetClipEnd() - first.GetClipStart() + 1;
    offsets[kMoveAfter] = p ? amount + offsets[kMoveGroup] + last.GetClipEnd() - p->GetClipStart() + 1 : 0;
  }
  montage.Selection().MarkDirty();
}

} // namespace

TGroupMove PrepareGroupMove(TMontage& montage, TClip& lead, frame_t amount)
{
  TGroupMove move;
  QList<TClip*> group;
  for (TClip* clip : montage.Clips())
    if (clip->IsSelected())
      group << clip;
  // One selected member brings in its whole touching group, so that a crossfaded set is not torn
  // apart.
  if (const int grouping = Grouping(montage); grouping != kNoGrouping)
    for (const QList<TClip*>& clips : ClipGroups(montage, grouping, -1, false))
      for (const TClip* member : clips)
        if (member->IsSelected()) {
          for (TClip* clip : clips)
            if (!group.contains(clip))
              group << clip;
          break;
        }
  if (group.isEmpty())
    return move;
  const TClip* first = group.first();
  const TClip* last = group.first();
  for (const TClip* clip : group) {
    if (clip->GetClipStart() < first->GetClipStart())
      first = clip;
    if (clip->GetClipEnd() > last->GetClipEnd())
      last = clip;
  }
  const bool before = lead.GetClipStart() < first->GetClipStart();
  // A lead that neither starts before the group nor ends after it has no side to move to. The
  // returned move is empty and no selection has changed.
  if (!before && lead.GetClipEnd() <= last->GetClipEnd())
    return move;
  // Clips lying wholly within the group's span travel with it even when they were not selected.
  for (TClip* clip : montage.Clips())
    if (group.contains(clip) ||
        (clip->GetClipStart() >= first->GetClipStart() && clip->GetClipEnd() <= last->GetClipEnd()))
      move.classes[clip] = kMoveGroup;
  Classify(montage, move, *first, *last, lead, amount, before);
  return move;
}

void ApplyClassOffsets(TMontage& montage, const TGroupMove& move)
{
  {
    // Positions and the montage's range change under one lock, so no holder of the lock sees them
    // disagree; the notice goes out after its release.
    QMutexLocker lock(montage.GetMutex());
    for (auto it = move.classes.begin(); it != move.classes.end(); ++it) {
      const frame_t offset = move.offsets[it.value()];
      const TFrameRange& now = it.key()->GetPosition();
      it.key()->SetPosition(TFrameRange(now.first + offset, now.last + offset));
    }
    montage.UpdateRangeFromClips();
  }
  montage.Changes().Post(EMontageChange::kClipsMovedOrResized);
}

bool CanPlaceClipsAtOffset(const TMontage& montage, const QList<TClip*>& clips, int offset)
{
  for (const TClip* clip : clips) {
    // The channel count is compared between the two tracks, the media type between the target
    // track and the clip. A missing track on either side fails the whole list.
    const TAudioTrack* now = montage.GetTrack(clip->GetTrackIndex());
    const TAudioTrack* there = montage.GetTrack(clip->GetTrackIndex() + offset);
    if (!now || !there || there->GetChannelCount() != now->GetChannelCount() ||
        there->GetMediaType() != clip->GetMediaReference().GetMediaType())
      return false;
  }
  return true;
}
