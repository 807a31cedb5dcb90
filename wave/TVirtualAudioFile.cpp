/*
 * Edits audio as a doubly linked list of segments, each naming a run of frames in a source file or
 * silence, so that cutting and pasting moves references and not samples. Edits come down to
 * InsertSegment and RemoveRange, which split or trim the segments at the borders, renumber what
 * follows and merge neighbours that run on from each other. Between edits the segments cover the
 * frames from 0 without gaps, and GetLength relies on that. Each frame edit is reported through
 * NoteReplacement before the list changes. The file owns its segments, and new ones come from the
 * factory.
 */
#include "wave/TVirtualAudioFile.h"

#include "audio/file/IPhysicalAudioFile.h"
#include "wave/IAudioFileSegmentFactory.h"
#include "wave/TAbstractAudioFileSegment.h"
#include "wave/TVirtualFileChange.h"

#include <algorithm>
#include <memory>

TVirtualAudioFile::TVirtualAudioFile(const IAudioFileSegmentFactory& factory) : m_factory(&factory) {}

TVirtualAudioFile::TVirtualAudioFile(const TVirtualAudioFile& other) : m_factory(other.m_factory)
{
  AppendClonesOf(other);
}

TVirtualAudioFile& TVirtualAudioFile::operator=(const TVirtualAudioFile& other)
{
  if (this != &other) {
    Clear();
    AppendClonesOf(other);
  }
  return *this;
}

TVirtualAudioFile::~TVirtualAudioFile()
{
  // Going away is no edit of the frames.
  RecordChangesIn(nullptr);
  Clear();
}

// Says that removed frames at first give way to inserted ones. Call it before the edit, while the
// file passed along still has its old frames.
void TVirtualAudioFile::NoteReplacement(frame_t first, frame_t removed, frame_t inserted)
{
  for (TVirtualFileChange* change : {m_change, m_alsoChange})
    if (change)
      change->NoteReplacement(*this, first, removed, inserted);
}

// Expects an empty list, because the clones keep the positions they had in the other file.
void TVirtualAudioFile::AppendClonesOf(const TVirtualAudioFile& file)
{
  NoteReplacement(GetLength(), 0, file.GetLength());
  for (const TAbstractAudioFileSegment* s = file.m_first; s; s = s->m_next) {
    TAbstractAudioFileSegment* clone = m_factory->CloneSegment(*s);
    clone->m_start = s->m_start;
    clone->m_end = s->m_end;
    Link(clone, nullptr);
  }
}

void TVirtualAudioFile::Clear()
{
  NoteReplacement(0, GetLength(), 0);
  while (TAbstractAudioFileSegment* s = m_first) {
    Unlink(s);
    delete s;
  }
}

frame_t TVirtualAudioFile::GetLength() const
{
  // Reads only the last segment, so its m_end must be right before anything asks for the length.
  return m_last ? m_last->m_end + 1 : 0;
}

// Links the segment before `before` (at the end when null).
void TVirtualAudioFile::Link(TAbstractAudioFileSegment* segment, TAbstractAudioFileSegment* before)
{
  segment->m_next = before;
  segment->m_previous = before ? before->m_previous : m_last;
  if (segment->m_previous)
    segment->m_previous->m_next = segment;
  else
    m_first = segment;
  if (before)
    before->m_previous = segment;
  else
    m_last = segment;
  ++m_count;
}

// Neither deletes the segment nor renumbers the rest; both are up to the caller.
void TVirtualAudioFile::Unlink(TAbstractAudioFileSegment* segment)
{
  if (segment->m_previous)
    segment->m_previous->m_next = segment->m_next;
  else
    m_first = segment->m_next;
  if (segment->m_next)
    segment->m_next->m_previous = segment->m_previous;
  else
    m_last = segment->m_previous;
  segment->m_next = segment->m_previous = nullptr;
  --m_count;
}

