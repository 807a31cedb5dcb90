// The commands a user gives (Cut, Paste, Delete, Crop and a process) on a
// one-hour stereo document with a growing undo history. For 30, 300 and
// 3,000 rounds of edits already made, every command is timed against the
// same command on a document in the same state that keeps no history (each
// of its steps is dropped as soon as it is made): both documents hold the
// same segments, so the segment walks the command makes itself fall on
// both, and the ratio is what the history costs an edit. The memory table
// counts the heap the rounds added (malloc's own count, which does not
// depend on the machine's load) with history and without.
#include "bench/RatioSpread.h"
#include "model/audio/TSampleFormat.h"
#include "model/audio/TSamplePattern.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveClipboard.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/WaveSelectionEdits.h"
#include "model/file/IAudioFileFormat.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;
const int kMinutes = IsSmokeRun() ? 1 : 60;
constexpr frame_t kPieceFrames = kRate; // one second cut, deleted, cropped and pasted
// A process rewrites samples into a temporary file: a tenth of a second
// keeps the files of a long history small.
constexpr frame_t kProcessFrames = kRate / 10;
// Rounds timed for each row, one sample of every command a round: a single
// command takes microseconds, so a median needs many.
const int kTimedRounds = IsSmokeRun() ? 1 : 21;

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

