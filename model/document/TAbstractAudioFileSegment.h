#pragma once
// A piece of a virtual audio file: a run of frames of one physical file, or
// silence when it has no source. Segments live in the intrusive list of one
// TVirtualAudioFile, whose index keeps their positions (start, end) up to
// date.
#include "foundation/core/float16.h"
#include "model/audio/AudioTypes.h"

#include <cstdint>

class IPhysicalAudioFile;
struct TSegmentChunk;

// What the waveform painter remembers of a short run of a segment's frames.
struct TSegmentPeakCache
{
  int64_t sourcePosition = 0;
  int32_t frameCount = 0;
  float16 maximum;
  float16 minimum;

  // The values stay: only the key is forgotten.
  void Clear()
  {
    sourcePosition = 0;
    frameCount = 0;
  }
};

class TAbstractAudioFileSegment
{
public:
  TAbstractAudioFileSegment(IPhysicalAudioFile* source, frame_t offset, frame_t length);
  // Copies everything but the links and the place in a file.
  TAbstractAudioFileSegment(const TAbstractAudioFileSegment& other);
  TAbstractAudioFileSegment& operator=(const TAbstractAudioFileSegment&) = delete;
  virtual ~TAbstractAudioFileSegment() = default;

  virtual bool IsEqual(const TAbstractAudioFileSegment& other) const;
  virtual bool IsContiguousWith(const TAbstractAudioFileSegment& next) const;

  // The channel of an interleaved source that the segment stands for.
  virtual int GetChannelIndex() const { return 0; }

  bool IsSilence() const { return m_source == nullptr; }
  // The segment's first and last position in its file (from 0 when it is
  // in none).
  frame_t GetStart() const;
  frame_t GetEnd() const { return GetStart() + m_length - 1; }
  void ClearPeakCaches()
  {
    m_peakCache[0].Clear();
    m_peakCache[1].Clear();
  }

  TSegmentPeakCache m_peakCache[2];
  IPhysicalAudioFile* m_source = nullptr;
  frame_t m_offset = 0;
  frame_t m_length = 0;
  // Kept by the file's index.
  TAbstractAudioFileSegment* m_next = nullptr;
  TAbstractAudioFileSegment* m_previous = nullptr;

private:
  friend class TSegmentIndex;

  TSegmentChunk* m_chunk = nullptr;
};