// Trusts the end of the segment before from and recomputes the rest from lengths: 100 and 50
// become 0 to 99 and 100 to 149.
void TVirtualAudioFile::RenumberFrom(TAbstractAudioFileSegment* from)
{
  if (!from)
    return;
  frame_t p = from->m_previous ? from->m_previous->m_end + 1 : 0;
  for (TAbstractAudioFileSegment* s = from; s; s = s->m_next) {
    s->m_start = p;
    s->m_end = p + s->m_length - 1;
    p += s->m_length;
  }
}

// In a gapless list this is the segment that holds position. A negative position gives the first
// segment; one past the end, or an empty list, gives null.
TAbstractAudioFileSegment* TVirtualAudioFile::FindEndingAtOrAfter(frame_t position) const
{
  // From the nearer end of the list.
  if (m_last && position > m_last->m_end / 2) {
    if (position > m_last->m_end)
      return nullptr;
    TAbstractAudioFileSegment* s = m_last;
    while (s->m_previous && s->m_previous->m_end >= position)
      s = s->m_previous;
    return s;
  }
  TAbstractAudioFileSegment* s = m_first;
  while (s && s->m_end < position)
    s = s->m_next;
  return s;
}

void TVirtualAudioFile::MergeContiguous()
{
  MergeRun(nullptr, nullptr);
}

// Merges from first up to and including the joint with last; null means the start or the end of
// the list. After a merge c stays put, so a longer run collapses into one segment. No change is
// noted, since the frames stay the same.
void TVirtualAudioFile::MergeRun(TAbstractAudioFileSegment* first, TAbstractAudioFileSegment* last)
{
  TAbstractAudioFileSegment* c = first ? first : m_first;
  while (c && c != last) {
    TAbstractAudioFileSegment* n = c->m_next;
    if (n && n->m_source == c->m_source && (!c->m_source || c->m_offset + c->m_length == n->m_offset) &&
        c->IsContiguousWith(*n)) {
      // Has to be known before n is deleted: with last gone, c could never reach it and the loop
      // would run on through the list.
      const bool runEnds = n == last;
      Unlink(n);
      c->m_length += n->m_length;
      c->m_end = n->m_end;
      delete n;
      if (runEnds)
        return;
    } else {
      c = n;
    }
  }
}

// Takes ownership of the segment. A position past the end is first reached by filling the gap with
// silence.
void TVirtualAudioFile::InsertSegment(TAbstractAudioFileSegment* segment, frame_t position)
{
  // Frees the segment if the factory throws before it is linked.
  std::unique_ptr<TAbstractAudioFileSegment> owned(segment);
  const frame_t length = GetLength();
  if (position > length)
    InsertSegment(m_factory->CreateSilence(position - length), length);
  NoteReplacement(position, 0, segment->m_length);
  segment->m_start = position;
  segment->m_end = position + segment->m_length - 1;
  if (!m_first) {
    Link(owned.release(), nullptr);
    return;
  }
  if (position > m_last->m_end) {
    TAbstractAudioFileSegment* previous = m_last;
    Link(owned.release(), nullptr);
    // The new segment may run on from the old last one, and then it is merged away and deleted.
    MergeRun(previous, nullptr);
    return;
  }
  TAbstractAudioFileSegment* s = FindEndingAtOrAfter(position);
  TAbstractAudioFileSegment* runFirst;
  TAbstractAudioFileSegment* runLast;
  if (s->m_start == position) {
    runFirst = s->m_previous ? s->m_previous : segment;
    runLast = s;
    Link(owned.release(), s);
  } else {
    const frame_t n = s->m_length;
    // Splits s around position: a segment from 0 to 99 split at 40 keeps 40 frames, and the tail
    // gets 60 with its offset 40 further on.
    s->m_length = position - s->m_start;
    TAbstractAudioFileSegment* tail = m_factory->CloneSegment(*s);
    tail->m_length = n - s->m_length;
    tail->m_offset = s->m_offset + s->m_length;
    Link(tail, s->m_next);
    Link(owned.release(), tail);
    runFirst = s;
    runLast = tail;
  }
  // Positions must be right before merging, since a merge takes over the m_end of the segment it
  // swallows.
  RenumberFrom(runFirst);
  MergeRun(runFirst, runLast);
}

