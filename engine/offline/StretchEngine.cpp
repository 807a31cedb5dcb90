/*
 * Stretches or pitch-shifts a range of a document by pulling source audio through the kit and
 * pushing the processed blocks to a writer. RunTimeStretch keeps a TStretchEdgeLines on its stack
 * and loops: Process pulls input through StretchKitRead, which also sets aside the range's first
 * and last frames, and the job's output callback gets each block. StretchWriteOutput blends the
 * start with the kept head and delays the rest, so that the closing call without buffers can still
 * fade the held end into the kept tail. It works only during a run, while edgeLines is set.
 */
#include "engine/offline/StretchEngine.h"

#include "engine/offline/TMultiChannelSampleDelayLine.h"
#include "engine/offline/TStretchKit.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/IsMainThread.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TEnvelopeReader.h"
#include "model/document/RangeAnalysisTexts.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TSampleRangeList.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

// One global for every run: a value left behind by one caller shifts the progress of the next, so
// each caller sets it first.
qint64 StretchProgressOffset = 0;
// While the hooks are null, ExternalStretchProcess and ExternalStretchEnd report success without
// calling anything.
FnExternalStretchProcess ExternalStretchProcessHook = nullptr;
FnExternalStretchEnd ExternalStretchEndHook = nullptr;

// What lies around the kit for one run: the source reader and the three
// delay lines of the edge crossfades.
struct TStretchEdgeLines
{
  // extra is what holdBack holds beyond the tail. At 48000 Hz with a time envelope holdLength is
  // 960 + 9600 = 10560 and tailLength 960, so extra is 9600; without one it is 0.
  TStretchEdgeLines(int channels, int holdLength, int tailLength, int headLength, int channelMode)
      : holdBack(channels, holdLength, true), sourceTail(channels, tailLength, true),
        sourceHead(channels, headLength, true), channelMode(channelMode), extra(holdLength - tailLength),
        ahead(size_t(channels), std::vector<float>(kReadAheadFrames)), scratch(size_t(channels))
  {
  }

  // The kit asks for a few hundred frames at a time; the document is read
  // in larger pieces, which costs far fewer reads of the file.
  static constexpr int kReadAheadFrames = 32768;

  // The destination lags the kit by holdBack's length (20 ms, plus 200 ms
  // when the envelope drives the time: what was read behind the range).
  TMultiChannelSampleDelayLine holdBack;
  // The last source frames read inside the range.
  TMultiChannelSampleDelayLine sourceTail;
  // The first source frames, until the first processed block.
  TMultiChannelSampleDelayLine sourceHead;
  // Not owned: the run's local collector, declared before the lines and so outliving them.
  TSampleCollector* collector = nullptr;
  qint64 sourceLength = 0;
  // Applied only when bounded is set; otherwise the kit may read on until the document ends.
  qint64 readLimit = 0;
  // Source frames handed to the kit so far, counted from the start of the range and not of the
  // document; the envelope is evaluated at this position.
  qint64 readPosition = 0;
  int channelMode = 0;
  bool bounded = false;
  int extra;

  std::vector<std::vector<float>> ahead; // read from the document, not yet handed to the kit
  int aheadAt = 0;
  int aheadCount = 0;
  std::vector<std::vector<float>> scratch; // what leaves the hold-back line in one block
  // The kit's read callback can answer only a frame count, so a read error is kept here and
  // RunTimeStretch looks at it after each Process call.
  TStatus failure;
};

