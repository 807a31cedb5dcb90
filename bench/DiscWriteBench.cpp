// A data session of one large file written as an ISO 9660 volume to
// libburn's file pseudo-drive, against cp of the same file, in the same run:
// the kit's writing should cost at most 1.5 times the copy. The session
// makes its image safe on disk before it reports success, which cp does
// not: a second anchor copies and then syncs the copy, the same work. The written file
// is removed after each run so that the page cache and the disk see the same
// work on both sides. The size is SONMIRA_BENCH_DISC_MIB MiB (1024 by
// default; a smoke run writes 8). With SONMIRA_BENCH_DISC_SPARSE=1 the file
// is one hole, which costs no disk for its size (a 4 GiB volume); both
// sides still write every byte, cp told not to make its copy sparse.
#include "bench/RatioReporter.h"
#include "engine/cd/devo/DevoBurnDrives.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kAim = 1.5;
const char kOurs[] = "data session to the file drive";
const char kAnchor[] = "cp";
const char kSyncedAnchor[] = "cp, then sync of the copy";

qint64 SizeBytes()
{
  if (IsSmokeRun())
    return 8ll << 20;
  const char* mib = std::getenv("SONMIRA_BENCH_DISC_MIB");
  return (mib ? std::atoll(mib) : 1024) << 20;
}

bool Sparse()
{
  const char* sparse = std::getenv("SONMIRA_BENCH_DISC_SPARSE");
  return sparse && std::strcmp(sparse, "1") == 0;
}

// The tree to write: one file of incompressible bytes (or a hole), made once.
const QString& Tree()
{
  static QTemporaryDir folder(QDir::tempPath() + "/bench-disc-XXXXXX");
  static const QString tree = [] {
    const QString path = folder.path() + "/tree";
    QDir().mkpath(path);
    QFile file(path + "/data.bin");
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    if (Sparse())
      return file.resize(SizeBytes()) ? path : QString();
    QByteArray block(1 << 20, 0);
    uint64_t state = 126;
    for (qint64 written = 0; written < SizeBytes(); written += block.size()) {
      for (char& byte : block) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        byte = char(state >> 56);
      }
      file.write(block);
    }
    return path;
  }();
  return tree;
}

QString Target(const char* name)
{
  return QFileInfo(Tree()).absolutePath() + "/" + name;
}

void DataSession(benchmark::State& state)
{
  if (Tree().isEmpty()) {
    state.SkipWithError("the tree cannot be made");
    return;
  }
  for (auto _ : state) {
    const QString image = Target("session.iso");
    std::unique_ptr<TDevoDrive> drive = MakeBurnPseudoDrive(image, 0);
    const TDevoFailure failure = drive->WriteData({Tree(), "BENCH"}, false, {});
    drive.reset();
    state.PauseTiming();
    QFile::remove(image);
    if (failure.IsFailure()) {
      state.SkipWithError(failure.message.toStdString().c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * SizeBytes());
}

void Copy(benchmark::State& state, bool synced)
{
  if (Tree().isEmpty()) {
    state.SkipWithError("the tree cannot be made");
    return;
  }
  for (auto _ : state) {
    const QString copy = Target("copy.bin");
    int status = QProcess::execute("cp", {"--sparse=never", Tree() + "/data.bin", copy});
    if (status == 0 && synced)
      status = QProcess::execute("sync", {copy});
    state.PauseTiming();
    QFile::remove(copy);
    if (status != 0) {
      state.SkipWithError("cp failed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * SizeBytes());
}

} // namespace

int main(int argc, char** argv)
{
  InitializeWithRepetitions(&argc, argv);
  benchmark::RegisterBenchmark(kOurs, DataSession)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(kAnchor, Copy, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(kSyncedAnchor, Copy, true)->Unit(benchmark::kMillisecond);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%lld MiB\n", SizeBytes() >> 20);
  PrintRatioHeader(kAnchor);
  PrintRatioRow(kOurs, reporter.Paired(kOurs, kAnchor), kAim);
  PrintRatioHeader(kSyncedAnchor);
  PrintRatioRow(kOurs, reporter.Paired(kOurs, kSyncedAnchor), kAim);
  benchmark::Shutdown();
  return BenchExitStatus();
}
