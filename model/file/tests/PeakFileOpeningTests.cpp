#include "foundation/core/TFile.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/testkit/TFileSizeLimit.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/WithoutRights.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/runtime/TAppRunState.h"
#include "model/audio/TSampleFormat.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakFileBuilder.h"
#include "model/file/TPeakFileSignaler.h"
#include "model/file/TPeakSlot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// A float file of the frames, kept on disk (or in memory when it is small).
struct TAudio
{
  TAudioFile* file = nullptr;
  TAudio(int channels, int64_t frames)
  {
    std::vector<std::vector<float>> data(size_t(channels), std::vector<float>(size_t(frames), 0.0f));
    std::vector<const float*> pointers;
    for (int c = 0; c < channels; ++c) {
      for (int64_t i = 0; i < frames; ++i)
        data[size_t(c)][size_t(i)] = float(std::sin(double(i) * 0.01 * (c + 1))) * 0.5f;
      pointers.push_back(data[size_t(c)].data());
    }
    file = TAudioFile::CreateFromFloatBuffer(channels, frames, pointers.data(),
                                             TSamplePattern(kFormatFloat32LE, channels, true, 44100));
    EXPECT_NE(file, nullptr);
    file->SetDeleteOnClose(false); // an ordinary file: its peaks lie next to it
    file->AddUser();
  }
  ~TAudio()
  {
    const TFileName name = file->GetFileName();
    file->ReleaseUser(true);
    TAudioFile::DeletePendingAudioFiles();
    if (!name.IsEmpty())
      TFile::Delete(name);
  }
  TFileName PeakName() const
  {
    return GetPeakFileName(EPeakFileKind::kAudioFile, file->GetFileName(), false);
  }
  TPeakSlot& Slot() const { return file->GetPeakSlot(0); }
};

TPeakFileTrailer::TBytes TrailerOf(const TFileName& name)
{
  TFile file(name, TFile::kRead);
  TPeakFileTrailer::TBytes bytes{};
  EXPECT_TRUE(ReadPeakFileTrailer(file, bytes));
  return bytes;
}

// Inverts every bit of one byte. A fixed value could be the one already
// stored and damage nothing: a CRC byte, which follows the audio file's
// time, holds any given value in one run of 256.
void FlipByte(const TFileName& name, int64_t fromEnd)
{
  TFile file(name, TFile::kReadWrite);
  const int64_t position = file.GetSize() - fromEnd;
  char value = 0;
  ASSERT_EQ(file.ReadAt(position, &value, 1), 1);
  value = char(~value);
  ASSERT_TRUE(file.WriteAt(position, &value, 1));
}

void SetAudioTime(TAudioFile& file, const QDateTime& time)
{
  QFile disk(file.GetFileName().qString());
  ASSERT_TRUE(disk.open(QIODevice::ReadWrite));
  ASSERT_TRUE(disk.setFileTime(time, QFileDevice::FileModificationTime));
  disk.close();
  file.RefreshSizeAndDate();
}
} // namespace

TEST(PeakFileOpening, ShortFilesGetPeaksInMemory)
{
  struct TCase
  {
    int64_t frames;
    bool hasData;
    int64_t level0Records;
  };
  for (const TCase& c : {TCase{255, false, 0}, TCase{256, true, 1}, TCase{12799, true, 50}}) {
    TAudio audio(2, c.frames);
    EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1) << c.frames;
    EXPECT_EQ(audio.Slot().HasData(), c.hasData) << c.frames;
    EXPECT_FALSE(TFile::Exist(audio.PeakName())) << c.frames;
    if (c.hasData) {
      ASSERT_FALSE(audio.Slot().GetLevels().isEmpty());
      EXPECT_EQ(audio.Slot().GetLevels()[0].recordCount, c.level0Records);
      EXPECT_NEAR(audio.Slot().GetMaxima()[0], 0.5f, 0.01f);
    }
  }
}