namespace {

// The size of the buffers the kit fills, and the block asked for when no envelope is followed. No
// block may be larger.
constexpr int kBufferFrames = 4096;
constexpr uint32_t kReadThroughAccessMode = 0x85;

// Up to frames frames of the document from the read-ahead; fewer at its
// end (0 after it), -1 when the document cannot be read.
long ReadAhead(TStretchEdgeLines& lines, float** buffers, long frames)
{
  long done = 0;
  const int channels = int(lines.ahead.size());
  while (done < frames) {
    // A refill overwrites the piece from its start, so it waits until every frame of the old one
    // is used. With 100 frames left and 256 asked for, the first pass copies 100, the second
    // refills and copies 156.
    if (lines.aheadAt == lines.aheadCount) {
      std::vector<float*> into;
      for (auto& channel : lines.ahead)
        into.push_back(channel.data());
      // Only frames of the document count; what follows them is silence.
      const int got = lines.collector->Read(into.data(), 0, TStretchEdgeLines::kReadAheadFrames, nullptr, {},
                                            lines.channelMode);
      if (got < 0)
        return -1;
      lines.aheadAt = 0;
      lines.aheadCount = got;
      // The document's end: what was copied before it is still answered.
      if (got == 0)
        break;
    }
    const long take = std::min<long>(frames - done, lines.aheadCount - lines.aheadAt);
    for (int c = 0; c < channels; ++c)
      std::copy_n(lines.ahead[size_t(c)].data() + lines.aheadAt, take, buffers[c] + done);
    lines.aheadAt += int(take);
    done += take;
  }
  return done;
}

// The factor at envelope value k, held to what the kit handles: a stored
// envelope may reach beyond its editor's range.
double ModulatedFactor(double k, double factor)
{
  // k = 1 gives the factor itself, 0 gives 1 and -1 its reciprocal, so both directions are equally
  // strong: with factor 2, k = 0.5 gives 1.5 and k = -0.5 gives 1 / 1.5.
  const double modulated = k >= 0 ? 1.0 + k * (factor - 1.0) : 1.0 / (1.0 - k * (factor - 1.0));
  // Far below -1 the divisor can reach zero: factor 0.5 at k = -2 gives 1 / 0, which becomes 1.
  // Other values are clamped.
  return std::isfinite(modulated) ? std::clamp(modulated, kLowestStretchFactor, kHighestStretchFactor) : 1.0;
}

TStatus FactorRefusal(double factor)
{
  return TError{QCoreApplication::translate("TWave",
                                            "The factor %1 lies outside the range from %2 to %3 that "
                                            "time stretching and pitch shifting handle.")
                    .arg(factor)
                    .arg(kLowestStretchFactor)
                    .arg(kHighestStretchFactor)};
}

// Writes the end crossfade: the held frames fade into the source's tail.
int FlushHeld(TStretchEdgeLines& lines, TStretchIoContext& io, int channels)
{
  // With a time envelope the newest held frames come from the audio behind the range. They have to
  // go before the fade, or the result would run on past the range's end.
  if (lines.bounded)
    lines.holdBack.DropNewest(lines.extra);
  const int n = lines.holdBack.GetHeld();
  const int t = lines.sourceTail.GetHeld();
  std::vector<std::vector<float>> held(static_cast<size_t>(channels),
                                       std::vector<float>(static_cast<size_t>(n)));
  std::vector<std::vector<float>> tail(static_cast<size_t>(channels),
                                       std::vector<float>(static_cast<size_t>(t)));
  std::vector<float*> heldPointers, tailPointers;
  for (int c = 0; c < channels; ++c) {
    heldPointers.push_back(held[size_t(c)].data());
    tailPointers.push_back(tail[size_t(c)].data());
  }
  lines.holdBack.TakeOldest(heldPointers.data(), n);
  lines.sourceTail.TakeOldest(tailPointers.data(), t);
  // The tail ends where the range ends, as what is held does.
  for (int c = 0; c < channels; ++c)
    for (int k = 0; k < n; ++k) {
      // Falls from 1 at the first held frame to 1/n at the last, so the result ends almost
      // entirely on the source. With n = 0 the loop does not run and nothing is divided.
      const float a = float(n - k) / float(n);
      // Aligns the two ends when the lengths differ: with n = 960 and t = 500, at is negative up
      // to k = 459, and those held frames stay as they are.
      const int at = k - n + t;
      float& value = held[size_t(c)][size_t(k)];
      const float source = at >= 0 ? tail[size_t(c)][size_t(at)] : value;
      value = value * a + source * (1.0f - a);
    }
  const int written = n > 0 ? io.write(io.writeUser, heldPointers.data(), n, channels) : 0;
  // The writer is told the end even when nothing was held or the last write failed; a negative
  // answer of either call reaches the caller.
  const int ended = io.write(io.writeUser, nullptr, 0, channels);
  return ended < 0 ? ended : written;
}

} // namespace

