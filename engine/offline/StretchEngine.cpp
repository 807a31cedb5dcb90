#include "engine/offline/StretchEngine.h"

#include "engine/offline/TStretchKit.h"
#include "model/audio/TEnvelopeReader.h"
#include "model/document/RangeAnalysisTexts.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TSampleRangeList.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int kBufferFrames = 4096;
// The kit asks for a few hundred frames at a time; the document is read in
// larger pieces, which costs far fewer reads of the file.
constexpr int kReadAheadFrames = 32768;
constexpr uint32_t kReadThroughAccessMode = 0x85;

// What lies around the kit for one run: the source reader and the three
// delay lines of the edge crossfades.
struct TStretchEdges
{
  TStretchEdges(const TTimeStretchJob& job, int extra)
      : channels(job.channels), holdLength(size_t(int(0.02 * job.sampleRate) + extra)),
        tailLength(size_t(int(0.02 * job.sampleRate))), headLength(size_t(int(0.01 * job.sampleRate))),
        hold(size_t(job.channels)), tail(size_t(job.channels)), head(size_t(job.channels)),
        out(size_t(job.channels)), ahead(size_t(job.channels), std::vector<float>(kReadAheadFrames)),
        extra(extra), sourceLength(job.sourceLength), readLimit(job.sourceLength + extra), bounded(extra > 0),
        channelMode(job.channelMode)
  {
  }

  int channels;
  size_t holdLength;
  size_t tailLength;
  size_t headLength;
  // Lines kept as plain arrays that grow at the back and drop from the
  // front a block at a time, not a sample at a time.
  std::vector<std::vector<float>> hold;  // the destination lags the kit by holdLength frames
  std::vector<std::vector<float>> tail;  // the last source frames inside the range
  std::vector<std::vector<float>> head;  // the first source frames
  std::vector<std::vector<float>> out;   // what leaves the hold-back line in one block
  std::vector<std::vector<float>> ahead; // read from the document, not yet handed to the kit
  int aheadAt = 0;
  int aheadCount = 0;
  bool headActive = true;
  int extra;
  qint64 sourceLength;
  qint64 readLimit;
  qint64 readPosition = 0;
  bool bounded;
  int channelMode;
  TSampleCollector* collector = nullptr;
  const TTimeStretchJob* job = nullptr;
  TStatus failure;
};

// Up to frames frames of the document from the read-ahead; fewer at its
// end (0 after it), -1 when the document cannot be read.
long ReadAhead(TStretchEdges& edges, float** buffers, long frames)
{
  long done = 0;
  while (done < frames) {
    if (edges.aheadAt == edges.aheadCount) {
      std::vector<float*> into;
      for (auto& channel : edges.ahead)
        into.push_back(channel.data());
      // Only frames of the document count; what follows them is silence.
      const int got = edges.collector->Read(into.data(), 0, kReadAheadFrames, nullptr, {}, edges.channelMode);
      if (got < 0)
        return -1;
      edges.aheadAt = 0;
      edges.aheadCount = got;
      if (got == 0)
        break;
    }
    const long take = std::min<long>(frames - done, edges.aheadCount - edges.aheadAt);
    for (int c = 0; c < edges.channels; ++c)
      std::copy_n(edges.ahead[size_t(c)].data() + edges.aheadAt, take, buffers[c] + done);
    edges.aheadAt += int(take);
    done += take;
  }
  return done;
}

long KitRead(float** buffers, long frames, void* user)
{
  auto& edges = *static_cast<TStretchEdges*>(user);
  if (edges.bounded)
    frames = std::min<long>(frames, long(edges.readLimit - edges.readPosition));
  if (frames <= 0)
    return 0;
  const long got = ReadAhead(edges, buffers, frames);
  if (got < 0) {
    edges.failure = TError{QCoreApplication::translate("TWave", "The audio could not be read.")};
    return 0;
  }
  const qint64 inside = std::clamp<qint64>(edges.sourceLength - edges.readPosition, 0, got);
  for (int c = 0; c < edges.channels; ++c) {
    std::vector<float>& tail = edges.tail[size_t(c)];
    std::vector<float>& head = edges.head[size_t(c)];
    const float* from = buffers[c];
    tail.insert(tail.end(), from, from + inside);
    if (tail.size() > edges.tailLength)
      tail.erase(tail.begin(), tail.begin() + std::ptrdiff_t(tail.size() - edges.tailLength));
    if (edges.headActive && head.size() < edges.headLength)
      head.insert(head.end(), from, from + std::min<qint64>(inside, qint64(edges.headLength - head.size())));
  }
  edges.readPosition += got;
  return got;
}

