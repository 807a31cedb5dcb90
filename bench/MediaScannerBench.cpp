// The search for moved media files over a generated tree of 20,000 files in
// 2,000 folders, 1,000 of them small Wave files, each row beside `find` over
// the same tree in the same run:
// - the walk alone (every folder listed, the filter "*.wav" applied to every
//   file) over `find <tree> -type f -name '*.wav'` (the aim is 3 or less),
//   in files looked at per second;
// - the whole search for 50 missing files by name on its worker thread, each
//   found file opened for its sample pattern, over the same `find`; and the
//   time until the first match reaches the main thread over the time the
//   walk takes to its end (the first match must come before the end).
// Warm: the tree lies in the caches. Cold: the kernel's caches of folder
// entries and file data are dropped before each run of ours and of `find`,
// which needs the right to write /proc/sys/vm/drop_caches; without it the
// cold rows are left out and the run says so.
#include "bench/RatioSpread.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/formats/AudioFormats.h"
#include "model/medialinks/TMediaFileScanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Two folders of five in a smoke run.
const int kTopFolders = IsSmokeRun() ? 2 : 40;
const int kSubFolders = IsSmokeRun() ? 5 : 50; // in each top folder: 2,000 folders in all
constexpr int kFilesPerFolder = 10;
constexpr int kAudioEvery = 20; // one file in 20 is audio: 1,000 of 20,000
const int kMissing = IsSmokeRun() ? 1 : 50;

// Walks and applies the filter, as the search does, and counts what matched.
class TCountingScanner : public TFolderScanner
{
public:
  using TFolderScanner::TFolderScanner;
  qint64 matched = 0;

protected:
  bool OnFile(const TFileName&, bool) override
  {
    ++matched;
    return true;
  }
};

struct TTree
{
  QString root;
  QStringList missingNames; // audio files the search looks for, spread over the tree
};

bool BuildTree(const QString& root, TTree& tree)
{
  TWaveFileBuilder builder;
  builder.Channels(2).Rate(44100).Samples(256, [](int frame, int) { return (frame % 64) / 64.0 - 0.5; });
  const QByteArray wave = builder.Bytes();
  const QByteArray other(300, 'x');
  tree.root = root;
  int fileIndex = 0;
  for (int top = 0; top < kTopFolders; ++top)
    for (int sub = 0; sub < kSubFolders; ++sub) {
      const QString folder = QString("%1/Session %2/Take %3").arg(root).arg(top, 2, 10, QChar('0')).arg(sub);
      if (!QDir().mkpath(folder))
        return false;
      for (int i = 0; i < kFilesPerFolder; ++i, ++fileIndex) {
        const bool audio = fileIndex % kAudioEvery == 0;
        const QString name =
            audio ? QString("take %1.wav").arg(fileIndex) : QString("note %1.txt").arg(fileIndex);
        QFile file(folder + "/" + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(audio ? wave : other) < 0)
          return false;
        if (audio && tree.missingNames.size() < kMissing && (fileIndex / kAudioEvery) % 20 == 7)
          tree.missingNames << name;
      }
    }
  return true;
}

bool CanDropCaches()
{
  return ::access("/proc/sys/vm/drop_caches", W_OK) == 0;
}

// Writes back and drops the page cache and the caches of folder entries and
// inodes, so that the next walk reads the disk.
void DropCaches()
{
  ::sync();
  QFile control("/proc/sys/vm/drop_caches");
  if (control.open(QIODevice::WriteOnly))
    control.write("3\n");
}

qint64 g_sink = 0;

void RunFind(const QString& root)
{
  QProcess find;
  find.start("find", {root, "-type", "f", "-name", "*.wav"});
  find.waitForFinished(-1);
  g_sink += find.readAllStandardOutput().count('\n');
}

void RunWalk(const QString& root)
{
  TCountingScanner scanner(TFileName(root), "*.wav", true);
  scanner.Run();
  g_sink += scanner.matched + scanner.FileCount();
}

struct TSearchTimes
{
  double firstMatch = 0; // seconds until the main thread saw the first hit
  double end = 0;        // seconds until the walk had ended
};

