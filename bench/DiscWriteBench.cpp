// Images written to the file drives against cp of the same bytes, in the
// same run: the kit's writing should cost at most 1.5 times the copy.
// - a data session of one 1 GiB file of incompressible bytes, and one of a
//   4 GiB file that is one hole (it costs no disk for its size; both sides
//   still write every byte, cp told not to make its copy sparse), as ISO
//   9660 volumes to libburn's file pseudo-drive;
// - an audio CD of 69 minutes (about 730 MB) from a source that hands out
//   generated sectors, as the BIN/CUE image the file pseudo-drive takes it
//   in, and as a DDP image with its checksums (the MD5 of the audio, which
//   a DDP image must carry, alone takes longer than the copy: that row has
//   no aim), each against cp of a file of the image's size.
// An image file is done when it is whole under its name, as a copy is; a
// second anchor copies and then syncs the copy, for what forcing the bytes
// to the disk would add. Everything written is removed after each run, so
// that the page cache and the disk see the same work on both sides.
// SONMIRA_BENCH_DISC_MIB scales the data sessions (1024 by default; a smoke
// run writes 8 MiB and a few seconds of audio).
#include "bench/RatioReporter.h"
#include "engine/cd/devo/DevoBinCueImage.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/DevoDdpDrives.h"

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
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kAim = 1.5;
constexpr int kAudioMinutes = 69;
const char kAnchor[] = "cp";
const char kSyncedAnchor[] = "cp, then sync of the copy";

enum class EImageKind
{
  kDataSession,
  kBinCueImage,
  kDdpImage,
};

// One row: what is written, and how many bytes the copy of the anchor has.
struct TImageCase
{
  std::string name;
  EImageKind kind;
  qint64 bytes;
  bool sparse;       // the source file is one hole
  double aim = kAim; // 0: measured, no aim
};

qint64 DataBytes(qint64 defaultMib)
{
  if (IsSmokeRun())
    return 8ll << 20;
  const char* mib = std::getenv("SONMIRA_BENCH_DISC_MIB");
  return (mib ? std::atoll(mib) : defaultMib) << 20;
}

uint64_t AudioSectors()
{
  return IsSmokeRun() ? 750 : uint64_t(kAudioMinutes) * 60 * 75;
}

const QString& Folder()
{
  static QTemporaryDir folder(QDir::tempPath() + "/bench-disc-XXXXXX");
  static const QString path = folder.path();
  return path;
}

// The bytes every generated source gives, over and over.
const QByteArray& Noise()
{
  static const QByteArray noise = [] {
    QByteArray block(1 << 20, 0);
    uint64_t state = 126;
    for (char& byte : block) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      byte = char(state >> 56);
    }
    return block;
  }();
  return noise;
}

// The file the anchor copies, which the data session holds too: made once
// per case, in a folder of its own (the session's tree).
QString SourceFile(const TImageCase& c)
{
  const QString tree = Folder() + "/" + QString::fromStdString(c.name).replace(' ', '-');
  const QString path = tree + "/data.bin";
  if (QFileInfo(path).size() == c.bytes)
    return path;
  QDir().mkpath(tree);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return {};
  if (c.sparse)
    return file.resize(c.bytes) ? path : QString();
  for (qint64 written = 0; written < c.bytes; written += Noise().size())
    if (file.write(Noise().constData(), std::min<qint64>(Noise().size(), c.bytes - written)) < 0)
      return {};
  return path;
}

// The audio source of the DDP drive: sectors of the noise, in order.
qint64 s_audioOffset = 0;

int BeginTrack(int)
{
  return 1;
}

bool ReadSectors(uint8_t* buffer, int count)
{
  const qint64 bytes = qint64(count) * kDevoSectorBytes;
  for (qint64 done = 0; done < bytes;) {
    const qint64 at = s_audioOffset % Noise().size();
    const qint64 piece = std::min(bytes - done, Noise().size() - at);
    std::memcpy(buffer + done, Noise().constData() + at, size_t(piece));
    done += piece;
    s_audioOffset += piece;
  }
  return true;
}

int EndTrack()
{
  return 1;
}

// A disc of 23 tracks of three minutes each, the last one shorter, with a
// pause of two seconds before each (the first one's is the disc's lead-in).
struct TAudioDisc
{
  TAudioDisc()
  {
    const uint64_t total = AudioSectors();
    const uint64_t perTrack = std::min<uint64_t>(total, 3 * 60 * 75);
    for (uint64_t at = 0; at < total; at += perTrack)
      lengths.push_back(std::min(perTrack, total - at));
    indexes.resize(lengths.size() * 2);
    records.resize(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
      const uint64_t pause = std::min<uint64_t>(150, lengths[i] / 2);
      indexes[2 * i] = {0, pause, &indexes[2 * i + 1]};
      indexes[2 * i + 1] = {1, lengths[i] - pause, nullptr};
      records[i] = {};
      records[i].trackNumber = uint16_t(i + 1);
      records[i].sectorSize = kDevoSectorBytes;
      records[i].sectorCount = lengths[i];
      records[i].indexes = &indexes[2 * i];
      records[i].next = i + 1 < lengths.size() ? &records[i + 1] : nullptr;
    }
    disc->firstTrack = &records.front();
  }

