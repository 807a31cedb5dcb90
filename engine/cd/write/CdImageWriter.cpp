/*
 * Writes one audio disc from a layout, either through the disc kit or as a simulation for virtual
 * devices. WriteAudioDisc builds the kit's linked description and CD-Text, then WriteWithKit opens
 * the recorder, registers three callbacks and starts the write. The kit calls back for each track
 * and block of sectors, and the callbacks supply pause silence or montage audio. They receive no
 * context argument, so they find the layout, task and reader in s_state, which WriteAudioDisc
 * fills before the write and clears after it. SimulateWriting leaves that state alone and pulls
 * from the reader directly.
 */
#include "engine/cd/write/CdImageWriter.h"

#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "engine/cd/write/ICdWriteProgress.h"
#include "engine/cd/write/TMontageReaderForCdDvdWritingContext.h"
#include "engine/cd/write/TWriteCdTask.h"
#include "model/cd/TDiscLayout.h"
#include "model/montage/TMontage.h"

#include <QDateTime>
#include <QTextCodec>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Two seconds at 75 sectors per second, the pause a CD has before its first track.
constexpr int kLeadInPauseSectors = 150;
constexpr int kSimulationChunkFrames = 27 * kDevoFramesPerSector;

// The state of the one disc being written; valid inside WriteAudioDisc.
struct TImageWritingState
{
  const TDiscLayout* layout = nullptr;
  TWriteCdTask* task = nullptr;
  int track = 0;
  int trackSectors = 0;
  int allSectors = 0;
  int pauseLeft = 0;
  std::unique_ptr<TMontageReaderForCdDvdWritingContext> reader;
  // Set by the callbacks and not taken back during a write; it lets WriteWithKit tell a cancelled
  // disc from a failed one.
  bool cancelled = false;
};
TImageWritingState s_state;

qint64 NowMs()
{
  return QDateTime::currentMSecsSinceEpoch();
}

void Report(TWriteCdTask& task, int track, int trackSectors, int allSectors, ECdWriteState state)
{
  if (task.progress)
    task.progress->ReportWriteProgress(track, trackSectors, allSectors, NowMs(), state);
}

bool CancelAsked(const TWriteCdTask& task)
{
  return task.progress && task.progress->IsWriteCancelled();
}

void Sleep(int ms)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The reader the task started for this copy; none when it could not be.
std::unique_ptr<TMontageReaderForCdDvdWritingContext> OpenMontageReader(TWriteCdTask& task)
{
  // Ownership leaves the task, so a second call for the same task gives none.
  return std::move(task.reader);
}

// Used for the description and for the silence delivered while writing, so the two agree. A first
// track with a pause of 0 gives 150, and a later one with 150 also gives 150.
int PauseSectors(const TDiscLayout& layout, size_t track)
{
  return layout.tracks[track].pauseFrames + (track == 0 ? kLeadInPauseSectors : 0);
}

int BeginImageTrack(int number)
{
  s_state.track = number - 1;
  s_state.trackSectors = 0;
  // The kit counts tracks from 1, the layout from 0. The lower limit keeps a track number of 0
  // from indexing before the first track.
  s_state.pauseLeft = PauseSectors(*s_state.layout, size_t(std::max(0, s_state.track)));
  Report(*s_state.task, s_state.track, 0, 0, ECdWriteState::kTrackStart);
  if (CancelAsked(*s_state.task))
    s_state.cancelled = true;
  return 1;
}

bool ReadImageSectors(uint8_t* buffer, int count)
{
  // A block can straddle the end of the pause. With 150 pause sectors and blocks of 27, five
  // blocks are pure silence; the sixth takes the last 15 silent sectors, and its other 12 come
  // from the montage, behind them in the buffer.
  if (s_state.pauseLeft > 0) {
    const int k = std::min(s_state.pauseLeft, count);
    std::memset(buffer, 0, size_t(k) * kDevoSectorBytes);
    s_state.pauseLeft -= k;
    count -= k;
    if (count == 0)
      return true;
    buffer += size_t(k) * kDevoSectorBytes;
  }
  // Pause sectors are left out of both counts, so the progress shown is that of the audio alone.
  s_state.trackSectors += count;
  s_state.allSectors += count;
  Report(*s_state.task, s_state.track, s_state.trackSectors, s_state.allSectors, ECdWriteState::kSectors);
  if (CancelAsked(*s_state.task))
    s_state.cancelled = true;
  // The reader counts in stereo frames, not sectors or bytes. Without a reader, or when it cannot
  // deliver the whole block, the kit is told that the read failed.
  return s_state.reader && s_state.reader->Read(reinterpret_cast<int16_t*>(buffer),
                                                count * kDevoFramesPerSector, s_state.task->progress);
}

