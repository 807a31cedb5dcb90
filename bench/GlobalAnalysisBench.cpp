// The global analysis (peaks, true peaks, running RMS, DC, bit resolution,
// clips, loudness: the preset's defaults) of 60 minutes of stereo 24-bit
// 96 kHz, on 1, 2, 4 and 8 of the cores the process may use (as many of
// them as it has), against "sox in.wav -n stats" on the same cores and
// against itself on half the cores. On one thread it is weighed against the
// same work done by others: sox's stats plus libebur128's integrated
// loudness and true peak over the same file. The file is written here and
// deleted after; the runs alternate, so the page cache serves all alike.
// Aims: with every core at most sox's time; each doubling of the cores
// faster; on one thread within 1.2 of sox and libebur128.
#include "bench/CoreAffinity.h"
#include "bench/LongWaveFile.h"
#include "bench/RatioSpread.h"
#include "bench/ToolRuns.h"
#include "engine/analysis/GlobalAnalysis.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/PlayableDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ebur128.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 96000;
constexpr int kChannels = 2;
const int kRuns = IsSmokeRun() ? 1 : 5;
// Each doubling of the cores should take at most this share of the time.
constexpr double kDoublingAim = 0.9;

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

// libebur128's pass: the blocks read as the analysis reads them, interleaved.
struct TEbur128Pass
{
  ebur128_state* state = nullptr;
  std::vector<float> interleaved;
};

int FeedEbur128(void* user, TSampleBlock& input, int callFlag)
{
  if (callFlag == TSampleBlock::kEndOfInput || input.frameCount <= 0)
    return TSampleBlock::kDone;
  auto& pass = *static_cast<TEbur128Pass*>(user);
  const size_t frames = size_t(input.frameCount);
  pass.interleaved.resize(frames * kChannels);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < kChannels; ++c)
      pass.interleaved[i * kChannels + size_t(c)] = input.channels[size_t(c)][i];
  return ebur128_add_frames_float(pass.state, pass.interleaved.data(), frames) == EBUR128_SUCCESS
             ? TSampleBlock::kConsumed
             : TSampleBlock::kFailed;
}

double ProcessorSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The work's processor seconds (of every thread of this process) are kept
// beside its wall time.
std::function<void()> CountingProcessor(std::function<void()> work, std::vector<double>& seconds)
{
  return [work = std::move(work), &seconds] {
    const double start = ProcessorSeconds();
    work();
    seconds.push_back(ProcessorSeconds() - start);
  };
}

