/*
 * Carries out the audio work of the loop tools through requests to a host. Init comes first and
 * takes the loop's geometry. Crossfade then works directly on the file, block by block, while the
 * other steps share a copy of the loop in memory: LoadLoop fills bufferA, FindSliceSplits and
 * MixSlices or SmoothChorus change it in place, and StoreLoop levels it, writes it back and frees
 * it. A failure or a cancel sets abort, which stays set until the next Init and makes the
 * remaining steps do no audio work.
 */
#include "engine/loops/TLoopProcessContext.h"

#include "engine/loops/ChorusSmoothing.h"
#include "engine/loops/LengthResampling.h"
#include "foundation/dsp/RealFft.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the progress record a function to point to when there is no message to answer.
int NoStopMessage()
{
  return 0;
}

// Answers the value itself when it is a power of two already: 1000 gives 1024, 1024 stays 1024,
// and anything up to 1 gives 1.
int PowerOfTwoAtLeast(int value)
{
  int p = 1;
  while (p < value)
    p <<= 1;
  return p;
}

// Sums in double, because a float total would lose the small squares of quiet samples over a long
// loop.
double Energy(const float* samples, long long frames)
{
  double sum = 0.0;
  for (long long i = 0; i < frames; ++i)
    sum += static_cast<double>(samples[i]) * samples[i];
  return sum;
}

} // namespace

void TLoopProcessContext::Init(TLoopTuner& owner)
{
  host = &owner;
  loopStart = owner.Ask(ELoopTunerRequest::ltrLoopStart);
  loopEnd = owner.Ask(ELoopTunerRequest::ltrLoopEnd);
  loopLength = static_cast<int>(loopEnd - loopStart);
  fileLength = owner.Ask(ELoopTunerRequest::ltrFileLength);
  channels = static_cast<int>(owner.Ask(ELoopTunerRequest::ltrChannelCount));
  sampleRate = static_cast<int>(owner.Ask(ELoopTunerRequest::ltrSampleRate));
  abort = false;
  splitsComputed = false;
  sliceLength = 0;
  FreeChannelBuffers(bufferA);
  FreeChannelBuffers(bufferB);
  // The max keeps a negative channel count from turning into a huge size.
  energyBefore.assign(static_cast<size_t>(std::max(channels, 0)), 0.0);
  energyAfter.assign(static_cast<size_t>(std::max(channels, 0)), 0.0);
  splits.fill(0);
  progress = TLoopProgressRecord();
  progress.stopMessage = &NoStopMessage;
}

bool TLoopProcessContext::Step(qintptr value)
{
  // Abort is only ever set here, not cleared, so a later step the host accepts still answers
  // false.
  if (host->HostRequest(ELoopTunerRequest::ltrProgressStep, value) == 0)
    abort = true;
  return !abort;
}

void TLoopProcessContext::Mode(ELoopProgressMode mode)
{
  host->HostRequest(ELoopTunerRequest::ltrProgressMode, static_cast<qintptr>(mode));
}

void TLoopProcessContext::Reset(qint64 total)
{
  progress.total = total;
  host->Ask(ELoopTunerRequest::ltrProgressReset, &progress);
}

