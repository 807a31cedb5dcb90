/*
 * Edits one channel by relinking its segments. Insertions come down to InsertSegment and removals
 * to RemoveRange; cutting, overwriting, silencing and moving are sequences of these two and
 * CopyRange. Both report the replacement to the recorders while the old frames are still in the
 * list, then change the links, merge only the run around the change and renumber the index. A file
 * or segment handed in for insertion becomes the method's to delete.
 */
#include "model/document/TVirtualAudioFile.h"

#include "model/document/IAudioFileSegmentFactory.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TVirtualFileChange.h"
#include "model/file/IPhysicalAudioFile.h"

#include <algorithm>
#include <memory>

TVirtualAudioFile::TVirtualAudioFile(const IAudioFileSegmentFactory& factory) : m_factory(&factory) {}

TVirtualAudioFile::TVirtualAudioFile(const TVirtualAudioFile& other) : m_factory(other.m_factory)
{
  AppendClonesOf(other);
}

// The factory and the recorders stay this file's own, so an assignment is noted as the removal of
// everything followed by an insertion.
TVirtualAudioFile& TVirtualAudioFile::operator=(const TVirtualAudioFile& other)
{
  // Without this check, assigning a file to itself would empty it before the cloning.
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

// Must run before the list changes and while its positions are valid: a recorder copies the frames
// about to go out of this file with CopyRange.
void TVirtualAudioFile::NoteReplacement(frame_t first, frame_t removed, frame_t inserted)
{
  for (TVirtualFileChange* change : {m_change, m_alsoChange})
    if (change)
      change->NoteReplacement(*this, first, removed, inserted);
}

// Makes no merge pass, so contiguous neighbours stay separate and the copy has the segment count
// that operator== compares.
void TVirtualAudioFile::AppendClonesOf(const TVirtualAudioFile& file)
{
  NoteReplacement(GetLength(), 0, file.GetLength());
  for (const TAbstractAudioFileSegment* s = file.GetFirst(); s; s = s->m_next)
    m_index.Link(m_factory->CloneSegment(*s), nullptr);
  m_index.Renumber();
}

void TVirtualAudioFile::Clear()
{
  NoteReplacement(0, GetLength(), 0);
  TAbstractAudioFileSegment* s = m_index.GetFirst();
  // The index lets go of the segments before they are deleted. The loop then follows their m_next
  // links, which m_index.Clear must leave intact.
  m_index.Clear();
  while (s) {
    TAbstractAudioFileSegment* next = s->m_next;
    delete s;
    s = next;
  }
}

void TVirtualAudioFile::MergeContiguous()
{
  MergeRun(nullptr, nullptr);
  m_index.Renumber();
}

// Leaves the positions to the caller's renumbering.
void TVirtualAudioFile::MergeRun(TAbstractAudioFileSegment* first, TAbstractAudioFileSegment* last)
{
  TAbstractAudioFileSegment* c = first ? first : m_index.GetFirst();
  while (c && c != last) {
    TAbstractAudioFileSegment* n = c->m_next;
    // Segments without a source merge whatever their offsets; others must continue in the source,
    // as offset 100 with length 50 does into offset 150. IsContiguousWith has to agree in both
    // cases.
    if (n && n->m_source == c->m_source && (!c->m_source || c->m_offset + c->m_length == n->m_offset) &&
        c->IsContiguousWith(*n)) {
      // Asked before n is deleted, since last would then point to nothing and the loop would run
      // past it. Otherwise c stays and tries its next neighbour.
      const bool runEnds = n == last;
      m_index.Unlink(n);
      c->m_length += n->m_length;
      m_index.Resized(c);
      delete n;
      if (runEnds)
        return;
    } else {
      c = n;
    }
  }
}

void TVirtualAudioFile::InsertSegment(TAbstractAudioFileSegment* segment, frame_t position)
{
  std::unique_ptr<TAbstractAudioFileSegment> owned(segment);
  const frame_t length = GetLength();
  // With length 100 and position 130, 30 frames of silence go in at 100 first, noted as an
  // insertion of their own; position is then exactly the end.
  if (position > length)
    InsertSegment(m_factory->CreateSilence(position - length), length);
  NoteReplacement(position, 0, segment->m_length);
  if (!m_index.GetFirst()) {
    m_index.Link(owned.release(), nullptr);
    m_index.Renumber();
    return;
  }
  if (position >= GetLength()) {
    TAbstractAudioFileSegment* previous = m_index.GetLast();
    m_index.Link(owned.release(), nullptr);
    MergeRun(previous, nullptr);
    m_index.Renumber();
    return;
  }
  TAbstractAudioFileSegment* s = FindEndingAtOrAfter(position);
  const frame_t start = s->GetStart();
  TAbstractAudioFileSegment* runFirst;
  TAbstractAudioFileSegment* runLast;
  if (start == position) {
    // Without a previous segment the run starts at the new one; its raw pointer stays good after
    // release because the list holds it.
    runFirst = s->m_previous ? s->m_previous : segment;
    runLast = s;
    m_index.Link(owned.release(), s);
  } else {
    // Splits s at the position: with start 0, offset 100 and length 50, position 20 leaves s 20
    // frames and gives the tail offset 120 and length 30. The old length is kept in n because the
    // tail is cloned after s was shortened.
    const frame_t n = s->m_length;
    s->m_length = position - start;
    m_index.Resized(s);
    TAbstractAudioFileSegment* tail = m_factory->CloneSegment(*s);
    tail->m_length = n - s->m_length;
    tail->m_offset = s->m_offset + s->m_length;
    m_index.Link(tail, s->m_next);
    m_index.Link(owned.release(), tail);
    runFirst = s;
    runLast = tail;
  }
  MergeRun(runFirst, runLast);
  m_index.Renumber();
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

// Offset and length change together, so the frames that remain still read the same source frames.
// Renumbering is left to the caller.
void TVirtualAudioFile::TrimHead(TAbstractAudioFileSegment& segment, frame_t count)
{
  segment.m_offset += count;
  segment.m_length -= count;
  segment.ClearPeakCaches();
  m_index.Resized(&segment);
}

void TVirtualAudioFile::TrimTail(TAbstractAudioFileSegment& segment, frame_t length)
{
  segment.m_length = length;
  segment.ClearPeakCaches();
  m_index.Resized(&segment);
}

void TVirtualAudioFile::RemoveRange(frame_t first, frame_t last)
{
  first = std::max<frame_t>(first, 0);
  if (last < first || !m_index.GetFirst())
    return;
  TAbstractAudioFileSegment* a = FindEndingAtOrAfter(first);
  if (!a)
    return;
  last = std::min(last, GetLength() - 1);
  NoteReplacement(first, last - first + 1, 0);
  TAbstractAudioFileSegment* b = FindEndingAtOrAfter(last);
  // Both ends are read before any trim changes the segments they come from.
  const frame_t aStart = a->GetStart();
  const frame_t bEnd = b->GetEnd();
  // The segments on either side of what changes stay as they are.
  TAbstractAudioFileSegment* left = a->m_previous;
  TAbstractAudioFileSegment* right = b->m_next;
  // With segments 0 ... 9, 10 ... 19 and 20 ... 29, removing 5 ... 24 trims the first to 5 frames,
  // takes 10 - (29 - 24) = 5 off the head of the third and deletes the second.
  if (a != b) {
    TAbstractAudioFileSegment* firstToDelete = a;
    TAbstractAudioFileSegment* lastToDelete = b;
    if (aStart != first) {
      TrimTail(*a, first - aStart);
      firstToDelete = a->m_next;
    }
    if (bEnd != last) {
      TrimHead(*b, b->m_length - (bEnd - last));
      lastToDelete = b->m_previous;
    }
    if (firstToDelete != b || lastToDelete != a) {
      // Unless both ends were trimmed neighbours, delete the run between.
      for (TAbstractAudioFileSegment* s = firstToDelete; s;) {
        TAbstractAudioFileSegment* next = s->m_next;
        const bool lastOne = s == lastToDelete;
        m_index.Unlink(s);
        delete s;
        if (lastOne)
          break;
        s = next;
      }
    }
  } else {
    TAbstractAudioFileSegment* s = a;
    if (aStart == first && bEnd == last) {
      m_index.Unlink(s);
      delete s;
    } else if (aStart == first) {
      TrimHead(*s, last - first + 1);
    } else if (bEnd == last) {
      TrimTail(*s, first - aStart);
    } else {
      // Cloned before s is trimmed, so the tail is worked out from the whole segment: removing 20
      // ... 49 from 0 ... 99 moves its offset by 50 and leaves it 50 frames.
      TAbstractAudioFileSegment* tail = m_factory->CloneSegment(*s);
      tail->m_offset += last - aStart + 1;
      tail->m_length = bEnd - last;
      tail->ClearPeakCaches();
      m_index.Link(tail, s->m_next);
      TrimTail(*s, first - aStart);
    }
  }
  // Neither neighbour was deleted, so both pointers still hold; a null one stretches the run to
  // that end of the list.
  MergeRun(left, right);
  m_index.Renumber();
}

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
  const TAbstractAudioFileSegment* s = FindEndingAtOrAfter(first);
  for (frame_t start = s->GetStart(); s && start <= last; start += s->m_length, s = s->m_next) {
    const frame_t end = start + s->m_length - 1;
    frame_t offset, pieceLength;
    // Only the first piece starts inside its segment. Copying 5 ... 14 from two segments of 10
    // frames takes 5 frames at offset + 5 of the first, then 10 - (19 - 14) = 5 from the start of
    // the second.
    if (start > first) {
      offset = s->m_offset;
      pieceLength = end >= last ? s->m_length - (end - last) : s->m_length;
    } else {
      offset = s->m_offset + (first - start);
      pieceLength = end < last ? s->m_length - (first - start) : available;
    }
    TAbstractAudioFileSegment* clone = m_factory->CloneSegment(*s);
    clone->m_offset = offset;
    clone->m_length = pieceLength;
    result->m_index.Link(clone, nullptr);
  }
  // The pieces were linked directly, not through InsertSegment, so they are merged and numbered
  // here.
  result->MergeContiguous();
  return result.release();
}

TVirtualAudioFile* TVirtualAudioFile::CutRange(frame_t first, frame_t last)
{
  TVirtualAudioFile* copy = CopyRange(first, last);
  RemoveRange(first, last);
  return copy;
}

void TVirtualAudioFile::InsertFile(TVirtualAudioFile* file, frame_t position)
{
  if (!file)
    return;
  std::unique_ptr<TVirtualAudioFile> owned(file);
  const frame_t length = GetLength();
  if (position > length)
    InsertSilence(length, position - length);
  for (frame_t p = position; TAbstractAudioFileSegment* s = file->GetFirst();) {
    // Read before the insertion, whose merge pass may delete s or lengthen it.
    const frame_t length = s->m_length;
    file->m_index.Unlink(s);
    InsertSegment(s, p);
    p += length;
  }
}

void TVirtualAudioFile::InsertCopy(const TVirtualAudioFile* file, frame_t position)
{
  if (file)
    InsertFile(m_factory->CloneFile(*file), position);
}

// An empty file gives a range that ends before it starts, which RemoveRange ignores; a null file
// does no more than pad up to the position.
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
  // The clone is complete before Overwrite changes anything, so the file may be this one.
  Overwrite(file.m_factory->CloneFile(file), position);
}

