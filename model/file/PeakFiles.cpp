#include "model/file/PeakFiles.h"

#include "foundation/base/ThreadRole.h"
#include "foundation/core/GetMacMilliseconds.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "foundation/core/TResult.h"
#include "foundation/core/TThread.h"
#include "foundation/core/TThreadEvent.h"
#include "foundation/core/TemporaryFolders.h"
#include "framework/runtime/TAppRunState.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/file/TPeakFileSignaler.h"
#include "model/file/TPeakSampleReader.h"
#include "model/file/TPeakSlot.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <span>

namespace {
// The piece of a disk file read at a time for a peak build: large enough
// that the calls cost nothing, small enough to stay in the processor's cache.
// It is scanned right after its read, by the same processor, when the
// read's copy has passed the file's bytes through the second-level cache
// too: a quarter megabyte is still in it then (half a megabyte is not, and
// its scan takes half as long again).
constexpr int64_t kPeakReadBytes = 256 * 1024;
// Read with no reading threads (the process may use one processor only),
// a build takes pieces half as large again: each piece costs its calls
// and its merges, and the copy and the scan of 384 KB still meet in a
// second-level cache of a megabyte (the half megabyte's, no longer).
constexpr int64_t kLonePeakReadBytes = 384 * 1024;
// The level-0 records of a piece are a multiple of a level-2 record's (64)
// where a piece holds that many: the merges into the levels above take 64
// records at a time in vectors, and a piece that ends inside one left the
// rest of it to the loop that merges record by record (a quarter megabyte
// of 24-bit mono samples is 341 records, whose builds took a sixteenth
// longer for it).
constexpr int64_t kPieceRecordMultiple = 64;

int SlotOf(EPeakFileKind kind)
{
  return kind == EPeakFileKind::kMontage ? 1 : 0;
}

void Notify(TAudioFile* file, bool finished, double progress)
{
  emit TPeakFileSignaler::Instance().SignalProgress(file, finished, progress);
}

// Any thread: whoever shows the failure receives it on the main thread.
void Warn(TError error)
{
  if (!error.IsSilent())
    TPeakFileSignaler::Instance().ReportFailure(std::move(error));
}

struct TPeakBuildJob
{
  TAudioFile* file;
  QPointer<QObject> document;
  EPeakFileKind kind;
};

TPeakBuildJob* PreparePeakBuildJob(TAudioFile& file, QObject* document, EPeakFileKind kind)
{
  file.SetPeakState(SlotOf(kind), TAudioFile::kPeakQueued);
  file.AddUser();
  return new TPeakBuildJob{&file, document, kind};
}

void FinishPeakBuildJob(TPeakBuildJob* job)
{
  job->file->ReleaseUser(false);
  job->file->SetPeakState(SlotOf(job->kind), TAudioFile::kPeakIdle);
  Notify(job->file, true, -1);
}

// Builds the slot's peak file from the file's samples; on failure the slot
// is emptied and its half-written peak file deleted. Runs on the caller's
// thread or on the build thread.
bool BuildPeakFile(TAudioFile& file, EPeakFileKind kind, const std::function<bool(double)>& progress)
{
  TPeakSlot& slot = file.GetPeakSlot(SlotOf(kind));
  TResult<bool> built = ResultOf(QString(), [&] {
    TPeakFileBuilder builder(&file);
    builder.SetChannelCount(file.GetChannelCount());
    builder.SetOutputFile(slot.GetFile(), file.GetFrameCount());
    file.SetPeakState(SlotOf(kind), TAudioFile::kPeakBuilding);
    if (!ReadAudioFileForPeaks(file, builder, progress)) {
      slot.Release(true); // stopped: a result, nothing to report
      return false;
    }
    builder.Finish(file.GetModificationTime(), file.GetFrameCount());
    if (builder.IsTooShort()) {
      slot.Release(true);
      return true;
    }
    slot.GetFile()->WaitEndOfCacheWriting();
    const TPeakFileTrailer trailer = TPeakFileTrailer::Parse(builder.GetTrailerImage().data());
    if (std::vector<char> held = builder.TakeHeldFileData(); !held.empty())
      slot.TakeMemory(std::move(held), trailer);
    else if (!slot.MapFile(trailer))
      throw TException(QCoreApplication::translate("QFile", "The peak file cannot be read."));
    return true;
  });
  if (built)
    return built.Value();
  slot.Release(true);
  Warn(std::move(built).Error());
  return false;
}

int BuildPeakFileInMemory(TAudioFile& file, EPeakFileKind kind)
{
  TPeakSlot& slot = file.GetPeakSlot(SlotOf(kind));
  file.AddUser();
  TStatus built = ResultOf(QString(), [&] {
    TPeakFileBuilder builder(&file);
    builder.SetChannelCount(file.GetChannelCount());
    builder.SetMemoryMode(file.GetFrameCount());
    ReadAudioFileForPeaks(file, builder, {});
    builder.Finish(file.GetModificationTime(), file.GetFrameCount());
    slot.TakeMemory(builder.TakeMemoryData(), TPeakFileTrailer::Parse(builder.GetTrailerImage().data()));
  });
  if (!built) {
    slot.Release(false);
    Warn(std::move(built).Error());
  }
  file.ReleaseUser(false);
  return slot.HasData() ? 1 : -1;
}

// --- The build thread ---

struct TPeakBuildProgress
{
  int64_t nextReport = 0;
  double progress = 0;
  TAudioFile* file = nullptr;
  EPeakFileKind kind = EPeakFileKind::kAudioFile;
};

class TMessOnBuildPeakProgress : public TAbstractMainThreadVitalMessage
{
public:
  TMessOnBuildPeakProgress(TAudioFile* file, float progress, EPeakFileKind kind)
      : m_file(file), m_progress(progress), m_kind(kind)
  {
  }
  void Execute() override { Notify(m_file, false, m_progress); }

private:
  TAudioFile* m_file; // kept alive by the job's user
  float m_progress;
  EPeakFileKind m_kind;
};

class TPeakFileBuildThread;

class TMessOnBuildPeakFileEnd : public TAbstractMainThreadVitalMessage
{
public:
  TMessOnBuildPeakFileEnd(TPeakBuildJob* job, bool failed) : m_job(job), m_failed(failed) {}
  void Execute() override;

private:
  TPeakBuildJob* m_job;
  bool m_failed;
};

class TPeakFileBuildThread : public TThread
{
public:
  TPeakFileBuildThread() : TThread(QStringLiteral("TPeakFileBuildThread"))
  {
    SetRole(EThreadRole::kPeakBuild);
  }