bool TLoopProcessContext::Crossfade(ELoopCrossfadeMode mode, int shape, double lengthPercent)
{
  if (abort)
    return false;
  const frame_t start = loopStart;
  const frame_t end = loopEnd;
  // Capping at the loop's length keeps the faded stretch from overlapping the other stretch that
  // is read, so writing cannot disturb audio still to be read. The next line limits it to what the
  // file has: 25 percent of 1000 frames is 250, but with the loop starting at frame 100 just 100
  // remain before it.
  frame_t n = std::min<frame_t>(static_cast<frame_t>(loopLength * lengthPercent / 100.0), loopLength);
  n = mode == ELoopCrossfadeMode::kAfterLoop ? std::min(n, fileLength - end) : std::min(n, start);
  if (n <= 0)
    return true;

  // x lies at or before the loop start, y at the same distance from the loop end. The result goes
  // over x before the loop, and over y at the loop end or after it.
  frame_t x = mode == ELoopCrossfadeMode::kAfterLoop ? start : start - n;
  frame_t y = mode == ELoopCrossfadeMode::kAfterLoop ? end : end - n;
  TLoopOutputRequest output;
  output.first = mode == ELoopCrossfadeMode::kBeforeLoop ? start - n
                 : mode == ELoopCrossfadeMode::kLoopEnd  ? end - n
                                                         : end;
  output.end = output.first + n;
  output.count = n;
  if (host->Ask(ELoopTunerRequest::ltrOpenOutput, &output) == 0) {
    abort = true;
    return false;
  }

  TLoopChannelBuffers xs, ys;
  if (!AllocChannelBuffers(xs, channels, kCrossfadeBlock) ||
      !AllocChannelBuffers(ys, channels, kCrossfadeBlock))
    abort = true;
  Reset(n);
  Mode(ELoopProgressMode::kCounted);

  // Shape 0 gives the exponent 1, a linear fade with both gains 0.5 in the middle. Shape 100 gives
  // 0.5, an equal-power fade with both gains about 0.707 there.
  const double q = 1.0 - shape / 200.0;
  // Starting half a step in makes the two fades mirror images: four frames are taken at 0.125,
  // 0.375, 0.625 and 0.875.
  double t = 0.5 / static_cast<double>(n);
  const double dt = 1.0 / static_cast<double>(n);
  frame_t done = 0;
  while (!abort && done < n) {
    const int block = static_cast<int>(std::min<frame_t>(kCrossfadeBlock, n - done));
    if (!Step(static_cast<qintptr>(done)))
      break;
    TLoopReadRequest readX{xs.Pointers(), x, block, 0};
    TLoopReadRequest readY{ys.Pointers(), y, block, 0};
    if (host->Ask(ELoopTunerRequest::ltrReadAudio, &readX) < 0 ||
        host->Ask(ELoopTunerRequest::ltrReadAudio, &readY) < 0) {
      abort = true;
      break;
    }
    for (int i = 0; i < block; ++i) {
      const double gIn = std::pow(t + i * dt, q);
      const double gOut = std::pow(1.0 - (t + i * dt), q);
      for (int c = 0; c < channels; ++c) {
        float& xv = xs.Channel(c)[i];
        const float yv = ys.Channel(c)[i];
        // At the loop end the fade runs from y to x, so the loop closes on the audio that leads
        // into its start. In the other two modes it runs from x to y.
        xv = mode == ELoopCrossfadeMode::kLoopEnd ? static_cast<float>(yv * gOut + xv * gIn)
                                                  : static_cast<float>(xv * gOut + yv * gIn);
      }
    }
    t += block * dt;
    TLoopWriteRequest write{xs.Pointers(), block};
    if (host->Ask(ELoopTunerRequest::ltrWriteAudio, &write) == 0) {
      abort = true;
      break;
    }
    x += block;
    y += block;
    done += block;
  }
  // Once the output is open, every way out of the loop comes through here; 0 tells the host that
  // the writing did not succeed.
  if (host->HostRequest(ELoopTunerRequest::ltrCloseOutput, abort ? 0 : 1) == 0)
    abort = true;
  return !abort;
}

bool TLoopProcessContext::LoadLoop()
{
  if (abort)
    return false;
  Mode(ELoopProgressMode::kUncounted);
  // bufferB is allocated along with bufferA because MixSlices needs a second loop of the same
  // length.
  if (loopLength <= 0 || !AllocChannelBuffers(bufferA, channels, loopLength) ||
      !AllocChannelBuffers(bufferB, channels, loopLength)) {
    abort = true;
    return false;
  }
  TLoopReadRequest read{bufferA.Pointers(), loopStart, loopLength, 0};
  if (host->Ask(ELoopTunerRequest::ltrReadAudio, &read) < 0) {
    abort = true;
    return false;
  }
  // Measured before any processing; StoreLoop brings each channel back to this level.
  for (int c = 0; c < channels; ++c)
    energyBefore[static_cast<size_t>(c)] = Energy(bufferA.Channel(c), loopLength);
  return true;
}

