/*
 * Finds the non-silent regions of a range of audio and cuts a montage clip into one piece per
 * region. Detection streams the source through block callbacks: an optional first reading measures
 * the peak and the floor, a second feeds the silence detector, whose own callback collects the
 * regions. The clip split prepares the preset, detects, names and places the pieces, and only then
 * changes the montage, inside one macro. Each reading counts its remaining frames down in a state
 * struct passed as the user pointer.
 */
#include "engine/analysis/AutoSplit.h"

#include "engine/analysis/SilenceDetector.h"
#include "engine/analysis/SourceReading.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "engine/processing/IRenderSource.h"
#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TFileName.h"
#include "model/audio/LevelMath.h"
#include "model/audio/TAbstractMedia.h"
#include "model/document/TWave.h"
#include "model/montage/AutoSplitOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/ShiftClipsOperation.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Automatic level detection splits only where the audio falls below it.
const float kQuietEnough = float(DbToGain(-30));
constexpr int kDefaultSmoothingMs = 20;

// A pass over the range of the source with the reading's progress.
TSourcePass ReadingPass(const TFrameRange& range, TExternalProgress progress, void* progressUser)
{
  return {.range = range,
          .progressText = QCoreApplication::translate("AutoSplit", "Analyzing File"),
          .progress = progress,
          .progressUser = progressUser};
}

// Carried from block to block by the first reading. Envelope and floor start at 1, so the envelope
// has to decay before a low floor can show: over a range much shorter than the smoothing time the
// floor stays near 1.
struct TFloorReading
{
  frame_t left = 0; // frames of the range still to read
  int channels = 0;
  double coefficient = 0;
  double envelope = 1;
  double floor = 1;
  float peak = 0;
};

int FloorBlock(void* user, TSampleBlock& input, int callFlag)
{
  auto& r = *static_cast<TFloorReading*>(user);
  const int frames = int(std::min<frame_t>(input.frameCount, r.left));
  if (callFlag == TSampleBlock::kEndOfInput || frames <= 0)
    return TSampleBlock::kDone;
  // The peak covers every channel, while the envelope below follows the first one, or the sum of
  // both when there are exactly two.
  for (int c = 0; c < r.channels; ++c)
    for (int i = 0; i < frames; ++i)
      r.peak = std::max(r.peak, std::fabs(input.channels[size_t(c)][i]));
  const float* first = input.channels[0];
  const float* second = r.channels == 2 ? input.channels[1] : nullptr;
  for (int i = 0; i < frames; ++i) {
    // The two levels are added, not averaged: 0.3 and 0.2 give 0.5.
    const double x = std::fabs(first[i]) + (second ? std::fabs(second[i]) : 0.0f);
    r.envelope = r.envelope * r.coefficient + x * (1 - r.coefficient);
    r.floor = std::min(r.floor, r.envelope);
  }
  r.left -= frames;
  return TSampleBlock::kConsumed;
}

// Carried from block to block by the second reading. The ended flag records that the detector has
// had its closing call with 0 frames, so DetectSplitRegions does not give it again.
struct TDetectionPass
{
  TSilenceDetectorOps ops;
  TSilenceDetectorState* detector = nullptr;
  frame_t left = 0;
  float gain = 1;
  bool ended = false;
};

int DetectionBlock(void* user, TSampleBlock& input, int callFlag)
{
  auto& pass = *static_cast<TDetectionPass*>(user);
  const int frames =
      callFlag == TSampleBlock::kEndOfInput ? 0 : int(std::min<frame_t>(input.frameCount, pass.left));
  // The gain overwrites the block's own samples, so the detector sees audio scaled to a peak of 1.
  // With a fixed level the gain stays 1 and this is skipped.
  if (frames > 0 && pass.gain != 1)
    for (float* channel : input.channels)
      for (int i = 0; i < frames; ++i)
        channel[i] *= pass.gain;
  // A count of 0 ends the stream and closes an open region.
  pass.ops.Process(pass.detector, input.channels.data(), frames);
  pass.ended = frames == 0;
  pass.left -= frames;
  return frames > 0 ? TSampleBlock::kConsumed : TSampleBlock::kDone;
}

