// The clip searches of the montage that navigation, the transport's ranges
// and anchors and the commands use: by id, by start and end around a
// position, under a position, and the focused clip.

#include "model/montage/TMontage.h"

namespace {

// A negative type or track matches every clip.
bool Matches(const TClip& clip, int type, int track)
{
  return (type < 0 || clip.GetClipType() == type) && (track < 0 || clip.GetTrackIndex() == track);
}

// The first clip of the type and track that meets the bound exactly, else
// the best of those on the searched side.
template <class TExact, class TSide, class TBetter>
TClip* FindBest(const TClipList& clips, int type, int track, TExact exact, TSide side, TBetter better)
{
  TClip* best = nullptr;
  for (TClip* clip : clips) {
    if (!Matches(*clip, type, track))
      continue;
    // An exact hit ends the search at once, even if a candidate is already held. Otherwise better
    // is a strict comparison, so of two equal candidates the earlier in the list stays.
    if (exact(*clip))
      return clip;
    if (side(*clip) && (!best || better(*clip, *best)))
      best = clip;
  }
  return best;
}

} // namespace

TClip* TMontage::FindClipById(int id) const
{
  // Id 0 finds nothing, even if a clip carries it.
  if (id == 0)
    return nullptr;
  for (TClip* clip : m_clips)
    if (clip->GetId() == id)
      return clip;
  return nullptr;
}

TClip* TMontage::GetFocusedClip(bool refind) const
{
  // Without refind the stored pointer is returned as it is, with no look at the cursor or the clip
  // list.
  if (!refind)
    return m_activeClip;
  // The list is searched before the clip is dereferenced, so a pointer to a clip no longer in the
  // list is not followed.
  if (m_activeClip && m_clips.IndexOf(m_activeClip) >= 0 && m_activeClip->GetClipStart() <= m_cursor &&
      m_cursor <= m_activeClip->GetClipEnd())
    return m_activeClip;
  // If the focused track does not exist, -1 widens the search to all tracks.
  const int track = GetTrack(m_options.focusedTrack) ? m_options.focusedTrack : -1;
  for (TClip* clip : m_clips)
    if (Matches(*clip, int(EMediaType::kAudio), track) && clip->GetClipStart() <= m_cursor &&
        m_cursor <= clip->GetClipEnd())
      return clip;
  return nullptr;
}

TClip* TMontage::FindClipStartingAtOrAfter(int clipType, frame_t position, int track) const
{
  return FindBest(
      m_clips, clipType, track, [&](const TClip& c) { return c.GetClipStart() == position; },
      [&](const TClip& c) { return c.GetClipStart() > position; },
      [](const TClip& c, const TClip& best) { return c.GetClipStart() < best.GetClipStart(); });
}

TClip* TMontage::FindClipStartingAtOrBefore(int clipType, frame_t position, int track) const
{
  return FindBest(
      m_clips, clipType, track, [&](const TClip& c) { return c.GetClipStart() == position; },
      [&](const TClip& c) { return c.GetClipStart() < position; },
      [](const TClip& c, const TClip& best) { return c.GetClipStart() > best.GetClipStart(); });
}

TClip* TMontage::FindClipEndingBefore(int clipType, frame_t position, int track) const
{
  // Clip ends are inclusive, so the exact case is a clip that touches the position: for position
  // 200 one ending at 199 wins at once, else the one with the latest end below that.
  return FindBest(
      m_clips, clipType, track, [&](const TClip& c) { return c.GetClipEnd() + 1 == position; },
      [&](const TClip& c) { return c.GetClipEnd() < position; },
      [](const TClip& c, const TClip& best) { return c.GetClipEnd() > best.GetClipEnd(); });
}

TClip* TMontage::FindClipEndingAtOrAfter(int clipType, frame_t position) const
{
  // The end is taken here as the frame after the last one. For position 200 a clip ending at 199
  // is exact; failing that, the smallest end from 200 upward is taken.
  return FindBest(
      m_clips, clipType, -1, [&](const TClip& c) { return c.GetClipEnd() + 1 == position; },
      [&](const TClip& c) { return c.GetClipEnd() + 1 > position; },
      [](const TClip& c, const TClip& best) { return c.GetClipEnd() < best.GetClipEnd(); });
}

void TMontage::CollectClipsAt(frame_t position, QList<IMontageClip*>& clips) const
{
  // Appends without clearing the list. Both edges count: a clip of 100 to 199 is found at 100 and
  // at 199.
  for (TClip* clip : m_clips)
    if (clip->GetClipStart() <= position && position <= clip->GetClipEnd())
      clips.append(clip);
}
