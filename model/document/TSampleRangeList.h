#pragma once
// The ordered ranges a sample collector delivers from, with loops, a final
// range and a current position. Entries are sorted by their first position;
// playable ranges do not overlap; a loop entry stands right after the piece
// that ends at its loop end.
//
// NextChunk and ResetDelivery take the list mutex themselves; every other
// operation expects its caller to hold it (the mutex is recursive).
#include "foundation/core/TSlotSequence.h"
#include "model/audio/AudioTypes.h"

#include <QMutex>

#include <cstdint>
#include <limits>

struct TPlaybackPositionMap;

class TSampleRangeList
{
public:
  struct TEntry
  {
    frame_t first = 0;  // range: first frame; loop: the loop end (where it jumps)
    frame_t second = 0; // range: the frame after its last; loop: the loop start
    int32_t kind = 0;   // 0 range, -1 final range, > 0 loop with that many repetitions
    int32_t counter = 0;

    bool IsPlayable() const { return kind <= 0; }
  };
  static constexpr int32_t kFinal = -1;
  static constexpr frame_t kOpenEnd = std::numeric_limits<frame_t>::max();

  QRecursiveMutex* GetMutex() { return &m_mutex; }

  void AddRange(frame_t start, frame_t end);
  void CheckConsistency() {}
  frame_t Seek(frame_t position, bool preferEarlier, bool resetCounters);
  // Delivers up to maximum frames of the current range: their first source
  // position goes to first. Any thread.
  int NextChunk(int maximum, frame_t* first, TPlaybackPositionMap* map);
  void ResetDelivery();
  void Trim(frame_t from, frame_t to);
  void MarkFinal(frame_t position);
  bool InsertLoop(frame_t loopStart, frame_t loopEnd, int32_t repetitions);
  // Cuts [from, to) out of the playable range that holds from; pieces that
  // would become empty are dropped. False when no range holds from.
  bool CutOut(frame_t from, frame_t to);
  // True when the list holds no frame to deliver.
  bool IsWithoutFrames() const;
  void OpenEnd();
  frame_t CurrentRangeEnd() const;
  void Clear();

  int Count() const { return m_entries.Count(); }
  const TEntry& At(int i) const { return m_entries[i]; }
  int GetCurrentIndex() const { return m_current; }
  frame_t GetCurrentPosition() const { return m_position; }
  frame_t GetDeliveredTotal() const { return m_delivered; }

private:
  // The playable entry with first <= p < second, or -1.
  int FindPlayable(frame_t p) const;
  // The last entry whose first position is <= p, or -1.
  int LastStartingAtOrBefore(frame_t p) const;
  // Splits the playable entry i at p (first < p < second): [first, p) is
  // inserted in front, with the given kind.
  void SplitAt(int i, frame_t p, int32_t frontKind = 0);

  QRecursiveMutex m_mutex;
  TSlotSequence<TEntry> m_entries;
  int m_current = -1;
  frame_t m_position = -1;
  frame_t m_delivered = 0;
};