// The search of the missing files dialog: its worker thread walks, the main
// thread polls as the progress window does (here as often as it can).
TSearchTimes RunSearch(const TTree& tree)
{
  TMediaFileLinkList links;
  for (const QString& name : tree.missingNames)
    links.Links().emplace_back(
        TMediaFileInfo(TFileName("/gone/" + name), EMediaType::kAudio, TSamplePattern(0, 2, true, 44100)));
  TMediaFileScanner scanner(TFileName(tree.root), TMediaFileScanner::FilterText(tree.missingNames), &links,
                            true);
  for (int i = 0; i < tree.missingNames.size(); ++i)
    scanner.AddWanted(tree.missingNames[i], i);
  TSearchTimes times;
  QElapsedTimer clock;
  clock.start();
  scanner.Start();
  while (!scanner.IsFinished()) {
    if (times.firstMatch == 0 && scanner.NewHits() > 0)
      times.firstMatch = clock.nsecsElapsed() / 1e9;
    QThread::usleep(50);
  }
  times.end = clock.nsecsElapsed() / 1e9;
  if (times.firstMatch == 0 && scanner.NewHits() > 0)
    times.firstMatch = times.end;
  g_sink += scanner.NewHits();
  return times;
}

// As TimePaired, with the caches dropped before every run of each; the
// dropping is not timed.
TPairedTimes ColdPaired(const std::function<void()>& ours, const std::function<void()>& anchor, int runs = 3)
{
  std::vector<double> oursSeconds, anchorSeconds, ratios;
  for (int i = 0; i < runs; ++i) {
    DropCaches();
    const double a = SecondsOf(anchor);
    DropCaches();
    const double o = SecondsOf(ours);
    anchorSeconds.push_back(a);
    oursSeconds.push_back(o);
    ratios.push_back(a > 0 ? o / a : 0);
  }
  return {SpreadOf(oursSeconds), SpreadOf(anchorSeconds), SpreadOf(ratios)};
}

void PrintFilesPerSecond(const char* row, const TPairedTimes& times, qint64 files)
{
  std::printf("  %-42s ours %8.0f files/s, find %8.0f files/s\n", row, files / times.ours.median,
              files / times.anchor.median);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  QTemporaryDir root;
  TTree tree;
  if (!root.isValid() || !BuildTree(root.path() + "/tree", tree))
    return FailSetUp("cannot build the tree of files");
  const qint64 files = qint64(kTopFolders) * kSubFolders * kFilesPerFolder;
  std::printf("%lld files in %d folders (%lld audio), %d missing files sought\n",
              static_cast<long long>(files), kTopFolders * kSubFolders,
              static_cast<long long>(files / kAudioEvery), kMissing);

  PrintRatioHeader("find");
  const auto walk = [&] { RunWalk(tree.root); };
  const auto find = [&] { RunFind(tree.root); };
  std::vector<TSearchTimes> searches;
  const auto search = [&] { searches.push_back(RunSearch(tree)); };

  const TPairedTimes warmWalk = TimePaired(walk, find);
  PrintRatioRow("warm: walk / find", warmWalk, 3.0);
  const TPairedTimes warmSearch = TimePaired(search, find);
  PrintRatioRow("warm: search of 50 files / find", warmSearch, 0);
  if (CanDropCaches()) {
    const TPairedTimes coldWalk = ColdPaired(walk, find);
    PrintRatioRow("cold: walk / find", coldWalk, 3.0);
    const TPairedTimes coldSearch = ColdPaired(search, find);
    PrintRatioRow("cold: search of 50 files / find", coldSearch, 0);
    PrintFilesPerSecond("cold walk", coldWalk, files);
  } else {
    std::printf("(cold rows left out: /proc/sys/vm/drop_caches may not be written)\n");
  }
  PrintFilesPerSecond("warm walk", warmWalk, files);

  std::vector<double> first, end, shares;
  for (const TSearchTimes& times : searches) {
    first.push_back(times.firstMatch);
    end.push_back(times.end);
    shares.push_back(times.end > 0 ? times.firstMatch / times.end : 0);
  }
  const TSpread share = SpreadOf(shares);
  std::printf("  first match after %s, walk ended after %s (median): first match at %.0f%% of the walk "
              "(%.0f%%-%.0f%%)%s\n",
              TimeText(SpreadOf(first).median).c_str(), TimeText(SpreadOf(end).median).c_str(),
              share.median * 100, share.low * 100, share.high * 100, share.high < 1 ? "" : " MISS");
  std::printf("(checksum %lld)\n", static_cast<long long>(g_sink % 1000));
  return BenchExitStatus();
}
