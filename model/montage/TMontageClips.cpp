// The montage's clip list and track array: placing and detaching clips,
// inserting and renumbering tracks, the focused track and the active clip.

#include "model/audio/ClipMarker.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/MontageGlobalSettings.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"
#include "model/montage/TrackOperations.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

namespace {

// The number counts from one, while track indexes count from zero. The text is translated, so the
// result depends on the installed language.
QString DefaultTrackName(int number)
{
  return QCoreApplication::translate("Montage", "Track %1").arg(number);
}

} // namespace

// Doubles as the index check: RemoveTrack and MoveTrack rely on null for a negative index or one
// past the end.
TAudioTrack* TMontage::GetTrack(int index) const
{
  return index >= 0 && index < GetTrackCount() ? m_tracks[size_t(index)].get() : nullptr;
}

// Drops the active clip without a signal and leaves m_rememberedActiveClipId alone, so
// RevalidateActiveClip can find the clip again by its id.
void TMontage::InvalidateSelection()
{
  ++m_changeCounter;
  m_activeClip = nullptr;
  m_selection.MarkDirty();
}

void TMontage::PlaceClip(TClip* clip, const TMarkerSequence* markers, frame_t start, int track, bool notify,
                         bool reveal)
{
  const TFrameRange& source = clip->GetSourceRange();
  // The length comes from the source range: a source of 100 to 299 placed at 1000 gives 1000 to
  // 1199.
  clip->SetPosition(TFrameRange(start, start + source.last - source.first));
  clip->SetTrackIndex(track);
  InvalidateSelection();
  m_clips.Append(clip);
  clip->SetMontage(this);
  clip->SetAttached(true);
  if (markers)
    PlaceClipMarkers(*this, *markers, *clip);
  // Its markers kept in the list while it was away are bound again.
  ResolveClipMarkers(*this, false, false);
  // Runs before the signal, so that receivers already see the extent with the new clip in it.
  UpdateRangeFromClips();
  if (notify)
    m_changes.PostClipPlaced(*clip, reveal);
}

TClip* TMontage::CreateClip(frame_t start, const TMediaReference& reference, const QString& name,
                            const TChannelSet& layout, const TFrameRange& source, int track,
                            bool defaultFades, bool notify)
{
  auto* clip = new TClip(this);
  clip->MediaReference() = reference;
  clip->UseMedium(*this);
  clip->SetChannelSet(layout);
  // An empty name falls back to the title of the medium, if there is one; otherwise the name stays
  // empty.
  clip->SetName(name.isEmpty() && reference.GetMedia() ? reference.GetMedia()->GetMediaTitle() : name);
  clip->SetSourceRange(source);
  clip->SetFadeReferenceRange(source);
  clip->ResetVolumeEnvelope(defaultFades, false);
  PlaceClip(clip, nullptr, start, track, notify, true);
  return clip;
}

// Takes the clip off the list but does not delete it: the caller still holds it and can place it
// again.
bool TMontage::DetachClip(TClip* clip, bool deleteMarkers, bool notify)
{
  clip->CloseEditors();
  InvalidateSelection();
  m_clips.Remove(clip);
  clip->SetAttached(false);
  if (deleteMarkers)
    DeleteClipMarkers(*this, *clip, notify);
  else
    ResolveClipMarkers(*this, false, false); // unbound, keeping the clip id for its return
  UpdateRangeFromClips();
  if (notify)
    m_changes.Post(EMontageChange::kClipsRemoved);
  return true;
}

// A negative type or track matches any. The end must match to the frame, and the first match in
// list order wins; null means none.
TClip* TMontage::FindClipEndingAt(int type, frame_t end, int track) const
{
  for (TClip* clip : m_clips)
    if ((type < 0 || clip->GetClipType() == type) && (track < 0 || clip->GetTrackIndex() == track) &&
        clip->GetClipEnd() == end)
      return clip;
  return nullptr;
}

