// Converting 200 files of 30 s stereo 44.1 kHz 16-bit Wave to FLAC level 5
// through the batch conversion's task manager and its file conversion tasks,
// as the batch conversion window runs them, against `flac -5` over the same
// files with `xargs -P $(nproc) -n 1`, in the same run and under the same
// affinity: a row for 1, 2, 4 and 8 cores (those fewer than the process may
// use) and for all it may use, each within 1.2x of flac; then each core
// count against the one before it, the throughput growing with the cores.
// The outputs of every row decode to the sources' samples (one file of
// each row, every file in a smoke run).
#include "bench/CoreAffinity.h"
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "engine/batch/TVirtualTask.h"
#include "engine/batch/tests/BatchTestTools.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/runtime/TAppRunState.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
const int kFileCount = IsSmokeRun() ? 4 : 200;
const int kSeconds = IsSmokeRun() ? 1 : 30;
const int kRuns = IsSmokeRun() ? 1 : 5;
constexpr double kAim = 1.2;
// A doubling of the cores should take at most this share of the time; a
// smaller step (8 to all) only less than the step before.
constexpr double kDoublingAim = 0.9;
constexpr double kGrowingAim = 1.0;

// Two notes whose pitch and loudness drift, over noise 40 dB down, all
// differing from file to file: the encoder finds as much to predict as in
// music, and no file is a copy of another.
QByteArray WaveSamples(int index, int frames)
{
  QByteArray data(frames * kChannels * 2, Qt::Uninitialized);
  auto* out = reinterpret_cast<uchar*>(data.data());
  uint32_t noise = 0x9e3779b9u * uint32_t(index + 1);
  const double first = 2 * M_PI * (110.0 + 7.0 * index) / kRate;
  const double second = 2 * M_PI * (440.0 + 3.0 * index) / kRate;
  for (int f = 0; f < frames; ++f) {
    const double t = double(f) / kRate;
    const double swell = 0.5 + 0.4 * std::sin(2 * M_PI * 0.25 * t + index);
    for (int c = 0; c < kChannels; ++c) {
      noise = noise * 1664525u + 1013904223u;
      const double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.02;
      const double tone = swell * (0.5 * std::sin(first * f * (1 + 0.001 * c)) +
                                   0.3 * std::sin(second * f + 0.002 * std::sin(2 * M_PI * 5 * t)));
      const auto sample = qint16(std::lround(std::clamp(tone + hiss, -1.0, 1.0) * 32000));
      qToLittleEndian(sample, out);
      out += 2;
    }
  }
  return data;
}

bool WriteWave(const QString& path, int index, int frames)
{
  QFile file(path);
  const QByteArray wave = WaveFile(RawChunk("fmt ", FmtPayload(1, kChannels, kRate, 16)) +
                                   RawChunk("data", WaveSamples(index, frames)));
  return file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size();
}

// The interleaved 16-bit samples flac decodes of a file; empty when it
// cannot.
QByteArray DecodedSamples(const QString& path)
{
  QProcess flac;
  flac.start(QStringLiteral("flac"),
             {"-d", "-s", "-c", "--force-raw-format", "--endian=little", "--sign=signed", path});
  if (!flac.waitForFinished(120000) || flac.exitStatus() != QProcess::NormalExit || flac.exitCode() != 0)
    return {};
  return flac.readAllStandardOutput();
}

