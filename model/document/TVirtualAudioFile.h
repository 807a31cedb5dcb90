#pragma once
// One channel of audio as an ordered list of segments over physical files
// and silence. Edits only rearrange, split, trim and merge segments; no
// operation touches audio. After every change the segments are in position
// order from 0 without gaps, and no two neighbours that are contiguous in
// their source remain separate where the change was (the merge pass). The
// segment index finds positions and renumbers by chunks, so a change costs
// what it touches, never a pass over the whole list. The copying operations
// reproduce a list as it is.
//
// Not thread-safe: the document changes its channels under its mutex while
// readers use their own iterators.
#include "model/audio/AudioTypes.h"
#include "model/document/TSegmentIndex.h"

#include <functional>

class IAudioFileSegmentFactory;
class IPhysicalAudioFile;
class TAbstractAudioFileSegment;
class TFileName;
class TVirtualFileChange;

class TVirtualAudioFile
{
public:
  explicit TVirtualAudioFile(const IAudioFileSegmentFactory& factory);
  TVirtualAudioFile(const TVirtualAudioFile& other);
  TVirtualAudioFile& operator=(const TVirtualAudioFile& other);
  virtual ~TVirtualAudioFile();

  const IAudioFileSegmentFactory* GetFactory() const { return m_factory; }
  TAbstractAudioFileSegment* GetFirst() const { return m_index.GetFirst(); }
  TAbstractAudioFileSegment* GetLast() const { return m_index.GetLast(); }
  int GetSegmentCount() const { return m_index.GetCount(); }
  // The first segment that ends at or after the position; null past the end.
  TAbstractAudioFileSegment* FindEndingAtOrAfter(frame_t position) const
  {
    return m_index.FindEndingAtOrAfter(position);
  }

  void Clear();
  frame_t GetLength() const { return m_index.GetLength(); }

  // Takes the segment; a position beyond the end pads with silence.
  void InsertSegment(TAbstractAudioFileSegment* segment, frame_t position);
  void AppendSilence(frame_t length);
  void InsertSilence(frame_t position, frame_t length);
  // Removes first ... last (clamped to the end) and closes the gap.
  void RemoveRange(frame_t first, frame_t last);
  // A new file (the caller's) with the frames first ... last, or null when
  // last < first.
  TVirtualAudioFile* CopyRange(frame_t first, frame_t last) const;
  TVirtualAudioFile* CutRange(frame_t first, frame_t last);
  // Takes the file (may be null) and inserts its segments at the position.
  void InsertFile(TVirtualAudioFile* file, frame_t position);
  void InsertCopy(const TVirtualAudioFile* file, frame_t position);
  // Takes the file; its frames replace those from the position on.
  void Overwrite(TVirtualAudioFile* file, frame_t position);
  void OverwriteWithCopy(const TVirtualAudioFile& file, frame_t position);
  // The range keeps its length as silence, also when it covers the file.
  void ReplaceWithSilence(frame_t first, frame_t last);
  // The range becomes silence and its frames overwrite those at the
  // destination.
  void MoveRange(frame_t first, frame_t last, frame_t destination);
  // Pads the shorter of the two with silence; true when a length changed.
  bool MatchLength(TVirtualAudioFile& other, bool dropTrailingSilence);
  // Takes other (heap-allocated) and becomes a copy of it.
  void TakeFrom(TVirtualAudioFile* other);
  void MergeContiguous();

  bool operator==(const TVirtualAudioFile& other) const;
  bool operator!=(const TVirtualAudioFile& other) const { return !(*this == other); }
  bool UsesSource(const IPhysicalAudioFile* source) const;
  // The largest frame count of a source and that source's name; 0 without
  // sources.
  frame_t GetLongestSource(TFileName& name) const;
  // The source when one segment covers the whole of it.
  IPhysicalAudioFile* GetSingleSource(int* channel) const;
  // Calls back in order until the callback answers true.
  void ForEachSegment(const std::function<bool(TAbstractAudioFileSegment&)>& callback) const;

  // Appends clones of the file's segments as they are (positions kept).
  void AppendClonesOf(const TVirtualAudioFile& file);

  // From now on every change is noted in the change and in the second one
  // (null: none); the changes stay the caller's and are never copied with
  // the file.
  void RecordChangesIn(TVirtualFileChange* change, TVirtualFileChange* alsoIn = nullptr)
  {
    m_change = change;
    m_alsoChange = alsoIn;
  }

private:
  void NoteReplacement(frame_t first, frame_t removed, frame_t inserted);

  // The merge pass over the run first ... last (null: from the start, to
  // the end), the only place a change can leave contiguous neighbours.
  void MergeRun(TAbstractAudioFileSegment* first, TAbstractAudioFileSegment* last);
  // Trims frames from the head of a segment, or its tail to a length.
  void TrimHead(TAbstractAudioFileSegment& segment, frame_t count);
  void TrimTail(TAbstractAudioFileSegment& segment, frame_t length);

  const IAudioFileSegmentFactory* m_factory;
  TSegmentIndex m_index;
  TVirtualFileChange* m_change = nullptr;
  TVirtualFileChange* m_alsoChange = nullptr;
};
