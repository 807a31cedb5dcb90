// Cut and paste pairs on a one-hour stereo document with a growing undo
// history. For 30, 300 and 3,000 pairs already recorded, one more pair is
// timed against the same pair on a document in the same state that records
// no step (its history is empty): both documents hold the same segments,
// so the segment walks the edit makes itself fall on both, and the ratio is
// what the history costs an edit. The second table times the same documents
// against ones that made only 30 pairs, so its ratio is what the document's
// segments (with and without history) cost an edit. The memory rows give the
// resident memory the recorded pairs added against the document without
// steps.
#include "bench/RatioSpread.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/TWave.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr int kMinutes = 60;
constexpr frame_t kPieceFrames = kRate; // one second cut and pasted
// Pairs timed for each row, one per run: a single pair takes microseconds,
// so a median needs more runs than a longer task.
constexpr int kTimedPairs = 15;
// The history of the short documents the second table compares with.
constexpr int kShortPairs = 30;

// A one-hour stereo 16-bit file whose samples are never written: edits only
// rearrange segments, so a sparse file serves and costs no disk.
QString WriteSparseHour(const QString& folder)
{
  const QString path = QDir(folder).filePath(QStringLiteral("hour.wav"));
  const int64_t bytes = int64_t(kRate) * 60 * kMinutes * 4;
  TAudioFileCreateRequest request;
  int64_t frames = 0;
  const TSamplePattern pattern(kFormatInt16LE, 2, true, kRate);
  {
    std::unique_ptr<TAudioFile> file(
        TAudioFile::CreateForWriting(TFileName(path), request, pattern, nullptr, {}, frames));
    file->OpenFile(EAudioFileKind::kUnset, TFileName(path), 0x8);
    file->FinishHeader(bytes);
  }
  QFile sparse(path);
  sparse.resize(sparse.size() + bytes);
  return path;
}

std::unique_ptr<TWave> OpenDocument(const QString& path)
{
  TAudioFile* file = TAudioFile::OpenOrDecode({.name = TFileName(path)}).ValueOr(nullptr);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    std::exit(1);
  }
  return std::make_unique<TWave>(file, QStringLiteral("hour"), true);
}