void TTimeStretchJob::UseStandardCallbacks(TStretchIoContext* io)
{
  // The assignment below resets the whole job, so these two are saved across it. Factors and
  // engine choices must be set after this call, or they are lost.
  TEnvelopeSet keptEnvelopes = std::move(envelopes);
  const int keptChannelMode = channelMode;
  *this = TTimeStretchJob();
  envelopes = std::move(keptEnvelopes);
  channelMode = keptChannelMode;
  allocate = &StretchAlloc;
  release = &StretchFree;
  progress = &StretchProgress;
  input = &StretchReadInput;
  output = &StretchWriteOutput;
  inputContext = io;
  outputContext = io;
}

void* StretchAlloc(size_t size)
{
  return std::malloc(size);
}

void StretchFree(void* memory)
{
  std::free(memory);
}

int StretchProgress(float fraction)
{
  // With an offset of 1000, a fraction of 0.25 reports step 1250.
  NotifyProgress(0, qint64(fraction * 1000) + StretchProgressOffset, 0, 1);
  return 1;
}

int StretchReadInput(TStretchIoContext* context, float** buffers, int frames)
{
  if (UserHasCancelled())
    return 0;
  // Only the two lowest mask bits count, and the buffers are packed: a mask of 2 selects one
  // channel, delivered in buffer 0.
  int selected = 0;
  for (int c = 0; c < 2; ++c)
    selected += (context->inputMask >> c) & 1 ? 1 : 0;
  int got = 0;
  if (context->inputReader)
    got = std::max(0, context->inputReader->Read(buffers, 0, frames, nullptr, {}));
  for (int c = 0; c < selected; ++c) {
    std::fill(buffers[c] + got, buffers[c] + frames, 0.f);
    for (int f = 0; f < got; ++f)
      context->peak = std::max(context->peak, std::abs(buffers[c][f]));
  }
  // The full count even at the end of the audio, the rest being zeros; only a cancel answers 0.
  return frames;
}

long StretchKitRead(float** buffers, long frames, void* user)
{
  auto& lines = *static_cast<TStretchEdgeLines*>(user);
  // With a time envelope the input must end at readLimit: the output length is not known
  // beforehand, and the run stops when the kit has nothing more to give.
  if (lines.bounded)
    frames = std::min<long>(frames, long(lines.readLimit - lines.readPosition));
  if (frames <= 0)
    return 0;
  const long got = ReadAhead(lines, buffers, frames);
  if (got < 0) {
    lines.failure = TError{QCoreApplication::translate("TWave", "The audio could not be read.")};
    return 0;
  }
  // Only frames inside the range may enter the head and the tail, or the end would fade into audio
  // behind it. With sourceLength 48000, readPosition 47900 and got 256, inside is 100.
  const int inside = int(std::clamp<qint64>(lines.sourceLength - lines.readPosition, 0, got));
  lines.sourceTail.PushFramesRing(buffers, 0, inside);
  if (lines.sourceHead.HasStorage())
    lines.sourceHead.FillOnce(buffers, 0, inside);
  lines.readPosition += got;
  return got;
}