// The processor time of this process's threads, or of the children it
// has waited for.
double ProcessorSeconds(int who)
{
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RemoveFilesIn(const QString& folder)
{
  QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    dir.remove(name);
}

// The batch as the batch conversion window drives it, without the window:
// the list of sources, the panel's answers (the output folder, each output
// named as its source) and the task manager, which runs its conversions on
// the global pool.
class TBatch
{
public:
  TBatch(const TFileName& outputFolder)
  {
    supplier.folder = outputFolder;
    supplier.manager = &manager;
    supplier.list = &list;
    manager.InitTaskManager();
    TAudioFileFormatConfig flac;
    flac.ResetToType(kFileTypeFlac);
    flac.RefreshFormatInfo(); // level 5, the source's width and rate
    manager.SetFormat(flac);
  }

  // One run over every file, to its end; false when a task did not end
  // Done.
  bool Convert()
  {
    list.ResetAllStatuses();
    QEventLoop loop;
    const QMetaObject::Connection ended =
        QObject::connect(&manager, &TAbstractTaskManager::SignalNewState, [&] {
          if (manager.State() == ETaskManagerState::kIdle)
            loop.quit();
        });
    manager.StartPauseContinue();
    if (manager.State() != ETaskManagerState::kIdle)
      loop.exec();
    QObject::disconnect(ended);
    for (int row = 0; row < list.TaskCount(); ++row)
      if (list.TaskAt(row)->Status() != ETaskStatus::kDone)
        return false;
    return true;
  }

  TConversionSupplier supplier;
  TTaskListModel list{nullptr, supplier};
  TBatchConversionTaskManager manager{nullptr, supplier, list};
};

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  TAppRunState::SetHasGui(false);
  TScopedScriptedMessages messages;
  InstallBatchFormats();
  TWaveFactory factory;
  TDocManager::Instance().RegisterFactory(&factory);
  const std::vector<int> cores = AllowedCores();
  if (cores.empty())
    return FailSetUp("no core to run on");
  if (QStandardPaths::findExecutable(QStringLiteral("flac")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xargs")).isEmpty())
    return FailSetUp("flac and xargs are the anchor");
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  const QString sources = folder.filePath("sources");
  const QString ours = folder.filePath("ours");
  const QString anchor = folder.filePath("flac");
  if (!folder.isValid() || !QDir().mkpath(sources) || !QDir().mkpath(ours) || !QDir().mkpath(anchor))
    return FailSetUp("cannot make the folders in " + QDir::tempPath().toStdString());
  const int frames = kRate * kSeconds;
  TFileNameList files;
  for (int i = 0; i < kFileCount; ++i) {
    const QString path = sources + QStringLiteral("/take-%1.wav").arg(i, 3, 10, QLatin1Char('0'));
    if (!WriteWave(path, i, frames))
      return FailSetUp("cannot write " + path.toStdString());
    files.append(TFileName(path));
  }
  TBatch batch(TFileName(ours + "/"));
  if (!batch.list.AddFiles(files, false) || batch.list.TaskCount() != kFileCount)
    return FailSetUp("the batch's list did not take the files");

  const auto convert = [&] {
    if (!batch.Convert())
      FailRun("a conversion of the batch did not end Done");
  };
  // The shell gives xargs as many processes as the affinity it inherits.
  const std::string flacCommand = "find '" + sources.toStdString() +
                                  "' -name '*.wav' -print0 | xargs -0 -P \"$(nproc)\" -n 1 flac -5 -s -f "
                                  "--output-prefix='" +
                                  anchor.toStdString() + "/'";
  const auto flacOverFiles = [&] {
    if (!RunTool({"sh", "-c", flacCommand}) || QDir(anchor).entryList(QDir::Files).size() != kFileCount)
      FailRun("flac did not convert every file");
  };
  const auto removeOutputs = [&] {
    RemoveFilesIn(ours);
    RemoveFilesIn(anchor);
  };
  // Each run takes its cores first, so that the one after it runs on its own.
  const auto onCores = [&](int count, std::function<void()> work) -> std::function<void()> {
    return [&cores, count, work = std::move(work)] {
      if (!RunOnCores(cores, count))
        FailRun("cannot run on " + CoresText(count));
      work();
    };
  };
  // What the last run of ours wrote decodes to its source's samples.
  int checked = 0;
  const auto checkOutputs = [&](size_t row) {
    for (int i = 0; i < kFileCount; ++i) {
      if (!IsSmokeRun() && size_t(i) != (row * 37) % size_t(kFileCount))
        continue;
      const QString source = files.at(i).qString();
      const QString output = ours + "/" + files.at(i).GetTitleQ(false) + ".flac";
      QFile wave(source);
      // The data chunk comes last.
      const QByteArray expected =
          wave.open(QIODevice::ReadOnly) ? wave.readAll().right(frames * kChannels * 2) : QByteArray();
      const QByteArray decoded = DecodedSamples(output);
      if (expected.isEmpty() || decoded != expected) {
        FailRun(output.toStdString() + " does not decode to the samples of " + source.toStdString() + " (" +
                std::to_string(decoded.size()) + " bytes of " + std::to_string(expected.size()) + ")");
        return;
      }
      ++checked;
    }
  };

  // "ours N" converts the batch three times on N cores and prints the
  // times, each beside flac's, for a profiler.
  if (argc > 2 && std::string(argv[1]) == "ours") {
    const int count = std::clamp(std::atoi(argv[2]), 1, int(cores.size()));
    for (int i = 0; i < 3; ++i) {
      removeOutputs();
      const double oursProcessor = ProcessorSeconds(RUSAGE_SELF);
      const double oursSeconds = SecondsOf(onCores(count, convert));
      const double flacProcessor = ProcessorSeconds(RUSAGE_CHILDREN);
      const double flacSeconds = SecondsOf(onCores(count, flacOverFiles));
      std::printf("ours on %s: %.3f s (processor %.3f s), flac %.3f s (processor %.3f s)\n",
                  CoresText(count).c_str(), oursSeconds, ProcessorSeconds(RUSAGE_SELF) - oursProcessor,
                  flacSeconds, ProcessorSeconds(RUSAGE_CHILDREN) - flacProcessor);
    }
    return BenchExitStatus();
  }
  const std::vector<int> counts = CoreCountsUpTo(int(cores.size()));
  std::printf("%d files of %d s stereo 16-bit 44.1 kHz Wave to FLAC level 5, on up to %s\n", kFileCount,
              kSeconds, CoresText(int(cores.size())).c_str());
  PrintRatioHeader("flac -5");
  std::vector<TSpread> oursTimes;
  for (size_t i = 0; i < counts.size(); ++i) {
    const TPairedTimes times = TimePaired(onCores(counts[i], convert), onCores(counts[i], flacOverFiles),
                                          kRuns, true, removeOutputs);
    checkOutputs(i);
    PrintRatioRow("on " + CoresText(counts[i]) + ", against xargs -P flac -5", times, kAim);
    oursTimes.push_back(times.ours);
  }
  for (size_t i = 1; i < counts.size(); ++i) {
    const TPairedTimes times =
        TimePaired(onCores(counts[i], convert), onCores(counts[i - 1], convert), kRuns, true, removeOutputs);
    PrintRatioRow("on " + CoresText(counts[i]) + ", against " + CoresText(counts[i - 1]), times,
                  counts[i] == 2 * counts[i - 1] ? kDoublingAim : kGrowingAim);
  }
  if (!IsSmokeRun())
    for (size_t i = 0; i < counts.size(); ++i)
      std::printf("throughput on %-9s %8.1f files/s\n", CoresText(counts[i]).c_str(),
                  oursTimes[i].median > 0 ? kFileCount / oursTimes[i].median : 0.0);
  std::printf("%d outputs decoded to their sources' samples\n", checked);
  if (!messages->Unexpected().isEmpty())
    FailRun("the batch asked: " + messages->Unexpected().join('\n').toStdString());
  TDocManager::Instance().UnregisterFactory(&factory);
  TAudioFile::DeletePendingAudioFiles();
  return BenchExitStatus();
}
