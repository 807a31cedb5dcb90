#include "model/document/TWaveSampleReadAgent.h"

#include "foundation/core/FastMemory.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/dsp/MidSide.h"
#include "foundation/dsp/VectorOps.h"
#include "model/audio/FloatDeinterleave.h"
#include "model/audio/SampleConversion.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TAudioFileReadBuffer.h"
#include "model/document/TWaveInputIterator.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Defined before the constructors, whose members keep a vector of runs.
struct TWaveSampleReadAgent::TChannelRun
{
  const TVirtualWave* wave = nullptr;
  TWaveInputCachedIterator* locator = nullptr;
  TWaveInputCachedIterator* reader = nullptr;
  int slot = 0;
  float* out = nullptr; // the destination of frame `start`
  frame_t start = 0;
  frame_t end = 0; // one past the channel's last frame in the block
  bool readerPlaced = false;
};

TWaveSampleReadAgent::TWaveSampleReadAgent(const TChannelSet& channels, const TFileAccessOptions& options,
                                           int documentChannels)
    : TReadAgent(channels, options), m_owns(true)
{
  for (int bit = 0; bit < 64; ++bit)
    if (channels.GetMask() & (quint64(1) << bit))
      m_iterators.push_back(new TWaveInputCachedIterator(options));
  AcceptMappedFrames();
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
  AcceptMappedFrames();
}

void TWaveSampleReadAgent::AcceptMappedFrames()
{
  // Every conversion from the iterators' pieces checks them once used.
  for (TWaveInputCachedIterator* iterator : m_iterators)
    if (iterator)
      iterator->SetAcceptsMappedFrames(true);
}