// Where the detector's regions go, relative to the range's first frame.
struct TRegionReceiver
{
  std::vector<TFrameRange>* regions = nullptr;
  frame_t first = 0;
  frame_t last = 0;
  qint64 minLength = 0; // 10 ms
};

// The detector counts from the first frame it was given, so the range's first frame is added. The
// length is tested again after clipping: at 48000 Hz, with the range ending at frame 1000, a
// region of 480 frames from 600 keeps 401 and is dropped.
void OnSplitRegionFound(void* context, qint64 start, qint64 length, qint32, qint32)
{
  auto& receiver = *static_cast<TRegionReceiver*>(context);
  if (start < 0 || length < receiver.minLength)
    return;
  const frame_t first = start + receiver.first;
  const frame_t last = std::min(first + length - 1, receiver.last);
  if (last - first + 1 < receiver.minLength)
    return;
  receiver.regions->push_back(TFrameRange(first, last));
}

TStatus MeasureSourcePeakAndFloor(const IRenderSource& source, const TFrameRange& range, int smoothingMs,
                                  float& gain, float& floor, TExternalProgress progress, void* progressUser)
{
  const TAudioObject* document = source.Document();
  if (!document)
    return TError{};
  TFloorReading reading;
  reading.left = range.last - range.first + 1;
  reading.channels = source.ChannelCount();
  const double rate = document->GetSampleRate();
  // The share of the old envelope kept per sample. At 48000 Hz and 20 ms it is exp(-1/960), about
  // 0.999, so the envelope closes about a thousandth of the distance to each new level.
  reading.coefficient = std::exp(-1 / (rate * (smoothingMs > 0 ? smoothingMs : kDefaultSmoothingMs) / 1000));
  TStatus read =
      AnalyseThroughSource(source, ReadingPass(range, progress, progressUser), &FloorBlock, &reading);
  if (!read)
    return read;
  gain = reading.peak > 0 ? 1 / reading.peak : 0.0f;
  floor = float(reading.floor);
  return {};
}

} // namespace

TStatus MeasurePeakAndFloor(TAudioObject& document, const TFrameRange& range, int smoothingMs, float& gain,
                            float& floor, TExternalProgress progress, void* progressUser)
{
  TResult<std::shared_ptr<const IRenderSource>> source =
      AnalysisSourceOf(document, document.GetChannelMask());
  if (!source)
    return std::move(source).Error();
  return MeasureSourcePeakAndFloor(*source.Value(), range, smoothingMs, gain, floor, progress, progressUser);
}