  void Queue(TPeakBuildJob* job)
  {
    {
      QMutexLocker lock(&m_queueMutex);
      m_queue.append(job);
      ++m_pending;
    }
    m_wakeUp.Set();
  }
  // Answers the jobs it will not take up; the one under way still ends with
  // its message. The flag goes up under the queue's lock, where the thread
  // decides to sleep, so that the wake-up cannot be lost.
  QList<TPeakBuildJob*> Stop()
  {
    QList<TPeakBuildJob*> left;
    {
      QMutexLocker lock(&m_queueMutex);
      m_stop = true;
      left.swap(m_queue);
    }
    m_wakeUp.Set();
    return left;
  }
  bool IsIdle() const { return m_pending.load() == 0; }
  void JobEnded() { --m_pending; }

protected:
  uint MainLoop() override
  {
    for (;;) {
      m_wakeUp.Wait();
      for (;;) {
        TPeakBuildJob* job = nullptr;
        {
          QMutexLocker lock(&m_queueMutex);
          if (m_stop)
            return 0;
          if (m_queue.isEmpty()) {
            m_wakeUp.Reset();
            break;
          }
          job = m_queue.takeFirst();
        }
        m_progress = TPeakBuildProgress{0, 0, job->file, job->kind};
        const bool ok = BuildPeakFile(*job->file, job->kind, [this](double p) { return OnProgress(p); });
        TMainThreadVitalMessageManager::PostOrExecute(new TMessOnBuildPeakFileEnd(job, !ok), 0);
      }
    }
  }

private:
  // Reports at most every 100 ms; stops the read while the program quits.
  bool OnProgress(double progress)
  {
    if (m_stop || TAppRunState::IsIrreversiblyQuitting())
      return false;
    m_progress.progress = progress;
    const int64_t now = GetMacMilliseconds();
    if (now >= m_progress.nextReport) {
      m_progress.nextReport = now + 100;
      TMainThreadVitalMessageManager::PostOrExecute(
          new TMessOnBuildPeakProgress(m_progress.file, float(progress), m_progress.kind), 10000);
    }
    return true;
  }

