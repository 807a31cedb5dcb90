// Takes of 8 channels of 24-bit 96 kHz recorded from the simulated loopback
// device at real-time pace, in device buffers of 512 frames, into named Wave
// takes, as the record window starts and stops them. Prints the device
// buffers the takes lost (the aim: 0), and over the takes (the median and
// the spread) the processor time of the recorder's thread and the time from
// the stop to the take open as a document, each over an anchor measured
// after every take: sox writing as long a file of the same format, and cp
// of the take (no aim is set for these two).

#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "engine/devices/AudioDeviceThread.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/devices/TPlaybackDevice.h"
#include "engine/devices/TQuiloStreamingEngine.h"
#include "engine/devices/TRecorder.h"
#include "engine/devices/tests/DeviceTestApplication.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 8;
constexpr int kBlockFrames = 512;
// Five takes of twelve seconds: long enough for the ring and the file
// writer to settle, short enough to repeat.
// One take of two seconds in a smoke run.
const int kSeconds = IsSmokeRun() ? 2 : 12;
const int kRuns = IsSmokeRun() ? 1 : 5;
constexpr qint32 k24BitFormat = 0x20605;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor seconds the process's thread of that name has used.
double ThreadCpuSeconds(const QString& name)
{
  const long ticks = sysconf(_SC_CLK_TCK);
  for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm("/proc/self/task/" + task + "/comm");
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name.toLatin1())
      continue;
    QFile stat("/proc/self/task/" + task + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
      return -1;
    // The fields after the name in parentheses; utime and stime are the 14th and 15th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? double(fields[11].toLongLong() + fields[12].toLongLong()) / double(ticks)
                              : -1;
  }
  return -1;
}

// Processor seconds of the finished children (the tools run as anchors).
double ChildrenCpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One take and its anchors.
struct TTakeFigures
{
  qint64 overruns = 0;
  qint64 lostBuffers = 0;
  double recorderCpu = 0;
  double stopToDocument = 0;
  double soxCpu = 0;
  double copySeconds = 0;
};

TTakeFigures RecordTake(const QTemporaryDir& folder, int run)
{
  TTakeFigures figures;
  const QString take = folder.filePath(QStringLiteral("take%1.wav").arg(run));
  const TAudioFileFormatConfig format(TSamplePattern(k24BitFormat, kChannels, true, kRate), false);
  auto recorder = std::make_unique<TRecorder>();
  const qint64 overrunsBefore = ExistingStreamingEngine()->GetRecordOverruns();
  const double cpuBefore = ThreadCpuSeconds("TRecorder");
  if (!recorder->StartRecording(false, 0, take, format, 0xFF, false, false, true)) {
    FailRun("the recording did not start");
    return figures;
  }
  const Clock::time_point started = Clock::now();
  while (SecondsSince(started) < kSeconds) {
    QCoreApplication::processEvents();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    QThread::msleep(5);
  }
  const double recordedSeconds = SecondsSince(started);
  figures.recorderCpu = ThreadCpuSeconds("TRecorder") - cpuBefore;

  // The stop, the take completed under its name, and opened as a document.
  const Clock::time_point stopped = Clock::now();
  std::unique_ptr<IRecordOutput> output = recorder->Stop();
  if (!output || !output->GetTask() || !output->GetTask()->Finish(true, nullptr, false)) {
    FailRun("the take was not finished");
    return figures;
  }
  const qint64 frames = output->GetWrittenFrames();
  output.reset();
  TWaveFactory factory;
  std::unique_ptr<TDocument> document(
      factory.CreateFromFile(TFileName(take), nullptr, 0, false, nullptr).ValueOr(nullptr));
  figures.stopToDocument = SecondsSince(stopped);
  figures.overruns = ExistingStreamingEngine()->GetRecordOverruns() - overrunsBefore;
  document.reset();
  recorder.reset();
  const qint64 expected = qint64(recordedSeconds * kRate);
  figures.lostBuffers = std::max<qint64>(0, expected - frames - 4 * kBlockFrames) / kBlockFrames;

  // The anchors: sox writing as long a take in the same format, and cp of the take.
  const QString soxFile = folder.filePath("sox.wav");
  const double childrenBefore = ChildrenCpuSeconds();
  const bool soxRan = RunTool({"sox", "-n", "-r", "96000", "-c", "8", "-b", "24", soxFile.toStdString(),
                               "synth", std::to_string(kSeconds), "sine", "440"});
  figures.soxCpu = ChildrenCpuSeconds() - childrenBefore;
  const Clock::time_point copyStart = Clock::now();
  const bool copied = RunTool({"cp", take.toStdString(), folder.filePath("copy.wav").toStdString()});
  figures.copySeconds = SecondsSince(copyStart);
  QFile::remove(take);
  if (!soxRan || !copied)
    FailRun(soxRan ? "cp of the take failed" : "sox failed");
  return figures;
}

} // namespace

int main()
{
  TDeviceTestApplication application;
  InstallAudioFormats();
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  TPlaybackDevice device;
  StartAudioDeviceThread(&device, &device);
  if (!EnsureAudioDevice())
    return FailSetUp("no device");
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  config.m_outputDeviceId = "sim:loop?block=512&ch=8&rate=96000";
  config.m_outputDeviceName = QString::fromLatin1(config.m_outputDeviceId);
  config.m_inputDeviceId = config.m_outputDeviceId;
  config.m_outputPorts = {{0, 1}};
  config.m_inputPorts = {0, 1, 2, 3, 4, 5, 6, 7};
  ApplyAudioStreamingConfig(&config);

  QTemporaryDir folder;
  std::vector<double> cpu, soxCpu, cpuRatios, stop, copy, stopRatios;
  qint64 overruns = 0, lost = 0;
  for (int run = 0; run < kRuns; ++run) {
    const TTakeFigures take = RecordTake(folder, run);
    overruns += take.overruns;
    lost += take.lostBuffers;
    cpu.push_back(take.recorderCpu);
    soxCpu.push_back(take.soxCpu);
    cpuRatios.push_back(take.soxCpu > 0 ? take.recorderCpu / take.soxCpu : 0);
    stop.push_back(take.stopToDocument);
    copy.push_back(take.copySeconds);
    stopRatios.push_back(take.copySeconds > 0 ? take.stopToDocument / take.copySeconds : 0);
  }
  std::printf("%d takes of %d s of 8 channels, 24-bit, 96 kHz from the simulated loopback device\n", kRuns,
              kSeconds);
  PrintRatioHeader("anchor");
  PrintCountRow("device buffers dropped by the record ring", overruns, 0);
  PrintCountRow("device buffers missing from the takes", lost, 0);
  PrintRatioRow("recorder thread processor time / sox writing",
                {SpreadOf(cpu), SpreadOf(soxCpu), SpreadOf(cpuRatios)});
  PrintRatioRow("stop to the take open / cp of the take",
                {SpreadOf(stop), SpreadOf(copy), SpreadOf(stopRatios)});

  StopAudioDeviceThread();
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  EndAudioStreamingSettings();
  return overruns == 0 ? BenchExitStatus() : 1;
}