void TVirtualAudioFile::AppendSilence(frame_t length)
{
  if (length > 0)
    InsertSegment(m_factory->CreateSilence(length), GetLength());
}

void TVirtualAudioFile::InsertSilence(frame_t position, frame_t length)
{
  InsertSegment(m_factory->CreateSilence(length), position);
}

namespace {
// Trims frames from the head of a segment.
void TrimHead(TAbstractAudioFileSegment& s, frame_t count)
{
  // Offset and start move together, so the remaining frames keep their place until the list is
  // renumbered.
  s.m_offset += count;
  s.m_start += count;
  s.m_length -= count;
  s.ClearPeakCaches();
}

// Takes the length to keep, whereas TrimHead takes the count to drop.
void TrimTail(TAbstractAudioFileSegment& s, frame_t newLength)
{
  s.m_length = newLength;
  s.m_end = s.m_start + newLength - 1;
  s.ClearPeakCaches();
}
} // namespace

void TVirtualAudioFile::RemoveRange(frame_t first, frame_t last)
{
  first = std::max<frame_t>(first, 0);
  if (last < first || !m_first)
    return;
  TAbstractAudioFileSegment* a = FindEndingAtOrAfter(first);
  if (!a)
    return;
  // Clipped before the note, so only real frames are reported: removing 90 to 149 from 100 frames
  // notes 10. It also makes sure that b is found.
  last = std::min(last, m_last->m_end);
  NoteReplacement(first, last - first + 1, 0);
  TAbstractAudioFileSegment* b = FindEndingAtOrAfter(last);
  // The segments on either side of what changes stay as they are.
  TAbstractAudioFileSegment* left = a->m_previous;
  TAbstractAudioFileSegment* right = b->m_next;
  if (a != b) {
    TAbstractAudioFileSegment* firstToDelete = a;
    TAbstractAudioFileSegment* lastToDelete = b;
    if (a->m_start != first) {
      TrimTail(*a, first - a->m_start);
      firstToDelete = a->m_next;
    }
    if (b->m_end != last) {
      // Drops the frames of b up to last: with b from 100 to 199 and last at 149 that is 100 - 50
      // = 50.
      TrimHead(*b, b->m_length - (b->m_end - last));
      lastToDelete = b->m_previous;
    }
    if (firstToDelete != b || lastToDelete != a) {
      // Unless both ends were trimmed neighbours, delete the run between.
      for (TAbstractAudioFileSegment* s = firstToDelete; s;) {
        TAbstractAudioFileSegment* next = s->m_next;
        const bool lastOne = s == lastToDelete;
        Unlink(s);
        delete s;
        if (lastOne)
          break;
        s = next;
      }
    }
  } else {
    TAbstractAudioFileSegment* s = a;
    if (s->m_start == first && s->m_end == last) {
      Unlink(s);
      delete s;
    } else if (s->m_start == first) {
      TrimHead(*s, last - first + 1);
    } else if (s->m_end == last) {
      TrimTail(*s, first - s->m_start);
    } else {
      // The range lies inside one segment, so a clone becomes the part behind it. Removing 30 to
      // 49 from 0 to 99 leaves a head of 30 frames and a tail of 50. The clone is taken before s
      // is trimmed, while it still covers the whole run.
      TAbstractAudioFileSegment* tail = m_factory->CloneSegment(*s);
      TrimHead(*tail, tail->m_length - (s->m_end - last));
      Link(tail, s->m_next);
      TrimTail(*s, first - s->m_start);
    }
  }
  RenumberFrom(left ? left->m_next : m_first);
  MergeRun(left, right);
}