void PrintProcessor(const std::string& what, const std::vector<double>& seconds)
{
  const TSpread spread = SpreadOf(seconds);
  std::printf("processor time of %-34s %8.3f s  (%.3f-%.3f)\n", what.c_str(), spread.median, spread.low,
              spread.high);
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
  // The analysis reads the file through the source of its playable kind.
  const TScopedPlayableKind audioFiles(AudioFilePlayableKind());
  const std::vector<int> cores = AllowedCores();
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sonmira-bench-XXXXXX"));
  std::printf("global analysis of %d min of stereo 24-bit %d Hz, %d cores\n", kMinutes, kRate,
              int(cores.size()));
  const QString path = WriteAudioFile(folder.path(), kFileTypeWave, kFormatInt24LE, kChannels, kRate,
                                      int64_t(kRate) * 60 * kMinutes);
  std::unique_ptr<TWave> document = path.isEmpty() ? nullptr : OpenDocument(path);
  if (!document || cores.empty()) {
    std::printf("cannot write or open %s, or no core to run on\n", qPrintable(path));
    return 1;
  }
  const frame_t last = document->GetLength() - 1;
  float sink = 0;
  bool failed = false;
  const auto analyseOn = [&](EAnalysisThreads threads) {
    TGlobalAnalysisConfig preset;
    if (!RunGlobalAnalysis(*document, 0, preset, nullptr, nullptr, threads))
      failed = true;
    sink += preset.channels[0].peak;
  };
  const auto read = [&] {
    if (!TWaveAnalyses::AnalyseRange(*document, 3, 0, last, 0, &ReadOnly, &sink, 0,
                                     QStringLiteral("Reading")))
      failed = true;
  };
  // Its report goes to the standard error, out of the table's way.
  const std::string command = "sox '" + path.toStdString() + "' -n stats 2>/dev/null";
  const auto soxStats = [&] { failed = !RunTool({"sh", "-c", command}) || failed; };
  const auto ebur128Pass = [&] {
    TEbur128Pass pass;
    pass.state = ebur128_init(kChannels, kRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!pass.state || !TWaveAnalyses::AnalyseRange(*document, 3, 0, last, 0, &FeedEbur128, &pass, 0,
                                                    QStringLiteral("Reading")))
      failed = true;
    double loudness = 0, peak = 0;
    if (pass.state) {
      failed = ebur128_loudness_global(pass.state, &loudness) != EBUR128_SUCCESS || failed;
      for (unsigned c = 0; c < kChannels; ++c)
        failed = ebur128_true_peak(pass.state, c, &peak) != EBUR128_SUCCESS || failed;
      ebur128_destroy(&pass.state);
    }
    sink += float(loudness + peak) * 0;
  };
  if (only == "alone" || only == "pool") {
    const EAnalysisThreads threads = only == "alone" ? EAnalysisThreads::kCaller : EAnalysisThreads::kPool;
    for (int i = 0; i < 3; ++i)
      std::printf("%s: %.3f s\n", only.c_str(), SecondsOf([&] { analyseOn(threads); }));
    return failed ? 1 : 0;
  }
  // Each run takes its cores first, so that the one after it runs on its own.
  const auto onCores = [&](int count, std::function<void()> work) -> std::function<void()> {
    return [&, count, work = std::move(work)] {
      failed = !RunOnCores(cores, count) || failed;
      work();
    };
  };
  const auto pooled = [&] { analyseOn(EAnalysisThreads::kPool); };
  const std::vector<int> counts = CoreCountsUpTo(int(cores.size()));

  // A row whose runs failed prints no ratio: the benchmark stops there.
  const auto row = [&](const std::string& name, const TPairedTimes& times, double aim) {
    if (failed) {
      std::printf("%s: a run failed, no figure\n", name.c_str());
      return false;
    }
    PrintRatioRow(name, times, aim);
    return true;
  };
  PrintLoad();
  PrintRatioHeader("anchor");
  std::vector<std::vector<double>> processor(counts.size());
  for (size_t i = 0; i < counts.size(); ++i) {
    const int count = counts[i];
    const bool every = i + 1 == counts.size();
    if (!row("on " + CoresText(count) + ", against sox -n stats",
             TimePaired(CountingProcessor(onCores(count, pooled), processor[i]), onCores(count, soxStats),
                        kRuns),
             every ? 1.0 : 0.0))
      return 1;
  }
  for (size_t i = 1; i < counts.size(); ++i)
    if (!row("on " + CoresText(counts[i]) + ", against " + CoresText(counts[i - 1]),
             TimePaired(onCores(counts[i], pooled), onCores(counts[i - 1], pooled), kRuns),
             counts[i] == 2 * counts[i - 1] && counts[i] <= 8 ? kDoublingAim : 0.0))
      return 1;
  // Equal work: the anchor's two passes measure what the analysis does.
  std::vector<double> alone;
  if (!row("on one thread, against sox and libebur128 I TP",
           TimePaired(CountingProcessor(onCores(1, [&] { analyseOn(EAnalysisThreads::kCaller); }), alone),
                      onCores(1,
                              [&] {
                                soxStats();
                                ebur128Pass();
                              }),
                      kRuns),
           1.2))
    return 1;
  if (!row("on " + CoresText(counts.back()) + ", against reading the file",
           TimePaired(onCores(counts.back(), pooled), onCores(counts.back(), read), kRuns), 0.0))
    return 1;
  for (size_t i = 0; i < counts.size(); ++i)
    PrintProcessor("the analysis on " + CoresText(counts[i]), processor[i]);
  PrintProcessor("the analysis on one thread", alone);
  PrintLoad();
  std::printf("(%g)\n", double(sink) * 0);
  document.reset();
  QFile::remove(path);
  return BenchExitStatus();
}