  QMutex m_queueMutex;
  QList<TPeakBuildJob*> m_queue;
  TThreadEvent m_wakeUp{false};
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_pending{0};
  TPeakBuildProgress m_progress;
};

TPeakFileBuildThread*& BuildThread()
{
  static TPeakFileBuildThread* thread = nullptr;
  return thread;
}

void TMessOnBuildPeakFileEnd::Execute()
{
  AssertThreadRole(EThreadRole::kMain);
  if (m_job->document)
    emit TPeakFileSignaler::Instance().SignalEndProcessing(m_job->document);
  m_job->file->SetPeaksAllowed(!m_failed);
  FinishPeakBuildJob(m_job);
  TAudioFile* file = m_job->file;
  delete m_job;
  Notify(file, false, 1);
  if (BuildThread())
    BuildThread()->JobEnded();
}

void QueuePeakBuildJob(TPeakBuildJob* job)
{
  AssertThreadRole(EThreadRole::kMain);
  TPeakFileBuildThread*& thread = BuildThread();
  if (!thread) {
    thread = new TPeakFileBuildThread;
    thread->SetupAndRun(QThread::NormalPriority);
    // The thread posts its progress to the main thread: when the
    // application object goes before the program's end procedures stopped
    // it, it stops there, before the main thread's queue closes.
    TMainThreadVitalMessageManager::CallAtShutdown(ShutdownPeakFileSystem);
  }
  // The mark goes on here, on the main thread, where the document cannot
  // be deleted under it; the end message takes it off.
  if (job->document)
    emit TPeakFileSignaler::Instance().SignalBeginProcessing(job->document);
  thread->Queue(job);
}

} // namespace

void RegisterPeakFileSystem()
{
  static const TAutoSetting peakFileSystem(
      "PeakFileSystem", [] {}, [] { ShutdownPeakFileSystem(); }, nullptr);
}

TPeakFilePreferences& PeakFilePreferences()
{
  static TPeakFilePreferences preferences;
  return preferences;
}

namespace {
[[noreturn]] void ThrowUnreadable()
{
  throw TException(QCoreApplication::translate("QFile", "The samples of the file cannot be read."));
}

// Every frame of a disk file, read straight from the file in large pieces
// ahead of the scan (the block cache would copy each piece once more into
// fresh memory). Past the end of a file that shrank the samples are
// silence, as the block cache has them.
bool ReadDiskFileForPeaks(TAudioFile& file, TFile& disk, TPeakFileBuilder& builder,
                          const std::function<bool(double)>& progress)
{
  int64_t frames, frameBytes, start;
  int32_t code;
  {
    QMutexLocker lock(file.GetMutex());
    frames = file.GetFrameCount();
    frameBytes = file.GetBytesPerFrame();
    start = file.GetDataOffset();
    code = file.GetFormatCode();
  }
  // Whole records per piece, so that only the file's last record is split.
  const int threads = TPeakSampleReader::WantedThreads(true);
  const int64_t pieceBytes = threads == 0 ? kLonePeakReadBytes : kPeakReadBytes;
  int64_t pieceRecords = std::max<int64_t>(1, pieceBytes / frameBytes / kPeakMinFrames);
  if (pieceRecords >= kPieceRecordMultiple)
    pieceRecords -= pieceRecords % kPieceRecordMultiple;
  const int64_t pieceFrames = pieceRecords * kPeakMinFrames;
  // The extremes of the records are found by the threads that read them,
  // in the bytes they have just read, which leaves the caller only the
  // records to make: that scan is most of a build's work.
  const int channels = builder.GetChannelCount();
  const int64_t recordBytes = frameBytes * kPeakMinFrames;
  const TPeakSampleReader::TPieceScan scan = [=](std::span<const char> piece, std::vector<float>& extremes) {
    TPeakFileBuilder::FindRecordExtremes(piece.data(), channels, int64_t(piece.size()) / recordBytes, code,
                                         extremes);
  };
  TPeakSampleReader reader(disk, start, frames * frameBytes, pieceFrames * frameBytes, scan, threads);
  int64_t position = 0;
  for (std::span<const char> piece; !(piece = reader.Next()).empty();) {
    const int64_t count = int64_t(piece.size()) / frameBytes;
    builder.AddRecordExtremes(reader.GetScan());
    const int64_t scanned = int64_t(piece.size()) / recordBytes * kPeakMinFrames;
    builder.AddInterleavedSamples(piece.data() + scanned * frameBytes, count - scanned, code);
    position += count;
    if (progress && !progress(double(position) / double(frames)))
      return false;
  }
  return true;
}
} // namespace