void TMontage::GetClipsInRange(QList<TClip*>& clips, const TFrameRange& range, int track, int flags, int type,
                               bool allTypesAsRanges, bool includeExtensions) const
{
  clips.clear();
  if (m_lastClipEnd < range.first)
    return;
  const frame_t last = std::min(range.last, m_lastClipEnd);
  for (TClip* clip : m_clips) {
    if ((track >= 0 && clip->GetTrackIndex() != track) || (type >= 0 && clip->GetClipType() != type))
      continue;
    frame_t start = clip->GetClipStart();
    frame_t end = clip->GetClipEnd();
    if (includeExtensions) {
      // Turns milliseconds into frames, rounded to the nearest: 25 ms at 44100 Hz is 1102.5, which
      // becomes 1103.
      const frame_t extension = frame_t(clip->GetEndExtension() * double(GetSampleRate()) / 1000.0 + 0.5);
      end += extension;
      // The end always gets the extension; the start moves back only for a clip whose cue point is
      // negative.
      if (clip->GetCuePoint() < 0)
        start -= extension;
    }
    const EMediaType media = clip->GetMediaReference().GetMediaType();
    // Other media count as a point at their start unless allTypesAsRanges is set. For a range of
    // 100 to 200, an audio clip from 50 to 150 is taken, but a clip of another kind at the same
    // place is not. Both borders are included, so an audio clip ending at exactly 100 is taken
    // too.
    const bool asRange = allTypesAsRanges || media == EMediaType::kAudio || media == EMediaType::kVideo;
    if ((asRange ? end : start) < range.first || start > last)
      continue;
    if (flags & kFilterAudible) {
      // A clip whose track index leads to no track is judged by its own mute flag alone.
      const TAudioTrack* onTrack = GetTrack(clip->GetTrackIndex());
      if (clip->HasFlag(TClip::kMuted) || (onTrack && onTrack->IsMuted()))
        continue;
    }
    if ((flags & (kFilterStreamed | kFilterSelected)) && (flags & kFilterStreamed) &&
        !clip->GetMarks().markedForStream)
      continue;
    // The filters add up: with several flags set, a clip has to pass each of them.
    if ((flags & kFilterSelected) && !clip->IsSelected())
      continue;
    clips.append(clip);
  }
}

// Mode 4 gives way at the start, the other modes at the end. With an extent of 1000, 900 to 1099
// becomes 800 to 999 in mode 4, but 900 to 999 otherwise. A range of -50 to 100 is cut to 0 to 100
// in mode 4 and moved to 0 to 150 otherwise. Returns whether either border changed.
bool TMontage::ClampRangeToExtent(TFrameRange& range, int mode) const
{
  const TFrameRange before = range;
  const frame_t limit = GetScrollExtent() - 1;
  if (mode == 4) {
    if (range.last > limit) {
      // The start is moved first because the overshoot is read from the old end.
      range.first -= range.last - limit;
      range.last = limit;
    }
    range.first = std::max<frame_t>(range.first, 0);
  } else {
    if (range.first < 0) {
      range.last -= range.first;
      range.first = 0;
    }
    range.last = std::min(range.last, limit);
  }
  return range.first != before.first || range.last != before.last;
}

// --- tracks -----------------------------------------------------------------

bool TMontage::CreateTrack(int index, int channelKind, EMediaType type,
                           const TAudioTrack::TDispatch& dispatch, bool notify)
{
  // Only a pattern on the stack: InsertTrack stores its own copy. A channelKind other than 1 gives
  // 2.
  const TAudioTrack track(this, index, channelKind == 1 ? 1 : 2, type, dispatch);
  return InsertTrack(index, track, nullptr, false, notify);
}

