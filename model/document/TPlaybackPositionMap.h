#pragma once
// A ring that relates the count of samples delivered to a playback to the
// source positions they came from, so that the engine can tell the source
// position of what is heard now. A record is written only where the
// delivery stops being contiguous (a loop jump, a skipped stretch).
#include "model/audio/AudioTypes.h"

#include <QMutex>

#include <memory>

struct TPlaybackPositionMap
{
  struct TRecord
  {
    frame_t sourcePosition = 0;
    frame_t deliveredTotal = 0;
  };

  explicit TPlaybackPositionMap(int capacity = 50) : m_capacity(capacity) {}

  // Adds a record unless the chunk continues the last one. Any thread.
  void Note(frame_t chunkStart, frame_t deliveredBefore);
  void Clear();

  std::unique_ptr<TRecord[]> m_entries; // allocated with the first record
  int m_count = 0;
  int m_capacity;
  int m_writeIndex = 0;
  bool m_changed = false;
  QRecursiveMutex m_mutex;
};
