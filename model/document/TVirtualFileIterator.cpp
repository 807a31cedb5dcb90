/*
 * Keeps a piece of the current segment ready for a reader and finds the segment for any position
 * asked for. Reinit and Reset fix the window and start at its first position; Seek then stays in
 * the piece or walks the segment list forward or backward from the current segment. Both walks end
 * the same way: SetPiece computes the bounds, then Register hands them to the segment's source.
 * That order matters, because the source receives the same m_piece that SetPiece has just filled
 * in.
 */
#include "model/document/TVirtualFileIterator.h"

#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TVirtualAudioFile.h"

#include <algorithm>

TVirtualFileIterator::TVirtualFileIterator(TMultiFileBuffer* buffer, int slot, const TVirtualAudioFile* file,
                                           frame_t first, frame_t last, int sampleWidth, int64_t regionStart,
                                           bool write, const TFileAccessOptions& options)
    : m_sampleWidth(sampleWidth), m_write(write), m_file(file)
{
  m_piece.buffer = buffer;
  m_piece.slot = slot;
  m_piece.options = options;
  m_piece.firstFrameOffset = regionStart;
  m_piece.registrationFlag = write;
  ClearPiece();
  Reset(first, last, true);
}

// Keeps the access options, the write flag and the registering switch from before; the result
// tells whether the window's first position was found.
bool TVirtualFileIterator::Reinit(TMultiFileBuffer* buffer, bool prefetch, int slot,
                                  const TVirtualAudioFile* file, frame_t first, frame_t last, int sampleWidth,
                                  int64_t regionStart)
{
  m_piece.buffer = buffer;
  m_piece.slot = slot;
  m_piece.firstFrameOffset = regionStart;
  m_file = file;
  m_sampleWidth = sampleWidth;
  ClearPiece();
  return Reset(first, last, prefetch);
}

void TVirtualFileIterator::ClearPiece()
{
  m_segment = nullptr;
  m_piece.framePointer = m_piece.channelPointer = nullptr;
  m_piece.formatCode = -1;
  m_piece.mappedEnd = 0;
  m_piece.channelCount = 1;
  m_piece.pieceStart = m_piece.pieceEnd = m_piece.pieceLength = m_piece.offsetInPiece = 0;
}

bool TVirtualFileIterator::Reset(frame_t first, frame_t last, bool prefetch)
{
  m_positioned = false;
  if (!m_file || !m_file->GetFirst()) {
    m_windowFirst = m_windowLast = -1;
    return false;
  }
  first = std::max<frame_t>(first, 0);
  // A negative last stands for the file's last frame.
  if (last < 0)
    last = m_file->GetLength() - 1;
  m_windowFirst = first;
  m_windowLast = last;
  // Both ends are inclusive, so a window of 100 to 299 gives a hint of 200 frames; 0 means no
  // prefetch.
  const int64_t hint = prefetch ? last - first + 1 : 0;
  if (last < first)
    return false;
  return SeekSegment(first, m_file->FindEndingAtOrAfter(first), hint);
}

void TVirtualFileIterator::SetPiece(TAbstractAudioFileSegment& segment, frame_t position)
{
  m_segment = &segment;
  // With a segment of 1000 to 4999, a window of 1500 to 3000 and position 2000, the piece runs
  // from 1500 to 3000, its span is 1500 and the offset 500. A piece of one frame has span 0.
  m_piece.pieceStart = std::max(segment.GetStart(), m_windowFirst);
  m_piece.pieceEnd = std::min(segment.GetEnd(), m_windowLast);
  m_piece.pieceLength = m_piece.pieceEnd - m_piece.pieceStart;
  m_piece.offsetInPiece = position - m_piece.pieceStart;
}

void TVirtualFileIterator::Register(TAbstractAudioFileSegment& segment, bool backward, int64_t countHint)
{
  m_piece.framePointer = m_piece.channelPointer = nullptr;
  m_piece.formatCode = -1;
  m_piece.mappedEnd = 0;
  // A segment without a source is silence: the null pointers and the format code -1 set above are
  // then the answer, and the piece still has valid bounds.
  if (!segment.m_source || !m_registering)
    return;
  m_piece.segmentOffset = segment.m_offset;
  m_piece.segmentLength = segment.m_length;
  m_piece.segmentStart = segment.GetStart();
  m_piece.channelIndex = segment.GetChannelIndex();
  segment.m_source->RegisterSampleRegion(m_piece, m_sampleWidth, backward, countHint);
}

bool TVirtualFileIterator::SeekSegment(frame_t position, TAbstractAudioFileSegment* from, int64_t countHint)
{
  // Stays false on each early return, so after a failed seek the next Seek searches the file again
  // instead of relying on the old piece.
  m_positioned = false;
  if (!from || m_windowLast < position)
    return false;
  TAbstractAudioFileSegment* s = from;
  while (s && s->GetEnd() < position)
    s = s->m_next;
  if (!s)
    return false;
  SetPiece(*s, position);
  Register(*s, false, countHint);
  m_positioned = true;
  return true;
}

bool TVirtualFileIterator::SeekSegmentBackward(frame_t position, TAbstractAudioFileSegment* from,
                                               bool backward)
{
  m_positioned = false;
  if (!from || m_windowFirst > position)
    return false;
  TAbstractAudioFileSegment* s = from;
  while (s && s->GetStart() > position)
    s = s->m_previous;
  if (!s)
    return false;
  SetPiece(*s, position);
  Register(*s, backward, 0);
  m_positioned = true;
  return true;
}

bool TVirtualFileIterator::ConfirmPiece()
{
  if (!IsPieceMapped() || !m_segment || !m_segment->m_source)
    return true;
  if (m_segment->m_source->ConfirmSampleRegion(m_piece))
    return true;
  // The file now reads through the buffer; the piece keeps the position.
  const frame_t position = GetPosition();
  // The position is read first because SetPiece overwrites the two values it is computed from.
  SetPiece(*m_segment, position);
  const bool accepts = m_piece.acceptsMappedFrames;
  // Mapped frames are refused for this one registration only; the reader's choice comes back below
  // for later pieces.
  m_piece.acceptsMappedFrames = false;
  Register(*m_segment, false, 0);
  m_piece.acceptsMappedFrames = accepts;
  return false;
}

bool TVirtualFileIterator::Seek(frame_t position)
{
  if (m_positioned && position >= m_piece.pieceStart && position <= m_piece.pieceEnd) {
    m_piece.offsetInPiece = position - m_piece.pieceStart;
    return true;
  }
  // The search starts at the current segment, not its neighbour, since the position may lie in the
  // same segment but outside the piece.
  if (m_positioned && position < m_piece.pieceStart)
    return SeekSegmentBackward(position, m_segment, false);
  if (m_positioned)
    return SeekSegment(position, m_segment, 0);
  return SeekSegment(position, m_file ? m_file->FindEndingAtOrAfter(position) : nullptr, 0);
}