int StretchWriteOutput(TStretchIoContext* context, float** buffers, int frames, int channels)
{
  // Set by RunTimeStretch for the time of a run; there is no check for null.
  TStretchEdgeLines& lines = *context->edgeLines;
  if (!buffers)
    return FlushHeld(lines, *context, channels);
  TMultiChannelSampleDelayLine& head = lines.sourceHead;
  // Only the first block finds storage here, since Reset releases it afterwards; StretchKitRead
  // stops filling the head from then on.
  if (head.HasStorage()) {
    // The result begins exactly like the source and reaches the processed
    // signal after the head's frames (10 ms at most).
    const int f0 = std::min(head.GetHeld(), frames);
    std::vector<std::vector<float>> from(static_cast<size_t>(channels),
                                         std::vector<float>(static_cast<size_t>(f0)));
    std::vector<float*> pointers;
    for (auto& channel : from)
      pointers.push_back(channel.data());
    head.TakeOldest(pointers.data(), f0);
    for (int i = 0; i < f0; ++i) {
      // Rises from 0, pure source, towards 1: with f0 = 480, frame 240 is half source and half
      // processed. The mix is written into the caller's buffers.
      const float w = float(i) / float(f0);
      for (int c = 0; c < channels; ++c)
        buffers[c][i] = buffers[c][i] * w + from[size_t(c)][size_t(i)] * (1.0f - w);
    }
    head.Reset();
  }
  std::vector<float*> out;
  for (int c = 0; c < channels; ++c) {
    lines.scratch[size_t(c)].resize(size_t(frames));
    out.push_back(lines.scratch[size_t(c)].data());
  }
  // The first blocks may yield nothing while the line fills, so an answer of 0 is no failure. The
  // held rest is written by FlushHeld.
  const int n = lines.holdBack.PushThrough(buffers, 0, frames, out.data());
  return n > 0 ? context->write(context->writeUser, out.data(), n, channels) : 0;
}

void BoundStretchChoices(int& quality, int& rhythmAccuracy, int& engine, int& mode)
{
  // Out-of-range values move to the nearest end, so a mode of 199 becomes 200 and a rhythm
  // accuracy of 9 becomes 5.
  quality = std::clamp(quality, 0, 1);
  rhythmAccuracy = std::clamp(rhythmAccuracy, -5, 5);
  engine = std::clamp(engine, 0, 1);
  mode = std::clamp(mode, 200, 205);
}

bool IsHandledStretchFactor(double factor)
{
  // Both ends are included; NaN fails both comparisons and is refused.
  return factor >= kLowestStretchFactor && factor <= kHighestStretchFactor;
}

TExternalStretchParams MakeExternalStretchParams(TTimeStretchJob& job)
{
  TExternalStretchParams params;
  params.output = &ForwardExternalOutput;
  params.channels = job.channels;
  params.sampleRate = job.sampleRate;
  // Passing through float rounds the factors to single precision, so 1.1 arrives as about
  // 1.10000002.
  params.timeFactor = double(float(job.timeFactor));
  params.pitchFactor = double(float(job.pitchFactor));
  params.quality = float(job.quality);
  params.audioQuantize = job.audioQuantize ? 1.f : 0.f;
  params.rhythmAccuracy = float(job.rhythmAccuracy);
  params.preserveFormants = job.preserveFormants ? 1.f : 0.f;
  // The record points to the job without owning it: the job must outlive it, as
  // ForwardExternalOutput writes through this pointer.
  params.job = &job;
  return params;
}

int ExternalStretchBegin(TExternalStretchParams*)
{
  return -1;
}

TError RaiseExternalStretchFailure()
{
  return TError{QCoreApplication::translate("TApplication", "An unexpected error occurred in \"%1\".")
                    .arg(QStringLiteral("TimeStretch"))};
}

TStatus ExternalStretchProcess(TExternalStretchParams* params, float** buffers, int frames, int* framesOut,
                               int& answer)
{
  *framesOut = frames;
  // Both results are set before the hook runs, so they are defined without a hook; an installed
  // hook may change the frame count.
  answer = 0;
  if (!ExternalStretchProcessHook)
    return {};
  // The external engine's code is outside ours: what it throws ends here.
  if (!GuardedCall("TimeStretch",
                   [&] { answer = ExternalStretchProcessHook(params, buffers, frames, framesOut); }))
    return RaiseExternalStretchFailure();
  return {};
}

TStatus ExternalStretchEnd(TExternalStretchParams* params)
{
  if (!ExternalStretchEndHook)
    return {};
  if (!GuardedCall("TimeStretch", [&] { ExternalStretchEndHook(params); }))
    return RaiseExternalStretchFailure();
  return {};
}

int ForwardExternalOutput(TExternalStretchParams* params, float** buffers, int frames)
{
  TTimeStretchJob& job = *params->job;
  const int written = job.output(job.outputContext, buffers, frames, job.channels);
  if (written < 0)
    return -1;
  // Counts like the kit's loop does, so framesWritten means the same for both engines.
  job.framesWritten += written;
  return 0;
}

