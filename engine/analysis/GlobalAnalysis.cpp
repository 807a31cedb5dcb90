#include "engine/analysis/GlobalAnalysis.h"

#include "engine/analysis/HotPoints.h"
#include "engine/analysis/PitchFilter.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "engine/processors/loudness/Loudness.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/processors/loudness/TruePeakMeterAnswer.h"
#include "foundation/core/Rounding.h"
#include "foundation/core/TMultiTasker.h"
#include "foundation/dsp/RealFft.h"
#include "model/audio/TSampleFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kAnalysedChannels = 2;
constexpr int kPitchBlock = 2048;
constexpr float kLowestPitch = 20.0f;
constexpr float kHighestPitch = 16000.0f;
// The bell that makes the strongest partial ring out for the zero crossings.
constexpr double kPitchBellGainDb = 24.0;
constexpr double kPitchBellWidth = 4.0;
// A glitch on a signal this close to silence is noise, not a click.
constexpr float kGlitchFloor = 0.01f;
// Mean squares start the granules of the quietest second above anything measurable.
constexpr double kUnmeasuredMinimum = 100.0;
constexpr float kTruePeakOversampling = 4.0f;
// Blocks gather into chunks of this many frames, whose measures run side by
// side: each channel's own, the loudness and each channel's true peak.
constexpr int kChunkFrames = 65536;

// The running state of one analysed channel.
struct TChannelRun
{
  double dcSum = 0.0;
  // RMS
  double meanSquare = 0.0;
  double largestMeanSquare = 0.0;
  double smallestMeanSquare = 1.0;
  bool minimumMeasured = false;
  double sumAboveThreshold = 0.0;
  qint64 countAboveThreshold = 0;
  qint64 rmsGranule = -1;
  frame_t nextRmsBoundary = 0;
  std::vector<THitPoint> maxRms, minRms;
  // Peaks
  qint64 peakGranule = -1;
  frame_t nextPeakBoundary = 0;
  std::vector<THitPoint> peaks;
  float previousMagnitude = 0.0f;
  // Clips
  qint64 clipGranule = -1;
  frame_t nextClipBoundary = 0;
  qint32 clipRun = 0;
  frame_t clipRunStart = -1;
  std::vector<THitPoint> clips;
  // Glitches
  qint64 glitchGranule = -1;
  frame_t nextGlitchBoundary = 0;
  float slow = 0.0f, fast = 0.0f, previousGlitchSample = 0.0f;
  std::vector<THitPoint> glitches;
  // Pitch
  TPitchBiquad filter;
  double pitchSum = 0.0;
  qint64 pitchCount = 0;
  frame_t lastCrossing = -1;
  float previousBand = 0.0f;
  // Bit resolution
  float smallestStep = 1.0f;
  std::unique_ptr<ITruePeakMeter> truePeak;
};

struct TAnalysisRun
{
  TGlobalAnalysisConfig* config = nullptr;
  int sampleRate = 0;
  int channels = 0; // analysed per channel: at most two
  frame_t start = 0, end = 0, position = 0;
  frame_t peakGranuleLength = 1;
  frame_t rmsWindow = 0;
  double smoothing = 0.0, smoothingRest = 1.0;
  frame_t rmsCursor = -1;
  float positiveClip = 1.0f;
  double slowCoef = 0.0, fastCoef = 0.0; // single-precision values
  float glitchRatio = 5.0f;
  double rmsThresholdSquared = 0.0;
  bool pitchOn = false;
  std::vector<TChannelRun> state;
  std::unique_ptr<Loudness> loudness;
  // The chunk being gathered (every channel read, for the loudness), which
  // starts at position.
  std::vector<std::vector<float>> chunk;
  std::vector<float*> chunkChannels;
  int chunkFill = 0;
};

// One measure of a chunk on a worker.
class TChunkTask : public TMultiTask
{
public:
  std::function<void()> work;
  void Run() override { work(); }
};

// The smallest positive level of the format that counts as full scale.
float PositiveClipLevel(qint32 formatCode)
{
  if (formatCode & kSampleSize8)
    return 127.0f / 128.0f;
  if (formatCode & kSampleSize16)
    return 32767.0f / 32768.0f;
  if (formatCode & kSampleSize20)
    return 524287.0f / 524288.0f;
  return 8388607.0f / 8388608.0f;
}