// The caller owns the result. It is null for a reversed range but an empty file when first lies
// past the end.
TVirtualAudioFile* TVirtualAudioFile::CopyRange(frame_t first, frame_t last) const
{
  if (last < first)
    return nullptr;
  const TVirtualAudioFile empty(*m_factory);
  std::unique_ptr<TVirtualAudioFile> result(m_factory->CloneFile(empty));
  const frame_t length = GetLength();
  if (first >= length)
    return result.release();
  first = std::max<frame_t>(first, 0);
  const frame_t available = std::min(last - first + 1, length - first);
  for (const TAbstractAudioFileSegment* s = FindEndingAtOrAfter(first); s && s->m_start <= last;
       s = s->m_next) {
    frame_t offset, pieceLength;
    // A segment that starts after first can lose only its tail; the one holding first loses its
    // head, and perhaps its tail too. With segments 0 to 99 and 100 to 199, copying 50 to 149
    // takes 50 frames from each.
    if (s->m_start > first) {
      offset = s->m_offset;
      pieceLength = s->m_end >= last ? s->m_length - (s->m_end - last) : s->m_length;
    } else {
      offset = s->m_offset + (first - s->m_start);
      pieceLength = s->m_end < last ? s->m_length - (first - s->m_start) : available;
    }
    TAbstractAudioFileSegment* clone = m_factory->CloneSegment(*s);
    clone->m_offset = offset;
    clone->m_length = pieceLength;
    clone->m_start = 0;
    clone->m_end = pieceLength - 1;
    result->InsertSegment(clone, result->GetLength());
  }
  result->MergeContiguous();
  return result.release();
}

TVirtualAudioFile* TVirtualAudioFile::CutRange(frame_t first, frame_t last)
{
  TVirtualAudioFile* copy = CopyRange(first, last);
  RemoveRange(first, last);
  return copy;
}

// Takes ownership of file and moves its segments over instead of cloning them; the emptied file is
// then deleted.
void TVirtualAudioFile::InsertFile(TVirtualAudioFile* file, frame_t position)
{
  if (!file)
    return;
  std::unique_ptr<TVirtualAudioFile> owned(file);
  const frame_t length = GetLength();
  if (position > length)
    InsertSilence(length, position - length);
  // Writes the target positions into the segments first: at position 500, lengths 100 and 50 go to
  // 500 and 600. The loop below reads each one before InsertSegment may merge the segment away.
  frame_t p = position;
  for (TAbstractAudioFileSegment* s = file->m_first; s; s = s->m_next) {
    s->m_start = p;
    s->m_end = p + s->m_length - 1;
    p += s->m_length;
  }
  while (TAbstractAudioFileSegment* s = file->m_first) {
    file->Unlink(s);
    InsertSegment(s, s->m_start);
  }
}

void TVirtualAudioFile::InsertCopy(const TVirtualAudioFile* file, frame_t position)
{
  if (file)
    InsertFile(m_factory->CloneFile(*file), position);
}

// Takes ownership of file, and may lengthen this one: 50 frames written at 80 into 100 give 130. A
// null file still pads with silence up to position.
void TVirtualAudioFile::Overwrite(TVirtualAudioFile* file, frame_t position)
{
  std::unique_ptr<TVirtualAudioFile> owned(file);
  const frame_t length = GetLength();
  if (position > length)
    InsertSilence(length, position - length);
  if (file)
    RemoveRange(position, position + file->GetLength() - 1);
  InsertFile(owned.release(), position);
}

void TVirtualAudioFile::OverwriteWithCopy(const TVirtualAudioFile& file, frame_t position)
{
  // The clone is complete before this file changes, so file may be this very object.
  Overwrite(file.m_factory->CloneFile(file), position);
}

void TVirtualAudioFile::ReplaceWithSilence(frame_t first, frame_t last)
{
  // A file that had frames keeps its length, also when the range covers it.
  const bool hadFrames = m_first != nullptr;
  RemoveRange(first, last);
  if (hadFrames && last >= first)
    InsertSilence(first, last - first + 1);
}