TStatus DetectSplitRegions(TAudioObject& document, const TFrameRange& range, const TAutoSplitConfig& preset,
                           std::vector<TFrameRange>& regions, TExternalProgress progress, void* progressUser)
{
  // A reading that fails midway may leave the regions found so far in the list, so the status has
  // to be checked before the list is used.
  regions.clear();
  TResult<std::shared_ptr<const IRenderSource>> made = AnalysisSourceOf(document, document.GetChannelMask());
  if (!made)
    return std::move(made).Error();
  const IRenderSource& source = *made.Value();
  TRegionReceiver receiver;
  receiver.regions = &regions;
  receiver.first = range.first;
  receiver.last = range.last;
  receiver.minLength = document.GetSampleRate() / 100;
  TDetectionPass pass;
  pass.left = range.last - range.first + 1;
  GetSilenceDetectorOps(pass.ops);
  pass.detector =
      pass.ops.Create(&OnSplitRegionFound, &receiver, source.ChannelCount(), document.GetSampleRate());
  if (!pass.detector)
    return TError{};
  // Frees the detector on every return below. It is made after the null check, so there is a
  // detector to free.
  struct TFree
  {
    TDetectionPass& pass;
    ~TFree() { pass.ops.Free(pass.detector); }
  } freed{pass};
  float threshold = preset.silenceLevel;
  if (preset.autoLevel) {
    float floor = 1;
    // With half the minimum silence as smoothing time, a silent pause of the minimum length lasts
    // two time constants, in which the envelope falls to about 14 % of its earlier level.
    if (TStatus measured = MeasureSourcePeakAndFloor(source, range, preset.minSilenceMs / 2, pass.gain, floor,
                                                     progress, progressUser);
        !measured)
      return measured;
    if (floor > kQuietEnough)
      return TError{}; // nowhere quiet enough to split
    // The floor was measured on unscaled audio, and the gain brings it to the scale the detector
    // sees: a peak of 0.5 gives a gain of 2, and a floor of 0.01 then a threshold of 0.04.
    threshold = floor * 2 * pass.gain;
  }
  // This has to follow the measuring, which decides the threshold. A pass that is switched off is
  // handed over as 0.
  pass.ops.Init(pass.detector, preset.minRegionMs, preset.minSilenceMs, preset.passA ? preset.passAValue : 0,
                preset.passB ? preset.passBValue : 0, threshold);
  TStatus read =
      AnalyseThroughSource(source, ReadingPass(range, progress, progressUser), &DetectionBlock, &pass);
  // The reading may end with its last block: the stream's end closes a
  // region still open there.
  if (read && !pass.ended) {
    const float* none[64] = {};
    pass.ops.Process(pass.detector, none, 0);
  }
  return read;
}

void MakeSplitPieceNames(const QString& baseName, int regionCount, QStringList& names)
{
  // The digits of the highest number set the width, so that names sort in order: 12 regions are
  // numbered 01 to 12, 9 regions 1 to 9.
  const int width = int(QString::number(regionCount).size());
  auto numbered = [width](const QString& name, int number) {
    return name + QLatin1Char(' ') + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
  };
  for (int number = 1; number <= regionCount; ++number) {
    const QString name =
        TFileName::MakeGoodElementFormat(regionCount > 1 ? numbered(baseName, number) : baseName);
    // The check covers names the caller had already put in the list. With fewer than ten regions,
    // a second "Take 1" becomes "Take 1 1".
    QString unique = name;
    for (int k = 1; names.contains(unique, Qt::CaseInsensitive); ++k)
      unique = numbered(name, k);
    names << unique;
  }
}

TWave* ClipSourceDocument(const TClip& clip)
{
  TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  return media ? AudioFileOf(media->GetMediaObject()) : nullptr;
}

namespace {

// The values a split of a clip sets; they stay in the preset.
void PrepareForClipSplit(TAutoSplitConfig& preset, const TMontage& montage, const TClip& clip)
{
  preset.mode = 2;
  preset.destination = 2;
  preset.unstoredA = preset.unstoredB = 0;
  preset.unstoredC = preset.unstoredD = false;
  preset.location.montageId = montage.GetId().toString();
  preset.location.track = 0;
  preset.location.position = clip.GetClipStart();
  preset.location.flag = false;
  // DetectSplitRegions therefore hands the detector 0 for both passes. The level, the minimum
  // lengths, the fixed gap and the fades stay as the caller chose them.
  preset.passA = preset.passB = false;
  preset.passAValue = preset.passBValue = 0;
  preset.mergeMode = 1;
  // Kept in whole milliseconds: a fraction is dropped before SplitClipAtSilences turns the gap
  // back into frames.
  preset.gapMs = int(MontageQueries::SamplesToMilliseconds(montage, MontageQueries::GetDfmSamples(montage)));
  preset.copyBoundPlugins = preset.crop = preset.removeTrailing = false;
}

// Restores the montage's ripple mode on every way out.
struct TRippleOff
{
  explicit TRippleOff(TMontage& montage) : montage(montage), saved(montage.Options().rippleMode)
  {
    montage.Options().rippleMode = ERippleMode::kOff;
  }
  ~TRippleOff() { montage.Options().rippleMode = saved; }
  TMontage& montage;
  ERippleMode saved;
};

} // namespace

