/*
 * Converts audio to another sample rate in two ways, both built around a TSincResampler. In the
 * first, the caller asks for frames and the returned function reads blocks from the source
 * whenever its input runs out. In the second, ResampleBlock is handed input blocks and queues what
 * the resampler has not taken. Both keep their place between calls, so the calls for one stream
 * must follow each other in order. Once the input has ended, Flush delivers the remaining frames.
 */
#include "model/document/ResampledSource.h"

#include "foundation/dsp/SincResampler.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

struct TResampling
{
  TResampling(TSafeAudioFileWriter::TSource from, int channels, int inputRate, int outputRate, int quality)
      : source(std::move(from)), resampler(channels, inputRate, outputRate, quality),
        input(size_t(channels), std::vector<float>(size_t(TSafeAudioFileWriter::kBlockFrames)))
  {
  }

  TSafeAudioFileWriter::TSource source;
  TSincResampler resampler;
  std::vector<std::vector<float>> input;
  int offset = 0;  // the next frame of the input block not taken yet
  int pending = 0; // frames of the block not taken yet
  bool ended = false;
};

} // namespace

TSafeAudioFileWriter::TSource ResampledSource(TSafeAudioFileWriter::TSource source, int channels,
                                              int inputRate, int outputRate, int quality)
{
  // Copies of the returned function share this state, so they continue one stream instead of each
  // starting afresh.
  auto state = std::make_shared<TResampling>(std::move(source), channels, inputRate, outputRate, quality);
  return [state, channels](float* const* output, int64_t wanted) -> int64_t {
    TResampling& s = *state;
    if (!s.resampler.IsValid())
      return 0;
    std::vector<float*> into(static_cast<size_t>(channels));
    std::vector<const float*> from(static_cast<size_t>(channels));
    int64_t made = 0;
    while (made < wanted) {
      // Output goes on behind what this call has made: with 1000 frames wanted and 600 made, each
      // pointer is 600 frames in and the room is 400.
      for (int c = 0; c < channels; ++c)
        into[size_t(c)] = output[c] + made;
      int room = int(std::min<int64_t>(wanted - made, INT_MAX));
      if (s.ended) {
        // Flush turns room from the space offered into the frames written. 0 means nothing is
        // left, and the answer is then shorter than wanted.
        s.resampler.Flush(into.data(), room);
        if (room == 0)
          break;
        made += room;
        continue;
      }
      if (s.pending == 0) {
        std::vector<float*> block(static_cast<size_t>(channels));
        for (int c = 0; c < channels; ++c)
          block[size_t(c)] = s.input[size_t(c)].data();
        s.pending = int(s.source(block.data(), TSafeAudioFileWriter::kBlockFrames));
        s.offset = 0;
        // An answer of 0 or less ends the input, and the next round flushes. Below, a negative
        // answer becomes 0 so that it never counts as frames.
        s.ended = s.pending <= 0;
        s.pending = std::max(0, s.pending);
        continue;
      }
      for (int c = 0; c < channels; ++c)
        from[size_t(c)] = s.input[size_t(c)].data() + s.offset;
      int taken = s.pending;
      // Both counts go in as limits and come back as the frames consumed and produced; input left
      // over stays pending for the next round or call.
      s.resampler.Process(from.data(), taken, into.data(), room);
      s.offset += taken;
      s.pending -= taken;
      made += room;
    }
    return made;
  };
}

struct TResamplingBlocks
{
  TResamplingBlocks(int channels, int inputRate, int outputRate, int quality)
      : resampler(channels, inputRate, outputRate, quality), pending(size_t(channels))
  {
  }
  TSincResampler resampler;
  std::vector<std::vector<float>> pending; // input not taken yet
  size_t offset = 0;
  bool ended = false;
};

std::shared_ptr<TResamplingBlocks> MakeResamplingBlocks(int channels, int inputRate, int outputRate,
                                                        int quality)
{
  return std::make_shared<TResamplingBlocks>(channels, inputRate, outputRate, quality);
}

int ResampleBlock(void* user, TSampleBlock& input, TSampleBlock& output, int callFlag)
{
  TResamplingBlocks& s = *static_cast<TResamplingBlocks*>(user);
  const int channels = std::min(int(s.pending.size()), output.channelCount);
  // Every channel of the resampler needs a place in the output; channels the output has beyond
  // those are not written.
  if (!s.resampler.IsValid() || channels < int(s.pending.size()))
    return TSampleBlock::kFailed;
  if (callFlag == TSampleBlock::kNewInput) {
    for (int c = 0; c < channels; ++c)
      s.pending[size_t(c)].insert(s.pending[size_t(c)].end(), input.channels[size_t(c)],
                                  input.channels[size_t(c)] + input.frameCount);
  } else if (callFlag == TSampleBlock::kEndOfInput) {
    s.ended = true;
  }
  // These pointers are set only after the append above, which may move the queues' storage.
  std::vector<const float*> from(s.pending.size());
  std::vector<float*> into(s.pending.size());
  int made = 0;
  const int room = output.capacity;
  while (made < room) {
    const size_t left = s.pending[0].size() - s.offset;
    for (int c = 0; c < channels; ++c) {
      from[size_t(c)] = s.pending[size_t(c)].data() + s.offset;
      into[size_t(c)] = output.channels[size_t(c)] + made;
    }
    int got = room - made;
    if (left > 0) {
      int taken = int(left);
      s.resampler.Process(from.data(), taken, into.data(), got);
      s.offset += size_t(taken);
      // Without this exit, a round that neither takes nor makes a frame would repeat forever.
      if (taken == 0 && got == 0)
        break;
    } else if (s.ended) {
      s.resampler.Flush(into.data(), got);
      if (got == 0)
        break;
    } else {
      break;
    }
    made += got;
  }
  // The queue is emptied only when wholly taken. With 500 of 800 frames taken, offset stays at 500
  // and the next input is appended behind the other 300.
  if (s.offset == s.pending[0].size()) {
    for (auto& channel : s.pending)
      channel.clear();
    s.offset = 0;
  }
  output.frameCount = made;
  // A full block asks for another call even after the end of input, as more may follow; that call
  // can make 0 frames and answer kDone.
  if (made == room)
    return TSampleBlock::kOutputCallAgain;
  return s.ended ? TSampleBlock::kDone : TSampleBlock::kOutputReady;
}
