#pragma once
// The order and positions of one channel's segments. The segments form an
// intrusive list (their m_next and m_previous) cut into chunks of a few dozen
// neighbours. A chunk holds its segments and their lengths side by side, and
// the index holds every chunk's start and length side by side, so finding a
// position is a bisection over the chunks and a scan of one chunk's lengths,
// and renumbering after a change sums the changed chunks' lengths and moves
// the starts of the chunks after them: neither walks the segments, whose
// memory lies scattered, and neither passes over the whole list.
//
// Link, Unlink and Resized leave the positions out of date until Renumber,
// so that a change of many segments renumbers once.
#include "model/audio/AudioTypes.h"

#include <limits>
#include <memory>
#include <vector>

class TAbstractAudioFileSegment;
class TSegmentIndex;

// A run of neighbouring segments, in order, with their lengths.
struct TSegmentChunk
{
  static constexpr int kMaximum = 64;
  // Below this a chunk joins a neighbour that has room.
  static constexpr int kMinimum = 16;

  struct TEntry
  {
    TAbstractAudioFileSegment* segment;
    frame_t length;
  };

  const TSegmentIndex* index = nullptr;
  // Its place in the index's chunk list.
  int place = 0;
  std::vector<TEntry> entries;

  int EntryOf(const TAbstractAudioFileSegment* segment) const;
};

class TSegmentIndex
{
public:
  TSegmentIndex() = default;
  TSegmentIndex(const TSegmentIndex&) = delete;
  TSegmentIndex& operator=(const TSegmentIndex&) = delete;
  // The segments stay the caller's.
  ~TSegmentIndex();

  TAbstractAudioFileSegment* GetFirst() const { return m_first; }
  TAbstractAudioFileSegment* GetLast() const { return m_last; }
  int GetCount() const { return m_count; }
  frame_t GetLength() const { return m_places.empty() ? 0 : m_places.back().start + m_places.back().length; }

  // Links the segment before `before` (at the end when null), with the
  // length it has now.
  void Link(TAbstractAudioFileSegment* segment, TAbstractAudioFileSegment* before);
  void Unlink(TAbstractAudioFileSegment* segment);
  // The segment's length changed.
  void Resized(TAbstractAudioFileSegment* segment);
  // Forgets every segment at once (the caller deletes them).
  void Clear();
  // Brings every position up to date after the changes above.
  void Renumber();

  // The first segment that ends at or after the position; null past the end.
  TAbstractAudioFileSegment* FindEndingAtOrAfter(frame_t position) const;
  // The segment's start; it is in a chunk of this index.
  frame_t GetStartOf(const TAbstractAudioFileSegment& segment) const;

private:
  static constexpr int kNoneMoved = std::numeric_limits<int>::max();

  struct TPlace
  {
    // As of the last renumbering.
    frame_t start = 0;
    frame_t length = 0;
    std::unique_ptr<TSegmentChunk> chunk;
    // Its segments changed since.
    bool changed = true;
  };

  void MarkChanged(const TSegmentChunk& chunk);
  void InsertChunk(int place, std::unique_ptr<TSegmentChunk> chunk);
  void EraseChunk(int place);
  void SplitIfFull(TSegmentChunk& chunk);
  void JoinIfSparse(TSegmentChunk& chunk);

  TAbstractAudioFileSegment* m_first = nullptr;
  TAbstractAudioFileSegment* m_last = nullptr;
  int m_count = 0;
  std::vector<TPlace> m_places;
  // The first place whose start may have moved.
  int m_movedFrom = kNoneMoved;
};