// The strongest bin of the channel's first block: a higher bin must be more
// than twice as strong to displace a lower one, so that a fundamental keeps
// its place against its first harmonics. 0 when there is none.
int DominantBin(const float* samples)
{
  std::vector<float> spectrum(samples, samples + kPitchBlock);
  ApplyTaperWindow(50, kPitchBlock, spectrum.data());
  fftr(spectrum.data(), kPitchBlock);
  float best = 0.0f;
  int bin = 0;
  for (int k = 1; k < kPitchBlock / 2; ++k) {
    const float re = spectrum[size_t(k)], im = spectrum[size_t(kPitchBlock - k)];
    const float power = re * re + im * im;
    if (power > 2.0f * best) {
      best = power;
      bin = k;
    }
  }
  return bin;
}

void StartPitch(TAnalysisRun& run, TChannelRun& channel, const float* samples, int frames)
{
  // A first block too short for the spectrum leaves the filter at zero:
  // the crossings of the signal itself are counted.
  if (frames < kPitchBlock)
    return;
  const float frequency = float(run.sampleRate) * float(DominantBin(samples)) / float(kPitchBlock);
  if (frequency < kLowestPitch || frequency > kHighestPitch) {
    run.pitchOn = false;
    return;
  }
  DesignPeakingFilter(run.sampleRate, kPitchBellGainDb, frequency, kPitchBellWidth, channel.filter);
}

void MeasureRms(TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result, frame_t pos,
                float magnitude)
{
  const double q = double(magnitude * magnitude);
  if (pos >= ch.nextRmsBoundary) {
    ++ch.rmsGranule;
    ch.nextRmsBoundary += run.sampleRate;
    ch.maxRms[size_t(ch.rmsGranule)] = {pos, 0.0, 0};
    ch.minRms[size_t(ch.rmsGranule)] = {pos, kUnmeasuredMinimum, 0};
  }
  const double m = run.smoothing * ch.meanSquare + run.smoothingRest * q;
  ch.meanSquare = m;
  ch.largestMeanSquare = std::max(ch.largestMeanSquare, m);
  THitPoint& loudest = ch.maxRms[size_t(ch.rmsGranule)];
  if (m > loudest.value)
    loudest = {pos, m, 0};
  // The quietest moments count only once the window has filled.
  if (pos - run.start >= run.rmsWindow) {
    ch.minimumMeasured = true;
    ch.smallestMeanSquare = std::min(ch.smallestMeanSquare, m);
    THitPoint& quietest = ch.minRms[size_t(ch.rmsGranule)];
    if (m < quietest.value)
      quietest = {pos, m, 0};
  }
  if (m >= run.rmsThresholdSquared) {
    ch.sumAboveThreshold += q;
    ++ch.countAboveThreshold;
  }
  if (pos == run.rmsCursor)
    result.cursorRms = std::sqrt(m);
}

void MeasurePeak(TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result, frame_t pos,
                 float x, float magnitude)
{
  if (pos >= ch.nextPeakBoundary) {
    ++ch.peakGranule;
    ch.nextPeakBoundary += run.peakGranuleLength;
    ch.peaks[size_t(ch.peakGranule)] = {pos, 0.0, 0};
  }
  if (magnitude > result.peak) {
    result.peak = magnitude;
    result.peakSample = x;
  }
  THitPoint& granule = ch.peaks[size_t(ch.peakGranule)];
  if (magnitude > granule.value)
    granule = {pos, double(magnitude), x < 0.0f ? -1 : 0};
  if (pos == run.config->cursor) {
    result.cursorLevel = magnitude;
    result.cursorSample = x;
  }
}

// Files the run of clipped samples that has just ended, when it is long
// enough and longer than the granule's best.
void EndClipRun(TChannelRun& ch, int channel)
{
  if (ch.clipRunStart >= 0 && ch.clipGranule >= 0) {
    THitPoint& granule = ch.clips[size_t(ch.clipGranule)];
    if (ch.clipRun > qint32(granule.value))
      granule = {ch.clipRunStart, double(ch.clipRun), channel};
  }
  ch.clipRunStart = -1;
  ch.clipRun = 0;
}

