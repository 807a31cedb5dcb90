// A controller's stream of 10,000 note-ons a second through the fake MIDI
// backend into the remote-control manager, carried out on a main thread that
// runs the program's 10 ms control tick: the latency from a message entering
// the backend to the parameter change (median and 99th percentile), and
// whether every message arrived, in order. The anchor is the least such a
// hand-over costs: the same stream pushed into a locked queue that the same
// tick drains. Aims: no message lost or reordered, and a 99th percentile
// within one tick of the anchor's.

#include "bench/RatioSpread.h"
#include "engine/remote/DeviceMapFile.h"
#include "engine/remote/MidiDeviceEntries.h"
#include "engine/remote/TFakeMidiBackend.h"
#include "engine/remote/TMidiControlDevice.h"
#include "engine/remote/TRemoteControlManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;
constexpr int kProbes = 128;
constexpr auto kTick = std::chrono::milliseconds(10);

// The parameters the stream drives, one per note; bindings of "Global" are
// valid in every context.
const TControllableParameterSeed kProbeSeeds[] = {
    {"Global", "BenchProbe", kProbes, "Bench", "Probe", ETargetKind::kParameter,
     EControlRequirement::kTrigger, 0},
    {},
};

struct TArrival
{
  int index;
  TClock::time_point at;
};

class TRecordingOwner : public IControllableParameterProxy
{
public:
  void AbsoluteChange(TControllableParameter& parameter, double) override
  {
    arrivals.push_back({parameter.Index(), TClock::now()});
  }
  std::vector<TArrival> arrivals;
};

struct TStreamResult
{
  double medianMs = 0;
  double p99Ms = 0;
  bool complete = false;
};

// Sends `count` messages at 10 kHz from a thread of their own, while this
// thread runs the tick until all arrived or the time is up.
template <class Send, class Drain>
TStreamResult Stream(int count, Send send, Drain drain, std::vector<TArrival>& arrivals)
{
  std::vector<TClock::time_point> sentAt(static_cast<size_t>(count));
  arrivals.clear();
  arrivals.reserve(size_t(count));
  std::thread producer([&] {
    const auto start = TClock::now();
    for (int k = 0; k < count; ++k) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(100 * k));
      sentAt[size_t(k)] = TClock::now();
      send(k);
    }
  });
  const auto deadline = TClock::now() + std::chrono::milliseconds(count / 10 + 2000);
  while (int(arrivals.size()) < count && TClock::now() < deadline) {
    std::this_thread::sleep_for(kTick);
    drain();
  }
  producer.join();
  drain();
  TStreamResult result;
  result.complete = int(arrivals.size()) == count;
  for (int k = 0; k < int(arrivals.size()) && result.complete; ++k)
    result.complete = arrivals[size_t(k)].index == k % kProbes;
  if (!result.complete)
    return result;
  std::vector<double> latencies;
  for (int k = 0; k < count; ++k)
    latencies.push_back(
        std::chrono::duration<double, std::milli>(arrivals[size_t(k)].at - sentAt[size_t(k)]).count());
  std::sort(latencies.begin(), latencies.end());
  result.medianMs = latencies[latencies.size() / 2];
  result.p99Ms = latencies[latencies.size() * 99 / 100];
  return result;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  auto backend = std::make_unique<TFakeMidiBackend>(QStringList{"Bench In"}, QStringList{});
  TFakeMidiBackend* fake = backend.get();
  TMidiPorts ports(std::move(backend));
  TRemoteControlManager manager(ports);
  manager.RegisterControllableParameters(kProbeSeeds);
  TRecordingOwner owner;
  for (const auto& parameter : manager.Parameters())
    parameter->SetOwner(&owner);

  TMidiDeviceEntry entry = TMidiDeviceEntry::Default(1);
  entry.key = "bench";
  entry.inputPort = "Bench In";
  TMidiControlDevice* device = manager.AddDevice(entry, true, false);
  if (!device)
    return FailSetUp("the fake port does not open");
  QVector<TMidiControlGerm> controls;
  for (int note = 0; note < kProbes; ++note) {
    TMidiControlGerm germ;
    germ.name = "Pad";
    germ.isSender = true;
    germ.midi = {0x90, 0, 0, 0, note, 0, 0, 127, 0};
    germ.parameters = {{"Global", "BenchProbe", note}};
    controls.append(germ);
  }
  device->ApplyMap("bench", controls);
  manager.BindDevice(*device);
  manager.IndexDeviceControls(*device);

  const int count = IsSmokeRun() ? 200 : 20000;
  const TStreamResult ours = Stream(
      count,
      [&](int k) {
        const char packet[3] = {char(0x90), char(k % kProbes), 100};
        fake->Deliver("Bench In", QByteArray(packet, 3));
      },
      [&] { manager.ProcessControlEvents(); }, owner.arrivals);

  std::mutex lock;
  std::deque<int> queue;
  std::vector<TArrival> anchorArrivals;
  const TStreamResult anchor = Stream(
      count,
      [&](int k) {
        std::lock_guard guard(lock);
        queue.push_back(k % kProbes);
      },
      [&] {
        std::lock_guard guard(lock);
        for (; !queue.empty(); queue.pop_front())
          anchorArrivals.push_back({queue.front(), TClock::now()});
      },
      anchorArrivals);

  if (!ours.complete)
    FailRun("messages were lost or reordered on their way to the parameters (" +
            std::to_string(owner.arrivals.size()) + " of " + std::to_string(count) + " arrived)");
  if (!anchor.complete)
    FailRun("the anchor lost messages");
  if (!IsSmokeRun() && ours.complete && anchor.complete) {
    std::printf("%d note-ons at 10 kHz, 10 ms control tick: all arrived in order\n", count);
    std::printf("latency, ms        median   99th pct\n");
    std::printf("remote control   %8.2f %10.2f\n", ours.medianMs, ours.p99Ms);
    std::printf("locked queue     %8.2f %10.2f   (anchor)\n", anchor.medianMs, anchor.p99Ms);
    if (ours.p99Ms > anchor.p99Ms + 10)
      FailRun("the 99th percentile is more than a tick behind the anchor's");
  }
  return BenchExitStatus();
}