float TLoopProcessContext::SplitScore(int p, int w) const
{
  // Sums the differences between the loop's first w frames and those from p on, so lower is
  // better. Two channels are combined by their geometric mean: 4 and 9 give 6. Further channels
  // are not scored. The caller must see to it that p + w stays within the loop.
  float s[2] = {0.0f, 0.0f};
  const int scored = std::min(channels, 2);
  for (int c = 0; c < scored; ++c) {
    const float* a = bufferA.Channel(c);
    for (int k = 0; k < w; ++k)
      s[c] += std::fabs(a[k] - a[p + k]);
  }
  return scored == 2 ? std::sqrt(s[0] * s[1]) : s[0];
}

int TLoopProcessContext::FindSliceSplits(int requested)
{
  // The splits are searched once after each Init; a further call answers 0.
  if (abort || splitsComputed || bufferA.IsEmpty())
    return 0;
  splitsComputed = true;
  const int length = loopLength;
  // The window is 20 ms, 882 frames at 44100 Hz, or half the loop when the loop is shorter than
  // two windows. A slice is not made shorter than the window unless the minimum of two slices asks
  // for it: a loop of 44100 frames has room for 50.
  int w = sampleRate / 50;
  if (length < 2 * w)
    w = length < 2 ? 1 : length / 2;
  int count = std::min(requested, length / std::max(w, 1));
  count = std::clamp(count, 2, kMaxSplits);
  sliceLength = std::max(length / count, 1);
  splits[0] = 0;
  Reset(count);
  Mode(ELoopProgressMode::kCounted);

  auto consider = [&](int candidate, float& best, int i) {
    // A candidate whose window would run past the loop's last frame is not
    // compared: the loop buffer ends there.
    if (candidate < 0 || candidate + w > length)
      return;
    const float score = SplitScore(candidate, w);
    if (best > score) {
      best = score;
      splits[static_cast<size_t>(i)] = candidate;
    }
  };
  for (int i = 1; i < count; ++i) {
    if (!Step(i))
      break;
    // A window under four frames is too short to search with: a loop of 7 frames gives 3 and
    // aborts.
    if (w / 2 < 2) {
      abort = true;
      break;
    }
    const int base = i * sliceLength;
    splits[static_cast<size_t>(i)] = base;
    // Full-scale samples differ by at most 2, so a score stays within 2 * w and the first
    // candidate compared is taken.
    float best = static_cast<float>(w) * 100.0f;
    for (int d = -w / 2; d < w / 2; d += 4)
      consider(base + d, best, i);
    const int r = std::max(splits[static_cast<size_t>(i)] - base - 4, 0);
    best = static_cast<float>(w) * 100.0f;
    for (int k = 0; k < 8; ++k)
      consider(base + r + k, best, i);
  }
  return abort ? 0 : count;
}

bool TLoopProcessContext::MixSlices(int sliceCount)
{
  if (abort || bufferA.IsEmpty())
    return false;
  bufferB.Zero();
  Reset(sliceCount);
  Mode(ELoopProgressMode::kCounted);
  const int length = loopLength;
  for (int i = 1; i < sliceCount; ++i) {
    if (!Step(i))
      return false;
    const int s = splits[static_cast<size_t>(i)];
    for (int c = 0; c < channels; ++c) {
      const float* a = bufferA.Channel(c);
      float* b = bufferB.Channel(c);
      // Adds the loop rotated by s, so that its first frame lands on the split, where the audio
      // resembles it. The wrap keeps the result a loop: with 10 frames and s at 6, frame 7 lands
      // on 3. The sum goes to bufferB because adding in place would feed copies that are already
      // shifted into the next ones.
      for (int k = 0; k < length; ++k)
        b[(k + s) % length] += a[k];
    }
  }
  // The unshifted loop counts as slice 0. The sum may be much louder than the original, which
  // StoreLoop evens out.
  for (int c = 0; c < channels; ++c) {
    float* a = bufferA.Channel(c);
    const float* b = bufferB.Channel(c);
    for (int k = 0; k < length; ++k)
      a[k] += b[k];
  }
  return true;
}