void TVirtualAudioFile::ReplaceWithSilence(frame_t first, frame_t last)
{
  // A file that had frames keeps its length, also when the range covers it.
  const bool hadFrames = GetFirst() != nullptr;
  RemoveRange(first, last);
  if (hadFrames && last >= first)
    InsertSilence(first, last - first + 1);
}

void TVirtualAudioFile::MoveRange(frame_t first, frame_t last, frame_t destination)
{
  const bool hadFrames = GetFirst() != nullptr;
  // Copied before anything changes, so the destination may overlap the range: moving 10 ... 19 to
  // 15 leaves silence at 10 ... 14 and the old frames at 15 ... 24.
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
  // Lengths of 100, the last 30 silent, and 80 without silence become 70 and 80, and the first is
  // then padded to 80.
  if (dropTrailingSilence) {
    for (TVirtualAudioFile* file : {this, &other})
      if (file->GetLast() && file->GetLast()->IsSilence())
        file->RemoveRange(file->GetLast()->GetStart(), file->GetLast()->GetEnd());
  }
  const frame_t a = GetLength(), b = other.GetLength();
  if (a > b)
    other.AppendSilence(a - b);
  else if (b > a)
    AppendSilence(b - a);
  return GetLength() != a0 || other.GetLength() != b0;
}

