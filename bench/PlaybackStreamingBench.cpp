// Ten minutes of stereo 44.1 kHz played through the play ranges of a sample
// collector, the playback stream and the streaming engine to the simulated
// output device at its free pace, over the anchor of reading the same
// frames from the source in device-sized blocks (the least playback does),
// timed in turn. Also the play against the audio's length (the aim: 0.05,
// 20 times real time) and the mean cost of a device buffer in the streaming
// engine's callback against the buffer's length (the aim: 0.05).

#include "bench/BenchPlaybackDevice.h"
#include "bench/RatioSpread.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/devices/tests/TStreamerProbe.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 512;
// Ten minutes; ten seconds in a smoke run.
const frame_t kFrames = frame_t(IsSmokeRun() ? 10 : 10 * 60) * kRate;

} // namespace

int main()
{
  TDeviceTestApplication application;
  // The streaming engine behind a clock: what each device buffer costs in it.
  TPlaybackDevice streaming;
  TStreamerProbe timed({.engine = &streaming});
  TBenchPlaybackDevice rig(timed, "sim:out?block=512&pace=free");
  if (!rig.IsReady())
    return FailSetUp("no device");
  TTestAudioFactory factory;
  TRampSource source(kFrames, 2);
  TStopRecordingDocument document(&factory, kFrames, 2);
  TPlaybackRequest request;
  request.document = &document;
  request.agent = std::make_unique<TRampAgent>(source);
  request.channelMask = 3;
  request.playFrom = request.reference = 0;

  bool endReached = true;
  const auto play = [&] {
    TPlaybackRequest request;
    request.document = &document;
    request.agent = std::make_unique<TRampAgent>(source);
    request.channelMask = 3;
    request.playFrom = request.reference = 0;
    document.m_stops.clear();
    timed.StartTiming();
    if (!StartPlayback(request))
      qFatal("the playback did not start");
    while (document.m_stops.empty()) {
      TMainThreadVitalMessageManager::ExecutePendingMessages();
      QThread::msleep(1);
    }
    endReached = endReached && document.m_stops[0].endReached;
  };
  std::vector<float> left(kBlockFrames), right(kBlockFrames);
  const auto readSource = [&] {
    std::unique_ptr<TReadAgent> reader = source.CreateSampleReader(TChannelSet(2, 0), TFileAccessOptions());
    float* buffers[] = {left.data(), right.data()};
    for (frame_t at = 0; at < kFrames; at += kBlockFrames)
      source.ReadSamples(*reader, buffers, 0, at, int(std::min<frame_t>(kBlockFrames, kFrames - at)), {}, {},
                         0);
  };
  const TPairedTimes times = TimePaired(play, readSource);
  if (!endReached)
    FailRun("a play ended before the end of the file");
  const qint64 buffers = timed.TimedBuffers();
  const double meanCost = buffers ? double(timed.TimedNanoseconds()) / double(buffers) / 1e9 : 0.0;
  const double blockDuration = double(kBlockFrames) / kRate;
  // The free pace also runs silent buffers while playback catches up; all
  // of the callback's time charged to the buffers that carried audio is the
  // bound from above.
  const double played = double(kFrames) / kBlockFrames;
  const double chargedCost = double(timed.TimedNanoseconds()) / played / 1e9;

  std::printf("%lld frames of stereo 44.1 kHz played; the device callback's figures are those of the last "
              "run (%lld buffers)\n",
              (long long)kFrames, (long long)buffers);
  PrintRatioHeader("anchor");
  PrintRatioRow("play / source read", times);
  // 20 times real time or faster.
  PrintRatioRow("play / the audio's length", AgainstBudget(times.ours, double(kFrames) / kRate), 0.05);
  PrintRatioRow("callback, mean per buffer / buffer length",
                AgainstBudget({meanCost, meanCost, meanCost}, blockDuration), 0.05);
  PrintRatioRow("callback per audio buffer / buffer length",
                AgainstBudget({chargedCost, chargedCost, chargedCost}, blockDuration), 0.05);
  return BenchExitStatus();
}
