#pragma once
// A reader of a document's channels: an iterator per selected channel and
// the buffer they read through. ReadBlock is the one routine
// that turns the segments of the channels into float samples; the document
// calls it with its mutex held.
#include "model/document/TReadAgent.h"
#include "model/document/TVirtualWave.h"

#include <memory>
#include <vector>

class TMultiFileBuffer;
class TWaveInputCachedIterator;

class TWaveSampleReadAgent : public TReadAgent
{
public:
  // An owning agent with its own iterators and buffer for the document's
  // channel count.
  TWaveSampleReadAgent(const TChannelSet& channels, const TFileAccessOptions& options, int documentChannels);
  // A borrowing agent over iterators and a buffer that others own.
  TWaveSampleReadAgent(const TChannelSet& channels, const TFileAccessOptions& options,
                       TWaveInputCachedIterator* first, TWaveInputCachedIterator* second,
                       TMultiFileBuffer* buffer);
  ~TWaveSampleReadAgent() override;

  void StopUsingFile(const void* file) override;

  TMultiFileBuffer* GetBuffer() const { return m_buffer; }
  // Set when a source could not deliver its samples; those frames read as
  // silence.
  // Mode bit of the access options: this read is no new pass over the sources.
  static constexpr uint32_t kNoNewPass = 0x8;

  bool HasReadError() const { return m_readError; }
  void ClearReadError() { m_readError = false; }

  // Reads count frames at start of every selected channel into buffers[i]
  // from the column; frames beyond a channel's end are silence. Runs on the
  // reader's thread; the caller holds the document mutex. Answers count.
  int ReadBlock(const std::vector<TVirtualWave>& documentChannels, float** buffers, int column, frame_t start,
                int count, bool prefetch, const TFileAccessOptions* options, int transform, bool invert);

  // The same in 64-bit floating point, without transforms: every stored
  // sample arrives exactly (saves).
  int ReadBlockExact(const std::vector<TVirtualWave>& documentChannels, double** buffers, frame_t start,
                     int count);

private:
  // Lets the iterators hand out frames straight from the files' pages.
  void AcceptMappedFrames();
  // Fills count samples of the iterator's channel through put (offset in
  // the destination, frame pointer, first frame, frames), silence through
  // zero; answers how many.
  template <typename TPut, typename TZero>
  int FromIterator(TWaveInputCachedIterator& iterator, int count, const TPut& put, const TZero& zero);
  int ConvertFromIterator(TWaveInputCachedIterator& iterator, float* destination, int count, bool invert);
  // Places both iterators at start when the agent reads two channels of
  // the same length, and answers the frames they read; 0 (nothing placed)
  // otherwise.
  int PlacePair(const std::vector<TVirtualWave>& documentChannels, frame_t start, int count, bool prefetch);
  // Fills both destinations while the two iterators read the first and
  // the second channel of the same stereo frames; answers how many frames,
  // with both iterators placed after them.
  int ConvertPairFromIterators(TWaveInputCachedIterator& first, TWaveInputCachedIterator& second, float* out0,
                               float* out1, int count);

  // The selected channels of a block, the samples of every piece converted
  // from the blocks the iterators register; answers the channels read.
  int ReadThroughBlocks(const std::vector<TVirtualWave>& documentChannels, float** buffers, int column,
                        frame_t start, int count, bool prefetch, bool invert);
  // The selected channels of a block when a file of stored floats starts
  // one of them: runs of those go straight from the file (or the cached
  // blocks) into the destinations, every channel of an interleaved file
  // together through m_interleaved, and every other run through the
  // iterators as ReadBlock reads it. Answers the channels read, or -1
  // (nothing read) when no such file starts the block.
  int ReadWithStoredFloats(const std::vector<TVirtualWave>& documentChannels, float** buffers, int column,
                           frame_t start, int count, bool prefetch, bool invert);
  struct TChannelRun;
  // A run of every selected channel from the one interleaved file of
  // stored floats that they read in order; false when they do not.
  bool ReadInterleavedRun(const std::vector<TChannelRun*>& runs, frame_t position, int n, bool invert);
  // A run of one channel: straight from a one-channel file of stored
  // floats, else (and for what such a file could not deliver) through the
  // channel's iterator.
  void ReadChannelRun(TChannelRun& run, frame_t position, int n, bool prefetch, bool invert);

  // One per selected channel, in channel order; a borrowing agent has two.
  std::vector<TWaveInputCachedIterator*> m_iterators;
  // Find the segments of the runs, registering nothing; one per selected
  // channel, made when first needed.
  std::vector<std::unique_ptr<TWaveInputCachedIterator>> m_locators;
  std::vector<float> m_interleaved;
  std::vector<TChannelRun> m_runs;
  std::vector<TChannelRun*> m_activeRuns;
  TMultiFileBuffer* m_buffer = nullptr;
  bool m_owns = false;
  bool m_readError = false;
};
