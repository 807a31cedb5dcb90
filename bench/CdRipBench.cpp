// A 74-minute disc image ripped to one Wave file per track in the fast mode
// (no trimming, no Ultra-Safe readings) from the kit's image drive through
// libcdio's cdda layer, as the Import Audio CD window rips a disc, against bchunk splitting the same
// image into Wave files, in the same run: the ripping should cost at most
// twice the split, which is the limit of the data path. The written files
// are removed after each run. The length is SONMIRA_BENCH_CD_MINUTES
// minutes (74 by default; a smoke run reads 10 seconds).
#include "bench/RatioReporter.h"
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/import/CdDiscContents.h"
#include "engine/cd/import/CdExtractionPlan.h"
#include "engine/cd/import/CdSectorReaders.h"
#include "engine/cd/import/CdTrackFiles.h"
#include "model/audio/TSampleFormat.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes a CD image of noise once into a temporary folder, then lets two benchmarks turn it into
// Wave files: Rip goes through the kit's drive scan, table of contents and sector reader, and
// Split runs bchunk on the same image and cue sheet. Both call MakeImage first, so the one that
// runs first makes the image, ahead of its timed loop. Each has an output folder of its own and
// empties it with the clock stopped. At the end main looks the two up by the names they were
// registered with and prints their ratio against kAim.
constexpr double kAim = 2.0;
constexpr int kTracks = 20;
const char kOurs[] = "rip to Wave files";
const char kAnchor[] = "bchunk -w";

// Length of the image in sectors, at 75 a second: 74 minutes give 74 * 60 * 75 = 333000, a smoke
// run 750. The image, the cue sheet and both byte counts rest on this figure, so it has to stay
// the same for the whole run.
int Sectors()
{
  if (IsSmokeRun())
    return 10 * 75;
  const char* minutes = std::getenv("SONMIRA_BENCH_CD_MINUTES");
  return (minutes ? std::atoi(minutes) : 74) * 60 * 75;
}

// Made on first use and shared by the image and both output folders. QTemporaryDir deletes it with
// all it holds when the static is destroyed at exit.
QTemporaryDir& Folder()
{
  static QTemporaryDir folder(QDir::tempPath() + "/bench-cd-rip-XXXXXX");
  return folder;
}

// The image, made once: noise in kTracks tracks of equal length, and the
// kit's list of image drives naming it.
bool MakeImage()
{
  // The static keeps the answer, so the image is written once however often the benchmarks are
  // called, and a failure is remembered rather than tried again.
  static const bool made = [] {
    const QString path = Folder().path();
    QFile bin(path + "/disc.bin");
    if (!bin.open(QIODevice::WriteOnly))
      return false;
    QByteArray sector(2352, 0);
    uint64_t state = 74;
    for (int s = 0; s < Sectors(); ++s) {
      for (char& byte : sector) {
        // A linear congruential step from a fixed seed, so the noise is the same in every run. The
        // top byte is taken because the low bits of such a generator repeat after short periods.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        byte = char(state >> 56);
      }
      if (bin.write(sector) != sector.size())
        return false;
    }
    bin.close();
    QByteArray cue = "FILE \"disc.bin\" BINARY\n";
    // Whole sectors per track: 333000 / 20 = 16650. A remainder falls to the last track, which
    // runs to the end of the image: 750 / 20 = 37 leaves 10 sectors over.
    const int length = Sectors() / kTracks;
    for (int t = 0; t < kTracks; ++t) {
      // The cue sheet wants minutes, seconds and frames of 1/75 s: track 2 starts at sector 16650,
      // which is 222 s, written 03:42:00.
      const int start = t * length;
      cue += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:%3:%4\n")
                 .arg(t + 1, 2, 10, QLatin1Char('0'))
                 .arg(start / 75 / 60, 2, 10, QLatin1Char('0'))
                 .arg(start / 75 % 60, 2, 10, QLatin1Char('0'))
                 .arg(start % 75, 2, 10, QLatin1Char('0'))
                 .toLatin1();
    }
    QFile sheet(path + "/disc.cue");
    QFile list(path + "/ImageDrives.txt");
    return sheet.open(QIODevice::WriteOnly) && sheet.write(cue) == cue.size() &&
           list.open(QIODevice::WriteOnly) && list.write(QFile::encodeName(path + "/disc.cue") + "\n") > 0;
  }();
  return made;
}

