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
// to the disk would add. The three run in turn, and everything written is
// removed after each run, outside its time, so that the page cache and the
// disk see the same work on every side.
// SONMIRA_BENCH_DISC_MIB scales the data sessions (1024 by default; a smoke
// run writes 8 MiB and a few seconds of audio).
#include "bench/RatioSpread.h"
#include "engine/cd/devo/DevoBinCueImage.h"
#include "engine/cd/devo/DevoBurnDrives.h"
#include "engine/cd/devo/DevoDdpDrives.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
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

// Removes everything a run wrote, outside its time.
void RemoveWritten(const QString& target)
{
  QFile::remove(target);
  QFile::remove(DevoCueSheetPathFor(target));
  QDir(target).removeRecursively();
}

// One run of a side: its seconds, or a negative figure with the failure
// told (the row then prints no ratio).
using TSide = std::function<QString(const QString& target)>;

double TimeSide(const std::string& row, const TSide& side, const QString& target)
{
  QString failure;
  const double seconds = SecondsOf([&] { failure = side(target); });
  RemoveWritten(target);
  if (failure.isEmpty())
    return seconds;
  FailRun(row + ": " + failure.toStdString());
  return -1;
}

QString Copy(const QString& source, const QString& copy, bool synced)
{
  int status = QProcess::execute("cp", {"--sparse=never", source, copy});
  if (status == 0 && synced)
    status = QProcess::execute("sync", {copy});
  return status == 0 ? QString() : QStringLiteral("cp failed");
}

// Ours, cp and cp with a sync of one case, in turn run after run (after a
// warm-up of each), so that the shared machine's changing load and page
// cache fall on all three alike.
std::vector<TPairedTimes> MeasureCase(const TImageCase& c)
{
  const QString source = SourceFile(c);
  if (source.isEmpty()) {
    FailRun(c.name + ": the source cannot be made");
    return {};
  }
  const TSide sides[] = {
      [&c](const QString& target) { return WriteImage(c, target); },
      [&source](const QString& target) { return Copy(source, target, false); },
      [&source](const QString& target) { return Copy(source, target, true); },
  };
  const QString target = Folder() + "/image";
  std::vector<double> seconds[std::size(sides)];
  for (int run = IsSmokeRun() ? 0 : -1; run < BenchRuns(); ++run)
    for (size_t i = 0; i < std::size(sides); ++i) {
      const double taken = TimeSide(c.name, sides[i], target);
      if (taken < 0)
        return {};
      if (run >= 0)
        seconds[i].push_back(taken);
    }
  std::vector<TPairedTimes> rows;
  for (size_t anchor = 1; anchor < std::size(sides); ++anchor) {
    std::vector<double> ratios;
    for (size_t run = 0; run < seconds[0].size(); ++run)
      ratios.push_back(seconds[anchor][run] > 0 ? seconds[0][run] / seconds[anchor][run] : 0);
    rows.push_back({SpreadOf(seconds[0]), SpreadOf(seconds[anchor]), SpreadOf(ratios)});
  }
  return rows;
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

// An argument keeps only the rows whose name starts with it.
int main(int argc, char** argv)
{
  const char* only = argc > 1 ? argv[1] : nullptr;
  std::vector<std::vector<TPairedTimes>> measured;
  std::vector<TImageCase> cases;
  for (const TImageCase& c : Cases())
    if (!only || c.name.starts_with(only)) {
      cases.push_back(c);
      measured.push_back(MeasureCase(c));
    }
  // A failed case has told its row's name and prints no figures of its own;
  // every case is measured before any row is printed, so no failure is left
  // pending for the row printed next.
  BenchFailures().pendingRow = false;
  const char* anchors[] = {kAnchor, kSyncedAnchor};
  for (size_t anchor = 0; anchor < std::size(anchors); ++anchor) {
    PrintRatioHeader(anchors[anchor]);
    for (size_t i = 0; i < cases.size(); ++i)
      PrintRatioRow(cases[i].name, measured[i].empty() ? TPairedTimes{} : measured[i][anchor], cases[i].aim);
  }
  return BenchExitStatus();
}
