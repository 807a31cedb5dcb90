#pragma once

// The track meters' source while a montage plays: a ring of entries, one
// per Read of the stream, each with the largest absolute sample of every
// track in that block and the delivered-frame position at which the block
// began. The montage view's track headers merge the entries whose position
// the playback has reached. The ring holds about one and a half seconds of
// 2048-frame blocks; the oldest entry is overwritten when it is full.

#include "model/audio/AudioTypes.h"

#include <vector>

class TTrackPeakHistory
{
public:
  // rate x 3 / 2048 entries of trackCount peaks, zeroed.
  void Prepare(int sampleRate, int trackCount);
  int GetEntryCount() const { return int(m_entries.size()); }
  int GetUnreadCount() const { return m_unread; }

  // Starts the entry of a new block (the oldest unread one is overwritten
  // when the ring is full). Grows only when tracks were added.
  void Begin(frame_t deliveredPosition, int trackCount);
  // Raises the track's peak in the current entry.
  void Raise(int track, float peak);
  // Merges into meters (largest kept) every unread entry whose position is
  // not after the position, oldest first, and counts them as read.
  int Consume(frame_t playPosition, std::vector<float>& meters);

private:
  struct TEntry
  {
    std::vector<float> peaks;
    frame_t position = 0;
  };
  std::vector<TEntry> m_entries;
  int m_write = 0;
  int m_unread = 0;
  int m_current = -1;
};