bool ReadAudioFileForPeaks(TAudioFile& file, TPeakFileBuilder& builder,
                           const std::function<bool(double)>& progress)
{
  const int64_t frames = file.GetFrameCount();
  const int frameBytes = file.GetBytesPerFrame();
  if (frames <= 0)
    return true;
  if (frameBytes <= 0)
    ThrowUnreadable();
  if (TFile* disk = file.GetFile(); disk && !file.GetMemoryStorage())
    return ReadDiskFileForPeaks(file, *disk, builder, progress);
  // The file stays in the system's cache: it is usually played or edited next.
  TMultiFileBuffer buffer(TMultiFileBuffer::kRead, file.GetChannelCount(), 2, TFile::kCacheDefault, 0, 2000);
  buffer.SetReadAhead(true);
  TSampleRegionRequest request;
  request.buffer = &buffer;
  request.options.blockSize = TAudioFile::kMaxBlockSize;
  request.segmentLength = frames;
  for (int64_t position = 0; position < frames;) {
    request.pieceStart = position;
    request.pieceEnd = frames - 1;
    request.pieceLength = frames - 1 - position;
    request.offsetInPiece = 0;
    request.framePointer = nullptr;
    file.RegisterSampleRegion(request, 0, false, 0);
    if (!request.framePointer || request.pieceEnd < position)
      ThrowUnreadable();
    const int64_t count = request.pieceEnd - position + 1;
    builder.AddInterleavedSamples(request.framePointer + request.offsetInPiece * frameBytes, count,
                                  request.formatCode);
    position += count;
    if (progress && !progress(double(position) / double(frames)))
      return false;
  }
  return true;
}

