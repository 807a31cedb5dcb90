#pragma once
// What a sample collector needs of the document it reads: the document's
// sample lock, its channels, length, markers and selection, and the
// creation and use of its own kind of sample reader. Audio-file documents
// and montages implement it.
#include "model/audio/AudioTypes.h"
#include "model/audio/TChannelSet.h"
#include "model/document/StoredFrameRuns.h"
#include "model/document/TReadAgent.h"
#include "model/file/TFileAccessOptions.h"

#include <memory>

class TMarkerSequence;

// Flags a collector's caller hands through to the document's block read.
struct TSampleReadFlags
{
  bool prefetch = false;
  bool invert = false;
  bool spare = false; // not used by audio-file documents
};

class ISampleSource
{
public:
  virtual ~ISampleSource() = default;

  // The document's sample lock: every block read and every rebuild of a
  // collector's ranges takes it first. Recursive.
  virtual void LockSamples() const = 0;
  virtual void UnlockSamples() const = 0;

  virtual quint64 GetSourceChannelMask() const = 0;
  virtual frame_t GetSourceLength() const = 0;
  virtual const TMarkerSequence* GetSourceMarkers() const = 0;
  // The selection, end inclusive; empty (last < first) when none.
  virtual TFrameRange GetSourceSelection() const = 0;

  // A new reader of the channels, owned by the caller.
  virtual std::unique_ptr<TReadAgent> CreateSampleReader(const TChannelSet& channels,
                                                         const TFileAccessOptions& options) = 0;
  // Reads count frames at position of the reader's channels into
  // buffers[i] from offset; frames beyond the document's end are silence.
  // The caller holds the sample lock. May throw.
  virtual int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                          const TSampleReadFlags& flags, const TFileAccessOptions& options,
                          int transform) = 0;
  // The same in 64-bit floating point, in which every stored sample arrives
  // exactly; -1 when the source cannot read so (its samples are made in
  // float).
  virtual int ReadSamplesExact(TReadAgent&, double**, frame_t, int) { return -1; }
  // The runs of frames 0 ... frames - 1 of the channels in the mask whose
  // bytes lie in a source file as the stored pattern stores them (see
  // FindStoredFrameRuns); none when the source keeps its samples otherwise.
  virtual TStoredFrameRuns GetStoredFrameRuns(quint64, frame_t, const TSamplePattern&) const { return {}; }
};

// Holds a source's sample lock for a scope.
class TSampleLocker
{
public:
  explicit TSampleLocker(const ISampleSource& source) : m_source(source) { m_source.LockSamples(); }
  ~TSampleLocker() { m_source.UnlockSamples(); }
  TSampleLocker(const TSampleLocker&) = delete;
  TSampleLocker& operator=(const TSampleLocker&) = delete;

private:
  const ISampleSource& m_source;
};