// One processed block through the start crossfade and the hold-back line.
int WriteBlock(TStretchEdges& edges, TStretchIoContext& io, float** buffers, int frames)
{
  if (edges.headActive) {
    const size_t held = edges.head.empty() ? 0 : edges.head[0].size();
    const size_t f0 = std::min(held, size_t(frames));
    for (size_t i = 0; i < f0; ++i) {
      const float w = float(i) / float(f0);
      for (int c = 0; c < edges.channels; ++c)
        buffers[c][i] = buffers[c][i] * w + edges.head[size_t(c)][i] * (1.0f - w);
    }
    edges.headActive = false;
    edges.head.clear();
  }
  std::vector<std::vector<float>>& out = edges.out;
  for (int c = 0; c < edges.channels; ++c) {
    std::vector<float>& hold = edges.hold[size_t(c)];
    hold.insert(hold.end(), buffers[c], buffers[c] + frames);
    const size_t leaving = hold.size() > edges.holdLength ? hold.size() - edges.holdLength : 0;
    out[size_t(c)].assign(hold.begin(), hold.begin() + std::ptrdiff_t(leaving));
    hold.erase(hold.begin(), hold.begin() + std::ptrdiff_t(leaving));
  }
  const int n = int(out[0].size());
  if (n == 0)
    return 0;
  // The engine takes one or two channels (RunTimeStretch refuses more).
  float* pointers[2] = {out[0].data(), out.size() > 1 ? out[1].data() : nullptr};
  return io.write(io.writeUser, pointers, n, edges.channels);
}

// What the hold-back line still holds, crossfaded into the source's end.
int WriteEnd(TStretchEdges& edges, TStretchIoContext& io)
{
  std::vector<std::vector<float>> out(size_t(edges.channels));
  for (int c = 0; c < edges.channels; ++c) {
    std::vector<float>& hold = edges.hold[size_t(c)];
    if (edges.bounded)
      hold.resize(hold.size() - std::min(hold.size(), size_t(edges.extra)));
    const std::vector<float>& tail = edges.tail[size_t(c)];
    const size_t n = hold.size();
    for (size_t k = 0; k < n; ++k) {
      const float a = float(n - k) / float(n);
      // The tail is aligned with the end of what is held.
      const qint64 t = qint64(k) - qint64(n) + qint64(tail.size());
      const float source = t >= 0 ? tail[size_t(t)] : hold[k];
      out[size_t(c)].push_back(hold[k] * a + source * (1.0f - a));
    }
    hold.clear();
  }
  const int n = int(out[0].size());
  std::vector<float*> pointers;
  for (auto& channel : out)
    pointers.push_back(channel.data());
  const int written = n > 0 ? io.write(io.writeUser, pointers.data(), n, edges.channels) : 0;
  const int ended = io.write(io.writeUser, nullptr, 0, edges.channels);
  return ended < 0 ? ended : written;
}

// The factor at envelope value k, held to what the kit handles: a stored
// envelope may reach beyond its editor's range.
double ModulatedFactor(double k, double factor)
{
  const double modulated = k >= 0 ? 1.0 + k * (factor - 1.0) : 1.0 / (1.0 - k * (factor - 1.0));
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

} // namespace

void BoundStretchChoices(int& quality, int& rhythmAccuracy, int& engine, int& mode)
{
  quality = std::clamp(quality, 0, 1);
  rhythmAccuracy = std::clamp(rhythmAccuracy, -5, 5);
  engine = std::clamp(engine, 0, 1);
  mode = std::clamp(mode, 200, 205);
}

bool IsHandledStretchFactor(double factor)
{
  return factor >= kLowestStretchFactor && factor <= kHighestStretchFactor;
}

