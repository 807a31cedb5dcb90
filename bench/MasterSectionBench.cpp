// Two minutes of stereo 96 kHz played at the simulated device's free pace,
// in device blocks of 64 and of 512 frames: through the master section
// empty, with three and with six built-in plug-ins (every effect slot and
// the final slot; the section has no room for more), over the anchor of the
// playback engine's own loop, which the master section replaces, timed in
// turn in the same run. Prints each as a fraction of real time (time per
// second of audio) and the empty section's overhead over the loop (the aim:
// under 1.05), both as the run's length and as the processor time of the
// thread that produces the playback (which a busy machine or the device's
// pace disturbs less), with how often that thread slept for the device in a
// run, and as that thread's work: its processor time less the time it spent
// waiting for a free device buffer; the full section should stay under 0.05
// of real time. The full section is also set against the loop followed by
// its six processors run plainly over the same signal: what the section
// itself adds to them.
//
// At the free pace every thread of the bench runs on one processor (the
// last it may use). On two, where the scheduler put the device's thread
// decided the run: beside the producer, the device plays only while the
// producer waits, so the producer stays ahead of it and waits once a device
// buffer; on a processor of its own the device outruns the producer, counts
// its buffers late and drops every one that follows, so that the producer
// never waits again, its buffers contended for by a device that spins. Its
// work differed between the two by more than the section costs, and a run
// could change from one to the other midway. On one processor every run is
// of the first kind, the one real playback is of.
//
// Then the first sound: a short file at 44.1, 48 and 96 kHz played on a
// device that follows the file's rate at real pace, the time from the play
// request to the first frame that is not silent, through the empty master
// section over the engine's own loop (the aim: no later than the loop).

#include "bench/BenchPlaybackDevice.h"
#include "bench/RatioSpread.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "engine/devices/tests/TStreamerProbe.h"
#include "engine/master/MasterSectionPlayback.h"
#include "engine/master/MasterSectionSlots.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAbstractAudioQueueElement.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

bool CreateMasterSection();
void ShutdownMasterSection();

namespace {

constexpr int kRate = 96000;
// Two minutes; five seconds in a smoke run.
const frame_t kFrames = frame_t(IsSmokeRun() ? 5 : 2 * 60) * kRate;

class TBenchDocument : public TTestAudioObject
{
public:
  TBenchDocument(TDocFactory* factory, frame_t length, int rate = kRate)
      : TTestAudioObject(factory, length, TSamplePattern(0x40111, 2, false, rate))
  {
  }
  void DoAfterStopCommand(frame_t reference, frame_t stop, bool wasPlaying, bool fromStopMessage,
                          bool endReached, bool returnToStart) override
  {
    ++m_stops;
    TTestAudioObject::DoAfterStopCommand(reference, stop, wasPlaying, fromStopMessage, endReached,
                                         returnToStart);
  }
  int m_stops = 0;
};

QByteArray KeyOf(TAudioEngine& engine, const QString& name)
{
  for (const TPluginInfo& entry : engine.GetRegistry().GetEntries())
    if (entry.Ref.GetName() == name)
      return entry.Ref.GetKey();
  return {};
}

void Pump()
{
  QCoreApplication::processEvents();
  TMainThreadVitalMessageManager::ExecutePendingMessages();
}

// The section's six processors without it: the same elements, made by the
// engine's factories with their first settings and opened at 96 kHz stereo,
// each called in turn on the blocks of the same signal in a plain loop (no
// queue, no meters, no playback stream).
class TPlainProcessors
{
public:
  TPlainProcessors(TAudioEngine& engine, const std::vector<QString>& names)
      : m_block(kRate, kBlockFrames, 2, TAudioBlockBuffer::kInPlace)
  {
    for (const QString& name : names)
      for (const TPluginInfo& entry : engine.GetRegistry().GetEntries())
        if (entry.Ref.GetName() == name && entry.CreateElement) {
          TPlugin* handle = entry.CreateElement(&TPlainProcessors::Host, this, nullptr);
          qint32 rate = kRate, channels = 2, reserved = 0, flags = 0;
          if (!handle || !handle->element ||
              handle->element->OnInsertElement(rate, channels, reserved, flags) != 0 ||
              handle->element->OnStartProcessing(nullptr, 0) != 0) {
            std::printf("could not run %s plainly\n", qPrintable(name));
            continue;
          }
          m_elements.push_back(handle);
          break;
        }
  }
  ~TPlainProcessors()
  {
    for (TPlugin* handle : m_elements) {
      handle->Dispatch(kOpRemove);
      handle->Dispatch(kOpClose);
    }
  }
  bool IsComplete(size_t count) const { return m_elements.size() == count; }