TStatus RunTimeStretch(TTimeStretchJob& job)
{
  job.framesWritten = 0;
  // Checked before everything else, so a job for engine 0 gets this message even if its factors
  // are out of range too.
  if (job.engine == 0)
    return TError{
        QCoreApplication::translate("TWave", "The external time-stretching engine is not available.")};
  for (const double factor : {job.timeFactor, job.pitchFactor})
    if (!IsHandledStretchFactor(factor))
      return FactorRefusal(factor);
  if (!job.inputContext || !job.outputContext || !job.output)
    return TError{};
  TStretchIoContext& io = *job.inputContext;
  TStretchIoContext& out = *job.outputContext;
  if (!io.document || !out.write || job.channels < 1 || job.channels > 2 || job.sampleRate <= 0)
    return TError{};

  TFileAccessOptions options;
  // No upper frame limit, since the reads go past the range's end.
  options.Init(kReadThroughAccessMode, 0, TFileAccessOptions::kNoLimit,
               TFileAccessOptions::kDefaultCacheMode);
  TSampleCollector collector(false, io.document->SampleSource(), TSampleCollector::kFloatFormat, io.inputMask,
                             options);
  {
    TSampleRangeList& ranges = collector.GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    // Reads run on past the range, into the audio behind it, then silence.
    ranges.AddRange(io.rangeStart, std::numeric_limits<qint64>::max());
    ranges.Seek(io.rangeStart, true, true);
    ranges.CheckConsistency();
  }

  const qint64 sourceLength = io.rangeEnd - io.rangeStart;
  // At 48000 Hz a range of 4799 frames is refused and one of 4800 passes. The 10 ms head and the
  // 20 ms tail therefore fit into the source without overlapping.
  if (float(job.sampleRate / 10) > float(sourceLength))
    return IsMainThread() ? TError{ShortAudioMessage(100)} : TError{};

  const bool useEnvelope = job.useEnvelope && !job.envelopes.empty();
  const bool envelopeTime = useEnvelope && job.timeFactor != 1.0;
  const bool timeOnly = job.timeFactor != 1.0 && job.pitchFactor == 1.0;
  // At 48000 Hz l is 960 frames, the end crossfade, and x is 9600, the extra input behind the
  // range that only a time envelope needs.
  const int l = int(0.02 * job.sampleRate);
  const int x = envelopeTime ? job.sampleRate / 5 : 0;
  TStretchEdgeLines lines(job.channels, l + x, l, int(0.01 * job.sampleRate), job.channelMode);
  lines.collector = &collector;
  lines.sourceLength = sourceLength;
  lines.readLimit = sourceLength + x;
  lines.bounded = envelopeTime;
  // The lines live on this stack: the contexts lose them on every way out.
  struct TForget
  {
    TStretchIoContext& context;
    ~TForget() { context.edgeLines = nullptr; }
  } forget{out};
  out.edgeLines = &lines;

  // A quality outside 0 to 3 falls back to that of 1.
  const int quality = job.quality >= 0 && job.quality <= 3 ? 300 + job.quality : 301;
  std::unique_ptr<TStretchKit> kit =
      TStretchKit::Create(job.mode, quality, job.channels, float(job.sampleRate), &StretchKitRead, &lines);
  if (!kit)
    return TError{};
  // When the envelope drives the time, the loop sets this property before the first Process call
  // instead.
  if (!(useEnvelope && timeOnly))
    kit->SetProperty(TStretchKit::kTimeFactor, job.timeFactor);
  if (!job.envelopeDrivesPitch) {
    kit->SetProperty(TStretchKit::kPitchFactor, job.pitchFactor);
    // Formants move by the reciprocal of the pitch to stay in place: a pitch factor of 2 needs
    // 0.5. With an envelope the loop sets this factor.
    if (!useEnvelope && job.pitchFactor != 1.0)
      kit->SetProperty(TStretchKit::kFormantFactor, job.preserveFormants ? 1.0 / job.pitchFactor : 1.0);
  }

  long block = kBufferFrames;
  TEnvelopeCursor cursor;
  if (useEnvelope) {
    block = std::lround(0.01 * job.sampleRate);
    // Rounded up to a multiple of 16: 44100 Hz gives 441, then 448. Short blocks let the factor
    // follow the envelope about every 10 ms.
    block = block == 0 ? 16 : (block + 15) / 16 * 16;
    kit->SetProperty(TStretchKit::kBlockLength, block);
    cursor.Init(job.envelopes.front());
  }
  qint64 expected = qint64(double(sourceLength) * job.timeFactor);
  // At least 1, because the progress divides by it.
  const qint64 expectedAtStart = std::max<qint64>(1, expected);
  // A value no factor can take, so the first pass always sets the property.
  double last = -9999.0;
  bool envelopeDone = false;
  std::vector<std::vector<float>> buffers(size_t(job.channels), std::vector<float>(kBufferFrames));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());

  while (!UserHasCancelled()) {
    if (useEnvelope && !envelopeDone) {
      const double k = cursor.ValueAt(double(lines.readPosition));
      double factor = 0;
      int property = 0;
      if (timeOnly)
        factor = ModulatedFactor(k, job.timeFactor), property = TStretchKit::kTimeFactor;
      else if (job.envelopeDrivesPitch)
        factor = ModulatedFactor(k, job.pitchFactor), property = TStretchKit::kPitchFactor;
      else if (job.preserveFormants)
        factor = 1.0 + (k + 1.0) / 2.0 * (1.0 / job.pitchFactor - 1.0),
        property = TStretchKit::kFormantFactor;
      if (property && factor != last) {
        kit->SetProperty(property, factor);
        last = factor;
      }
    }
    // Without a time envelope the last request is cut to what is still expected: 150000 frames
    // take 36 blocks of 4096 and one of 2544.
    const long wanted = envelopeTime ? block : long(std::min<qint64>(block, expected));
    if (wanted < 1)
      break;
    const long produced = kit->Process(pointers.data(), wanted);
    // Tested before the block count, because a failed read answers 0 frames and would otherwise
    // look like the normal end.
    if (!lines.failure)
      return lines.failure;
    if (produced < 1)
      break;
    const int written = job.output(&out, pointers.data(), int(produced), job.channels);
    if (written < 0)
      return TError{};
    job.framesWritten += written;
    if (!envelopeTime) {
      expected -= produced;
    } else if (!envelopeDone && lines.readPosition >= lines.sourceLength) {
      // The 200 ms read behind the range go through unstretched.
      envelopeDone = true;
      // From here on input and output lengths match, so the extra frames that FlushHeld drops are
      // the ones read behind the range.
      kit->SetProperty(TStretchKit::kTimeFactor, 1.0);
    }
    if (job.progress)
      job.progress(envelopeTime ? 0.f : float(1.0 - double(expected) / double(expectedAtStart)));
    if (!envelopeTime && expected <= 0)
      break;
  }
  // A cancelled run gets here too and still flushes its held frames, so success alone does not
  // mean that the run was complete.
  const int ended = job.output(&out, nullptr, 0, job.channels);
  if (ended < 0)
    return TError{};
  job.framesWritten += ended;
  return {};
}

void TStretchMemoryOutput::Reserve(int channelCount, qint64 frames)
{
  // Negative values count as 0. Reserving adds no frames, so Write still appends from the
  // beginning.
  channels.resize(size_t(std::max(0, channelCount)));
  for (auto& channel : channels)
    channel.reserve(size_t(std::max<qint64>(0, frames)));
}

int TStretchMemoryOutput::Write(void* user, float* const* buffers, int frames, int channels)
{
  auto& self = *static_cast<TStretchMemoryOutput*>(user);
  // The end call has nothing to store; 0 keeps it from counting as a failure.
  if (!buffers)
    return 0;
  if (self.channels.size() != size_t(channels))
    self.channels.resize(size_t(channels));
  for (int c = 0; c < channels; ++c)
    self.channels[size_t(c)].insert(self.channels[size_t(c)].end(), buffers[c], buffers[c] + frames);
  return frames;
}
