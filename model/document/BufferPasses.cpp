/*
 * Runs a block callback over audio held in memory, as often as the callback asks for another pass.
 * A pass takes its blocks from the margined input, hands them to the callback and appends what
 * comes back to the output memory. The callback's answer steers the loop: it can go on, be called
 * again without new input, start over, finish or fail. The two working blocks are shared by all
 * passes, while the input position and the output's write position start afresh with each one.
 */
#include "model/document/BufferPasses.h"

#include "foundation/core/TException.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/document/PassProgress.h"

#include <algorithm>
#include <exception>

namespace {

// The input frames of one pass with their margins, block by block.
class TMarginedInput
{
public:
  TMarginedInput(const TSampleBlock& input, int margin)
      : m_input(input), m_leading(margin), m_trailing(margin)
  {
  }

  // Fills the block: the leading zeros still due, input frames, and once the
  // input is used up the trailing zeros still due; answers the frames.
  int Fill(TSampleBlock& block)
  {
    const int room = TSampleBlock::kBlockFrames;
    int n = std::min(m_leading, room);
    Zero(block, 0, n);
    m_leading -= n;
    // Zeros and audio can share a block: with a margin of 100 the first block holds 100 zeros,
    // then up to kBlockFrames - 100 input frames.
    if (n < room && m_read < m_input.capacity) {
      const int count = std::min(room - n, m_input.capacity - m_read);
      for (int c = 0; c < block.channelCount; ++c)
        std::copy_n(m_input.channels[size_t(c)] + m_read, count, block.channels[size_t(c)] + n);
      m_read += count;
      n += count;
    }
    // Tested after the copy above has advanced the position, so trailing zeros can follow the last
    // input frames in the same block.
    if (m_read >= m_input.capacity) {
      const int zeros = std::min(m_trailing, room - n);
      Zero(block, n, zeros);
      m_trailing -= zeros;
      n += zeros;
    }
    // A count of 0 means that margins and input are used up; RunPass turns it into kEndOfInput.
    block.frameCount = n;
    return n;
  }

private:
  static void Zero(TSampleBlock& block, int from, int count)
  {
    for (int c = 0; c < block.channelCount; ++c)
      std::fill_n(block.channels[size_t(c)] + from, count, 0.0f);
  }

  // Only a reference is kept, so the input block must outlive this object.
  const TSampleBlock& m_input;
  int m_leading;
  int m_trailing;
  int m_read = 0;
};

// Appends the block's frames from its position on to the output memory, as
// far as there is room; both positions advance.
void Append(TSampleBlock& block, TSampleBlock& output)
{
  // With 300 frames pending and room for 200, 200 are copied and the rest is dropped; a full
  // output gives 0 and the pass still goes on.
  const int count =
      std::clamp(std::min(block.frameCount - block.position, output.capacity - output.frameCount), 0,
                 TSampleBlock::kBlockFrames);
  const int channels = std::min(block.channelCount, output.channelCount);
  for (int c = 0; c < channels; ++c)
    std::copy_n(block.channels[size_t(c)] + block.position, count,
                output.channels[size_t(c)] + output.frameCount);
  block.position += count;
  output.frameCount += count;
  output.position = output.frameCount;
}

enum class EPassEnd
{
  kDone,
  kAnother,
  kFailed
};

EPassEnd RunPass(const QString& text, int pass, const TSampleBlock& memoryIn, TSampleBlock& memoryOut,
                 int margin, TBlockCallback callback, void* user, TExternalProgress progress,
                 void* progressUser, TSampleBlock& in, TSampleBlock& out)
{
  memoryOut.position = memoryOut.frameCount = 0;
  const qint64 total = 2 * qint64(margin) + memoryIn.capacity - 1;
  // The total is 0 for a single frame without margins, so the bar's range is raised to at least 1.
  TScopedProgress bar(std::max<qint64>(total, 1), PassText(text, pass), TScopedProgress::kCanCancel,
                      progress ? -1 : TScopedProgress::kDefaultShowDelayMs);
  TMarginedInput input(memoryIn, margin);
  qint64 handed = 0;
  int result = -1;
  int flag = TSampleBlock::kNewInput;
  while (true) {
    if (!ReportProgress(progress, progressUser, bar, -1, -1, handed, total))
      return EPassEnd::kFailed;
    if (result == TSampleBlock::kOutputCallAgain) {
      // The callback gets an empty input block and the read position stays put. This also replaces
      // an end-of-input flag, so a callback that flushes its tail in several calls is told of the
      // end once more afterwards.
      flag = TSampleBlock::kCallAgain;
      in.frameCount = 0;
    } else if (flag == TSampleBlock::kEndOfInput) {
      // The callback was told the input ended and neither finished nor
      // asked for more: it would be handed empty blocks for ever.
      return EPassEnd::kFailed;
    } else {
      const int frames = input.Fill(in);
      handed += frames;
      flag = frames == 0 ? TSampleBlock::kEndOfInput : TSampleBlock::kNewInput;
    }
    out.frameCount = out.position = 0;
    result = callback(user, in, out, flag);
    switch (result) {
    // Whatever the callback put into the block is dropped here, and the next pass empties the
    // output memory before it starts.
    case TSampleBlock::kAnotherPass:
      return EPassEnd::kAnother;
    case TSampleBlock::kFailed:
      return EPassEnd::kFailed;
    case TSampleBlock::kConsumed:
      break;
    // The final block that comes with kDone is stored too, before the pass ends.
    default:
      Append(out, memoryOut);
      if (result == TSampleBlock::kDone)
        return EPassEnd::kDone;
    }
  }
}

} // namespace

bool ProcessBufferPasses(const QString& progressText, const TSampleBlock& input, TSampleBlock& output,
                         int margin, TBlockCallback callback, void* user, TExternalProgress progress,
                         void* progressUser)
{
  if (!callback)
    callback = CopyThroughBlock;
  margin = std::max(0, margin);
  try {
    TSampleBlock in(input.channelCount), out(output.channelCount);
    for (int pass = 1;; ++pass) {
      const EPassEnd end =
          RunPass(progressText, pass, input, output, margin, callback, user, progress, progressUser, in, out);
      if (end != EPassEnd::kAnother)
        return end == EPassEnd::kDone;
    }
  } catch (const TException&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

bool AlwaysContinueProgress(void*, qint64, qint64, double)
{
  return true;
}