class TNoDisplay : public ICdReadObserver
{
public:
  void Progress(int, int64_t, int64_t, ECdReadState, const TUltraSafeStatus&) override {}
  bool CancelRequested() override { return false; }
};

void RemoveWaves(const QString& folder)
{
  for (const QString& name : QDir(folder).entryList({"*.wav"}, QDir::Files))
    QFile::remove(folder + "/" + name);
}

void Rip(benchmark::State& state)
{
  if (!MakeImage() || !InitCdKit(Folder().path()).IsOk()) {
    state.SkipWithError("the image drive cannot be made");
    return;
  }
  TCdrEntry table[kCdrTableSize]{};
  const int count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(int(ECdUseType::kCdReading)));
  TCdrEntry entry{};
  // Takes the entry with "disc" in its name, the last one if several match. With no match the
  // entry stays zero and goes on to ReadTableOfContents like that.
  for (int i = 0; i < count; ++i)
    if (std::strstr(table[i].name, "disc"))
      entry = table[i];
  TCddaDiscInfo disc;
  if (!ReadTableOfContents(entry, disc) || disc.TrackCount() != kTracks) {
    state.SkipWithError("the image lists no tracks");
    return;
  }
  const QString out = Folder().path() + "/ours";
  QDir().mkpath(out);
  // The form of the audio in the image: 16-bit stereo at 44100 Hz, so a sector of 2352 bytes is
  // 588 frames of 4 bytes.
  const TAudioFileFormatConfig format(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  TCdExtractionRequest request;
  for (int row = 0; row < kTracks; ++row)
    request.rows.push_back(row);
  request.folder = TFileName(out);
  request.extension = QStringLiteral("wav");
  const TCdExtractionPlan plan = PlanCdExtraction(disc, request);
  for (auto _ : state) {
    // Sink and reader are made anew in each iteration, and so timed along with the reading. They
    // are destroyed after ResumeTiming, which puts their destruction into the figure too.
    TCdTrackFileSink sink(format, plan.disc, plan.list, plan.names, false, false);
    const std::unique_ptr<ICdSectorReader> reader = MakeCdSectorReader(entry, 1, 0, ECdReadSecurity::kFast);
    TNoDisplay display;
    const TCdReadOutcome outcome = ReadCdTracks(plan.list, {}, *reader, sink, display);
    state.PauseTiming();
    RemoveWaves(out);
    // Checked after the files are removed, so that a failed run is tidied as well. SkipWithError
    // does not leave the loop by itself, hence the break.
    if (!outcome.Succeeded()) {
      state.SkipWithError("the reading failed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(Sectors()) * 2352);
}

void Split(benchmark::State& state)
{
  if (!MakeImage() || QStandardPaths::findExecutable("bchunk").isEmpty()) {
    state.SkipWithError("bchunk is not installed");
    return;
  }
  const QString path = Folder().path();
  const QString out = path + "/bchunk";
  QDir().mkpath(out);
  for (auto _ : state) {
    QProcess split;
    split.setStandardOutputFile(QProcess::nullDevice());
    split.start("bchunk", {"-w", path + "/disc.bin", path + "/disc.cue", out + "/track"});
    // Waits without a time limit. A bchunk that could not be started makes waitForFinished false,
    // and one that gave up shows in the exit code; starting the process is part of the time.
    const bool ok = split.waitForFinished(-1) && split.exitCode() == 0;
    state.PauseTiming();
    RemoveWaves(out);
    if (!ok) {
      state.SkipWithError("bchunk failed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(Sectors()) * 2352);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  InitializeWithRepetitions(&argc, argv);
  benchmark::RegisterBenchmark(kOurs, Rip)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(kAnchor, Split)->Unit(benchmark::kMillisecond);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%d sectors (%d min) in %d tracks\n", Sectors(), Sectors() / 75 / 60, kTracks);
  PrintRatioHeader(kAnchor);
  PrintRatioRow(kOurs, reporter.Paired(kOurs, kAnchor), kAim);
  benchmark::Shutdown();
  // Rip leaves the kit open between its calls, so it is closed once here, after the last run.
  ExitCdKit();
  return BenchExitStatus();
}