int EndImageTrack()
{
  Report(*s_state.task, s_state.track, 0, 0, ECdWriteState::kTrackEnd);
  if (CancelAsked(*s_state.task))
    s_state.cancelled = true;
  return 1;
}

// The kit's structures point into one another: the disc to the first record, each record to its
// indexes and to the next record. The vectors must not be resized once filled, and the whole must
// outlive the kit's write call.
struct TDiscDescription
{
  std::unique_ptr<TDevoDiscDescription> disc = std::make_unique<TDevoDiscDescription>();
  std::vector<TDevoTrackRecord> records;
  std::vector<TDevoIndex> indexes;
};

void BuildDescription(const TDiscLayout& layout, TDiscDescription& out)
{
  std::memset(out.disc.get(), 0, sizeof(TDevoDiscDescription));
  const QByteArray ean = FixedTextOf(layout.ean);
  // Cut one byte short of the field, so that the zero from the clearing above still ends the text.
  std::memcpy(out.disc->upc, ean.constData(), size_t(std::min<int>(ean.size(), sizeof out.disc->upc - 1)));
  const size_t n = layout.tracks.size();
  // Both vectors get their full size before any address is taken, since growing them later would
  // leave the links dangling.
  out.records.assign(n, TDevoTrackRecord{});
  out.indexes.assign(2 * n, TDevoIndex{});
  for (size_t i = 0; i < n; ++i) {
    const TDiscLayoutTrack& track = layout.tracks[i];
    const uint64_t pause = uint64_t(PauseSectors(layout, i));
    // Each track has two indexes side by side: index 0 for its pause and index 1 for its audio.
    // The second track, i = 1, uses elements 2 and 3.
    out.indexes[2 * i] = {0, pause, &out.indexes[2 * i + 1]};
    out.indexes[2 * i + 1] = {1, uint64_t(track.lengthFrames), nullptr};
    TDevoTrackRecord& record = out.records[i];
    record.trackNumber = uint16_t(i + 1);
    record.sectorSize = kDevoSectorBytes;
    // Pause and audio together, which is also what ReadImageSectors hands over for the track:
    // first the silence, then the montage.
    record.sectorCount = pause + uint64_t(track.lengthFrames);
    // Two independent bits: a track with emphasis that may be copied gets 0x30.
    record.control = uint8_t((track.emphasis ? 0x10 : 0) | (track.copyPermitted ? 0x20 : 0));
    const QByteArray isrc = FixedTextOf(track.isrc);
    std::memcpy(record.isrc, isrc.constData(), size_t(std::min<int>(isrc.size(), sizeof record.isrc - 1)));
    record.indexes = &out.indexes[2 * i];
    record.next = i + 1 < n ? &out.records[i + 1] : nullptr;
  }
  out.disc->firstTrack = out.records.empty() ? nullptr : out.records.data();
}