void MeasureClip(TAnalysisRun& run, TChannelRun& ch, int channel, frame_t pos, float x)
{
  if (pos >= ch.nextClipBoundary) {
    ++ch.clipGranule;
    ch.nextClipBoundary += run.sampleRate;
    ch.clips[size_t(ch.clipGranule)] = {pos, 0.0, 0};
  }
  const qint32 threshold = run.config->ErrClipThresh;
  if (x <= -1.0f || x >= run.positiveClip) {
    ++ch.clipRun;
    if (ch.clipRun >= threshold && ch.clipRunStart < 0)
      ch.clipRunStart = pos + 1 - threshold;
    return;
  }
  EndClipRun(ch, channel);
}

void MeasureGlitch(TAnalysisRun& run, TChannelRun& ch, int channel, frame_t pos, float x)
{
  if (pos >= ch.nextGlitchBoundary) {
    if (pos == run.start)
      ch.previousGlitchSample = x;
    ++ch.glitchGranule;
    ch.nextGlitchBoundary += run.sampleRate;
    ch.glitches[size_t(ch.glitchGranule)] = {pos, 0.0, 0};
  }
  const float d = std::fabs(x - ch.previousGlitchSample);
  ch.slow = float(run.slowCoef) * ch.slow + float(1.0 - run.slowCoef) * d;
  ch.fast = float(run.fastCoef) * ch.fast + float(1.0 - run.fastCoef) * d;
  const float ratio = ch.slow == 0.0f ? 0.0f : ch.fast / ch.slow;
  THitPoint& granule = ch.glitches[size_t(ch.glitchGranule)];
  if (ratio > run.glitchRatio &&
      (std::fabs(x) >= kGlitchFloor || std::fabs(ch.previousGlitchSample) >= kGlitchFloor) &&
      double(ratio) > granule.value)
    granule = {pos, double(ratio), channel};
  ch.previousGlitchSample = x;
}

void FollowPitch(TAnalysisRun& run, TChannelRun& ch, frame_t pos, float x)
{
  const double y = ch.filter.Filter(double(x));
  // The resonant part that the bell adds around the strongest partial.
  const float band = float(y) - x;
  if (ch.previousBand != 0.0f && ch.previousBand * band <= 0.0f) {
    if (ch.lastCrossing >= 0) {
      ch.pitchSum += double(float(run.sampleRate) / float(2 * (pos - ch.lastCrossing)));
      ++ch.pitchCount;
    }
    ch.lastCrossing = pos;
  }
  ch.previousBand = band;
}

void MeasureChannel(TAnalysisRun& run, int c, const float* samples, int frames)
{
  TGlobalAnalysisConfig& config = *run.config;
  TChannelRun& ch = run.state[size_t(c)];
  TGlobalAnalysisChannelResult& result = config.channels[size_t(c)];
  for (int i = 0; i < frames; ++i) {
    const float x = samples[i];
    const float magnitude = std::fabs(x);
    const frame_t pos = run.position + i;
    ch.dcSum += double(x);
    if (config.RmsOn)
      MeasureRms(run, ch, result, pos, magnitude);
    if (config.PeaksOn)
      MeasurePeak(run, ch, result, pos, x, magnitude);
    const float previous = ch.previousMagnitude;
    ch.previousMagnitude = magnitude;
    if (config.ErrDoClip)
      MeasureClip(run, ch, c, pos, x);
    if (config.ErrDoGlitch)
      MeasureGlitch(run, ch, c, pos, x);
    if (run.pitchOn)
      FollowPitch(run, ch, pos, x);
    // The smallest step between neighbouring magnitudes tells the bits in use.
    const float step = std::fabs(magnitude - previous);
    if (step != 0.0f && step < ch.smallestStep)
      ch.smallestStep = step;
  }
}