  std::unique_ptr<TDevoDiscDescription> disc = std::make_unique<TDevoDiscDescription>();
  std::vector<uint64_t> lengths;
  std::vector<TDevoIndex> indexes;
  std::vector<TDevoTrackRecord> records;
};

// One write of ours; the message of its failure, empty when it wrote.
QString WriteImage(const TImageCase& c, const QString& target)
{
  if (c.kind == EImageKind::kDataSession) {
    std::unique_ptr<TDevoDrive> drive = MakeBurnPseudoDrive(target, 0);
    return drive->WriteData({QFileInfo(SourceFile(c)).absolutePath(), "BENCH", {}}, false, {}).message;
  }
  static const TAudioDisc audio;
  TDevoWorkContext context;
  context.beginTrack = BeginTrack;
  context.readSectors = ReadSectors;
  context.endTrack = EndTrack;
  s_audioOffset = 0;
  const std::unique_ptr<TDevoDrive> drive =
      c.kind == EImageKind::kBinCueImage ? MakeBurnPseudoDrive(target, 0) : MakeDdpDrive(target, 0);
  const TDevoFailure failure = drive->Write(*audio.disc, false, {}, context);
  return failure.IsFailure() ? failure.message : QString();
}

void Ours(benchmark::State& state, const TImageCase& c)
{
  if (SourceFile(c).isEmpty()) {
    state.SkipWithError("the source cannot be made");
    return;
  }
  for (auto _ : state) {
    const QString target = Folder() + "/image";
    const QString failure = WriteImage(c, target);
    state.PauseTiming();
    QFile::remove(target);
    QFile::remove(DevoCueSheetPathFor(target));
    QDir(target).removeRecursively();
    if (!failure.isEmpty()) {
      state.SkipWithError(failure.toStdString().c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * c.bytes);
}

void Copy(benchmark::State& state, const TImageCase& c, bool synced)
{
  const QString source = SourceFile(c);
  if (source.isEmpty()) {
    state.SkipWithError("the source cannot be made");
    return;
  }
  for (auto _ : state) {
    const QString copy = Folder() + "/copy.bin";
    int status = QProcess::execute("cp", {"--sparse=never", source, copy});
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
  state.SetBytesProcessed(state.iterations() * c.bytes);
}

std::string AudioLength()
{
  const uint64_t seconds = AudioSectors() / 75;
  return seconds < 60 ? std::to_string(seconds) + " s" : std::to_string(seconds / 60) + " min";
}

std::vector<TImageCase> Cases()
{
  const qint64 data = DataBytes(1024);
  const qint64 large = IsSmokeRun() || std::getenv("SONMIRA_BENCH_DISC_MIB") ? data : 4096ll << 20;
  return {
      {"data session of " + std::to_string(data >> 20) + " MiB", EImageKind::kDataSession, data, false},
      {"data session of " + std::to_string(large >> 20) + " MiB, a hole", EImageKind::kDataSession, large,
       true},
      {"audio CD as a BIN/CUE image, " + AudioLength(), EImageKind::kBinCueImage,
       qint64(AudioSectors() - kDevoLeadInPauseSectors) * kDevoSectorBytes, false},
      {"audio CD as a DDP image, " + AudioLength(), EImageKind::kDdpImage,
       qint64(AudioSectors()) * kDevoSectorBytes, false, 0},
  };
}

} // namespace

int main(int argc, char** argv)
{
  InitializeWithRepetitions(&argc, argv);
  const std::vector<TImageCase> cases = Cases();
  for (const TImageCase& c : cases) {
    benchmark::RegisterBenchmark(c.name.c_str(), Ours, c)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((c.name + ": " + kAnchor).c_str(), Copy, c, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((c.name + ": " + kSyncedAnchor).c_str(), Copy, c, true)
        ->Unit(benchmark::kMillisecond);
  }
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const char* anchor : {kAnchor, kSyncedAnchor}) {
    PrintRatioHeader(anchor);
    for (const TImageCase& c : cases)
      PrintRatioRow(c.name.c_str(), reporter.Paired(c.name, c.name + ": " + anchor), c.aim);
  }
  benchmark::Shutdown();
  return BenchExitStatus();
}