// The layout's CD-Text packed by the kit into the description; an
// ECdWriteResult code.
int ConvertCdText(const TDiscLayout& layout, TDevoDiscDescription& disc)
{
  const bool shiftJis = uint8_t(layout.characterCode) == 0x80;
  QTextCodec* codec = QTextCodec::codecForName(shiftJis ? "Shift-JIS" : "ISO 8859-1");
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof(TDevoCdText));
  for (int field = 0; field < 6; ++field)
    ConvertCdTextField(FixedTextOf(layout.albumTexts[size_t(field)]), text->album[field], kDevoCdTextField,
                       codec);
  // The seventh album text is converted as Latin-1 whatever the character code, which is why it
  // stands outside the loop. Tracks have no such field here.
  ConvertCdTextField(FixedTextOf(layout.albumTexts[6]), text->album[6], kDevoCdTextField, nullptr);
  const size_t tracks = std::min<size_t>(layout.tracks.size(), kDevoMaxTracks);
  // Track texts start at slot 1 and slot 0 stays zeroed. Tracks beyond the kit's maximum get no
  // text, so the index stays inside the array.
  for (size_t t = 0; t < tracks; ++t)
    for (int field = 0; field < 6; ++field)
      ConvertCdTextField(FixedTextOf(layout.tracks[t].texts[size_t(field)]), text->tracks[t + 1][field],
                         kDevoCdTextField, codec);
  text->trackCount = uint8_t(tracks);
  text->firstTrack = 1;
  text->genreCode = uint16_t(layout.genreCode);
  text->characterCode = uint8_t(layout.characterCode);
  text->languageCode = shiftJis ? 105 : 9;
  text->copyright = uint8_t(layout.copyright);
  TCdCommandResult status;
  tk_cdtexttorawbufferW(CdKitAccessWord(), &status, text.get(), disc.rawCdText, &disc.rawCdTextSize);
  // Both values are taken before Report is called, so the result does not depend on what that does
  // to the status.
  const bool failed = status.severity != uint32_t(EDevoSeverity::kOk);
  const uint32_t code = status.errorCode;
  status.Report("tk_cdtexttorawbufferW", false);
  if (!failed)
    return int(ECdWriteResult::kWritten);
  return code == uint32_t(EDevoError::kCdTextTooLong) ? int(ECdWriteResult::kCdTextTooLong)
                                                      : int(ECdWriteResult::kFailed);
}

// The order matters: the recorder must be open before its options can be set, and the callbacks
// and the reader must be in place before the write call, since the kit pulls audio from inside it.
// Each failing step leaves its text in the task's driverText.
int WriteWithKit(const TDiscLayout& layout, TWriteCdTask& task, const TDevoDiscDescription& disc)
{
  TCdrWriteParams params(0);
  params.firstValue = 1;
  params.writeSpeed = task.writeSpeed;
  params.thirdValue = task.cdExtra ? 1 : 0;
  params.mediumFlags = task.mediumFlags;
  params.test = task.test;
  TCdCommandResult status;
  TDevoCdr* cdr = TOpenCdr::Open(task.entry, &params, nullptr, status);
  if (!cdr) {
    task.driverText = status.reportText.toUtf8();
    return int(ECdWriteResult::kFailed);
  }
  status.Clear();
  if (!tk_setimageoptions(CdKitAccessWord(), &status, cdr, &task.imageOptions)) {
    status.Report("tk_setimageoptions", false);
    task.driverText = status.reportText.toUtf8();
    return int(ECdWriteResult::kFailed);
  }
  status.Clear();
  if (!tk_registerimgapi(CdKitAccessWord(), &status, BeginImageTrack, ReadImageSectors, EndImageTrack)) {
    status.Report("tk_registerimgapi", false);
    task.driverText = status.reportText.toUtf8();
    return int(ECdWriteResult::kFailed);
  }
  s_state.reader = OpenMontageReader(task);
  if (!s_state.reader) {
    task.driverText = QByteArrayLiteral("The montage cannot be rendered for the disc.");
    return int(ECdWriteResult::kFailed);
  }
  status.Clear();
  const bool written = tk_writecd_descr(CdKitAccessWord(), &status, 0, &disc, task.test ? 1 : 0, cdr, 0, 0);
  if (!written) {
    status.Report("tk_writecd_descr", false);
    // A write the user cancelled also ends as a failure of the kit, so its message is not passed
    // on as an error.
    if (!s_state.cancelled)
      task.driverText = status.reportText.toUtf8();
    return s_state.cancelled ? int(ECdWriteResult::kCancelled) : int(ECdWriteResult::kFailed);
  }
  // A cancel seen by a callback decides the result even if the kit finished the disc.
  return s_state.cancelled ? int(ECdWriteResult::kCancelled) : int(ECdWriteResult::kWritten);
}