// The chunk's measures, side by side; the chunk starts at run.position.
void MeasureChunk(TAnalysisRun& run, TMultiTasker& workers)
{
  const int frames = run.chunkFill;
  if (frames <= 0)
    return;
  float* const* channels = run.chunkChannels.data();
  if (run.pitchOn && run.position == run.start)
    for (int c = 0; c < run.channels; ++c)
      StartPitch(run, run.state[size_t(c)], channels[c], frames);
  std::vector<std::function<void()>> measures;
  for (int c = 0; c < run.channels; ++c) {
    measures.push_back([&run, c, channels, frames] { MeasureChannel(run, c, channels[c], frames); });
    if (ITruePeakMeter* meter = run.state[size_t(c)].truePeak.get())
      measures.push_back([meter, c, channels, frames] { meter->Process(&channels[c], frames); });
  }
  if (run.loudness)
    measures.push_back([&run, channels, frames] {
      LoudnessHelper::Feed(nullptr, run.loudness.get(), nullptr, channels, int(run.chunk.size()), frames);
    });
  // The last runs here while the workers run the others.
  for (size_t i = 0; i + 1 < measures.size(); ++i) {
    if (auto* task = static_cast<TChunkTask*>(workers.PrepareTask(int(i)))) {
      task->work = measures[i];
      workers.RunTask(int(i));
    } else {
      measures[i]();
    }
  }
  measures.back()();
  (void)workers.WaitForAll();
  run.position += frames;
  run.chunkFill = 0;
}

struct TAnalysisPass
{
  TAnalysisRun* run;
  TMultiTasker* workers;
};

int AnalysisBlock(void* user, TSampleBlock& input, int callFlag)
{
  auto& pass = *static_cast<TAnalysisPass*>(user);
  TAnalysisRun& run = *pass.run;
  const int frames = callFlag == TSampleBlock::kEndOfInput
                         ? 0
                         : int(std::min<frame_t>(input.frameCount, run.end - run.position - run.chunkFill));
  if (frames <= 0) {
    MeasureChunk(run, *pass.workers);
    return TSampleBlock::kDone;
  }
  for (int taken = 0; taken < frames;) {
    const int n = std::min(frames - taken, kChunkFrames - run.chunkFill);
    for (size_t c = 0; c < run.chunk.size(); ++c)
      std::copy_n(input.channels[c] + taken, n, run.chunk[c].data() + run.chunkFill);
    run.chunkFill += n;
    taken += n;
    if (run.chunkFill == kChunkFrames)
      MeasureChunk(run, *pass.workers);
  }
  return TSampleBlock::kConsumed;
}

// Ranks the granules 0 ... last best first and takes the hot points, listed by position.
void RankGranules(std::vector<THitPoint>& granules, qint64 last, EHitPointOrder order, THitPointList& output,
                  int maximum, frame_t distance, bool skipZeros)
{
  output.clear();
  if (last < 0)
    return;
  SortHitPoints(granules.data(), granules.data() + last, order);
  SelectHotPoints(granules.data(), last, output, maximum, distance, skipZeros);
  if (!output.empty())
    SortHitPoints(output.data(), output.data() + output.size() - 1, EHitPointOrder::kPosition);
}

void FinishRms(TAnalysisRun& run, TChannelRun& ch, TGlobalAnalysisChannelResult& result)
{
  const TGlobalAnalysisConfig& config = *run.config;
  result.maxRms = double(float(std::sqrt(ch.largestMeanSquare)));
  // A range shorter than the window has no quietest moment to report.
  result.minRms = ch.minimumMeasured ? double(float(std::sqrt(ch.smallestMeanSquare))) : -1.0;
  result.averageRms = ch.countAboveThreshold == 0
                          ? -1.0
                          : double(float(std::sqrt(ch.sumAboveThreshold / double(ch.countAboveThreshold))));
  const frame_t distance = frame_t(config.RmsGran * float(run.sampleRate));
  RankGranules(ch.maxRms, ch.rmsGranule, EHitPointOrder::kValueDescending, result.maxRmsPoints,
               config.RmsMaxPoints, distance, false);
  // Granules that ended before the window filled hold no measured value.
  if (ch.rmsGranule >= 0) {
    auto unmeasured = [](const THitPoint& p) { return p.value == kUnmeasuredMinimum; };
    const auto kept = std::remove_if(ch.minRms.begin(), ch.minRms.begin() + ch.rmsGranule + 1, unmeasured);
    const qint64 last = qint64(kept - ch.minRms.begin()) - 1;
    RankGranules(ch.minRms, last, EHitPointOrder::kValueAscending, result.minRmsPoints, config.RmsMaxPoints,
                 distance, false);
  }
  for (THitPointList* list : {&result.maxRmsPoints, &result.minRmsPoints})
    for (THitPoint& point : *list)
      point.value = std::sqrt(point.value);
}

