/*
 * Reads a stretch of selected document channels into one buffer per channel, as float or double,
 * using one iterator per channel over a shared file buffer. ReadBlock first fills two channels
 * together where PlacePair and ConvertPairFromIterators allow it, then completes each channel
 * singly. ReadBlockExact always goes channel by channel. FromIterator is the walk over pieces
 * behind both single-channel paths. Frames that cannot be read become zeros and set m_readError,
 * since the return value does not tell.
 */
#include "wave/TWaveSampleReadAgent.h"

#include "audio/core/SampleConversion.h"
#include "platform/vozevav/MidSide.h"
#include "platform/vozevav/VectorOps.h"
#include "platform/zodu/FastMemory.h"
#include "wave/TAbstractAudioFileSegment.h"
#include "wave/TAudioFileReadBuffer.h"
#include "wave/TWaveInputIterator.h"

#include <algorithm>
#include <bit>

TWaveSampleReadAgent::TWaveSampleReadAgent(const TChannelSet& channels, const TFileAccessOptions& options,
                                           int documentChannels)
    : TReadAgent(channels, options), m_owns(true)
{
  // One iterator per set bit, lowest first: mask 5 gives iterator 0 to channel 0 and iterator 1 to
  // channel 2. The read methods count through the channels in the same order.
  for (int bit = 0; bit < 64; ++bit)
    if (channels.GetMask() & (quint64(1) << bit))
      m_iterators.push_back(new TWaveInputCachedIterator(options));
  // Short reads land far apart: asking the system to fetch the block after
  // each one costs more than the read itself.
  const bool readAhead = !(options.mode & TFileAccessOptions::kShortReads);
  m_buffer = new TAudioFileReadBuffer(documentChannels, options, 0, readAhead);
}

TWaveSampleReadAgent::TWaveSampleReadAgent(const TChannelSet& channels, const TFileAccessOptions& options,
                                           TWaveInputCachedIterator* first, TWaveInputCachedIterator* second,
                                           TMultiFileBuffer* buffer)
    : TReadAgent(channels, options), m_iterators{first, second}, m_buffer(buffer)
{
}

TWaveSampleReadAgent::~TWaveSampleReadAgent()
{
  // Only an agent that made its iterators and buffer, as the constructor above does, deletes them.
  if (!m_owns)
    return;
  for (TWaveInputCachedIterator* iterator : m_iterators)
    delete iterator;
  delete m_buffer;
}

void TWaveSampleReadAgent::StopUsingFile(const void* file)
{
  if (m_buffer)
    m_buffer->StopUsingFile(file);
}

// Walks the pieces under the iterator and calls put or zero with the frames done so far and the
// length of the next run. Returns the frames covered, which is less than count if the iterator
// runs out or a seek fails.
template <typename TPut, typename TZero>
int TWaveSampleReadAgent::FromIterator(TWaveInputCachedIterator& iterator, int count, const TPut& put,
                                       const TZero& zero)
{
  int done = 0;
  while (done < count && iterator.IsPositioned()) {
    // The span is the offset of the last frame, hence the added 1: span 99 at offset 90 leaves 10
    // frames.
    const frame_t left = iterator.GetPieceSpan() - iterator.GetOffset() + 1;
    const int n = int(std::min<frame_t>(count - done, left));
    if (n <= 0)
      break;
    if (iterator.GetFormatCode() == -1 || !iterator.GetFramePointer()) {
      // Silence, or a source that could not register its samples.
      zero(done, n);
      // Both cases are zeroed and count as done, but only a segment that is not meant to be silent
      // marks an error.
      if (iterator.GetSegment() && !iterator.GetSegment()->IsSilence())
        m_readError = true;
    } else {
      put(done, n);
    }
    done += n;
    // Position in the channel: a piece starting at 1000, offset 90 and 10 frames done give 1100.
    const frame_t next = iterator.GetPieceFirst() + iterator.GetOffset() + n;
    // No seek once the request is met, so the iterator is not moved beyond what was asked for.
    if (done < count && !iterator.Seek(next))
      break;
  }
  return done;
}

