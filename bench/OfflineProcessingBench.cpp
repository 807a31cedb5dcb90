// Two offline tools against the outside programs that do the same job, in
// the same run, on the same files: normalizing ten minutes of stereo at 96
// kHz (two passes, in place, with its undo step) against "sox --norm", and
// stretching a minute of stereo at 44.1 kHz by 1.25 at the standard quality
// against "rubberband -3" (the same engine), and against it with the
// options our adapter gives the engine ("-R --centre-focus": real-time
// mode, the channels processed together, which costs the engine itself
// several per cent more), so that the second row is the cost of our
// wrapper alone. Ours and theirs run in turn, five times each; printed as
// ours over theirs (below 1: ours is faster), the median and the spread.

#include "bench/RatioSpread.h"
#include "engine/offline/Normalize.h"
#include "engine/offline/StretchEngine.h"
#include "engine/offline/TNormalizerConfig.h"
#include "foundation/core/TFileName.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const int kRuns = IsSmokeRun() ? 1 : 5;

double Seconds(std::chrono::steady_clock::time_point since)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool WriteTone(const QString& path, int rate, qint64 frames)
{
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = request.format.formatId = kFileTypeWave;
  request.pattern = TSamplePattern(kFormatFloat32LE, 2, true, rate);
  request.frames = frames;
  qint64 done = 0;
  return TSafeAudioFileWriter::Write(request,
                                     [&](float* const* buffers, int64_t count) -> int64_t {
                                       const int64_t n = std::min<int64_t>(count, frames - done);
                                       for (int c = 0; c < 2; ++c)
                                         for (int64_t i = 0; i < n; ++i)
                                           buffers[c][i] =
                                               float(0.4 * std::sin(double(done + i) * (c ? 0.011 : 0.017)) +
                                                     0.1 * std::sin(double(done + i) * 0.3));
                                       done += n;
                                       return n;
                                     })
      .IsOk();
}

std::unique_ptr<TWave> Open(const QString& path)
{
  TAudioFile* file = TAudioFile::OpenOrDecode(
                         {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true})
                         .ValueOr(nullptr);
  return file ? std::make_unique<TWave>(file, path, true) : nullptr;
}

double RunProgram(const QString& program, const QStringList& arguments)
{
  const auto start = std::chrono::steady_clock::now();
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(-1) || process.exitCode() != 0) {
    FailRun(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return -1;
  }
  return Seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  QTemporaryDir folder;
  PrintRatioHeader("outside tool");

  const QString longFile = folder.filePath(QStringLiteral("ten-minutes.wav"));
  if (!WriteTone(longFile, 96000, qint64(96000) * (IsSmokeRun() ? 5 : 600)))
    return FailSetUp("cannot write " + longFile.toStdString());
  bool normalized = true;
  // Each run normalizes the file as it was written: the document is opened
  // afresh and its change stays in memory (its undo step), never saved.
  const TPairedTimes normalize = TimePaired(
      [&] {
        auto wave = Open(longFile);
        TNormalizerConfig preset;
        preset.m_level = 0.9f;
        normalized =
            normalized && wave && NormalizeRange(*wave, 3, 0, wave->GetLength() - 1, preset, 0).IsOk();
        wave.reset();
        // The normalized copy in the temporary folder goes with the document.
        TAudioFile::DeletePendingAudioFiles();
      },
      [&] {
        RunProgram(QStringLiteral("sox"),
                   {QStringLiteral("--norm=-0.9"), longFile, folder.filePath("sox.wav")});
      },
      kRuns, false);
  if (!normalized)
    FailRun("the normalization failed");
  PrintRatioRow("normalize 10 min stereo 96 kHz vs sox --norm", normalize, 1.0);

  const QString minute = folder.filePath(QStringLiteral("minute.wav"));
  if (!WriteTone(minute, 44100, 44100 * (IsSmokeRun() ? 5 : 60)))
    return FailSetUp("cannot write " + minute.toStdString());
  auto wave = Open(minute);
  bool stretched = wave != nullptr;
  const auto ourStretch = [&] {
    TStretchMemoryOutput output;
    // As the time-stretching command does.
    output.Reserve(2, qint64(double(wave->GetLength()) * 1.25));
    TStretchIoContext io{wave.get(), 0, wave->GetLength(), 3, &TStretchMemoryOutput::Write, &output};
    TTimeStretchJob job;
    job.UseStandardCallbacks(&io);
    job.engine = 1;
    job.channels = 2;
    job.sampleRate = 44100;
    job.timeFactor = 1.25;
    stretched = stretched && RunTimeStretch(job).IsOk();
  };
  const auto toolStretch = [&](QStringList options) {
    options << QStringLiteral("-q") << QStringLiteral("-t") << QStringLiteral("1.25") << minute
            << folder.filePath("rb.wav");
    RunProgram(QStringLiteral("rubberband"), options);
  };
  const TPairedTimes stretch = TimePaired(
      ourStretch, [&] { toolStretch({QStringLiteral("-3")}); }, kRuns);
  if (!stretched)
    FailRun("the stretch failed");
  PrintRatioRow("stretch 60 s stereo by 1.25 vs rubberband -3", stretch, 1.0);
  const TPairedTimes sameOptions = TimePaired(
      ourStretch,
      [&] {
        toolStretch({QStringLiteral("-3"), QStringLiteral("-R"), QStringLiteral("--centre-focus")});
      },
      kRuns);
  if (!stretched)
    FailRun("the stretch failed");
  PrintRatioRow("... vs rubberband -3 -R --centre-focus", sameOptions, 1.0);
  return BenchExitStatus();
}
