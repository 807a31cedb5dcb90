// The global analysis (peaks, true peaks, running RMS, DC, bit resolution,
// clips, loudness: the preset's defaults) of 60 minutes of stereo 24-bit
// 96 kHz, against reading the same file through the same reading pass (the
// limit) and against "sox in.wav -n stats". The file is written here and
// deleted after; the runs alternate, so the page cache serves all alike.
// Aims: within 2x of the read, faster than sox.
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "engine/analysis/GlobalAnalysis.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 96000;
const int kRuns = IsSmokeRun() ? 1 : 5;

std::unique_ptr<TWave> OpenDocument(const QString& path)
{
  TAudioFile* file = TAudioFile::OpenOrDecode(
                         {.name = TFileName(path), .frames = -1, .monoOption = false, .noDecoding = true})
                         .ValueOr(nullptr);
  if (!file)
    return nullptr;
  auto document = std::make_unique<TWave>(file, path, true);
  document->SetFileName(TFileName(path));
  return document;
}

// The reading pass alone: every block is looked at once.
int ReadOnly(void* user, TSampleBlock& input, int callFlag)
{
  if (callFlag == TSampleBlock::kEndOfInput || input.frameCount <= 0)
    return TSampleBlock::kDone;
  *static_cast<float*>(user) += input.channels[0][0];
  return TSampleBlock::kConsumed;
}

double ProcessorSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The work's processor seconds (of every thread of this process) are kept
// beside its wall time.
std::function<void()> CountingProcessor(const std::function<void()>& work, std::vector<double>& seconds)
{
  return [&work, &seconds] {
    const double start = ProcessorSeconds();
    work();
    seconds.push_back(ProcessorSeconds() - start);
  };
}

void PrintProcessor(const char* what, const std::vector<double>& seconds)
{
  const TSpread spread = SpreadOf(seconds);
  std::printf("processor time of %-34s %8.3f s  (%.3f-%.3f)\n", what, spread.median, spread.low, spread.high);
}

void PrintLoad()
{
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3)
    std::printf("machine load %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  // A shorter file for profiling: the minutes as the first argument; then
  // "alone" or "pool" runs only that analysis, three times, for a profiler.
  const int kMinutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : IsSmokeRun() ? 1 : 60;
  const std::string only = argc > 2 ? argv[2] : "";
  InstallAudioFormats();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  std::printf("global analysis of %d min of stereo 24-bit %d Hz\n", kMinutes, kRate);
  const QString path =
      WriteAudioFile(folder.path(), kFileTypeWave, kFormatInt24LE, 2, kRate, int64_t(kRate) * 60 * kMinutes);
  std::unique_ptr<TWave> document = OpenDocument(path);
  if (path.isEmpty() || !document) {
    std::printf("cannot write or open %s\n", qPrintable(path));
    return 1;
  }
  const frame_t last = document->GetLength() - 1;
  float sink = 0;
  const auto analyseOn = [&](EAnalysisThreads threads) {
    TGlobalAnalysisConfig preset;
    if (!RunGlobalAnalysis(*document, 0, preset, nullptr, nullptr, threads))
      std::printf("the analysis failed\n");
    sink += preset.channels[0].peak;
  };
  std::vector<double> pooled, alone, reading;
  const std::function<void()> analyseSideBySide = [&] { analyseOn(EAnalysisThreads::kPool); };
  const std::function<void()> analyseAlone = [&] { analyseOn(EAnalysisThreads::kCaller); };
  const auto analyse = CountingProcessor(analyseSideBySide, pooled);
  const auto read = [&] {
    if (!TWaveAnalyses::AnalyseRange(*document, 3, 0, last, 0, &ReadOnly, &sink, 0,
                                     QStringLiteral("Reading")))
      std::printf("the read failed\n");
  };
  // Its report goes to the standard error, out of the table's way.
  const std::string command = "sox '" + path.toStdString() + "' -n stats 2>/dev/null";
  const auto soxStats = [&] {
    if (!RunTool({"sh", "-c", command}))
      std::printf("sox failed\n");
  };
  const std::function<void()> readOnly = read;
  if (only == "alone" || only == "pool") {
    const std::function<void()>& work = only == "alone" ? analyseAlone : analyseSideBySide;
    for (int i = 0; i < 3; ++i)
      std::printf("%s: %.3f s\n", only.c_str(), SecondsOf(work));
    return 0;
  }
  PrintLoad();
  PrintRatioHeader("anchor");
  PrintRatioRow("against reading the file", TimePaired(analyse, CountingProcessor(readOnly, reading), kRuns),
                2.0);
  PrintRatioRow("against sox -n stats", TimePaired(analyse, soxStats, kRuns), 1.0);
  // The same analysis on one thread: what the workers save and what they cost.
  PrintRatioRow("on one thread, against reading",
                TimePaired(CountingProcessor(analyseAlone, alone), read, kRuns));
  PrintProcessor("the analysis side by side", pooled);
  PrintProcessor("the analysis on one thread", alone);
  PrintProcessor("reading the file", reading);
  PrintLoad();
  std::printf("(%g)\n", double(sink) * 0);
  document.reset();
  QFile::remove(path);
  return 0;
}