int TWaveSampleReadAgent::ConvertFromIterator(TWaveInputCachedIterator& iterator, float* destination,
                                              int count, bool invert)
{
  return FromIterator(
      iterator, count,
      [&](int at, int n) {
        float* const out[1] = {destination};
        ConvertToFloat(iterator.GetFramePointer(), iterator.GetOffset(), iterator.GetChannelCount(),
                       iterator.GetSegment()->GetChannelIndex(), n, out, at, 0, iterator.GetFormatCode());
        // Done run by run, on converted samples only; zeros need no inverting.
        if (invert)
          VectorMul(-1.0f, destination + at, n);
      },
      [&](int at, int n) { FastZeroEx(destination + at, n); });
}

int TWaveSampleReadAgent::ReadBlockExact(const std::vector<TVirtualWave>& documentChannels, double** buffers,
                                         frame_t start, int count)
{
  if (count <= 0)
    return count;
  if (m_buffer && !(m_options.mode & kNoNewPass))
    m_buffer->IncrementAccessCounter();
  // i counts selected channels and picks iterator and buffer, while j counts all document
  // channels.
  int i = 0;
  for (int j = 0; j < int(documentChannels.size()) && i < int(m_iterators.size()); ++j) {
    if (!(m_channels.GetMask() & (quint64(1) << j)))
      continue;
    const TVirtualWave& channel = documentChannels[size_t(j)];
    // Zero or negative when the start lies at or past the end of the channel. The whole buffer is
    // then zeroed, and this is not a read error.
    const frame_t n = std::min<frame_t>(count, channel.GetLength() - start);
    double* destination = buffers[i];
    frame_t filled = 0;
    if (n >= 1 && m_iterators[size_t(i)]) {
      TWaveInputCachedIterator& iterator = *m_iterators[size_t(i)];
      iterator.Reinit(m_buffer, false, i, &channel, start, start + n - 1, 0, 0);
      iterator.m_outputIndex = i;
      filled = FromIterator(
          iterator, int(n),
          [&](int at, int k) {
            ConvertToDouble(iterator.GetFramePointer(), iterator.GetOffset(), iterator.GetChannelCount(),
                            iterator.GetSegment()->GetChannelIndex(), k, destination + at,
                            iterator.GetFormatCode());
          },
          [&](int at, int k) { std::fill(destination + at, destination + at + k, 0.0); });
      if (filled < n)
        m_readError = true;
    }
    // With 1000 frames left in the channel and a count of 4096, the last 3096 become zeros.
    std::fill(destination + filled, destination + count, 0.0);
    ++i;
  }
  return count;
}

int TWaveSampleReadAgent::ConvertPairFromIterators(TWaveInputCachedIterator& first,
                                                   TWaveInputCachedIterator& second, float* out0, float* out1,
                                                   int count)
{
  int done = 0;
  while (done < count && first.IsPositioned() && second.IsPositioned()) {
    // Both at the same frame of one two-channel source, reading its first
    // and its second channel.
    const bool together = first.GetFramePointer() && first.GetFramePointer() == second.GetFramePointer() &&
                          first.GetOffset() == second.GetOffset() && first.GetFormatCode() != -1 &&
                          first.GetFormatCode() == second.GetFormatCode() && first.GetChannelCount() == 2 &&
                          second.GetChannelCount() == 2 && first.GetSegment()->GetChannelIndex() == 0 &&
                          second.GetSegment()->GetChannelIndex() == 1;
    // The walk stops at the first place where the two channels no longer share their frames. Both
    // iterators stay there, so ReadBlock can go on with each one singly.
    if (!together)
      break;
    // The shorter of the two pieces limits the run, so neither iterator is read past its end.
    const frame_t left =
        std::min(first.GetPieceSpan() - first.GetOffset(), second.GetPieceSpan() - second.GetOffset()) + 1;
    const int n = int(std::min<frame_t>(count - done, left));
    if (n <= 0)
      break;
    float* const out[2] = {out0, out1};
    // The channel index -1 with two outputs converts both channels in one call, which the test
    // above has made valid.
    ConvertToFloat(first.GetFramePointer(), first.GetOffset(), 2, -1, n, out, done, 0, first.GetFormatCode());
    done += n;
    if (done < count) {
      const frame_t next = first.GetPieceFirst() + first.GetOffset() + n;
      if (!first.Seek(next) || !second.Seek(next))
        break;
    }
  }
  return done;
}

