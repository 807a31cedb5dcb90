#pragma once
// The one way readers of a document's audio (playback, rendering, analysis,
// editing commands) pull samples out of it: a list of ranges with a current
// position, followed across range ends, loops and skipped stretches, and
// silence once the list is used up. Any thread may call it; the document's
// sample lock is taken before the list's own mutex.
#include "model/audio/TPlayRange.h"
#include "model/document/ISampleSource.h"
#include "model/document/TSampleRangeList.h"

#include <memory>

struct TPlaybackPositionMap;

class TSampleCollector
{
public:
  // The sample format every reader in this program asks for: 32-bit float.
  static constexpr int32_t kFloatFormat = 0x40111;
  static constexpr int kMeasureChunk = 100000000;

  // What SetPlayRanges seeks to when it plays.
  enum ESeekRule
  {
    kSeekStart = 0,
    kSeekGiven = 1,
    kSeekKeep = 2,
    kSeekAlternative = 3
  };

  // Throws what the document throws when it cannot make its reader.
  TSampleCollector(bool sourceFlag, ISampleSource& document, int32_t formatCode, quint64 channelMask,
                   const TFileAccessOptions& options);
  virtual ~TSampleCollector();
  TSampleCollector(const TSampleCollector&) = delete;
  TSampleCollector& operator=(const TSampleCollector&) = delete;

  // Fills count frames of every channel buffer from offset; answers the
  // frames that came from the document (the rest is silence), or -1 when
  // the document's read failed. The first source position goes to first.
  virtual int Read(float** buffers, int offset, int count, TPlaybackPositionMap* map,
                   const TSampleReadFlags& flags, int transform = 0, frame_t* first = nullptr);
  virtual void StopUsingFile(const void* file);
  virtual int GetExtraSamples() const { return 0; }

  // Rebuilds the ranges from a play range and seeks; answers the position
  // sought, or 0 when the ranges could not be built (the list is empty).
  frame_t SetPlayRanges(const TPlayRange& range, frame_t reference, frame_t alternative, frame_t seekPosition,
                        bool useAlternative, int seekRule, bool resetCounters, bool forPlayback);
  // The frames a play of [start, end) yields with the loop markers and
  // without the exclusions as asked; -1 beyond limit (endless loops).
  frame_t MeasurePlayLength(frame_t start, frame_t end, bool loopMarkers, bool skipExclusions, frame_t limit);

  TSampleRangeList& GetRangeList() { return m_ranges; }
  ISampleSource& GetDocument() const { return m_document; }
  TReadAgent* GetReader() const { return m_reader.get(); }
  const TChannelSet& GetChannelSet() const { return m_channels; }
  const TFileAccessOptions& GetReadOptions() const { return m_options; }
  int32_t GetFormatCode() const { return m_formatCode; }
  bool GetSourceFlag() const { return m_sourceFlag; }
  int GetDefaultTransform() const { return m_defaultTransform; }
  void SetDefaultTransform(int transform) { m_defaultTransform = transform; }

private:
  void BuildRanges(const TPlayRange& range, frame_t reference, frame_t alternative, frame_t seekPosition,
                   bool useAlternative, int seekRule, bool resetCounters, bool forPlayback, frame_t* sought);

  ISampleSource& m_document;
  TSampleRangeList m_ranges;
  std::unique_ptr<TReadAgent> m_reader;
  int32_t m_formatCode;
  TChannelSet m_channels;
  bool m_sourceFlag;
  TFileAccessOptions m_options;
  int m_defaultTransform = 0;
};