// The counterpart of RemoveTrack: track and holder can be the record and clips it filled. The
// notify flag covers only kTrackInserted; the clip and focus signals go out either way.
bool TMontage::InsertTrack(int index, const TAudioTrack& track, TClipList* holder, bool putOnTrack,
                           bool notify)
{
  QMutexLocker lock(GetMutex());
  auto copy = std::make_unique<TAudioTrack>(track);
  copy->SetMontage(this);
  // Stays valid after the move into the vector, since only the owning pointer moves, not the
  // track.
  TAudioTrack* inserted = copy.get();
  const int at = std::clamp(index, 0, GetTrackCount());
  m_tracks.insert(m_tracks.begin() + at, std::move(copy));
  RenumberTracks();
  UpdateTrackRouting(*this);
  // Clips at or behind the new track move up by one: after an insertion at 1, clips on 0, 1 and 2
  // are on 0, 2 and 3. This has to come before the holder's clips join the list, or they would be
  // shifted as well.
  for (TClip* clip : m_clips)
    if (clip->GetTrackIndex() >= index) {
      clip->SetTrackIndex(clip->GetTrackIndex() + 1);
      m_changes.PostClip(EMontageChange::kClipTrackChanged, *clip);
    }
  if (holder) {
    // Empties the holder: each clip leaves it before it joins the montage. Without putOnTrack a
    // clip keeps the track index it had.
    while (TClip* clip = holder->First()) {
      holder->Remove(clip);
      if (putOnTrack)
        clip->SetTrackIndex(at);
      InvalidateSelection();
      m_clips.Append(clip);
      clip->SetMontage(this);
      clip->SetAttached(true);
      m_changes.PostClipPlaced(*clip, false);
    }
    UpdateRangeFromClips();
  }
  inserted->ReloadEffects(true);
  const int focused = std::max(0, std::min(index, GetTrackCount() - 1));
  const bool changed = focused != m_options.focusedTrack;
  m_options.focusedTrack = focused;
  m_changes.PostFocusedTrack(focused, changed);
  if (notify)
    m_changes.PostTrack(EMontageChange::kTrackInserted, at);
  UpdateSoloFlags(*this);
  return true;
}

void TMontage::RemoveTrack(int index, TClipList* clips, bool notify, TAudioTrack* record)
{
  if (!GetTrack(index))
    return;
  QMutexLocker lock(GetMutex());
  bool took = false;
  if (clips) {
    // Collected first, because removing clips from m_clips while looping over it would upset the
    // loop.
    QList<TClip*> leaving;
    for (TClip* clip : m_clips)
      if (clip->GetTrackIndex() == index)
        leaving.append(clip);
    if (!leaving.isEmpty())
      InvalidateSelection();
    for (TClip* clip : leaving) {
      m_clips.Remove(clip);
      clip->SetAttached(false);
      clip->CloseEditors();
      // The clip now belongs to the caller's list and still carries the index of its old track.
      clips->Append(clip);
    }
    took = !leaving.isEmpty();
    if (notify && took)
      m_changes.Post(EMontageChange::kClipsRemoved);
  }
  // This reference ends with the erase below, so the record is copied and the editors are closed
  // before that.
  TAudioTrack& track = *m_tracks[size_t(index)];
  if (record)
    *record = track;
  track.CloseEditors();
  track.ReloadEffects(false);
  m_tracks.erase(m_tracks.begin() + index);
  RenumberTracks();
  UpdateTrackRouting(*this);
  for (TClip* clip : m_clips)
    if (clip->GetTrackIndex() >= index) {
      clip->SetTrackIndex(clip->GetTrackIndex() - 1);
      if (notify)
        m_changes.PostClip(EMontageChange::kClipTrackChanged, *clip);
    }
  // Clamps the focus to the tracks left: with three tracks and the last one focused, removing it
  // moves the focus from 2 to 1.
  SetFocusedTrack(m_options.focusedTrack);
  if (took)
    UpdateRangeFromClips();
  if (notify)
    m_changes.PostTrack(EMontageChange::kTrackDeleted, index);
  UpdateSoloFlags(*this);
}

// Both indexes must exist, or nothing happens and false is returned. Equal indexes move nothing,
// yet still count as success and are reported.
bool TMontage::MoveTrack(int from, int to, bool notify)
{
  if (!GetTrack(from) || !GetTrack(to))
    return false;
  QMutexLocker lock(GetMutex());
  if (from != to) {
    auto moving = std::move(m_tracks[size_t(from)]);
    m_tracks.erase(m_tracks.begin() + from);
    // The target is the position after the erase, so it needs no correction: moving A from 0 to 2
    // in A B C D gives B C A D.
    m_tracks.insert(m_tracks.begin() + to, std::move(moving));
  }
  // Old index -> new position, from the index fields still holding the old ones.
  std::vector<int> newIndex(m_tracks.size());
  // For that move the table reads 2, 0, 1, 3, so a clip on track 0 goes to 2 and one on track 1
  // goes to 0.
  for (size_t position = 0; position < m_tracks.size(); ++position)
    newIndex[size_t(m_tracks[position]->GetIndex())] = int(position);
  RenumberTracks();
  UpdateTrackRouting(*this);
  for (TClip* clip : m_clips) {
    const int track = clip->GetTrackIndex();
    if (track >= 0 && track < int(newIndex.size()) && newIndex[size_t(track)] != track) {
      clip->SetTrackIndex(newIndex[size_t(track)]);
      if (notify)
        m_changes.PostClip(EMontageChange::kClipTrackChanged, *clip);
    }
  }
  if (notify)
    m_changes.PostTrackMoved(from, to);
  return true;
}

