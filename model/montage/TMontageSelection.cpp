/*
 * Changes and queries the selected flag that each clip of the montage carries. The changing
 * methods share one sequence: SaveSelectionState copies the flags into the clips' marks, the flags
 * are then altered, and ReportSelectionChanges compares the two and posts what differs. Saving has
 * to come first, or the comparison runs against the marks of an earlier change. The queries walk
 * the montage's clip list, apart from the two cached counts that Recount fills.
 */
#include "model/montage/TMontageSelection.h"

#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/TMontage.h"

#include <algorithm>

bool TMontageSelection::IsAudible(const TMontage& montage, const TClip& clip)
{
  // A clip whose track is not found is judged by its own mute flag alone.
  const TAudioTrack* track = montage.GetTrack(clip.GetTrackIndex());
  return !clip.HasFlag(TClip::kMuted) && !(track && track->IsMuted());
}

void TMontageSelection::SelectClip(TClip* clip, bool exclusive, bool add, bool extend, QList<int>* ids)
{
  // The new state is worked out before SaveSelectionState, which may deselect the clip and so hide
  // what it was. It stays false without a clip, which makes the first branch below deselect
  // everything.
  bool newState = false;
  if (clip) {
    if (!clip->IsSelected()) {
      newState = true;
    } else if (exclusive || add || extend) {
      // Add turns a selected clip off; exclusive or extend alone keeps it on.
      newState = !add;
    } else {
      // Nothing is saved, reported or activated on this path; the caller only gets the ids.
      if (ids)
        *ids = GetSelectedClipIds(clip);
      return;
    }
  }
  // A plain or exclusive click clears the selection here; add and extend build on the existing
  // one.
  SaveSelectionState(!add && !extend);
  TClipList& clips = m_montage.Clips();
  // Add and extend together give all clips the new state: all selected if the clicked one was not,
  // all deselected if it was.
  if (!clip || (add && extend)) {
    for (TClip* each : clips)
      each->SetSelected(newState);
  } else if (extend) {
    // The run reaches from the earliest selected clip of the track to the clicked one. With 100 to
    // 199 selected and 400 to 499 clicked, first becomes 100 and last stays 499.
    const int track = clip->GetTrackIndex();
    frame_t first = clip->GetClipStart();
    for (TClip* each : clips)
      if (each->GetTrackIndex() == track && each->GetMarks().savedSelection)
        first = std::min(first, each->GetClipStart());
    frame_t last = clip->GetClipEnd();
    // No selected clip starts before the clicked one, so the run goes forward instead: with 400 to
    // 499 selected and 100 to 199 clicked, last becomes 499.
    if (first == clip->GetClipStart())
      for (TClip* each : clips)
        if (each->GetTrackIndex() == track && each->GetMarks().savedSelection)
          last = std::max(last, each->GetClipEnd());
    // Only clips lying wholly inside the run are taken; one that sticks out at either side keeps
    // its state.
    for (TClip* each : clips)
      if (each->GetTrackIndex() == track && each->GetClipStart() >= first && each->GetClipEnd() <= last)
        each->SetSelected(true);
  } else {
    clip->SetSelected(newState);
  }
  if (ids)
    *ids = GetSelectedClipIds(clip);
  ReportSelectionChanges(true, 0, nullptr);
  // A clip that was just toggled off does not become the active one.
  if (clip && clip->IsSelected() && MontageSettings().selectClipWhenItBecomesActive)
    m_montage.SetActiveClip(clip, false);
}

void TMontageSelection::Recount()
{
  m_selectedAudioClips = m_selectedClips = 0;
  for (const TClip* clip : m_montage.Clips())
    if (clip->IsSelected()) {
      ++m_selectedClips;
      if (clip->GetMediaReference().GetMediaType() == EMediaType::kAudio)
        ++m_selectedAudioClips;
    }
  m_countsDirty = false;
}

int TMontageSelection::GetSelectionCount(int type)
{
  if (type == -1 || type == 0) {
    if (m_countsDirty)
      Recount();
    return type == 0 ? m_selectedAudioClips : m_selectedClips;
  }
  int count = 0;
  for (const TClip* clip : m_montage.Clips())
    count += clip->IsSelected() && clip->GetClipType() == type;
  return count;
}

bool TMontageSelection::HasSelectedClips(bool audibleOnly)
{
  if (GetSelectionCount(-1) == 0)
    return false;
  if (!audibleOnly)
    return true;
  for (const TClip* clip : m_montage.Clips())
    if (clip->IsSelected() && IsAudible(m_montage, *clip))
      return true;
  return false;
}

void TMontageSelection::GetSelectedClips(QList<TClip*>& clips, int type) const
{
  clips.clear();
  for (TClip* clip : m_montage.Clips())
    if (clip->IsSelected() && (type < 0 || clip->GetClipType() == type))
      clips.append(clip);
}

