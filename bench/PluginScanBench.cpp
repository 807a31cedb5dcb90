// The start-up plug-in scan over 300 plug-in files (copies of one fixture
// under distinct names), each row beside a plain stat walk of the same
// files in the same run, the two in turn over several runs (the median
// and the spread of ours over the walk):
// - cold: no cache (each run in a settings folder of its own), every file
//   questioned by the checker program (started once for the scan, not once
//   per file);
// - warm: the cache of the first cold scan, nothing loaded (the aim is
//   within 3 times the stat walk); no aim is set for the cold scan.
// A scan that does not register every file, or a walk that does not find
// them, fails the run instead of printing a ratio.
#include "bench/RatioSpread.h"
#include "engine/plugins/scan/PluginScan.h"
#include "engine/plugins/scan/PluginScanHooks.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TFolderScanner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kFiles = 300;

// The files found and looked at.
int StatWalk(const QString& folder)
{
  int files = 0;
  for (const TFileName& file : FindFiles(TFileName(folder), true, QStringLiteral("*.qbx")))
    files += QFileInfo(file.qString()).lastModified().toSecsSinceEpoch() > 0 ? 1 : 0;
  return files;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir root;
  const QString plugins = root.path() + QStringLiteral("/plugins");
  QDir().mkpath(plugins);

  TPluginScanRequest request;
  request.ownFolder = TFileName(plugins);
  request.useSharedQbxFolder = false;
  request.checkerProgram = TFileName(QStringLiteral(SONMIRA_PLUGIN_CHECKER));
  const auto scan = [&](const QString& settings) {
    TAudioEngine engine;
    request.engine = &engine;
    request.settingsRoot = TFileName(settings);
    return InitPlugIns(request);
  };
  // What the scan registers with no file of ours (the plug-in files the
  // program ships in its own folder), so that the files' own count is known.
  const int builtIn = scan(root.path() + QStringLiteral("/empty/")).registered;
  for (int i = 0; i < kFiles; ++i)
    if (!QFile::copy(QStringLiteral(SONMIRA_SCAN_FIXTURE_DIR "/FixPlain.qbx"),
                     plugins + QStringLiteral("/Bench%1.qbx").arg(i, 3, 10, QLatin1Char('0'))))
      return FailSetUp("cannot copy the fixture plug-in " SONMIRA_SCAN_FIXTURE_DIR "/FixPlain.qbx");
  const auto checkedScan = [&](const QString& settings) {
    const TPluginScanResult result = scan(settings);
    if (result.registered != builtIn + kFiles)
      FailRun("the scan registered " + std::to_string(result.registered - builtIn) + " of the " +
              std::to_string(kFiles) + " files");
    return result;
  };
  const auto statWalk = [&] {
    if (const int found = StatWalk(plugins); found != kFiles)
      FailRun("the stat walk found " + std::to_string(found) + " of the " + std::to_string(kFiles) +
              " files");
  };

  // "warm N" (for a profile): one cold scan for the cache, then N warm
  // scans alone, no rows.
  if (argc > 2 && std::string(argv[1]) == "warm") {
    checkedScan(root.path() + QStringLiteral("/cold0/"));
    for (int i = std::atoi(argv[2]); i > 0; --i)
      checkedScan(root.path() + QStringLiteral("/cold0/"));
    return BenchExitStatus();
  }
  // Cold: every run in a settings folder of its own, so without a cache.
  int run = 0;
  int checkerStarts = 0;
  const TPairedTimes cold = TimePaired(
      [&] { checkerStarts = checkedScan(root.path() + QStringLiteral("/cold%1/").arg(run++)).checkerStarts; },
      statWalk);
  if (checkerStarts != 1)
    FailRun("the checker started " + std::to_string(checkerStarts) + " times for a cold scan, not once");
  std::printf("plug-in scan of %d files against a stat walk of them\n", kFiles);
  PrintRatioHeader("stat walk");
  PrintRatioRow("cold, checker started once", cold);
  // Warm: the cache of the first cold scan, which loads nothing.
  const QString warmSettings = root.path() + QStringLiteral("/cold0/");
  int warmStarts = 0;
  const TPairedTimes warm =
      TimePaired([&] { warmStarts = checkedScan(warmSettings).checkerStarts; }, statWalk);
  if (warmStarts != 0)
    FailRun("the checker started " + std::to_string(warmStarts) + " times for a warm scan");
  PrintRatioRow("warm, checker not started", warm, 3.0);
  return BenchExitStatus();
}
