// The clip searches of the montage that navigation, the transport's ranges
// and anchors and the commands use: by id, by start and end around a
// position, under a position, and the focused clip.

#include "model/montage/TMontage.h"

namespace {

bool Matches(const TClip& clip, int type, int track)
{
  return (type < 0 || clip.GetClipType() == type) && (track < 0 || clip.GetTrackIndex() == track);
}

} // namespace

TClip* TMontage::FindClipById(int id) const
{
  if (id == 0)
    return nullptr;
  for (TClip* clip : m_clips)
    if (clip->GetId() == id)
      return clip;
  return nullptr;
}

TClip* TMontage::GetFocusedClip(bool refind) const
{
  if (!refind)
    return m_activeClip;
  if (m_activeClip && m_clips.IndexOf(m_activeClip) >= 0 && m_activeClip->GetClipStart() <= m_cursor &&
      m_cursor <= m_activeClip->GetClipEnd())
    return m_activeClip;
  const int track = GetTrack(m_options.focusedTrack) ? m_options.focusedTrack : -1;
  for (TClip* clip : m_clips)
    if (Matches(*clip, int(EMediaType::kAudio), track) && clip->GetClipStart() <= m_cursor &&
        m_cursor <= clip->GetClipEnd())
      return clip;
  return nullptr;
}

TClip* TMontage::FindClipStartingAtOrAfter(int clipType, frame_t position, int track) const
{
  TClip* best = nullptr;
  for (TClip* clip : m_clips) {
    if (!Matches(*clip, clipType, track))
      continue;
    if (clip->GetClipStart() == position)
      return clip;
    if (clip->GetClipStart() > position && (!best || clip->GetClipStart() < best->GetClipStart()))
      best = clip;
  }
  return best;
}

TClip* TMontage::FindClipStartingAtOrBefore(int clipType, frame_t position, int track) const
{
  TClip* best = nullptr;
  for (TClip* clip : m_clips) {
    if (!Matches(*clip, clipType, track))
      continue;
    if (clip->GetClipStart() == position)
      return clip;
    if (clip->GetClipStart() < position && (!best || clip->GetClipStart() > best->GetClipStart()))
      best = clip;
  }
  return best;
}

TClip* TMontage::FindClipEndingBefore(int clipType, frame_t position, int track) const
{
  TClip* best = nullptr;
  for (TClip* clip : m_clips) {
    if (!Matches(*clip, clipType, track))
      continue;
    if (clip->GetClipEnd() + 1 == position)
      return clip;
    if (clip->GetClipEnd() < position && (!best || clip->GetClipEnd() > best->GetClipEnd()))
      best = clip;
  }
  return best;
}

TClip* TMontage::FindClipEndingAtOrAfter(int clipType, frame_t position) const
{
  TClip* best = nullptr;
  for (TClip* clip : m_clips) {
    if (!Matches(*clip, clipType, -1))
      continue;
    if (clip->GetClipEnd() + 1 == position)
      return clip;
    if (clip->GetClipEnd() + 1 > position && (!best || clip->GetClipEnd() < best->GetClipEnd()))
      best = clip;
  }
  return best;
}

void TMontage::CollectClipsAt(frame_t position, QList<IMontageClip*>& clips) const
{
  for (TClip* clip : m_clips)
    if (clip->GetClipStart() <= position && position <= clip->GetClipEnd())
      clips.append(clip);
}