  // The signal the playback reads, through every processor.
  void Run(frame_t frames)
  {
    for (frame_t at = 0; at < frames; at += kBlockFrames) {
      const int count = int(std::min<frame_t>(kBlockFrames, frames - at));
      // The block was made for kBlockFrames, so every length fits.
      (void)m_block.SetLength(count);
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < count; ++i)
          m_block.Work()[c][i] = float((c + 1) * 100000 + at + i);
      for (TPlugin* handle : m_elements)
        handle->element->Process(m_block, 0);
    }
  }

private:
  static constexpr int kBlockFrames = 2048;
  static qint64 Host(void*, TPlugin*, int request, void*, int, void*)
  {
    return request == kHostGetQueueKind ? kQueueKindMaster : 0;
  }

  TAudioBlockBuffer m_block;
  std::vector<TPlugin*> m_elements;
};

// Every thread of the bench on one processor, the last of those it may
// use, for as long as it lives; threads made meanwhile inherit it. Then
// back to what each thread could use before.
class TOneProcessor
{
public:
  TOneProcessor()
  {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
      return;
    int last = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &allowed))
        last = cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(last, &one);
    for (const QString& task : Tasks()) {
      cpu_set_t before;
      const pid_t id = task.toInt();
      if (sched_getaffinity(id, sizeof before, &before) == 0 && sched_setaffinity(id, sizeof one, &one) == 0)
        m_before.push_back({id, before});
    }
  }
  ~TOneProcessor()
  {
    // A thread that ended meanwhile is no longer there to move.
    for (const auto& [id, before] : m_before)
      (void)sched_setaffinity(id, sizeof before, &before);
  }
  TOneProcessor(const TOneProcessor&) = delete;
  TOneProcessor& operator=(const TOneProcessor&) = delete;

  static QStringList Tasks()
  {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  }

private:
  std::vector<std::pair<pid_t, cpu_set_t>> m_before;
};

// The processor time so far of the threads that produce the playback: the
// master section's queue and the engine's own loop (only the one that
// plays moves). Unlike the run's length it leaves out the waits for the
// device and for a processor on a busy machine, so it shows what each road
// itself costs. The times the threads went to sleep of their own accord
// show that the producer ran ahead of the device: it sleeps for every
// device buffer it hands over.
struct TProducerUse
{
  double seconds = 0;
  double sleeps = 0;
  // The processor time less its waits for the device: the blocks' own work.
  double workSeconds = 0;
};

TProducerUse ProducerUse()
{
  TProducerUse use;
  for (const QString& task : TOneProcessor::Tasks()) {
    const QString folder = QStringLiteral("/proc/self/task/") + task;
    QFile comm(folder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
      continue;
    const QByteArray name = comm.readAll();
    if (!name.startsWith("Playback Audio") && !name.startsWith("Playback Loop"))
      continue;
    QFile schedstat(folder + QStringLiteral("/schedstat"));
    if (schedstat.open(QIODevice::ReadOnly))
      use.seconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    QFile status(folder + QStringLiteral("/status"));
    if (status.open(QIODevice::ReadOnly))
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
          use.sleeps += line.mid(24).trimmed().toDouble();
  }
  use.workSeconds = use.seconds - TTimedWaitPlaybackDevice::WaitSeconds();
  return use;
}

// Plays the whole document, through the master section or the engine's own
// loop, and returns once it stopped by itself.
void PlayToTheEnd(TBenchDocument& document, TRampSource& source, bool throughMaster)
{
  TPlaybackRequest request = RampRequest(document, source);
  request.queueRoad = throughMaster;
  const int stops = document.m_stops;
  if (!StartPlayback(request))
    qFatal("the playback did not start");
  while (document.m_stops == stops) {
    Pump();
    QThread::msleep(1);
  }
}

// The runs of both roads taken pair by pair, the warm-up left out.
TPairedTimes PairedAfterWarmUp(const std::vector<double>& ours, const std::vector<double>& anchor)
{
  // A smoke run's one run is all it has.
  const size_t skipped = IsSmokeRun() ? 0 : 1;
  std::vector<double> o(ours.begin() + std::min(skipped, ours.size()), ours.end());
  std::vector<double> a(anchor.begin() + std::min(skipped, anchor.size()), anchor.end());
  std::vector<double> ratios;
  for (size_t i = 0; i < o.size() && i < a.size(); ++i)
    ratios.push_back(a[i] > 0 ? o[i] / a[i] : 0);
  return {SpreadOf(o), SpreadOf(a), SpreadOf(ratios)};
}

// The time from the play request to the first sound, through the master
// section or the engine's own loop, for a short file at each rate.
void PrintFirstSound()
{
  std::printf("first sound, stereo, device blocks of 256 frames at real pace\n");
  PrintRatioHeader("own loop");
  for (const int rate : {44100, 48000, 96000}) {
    TPlaybackDevice streaming;
    TStreamerProbe probe({.engine = &streaming, .tapFrames = rate});
    TBenchPlaybackDevice rig(probe, "sim:out?block=256");
    if (!rig.IsReady() || !CreateMasterSection()) {
      std::printf("no device or no master section\n");
      return;
    }
    TTestAudioFactory factory;
    const frame_t length = rate / 5;
    TRampSource source(length, 2);
    TBenchDocument document(&factory, length, rate);
    const auto firstSound = [&](bool throughMaster) {
      probe.TapOutputs();
      PlayToTheEnd(document, source, throughMaster);
      probe.StopTap();
      const std::vector<float> played = probe.TappedPort(0);
      const auto sound = std::find_if(played.begin(), played.end(), [](float s) { return s != 0.0f; });
      return double(sound - played.begin()) / rate;
    };
    firstSound(true);
    firstSound(false);
    std::vector<double> ours, anchor, ratios;
    for (int i = 0; i < BenchRuns(); ++i) {
      anchor.push_back(firstSound(false));
      ours.push_back(firstSound(true));
      ratios.push_back(anchor.back() > 0 ? ours.back() / anchor.back() : 0);
    }
    PrintRatioRow(std::to_string(rate) + " Hz: section / loop",
                  {SpreadOf(ours), SpreadOf(anchor), SpreadOf(ratios)}, 1.0);
    ShutdownMasterSection();
  }
}

} // namespace

