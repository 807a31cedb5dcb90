/*
 * Collects clips and keeps their common track up to date.
 */
#include "model/montage/TClipGroup.h"

#include "model/montage/TClip.h"

TClipGroup::TClipGroup(TClip* clip)
{
  if (clip)
    Append(clip);
}

void TClipGroup::Append(TClip* clip)
{
  // Clips on tracks 2, 2, 3 give 2, 2, then -1, which later clips leave standing.
  if (m_clips.isEmpty())
    m_track = clip->GetTrackIndex();
  else if (clip->GetTrackIndex() != m_track)
    m_track = -1;
  m_clips.append(clip);
}

int FindClipGroup(const QList<TClipGroup>& groups, const TClip* clip)
{
  for (int i = 0; i < groups.size(); ++i)
    if (groups[i].Contains(clip))
      return i;
  return -1;
}
