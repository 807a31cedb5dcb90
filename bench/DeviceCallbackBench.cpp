// A minute of stereo 96 kHz played through the playback engine and the
// streaming engine to the simulated output device at real-time pace in
// blocks of 64 frames, while the main thread holds the document's data lock
// in bursts of 50 ms and polls the play position between them as the
// transport's timer does. Prints the blocks that came late (the callback
// took longer than the block's period) or played silence amid the audio
// (the aim: 0 of each), and the callback's time per block, median and worst,
// against the block's period.

#include "bench/BenchPlaybackDevice.h"
#include "bench/RatioSpread.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/devices/tests/TStreamerProbe.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QMutexLocker>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kBlockFrames = 64;
const int kSeconds = IsSmokeRun() ? 2 : 60;
const frame_t kFrames = frame_t(kSeconds) * kRate;
constexpr int kBurstMs = 50;

// A ramp document at the device's rate.
class TRampDocument96 : public TStopRecordingDocument
{
public:
  TRampDocument96(TDocFactory* factory, frame_t length) : TStopRecordingDocument(factory, length, 2)
  {
    SetSampleRate(kRate);
  }
};

} // namespace

int main()
{
  TDeviceTestApplication application;
  const size_t capacity = size_t(kFrames / kBlockFrames) * 2;
  // The streaming engine behind a clock: each device buffer's time in it
  // and whether its outputs came out silent.
  TPlaybackDevice streaming;
  TStreamerProbe timed({.engine = &streaming, .timedBuffers = capacity});
  TBenchPlaybackDevice rig(timed, "sim:out?block=64&rate=96000&pace=real");
  if (!rig.IsReady())
    return FailSetUp("no device");
  TTestAudioFactory factory;
  TRampSource source(kFrames, 2);
  TRampDocument96 document(&factory, kFrames);
  TPlaybackRequest request;
  request.document = &document;
  request.agent = std::make_unique<TRampAgent>(source);
  request.channelMask = 3;
  request.playFrom = request.reference = 0;
  request.pattern = document;

  timed.StartTiming();
  if (!StartPlayback(request))
    qFatal("the playback did not start");
  using Clock = std::chrono::steady_clock;
  const auto limit = Clock::now() + std::chrono::seconds(kSeconds + 30);
  qint64 polls = 0;
  int bursts = 0;
  while (document.m_stops.empty() && Clock::now() < limit) {
    {
      QMutexLocker lock(document.GetMutex());
      QThread::msleep(kBurstMs);
      ++bursts;
    }
    const auto until = Clock::now() + std::chrono::milliseconds(kBurstMs);
    while (Clock::now() < until) {
      if (const std::shared_ptr<TPlaybackEngine> engine = GetPlaybackEngine())
        // Only the reading competes with the callback here; its value is not looked at.
        (void)engine->GetPosition();
      ++polls;
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(1);
    }
  }
  timed.StopTiming();
  const bool endReached = !document.m_stops.empty() && document.m_stops[0].endReached;

  // The audio runs from the first block that carried any to the last; a
  // silent block between them is one the listener heard as a drop.
  const size_t n = timed.KeptTimes();
  size_t first = n, last = 0;
  for (size_t i = 0; i < n; ++i)
    if (!timed.Time(i).silent) {
      first = std::min(first, i);
      last = i;
    }
  const double period = double(kBlockFrames) / kRate;
  std::vector<double> seconds, ratios;
  qint64 silentBlocks = 0, lateBlocks = 0, lateOnProcessor = 0;
  double worstCpu = 0;
  for (size_t i = first; i <= last && i < n; ++i) {
    const TStreamerProbe::TBufferTime& time = timed.Time(i);
    seconds.push_back(time.seconds);
    ratios.push_back(time.seconds / period);
    silentBlocks += time.silent ? 1 : 0;
    lateBlocks += time.seconds > period ? 1 : 0;
    lateOnProcessor += time.cpuSeconds > period ? 1 : 0;
    worstCpu = std::max(worstCpu, time.cpuSeconds);
  }
  TPairedTimes times;
  times.ours = SpreadOf(seconds);
  times.anchor = {period, period, period};
  times.ratio = SpreadOf(ratios);

  PrintRatioHeader("period");
  PrintRatioRow("callback per 64-frame block / its period", times, 0.05);
  std::printf("worst block: %s = %.3f of its period\n", TimeText(times.ours.high).c_str(), times.ratio.high);
  PrintCountRow("late blocks of " + std::to_string(seconds.size()) + " with audio", lateBlocks, 0);
  PrintCountRow("silent blocks amid the audio", silentBlocks, 0);
  std::printf("late by the callback's own processor time: %lld; its worst: %s (the rest of a late block's "
              "time the thread waited for a processor)\n",
              (long long)lateOnProcessor, TimeText(worstCpu).c_str());
  std::printf("expected blocks: %lld; lock bursts of %d ms: %d; position polls: %lld; end reached: %s\n",
              (long long)(kFrames / kBlockFrames), kBurstMs, bursts, (long long)polls,
              endReached ? "yes" : "no");

  return BenchExitStatus();
}
