/*
 * Applies a stretching or pitch preset to a range of a document and puts the result in the range's
 * place. TimeStretchWave and PitchShiftRange translate their presets into a job and pass it to
 * StretchInPlace. That runs the engine into memory first and only then lets range processing
 * replace the audio, with StoredResultBlock feeding it the stored frames. A refusal, a failure or
 * a cancel during the engine's run therefore returns before the replacement begins.
 */
#include "engine/offline/StretchProcessing.h"

#include "engine/offline/StretchEngine.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/InPlaceProcessing.h"
#include "model/document/TWave.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/WaveEditSupport.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace {

// Hands the stretched frames to range processing, whatever the input.
struct TStoredResult
{
  const TStretchMemoryOutput* output = nullptr;
  // Frames already handed out, the same for every channel.
  size_t position = 0;
};

int StoredResultBlock(void* user, TSampleBlock&, TSampleBlock& output, int callFlag)
{
  auto& stored = *static_cast<TStoredResult*>(user);
  // Input blocks are swallowed without output; the stored frames go out once the input has ended,
  // whatever its length, which lets the result be longer or shorter than the range.
  if (callFlag != TSampleBlock::kEndOfInput && callFlag != TSampleBlock::kCallAgain)
    return TSampleBlock::kConsumed;
  const auto& channels = stored.output->channels;
  const size_t total = channels.empty() ? 0 : channels[0].size();
  const size_t n = std::min<size_t>(TSampleBlock::kBlockFrames, total - stored.position);
  // Asks for at least one frame, so an empty rest does not request an empty block; frameCount
  // below still says 0.
  if (!output.Resize(int(channels.size()), int(std::max<size_t>(n, 1))))
    return TSampleBlock::kFailed;
  for (size_t c = 0; c < channels.size(); ++c)
    std::copy_n(channels[c].begin() + qint64(stored.position), n, output.channels[c]);
  output.frameCount = int(n);
  stored.position += n;
  // A result of two and a half blocks takes three calls: two answer kOutputCallAgain, the third
  // kDone.
  return stored.position < total ? TSampleBlock::kOutputCallAgain : TSampleBlock::kDone;
}

// Runs the job (whose factors are set) over the range and puts the result
// in its place.
TStatus StretchInPlace(TWave& document, quint64 channelMask, frame_t first, frame_t last, int midSideMode,
                       TTimeStretchJob& job, const QString& name, bool keepMarkers)
{
  const quint64 mask = channelMask & document.GetChannelMask();
  // In this display mode both of the first two channels must be selected; a mask of 1 or 2 is
  // refused.
  if (midSideMode == 1 && (mask & 3) != 3)
    return MidSideSingleChannelRefusal();
  const int channels = std::popcount(mask);
  if (channels < 1 || last < first)
    return TError{};
  if (channels > 2)
    return TError{QCoreApplication::translate("TWave", "Time stretching handles one or two channels.")};
  if (TStatus free = document.CanStartProcessing(); !free)
    return free;

  TStretchMemoryOutput output;
  TStretchIoContext io;
  io.document = &document;
  io.rangeStart = first;
  // last is inclusive and rangeEnd is not: 1000 to 1999 gives a rangeEnd of 2000 and a
  // sourceLength of 1000.
  io.rangeEnd = last + 1;
  io.inputMask = mask;
  io.outputMask = mask;
  io.write = &TStretchMemoryOutput::Write;
  io.writeUser = &output;
  // io and output live on this stack, so the job must not be run again after the return.
  job.inputContext = job.outputContext = &io;
  job.channels = channels;
  job.sampleRate = document.GetSampleRate();
  job.sourceLength = last - first + 1;
  job.channelMode = 0;
  // A factor the engine refuses reserves nothing.
  if (IsHandledStretchFactor(job.timeFactor))
    output.Reserve(channels, qint64(double(job.sourceLength) * job.timeFactor));
  {
    TProcessingGuard guard(&document);
    // The 1000 steps match the scale of StretchProgress with an offset of 0.
    TScopedProgress bar(1000, name);
    StretchProgressOffset = 0;
    if (TStatus ran = RunTimeStretch(job); !ran)
      return ran;
    // RunTimeStretch reports success after a cancel, with a partial result in output. Without this
    // test that part would replace the whole range.
    if (bar.IsCancelled())
      return TError::Cancelled();
  }
  // Nothing delivered means nothing to put in place; going on would replace the range with an
  // empty result.
  if (job.framesWritten <= 0)
    return TError{};

  TStoredResult stored{&output, 0};
  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  TRangeProcessing request = InPlaceRequest(document, mask, first, last, format);
  request.callback = &StoredResultBlock;
  request.user = &stored;
  request.progressText = name;
  request.recordUndo = true;
  request.reselect = document.HasSelection();
  // Markers also stay when only some channels are processed: a stereo document with a mask of 1
  // keeps them even if keepMarkers is false.
  request.markersStay = keepMarkers || mask != document.GetChannelMask();
  return TWaveRangeProcessing::ProcessRangeToFile(document, request);
}

} // namespace