// A negative index stands for the focused track.
int TMontage::CountClipsOnTrack(int index) const
{
  const int track = index < 0 ? m_options.focusedTrack : index;
  int count = 0;
  for (const TClip* clip : m_clips)
    count += clip->GetTrackIndex() == track;
  return count;
}

int TMontage::AudioTrackCount(EMediaType type) const
{
  int count = 0;
  for (const auto& track : m_tracks)
    count += track->GetMediaType() == type;
  return count;
}

// Gives each track the index of its position, and a new number to those with an empty or default
// name. An unnamed track inserted second among Track 1 to Track 3 becomes Track 2, and the two
// behind it Track 3 and Track 4. A name the user chose stays.
void TMontage::RenumberTracks()
{
  QSet<QString> defaults;
  for (int number = 1; number <= GetTrackCount(); ++number)
    defaults.insert(DefaultTrackName(number));
  for (int j = 0; j < GetTrackCount(); ++j) {
    TAudioTrack& track = *m_tracks[size_t(j)];
    if (track.GetName().isEmpty() || defaults.contains(track.GetName()))
      track.SetName(DefaultTrackName(j + 1));
    track.SetIndex(j);
  }
}

// Uses the same test as RenumberTracks, so true means that the name may be replaced there. An
// index without a track gives false.
bool TMontage::HasDefaultTrackName(int index) const
{
  const TAudioTrack* track = GetTrack(index);
  if (!track)
    return false;
  if (track->GetName().isEmpty())
    return true;
  for (int number = 1; number <= GetTrackCount(); ++number)
    if (track->GetName() == DefaultTrackName(number))
      return true;
  return false;
}

void TMontage::SetFocusedTrack(int index)
{
  // With no tracks the upper limit is -1, and the outer max still yields 0.
  const int focused = std::max(0, std::min(index, GetTrackCount() - 1));
  const bool changed = focused != m_options.focusedTrack;
  m_options.focusedTrack = focused;
  m_changes.PostFocusedTrack(focused, changed);
}

// --- the active clip ----------------------------------------------------------

void TMontage::SetActiveClip(TClip* clip, bool select)
{
  if (!clip) {
    // The remembered id is kept, so the clip can become active again later.
    m_activeClip = nullptr;
    m_changes.PostNoActiveClip();
    return;
  }
  const bool changed = clip != m_activeClip;
  m_activeClip = clip;
  m_rememberedActiveClipId = clip->GetId();
  if (changed)
    clip->UpdateFocusedEnvelope();
  m_changes.PostActiveClip(clip, changed);
  if (select && MontageSettings().selectClipWhenItBecomesActive) {
    // A selected clip of a group is left as it is, so activating it does not disturb the present
    // selection.
    const bool grouped = clip->GetGroupId() != 0;
    if (!(grouped && clip->IsSelected()))
      m_selection.SelectClip(clip, !grouped, false, false);
  }
}

bool TMontage::RevalidateActiveClip(bool reactivate)
{
  // Only compares the pointer with the list and never reads through it, so a clip that has left
  // the montage is simply not found.
  if (m_activeClip && m_clips.IndexOf(m_activeClip) >= 0)
    return true;
  if (reactivate)
    if (TClip* remembered = FindClipById(m_rememberedActiveClipId)) {
      // Goes through SetActiveClip, so receivers are told and the clip may be selected as well.
      SetActiveClip(remembered, true);
      return true;
    }
  m_activeClip = nullptr;
  m_changes.PostNoActiveClip();
  return false;
}
