// The start-up plug-in scan over 300 plug-in files (copies of one fixture
// under distinct names), each row beside a plain stat walk of the same
// files in the same run, the two in turn over several runs (the median
// and the spread of ours over the walk):
// - cold: no cache (each run in a settings folder of its own), every file
//   questioned by the checker program (started once for the scan, not once
//   per file);
// - warm: the cache of the first cold scan, nothing loaded (the aim is
//   within 3 times the stat walk).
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
  for (int i = 0; i < kFiles; ++i)
    QFile::copy(QStringLiteral(SONMIRA_SCAN_FIXTURE_DIR "/FixPlain.qbx"),
                plugins + QStringLiteral("/Bench%1.qbx").arg(i, 3, 10, QLatin1Char('0')));

  TPluginScanRequest request;
  request.ownFolder = TFileName(plugins);
  request.useSharedQbxFolder = false;
  request.checkerProgram = TFileName(QStringLiteral(SONMIRA_PLUGIN_CHECKER));
  bool complete = true;
  const auto scan = [&](const QString& settings) {
    TAudioEngine engine;
    request.engine = &engine;
    request.settingsRoot = TFileName(settings);
    const TPluginScanResult result = InitPlugIns(request);
    complete = complete && result.registered == kFiles;
    return result;
  };
  const auto statWalk = [&] { complete = complete && StatWalk(plugins) == kFiles; };

  // Cold: every run in a settings folder of its own, so without a cache.
  int run = 0;
  int checkerStarts = 0;
  const TPairedTimes cold = TimePaired(
      [&] { checkerStarts = scan(root.path() + QStringLiteral("/cold%1/").arg(run++)).checkerStarts; },
      statWalk);
  // Warm: the cache of the first cold scan.
  const QString warmSettings = root.path() + QStringLiteral("/cold0/");
  int warmStarts = 0;
  const TPairedTimes warm = TimePaired([&] { warmStarts = scan(warmSettings).checkerStarts; }, statWalk);
  std::printf("plug-in scan of %d files against a stat walk of them\n", kFiles);
  PrintRatioHeader("stat walk");
  PrintRatioRow("cold, checker started " + std::to_string(checkerStarts) + " times", cold);
  PrintRatioRow("warm, checker started " + std::to_string(warmStarts) + " times", warm, 3.0);
  return complete && checkerStarts == 1 ? 0 : 1;
}
