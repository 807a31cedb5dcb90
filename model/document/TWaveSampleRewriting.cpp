// The edits that compute new samples. Reverse and redraw write them frame by
// frame into a temporary document that then overwrites the range; invert
// phase and DC offset removal run as block callbacks through
// ProcessRangeInPlace. Either way the document's own files stay untouched and
// the edit is one undo step.
#include "model/document/TWaveSampleRewriting.h"
#include "foundation/core/OnThrow.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/SampleRewriting.h"
#include "model/document/TDocumentChannelReader.h"
#include "model/document/TFileWriteBuffer2.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/document/TWaveOutputIterator.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Reverse and redraw work through the range in passes of at most this many frames, so 5000 frames
// take passes of 2048, 2048 and 904.
constexpr int kBlockFrames = 2048;

// Lists the set bits in ascending order and drops those beyond the channel count: mask 0b101 on a
// two-channel document gives {0}.
std::vector<int> ChannelsOf(quint64 mask, int channelCount)
{
  std::vector<int> channels;
  // The limit of 64 keeps the shift defined, as a quint64 must not be shifted by its full width.
  for (int c = 0; c < channelCount && c < 64; ++c)
    if (mask & (quint64(1) << c))
      channels.push_back(c);
  return channels;
}

// The output iterators of every channel of a temporary document. The
// channels share the blocks of its file: each frame is stored in every
// channel before any of them moves on.
class TTemporaryWriter
{
public:
  TTemporaryWriter(TWave& temporary, frame_t frames) : m_buffer(temporary), m_frames(frames)
  {
    // The last argument is an inclusive position, hence frames - 1.
    for (int c = 0; c < temporary.GetChannelCount(); ++c)
      m_outputs.push_back(std::make_unique<TWaveOutputIterator>(
          &m_buffer, c, &temporary.GetChannels()[size_t(c)], 0, frames - 1));
  }

  void Store(int channel, double value)
  {
    // A failed store is thrown rather than returned, so that it unwinds through
    // RewriteThroughTemporary and its alignment of the channels.
    if (!m_outputs[size_t(channel)]->Store(value))
      TFileWriteBuffer2::ThrowWriteError();
  }
  void Next()
  {
    for (auto& output : m_outputs)
      output->Next();
  }
  // Called once after the last frame, while the temporary document is still to be read by the
  // overwrite.
  void Complete() { m_buffer.CompleteWriting(m_frames); }

private:
  // Declared before the iterators that point to it, so it is built first and destroyed last.
  TFileWriteBuffer2 m_buffer;
  frame_t m_frames;
  std::vector<std::unique_ptr<TWaveOutputIterator>> m_outputs;
};

// Puts the written temporary document over the range and ends the edit; on
// a failure the channels are aligned again and the error goes on (the open
// undo scope puts the document back).
template <typename TWrite>
void RewriteThroughTemporary(TWave& document, frame_t position, quint64 channels, int temporaryChannels,
                             frame_t frames, TWaveUndoScope& scope, const TWrite& write)
{
  const auto undo = OnThrow([&] { document.MatchChannelLengths(false, false); });
  std::unique_ptr<TWave> temporary(CreateTemporaryWave(TFileName(), EAudioFileKind::kUnset, frames,
                                                       temporaryChannels, int(document.GetSampleRate()),
                                                       kTemporaryWaveBits));
  // False means the user cancelled: nothing has been written to the document yet and the scope
  // stays uncommitted.
  if (!write(*temporary))
    return;
  OverwriteFromWave(document, position, channels, *temporary);
  document.MatchChannelLengths(true, false);
  document.NotifyViewsAfterEdit(true);
  // Committing comes last, so that a throw from any step above still finds the undo scope open.
  scope.Commit();
}

} // namespace