TStatus TimeStretchWave(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                        const TTimeStretchConfig& preset, int midSideMode, bool keepMarkers)
{
  TTimeStretchJob job;
  // Comes before the settings below, because it resets the job; StretchInPlace fills in the
  // contexts later.
  job.UseStandardCallbacks(nullptr);
  if (preset.m_pitchInsteadOfTime) {
    job.timeFactor = 1.0;
    job.pitchFactor = preset.m_ratio;
  } else {
    job.timeFactor = preset.m_ratio;
    // Without kept pitch the sound behaves like a tape at another speed: a ratio of 2 doubles the
    // duration and halves the pitch. The reciprocal of a handled ratio lies in the handled range
    // too, as 8 and 0.125 are its ends.
    job.pitchFactor = preset.m_keepPitch ? 1.0 : 1.0 / preset.m_ratio;
  }
  // With an envelope, the ratio then bends the pitch over the range instead of the time.
  job.envelopeDrivesPitch = preset.m_pitchInsteadOfTime;
  job.audioQuantize = preset.m_audioQuantize;
  job.rhythmAccuracy = preset.m_rhythmAccuracy;
  job.quality = preset.m_quality;
  job.engine = preset.m_engine;
  job.mode = preset.m_mode;
  job.useEnvelope = preset.m_useEnvelope;
  job.envelopes = preset.m_envelopes;
  return StretchInPlace(document, channelMask, first, last, midSideMode, job,
                        QCoreApplication::translate("TWave", "Time Stretching"), keepMarkers);
}

TStatus PitchShiftRange(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                        const TPitchCorrectionConfig& preset, int midSideMode)
{
  // Checked first, before the factors are derived from the preset.
  if (TStatus shift = preset.CheckShift(); !shift)
    return shift;
  TTimeStretchJob job;
  job.UseStandardCallbacks(nullptr);
  job.timeFactor = preset.TimeFactor();
  job.pitchFactor = preset.PitchRatio();
  job.audioQuantize = preset.m_audioQuantize;
  // envelopeDrivesPitch stays false, so the pitch factor is constant here. The envelope moves the
  // formant factor if formants are preserved, or the time factor when only the time changes.
  job.useEnvelope = preset.m_useEnvelope;
  job.rhythmAccuracy = preset.m_rhythmAccuracy;
  job.quality = preset.m_quality;
  job.preserveFormants = preset.m_formants;
  job.engine = preset.m_engine;
  job.mode = preset.m_mode;
  job.envelopes = preset.m_envelopes;
  return StretchInPlace(document, channelMask, first, last, midSideMode, job,
                        QCoreApplication::translate("TWave", "Pitch Shift"), false);
}
