#include "model/montage/ClipGrouping.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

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

int ResolvedRipple(const TMontage& montage, int rippleMode)
{
  return rippleMode == 3 ? montage.GetRippleMode() : rippleMode;
}

} // namespace

bool ClipsTouch(const TClip& a, const TClip& b)
{
  return a.GetClipEnd() + 1 >= b.GetClipStart() && b.GetClipEnd() + 1 >= a.GetClipStart();
}

QList<QList<TClip*>> ClipGroups(const TMontage& montage, int mode, int track, bool selectedOnly)
{
  QList<QList<TClip*>> groups;
  QList<int> groupOf; // by clip-list index
  QList<TClip*> clips;
  for (TClip* clip : montage.Clips())
    clips << clip;
  for (int i = 0; i < clips.size(); ++i) {
    int joined = -1;
    for (int j = 0; mode != kNoGrouping && j < i && joined < 0; ++j) {
      const TClip& other = *clips[j];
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

int ExtendSelectionForMove(TMontage& montage, int rippleMode, bool* singleTrack)
{
  rippleMode = ResolvedRipple(montage, rippleMode);
  for (TClip* clip : montage.Clips())
    clip->SetSavedSelection(clip->IsSelected());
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
  if (rippleMode != 0) {
    QList<const TClip*> selected;
    for (const TClip* clip : montage.Clips())
      if (clip->IsSelected())
        selected << clip;
    for (TClip* clip : montage.Clips())
      if (!clip->IsSelected() && !IsFixed(*clip))
        for (const TClip* moved : selected)
          if (clip->GetClipStart() >= moved->GetClipStart() &&
              (rippleMode == 2 || moved->GetTrackIndex() == clip->GetTrackIndex())) {
            clip->Select();
            ++counted;
            break;
          }
  }
  QList<TClip*> linked;
  for (const TClip* clip : montage.Clips())
    if (clip->IsSelected() && clip->GetSecondId() != 0)
      linked << LinkedClipChain(montage, *clip);
  for (TClip* clip : linked)
    if (!clip->IsSelected() && !IsFixed(*clip)) {
      clip->Select();
      ++counted;
    }
  QSet<int> tracks;
  for (const TClip* clip : montage.Clips())
    if (clip->IsSelected())
      tracks.insert(clip->GetTrackIndex());
  if (singleTrack)
    *singleTrack = tracks.size() <= 1;
  montage.Selection().MarkDirty();
  return counted;
}

int SelectRippleForResize(TMontage& montage, int rippleMode, TClip& clip, int edgeMode,
                          const QList<TClip*>& excluded)
{
  rippleMode = ResolvedRipple(montage, rippleMode);
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  if (!medium || medium->GetMediaLengthAtRate(montage.GetSampleRate()) == 0)
    return -1;
  int counted = 0;
  for (TClip* other : montage.Clips()) {
    if (excluded.contains(other))
      continue;
    other->SetSavedSelection(other->IsSelected());
    if (other == &clip) {
      other->Select();
      continue;
    }
    other->Deselect();
    // Only an end edge pushes what follows.
    if (rippleMode != 0 && (edgeMode & 0x2) && !IsFixed(*other) &&
        other->GetClipStart() > clip.GetClipStart() &&
        (rippleMode == 2 || other->GetTrackIndex() == clip.GetTrackIndex())) {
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
    if (clip->IsSelected() != clip->GetSavedSelection()) {
      clip->SetSelected(clip->GetSavedSelection());
      ++changed;
    }
  montage.Selection().MarkDirty();
  return changed;
}