// Arguments, for a profile of one case: the block size and the number of
// plug-ins (both cases by default), then "runs" to print every run's
// producer time, work and sleeps; any argument leaves out the first sound.
int main(int argc, char** argv)
{
  const int onlyBlock = argc > 1 ? std::atoi(argv[1]) : 0;
  const int onlyCount = argc > 2 ? std::atoi(argv[2]) : -1;
  const bool printEachRun = argc > 3 && std::string(argv[3]) == "runs";
  TDeviceTestApplication application;
  TAudioEngine engine;
  SetAudioEngine(&engine);
  InstallMasterSectionAnswers();
  engine.Start();
  std::printf("stereo %d Hz, %.0f s per run\n", kRate, double(kFrames) / kRate);
  for (const int block : {64, 512}) {
    if (onlyBlock != 0 && block != onlyBlock)
      continue;
    TPlaybackDevice streaming;
    TStreamerProbe probe({.engine = &streaming});
    const QByteArray id = "sim:out?rate=96000&block=" + QByteArray::number(block) + "&pace=free";
    TBenchPlaybackDevice rig(probe, id);
    if (!rig.IsReady() || !CreateMasterSection()) {
      std::printf("no device or no master section\n");
      return 1;
    }
    const TOneProcessor oneProcessor;
    TMasterSection& master = *TMasterSection::Global();
    TTestAudioFactory factory;
    TRampSource source(kFrames, 2);
    TBenchDocument document(&factory, kFrames);
    // Each run's producer time and sleeps go to the road's lists, the
    // warm-up's too. The third road is the section with the delayed peak
    // meter of its level element switched off: the only work the empty
    // section adds to the loop, measured apart.
    enum ERoad
    {
      kSection,
      kLoop,
      kSectionWithoutMeter
    };
    struct TRoadRuns
    {
      std::vector<double> seconds, sleeps, work;
    };
    TRoadRuns runs[3];
    TPlugin* const level = master.MasterLevel();
    const auto switchMeter = [level](bool on) {
      level->Dispatch(on ? kOpOutputPeaksOn : kOpOutputPeaksOff);
      level->Dispatch(on ? kOpOutputOversOn : kOpOutputOversOff);
    };
    const auto play = [&](ERoad road) {
      return [&, road] {
        if (road == kSectionWithoutMeter)
          switchMeter(false);
        const TProducerUse before = ProducerUse();
        PlayToTheEnd(document, source, road != kLoop);
        const TProducerUse after = ProducerUse();
        if (road == kSectionWithoutMeter)
          switchMeter(true);
        runs[road].seconds.push_back(after.seconds - before.seconds);
        runs[road].sleeps.push_back(after.sleeps - before.sleeps);
        runs[road].work.push_back(after.workSeconds - before.workSeconds);
        if (printEachRun)
          std::printf("  run: %s time %.2f ms work %.2f ms sleeps %.0f\n",
                      road == kLoop      ? "loop"
                      : road == kSection ? "section"
                                         : "section without meter",
                      1e3 * (after.seconds - before.seconds), 1e3 * (after.workSeconds - before.workSeconds),
                      after.sleeps - before.sleeps);
      };
    };
    if (!level)
      return FailSetUp("the master section has no level element");
    const double audioSeconds = double(kFrames) / kRate;
    PrintRatioHeader("own loop");
    const std::vector<std::pair<QString, slotIndex_t>> plugins{
        {"Vivu Dedozi", 0}, {"Leveler", 1}, {"StereoExpander", 2}, {"Vivu Dedozi", 3}, {"Leveler", 4}};
    for (const int count : {0, 3, 6}) {
      if (onlyCount >= 0 && count != onlyCount)
        continue;
      master.Reset();
      for (int i = 0; i < count && i < 5; ++i)
        if (!master.InsertPluginByKey(plugins[size_t(i)].second, KeyOf(engine, plugins[size_t(i)].first)))
          std::printf("could not insert %s\n", qPrintable(plugins[size_t(i)].first));
      if (count == 6)
        master.ExecuteSlotCommand(kFinalSlot, "InternalDither");
      Pump();
      for (TRoadRuns& road : runs)
        road = {};
      const TPairedTimes times = TimePaired(play(kSection), play(kLoop), IsSmokeRun() ? 1 : 5);
      const std::string row = std::to_string(count) + " plug-ins, block " + std::to_string(block);
      PrintRatioRow(row + ": section / loop", times, count == 0 ? 1.05 : 0);
      PrintRatioRow(row + ": producer time", PairedAfterWarmUp(runs[kSection].seconds, runs[kLoop].seconds),
                    0);
      PrintRatioRow(row + ": producer work", PairedAfterWarmUp(runs[kSection].work, runs[kLoop].work),
                    count == 0 ? 1.05 : 0);
      const TPairedTimes sleeps = PairedAfterWarmUp(runs[kSection].sleeps, runs[kLoop].sleeps);
      std::printf("  %-42s section %.0f (%.0f-%.0f), loop %.0f (%.0f-%.0f) sleeps of the producer per run\n",
                  row.c_str(), sleeps.ours.median, sleeps.ours.low, sleeps.ours.high, sleeps.anchor.median,
                  sleeps.anchor.low, sleeps.anchor.high);
      if (count == 0) {
        // The empty section without its meter against the loop, then the
        // meter's own cost: the section with it against the section without.
        for (TRoadRuns& road : runs)
          road = {};
        const int pairs = IsSmokeRun() ? 1 : 5;
        const TPairedTimes bare = TimePaired(play(kSectionWithoutMeter), play(kLoop), pairs);
        PrintRatioRow(row + ", no meter: section / loop", bare, 1.05);
        PrintRatioRow(row + ", no meter: producer work",
                      PairedAfterWarmUp(runs[kSectionWithoutMeter].work, runs[kLoop].work), 1.05);
        runs[kSectionWithoutMeter] = {};
        const TPairedTimes meter = TimePaired(play(kSection), play(kSectionWithoutMeter), pairs);
        PrintRatioRow(row + ": meter, with / without", meter, 0);
        PrintRatioRow(row + ": meter, producer work with / without",
                      PairedAfterWarmUp(runs[kSection].work, runs[kSectionWithoutMeter].work), 0);
      }
      if (count == 6) {
        // What the section adds to its processors: against the loop followed
        // by the same processors run plainly over the same signal.
        TPlainProcessors plain(engine, {"Vivu Dedozi", "Leveler", "StereoExpander", "Vivu Dedozi", "Leveler",
                                        "Dither & NoiseShaping"});
        if (plain.IsComplete(6)) {
          const TPairedTimes added = TimePaired(
              play(kSection),
              [&] {
                PlayToTheEnd(document, source, false);
                plain.Run(kFrames);
              },
              IsSmokeRun() ? 1 : 5);
          PrintRatioRow(row + ": section / loop + plain", added, 0);
        }
      }
      // Six plug-ins in under a twentieth of real time.
      PrintRatioRow(row + ": section / the audio's length", AgainstBudget(times.ours, audioSeconds),
                    count == 6 ? 0.05 : 0);
    }
    master.Reset();
    Pump();
    ShutdownMasterSection();
  }
  if (argc == 1)
    PrintFirstSound();
  engine.KillAllQueues();
  engine.WaitForEnd();
  RemoveMasterSectionAnswers();
  SetAudioEngine(nullptr);
  return BenchExitStatus();
}