void TVirtualAudioFile::TakeFrom(TVirtualAudioFile* other)
{
  std::unique_ptr<TVirtualAudioFile> owned(other);
  // Released so that the file does not delete itself.
  if (other == this) {
    owned.release();
    return;
  }
  Clear();
  AppendClonesOf(*other);
}

// Compares how the frames are cut too: the same frames split into a different number of segments
// are unequal.
bool TVirtualAudioFile::operator==(const TVirtualAudioFile& other) const
{
  if (GetSegmentCount() != other.GetSegmentCount() || GetLength() != other.GetLength())
    return false;
  const TAbstractAudioFileSegment* a = GetFirst();
  const TAbstractAudioFileSegment* b = other.GetFirst();
  for (; a && b; a = a->m_next, b = b->m_next)
    if (!a->IsEqual(*b))
      return false;
  return !a && !b;
}

// A null source finds segments that have none.
bool TVirtualAudioFile::UsesSource(const IPhysicalAudioFile* source) const
{
  for (const TAbstractAudioFileSegment* s = GetFirst(); s; s = s->m_next)
    if (s->m_source == source)
      return true;
  return false;
}

// Of equally long sources the first gives the name; without sources the name is left as it was.
frame_t TVirtualAudioFile::GetLongestSource(TFileName& name) const
{
  frame_t longest = 0;
  for (const TAbstractAudioFileSegment* s = GetFirst(); s; s = s->m_next)
    if (s->m_source && s->m_source->GetFrameCount() > longest) {
      longest = s->m_source->GetFrameCount();
      name = s->m_source->FileName();
    }
  return longest;
}

IPhysicalAudioFile* TVirtualAudioFile::GetSingleSource(int* channel) const
{
  const TAbstractAudioFileSegment* only = GetFirst();
  // The count is tested first because an empty file has no segment to look at.
  if (GetSegmentCount() != 1 || !only->m_source || only->m_length != only->m_source->GetFrameCount())
    return nullptr;
  if (channel)
    *channel = only->GetChannelIndex();
  return only->m_source;
}

void TVirtualAudioFile::ForEachSegment(const std::function<bool(TAbstractAudioFileSegment&)>& callback) const
{
  for (TAbstractAudioFileSegment* s = GetFirst(); s;) {
    // Read ahead, so the callback may remove the segment it is given.
    TAbstractAudioFileSegment* next = s->m_next;
    if (callback(*s))
      return;
    s = next;
  }
}