// The bytes malloc hands out now: a count, not a sample of the machine.
double HeapBytes()
{
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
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

void Check(TStatus status, const char* command)
{
  if (!status) {
    std::fprintf(stderr, "%s failed\n", command);
    std::exit(1);
  }
}

enum ECommand
{
  kCut,
  kPaste,
  kDelete,
  kCrop,
  kProcess,
  kCommands
};
const char* const kCommandNames[kCommands] = {"Cut", "Paste", "Delete", "Crop", "Invert phase"};
// The names of the steps the commands record.
const char* const kStepNames[kCommands] = {"Cut", "Paste Multiple Copies", "Delete", "Crop", "Invert phase"};

// One document and where its commands go; the clipboard is the program's
// one edit clipboard, which every Cut fills.
struct TEditedDocument
{
  std::unique_ptr<TWave> wave;
  // Without, the document records no steps at all.
  bool keepHistory = true;
  TPositions at;

  void Select(frame_t first, frame_t length)
  {
    wave->SetSelection(first, first + length - 1, 3, false, true);
  }
  frame_t Anywhere(frame_t length) { return at.Next(wave->GetLength() - length); }

  // What the editor's commands do with the selection and the cursor.
  void Run(ECommand command)
  {
    TWave& w = *wave;
    if (!keepHistory)
      w.DoNotSaveUndoMementosWithName(QCoreApplication::translate("TWave", kStepNames[command]));
    switch (command) {
    case kCut:
      Select(Anywhere(kPieceFrames), kPieceFrames);
      Check(TWaveClipboard::Cut(w, true), "Cut");
      break;
    case kPaste:
      w.ClearSelection(false, true);
      w.SetCursor(3, Anywhere(0), false, true);
      Check(TWavePaste::PasteMultipleCopies(w, 0, 1, false), "Paste");
      break;
    case kDelete:
      Select(Anywhere(kPieceFrames), kPieceFrames);
      Check(DeleteWaveSelection(&w, 0), "Delete");
      break;
    case kCrop:
      // Half a second off each end.
      Select(kPieceFrames / 2, w.GetLength() - kPieceFrames);
      Check(CropToSelection(&w, 0), "Crop");
      break;
    case kProcess: {
      const frame_t first = Anywhere(kProcessFrames);
      Check(TWaveSampleRewriting::InvertPhase(w, 3, first, first + kProcessFrames - 1, 0, true),
            "Invert phase");
      break;
    }
    default:
      break;
    }
    if (!keepHistory)
      w.SaveUndoMementosWithAnyName();
  }
};

// A round gives every command once and pastes the clipboard's second back
// after each command that removed one, so that the length stays.
constexpr std::array<ECommand, 7> kRound = {kCut, kPaste, kDelete, kPaste, kCrop, kPaste, kProcess};
// The commands a timed round times: the first Paste is the one after a Cut.
constexpr std::array<bool, 7> kTimedInRound = {true, true, true, false, true, false, true};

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
  QCoreApplication application(argc, argv);
  InstallAudioFormats();
  QTemporaryDir folder;
  const QString path = WriteSparseHour(folder.path());

  // BENCH_ROUNDS="30,1000" measures other history lengths.
  std::vector<int> rows = IsSmokeRun() ? std::vector<int>{3} : std::vector<int>{30, 300, 3000};
  if (const QString asked = qEnvironmentVariable("BENCH_ROUNDS"); !asked.isEmpty()) {
    rows.clear();
    for (const QString& rounds : asked.split(','))
      if (rounds.toInt() > 0)
        rows.push_back(rounds.toInt());
  }

  std::printf("Cut, Paste, Delete, Crop and Invert phase on a %d-minute stereo document after rounds of "
              "them (%zu edits a round); anchor: the same command on the same segments recording no steps\n",
              kMinutes, kRound.size());
  PrintRatioHeader("no steps");
  std::vector<std::string> memoryRows;
  for (const int rounds : rows) {
    malloc_trim(0);
    const double start = HeapBytes();
    TEditedDocument plain{OpenDocument(path), false, {}};
    for (int i = 0; i < rounds; ++i)
      for (const ECommand command : kRound)
        plain.Run(command);
    const double plainGrowth = HeapBytes() - start;

    const double before = HeapBytes();
    TEditedDocument recorded{OpenDocument(path), true, {}};
    for (int i = 0; i < rounds; ++i)
      for (const ECommand command : kRound)
        recorded.Run(command);
    const double recordedGrowth = HeapBytes() - before;

    // Before the timed rounds add to the history.
    const int steps = recorded.wave->GetNumUndoableOperations();
    const double ratio = plainGrowth > 0 ? recordedGrowth / plainGrowth : 0;
    char memory[240];
    std::snprintf(memory, sizeof memory, "%-8d %8d %10d %12.2f %12.2f %8.2f %10.2f %12.1f", rounds, steps,
                  SegmentsOf(*recorded.wave) / 2, recordedGrowth / 1048576.0, plainGrowth / 1048576.0, ratio,
                  (recordedGrowth - plainGrowth) / 1024.0 / std::max(1, steps),
                  double(recorded.wave->GetInvolvedUndoMemory()) / std::max(1, steps));
    memoryRows.emplace_back(memory);

    // Each command is timed on both documents in turn, which goes first
    // changing from round to round, and both stay alike.
    std::array<std::vector<double>, kCommands> ours, anchor, ratios;
    for (int round = -1; round < kTimedRounds; ++round)
      for (size_t k = 0; k < kRound.size(); ++k) {
        const ECommand command = kRound[k];
        double a = 0, o = 0;
        if (round % 2 == 0) {
          a = SecondsOf([&] { plain.Run(command); });
          o = SecondsOf([&] { recorded.Run(command); });
        } else {
          o = SecondsOf([&] { recorded.Run(command); });
          a = SecondsOf([&] { plain.Run(command); });
        }
        // Round -1 warms the caches up.
        if (round < 0 || !kTimedInRound[k])
          continue;
        anchor[command].push_back(a);
        ours[command].push_back(o);
        ratios[command].push_back(a > 0 ? o / a : 0);
      }
    for (int c = 0; c < kCommands; ++c)
      PrintRatioRow(std::to_string(rounds) + " rounds, " + kCommandNames[c],
                    {SpreadOf(ours[size_t(c)]), SpreadOf(anchor[size_t(c)]), SpreadOf(ratios[size_t(c)])},
                    2.0);
  }
  std::printf("\nHeap the rounds added (MB, malloc's count), with history and without (the anchor); memory "
              "that grows linearly with the history keeps the ratio flat\n");
  std::printf("%-8s %8s %10s %12s %12s %8s %10s %12s\n", "rounds", "steps", "segments", "history", "none",
              "ratio", "KB a step", "bytes kept");
  std::printf("%-8s %8s %10s %12s %12s %8s %10s %12s\n", "", "", "(channel)", "", "(anchor)", "", "(above)",
              "a step");
  for (const std::string& row : memoryRows)
    std::printf("%s\n", row.c_str());
  return BenchExitStatus();
}