int OpenAudioFilePeaks(TAudioFile& file, EPeakFileKind kind, bool async, const TFileName* peakName,
                       QObject* document, bool temporary, bool rebuild, const TFileName* oldPeakName)
{
  const int slotIndex = SlotOf(kind);
  TPeakSlot& slot = file.GetPeakSlot(slotIndex);
  const int state = file.GetPeakState(slotIndex);
  // The state first: the slot belongs to the build thread while it builds.
  if (state == TAudioFile::kPeakIdle && slot.HasData()) {
    if (!rebuild)
      return 1;
    slot.Release(slot.GetFile() != nullptr);
  }
  const int64_t frames = file.GetFrameCount();
  if (frames < kPeakMinFrames)
    return 1;
  if (!file.GetFile() && !file.GetMemoryStorage())
    return -1;
  if (!file.ArePeaksAllowed()) {
    if (!rebuild)
      return -1;
    file.SetPeaksAllowed(true);
  }
  if (state != TAudioFile::kPeakIdle)
    return 0;
  if (frames < kPeakFileMinFrames || file.GetMemoryStorage())
    return BuildPeakFileInMemory(file, kind);
  slot.Release(false);

  const uint32_t temporaryBit = temporary ? TFile::kOfTemporaryFile : 0;
  const bool audioIsTemporary = file.GetDeleteOnClose() || file.GetFile()->ShouldBeDeletedOnClose();
  // A valid peak file of the name, mapped into the slot; found says
  // whether there is a file of the name at all.
  const auto mapExisting = [&](const TFileName& name, bool& found) {
    found = TFile::Exist(name, TFile::kFileOnly);
    if (!found)
      return false;
    auto existing = std::make_unique<TFile>(name, TFile::kRead | temporaryBit);
    TPeakFileTrailer::TBytes trailer;
    if (!ReadPeakFileTrailer(*existing, trailer) ||
        !TPeakFileTrailer::IsValidFor(trailer.data(), frames, file.GetChannelCount(),
                                      file.GetModificationTime()))
      return false;
    slot.SetFile(std::move(existing));
    if (slot.MapFile(TPeakFileTrailer::Parse(trailer.data())))
      return true;
    slot.Release(false);
    return false;
  };
  // A new peak file of the name (found: in place of a file there), or none
  // when its folder takes no new files. The folder is made only when the
  // file cannot be: looking for it first cost every build a look-up.
  const auto create = [&](const TFileName& name, bool found) {
    const uint32_t mode = TFile::kCreate | temporaryBit;
    return ResultOf(QString(),
                    [&] {
                      if (found)
                        TFile::SetReadOnly(name, false);
                      if (auto created =
                              ResultOf(QString(), [&] { return std::make_unique<TFile>(name, mode); }))
                        return std::move(created).Value();
                      TFile::EnsurePath(name);
                      return std::make_unique<TFile>(name, mode);
                    })
        .ValueOr(nullptr);
  };
  // What the function answers when the slot has no file to build into
  // (mapped already, built in memory, or failed); nothing when it has one.
  TResult<std::optional<int>> placed = ResultOf(QString(), [&]() -> std::optional<int> {
    if (peakName || !audioIsTemporary) {
      const bool central = PeakFilePreferences().centralFolder;
      const TFileName name = peakName ? *peakName : GetPeakFileName(kind, file.GetFileName(), central);
      if (oldPeakName && !(*oldPeakName == name) && TFile::Exist(*oldPeakName, TFile::kFileOnly)) {
        TFile::Delete(name);
        TFile::Rename(*oldPeakName, name, false);
      }
      bool found = false;
      if (mapExisting(name, found))
        return 1;
      if (peakName)
        return -1;
      std::unique_ptr<TFile> created = create(name, found);
      // Beside an audio file in a folder that cannot be written (read-only
      // media, another user's folder) the peaks go to the central folder;
      // where that fails too they are kept in memory. The user asked for
      // the audio file, not for its peak file: neither case is his concern.
      if (!created && !central) {
        const TFileName centralName = GetPeakFileName(kind, file.GetFileName(), true);
        if (mapExisting(centralName, found))
          return 1;
        created = create(centralName, found);
      }
      if (!created)
        return BuildPeakFileInMemory(file, kind);
      slot.SetFile(std::move(created));
    } else {
      const TFileName name = TFile::GetTempName(TFileName(GetTempPathNot(file.GetFileName())));
      slot.SetFile(std::make_unique<TFile>(name, TFile::kTemporary | TFile::kOfTemporaryFile));
    }
    return std::nullopt;
  });
  if (!placed) {
    slot.Release(false);
    Warn(std::move(placed).Error());
    return -1;
  }
  if (placed.Value())
    return *placed.Value();

  TPeakBuildJob* job = PreparePeakBuildJob(file, document, kind);
  if (async && document) {
    QueuePeakBuildJob(job);
    return 0;
  }
  BuildPeakFile(file, kind, {});
  FinishPeakBuildJob(job);
  delete job;
  return slot.GetFile() ? 1 : -1;
}

void ReleasePeakSlots(TAudioFile& file, bool deletePeakFiles)
{
  for (int i = 0; i < 2; ++i)
    file.GetPeakSlot(i).Release(deletePeakFiles);
}

void RestampPeakFilesOf(const TFileName& audioFileName, const QDateTime& time)
{
  // The central folder holds the peak files of audio files whose own
  // folder could not take them, whatever the preference says.
  const bool central = PeakFilePreferences().centralFolder;
  for (EPeakFileKind kind : {EPeakFileKind::kAudioFile, EPeakFileKind::kMontage}) {
    RestampPeakFile(GetPeakFileName(kind, audioFileName, central), audioFileName, time);
    if (!central)
      RestampPeakFile(GetPeakFileName(kind, audioFileName, true), audioFileName, time);
  }
}

bool IsPeakBuildQueueIdle()
{
  return !BuildThread() || BuildThread()->IsIdle();
}

void ShutdownPeakFileSystem()
{
  AssertThreadRole(EThreadRole::kMain);
  TPeakFileBuildThread*& thread = BuildThread();
  if (!thread)
    return;
  // The jobs not begun end here as if built without result: their files
  // get their users back and their documents lose the processing mark.
  for (TPeakBuildJob* job : thread->Stop()) {
    if (job->document)
      emit TPeakFileSignaler::Instance().SignalEndProcessing(job->document);
    FinishPeakBuildJob(job);
    delete job;
  }
  // A thread that does not end in time is left alone rather than deleted
  // while it runs.
  if (thread->WaitForEnd(10000))
    delete thread;
  thread = nullptr;
}