TResult<EAutoSplitOutcome> SplitClipAtSilences(TMontage& montage, TClip& clip, TAutoSplitConfig& preset,
                                               TExternalProgress progress, void* progressUser)
{
  TWave* source = ClipSourceDocument(clip);
  if (!source || clip.GetClipType() != int(EMediaType::kAudio))
    return TError{};
  // The preset is changed from here on, even when the detection fails or finds too few regions to
  // split.
  PrepareForClipSplit(preset, montage, clip);
  std::vector<TFrameRange> regions;
  if (TStatus detected =
          DetectSplitRegions(*source, clip.GetSourceRange(), preset, regions, progress, progressUser);
      !detected)
    return detected.Error();
  if (regions.size() < 2)
    return EAutoSplitOutcome::kNoSilence;
  preset.naming = 1;
  QStringList names;
  MakeSplitPieceNames(clip.GetDisplayName(0), int(regions.size()), names);
  const frame_t start = clip.GetClipStart();
  const frame_t sourceFirst = clip.GetSourceRange().first;
  const frame_t firstPosition = start + std::max<frame_t>(regions.front().first - sourceFirst, 0);
  const frame_t gap = frame_t(montage.GetSampleRate()) * preset.gapMs / 1000;
  std::vector<TSplitPiece> pieces;
  frame_t next = firstPosition;
  for (size_t i = 0; i < regions.size(); ++i) {
    const TFrameRange& region = regions[i];
    // Without a fixed gap a piece stays where its audio was: for a clip at 1000 that plays its
    // source from 200, a region at 700 lands at 1500.
    const frame_t position = preset.fixedGap ? next : start + region.first - sourceFirst;
    pieces.push_back({region, names[int(i)], position});
    next = position + region.last - region.first + 1 + gap;
  }
  // With a fixed gap the clips after it on its track move to follow the
  // pieces (to the left too).
  frame_t shift = 0;
  QList<TClip*> following;
  const int track = clip.GetTrackIndex();
  if (preset.fixedGap) {
    if (const TClip* after =
            MontageQueries::FindNextClip(montage, int(EMediaType::kAudio), start, track, -1, false, &clip)) {
      frame_t total = 0;
      for (const TFrameRange& region : regions)
        total += region.last - region.first + 1 + gap;
      shift = start + total - after->GetClipStart();
      for (TClip* other : ClipsStartingFrom(montage, firstPosition))
        if (other != &clip && other->GetTrackIndex() == track)
          following.append(other);
    }
  }
  // The positions and the shift are already worked out, so ripple editing must not move clips on
  // top of them while the two operations run.
  const TRippleOff rippleOff(montage);
  const frame_t fadeIn = preset.clipFades ? MontageQueries::GetDefaultFadeLength(montage, false) : 0;
  const frame_t fadeOut = preset.clipFades ? MontageQueries::GetDefaultFadeOutLength(montage, false) : 0;
  montage.StartMacroRecording(kAutoSplitClipTemplate);
  // Starts as done, so that a split without a shift goes straight on to the replacement.
  TSubmitResult done = ESubmitted::kDone;
  if (shift != 0 && !following.isEmpty())
    done = TOp_ShiftClips::Submit(montage, following, shift);
  if (WasDone(done))
    done = TOp_ReplaceClipByPieces::Submit(montage, clip, pieces, fadeIn, fadeOut);
  // Either all of it or nothing: a refused shift leaves the clip whole.
  montage.ValidateMacroRecording(WasDone(done));
  // There are two ways to fail: an error is passed on as it came, while an operation that returned
  // no error but was not done gets a message naming the clip.
  if (!done)
    return std::move(done).Error();
  if (!WasDone(done))
    return TError{QCoreApplication::translate("AutoSplit", "The clip \"%1\" could not be split.")
                      .arg(clip.GetDisplayName(0))};
  return EAutoSplitOutcome::kSplit;
}
