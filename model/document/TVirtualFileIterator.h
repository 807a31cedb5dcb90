#pragma once
// Walks one virtual file inside a window of positions, piece by piece: the
// current piece is the part of the current segment that lies in the window
// and in the buffer block that the source registered, with direct pointers
// into the buffered samples. Readers move inside the piece by raising the
// offset and call Seek only when they leave it, so sequential reading costs
// one registration per block.
//
// The iterator must not outlive its file, and the file must not change
// while it walks it.
#include "model/audio/AudioTypes.h"
#include "model/file/IPhysicalAudioFile.h"

class TAbstractAudioFileSegment;
class TMultiFileBuffer;
class TVirtualAudioFile;

class TVirtualFileIterator
{
public:
  TVirtualFileIterator(TMultiFileBuffer* buffer, int slot, const TVirtualAudioFile* file, frame_t first,
                       frame_t last, int sampleWidth, int64_t regionStart, bool write,
                       const TFileAccessOptions& options);
  virtual ~TVirtualFileIterator() = default;

  bool Reinit(TMultiFileBuffer* buffer, bool prefetch, int slot, const TVirtualAudioFile* file, frame_t first,
              frame_t last, int sampleWidth, int64_t regionStart);
  bool Reset(frame_t first, frame_t last, bool prefetch);
  bool Seek(frame_t position);
  bool SeekSegment(frame_t position, TAbstractAudioFileSegment* from, int64_t countHint);
  bool SeekSegmentBackward(frame_t position, TAbstractAudioFileSegment* from, bool backward);

  bool IsPositioned() const { return m_positioned; }
  TAbstractAudioFileSegment* GetSegment() const { return m_segment; }
  frame_t GetWindowFirst() const { return m_windowFirst; }
  frame_t GetWindowLast() const { return m_windowLast; }
  // The piece: positions in the virtual file, the span (last - first) and
  // the current position's offset in it.
  frame_t GetPieceFirst() const { return m_piece.pieceStart; }
  frame_t GetPieceLast() const { return m_piece.pieceEnd; }
  frame_t GetPieceSpan() const { return m_piece.pieceLength; }
  frame_t GetOffset() const { return m_piece.offsetInPiece; }
  void SetOffset(frame_t offset) { m_piece.offsetInPiece = offset; }
  frame_t GetPosition() const { return m_piece.pieceStart + m_piece.offsetInPiece; }
  // Sample data of the piece's first frame; null for silence.
  char* GetFramePointer() const { return m_piece.framePointer; }
  char* GetChannelPointer() const { return m_piece.channelPointer; }
  // -1 for silence.
  int32_t GetFormatCode() const { return m_piece.formatCode; }
  int GetChannelCount() const { return m_piece.channelCount; }
  int GetSampleWidth() const { return m_sampleWidth; }
  bool IsWriting() const { return m_write; }
  // Off: the iterator only finds the segments and pieces of positions and
  // registers no samples (the frame pointer stays null), for readers that
  // take some pieces' samples another way.
  void SetRegistering(bool on) { m_registering = on; }
  // On: the piece's frames may lie in the file's pages instead of a block
  // of the buffer (reading buffers only); the reader then calls
  // ConfirmPiece after each use of them. Takes effect at the next
  // registration (Reinit, Reset or a Seek out of the piece).
  void SetAcceptsMappedFrames(bool on) { m_piece.acceptsMappedFrames = on; }
  // Whether the piece's frames lie in the file's pages.
  bool IsPieceMapped() const { return m_piece.mappedEnd > 0; }
  // After the reader used frames of the piece: true when they were the
  // file's. False when the file shrank under them: the piece is then
  // registered again at the same position through the buffer, and the
  // reader uses it anew (its frames, or none where the file cannot be
  // read, as a walk through the buffer gives them).
  bool ConfirmPiece();
  const TVirtualAudioFile* GetFile() const { return m_file; }

private:
  void ClearPiece();
  void SetPiece(TAbstractAudioFileSegment& segment, frame_t position);
  void Register(TAbstractAudioFileSegment& segment, bool backward, int64_t countHint);

  TAbstractAudioFileSegment* m_segment = nullptr;
  TSampleRegionRequest m_piece;
  int m_sampleWidth = 0;
  bool m_write = false;
  bool m_registering = true;
  frame_t m_windowFirst = -1;
  frame_t m_windowLast = -1;
  bool m_positioned = false;
  const TVirtualAudioFile* m_file;
};