TStatus RunTimeStretch(TTimeStretchJob& job)
{
  job.framesWritten = 0;
  job.cancelled = false;
  if (job.engine == 0)
    return TError{
        QCoreApplication::translate("TWave", "The external time-stretching engine is not available.")};
  for (const double factor : {job.timeFactor, job.pitchFactor})
    if (!IsHandledStretchFactor(factor))
      return FactorRefusal(factor);
  TStretchIoContext& io = *job.io;
  if (!io.document || !io.write || job.channels < 1 || job.channels > 2 || job.sampleRate <= 0)
    return TError{};
  job.sourceLength = io.rangeEnd - io.rangeStart;
  if (float(job.sampleRate / 10) > float(job.sourceLength))
    return TError{MinimumDurationMessage(100)};

  const bool envelopeTime = job.useEnvelope && job.timeFactor != 1.0 && !job.envelopes.empty();
  const bool timeOnly = job.timeFactor != 1.0 && job.pitchFactor == 1.0;
  const bool useEnvelope = job.useEnvelope && !job.envelopes.empty();
  TStretchEdges edges(job, envelopeTime ? job.sampleRate / 5 : 0);
  edges.job = &job;

  TFileAccessOptions options;
  options.Init(kReadThroughAccessMode, 0, TFileAccessOptions::kNoLimit,
               TFileAccessOptions::kDefaultCacheMode);
  TSampleCollector collector(false, *io.document, TSampleCollector::kFloatFormat, io.inputMask, options);
  {
    TSampleRangeList& ranges = collector.GetRangeList();
    QMutexLocker lock(ranges.GetMutex());
    // Reads run on past the range, into the audio behind it, then silence.
    ranges.AddRange(io.rangeStart, std::numeric_limits<qint64>::max());
    ranges.Seek(io.rangeStart, true, true);
    ranges.CheckConsistency();
  }
  edges.collector = &collector;

  const int quality = job.quality >= 0 && job.quality <= 3 ? 300 + job.quality : 301;
  std::unique_ptr<TStretchKit> kit =
      TStretchKit::Create(job.mode, quality, job.channels, float(job.sampleRate), &KitRead, &edges);
  if (!kit)
    return TError{};
  if (!(useEnvelope && timeOnly))
    kit->SetProperty(TStretchKit::kTimeFactor, job.timeFactor);
  if (!job.envelopeDrivesPitch) {
    kit->SetProperty(TStretchKit::kPitchFactor, job.pitchFactor);
    if (!useEnvelope && job.pitchFactor != 1.0)
      kit->SetProperty(TStretchKit::kFormantFactor, job.preserveFormants ? 1.0 / job.pitchFactor : 1.0);
  }

  long block = kBufferFrames;
  TEnvelopeCursor cursor;
  if (useEnvelope) {
    block = std::lround(0.01 * job.sampleRate);
    block = block == 0 ? 16 : (block + 15) / 16 * 16;
    kit->SetProperty(TStretchKit::kBlockLength, block);
    cursor.Init(job.envelopes.front());
  }
  qint64 expected = qint64(double(job.sourceLength) * job.timeFactor);
  const qint64 expectedAtStart = std::max<qint64>(1, expected);
  double last = -9999.0;
  bool envelopeDone = false;
  std::vector<std::vector<float>> buffers(size_t(job.channels), std::vector<float>(kBufferFrames));
  std::vector<float*> pointers;
  for (auto& buffer : buffers)
    pointers.push_back(buffer.data());

  while (true) {
    if (useEnvelope && !envelopeDone) {
      const double k = cursor.ValueAt(double(edges.readPosition));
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
    const long wanted = envelopeTime ? block : long(std::min<qint64>(block, expected));
    if (wanted < 1)
      break;
    const long produced = kit->Process(pointers.data(), wanted);
    if (!edges.failure)
      return edges.failure;
    if (produced < 1)
      break;
    const int written = WriteBlock(edges, io, pointers.data(), int(produced));
    if (written < 0)
      return TError{};
    job.framesWritten += written;
    if (!envelopeTime) {
      expected -= produced;
    } else if (!envelopeDone && edges.readPosition >= edges.sourceLength) {
      envelopeDone = true;
      kit->SetProperty(TStretchKit::kTimeFactor, 1.0);
    }
    const double fraction = envelopeTime ? 0.0 : 1.0 - double(expected) / double(expectedAtStart);
    if (job.progress && !job.progress(job.progressUser, fraction)) {
      job.cancelled = true;
      break;
    }
    if (!envelopeTime && expected <= 0)
      break;
  }
  const int ended = WriteEnd(edges, io);
  if (ended < 0)
    return TError{};
  job.framesWritten += ended;
  return {};
}

int TStretchMemoryOutput::Write(void* user, float* const* buffers, int frames, int channels)
{
  auto& self = *static_cast<TStretchMemoryOutput*>(user);
  if (!buffers)
    return 0;
  if (self.channels.size() != size_t(channels))
    self.channels.resize(size_t(channels));
  for (int c = 0; c < channels; ++c)
    self.channels[size_t(c)].insert(self.channels[size_t(c)].end(), buffers[c], buffers[c] + frames);
  return frames;
}