TEST(PeakFileOpening, PeakFilesAreBuiltCheckedAndRebuilt)
{
  TAudio audio(3, 12800);
  const TFileName peak = audio.PeakName();
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  ASSERT_TRUE(audio.Slot().HasData());
  ASSERT_TRUE(TFile::Exist(peak));
  EXPECT_EQ(audio.Slot().GetLevels()[0].recordCount, 50);
  EXPECT_EQ(audio.Slot().GetLevels().size(), 2); // 256 and 2048 frames per record
  EXPECT_TRUE(
      TPeakFileTrailer::IsValidFor(TrailerOf(peak).data(), 12800, 3, audio.file->GetModificationTime()));
  EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1); // ready: nothing happens

  // A valid peak file is taken as it is; a damaged or stale one is rebuilt.
  auto reopen = [&] {
    ReleasePeakSlots(*audio.file, false);
    return audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false);
  };
  const QByteArray marker("\x01\x02");
  {
    TFile file(peak, TFile::kReadWrite);
    file.WriteAt(0, marker.constData(), 2); // inside the records: the trailer stays valid
  }
  ASSERT_EQ(reopen(), 1);
  EXPECT_EQ(TFile::LoadFileBA(peak).left(2), marker);

  struct TDamage
  {
    const char* what;
    int64_t fromEnd;
  };
  for (const TDamage& d : {TDamage{"crc", 280 - 268}, TDamage{"version", 280 - 264}}) {
    {
      TFile file(peak, TFile::kReadWrite);
      file.WriteAt(0, marker.constData(), 2);
    }
    FlipByte(peak, d.fromEnd);
    ASSERT_EQ(reopen(), 1) << d.what;
    EXPECT_NE(TFile::LoadFileBA(peak).left(2), marker) << d.what;
    EXPECT_TRUE(
        TPeakFileTrailer::IsValidFor(TrailerOf(peak).data(), 12800, 3, audio.file->GetModificationTime()))
        << d.what;
  }

  SetAudioTime(*audio.file, audio.file->GetModificationTime().addSecs(-3600));
  {
    TFile file(peak, TFile::kReadWrite);
    file.WriteAt(0, marker.constData(), 2);
  }
  ASSERT_EQ(reopen(), 1);
  EXPECT_NE(TFile::LoadFileBA(peak).left(2), marker);
  EXPECT_TRUE(
      TPeakFileTrailer::IsValidFor(TrailerOf(peak).data(), 12800, 3, audio.file->GetModificationTime()));

  // A request with rebuild discards the ready peaks.
  {
    TFile file(peak, TFile::kReadWrite);
    file.WriteAt(0, marker.constData(), 2);
  }
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false, nullptr, nullptr, false, true), 1);
  EXPECT_NE(TFile::LoadFileBA(peak).left(2), marker);
  EXPECT_EQ(TPeakFileBuilder::ReadLivePeaks(audio.file, nullptr, 0, 0, nullptr, nullptr), -1);

  // A given peak file name that holds no valid peaks answers -1.
  ReleasePeakSlots(*audio.file, false);
  const TFileName missing(peak.qString() + ".none");
  EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false, &missing), -1);
}

// A crafted peak file beside the audio file: its trailer matches the file's
// time, frames and channels and is sealed with a correct CRC, but it places
// the levels or the maxima outside the peak file. It is rebuilt, never read.
TEST(PeakFileOpening, ATrailerThatPointsOutsideThePeakFileIsRebuilt)
{
  TAudio audio(2, 20000);
  const TFileName peak = audio.PeakName();
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  ReleasePeakSlots(*audio.file, false);
  const QByteArray good = TFile::LoadFileBA(peak);

  struct TCase
  {
    const char* what;
    int offset;
    int64_t value;
  };
  constexpr int kLevels = TPeakFileTrailer::kLevelOffsetsOffset;
  constexpr int kCounts = TPeakFileTrailer::kRecordCountsOffset;
  for (const TCase& c :
       {TCase{"maxima far away", TPeakFileTrailer::kMaximaOffsetOffset, int64_t(1) << 40},
        TCase{"maxima at the end", TPeakFileTrailer::kMaximaOffsetOffset, good.size() - 290},
        TCase{"level far away", kLevels + 8, int64_t(1) << 40},
        TCase{"level before the file", kLevels, -4096},
        TCase{"level past the end", kLevels + 8, good.size() - 300},
        TCase{"record count huge", kCounts, int64_t(1) << 61},
        TCase{"record count negative", kCounts + 8, -1}, TCase{"records do not cover the frames", kCounts, 3},
        TCase{"frames per record changed", TPeakFileTrailer::kFramesPerRecordOffset + 4, 7}}) {
    QByteArray crafted = good;
    char* trailer = crafted.data() + crafted.size() - kPeakTrailerSize;
    if (c.offset == TPeakFileTrailer::kFramesPerRecordOffset + 4)
      qToLittleEndian<int32_t>(int32_t(c.value), trailer + c.offset);
    else
      qToLittleEndian<int64_t>(c.value, trailer + c.offset);
    SealPeakFileTrailer(trailer);
    ASSERT_TRUE(TPeakFileTrailer::IsValidFor(trailer, 20000, 2, audio.file->GetModificationTime())) << c.what;
    TFile::SaveFile(peak, crafted);

    ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1) << c.what;
    EXPECT_EQ(TFile::LoadFileBA(peak), good) << c.what;
    ASSERT_EQ(audio.Slot().GetLevels().size(), 3) << c.what;
    EXPECT_EQ(audio.Slot().GetMaxima().size(), 2) << c.what;
    ReleasePeakSlots(*audio.file, false);
  }
}

