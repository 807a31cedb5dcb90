#pragma once

// Clips that move together (touching clips grouped before a move) and their
// common track.

#include <QList>

class TClip;

// The clips of a group and their track (-1: several or none).
class TClipGroup
{
public:
  TClipGroup() = default;
  explicit TClipGroup(TClip* clip);
  void Append(TClip* clip);
  const QList<TClip*>& Clips() const { return m_clips; }
  bool Contains(const TClip* clip) const { return m_clips.contains(const_cast<TClip*>(clip)); }
  int GetTrack() const { return m_track; }

private:
  QList<TClip*> m_clips;
  int m_track = -1;
};

// The index of the first group holding the clip, or -1.
int FindClipGroup(const QList<TClipGroup>& groups, const TClip* clip);