// The virtual test devices: every frame is read, progress as the kit gives it.
int SimulateWriting(const TDiscLayout& layout, TWriteCdTask& task)
{
  for (ECdWriteState state : {ECdWriteState::kStart, ECdWriteState::kWaitingForDisc,
                              ECdWriteState::kInitializing, ECdWriteState::kTableOfContents}) {
    Report(task, -1, 0, 0, state);
    Sleep(500);
  }
  auto reader = OpenMontageReader(task);
  if (!reader)
    return int(ECdWriteResult::kFailed);
  // Two samples per frame, left and right.
  std::vector<int16_t> buffer(size_t(kSimulationChunkFrames) * 2);
  bool failed = false, cancelled = false;
  int64_t allFrames = 0;
  for (size_t i = 0; i < layout.tracks.size() && !failed && !cancelled; ++i) {
    Report(task, int(i), 0, 0, ECdWriteState::kTrackStart);
    // The length is in sectors and becomes sample frames here. A track of 100 sectors is read in
    // chunks of 27, 27, 27 and 19.
    int64_t left = int64_t(layout.tracks[i].lengthFrames) * kDevoFramesPerSector;
    int64_t trackFrames = 0;
    while (left > 0) {
      const int c = int(std::min<int64_t>(left, kSimulationChunkFrames));
      if (!reader->Read(buffer.data(), c, task.progress)) {
        failed = true;
        break;
      }
      // Reports the position before this chunk is added, so a track's first report shows 0
      // sectors.
      Report(task, int(i), int(trackFrames / kDevoFramesPerSector), int(allFrames / kDevoFramesPerSector),
             ECdWriteState::kSectors);
      trackFrames += c;
      allFrames += c;
      left -= c;
      Sleep(1);
      if (CancelAsked(task)) {
        Sleep(1000);
        cancelled = true;
        break;
      }
    }
    if (!failed && !cancelled)
      Report(task, int(i), 0, int(allFrames / kDevoFramesPerSector), ECdWriteState::kTrackEnd);
  }
  Sleep(500);
  if (!failed && !cancelled)
    for (ECdWriteState state : {ECdWriteState::kLeadOut, ECdWriteState::kFinalizing}) {
      Report(task, -1, 0, 0, state);
      Sleep(500);
    }
  // Destroyed before the last report, because the reader's destructor waits for its rendering to
  // let go of the montage.
  reader.reset();
  Report(task, -1, 0, 0, ECdWriteState::kResetting);
  Sleep(500);
  return cancelled ? int(ECdWriteResult::kCancelled) : failed ? int(ECdWriteResult::kFailed) : 0;
}

} // namespace

void ConvertCdTextField(const QByteArray& text, char* field, int size, QTextCodec* codec)
{
  const QString decoded = QString::fromUtf8(text);
  QByteArray bytes = codec ? codec->fromUnicode(decoded) : decoded.toLatin1();
  // Leaves room for the closing zero: a field of 10 bytes takes at most 9 of text. The clearing
  // that follows supplies the zero and blanks what an earlier text may have left.
  bytes.truncate(size - 1);
  std::memset(field, 0, size_t(size));
  std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

int WriteAudioDisc(const TDiscLayout& layout, TWriteCdTask& task)
{
  if (IsVirtualDevice(task.entry))
    return SimulateWriting(layout, task);
  TDiscDescription description;
  BuildDescription(layout, description);
  // Done before the recorder is opened, so a text that does not fit ends the job with the disc
  // untouched.
  if (layout.hasCdText) {
    const int converted = ConvertCdText(layout, *description.disc);
    if (converted != int(ECdWriteResult::kWritten))
      return converted;
  }
  s_state = {};
  s_state.layout = &layout;
  s_state.task = &task;
  int result = int(ECdWriteResult::kWritten);
  if (!task.entry.imageFile)
    result = WriteWithKit(layout, task, *description.disc);
  // The reader goes first, as its destructor waits for the rendering that still reads the montage.
  // Clearing the rest then drops the pointers to the layout and task, which belong to the caller
  // and may not live on after the return.
  s_state.reader.reset();
  s_state = {};
  return result;
}

void InstallCdWritingAnswers()
{
  SetCdKitWriteAudioDisc(WriteAudioDisc);
}

void RemoveCdWritingAnswers()
{
  // Withdraws the function pointer that InstallCdWritingAnswers handed to the kit's callback
  // table.
  SetCdKitWriteAudioDisc(nullptr);
}