void TVirtualAudioFile::MoveRange(frame_t first, frame_t last, frame_t destination)
{
  const bool hadFrames = m_first != nullptr;
  // Copied before the range is removed. Silence then fills the hole, so destination needs no
  // shift: moving 0 to 99 of 300 frames to 200 silences the start and keeps the length.
  std::unique_ptr<TVirtualAudioFile> copy(CopyRange(first, last));
  RemoveRange(first, last);
  if (hadFrames && last >= first)
    InsertSilence(first, last - first + 1);
  Overwrite(copy.release(), destination);
}

bool TVirtualAudioFile::MatchLength(TVirtualAudioFile& other, bool dropTrailingSilence)
{
  const frame_t a0 = GetLength(), b0 = other.GetLength();
  if (a0 == b0)
    return false;
  // Dropping trailing silence first can make the common length shorter: 100 frames ending in 20 of
  // silence against 70 meet at 80, not 100.
  if (dropTrailingSilence) {
    for (TVirtualAudioFile* file : {this, &other})
      if (file->m_last && file->m_last->IsSilence())
        file->RemoveRange(file->m_last->m_start, file->m_last->m_end);
  }
  const frame_t a = GetLength(), b = other.GetLength();
  if (a > b)
    other.AppendSilence(a - b);
  else if (b > a)
    AppendSilence(b - a);
  return GetLength() != a0 || other.GetLength() != b0;
}

// Copies the segments and then deletes other. For the file itself the pointer is released, or it
// would delete itself.
void TVirtualAudioFile::TakeFrom(TVirtualAudioFile* other)
{
  std::unique_ptr<TVirtualAudioFile> owned(other);
  if (other == this) {
    owned.release();
    return;
  }
  Clear();
  AppendClonesOf(*other);
}

// Compares how the files are pieced together, not their samples: the same frames split differently
// count as unequal. Count and length are checked first because they need no walk.
bool TVirtualAudioFile::operator==(const TVirtualAudioFile& other) const
{
  if (m_count != other.m_count)
    return false;
  if (m_last && other.m_last && m_last->m_end != other.m_last->m_end)
    return false;
  if (!m_first != !other.m_first || !m_last != !other.m_last)
    return false;
  const TAbstractAudioFileSegment* a = m_first;
  const TAbstractAudioFileSegment* b = other.m_first;
  for (; a && b; a = a->m_next, b = b->m_next)
    if (!a->IsEqual(*b))
      return false;
  return !a && !b;
}

bool TVirtualAudioFile::UsesSource(const IPhysicalAudioFile* source) const
{
  for (const TAbstractAudioFileSegment* s = m_first; s; s = s->m_next)
    if (s->m_source == source)
      return true;
  return false;
}

// Leaves name untouched and answers 0 when no segment has a source with frames. Among equal
// lengths the first one wins.
frame_t TVirtualAudioFile::GetLongestSource(TFileName& name) const
{
  frame_t longest = 0;
  for (const TAbstractAudioFileSegment* s = m_first; s; s = s->m_next)
    if (s->m_source && s->m_source->GetFrameCount() > longest) {
      longest = s->m_source->GetFrameCount();
      name = s->m_source->FileName();
    }
  return longest;
}

// Answers a source only when one segment spans its full frame count, and otherwise null with
// channel left unset.
IPhysicalAudioFile* TVirtualAudioFile::GetSingleSource(int* channel) const
{
  if (m_count != 1 || !m_first->m_source || m_first->m_length != m_first->m_source->GetFrameCount())
    return nullptr;
  if (channel)
    *channel = m_first->GetChannelIndex();
  return m_first->m_source;
}

void TVirtualAudioFile::ForEachSegment(const std::function<bool(TAbstractAudioFileSegment&)>& callback) const
{
  for (TAbstractAudioFileSegment* s = m_first; s;) {
    // Read before the call, so the callback may unlink or delete the segment it is given, but not
    // the one after it. Answering true stops the walk.
    TAbstractAudioFileSegment* next = s->m_next;
    if (callback(*s))
      return;
    s = next;
  }
}