TEST(PeakFileOpening, CentralFolder)
{
  TAudio audio(1, 20000);
  PeakFilePreferences().centralFolder = true;
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  PeakFilePreferences().centralFolder = false;
  const TFileName central = GetPeakFileName(EPeakFileKind::kAudioFile, audio.file->GetFileName(), true);
  EXPECT_TRUE(TFile::Exist(central));
  EXPECT_FALSE(TFile::Exist(audio.PeakName()));
  ReleasePeakSlots(*audio.file, true);
  EXPECT_FALSE(TFile::Exist(central));
}

namespace {
// Counts the peak-file notices while it lives.
struct TNotices : QObject
{
  int begun = 0, ended = 0, finished = 0, progress = 0;
  TNotices()
  {
    TPeakFileSignaler& signaler = TPeakFileSignaler::Instance();
    connect(&signaler, &TPeakFileSignaler::SignalBeginProcessing, this, [this] { ++begun; });
    connect(&signaler, &TPeakFileSignaler::SignalEndProcessing, this, [this] { ++ended; });
    connect(&signaler, &TPeakFileSignaler::SignalProgress, this,
            [this](TAudioFile*, bool done, double) { done ? ++finished : ++progress; });
  }
};
} // namespace

TEST(PeakFileOpening, BackgroundBuildsReportToTheMainThread)
{
  TNotices notices;
  TAudio audio(2, 400000);
  QObject document;
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document), 0);
  EXPECT_EQ(notices.begun, 1);
  EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document), 0); // under way
  ASSERT_TRUE(
      TMainThreadVitalMessageManager::WaitExecutingMessages([] { return IsPeakBuildQueueIdle(); }, 60000));
  EXPECT_EQ(notices.ended, 1);
  EXPECT_EQ(notices.finished, 1);
  EXPECT_EQ(audio.file->GetPeakState(0), TAudioFile::kPeakIdle);
  EXPECT_TRUE(audio.Slot().HasData());
  EXPECT_TRUE(audio.file->ArePeaksAllowed());
  EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document), 1);
  EXPECT_EQ(audio.file->GetUserCount(), 1);
  ShutdownPeakFileSystem();
}

TEST(PeakFileOpening, AShutdownWithBuildsQueuedGivesEveryFileAndDocumentBack)
{
  TNotices notices;
  // Several long builds, so that some are still queued when the shut-down
  // comes; a queued job held a user of its file and the document's mark.
  std::vector<std::unique_ptr<TAudio>> audios;
  std::vector<std::unique_ptr<QObject>> documents;
  for (int i = 0; i < 4; ++i) {
    audios.push_back(std::make_unique<TAudio>(i % 2 + 1, 400000));
    documents.push_back(std::make_unique<QObject>());
    ASSERT_EQ(
        audios.back()->file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, documents.back().get()),
        0);
  }
  ShutdownPeakFileSystem();
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  EXPECT_EQ(notices.begun, 4);
  EXPECT_EQ(notices.ended, 4);
  for (const std::unique_ptr<TAudio>& audio : audios) {
    EXPECT_EQ(audio->file->GetUserCount(), 1);
    EXPECT_EQ(audio->file->GetPeakState(0), TAudioFile::kPeakIdle);
  }
  // The build thread comes back for the next build.
  TAudio later(2, 20000);
  QObject document;
  ASSERT_EQ(later.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document), 0);
  ASSERT_TRUE(
      TMainThreadVitalMessageManager::WaitExecutingMessages([] { return IsPeakBuildQueueIdle(); }, 60000));
  EXPECT_TRUE(later.Slot().HasData());
  ShutdownPeakFileSystem();
}