// The error granules of every channel (the first channel's first) ranked together.
void FinishErrors(TAnalysisRun& run, std::vector<THitPoint> TChannelRun::*granules, qint64 TChannelRun::*last,
                  THitPointList& output)
{
  std::vector<THitPoint> all;
  for (TChannelRun& ch : run.state)
    all.insert(all.end(), (ch.*granules).begin(), (ch.*granules).begin() + (ch.*last + 1));
  const frame_t distance = std::max<frame_t>(1, frame_t(run.config->ErrGran * float(run.sampleRate)));
  std::vector<THitPoint> candidates = std::move(all);
  RankGranules(candidates, qint64(candidates.size()) - 1, EHitPointOrder::kValueDescending, output,
               run.config->ErrMaxPoints, distance, true);
}

float ToLoudness(float lufs, float none)
{
  return lufs <= -144.0f ? none : lufs;
}

void FinishLoudness(TAnalysisRun& run)
{
  TGlobalAnalysisConfig& config = *run.config;
  const Loudness& l = *run.loudness;
  config.integrated = l.GetIntegrated();
  config.momentaryMax = l.GetMaxMomentary();
  config.momentaryMin = ToLoudness(l.GetMinMomentary(), 48.0f);
  config.shortTermMax = l.GetMaxShortTerm();
  config.shortTermMin = ToLoudness(l.GetMinShortTerm(), 48.0f);
  config.loudnessRange = l.GetLoudnessRange();
  config.rangeHigh = l.GetHighLoudness();
  config.rangeLow = ToLoudness(l.GetLowLoudness(), 48.0f);
}

void FinishRun(TAnalysisRun& run)
{
  TGlobalAnalysisConfig& config = *run.config;
  float smallestStep = 1.0f;
  for (TChannelRun& ch : run.state) {
    smallestStep = std::min(smallestStep, ch.smallestStep);
    if (ch.truePeak)
      ch.truePeak->Finish();
  }
  config.bitResolution = float(std::log(2.0f / smallestStep) / std::log(2.0f));
  const double frames = double(run.end - run.start);
  for (int c = 0; c < run.channels; ++c) {
    TChannelRun& ch = run.state[size_t(c)];
    TGlobalAnalysisChannelResult& result = config.channels[size_t(c)];
    if (config.ErrDoClip)
      EndClipRun(ch, c); // a run still open at the end of the range counts too
    if (config.RmsOn)
      FinishRms(run, ch, result);
    else
      result.maxRms = result.minRms = result.cursorRms = result.averageRms = -1.0;
    result.dcOffset = std::fabs(float(ch.dcSum / frames));
    result.pitch = run.pitchOn && ch.pitchCount > 0 ? float(ch.pitchSum / double(ch.pitchCount)) : -1.0f;
    if (config.PeaksOn) {
      RankGranules(ch.peaks, ch.peakGranule, EHitPointOrder::kValueDescending, result.peakPoints,
                   config.PeaksMaxPoints, frame_t(config.PeaksGranD * double(run.sampleRate)), true);
      result.truePeak = ch.truePeak ? ch.truePeak->GetPeak(0) : 0.0f;
    } else {
      result.peak = result.truePeak = -1.0f;
      result.peakSample = 0.0f;
      result.reserved = 0;
      result.cursorLevel = -1.0f;
      result.cursorSample = 0.0f;
    }
  }
  if (config.ErrDoGlitch)
    FinishErrors(run, &TChannelRun::glitches, &TChannelRun::glitchGranule, config.glitchPoints);
  if (config.ErrDoClip)
    FinishErrors(run, &TChannelRun::clips, &TChannelRun::clipGranule, config.clipPoints);
  if (run.loudness)
    FinishLoudness(run);
}

