// The start-up plug-in scan over 300 plug-in files (copies of one fixture
// under distinct names), each row beside a plain stat walk of the same
// files in the same run:
// - cold: no cache, every file questioned by the checker program (started
//   once for the scan, not once per file);
// - warm: the cache of the cold scan, nothing loaded (the aim is within 3
//   times the stat walk).
#include "engine/plugins/scan/PluginScan.h"
#include "engine/plugins/scan/PluginScanHooks.h"
#include "engine/processing/TAudioEngine.h"
#include "foundation/core/TFolderScanner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFiles = 300;

double StatWalkMs(const QString& folder)
{
  QElapsedTimer timer;
  timer.start();
  qint64 bytes = 0;
  for (const TFileName& file : FindFiles(TFileName(folder), true, QStringLiteral("*.qbx")))
    bytes += QFileInfo(file.qString()).lastModified().toSecsSinceEpoch() > 0 ? 1 : 0;
  const double ms = timer.nsecsElapsed() / 1e6;
  return bytes == kFiles ? ms : -1;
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
  request.settingsRoot = TFileName(root.path() + QStringLiteral("/settings/"));
  request.ownFolder = TFileName(plugins);
  request.useSharedQbxFolder = false;
  request.checkerProgram = TFileName(QStringLiteral(SONMIRA_PLUGIN_CHECKER));

  auto scan = [&request](TPluginScanResult& result) {
    TAudioEngine engine;
    request.engine = &engine;
    QElapsedTimer timer;
    timer.start();
    result = InitPlugIns(request);
    return timer.nsecsElapsed() / 1e6;
  };
  TPluginScanResult cold, warm;
  const double statCold = StatWalkMs(plugins);
  const double coldMs = scan(cold);
  const double statWarm = StatWalkMs(plugins);
  const double warmMs = scan(warm);
  std::printf("plug-in scan of %d files\n", kFiles);
  std::printf(
      "  cold: %8.1f ms  (%d registered, checker started %d times)  stat walk %6.2f ms  ratio %7.1f\n",
      coldMs, cold.registered, cold.checkerStarts, statCold, coldMs / statCold);
  std::printf(
      "  warm: %8.1f ms  (%d registered, checker started %d times)  stat walk %6.2f ms  ratio %7.1f\n",
      warmMs, warm.registered, warm.checkerStarts, statWarm, warmMs / statWarm);
  return cold.registered == kFiles && warm.registered == kFiles && cold.checkerStarts == 1 ? 0 : 1;
}