// Places both iterators on the same stretch and returns its length. On 0 neither has been placed,
// and the caller must place them itself.
int TWaveSampleReadAgent::PlacePair(const std::vector<TVirtualWave>& documentChannels, frame_t start,
                                    int count, bool prefetch)
{
  if (m_iterators.size() != 2 || !m_iterators[0] || !m_iterators[1] ||
      std::popcount(m_channels.GetMask()) != 2)
    return 0;
  const TVirtualWave* pair[2] = {};
  int found = 0;
  for (int j = 0; j < int(documentChannels.size()) && found < 2; ++j)
    if (m_channels.GetMask() & (quint64(1) << j))
      pair[found++] = &documentChannels[size_t(j)];
  // Different lengths would need a frame count for each channel, so such pairs are read singly.
  if (found < 2 || pair[0]->GetLength() != pair[1]->GetLength())
    return 0;
  // Length 1000, start 900 and count 256 give 100; a start of 1200 gives 0.
  const int n = int(std::clamp<frame_t>(pair[0]->GetLength() - start, 0, count));
  if (n < 1)
    return 0;
  for (int i = 0; i < 2; ++i) {
    m_iterators[size_t(i)]->Reinit(m_buffer, prefetch, i, pair[i], start, start + n - 1, 0, 0);
    m_iterators[size_t(i)]->m_outputIndex = i;
  }
  return n;
}

int TWaveSampleReadAgent::ReadBlock(const std::vector<TVirtualWave>& documentChannels, float** buffers,
                                    int column, frame_t start, int count, bool prefetch,
                                    const TFileAccessOptions* options, int transform, bool invert)
{
  if (count <= 0)
    return count;
  // Options passed in replace the agent's own for the access mode of this call only.
  const TFileAccessOptions& access = options ? *options : m_options;
  if (m_buffer && !(access.mode & kNoNewPass))
    m_buffer->IncrementAccessCounter();
  // Two selected channels over the same stereo frames are filled in one
  // pass first; what that leaves goes channel by channel.
  int paired = 0;
  const int pairFrames = PlacePair(documentChannels, start, count, prefetch);
  const bool twoPlaced = pairFrames > 0;
  if (twoPlaced) {
    paired = ConvertPairFromIterators(*m_iterators[0], *m_iterators[1], buffers[0] + column,
                                      buffers[1] + column, pairFrames);
    // The pair conversion does not invert. The frames after it are inverted in
    // ConvertFromIterator, so each sample is negated once.
    if (invert)
      for (int k = 0; k < 2; ++k)
        VectorMul(-1.0f, buffers[k] + column, paired);
  }
  int i = 0;
  for (int j = 0; j < int(documentChannels.size()) && i < int(m_iterators.size()); ++j) {
    if (!(m_channels.GetMask() & (quint64(1) << j)))
      continue;
    const TVirtualWave& channel = documentChannels[size_t(j)];
    const frame_t n = std::min<frame_t>(count, channel.GetLength() - start);
    // If 600 of 1000 frames were filled as a pair, each channel goes on at 600 and reads the other
    // 400.
    frame_t filled = twoPlaced ? paired : 0;
    if (n >= 1 && m_iterators[i] && filled < n) {
      TWaveInputCachedIterator& iterator = *m_iterators[i];
      // Placing an iterator again would send it back to start, while the buffer is already filled
      // up to paired.
      if (!twoPlaced) {
        iterator.Reinit(m_buffer, prefetch, i, &channel, start, start + n - 1, 0, 0);
        iterator.m_outputIndex = i;
      }
      filled += ConvertFromIterator(iterator, buffers[i] + column + filled, int(n - filled), invert);
    }
    // Past the end of the channel n is not positive, so only missing frames that should exist
    // count as an error.
    if (filled < n)
      m_readError = true;
    if (filled < count)
      FastZeroEx(buffers[i] + column + filled, count - int(filled));
    ++i;
  }
  // Mid and side (4, 5) fold the pair so that both buffers hold the result.
  if (transform != 0 && i >= 2) {
    const int effective = ActualMidSizeTransform(transform, kMidSideInput);
    // Other codes leave the buffers as they are. The transform covers the full count, as both
    // buffers are filled up with zeros by now.
    if (effective >= 2 && effective <= 5)
      StereoMidSideTransformInPlace(effective, buffers[0] + column, buffers[1] + column, count);
  }
  // The full count is returned even after a read error.
  return count;
}
