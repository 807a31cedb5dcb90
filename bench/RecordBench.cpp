// A minute of 8 channels of 24-bit 96 kHz recorded from the simulated
// loopback device at real-time pace, in device buffers of 512 frames, into
// a named Wave take, as the record window starts and stops it. Prints the
// device buffers the take lost (the aim: 0), the processor time of the
// recorder's thread, and the time from the stop to the take open as a
// document, each beside an anchor measured in the same run: sox writing
// the same minute into a file of the same format, and cp of the take.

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

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 8;
constexpr int kBlockFrames = 512;
constexpr int kSeconds = 60;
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

} // namespace

int main()
{
  TDeviceTestApplication application;
  InstallAudioFormats();
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  TPlaybackDevice device;
  StartAudioDeviceThread(&device, &device);
  if (!EnsureAudioDevice()) {
    std::printf("no device\n");
    return 1;
  }
  TAudioStreamingConfig& config = *CurrentAudioStreamingConfig();
  config.m_outputDeviceId = "sim:loop?block=512&ch=8&rate=96000";
  config.m_outputDeviceName = QString::fromLatin1(config.m_outputDeviceId);
  config.m_inputDeviceId = config.m_outputDeviceId;
  config.m_outputPorts = {{0, 1}};
  config.m_inputPorts = {0, 1, 2, 3, 4, 5, 6, 7};
  ApplyAudioStreamingConfig(&config);

  QTemporaryDir folder;
  const QString take = folder.filePath("take.wav");
  const TAudioFileFormatConfig format(TSamplePattern(k24BitFormat, kChannels, true, kRate), false);
  auto recorder = std::make_unique<TRecorder>();
  const qint64 overrunsBefore = ExistingStreamingEngine()->GetRecordOverruns();
  const double cpuBefore = ThreadCpuSeconds("TRecorder");
  if (!recorder->StartRecording(false, 0, take, format, 0xFF, false, false, true)) {
    std::printf("the recording did not start\n");
    return 1;
  }
  const Clock::time_point started = Clock::now();
  while (SecondsSince(started) < kSeconds) {
    QCoreApplication::processEvents();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    QThread::msleep(5);
  }
  const double recordedSeconds = SecondsSince(started);
  const double cpu = ThreadCpuSeconds("TRecorder") - cpuBefore;

  // The stop, the take completed under its name, and opened as a document.
  const Clock::time_point stopped = Clock::now();
  std::unique_ptr<IRecordOutput> output = recorder->Stop();
  if (!output || !output->GetTask() || !output->GetTask()->Finish(true, nullptr, false)) {
    std::printf("the take was not finished\n");
    return 1;
  }
  const qint64 frames = output->GetWrittenFrames();
  output.reset();
  TWaveFactory factory;
  std::unique_ptr<TDocument> document(
      factory.CreateFromFile(TFileName(take), nullptr, 0, false, nullptr).ValueOr(nullptr));
  const double stopToDocument = SecondsSince(stopped);
  const qint64 overruns = ExistingStreamingEngine()->GetRecordOverruns() - overrunsBefore;
  document.reset();
  recorder.reset();

  // The anchors: sox writing the same minute in the same format, and cp of the take.
  const QString soxFile = folder.filePath("sox.wav");
  const double childrenBefore = ChildrenCpuSeconds();
  const Clock::time_point soxStart = Clock::now();
  const bool soxRan = RunTool({"sox", "-n", "-r", "96000", "-c", "8", "-b", "24", soxFile.toStdString(),
                               "synth", "60", "sine", "440"});
  const double soxSeconds = SecondsSince(soxStart);
  const double soxCpu = ChildrenCpuSeconds() - childrenBefore;
  const Clock::time_point copyStart = Clock::now();
  const bool copied = RunTool({"cp", take.toStdString(), folder.filePath("copy.wav").toStdString()});
  const double copySeconds = SecondsSince(copyStart);

  const qint64 expected = qint64(recordedSeconds * kRate);
  const qint64 lostFrames = std::max<qint64>(0, expected - frames - 4 * kBlockFrames);
  std::printf("recorded %.1f s of 8 channels, 24-bit, 96 kHz: %lld frames (%.1f MB)\n", recordedSeconds,
              (long long)frames, double(frames) * kChannels * 3 / 1e6);
  std::printf("dropped device buffers: %lld by the record ring, about %lld by the frames missing "
              "(aim: 0 and 0)\n",
              (long long)overruns, (long long)(lostFrames / kBlockFrames));
  std::printf("recorder thread processor time: %s for the minute (%.2f %% of one core); anchor sox "
              "writing the same minute: %s processor, %s wall%s\n",
              TimeText(cpu).c_str(), 100.0 * cpu / recordedSeconds, TimeText(soxCpu).c_str(),
              TimeText(soxSeconds).c_str(), soxRan ? "" : " (sox failed)");
  std::printf("stop to the take open as a document: %s; anchor cp of the take: %s%s (ratio %.2f)\n",
              TimeText(stopToDocument).c_str(), TimeText(copySeconds).c_str(), copied ? "" : " (cp failed)",
              copySeconds > 0 ? stopToDocument / copySeconds : 0.0);

  StopAudioDeviceThread();
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  return 0;
}