TEST(PeakFileOpening, OpeningAFileWithItsPeakFileName)
{
  TAudio audio(2, 20000);
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  ReleasePeakSlots(*audio.file, false);
  const TSamplePattern pattern(kFormatFloat32LE, 2, true, 44100);
  std::unique_ptr<TAudioFile> again(TAudioFile::OpenOrDecode({.name = audio.file->GetFileName(),
                                                              .peakName = audio.PeakName(),
                                                              .pattern = &pattern,
                                                              .frames = 20000,
                                                              .patternAsIs = true,
                                                              .checkSequencerProject = true})
                                        .ValueOr(nullptr));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetPeakSlot(0).HasData());
  EXPECT_EQ(again->GetPeakSlot(0).GetLevels()[0].recordCount, 79);
}

namespace {
// Makes the audio file's descriptor stand for a folder while it lives, so
// that reading its samples fails.
struct TUnreadable
{
  int descriptor, saved;
  explicit TUnreadable(const TAudioFile& file)
      : descriptor(file.GetFile()->GetDescriptor()), saved(::dup(descriptor))
  {
    const int folder = ::open(file.GetFileName().GetPath().toUtf8().constData(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(::dup2(folder, descriptor), descriptor);
    ::close(folder);
  }
  ~TUnreadable()
  {
    ::dup2(saved, descriptor);
    ::close(saved);
  }
};
} // namespace

TEST(PeakFileOpening, AFailedReadLeavesNoPeakFile)
{
  TAudio audio(2, 300000); // several pieces of reading
  QSignalSpy failures(&TPeakFileSignaler::Instance(), &TPeakFileSignaler::SignalFailed);
  {
    const TUnreadable unreadable(*audio.file);
    EXPECT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), -1);
  }
  // The failure is told by the signal with the reader's own text, for the gui to show.
  ASSERT_EQ(failures.size(), 1);
  EXPECT_FALSE(failures[0][0].value<TError>().text.isEmpty());
  EXPECT_FALSE(TFile::Exist(audio.PeakName()));
  EXPECT_FALSE(audio.Slot().HasData());
  EXPECT_EQ(audio.file->GetPeakState(0), TAudioFile::kPeakIdle);
  EXPECT_EQ(audio.file->GetUserCount(), 1);
  ASSERT_EQ(audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  EXPECT_TRUE(TFile::Exist(audio.PeakName()));
}

// A peak file just built is kept by its slot in memory, where the peak data
// was made; a peak file found is mapped. Another program then cuts the peak
// file: the kept peaks stay whole, and under a mapping the peaks past the
// cut read as zeros and the slot says so, where reading them would end the
// program (in a process of its own, so that it is only that one).
TEST(PeakFileOpening, APeakFileCutUnderItsSlot)
{
  EXPECT_EXIT(
      {
        const int code = [] {
          TAudio audio(2, 3000000);
          const std::string path = audio.PeakName().qString().toStdString();
          const auto cut = [&] {
            const pid_t cutter = fork();
            if (cutter == 0)
              _exit(truncate(path.c_str(), 4096) == 0 ? 0 : 1);
            int status = 0;
            return waitpid(cutter, &status, 0) == cutter && WIFEXITED(status) && WEXITSTATUS(status) == 0;
          };
          const auto nonZeroPast4096 = [&](int64_t size) {
            const auto* data = reinterpret_cast<const volatile char*>(audio.Slot().GetData());
            int64_t nonZero = 0;
            for (int64_t i = 4096; i < size; ++i)
              nonZero += data[i] != 0;
            return nonZero;
          };
          if (audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false) != 1 || !audio.Slot().HasData())
            return 2;
          const QByteArray built = TFile::LoadFileBA(audio.PeakName());
          const int64_t size = int64_t(built.size()) - kPeakTrailerSize;
          if (size < 65536 || std::memcmp(audio.Slot().GetData(), built.constData(), size_t(size)) != 0)
            return 3;
          if (!cut() || audio.Slot().IsLost() ||
              std::memcmp(audio.Slot().GetData(), built.constData(), size_t(size)) != 0)
            return 4;

          // The found file, whole again, mapped; then cut under the mapping.
          ReleasePeakSlots(*audio.file, false);
          TFile::SaveFile(audio.PeakName(), built);
          if (audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false) != 1 || audio.Slot().IsLost() ||
              TFile::LoadFileBA(audio.PeakName()) != built || nonZeroPast4096(size) == 0)
            return 5;
          if (!cut() || nonZeroPast4096(size) != 0 || !audio.Slot().IsLost())
            return 6;
          return 0;
        }();
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PeakFileOpening, TheEndOfTheApplicationStopsABuildUnderWay)
{
  // The application object goes while a long build runs and before the
  // program's end procedures stopped the build thread: in a process of its
  // own, which owns that application object.
  EXPECT_EXIT(
      {
        const int code = [] {
          int argc = 1;
          char name[] = "peaks";
          char* argv[2] = {};
          argv[0] = name;
          auto application = std::make_unique<QCoreApplication>(argc, argv);
          TNotices notices;
          TAudio audio(2, 3000000);
          QObject document;
          if (audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document) != 0)
            return 2;
          application.reset();
          // The build stopped and its end ran while the main thread's
          // queue still ran messages: the file and the document are back.
          if (!IsPeakBuildQueueIdle())
            return 3;
          if (notices.ended != 1 || audio.file->GetUserCount() != 1)
            return 4;
          if (audio.file->GetPeakState(0) != TAudioFile::kPeakIdle || audio.Slot().HasData())
            return 5;
          return 0;
        }();
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PeakFileOpening, ABuildStoppedWhileQuittingLeavesNoPeakFile)
{
  // Quitting cannot be taken back: in a process of its own.
  EXPECT_EXIT(
      {
        const int code = [] {
          TAudio audio(2, 300000);
          QObject document;
          TAppRunState::SetIrreversiblyQuitting();
          if (audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, true, nullptr, &document) != 0)
            return 2;
          if (!TMainThreadVitalMessageManager::WaitExecutingMessages([] { return IsPeakBuildQueueIdle(); },
                                                                     60000))
            return 3;
          if (TFile::Exist(audio.PeakName()) || audio.Slot().HasData())
            return 4;
          // The failure switched the file's peaks off until a rebuild.
          if (audio.file->ArePeaksAllowed() ||
              audio.file->OpenPeakFile(EPeakFileKind::kAudioFile, false) != -1)
            return 5;
          return 0;
        }();
        ShutdownPeakFileSystem();
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {
// A headerless file of integer samples behind a header of junk, opened with
// raw-file settings, and the same values as floats.
struct TRawSamples
{
  struct TForm
  {
    const char* what;
    int channels;
    int sampleFormat; // of the raw-file settings
    bool littleEndian;
    int bytesPerSample;
    int32_t headerSize;
  };
  std::vector<std::vector<float>> planar;
  TFileName name;
  std::unique_ptr<TAudioFile> file;

  TRawSamples(const TForm& form, int64_t frames)
      : planar(size_t(form.channels), std::vector<float>(size_t(frames))),
        name(TTestEnvironment::NewFolder("stored") + "/samples.raw")
  {
    const int bits = 8 * form.bytesPerSample;
    QByteArray bytes(form.headerSize, '\x7f');
    bytes.reserve(int(form.headerSize + frames * form.channels * form.bytesPerSample));
    uint32_t noise = 99;
    for (int64_t i = 0; i < frames; ++i)
      for (int ch = 0; ch < form.channels; ++ch) {
        noise = noise * 1664525u + 1013904223u;
        const int32_t v = int32_t(noise) >> (32 - bits);
        planar[size_t(ch)][size_t(i)] = float(v) / float(1 << (bits - 1));
        for (int b = 0; b < form.bytesPerSample; ++b)
          bytes.append(char(v >> 8 * (form.littleEndian ? b : form.bytesPerSample - 1 - b)));
      }
    TFile::SaveFile(name, bytes);
    TSpecialAudioFileConfig settings;
    settings.mode = TSpecialAudioFileConfig::kModeAlways;
    settings.channelCount = form.channels;
    settings.sampleFormat = form.sampleFormat;
    settings.littleEndian = form.littleEndian;
    settings.headerSize = form.headerSize;
    file.reset(TAudioFile::OpenOrDecode({.name = name, .rawSettings = &settings, .noDecoding = true})
                   .ValueOr(nullptr));
    EXPECT_NE(file, nullptr) << form.what;
  }
  ~TRawSamples()
  {
    if (file)
      ReleasePeakSlots(*file, true);
    file.reset();
    TFile::Delete(name);
  }

  // The peak file that the float values give.
  QByteArray ExpectedPeakFile() const
  {
    const int64_t frames = int64_t(planar[0].size());
    TPeakFileBuilder builder(nullptr);
    builder.SetChannelCount(int(planar.size()));
    builder.SetMemoryMode(frames);
    std::vector<const float*> buffers;
    for (const auto& p : planar)
      buffers.push_back(p.data());
    builder.AddSamples(buffers.data(), 0, frames);
    EXPECT_TRUE(builder.Finish(file->GetModificationTime(), frames));
    const std::vector<char> data = builder.TakeMemoryData();
    return QByteArray(data.data(), int(data.size())) +
           QByteArray(builder.GetTrailerImage().data(), kPeakTrailerSize);
  }
};

} // namespace

// Disk files are read straight from the file, behind their header, by
// threads that find the extremes of most forms as they read: the peaks of
// every stored form equal those of the same values as floats.
TEST(PeakFileOpening, PeaksOfStoredSamplesBehindAHeader)
{
  using TForm = TRawSamples::TForm;
  for (const TForm& form :
       {TForm{"16-bit stereo", 2, 4, true, 2, 44}, TForm{"16-bit, 3 channels", 3, 4, true, 2, 1001},
        TForm{"16-bit big-endian", 2, 4, false, 2, 44}, TForm{"24-bit", 2, 6, true, 3, 58},
        TForm{"24-bit mono", 1, 6, true, 3, 44}, TForm{"24-bit, 8 channels", 8, 6, true, 3, 44}}) {
    const TRawSamples samples(form, 300000); // several pieces of reading
    ASSERT_NE(samples.file, nullptr);
    ASSERT_EQ(samples.file->GetFrameCount(), 300000) << form.what;
    ASSERT_EQ(samples.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1) << form.what;
    EXPECT_TRUE(TFile::LoadFileBA(GetPeakFileName(EPeakFileKind::kAudioFile, samples.name, false)) ==
                samples.ExpectedPeakFile())
        << form.what;
  }
}

// Level 0 goes out while the samples are read: a write that fails then, or
// at the end, stops the build and takes the half-written peak file away.
TEST(PeakFileOpening, AFailedPeakFileWriteLeavesNoPeakFile)
{
  // Of the 161 KB of peaks of 4.5 million stereo frames, a block of 128 KiB
  // of level 0 is written during the reading, the rest at the end.
  const TRawSamples samples({"16-bit stereo", 2, 4, true, 2, 44}, 4500000);
  ASSERT_NE(samples.file, nullptr);
  const TFileName peak = GetPeakFileName(EPeakFileKind::kAudioFile, samples.name, false);
  for (rlim_t limit : {rlim_t(100000), rlim_t(150000)}) {
    {
      const TFileSizeLimit full(limit);
      EXPECT_EQ(samples.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), -1) << limit;
    }
    EXPECT_FALSE(TFile::Exist(peak)) << limit;
    EXPECT_FALSE(samples.file->GetPeakSlot(0).HasData()) << limit;
    EXPECT_EQ(samples.file->GetPeakState(0), TAudioFile::kPeakIdle) << limit;
  }
  ASSERT_EQ(samples.file->OpenPeakFile(EPeakFileKind::kAudioFile, false), 1);
  EXPECT_EQ(TFile::GetSize(peak), 161032);
}

// A file in a folder that cannot be written, opened by a user whom the
// folder's permissions bind (the super-user passes over them): its peaks go
// to the central folder, or stay in memory where that cannot be written
// either; the waveform has its peaks and nobody is told of a peak file.
TEST(PeakFileOpening, AFileInAFolderThatCannotBeWrittenGetsItsPeaksElsewhere)
{
  const QString folder = TTestEnvironment::NewFolder("read-only-peaks");
  const QString path = folder + "/x.raw";
  constexpr int64_t kFrames = 20000;
  std::vector<float> samples(size_t(2 * kFrames));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(std::sin(double(i) * 0.01)) * 0.5f;
  ASSERT_TRUE(TTestEnvironment::WriteFile(
      path, QByteArray(reinterpret_cast<const char*>(samples.data()), int(samples.size() * sizeof(float)))));
  const TSamplePattern pattern(kFormatFloat32LE, 2, true, 44100);
  const QString mementos = TAppSettings::GetMementoFolder();
  ASSERT_TRUE(QDir().mkpath(mementos));
  const TFileName beside = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), false);
  const TFileName central = GetPeakFileName(EPeakFileKind::kAudioFile, TFileName(path), true);
  const QByteArray mementosName = QFile::encodeName(mementos);
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  WithoutRights::MakeReachable(folder);
  WithoutRights::MakeReachable(mementos);

  struct TCase
  {
    mode_t centralMode;
    const char* seen;
  };
  for (const TCase& c : {TCase{0777, "answer 1, peaks, central file"}, TCase{0555, "answer 1, peaks"}}) {
    QDir(central.GetPath()).removeRecursively();
    ::chmod(mementosName.constData(), c.centralMode);
    const std::optional<QByteArray> answer = WithoutRights::Run([&] {
      QSignalSpy failures(&TPeakFileSignaler::Instance(), &TPeakFileSignaler::SignalFailed);
      TResult<TAudioFile*> opened = TAudioFile::OpenOrDecode(
          {.name = TFileName(path), .pattern = &pattern, .frames = kFrames, .patternAsIs = true});
      if (!opened)
        return "not opened: " + opened.Error().text.toUtf8();
      TAudioFile* file = opened.Value();
      file->AddUser();
      QByteArray seen = "answer " + QByteArray::number(file->OpenPeakFile(EPeakFileKind::kAudioFile, false));
      if (file->GetPeakSlot(0).HasData())
        seen += ", peaks";
      if (TFile::Exist(central, TFile::kFileOnly))
        seen += ", central file";
      if (TFile::Exist(beside))
        seen += ", file beside";
      QCoreApplication::processEvents();
      if (!failures.isEmpty())
        seen += ", told: " + failures[0][0].value<TError>().text.toUtf8();
      file->ReleaseUser(true);
      TAudioFile::DeletePendingAudioFiles();
      return seen;
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->toStdString(), c.seen) << "central folder mode " << std::oct << c.centralMode;
  }
  ::chmod(mementosName.constData(), 0755);
  ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A reader on another thread keeps the slot's data while it is inside the
// slot's gate; one that had not entered when the slot changed reads nothing
// and holds nobody up.
TEST(TPeakSlot, ALetGoWaitsForTheReadersInsideAndAdmitsNoLaterOne)
{
  TPeakSlot slot;
  const TPeakReaderGate::TTicket inside = slot.ReaderTicket();
  const TPeakReaderGate::TTicket late = slot.ReaderTicket();
  ASSERT_TRUE(inside.Enter());
  std::atomic<bool> left{false};
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    left = true;
    inside.Leave();
  });
  slot.Release(false);
  EXPECT_TRUE(left);
  reader.join();
  EXPECT_FALSE(late.Enter());
  // A ticket of the data after the change admits its reader again.
  const TPeakReaderGate::TTicket next = slot.ReaderTicket();
  ASSERT_TRUE(next.Enter());
  next.Leave();
  EXPECT_FALSE(TPeakReaderGate::TTicket().Enter());
}