bool TMontageSelection::GetSelectedClipsRange(TFrameRange& range, bool audibleOnly) const
{
  // With nothing found the range stays at 0 to -1, and the result is false.
  range = TFrameRange(0, -1);
  bool found = false;
  for (const TClip* clip : m_montage.Clips()) {
    if (!clip->IsSelected() || (audibleOnly && !IsAudible(m_montage, *clip)))
      continue;
    // The first clip sets the range outright, since a minimum with the initial 0 would pull the
    // start to 0. Clips of 100 to 199 and 400 to 499 give 100 to 499, the gap included.
    range = found ? TFrameRange(std::min(range.first, clip->GetClipStart()),
                                std::max(range.last, clip->GetClipEnd()))
                  : clip->GetRange();
    found = true;
  }
  return found;
}

QList<int> TMontageSelection::GetSelectedClipIds(const TClip* first) const
{
  QList<int> ids;
  // The cast is harmless to the clip: the list function only tests it and returns its pointer, and
  // here just ids are read.
  for (const TClip* clip : GetSelectedClipList(const_cast<TClip*>(first)))
    ids.append(clip->GetId());
  return ids;
}

QList<TClip*> TMontageSelection::GetSelectedClipList(TClip* first) const
{
  QList<TClip*> clips;
  if (first && first->IsSelected())
    clips.append(first);
  // The clip already put in front is skipped so that it appears once.
  for (TClip* clip : m_montage.Clips())
    if (clip != first && clip->IsSelected())
      clips.append(clip);
  return clips;
}

void TMontageSelection::SaveSelectionState(bool deselect)
{
  for (TClip* clip : m_montage.Clips()) {
    clip->Marks().savedSelection = clip->IsSelected();
    if (deselect)
      clip->SetSelected(false);
  }
}

bool TMontageSelection::ReportSelectionChanges(bool notify, long data, const TClip* except)
{
  bool changed = false;
  for (TClip* clip : m_montage.Clips()) {
    // Only the net change counts: a clip deselected by the save and selected again is not
    // reported.
    if (clip->IsSelected() == clip->GetMarks().savedSelection)
      continue;
    if (notify)
      m_montage.Changes().PostClip(EMontageChange::kClipSelectedState, *clip);
    // The excepted clip still gets its own message, but if it alone changed, the result is false
    // and kClipSelection is not posted.
    changed = changed || clip != except;
  }
  if (changed && notify)
    m_montage.Changes().Post(EMontageChange::kClipSelection);
  return changed;
}

void TMontageSelection::SelectGroupedClips()
{
  SaveSelectionState(false);
  // Every clip is assigned on or off, so the old selection is replaced without being cleared
  // first.
  for (TClip* clip : m_montage.Clips())
    clip->SetSelected(clip->GetStateFlags() & TClip::kStateGroupedSelection);
  ReportSelectionChanges(true, 0, nullptr);
}

void TMontageSelection::SelectClipsFrom(frame_t position, int track)
{
  // The present selection is kept and added to, as in SelectClipsBefore.
  SaveSelectionState(false);
  for (TClip* clip : m_montage.Clips())
    if ((track < 0 || clip->GetTrackIndex() == track) && clip->GetClipStart() >= position)
      clip->SetSelected(true);
  ReportSelectionChanges(true, 0, nullptr);
}

void TMontageSelection::SelectClipsBefore(frame_t position, int track)
{
  SaveSelectionState(false);
  for (TClip* clip : m_montage.Clips())
    if ((track < 0 || clip->GetTrackIndex() == track) && clip->GetClipEnd() < position)
      clip->SetSelected(true);
  ReportSelectionChanges(true, 0, nullptr);
}

void TMontageSelection::SelectClipsById(const QList<int>& ids)
{
  SaveSelectionState(true);
  // Id 0 is left out, so a 0 in the list selects nothing.
  for (TClip* clip : m_montage.Clips())
    if (clip->GetId() != 0 && ids.contains(clip->GetId()))
      clip->SetSelected(true);
  ReportSelectionChanges(true, 0, nullptr);
}

void TMontageSelection::SelectClipsInArea(int firstTrack, int lastTrack, const TFrameRange& time, int mode)
{
  SaveSelectionState(mode == 1);
  for (TClip* clip : m_montage.Clips()) {
    // The saved state is put back before the area test, so that a clip inside the area ends up
    // selected whatever it was.
    if (mode == 2)
      clip->SetSelected(clip->GetMarks().areaSelection);
    const int track = clip->GetTrackIndex();
    // Touching is enough, as both ranges are inclusive: a clip of 100 to 199 is hit by an area
    // that starts at 199.
    if (track >= firstTrack && track <= lastTrack && clip->GetClipEnd() >= time.first &&
        clip->GetClipStart() <= time.last)
      clip->SetSelected(true);
  }
  ReportSelectionChanges(true, 0, nullptr);
}