// False for an empty range, which has nothing to measure.
bool SetUpRun(TAnalysisRun& run, TWave& document, TGlobalAnalysisConfig& config, int readChannels)
{
  run.config = &config;
  run.sampleRate = int(document.GetSampleRate());
  const int sr = run.sampleRate;
  if (config.rangeStart >= 0 && config.rangeEnd >= 0) {
    run.start = config.rangeStart;
    run.end = config.rangeEnd + 1;
  } else {
    run.start = 0;
    run.end = document.GetLength();
  }
  run.position = run.start;
  const frame_t n = run.end - run.start;
  if (n <= 0 || run.sampleRate <= 0)
    return false;
  run.channels = std::min(readChannels, kAnalysedChannels);
  run.peakGranuleLength = std::max<frame_t>(1, RoundToClosestInteger32(double(sr) * config.PeaksGranD));
  const frame_t peakGranules = (n - 1 + run.peakGranuleLength) / run.peakGranuleLength;
  const frame_t secondGranules = (n - 1 + sr) / sr;
  run.rmsWindow = frame_t(float(sr) * config.RmsResol * 0.001);
  run.smoothing = double(float(std::exp(-1.0 / double(run.rmsWindow))));
  run.smoothingRest = 1.0 - run.smoothing;
  if (config.cursor >= run.start && config.cursor <= run.end)
    run.rmsCursor = std::min(config.cursor + run.rmsWindow / 2, run.end - 1);
  run.positiveClip = PositiveClipLevel(document.GetSamplePattern().GetFormatCode());
  const float t = float(sr) * 0.0005f;
  run.slowCoef = double(float(std::exp(-1.0 / double(t))));
  run.fastCoef = double(float(std::exp(-1.0 / (double(t) / config.ErrGlitchSens + 1.0))));
  run.glitchRatio = float(config.ErrGlitchThresh) / 10.0f + 1.0f;
  run.rmsThresholdSquared = double(config.RmsThreshold * config.RmsThreshold);
  run.pitchOn = config.PitchOn;
  run.state.resize(size_t(run.channels));
  for (TChannelRun& ch : run.state) {
    ch.nextRmsBoundary = ch.nextPeakBoundary = ch.nextClipBoundary = ch.nextGlitchBoundary = run.start;
    if (config.PeaksOn)
      ch.peaks.resize(size_t(peakGranules));
    if (config.RmsOn) {
      ch.maxRms.resize(size_t(secondGranules));
      ch.minRms.resize(size_t(secondGranules));
    }
    if (config.ErrDoClip)
      ch.clips.resize(size_t(secondGranules));
    if (config.ErrDoGlitch)
      ch.glitches.resize(size_t(secondGranules));
  }
  run.loudness = std::make_unique<Loudness>(TSampleBlock::kBlockFrames, double(sr));
  run.loudness->SetSpeakerArrangement(readChannels, readChannels, 0,
                                      LoudnessHelper::ChannelMaskForCount(readChannels));
  run.loudness->Prepare();
  if (config.PeaksOn)
    for (TChannelRun& ch : run.state)
      ch.truePeak = CreateTruePeakMeter(TSampleBlock::kBlockFrames, double(sr), kTruePeakOversampling, 1);
  run.chunk.assign(size_t(readChannels), std::vector<float>(size_t(kChunkFrames)));
  for (std::vector<float>& channel : run.chunk)
    run.chunkChannels.push_back(channel.data());
  return true;
}

} // namespace

TStatus RunGlobalAnalysis(TWave& document, int readMode, TGlobalAnalysisConfig& config,
                          TExternalProgress progress, void* progressUser)
{
  return ResultOf(QString(), [&]() -> TStatus {
    const quint64 mask = document.GetChannelMask();
    const int readChannels = document.GetChannelCount();
    TAnalysisRun run;
    // The granule arrays are sized once here, so that the pass allocates nothing.
    if (!SetUpRun(run, document, config, readChannels))
      return TError{};
    config.PrepareResults(&document);
    TMultiTasker workers(kDedicatedThreadPool);
    for (int i = 0; i < 2 * kAnalysedChannels + 1; ++i)
      workers.RegisterTask(i, std::make_unique<TChunkTask>());
    workers.SetMaxParallelTasks(2 * kAnalysedChannels + 1);
    TAnalysisPass pass{&run, &workers};
    TStatus analysed = TWaveAnalyses::AnalyseRange(
        document, mask, run.start, run.end - 1, 0, &AnalysisBlock, &pass, readMode,
        QCoreApplication::translate("QObject", "Global Analysis"), progress, progressUser);
    if (analysed) {
      // The reading may end with its last block, before the chunk was full.
      MeasureChunk(run, workers);
      FinishRun(run);
    }
    return analysed;
  });
}