bool TLoopProcessContext::SmoothChorus(int timbre, int chorusing, bool warmth, bool stereoExpansion)
{
  if (abort || bufferA.IsEmpty())
    return false;
  Mode(ELoopProgressMode::kUncounted);
  const int length = loopLength;
  // The cycle is stretched to a power of two for the transform and brought back to the loop's
  // length afterwards.
  const int size = PowerOfTwoAtLeast(length);
  const int half = size / 2;
  // Both controls act on a curve: timbre 50 gives 0.25 and timbre 100 gives 0, while chorusing 50
  // gives a gain of 0.125.
  const double t2 = std::pow((100.0 - timbre) / 100.0, 2.0);
  const double c = chorusing / 100.0;
  const float gain = static_cast<float>(c * c * c);
  // The stretched cycle still spans exactly one loop, so bin k is k cycles per loop whatever the
  // transform size: 22050 frames at 44100 Hz make 2 Hz a bin.
  const double binHz = static_cast<double>(sampleRate) / length;

  std::vector<float> cycle(static_cast<size_t>(size));
  TChorusPhaseTables tables;
  for (int channel = 0; channel < channels; ++channel) {
    // Without stereo expansion the channels share the first one's tables; with it each channel
    // gets its own.
    if (channel == 0 || stereoExpansion)
      tables = MakeChorusPhaseTables(half, channel == 1 && stereoExpansion);
    float* loop = bufferA.Channel(channel);
    VectorApplyBlackmanHarris(loop, length);
    ResampleLoopCycle(loop, length, cycle.data(), size);
    fftr(cycle.data(), size);

    int lowest = -1;
    const int firstSpacing = static_cast<int>(20.0 / binHz);
    const std::vector<TSpectralPeak> first = PickSpectralPeaks(cycle.data(), size, firstSpacing, &lowest);
    // The first search spaces peaks by 20 Hz to find the lowest one. Half of that peak's bin then
    // spaces the second search, or 1 when no peak was found.
    const int secondSpacing = lowest >= 0 ? first[static_cast<size_t>(lowest)].bin / 2 : 1;
    const std::vector<TSpectralPeak> peaks = PickSpectralPeaks(cycle.data(), size, secondSpacing, nullptr);
    const double fundamental = FindFundamentalBin(peaks, binHz);
    const std::vector<uint8_t> mask = ProtectHarmonics(peaks, fundamental, half, t2, warmth);
    ResynthesizeSpectrum(cycle.data(), size, tables, mask, gain);

    ifftr(cycle.data(), size);
    ResampleLoopCycle(cycle.data(), size, loop, length);
  }
  return true;
}

bool TLoopProcessContext::StoreLoop()
{
  Mode(ELoopProgressMode::kUncounted);
  if (!abort && !bufferA.IsEmpty()) {
    for (int c = 0; c < channels; ++c) {
      float* a = bufferA.Channel(c);
      const double after = Energy(a, loopLength);
      energyAfter[static_cast<size_t>(c)] = after;
      float peak = 0.0f;
      for (int k = 0; k < loopLength; ++k)
        peak = std::max(peak, std::fabs(a[k]));
      // A silent channel has no gain to compute: the division below would be by zero.
      if (after == 0.0)
        continue;
      // Each channel gets back the energy it had, without passing full scale.
      double gain = std::sqrt(energyBefore[static_cast<size_t>(c)] / after);
      // A gain of 2 with a peak of 0.8 would reach 1.6, so it is lowered to 1.25.
      if (gain * peak > 1.0)
        gain = 1.0 / peak;
      for (int k = 0; k < loopLength; ++k)
        a[k] = static_cast<float>(a[k] * gain);
    }
    TLoopOutputRequest output{loopStart, loopEnd, loopLength};
    if (host->Ask(ELoopTunerRequest::ltrOpenOutput, &output) == 0) {
      abort = true;
    } else {
      TLoopWriteRequest write{bufferA.Pointers(), loopLength};
      if (host->Ask(ELoopTunerRequest::ltrWriteAudio, &write) == 0)
        abort = true;
      if (host->HostRequest(ELoopTunerRequest::ltrCloseOutput, abort ? 0 : 1) == 0)
        abort = true;
    }
  }
  // The buffers are released after an abort as well, so another run has to begin with LoadLoop.
  FreeChannelBuffers(bufferB);
  FreeChannelBuffers(bufferA);
  return !abort;
}