TWaveSampleReadAgent::~TWaveSampleReadAgent()
{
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

template <typename TPut, typename TZero>
int TWaveSampleReadAgent::FromIterator(TWaveInputCachedIterator& iterator, int count, const TPut& put,
                                       const TZero& zero)
{
  int done = 0;
  while (done < count && iterator.IsPositioned()) {
    const frame_t left = iterator.GetPieceSpan() - iterator.GetOffset() + 1;
    const int n = int(std::min<frame_t>(count - done, left));
    if (n <= 0)
      break;
    if (iterator.GetFormatCode() == -1 || !iterator.GetFramePointer()) {
      // Silence, or a source that could not register its samples.
      zero(done, n);
      if (iterator.GetSegment() && !iterator.GetSegment()->IsSilence())
        m_readError = true;
    } else {
      put(done, n);
      // Frames from the file's pages that were not the file's: the piece
      // now comes from the buffer, and is used again.
      if (!iterator.ConfirmPiece())
        continue;
    }
    done += n;
    const frame_t next = iterator.GetPieceFirst() + iterator.GetOffset() + n;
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
        (iterator.IsPieceMapped() ? ConvertMappedToFloat : ConvertToFloat)(
            iterator.GetFramePointer(), iterator.GetOffset(), iterator.GetChannelCount(),
            iterator.GetSegment()->GetChannelIndex(), n, out, at, 0, iterator.GetFormatCode());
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
  int i = 0;
  for (int j = 0; j < int(documentChannels.size()) && i < int(m_iterators.size()); ++j) {
    if (!(m_channels.GetMask() & (quint64(1) << j)))
      continue;
    const TVirtualWave& channel = documentChannels[size_t(j)];
    const frame_t n = std::min<frame_t>(count, channel.GetLength() - start);
    double* destination = buffers[i];
    frame_t filled = 0;
    if (n >= 1 && m_iterators[size_t(i)]) {
      TWaveInputCachedIterator& iterator = *m_iterators[size_t(i)];
      // Saves convert to doubles, which fetch no pages ahead: they read
      // through the buffer's blocks, as ever.
      iterator.SetAcceptsMappedFrames(false);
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
      iterator.SetAcceptsMappedFrames(true);
      if (filled < n)
        m_readError = true;
    }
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
    if (!together)
      break;
    const frame_t left =
        std::min(first.GetPieceSpan() - first.GetOffset(), second.GetPieceSpan() - second.GetOffset()) + 1;
    const int n = int(std::min<frame_t>(count - done, left));
    if (n <= 0)
      break;
    float* const out[2] = {out0, out1};
    (first.IsPieceMapped() ? ConvertMappedToFloat : ConvertToFloat)(
        first.GetFramePointer(), first.GetOffset(), 2, -1, n, out, done, 0, first.GetFormatCode());
    // Both pieces are checked, so that both come from the buffer where the
    // frames were not the file's; they are then converted again.
    const bool firstConfirmed = first.ConfirmPiece();
    if (!second.ConfirmPiece() || !firstConfirmed)
      continue;
    done += n;
    if (done < count) {
      const frame_t next = first.GetPieceFirst() + first.GetOffset() + n;
      if (!first.Seek(next) || !second.Seek(next))
        break;
    }
  }
  return done;
}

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
  if (found < 2 || pair[0]->GetLength() != pair[1]->GetLength())
    return 0;
  const int n = int(std::clamp<frame_t>(pair[0]->GetLength() - start, 0, count));
  if (n < 1)
    return 0;
  for (int i = 0; i < 2; ++i) {
    m_iterators[size_t(i)]->Reinit(m_buffer, prefetch, i, pair[i], start, start + n - 1, 0, 0);
    m_iterators[size_t(i)]->m_outputIndex = i;
  }
  return n;
}

namespace {

// The interleaved frames read from the file at a time: small enough that
// the deinterleaving finds them, with the channels' buffers it writes, in
// the processor's second-level cache (a megabyte spills out of it and the
// pass runs at a third less speed), large enough that the reads' own cost
// stays small (blocks of 64 KiB and less cost more than the cache saves).
constexpr int64_t kInterleavedBytes = 256 * 1024;
// Files of more channels are read channel by channel.
constexpr int kMaxInterleavedChannels = 64;

// The channel count of the file of stored floats that the located piece
// reads, 0 when it reads another format or silence.
int StoredFloatChannels(const TWaveInputCachedIterator& locator)
{
  const TAbstractAudioFileSegment* segment = locator.IsPositioned() ? locator.GetSegment() : nullptr;
  return segment && segment->m_source ? segment->m_source->GetStoredFloatChannels() : 0;
}

// The source frame of a position in the located piece.
int64_t SourceFrame(const TWaveInputCachedIterator& locator, frame_t position)
{
  const TAbstractAudioFileSegment& segment = *locator.GetSegment();
  return segment.m_offset + position - segment.GetStart();
}

// How far ahead of the split the mapped pages are fetched.
constexpr int64_t kPrefetchBytes = 4096;
static_assert(kMaxInterleavedChannels * int64_t(sizeof(float)) <= kPrefetchBytes);

// Where SplitMappedFloats puts the frames it is handed.
struct TMappedSplit
{
  int channels;
  float* const* outs;
  int64_t at;
};

// Frames of stored floats in the file's pages into the channels' buffers,
// as DeinterleaveFloats splits them from the buffer, a page at a time. The
// pages come from memory, not from the cache a copy would have left them in,
// and the processor's own prefetching stops at each page's end: each page's
// lines are asked for one page ahead. The vector loads may reach past the
// last frame, which in the pages could lie past the file: the last frames,
// and every frame where the samples do not lie on a float's boundary (a data
// chunk at an odd offset), go through a small buffer in the cache first.
void SplitMappedFloats(void* context, const char* bytes, int64_t count)
{
  const TMappedSplit& split = *static_cast<const TMappedSplit*>(context);
  const int64_t frameBytes = int64_t(split.channels) * int64_t(sizeof(float));
  const int64_t pieceFrames = std::max<int64_t>(1, kPrefetchBytes / frameBytes);
  const bool aligned = reinterpret_cast<uintptr_t>(bytes) % alignof(float) == 0;
  const int64_t spare = (kDeinterleavePadFloats + split.channels - 1) / split.channels;
  const int64_t direct = aligned ? std::max<int64_t>(0, count - spare) : 0;
  alignas(32) float staged[kPrefetchBytes / sizeof(float) + kDeinterleavePadFloats];
  for (int64_t at = 0; at < count; at += pieceFrames) {
    const int64_t n = std::min(pieceFrames, count - at);
    const char* piece = bytes + at * frameBytes;
    for (int64_t line = 0; line < kPrefetchBytes; line += 64)
      __builtin_prefetch(piece + kPrefetchBytes + line);
    if (at + n <= direct) {
      DeinterleaveFloats(reinterpret_cast<const float*>(piece), split.channels, n, split.outs, split.at + at);
    } else {
      std::memcpy(staged, piece, size_t(n * frameBytes));
      DeinterleaveFloats(staged, split.channels, n, split.outs, split.at + at);
    }
  }
}

} // namespace

void TWaveSampleReadAgent::ReadChannelRun(TChannelRun& run, frame_t position, int n, bool prefetch,
                                          bool invert)
{
  float* out = run.out + (position - run.start);
  int done = 0;
  if (StoredFloatChannels(*run.locator) == 1) {
    const int64_t got = run.locator->GetSegment()->m_source->ReadStoredFloats(
        *m_buffer, run.slot, SourceFrame(*run.locator, position), n, out, m_options.blockSize);
    done = int(std::max<int64_t>(0, got));
    if (invert)
      VectorMul(-1.0f, out, done);
  }
  if (done == n)
    return;
  // What the file cannot deliver goes through the block readers, which
  // know silence, other formats and the ends of files.
  TWaveInputCachedIterator& iterator = *run.reader;
  bool placed = false;
  if (!run.readerPlaced) {
    placed = iterator.Reinit(m_buffer, prefetch, run.slot, run.wave, position + done, run.end - 1, 0, 0);
    iterator.m_outputIndex = run.slot;
    run.readerPlaced = true;
  } else {
    placed = iterator.Seek(position + done);
  }
  const int filled = placed ? ConvertFromIterator(iterator, out + done, n - done, invert) : 0;
  if (done + filled < n) {
    m_readError = true;
    FastZeroEx(out + done + filled, n - done - filled);
  }
}

bool TWaveSampleReadAgent::ReadInterleavedRun(const std::vector<TChannelRun*>& runs, frame_t position, int n,
                                              bool invert)
{
  const int channels = StoredFloatChannels(*runs[0]->locator);
  if (channels < 2 || channels > kMaxInterleavedChannels || int(runs.size()) > channels)
    return false;
  // Each run reads another channel of the same frames of one file; the
  // file's other channels are read along and dropped.
  float* outs[kMaxInterleavedChannels] = {};
  const TAbstractAudioFileSegment& first = *runs[0]->locator->GetSegment();
  for (const TChannelRun* run : runs) {
    const TWaveInputCachedIterator& locator = *run->locator;
    const TAbstractAudioFileSegment* segment = locator.IsPositioned() ? locator.GetSegment() : nullptr;
    if (!segment || segment->m_source != first.m_source ||
        segment->m_offset - segment->GetStart() != first.m_offset - first.GetStart())
      return false;
    const int c = segment->GetChannelIndex();
    if (c < 0 || c >= channels || outs[c])
      return false;
    outs[c] = run->out + (position - run->start);
  }
  // Frames go through a buffer that the deinterleaving reads while it is
  // still in the processor's cache, large enough that a block of playback
  // or of a save takes one read from the file.
  const int64_t chunk = std::max<int64_t>(1, kInterleavedBytes / int64_t(sizeof(float)) / channels);
  const int64_t source = SourceFrame(*runs[0]->locator, position);
  int done = 0;
  while (done < n) {
    const int64_t k = std::min<int64_t>(chunk, n - done);
    // Straight from the file's pages where it is mapped, which spares the
    // copy into the buffer; else (or where the file turned out shorter)
    // read into the buffer and split from there. A buffer that writes may
    // hold newer bytes than the file: those reads take them from it.
    TMappedSplit split{channels, outs, done};
    int64_t got = m_buffer->GetMode() == TMultiFileBuffer::kRead
                      ? first.m_source->UseMappedStoredFrames(source + done, k, &SplitMappedFloats, &split)
                      : 0;
    if (got <= 0) {
      m_interleaved.resize(size_t(chunk * channels + kDeinterleavePadFloats));
      got = first.m_source->ReadStoredFloats(*m_buffer, runs[0]->slot, source + done, k, m_interleaved.data(),
                                             m_options.blockSize);
      if (got <= 0)
        break;
      DeinterleaveFloats(m_interleaved.data(), channels, got, outs, done);
    }
    if (invert)
      for (int c = 0; c < channels; ++c)
        if (outs[c])
          VectorMul(-1.0f, outs[c] + done, int(got));
    done += int(got);
    if (got < k)
      break;
  }
  if (done < n)
    for (TChannelRun* run : runs)
      ReadChannelRun(*run, position + done, n - done, false, invert);
  return true;
}

int TWaveSampleReadAgent::ReadWithStoredFloats(const std::vector<TVirtualWave>& documentChannels,
                                               float** buffers, int column, frame_t start, int count,
                                               bool prefetch, bool invert)
{
  if (!m_buffer)
    return -1;
  // The agent's own lists, so that a read takes no fresh memory.
  std::vector<TChannelRun>& runs = m_runs;
  runs.clear();
  bool stored = false;
  for (int j = 0; j < int(documentChannels.size()) && runs.size() < m_iterators.size(); ++j) {
    if (!(m_channels.GetMask() & (quint64(1) << j)))
      continue;
    const size_t i = runs.size();
    if (m_locators.size() <= i) {
      m_locators.push_back(std::make_unique<TWaveInputCachedIterator>(m_options));
      m_locators.back()->SetRegistering(false);
    }
    TChannelRun& run = runs.emplace_back();
    run.wave = &documentChannels[size_t(j)];
    run.locator = m_locators[i].get();
    run.reader = m_iterators[i];
    run.slot = int(i);
    run.out = buffers[i] + column;
    run.start = start;
    run.end = start + std::clamp<frame_t>(run.wave->GetLength() - start, 0, count);
    if (!run.reader)
      run.end = start; // nothing reads this channel
    if (run.end > start) {
      run.locator->Reinit(m_buffer, false, run.slot, run.wave, start, run.end - 1, 0, 0);
      stored |= StoredFloatChannels(*run.locator) > 0;
    }
  }
  if (!stored)
    return -1;
  std::vector<TChannelRun*>& active = m_activeRuns;
  for (frame_t position = start;;) {
    // The next run ends where the piece of any channel ends.
    active.clear();
    frame_t next = start + count;
    for (TChannelRun& run : runs)
      if (position < run.end) {
        active.push_back(&run);
        next = std::min(next, run.end);
        if (run.locator->IsPositioned())
          next = std::min(next, run.locator->GetPieceLast() + 1);
      }
    if (active.empty())
      break;
    const int n = int(next - position);
    if (active.size() != runs.size() || !ReadInterleavedRun(active, position, n, invert))
      for (TChannelRun* run : active)
        ReadChannelRun(*run, position, n, prefetch, invert);
    position = next;
    for (TChannelRun* run : active)
      if (position < run->end && run->locator->IsPositioned())
        run->locator->Seek(position);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const TChannelRun& run = runs[i];
    if (run.wave->GetLength() - start >= 1 && !m_iterators[i])
      m_readError = true;
    if (run.end < start + count)
      FastZeroEx(run.out + (run.end - start), int(start + count - run.end));
  }
  return int(runs.size());
}

int TWaveSampleReadAgent::ReadBlock(const std::vector<TVirtualWave>& documentChannels, float** buffers,
                                    int column, frame_t start, int count, bool prefetch,
                                    const TFileAccessOptions* options, int transform, bool invert)
{
  if (count <= 0)
    return count;
  const TFileAccessOptions& access = options ? *options : m_options;
  if (m_buffer && !(access.mode & kNoNewPass))
    m_buffer->IncrementAccessCounter();
  int channels = ReadWithStoredFloats(documentChannels, buffers, column, start, count, prefetch, invert);
  if (channels < 0)
    channels = ReadThroughBlocks(documentChannels, buffers, column, start, count, prefetch, invert);
  // Mid and side (4, 5) fold the pair so that both buffers hold the result.
  if (transform != 0 && channels >= 2) {
    const int effective = ActualMidSizeTransform(transform, kMidSideInput);
    if (effective >= 2 && effective <= 5)
      StereoMidSideTransformInPlace(effective, buffers[0] + column, buffers[1] + column, count);
  }
  return count;
}

int TWaveSampleReadAgent::ReadThroughBlocks(const std::vector<TVirtualWave>& documentChannels,
                                            float** buffers, int column, frame_t start, int count,
                                            bool prefetch, bool invert)
{
  // Two selected channels over the same stereo frames are filled in one
  // pass first; what that leaves goes channel by channel.
  int paired = 0;
  const int pairFrames = PlacePair(documentChannels, start, count, prefetch);
  const bool twoPlaced = pairFrames > 0;
  if (twoPlaced) {
    paired = ConvertPairFromIterators(*m_iterators[0], *m_iterators[1], buffers[0] + column,
                                      buffers[1] + column, pairFrames);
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
    frame_t filled = twoPlaced ? paired : 0;
    if (n >= 1 && m_iterators[i] && filled < n) {
      TWaveInputCachedIterator& iterator = *m_iterators[i];
      if (!twoPlaced) {
        iterator.Reinit(m_buffer, prefetch, i, &channel, start, start + n - 1, 0, 0);
        iterator.m_outputIndex = i;
      }
      filled += ConvertFromIterator(iterator, buffers[i] + column + filled, int(n - filled), invert);
    }
    if (filled < n)
      m_readError = true;
    if (filled < count)
      FastZeroEx(buffers[i] + column + filled, count - int(filled));
    ++i;
  }
  return i;
}