double ResidentMegabytes()
{
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The same pseudo-random positions for every document.
struct TPositions
{
  uint64_t state = 12345;
  frame_t Next(frame_t below)
  {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return frame_t((state >> 33) % uint64_t(below));
  }
};

// Cuts a second at one place and pastes a second of the clip document at
// another: the length stays, the segments grow by a few.
void CutAndPaste(TWave& document, const TWave& clip, TPositions& at, bool record)
{
  const frame_t length = document.GetLength();
  const frame_t cut = at.Next(length - kPieceFrames);
  (void)TWave::DeleteRange(document, 3, cut, cut + kPieceFrames - 1, 0, record);
  const frame_t paste = at.Next(length - kPieceFrames);
  const frame_t from = at.Next(length - kPieceFrames);
  (void)TWave::PasteAudio(document, paste, 3, 0, clip, from, from + kPieceFrames - 1, 3, false, false, record,
                          false, QStringLiteral("Paste"));
}

int SegmentsOf(const TWave& document)
{
  int count = 0;
  for (const TVirtualWave& channel : document.GetChannels())
    count += channel.GetSegmentCount();
  return count;
}
} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallAudioFormats();
  QTemporaryDir folder;
  const QString path = WriteSparseHour(folder.path());
  const std::unique_ptr<TWave> clip = OpenDocument(path);

  // BENCH_PAIRS="30,1000" measures other history lengths.
  std::vector<int> rows = {30, 300, 3000};
  if (const QString asked = qEnvironmentVariable("BENCH_PAIRS"); !asked.isEmpty()) {
    rows.clear();
    for (const QString& pairs : asked.split(','))
      if (pairs.toInt() > 0)
        rows.push_back(pairs.toInt());
  }

  std::printf("Cut/paste pairs on a %d-minute stereo document; anchor: the same pair on the same segments "
              "recording no step (empty history)\n",
              kMinutes);
  PrintRatioHeader("no history");
  std::vector<std::string> memoryRows;
  std::vector<std::pair<std::string, TPairedTimes>> lengthRows;
  // A short document with and one without history, for the second table.
  std::unique_ptr<TWave> shortPlain = OpenDocument(path);
  std::unique_ptr<TWave> shortRecorded = OpenDocument(path);
  TPositions shortPlainAt, shortRecordedAt;
  for (int i = 0; i < kShortPairs; ++i) {
    CutAndPaste(*shortPlain, *clip, shortPlainAt, false);
    CutAndPaste(*shortRecorded, *clip, shortRecordedAt, true);
  }
  const int shortSegments = SegmentsOf(*shortPlain) / 2;
  // Two steps a pair: the times are per edit.
  const auto perEdit = [](TPairedTimes times) {
    for (TSpread* spread : {&times.ours, &times.anchor}) {
      spread->median /= 2;
      spread->low /= 2;
      spread->high /= 2;
    }
    return times;
  };
  for (const int pairs : rows) {
    malloc_trim(0);
    const double start = ResidentMegabytes();
    std::unique_ptr<TWave> plain = OpenDocument(path);
    TPositions plainAt;
    for (int i = 0; i < pairs; ++i)
      CutAndPaste(*plain, *clip, plainAt, false);
    const double plainGrowth = ResidentMegabytes() - start;

    const double before = ResidentMegabytes();
    std::unique_ptr<TWave> recorded = OpenDocument(path);
    TPositions recordedAt;
    for (int i = 0; i < pairs; ++i)
      CutAndPaste(*recorded, *clip, recordedAt, true);
    const double recordedGrowth = ResidentMegabytes() - before;

    // Before the timed pairs add to the history.
    char memory[200];
    std::snprintf(memory, sizeof memory, "%-12d %10d %12.1f %12.1f %14.2f %14.1f", pairs,
                  SegmentsOf(*recorded) / 2, recordedGrowth, plainGrowth,
                  (recordedGrowth - plainGrowth) * 1024.0 / (2.0 * pairs),
                  double(recorded->GetInvolvedUndoMemory()) / (2.0 * pairs));
    memoryRows.emplace_back(memory);
    // Each timed run makes the same pair on both documents, which stay alike.
    const TPairedTimes times = TimePaired([&] { CutAndPaste(*recorded, *clip, recordedAt, true); },
                                          [&] { CutAndPaste(*plain, *clip, plainAt, false); }, kTimedPairs);
    PrintRatioRow(std::to_string(pairs) + " pairs, time per edit", perEdit(times), 2.0);
    const std::string segments = std::to_string(SegmentsOf(*plain) / 2) + " segments";
    lengthRows.emplace_back(
        segments + ", no history",
        perEdit(TimePaired([&] { CutAndPaste(*plain, *clip, plainAt, false); },
                           [&] { CutAndPaste(*shortPlain, *clip, shortPlainAt, false); }, kTimedPairs)));
    lengthRows.emplace_back(
        segments + ", with history",
        perEdit(TimePaired([&] { CutAndPaste(*recorded, *clip, recordedAt, true); },
                           [&] { CutAndPaste(*shortRecorded, *clip, shortRecordedAt, true); }, kTimedPairs)));

    recorded.reset();
    plain.reset();
  }
  std::printf("\nThe same pair on these documents against one that made %d pairs (%d segments a channel)\n",
              kShortPairs, shortSegments);
  PrintRatioHeader("30 pairs");
  for (const auto& [row, times] : lengthRows)
    PrintRatioRow(row + ", time per edit", times, 2.0);
  std::printf("\nResident memory the pairs added (MB), with history and without (the anchor)\n");
  std::printf("%-12s %10s %12s %12s %14s %14s\n", "pairs", "segments", "history MB", "none MB", "KB per step",
              "bytes kept");
  std::printf("%-12s %10s %12s %12s %14s %14s\n", "", "(channel)", "", "(anchor)", "(above anchor)",
              "per step");
  for (const std::string& row : memoryRows)
    std::printf("%s\n", row.c_str());
  return 0;
}