TStatus TWaveSampleRewriting::Reverse(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                      bool recordUndo)
{
  // A single frame reversed is itself, so this returns before the busy check and before an undo
  // step is opened.
  if (start == end)
    return TError{};
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  const std::vector<int> channels = ChannelsOf(channelMask, document.GetChannelCount());
  if (channels.empty() || end < start)
    return TError{};
  // Declared before the undo scope and so released after it: the guard also covers the scope's own
  // clean-up.
  TProcessingGuard guard(&document);
  TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart,
                       QCoreApplication::translate("TWave", "Reverse"), 0, false, recordUndo);
  // Both ends belong to the range: 100 to 103 is 4 frames.
  const frame_t n = end - start + 1;
  bool done = false;
  RewriteThroughTemporary(document, start, channelMask, int(channels.size()), n, scope,
                          [&](TWave& temporary) {
                            std::vector<std::unique_ptr<TDocumentChannelReader>> readers;
                            for (const int channel : channels)
                              readers.push_back(std::make_unique<TDocumentChannelReader>(document, channel));
                            // Entry k belongs to document channel channels[k] and to channel k of
                            // the temporary document; the pointers are renewed on every pass.
                            std::vector<const float*> blocks(channels.size());
                            TTemporaryWriter writer(temporary, n);
                            TScopedProgress progress(n, QCoreApplication::translate("TWave", "Reverse"),
                                                     TScopedProgress::kCanCancel);
                            // The range is read backwards block by block, each block from its end.
                            for (frame_t written = 0; written < n; written += kBlockFrames) {
                              progress.Report(written, 1);
                              if (progress.IsCancelled())
                                return false;
                              const int count = int(std::min<frame_t>(kBlockFrames, n - written));
                              // With start 100 and end 5099 the passes read from 3052 (2048
                              // frames), 1004 (2048) and 100 (904), so the last one ends exactly
                              // at start.
                              const frame_t from = end - written - count + 1;
                              for (size_t k = 0; k < readers.size(); ++k)
                                blocks[k] = readers[k]->Read(from, count);
                              // Going down from count - 1, the first frame stored in a pass is end
                              // - written, which continues where the pass before stopped.
                              for (int i = count - 1; i >= 0; --i) {
                                for (size_t k = 0; k < blocks.size(); ++k)
                                  writer.Store(int(k), blocks[k][i]);
                                writer.Next();
                              }
                            }
                            writer.Complete();
                            // Set before the overwrite runs, which does no harm: a failure there
                            // throws and never reaches the return below.
                            done = true;
                            return true;
                          });
  // RewriteThroughTemporary returns nothing, so this flag is what tells a finished edit from a
  // cancelled one.
  return done ? TStatus() : TStatus(TError::Cancelled());
}

TStatus TWaveSampleRewriting::RedrawSamples(TWave& document, const TRedrawPoint* points, int count,
                                            int channelMode)
{
  if (!points || count < 1)
    return TError{};
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  // The outer points alone set the range, which is why the caller has to pass them in position
  // order.
  const frame_t first = points[0].position;
  const frame_t last = points[count - 1].position;
  // The curve is held in memory: its span stays within 32-bit counts.
  if (first < 0 || last < first || last - first >= std::numeric_limits<qint32>::max())
    return TError{};
  TProcessingGuard guard(&document);
  // The check above keeps last - first below the 32-bit maximum, so adding one still fits a 32-bit
  // count.
  const frame_t n = last - first + 1;

  // Straight lines between neighbouring points; a point not after the one
  // before it adds nothing.
  std::vector<float> curve(size_t(n), points[0].value);
  // Each pair fills the frames after a up to and including b. The first frame keeps the value the
  // curve was filled with, so a single point redraws just one frame.
  for (int i = 1; i < count; ++i) {
    const TRedrawPoint& a = points[i - 1];
    const TRedrawPoint& b = points[i];
    // Of two points at one position the earlier sets that frame, while the next line starts from
    // the later. Values 0.0 and 0.5 at 10, then 1.0 at 12, give 0.0, 0.75 and 1.0.
    if (b.position <= a.position)
      continue;
    // Computed in double because the line is evaluated at absolute positions, and a float holds
    // whole numbers exactly only up to 2^24. From 0.0 at 10 to 1.0 at 14 the slope is 0.25 and the
    // offset -2.5, so frame 12 gets 0.5.
    const double slope = (double(b.value) - double(a.value)) / double(b.position - a.position);
    const double offset = double(a.value) - slope * double(a.position);
    // The limits keep the index inside the curve when an inner point lies outside the range: for
    // positions 10, 30, 20 the range ends at 20, and so does the line towards 30.
    for (frame_t x = std::max(a.position + 1, first); x <= std::min(b.position, last); ++x)
      curve[size_t(x - first)] = float(double(x) * slope + offset);
  }

  TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart,
                       QCoreApplication::translate("TWave", "Redraw samples"));
  const int channelCount = document.GetChannelCount();
  // The temporary document replaces every channel, so those not drawn must be filled with their
  // own samples as well.
  const quint64 allChannels = document.GetChannelMask();
  bool done = false;
  RewriteThroughTemporary(document, first, allChannels, channelCount, n, scope, [&](TWave& temporary) {
    std::vector<std::unique_ptr<TDocumentChannelReader>> readers;
    for (int c = 0; c < channelCount; ++c)
      readers.push_back(std::make_unique<TDocumentChannelReader>(document, c));
    std::vector<const float*> own(static_cast<size_t>(channelCount));
    TTemporaryWriter writer(temporary, n);
    for (frame_t written = 0; written < n; written += kBlockFrames) {
      const int blockCount = int(std::min<frame_t>(kBlockFrames, n - written));
      for (int c = 0; c < channelCount; ++c)
        own[size_t(c)] = readers[size_t(c)]->Read(first + written, blockCount);
      for (int i = 0; i < blockCount; ++i) {
        for (int c = 0; c < channelCount; ++c) {
          // A mode that is neither negative nor the index of a channel draws nowhere, and each
          // channel gets its own samples back.
          const bool drawn = channelMode < 0 || channelMode == c;
          writer.Store(c, drawn ? curve[size_t(written + i)] : own[size_t(c)][i]);
        }
        writer.Next();
      }
    }
    writer.Complete();
    done = true;
    return true;
  });
  // This edit offers no cancel: the callback either returns true or throws, so the flag is set
  // whenever this line is reached.
  return done ? TStatus() : TStatus(TError{});
}

