/*
 * Checks a request, reads the selection with its context into one buffer per channel, lets the
 * bundle repair the buffers and writes the changed span back to the wave. Buffer index pre stands
 * for the first selected frame however much silence was put in front, and the later offsets rest
 * on that. In a mid/side view the buffers are converted before the repair and back after it. A
 * bundle that fails or changes nothing leaves the wave unwritten, which counts as an outcome and
 * not as an error.
 */
#include "engine/restorer/WaveformRestoration.h"

#include "engine/loops/TWaveRangeOutput.h"
#include "engine/restorer/TWaveformRestorer.h"
#include "foundation/dsp/MidSide.h"
#include "model/document/TDocumentChannelReader.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <bit>

QString SelectionTooLongText()
{
  return QCoreApplication::translate("Audio",
                                     "Too many samples are selected: the selection should not be longer "
                                     "than 60 seconds. Please modify the selection.");
}

QString NothingCorrectedText()
{
  return QCoreApplication::translate("Audio", "Nothing could be corrected.");
}

// The bundle works in place, so a copy is taken first. It shows whether anything changed, and it
// undoes a partial repair in which some channels were redrawn before a later one failed. The
// extensions go into span as reported; RestoreWaveform limits them.
bool RepairBuffers(const TWaveformRestorer& restorer, std::vector<std::vector<float>>& channels, int rate,
                   int pre, int length, int methodIndex, TRepairedSpan& span)
{
  const std::vector<std::vector<float>> copy = channels;
  std::vector<float*> pointers;
  for (auto& channel : channels)
    pointers.push_back(channel.data());
  int before = 0, after = 0;
  const int result = restorer.Process(pointers.data(), static_cast<int>(pointers.size()), rate, pre, length,
                                      methodIndex, &before, &after);
  if (result != 0 || channels == copy) {
    channels = copy;
    return false;
  }
  span.before = before;
  span.after = after;
  return true;
}

namespace {

// Lists the set bits in rising order, so mask 5 gives {0, 2} and buffer 1 then belongs to channel
// 2.
std::vector<int> ChannelIndexes(quint64 mask)
{
  std::vector<int> indexes;
  for (int c = 0; c < 64; ++c) {
    if (mask & (quint64(1) << c))
      indexes.push_back(c);
  }
  return indexes;
}

} // namespace

TResult<ERestorationOutcome> RestoreWaveform(TWaveformRestorer* restorer, TWave& wave,
                                             const TRestorationRequest& request)
{
  // Set to the empty range first, so that each early return below leaves it that way.
  if (request.outRange)
    *request.outRange = {0, -1};
  if (!restorer)
    return TError{};
  restorer->InitOnce(request.windowId, request.resultCallback);
  const frame_t a = request.first, b = request.last;
  const int rate = wave.GetSampleRate();
  if (b < a || rate <= 0)
    return TError{};
  // Both ends are inclusive. At 8000 Hz, 480000 frames make exactly 60 seconds and pass; one more
  // is refused.
  if (static_cast<double>(b - a + 1) / rate > kMaximumRestorationSeconds)
    return TError{SelectionTooLongText()};

  quint64 mask = (request.channelMask & 0xff) & wave.GetChannelMask();
  if (mask == 0)
    return TError{};
  const bool midSide = request.midSide == 1 && wave.GetChannelCount() == 2;
  // The selected channels are counted before the mask is widened to 3, since the conversion needs
  // both channels even when one is repaired.
  const bool singleMidSide = midSide && std::popcount(mask) == 1;
  const int selected = (mask & 1) ? 0 : 1; // in a single mid/side channel: mid or side
  if (midSide)
    mask = 3;
  const std::vector<int> indexes = ChannelIndexes(mask);
  const int n = static_cast<int>(indexes.size());

  TRestorationMethodInfo info;
  if (!restorer->Describe(request.methodIndex, info))
    return TError{};
  // At 44100 Hz, 10 ms of context give 441 + 100 = 541 frames. The bundle works out the frames
  // after the selection by the same formula, so the two must stay equal or it would run past the
  // buffers.
  const int pre = info.contextBeforeMs * rate / 1000 + 100;
  const int post = info.contextAfterMs * rate / 1000 + 100;
  const int length = static_cast<int>(b - a + 1);

  return ResultOf(QString(), [&]() -> TResult<ERestorationOutcome> {
    // With a = 10 and pre = 4510, wanted is -4500: reading starts at frame 0 and lands behind 4500
    // zeros, which keeps the selection at index 4510.
    const frame_t wanted = a - pre;
    const frame_t readStart = std::max<frame_t>(wanted, 0);
    const int pad = static_cast<int>(readStart - wanted);
    const int frames = pre + length + post;
    std::vector<std::vector<float>> channels(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
      channels[c].assign(static_cast<size_t>(frames), 0.0f);
      TDocumentChannelReader reader(wave, indexes[c]);
      const float* read = reader.Read(readStart, frames - pad);
      std::copy(read, read + (frames - pad), channels[c].begin() + pad);
    }
    if (midSide)
      StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideInput), channels[0].data(),
                                    channels[1].data(), frames);
    // The channel that is not selected is set aside here and put back after the repair, so its
    // samples do not take part in the change.
    std::vector<float> saved;
    if (singleMidSide) {
      // Both buffer channels hold the selected one while the bundle works.
      saved = channels[1 - selected];
      channels[1 - selected] = channels[selected];
    }

    TRepairedSpan span;
    if (!RepairBuffers(*restorer, channels, rate, pre, length, request.methodIndex, span))
      return ERestorationOutcome::kNothingCorrected;
    const int readBefore = pre - pad;
    // The reported extensions are cut to frames that exist in the file and were really read. If
    // 1000000 frames are claimed after a selection ending at 2099 in a file of 3000, at most 900
    // remain.
    const int before = std::max(0, std::min<int>({span.before, static_cast<int>(a), readBefore}));
    const int after =
        std::max(0, std::min<int>({span.after, post, static_cast<int>(wave.GetLength() - 1 - b)}));
    if (request.outRange)
      *request.outRange = {a - before, b + after};
    // This has to come before the conversion back, which would otherwise mix the repaired channel
    // with its own duplicate.
    if (singleMidSide)
      channels[1 - selected] = saved;

    const int offset = pre - before;
    const int written = before + length + after;
    if (midSide)
      StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideOutput), channels[0].data() + offset,
                                    channels[1].data() + offset, written);
    std::vector<const float*> out;
    for (auto& channel : channels)
      out.push_back(channel.data() + offset);

    TWaveRangeOutput output;
    const QString title = QCoreApplication::translate("TWave", "Waveform Restoration");
    // The widened mask is used, because a change to mid or side alone alters both left and right.
    TStatus opened = output.Open(wave, mask, a - before, b + after, written, title, true);
    if (!opened)
      return std::move(opened).Error();
    if (!output.Write(out.data(), written)) {
      // The failed write is what the user hears of; throwing the output
      // away adds nothing to tell.
      (void)output.Finish(false);
      return TError{};
    }
    TStatus finished = output.Finish(request.final);
    if (!finished)
      return std::move(finished).Error();
    return ERestorationOutcome::kRepaired;
  });
}