TStatus TWaveSampleRewriting::InvertPhase(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                          int editMode, bool recordUndo)
{
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  // The callback needs no data of its own, hence the null pointer where RemoveDcOffset hands over
  // its offsets.
  return ProcessRangeInPlace(document, channelMask, start, end, &InvertPhaseBlock, nullptr,
                             QCoreApplication::translate("TWave", "Invert phase"), editMode, recordUndo,
                             true);
}

TStatus TWaveSampleRewriting::MeasureDcOffset(TWave& document, quint64 channelMask, frame_t start,
                                              frame_t end, float& first, float& second, int editMode,
                                              std::vector<float>* offsets)
{
  TDcMeasurement record;
  // Mask bits the document lacks are not counted, and at least two sums exist so that first and
  // second can be filled even for a single channel.
  record.sums.assign(size_t(std::max(2, std::popcount(channelMask & document.GetChannelMask()))), 0.0);
  // An empty range is measured as no number, not refused: only a read error
  // or a cancel stops the measurement.
  if (TStatus read = TWaveAnalyses::AnalyseRange(document, channelMask, start, end, 0, &AccumulateDcBlock,
                                                 &record, editMode, QString(), nullptr, nullptr, 1);
      !read && (read.Error().cancelled || !read.Error().IsSilent()))
    return read;
  // No frames give no number (0 / 0), which no threshold lets through.
  std::vector<float> means;
  // Divided in double and narrowed only afterwards: a sum of 480 over 48000 frames gives 0.01.
  for (const double sum : record.sums)
    means.push_back(float(sum / double(record.frames)));
  // Reached only when the measurement was not stopped; after an early return the caller's first,
  // second and offsets are unchanged.
  first = means[0];
  second = means[1];
  // Moved last, as the two lines above still read from the vector.
  if (offsets)
    *offsets = std::move(means);
  return {};
}

TStatus TWaveSampleRewriting::RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                             int editMode, float first, float second)
{
  // The pair becomes a list of two offsets, the same form in which MeasureDcOffset delivers its
  // means.
  return RemoveDcOffset(document, channelMask, start, end, editMode, std::vector<float>{first, second});
}

TStatus TWaveSampleRewriting::RemoveDcOffset(TWave& document, quint64 channelMask, frame_t start, frame_t end,
                                             int editMode, std::vector<float> offsets)
{
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  // The callback gets a pointer to this function's own copy of the offsets, which lives until the
  // processing has returned. The first true records the undo step.
  return ProcessRangeInPlace(document, channelMask, start, end, &SubtractOffsetBlock, &offsets,
                             QCoreApplication::translate("TWave", "Remove DC Offset"), editMode, true, true);
}
