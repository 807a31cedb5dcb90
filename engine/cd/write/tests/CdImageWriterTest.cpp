// Audio CDs written from a montage of known tones on the kit's simulated
// recorder: what the recorder got, sector by sector, against the montage's
// audio at the CD's frames, with the pauses, the track starts and CD-Text;
// test mode, cancelling, a failing CD-Text and the virtual test devices.
// Through the master section, a DDP image holds what the offline rendering
// of the montage through the section gives, sample for sample.
#include "engine/cd/write/CdImageWriter.h"
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/ICdProgressReceiver.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/devo/DevoCdTextPacks.h"
#include "engine/cd/devo/DevoDdpDrives.h"
#include "engine/cd/devo/DevoDdpImage.h"
#include "engine/cd/write/ICdWriteProgress.h"
#include "engine/cd/write/TWriteCdTask.h"
#include "engine/cd/write/TWriteDataCdTask.h"
#include "engine/master/tests/MasterSectionFixture.h"
#include "engine/montage/MontageCdImageRender.h"
#include "engine/montage/tests/MontageStreamFixture.h"
#include "model/cd/TDataCdProject.h"
#include "model/formats/AudioFormats.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>

#include <atomic>
#include <cstring>
#include <vector>

using namespace CdDeviceTest;
using namespace StreamFixture;

namespace {

constexpr int kSector = kDevoFramesPerSector;

// The window of a copy as the writing sees it: it cancels after a number
// of sector reports when asked to, for the task and for the kit.
struct TRecordingProgress : ICdWriteProgress, ICdProgressReceiver
{
  bool IsWriteCancelled() const override { return cancelAfter >= 0 && sectorReports.load() > cancelAfter; }
  void ReportWriteProgress(int track, int trackSectors, int allSectors, qint64, ECdWriteState state) override
  {
    QMutexLocker lock(&mutex);
    reports.push_back({track, trackSectors, allSectors, state});
    if (state == ECdWriteState::kSectors)
      ++sectorReports;
  }
  void StoreReadAdvance(float fill) override { lastFill = fill; }
  void WriteEnded(bool success) override { ended = success ? 1 : 0; }
  bool IsCancelled() const override { return IsWriteCancelled(); }
  int BarCount() const override { return 0; }
  void SetBar(int, int) override {}
  void SetStatusText(int, const QString&) override {}
  void Finish(const QString&) override {}
  void FinishWithoutText() override {}

  struct TReport
  {
    int track, trackSectors, allSectors;
    ECdWriteState state;
  };
  std::vector<TReport> States(ECdWriteState state)
  {
    QMutexLocker lock(&mutex);
    std::vector<TReport> found;
    for (const TReport& report : reports)
      if (report.state == state)
        found.push_back(report);
    return found;
  }

  QMutex mutex;
  std::vector<TReport> reports;
  std::atomic<int> sectorReports{0};
  std::atomic<float> lastFill{-1.0f};
  std::atomic<int> ended{-1};
  int cancelAfter = -1;
};

// Two tracks of generated tones: the first at 0, the second after a pause
// of two seconds, each a whole number of CD frames long.
struct TTones
{
  TTones(int firstSectors, int secondSectors, int pauseSectors, int channels = 2)
      : first(-0.5f, channels, frame_t(firstSectors) * kSector, 44100),
        second(0.25f, channels, frame_t(secondSectors) * kSector, 44100),
        montage(nullptr, TSamplePattern(kFloatFormat, channels, true, 44100), 0, QString()),
        channels(channels)
  {
    AddTracks(montage, 1, channels);
    const frame_t secondStart = frame_t(firstSectors + pauseSectors) * kSector;
    AddClip(montage, first, 0, 0, 0, first.GetMediaLength());
    AddClip(montage, second, 0, secondStart, 0, second.GetMediaLength());
    layout.document = &montage;
    layout.tracks.resize(2);
    layout.tracks[0].start = 0;
    layout.tracks[0].lengthFrames = firstSectors;
    layout.tracks[1].start = secondStart;
    layout.tracks[1].lengthFrames = secondSectors;
    layout.tracks[1].pauseFrames = pauseSectors;
    layout.tracks[1].emphasis = 1;
    for (size_t i = 0; i < 2; ++i) {
      layout.tracks[i].number = int(i + 1);
      layout.tracks[i].lengthSamples = layout.tracks[i].lengthFrames * kSector;
      layout.tracks[i].pauseSamples = layout.tracks[i].pauseFrames * kSector;
    }
    CopyFixedText(layout.tracks[0].isrc, "DEA120000001");
    layout.trackCount = 2;
    layout.totalFrames = 150 + firstSectors + pauseSectors + secondSectors;
    CopyFixedText(layout.ean, "4006381333931");
  }

  // The digest of what the recorder must get for a track: silence for the
  // pause, then the track's samples as 16-bit little-endian stereo (a mono
  // montage's channel on both sides).
  uint64_t ExpectedDigest(size_t track) const
  {
    const TDiscLayoutTrack& t = layout.tracks[track];
    const TGeneratedMedia& media = track == 0 ? first : second;
    const int pause = t.pauseFrames + (track == 0 ? 150 : 0);
    std::vector<uint8_t> bytes(size_t(pause) * kDevoSectorBytes, 0);
    for (frame_t f = 0; f < frame_t(t.lengthFrames) * kSector; ++f)
      for (int c = 0; c < 2; ++c) {
        const auto sample = uint16_t(int16_t(media.Sample(std::min(c, channels - 1), f) * 32768.0f));
        bytes.push_back(uint8_t(sample & 0xff));
        bytes.push_back(uint8_t(sample >> 8));
      }
    return DevoAudioDigest(bytes.data(), bytes.size(), kDevoDigestSeed);
  }

  TGeneratedMedia first, second; // outlive the montage's clips
  TMontage montage;
  int channels;
  TDiscLayout layout;
};

// The kit with a DDP drive, over a real audio engine and master section,
// which every writing renders through unless it is bypassed.
struct CdImageWriter : MasterSectionFixture, TCdDevice
{
  CdImageWriter()
  {
    ddpFolder = QDir(configFolder).filePath(QStringLiteral("ddp"));
    QFile list(QDir(configFolder).filePath(kDdpDriveListName));
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("ddp\n");
    list.close();
    Start();
    InstallCdWritingAnswers();
    AcquireCdKitUser();
    count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(int(ECdUseType::kAudioCd)));
    SetCdProgressReceiver(&progress);
  }
  ~CdImageWriter() override
  {
    SetCdProgressReceiver(nullptr);
    RemoveCdWritingAnswers();
  }

  ECdWriteResult Write(const TDiscLayout& layout, const char* recorder, bool test = false,
                       bool bypassMasterSection = true, bool cdExtra = false)
  {
    TWriteCdTask task(0);
    task.layout = layout;
    task.cdExtra = cdExtra;
    task.entry = EntryNamed(table, count, recorder);
    EXPECT_STREQ(task.entry.name, recorder);
    task.writeSpeed = 4;
    task.test = test;
    task.bypassMasterSection = bypassMasterSection;
    task.progress = &progress;
    if (const TStatus started = task.StartReader(); !started) {
      ADD_FAILURE() << qPrintable(started.Error().text);
      return ECdWriteResult::kFailed;
    }
    task.Begin();
    // The rendering's end reaches the montage on this thread.
    QElapsedTimer timer;
    timer.start();
    while (!task.WaitForEnd(2) && timer.elapsed() < 60000)
      Pump();
    EXPECT_TRUE(task.Ended());
    Pump();
    driverText = task.driverText;
    EXPECT_EQ(progress.ended.load(), task.Succeeded() ? 1 : 0);
    return task.result;
  }

  TCdrEntry table[kCdrTableSize]{};
  int count = 0;
  TRecordingProgress progress;
  QByteArray driverText;
  QString ddpFolder;
};

// 16-bit little-endian stereo samples of a file, as sox reads them.
std::vector<int16_t> SoxSamples(const QString& path)
{
  QProcess sox;
  sox.start(QStringLiteral("sox"), {path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"});
  EXPECT_TRUE(sox.waitForFinished(60000));
  const QByteArray bytes = sox.readAllStandardOutput();
  std::vector<int16_t> samples(size_t(bytes.size()) / 2);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
  return samples;
}

TEST_F(CdImageWriter, TheRecorderGetsEverySectorOfTheMontageWithPausesAndTrackStarts)
{
  TTones tones(75, 40, 150);
  CopyFixedText(tones.layout.albumTexts[0], "Tones");
  CopyFixedText(tones.layout.albumTexts[1], QString::fromUtf8("Bärbel").toUtf8());
  CopyFixedText(tones.layout.tracks[0].texts[0], "One");
  CopyFixedText(tones.layout.tracks[1].texts[0], "Two");
  tones.layout.hasCdText = 1;
  ASSERT_EQ(Write(tones.layout, "Sim-CD-R"), ECdWriteResult::kWritten) << driverText.constData();

  const TSimulatedWrite written = LastSimulatedWrite();
  EXPECT_TRUE(written.completed);
  EXPECT_FALSE(written.test);
  EXPECT_EQ(written.upc, QByteArray("4006381333931"));
  ASSERT_EQ(written.tracks.size(), 2u);
  const uint64_t pauses[] = {150, 150};
  const uint64_t lengths[] = {75, 40};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(written.tracks[i].pauseSectors, pauses[i]);
    EXPECT_EQ(written.tracks[i].sectors, pauses[i] + lengths[i]);
    EXPECT_EQ(written.tracks[i].digest, tones.ExpectedDigest(i));
  }
  EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusComplete);

  // CD-Text from the layout, in Latin-1.
  auto text = std::make_unique<TDevoCdText>();
  std::memset(text.get(), 0, sizeof *text);
  DecodeCdTextPacks(reinterpret_cast<const uint8_t*>(written.rawCdText.constData()),
                    size_t(written.rawCdText.size()), *text);
  EXPECT_STREQ(text->album[0], "Tones");
  EXPECT_STREQ(text->album[1], "B\xe4rbel");
  EXPECT_STREQ(text->tracks[1][0], "One");
  EXPECT_STREQ(text->tracks[2][0], "Two");

  // Each track began and ended once, in order; sectors count up to the audio.
  const auto starts = progress.States(ECdWriteState::kTrackStart);
  const auto ends = progress.States(ECdWriteState::kTrackEnd);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(starts[0].track, 0);
  EXPECT_EQ(starts[1].track, 1);
  const auto sectors = progress.States(ECdWriteState::kSectors);
  ASSERT_FALSE(sectors.empty());
  EXPECT_EQ(sectors.back().allSectors, 115);
  EXPECT_EQ(sectors.back().trackSectors, 40);
  EXPECT_GE(progress.lastFill.load(), 0.0f);
}

TEST_F(CdImageWriter, AMonoMontageIsWrittenOnBothChannels)
{
  TTones tones(30, 20, 150, 1);
  ASSERT_EQ(Write(tones.layout, "Sim-CD-R"), ECdWriteResult::kWritten) << driverText.constData();
  const TSimulatedWrite written = LastSimulatedWrite();
  ASSERT_EQ(written.tracks.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(written.tracks[i].digest, tones.ExpectedDigest(i)) << i;
}

TEST_F(CdImageWriter, TestModeRunsThroughAndLeavesTheDiscBlank)
{
  TTones tones(30, 20, 150);
  ASSERT_EQ(Write(tones.layout, "Sim-CD-R", true), ECdWriteResult::kWritten) << driverText.constData();
  const TSimulatedWrite written = LastSimulatedWrite();
  EXPECT_TRUE(written.test);
  EXPECT_TRUE(written.completed);
  EXPECT_TRUE(written.rawCdText.isEmpty()); // no CD-Text asked for
  EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusBlank);
}

TEST_F(CdImageWriter, CancellingMidWayStopsCleanlyWithoutAFailureText)
{
  TTones tones(2000, 2000, 150);
  progress.cancelAfter = 3;
  EXPECT_EQ(Write(tones.layout, "Sim-CD-R"), ECdWriteResult::kCancelled);
  EXPECT_TRUE(driverText.isEmpty()) << driverText.constData();
  const TSimulatedWrite written = LastSimulatedWrite();
  EXPECT_FALSE(written.completed);
  EXPECT_LT(written.sectors, uint64_t(4000));
  EXPECT_EQ((SimulatedMediumFlags() & kDevoDiscStatusMask), kDevoDiscStatusBlank);
  // The montage itself is untouched by the writing.
  EXPECT_FALSE(tones.montage.IsMontageModified());
}

TEST_F(CdImageWriter, TooMuchCdTextIsRefusedBeforeTheDiscIsTouched)
{
  TTones tones(10, 10, 150);
  tones.layout.hasCdText = 1;
  const QByteArray longText(159, 'x');
  for (auto& field : tones.layout.albumTexts)
    CopyFixedText(field, longText);
  tones.layout.tracks.resize(99, tones.layout.tracks[1]);
  for (auto& track : tones.layout.tracks)
    for (auto& field : track.texts)
      CopyFixedText(field, longText);
  const int writesBefore = LastSimulatedWrite().count;
  EXPECT_EQ(Write(tones.layout, "Sim-CD-R"), ECdWriteResult::kCdTextTooLong);
  EXPECT_TRUE(driverText.contains("CD-Text is too long"));
  EXPECT_EQ(LastSimulatedWrite().count, writesBefore);
}

TEST_F(CdImageWriter, AVirtualDeviceReadsTheWholeMontageAndReportsAsTheKitWould)
{
  TTones tones(60, 30, 150);
  const int writesBefore = LastSimulatedWrite().count;
  ASSERT_EQ(Write(tones.layout, "Fake-CD-R"), ECdWriteResult::kWritten);
  EXPECT_EQ(LastSimulatedWrite().count, writesBefore);
  EXPECT_EQ(progress.States(ECdWriteState::kTrackStart).size(), 2u);
  const auto ends = progress.States(ECdWriteState::kTrackEnd);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends.back().allSectors, 90);
  for (ECdWriteState state : {ECdWriteState::kStart, ECdWriteState::kLeadOut, ECdWriteState::kFinalizing,
                              ECdWriteState::kResetting})
    EXPECT_EQ(progress.States(state).size(), 1u) << int(state);
}

// The disc is the montage's render through the master section, streamed
// as the kit writes (a gain of one half in a slot); the image keeps the
// layout's pauses, codes and CD-Text.
TEST_F(CdImageWriter, ThroughTheMasterSectionTheDdpImageHoldsTheOfflineRenderOfTheMontage)
{
  master->InsertPluginByKey(0, RegisterGain("Half", 0.5f).GetKey());
  TTones tones(75, 40, 150);
  CopyFixedText(tones.layout.albumTexts[0], "Tones");
  CopyFixedText(tones.layout.tracks[1].texts[0], "Two");
  tones.layout.hasCdText = 1;
  ASSERT_EQ(Write(tones.layout, "DDP (ddp)", false, false), ECdWriteResult::kWritten)
      << driverText.constData();

  TResult<TDdpImage> read = ReadDdpImage(ddpFolder, true);
  ASSERT_TRUE(read) << qPrintable(read.Error().text);
  const TDdpImage& image = read.Value();
  EXPECT_EQ(image.upc, "4006381333931");
  ASSERT_EQ(image.tracks.size(), 2u);
  EXPECT_EQ(image.tracks[0].start - image.tracks[0].pauseStart, 150);
  EXPECT_EQ(image.tracks[1].start - image.tracks[1].pauseStart, 150);
  EXPECT_EQ(image.tracks[0].isrc, "DEA120000001");
  EXPECT_EQ(image.tracks[1].control, 0x10) << "pre-emphasis";
  TDevoCdText text;
  DecodeDdpCdText(image, text);
  EXPECT_STREQ(text.album[0], "Tones");
  EXPECT_STREQ(text.tracks[2][0], "Two");

  // The same montage rendered offline through the section.
  static const bool installed = [] {
    InstallAudioFormats();
    return true;
  }();
  (void)installed;
  TCdImageRenderRequest request;
  request.bypassMasterSection = false;
  request.folder = TFileName(configFolder);
  request.waitForEnd = [](const TRenderJob& job) {
    while (!job->IsFinished())
      Pump();
    return true;
  };
  TFileNameList files;
  // A rendering reads the montage through its kind, as in the program.
  const StreamFixture::TMontageKindInstalled montageKind;
  // Its image montage is not needed (this program opens no audio-file
  // documents): the rendered file is the reference.
  const auto rendered = RenderMontageForCdImage(tones.montage, request, files);
  ASSERT_FALSE(files.empty()) << qPrintable(rendered ? QString() : rendered.Error().text);
  const std::vector<int16_t> offline = SoxSamples(files.front().qString());
  QFile audio(QDir(ddpFolder).filePath("IMAGE.DAT"));
  ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
  const QByteArray bytes = audio.readAll();
  std::vector<int16_t> disc(size_t(bytes.size()) / 2);
  std::memcpy(disc.data(), bytes.constData(), disc.size() * 2);
  ASSERT_FALSE(offline.empty());
  for (size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(t + 1);
    const size_t from = size_t(tones.layout.tracks[t].start) * 2;
    const size_t at = size_t(image.tracks[t].start) * kSector * 2;
    const size_t samples = size_t(tones.layout.tracks[t].lengthSamples) * 2;
    ASSERT_LE(from + samples, offline.size());
    ASSERT_LE(at + samples, disc.size());
    int wrong = 0;
    for (size_t i = 0; i < samples; ++i)
      wrong += disc[at + i] != offline[from + i];
    EXPECT_EQ(wrong, 0) << "first samples " << disc[at] << " against " << offline[from];
    EXPECT_NE(offline[from + 100], 0) << "the tones are heard";
  }
  for (const TFileName& file : files)
    QFile::remove(file.qString());
}

// The data session of a CD-Extra disc written by the data disc task; its
// error text when it failed.
bool WriteCdExtraSession(const TCdrEntry& recorder, QString& error)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("extra"));
  EXPECT_TRUE(TTestEnvironment::WriteFile(folder + "/notes.txt", QByteArray(5000, 'n')));
  TDataCdProject project;
  project.capacity = 680984576;
  int links = 0;
  EXPECT_TRUE(project.AddFiles(TFileNameList{TFileName(folder + "/notes.txt")}, &project.Root(), links));
  TCdrWriteParams params(int32_t(ECdUseType::kDataDisc));
  params.text = QStringLiteral("EXTRA");
  TWriteDataCdTask task(recorder, params, true, project);
  task.SetVerify(true, false);
  EXPECT_TRUE(task.SetupAndRun(QThread::NormalPriority, 1048576));
  EXPECT_TRUE(task.WaitForEnd());
  error = task.ErrorText();
  return task.Succeeded();
}

uint32_t LittleEndian32(const QByteArray& bytes, qint64 at)
{
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | uint8_t(bytes[int(at + i)]);
  return value;
}

// A CD-Extra disc: the audio written with the option leaves the disc open,
// and the data session goes after it, at the block the recorder reports
// (the audio's lead-out and the gap between sessions), its volume
// descriptors there and its addresses counted from the disc's start, read
// back there by the verification.
TEST_F(CdImageWriter, ACdExtraDiscTakesItsDataSessionAfterTheAudio)
{
  TTones tones(75, 40, 150);
  ASSERT_EQ(Write(tones.layout, "Sim-CD-R", false, true, true), ECdWriteResult::kWritten)
      << driverText.constData();
  EXPECT_EQ(SimulatedMediumFlags() & kDevoDiscStatusMask, kDevoDiscStatusAppendable);
  QString error;
  ASSERT_TRUE(WriteCdExtraSession(EntryNamed(table, count, "Sim-CD-R"), error)) << error.toStdString();

  const std::vector<TSimulatedDataSession> sessions = SimulatedDataSessions();
  ASSERT_EQ(sessions.size(), 1u);
  const uint32_t audioEnd = 150 + 75 + 150 + 40 - 150; // the lead-out of the audio session
  EXPECT_EQ(sessions[0].startBlock, audioEnd + kDevoSessionGapBlocks);
  const QByteArray& bytes = sessions[0].bytes;
  ASSERT_GT(bytes.size(), 17 * 2048);
  EXPECT_EQ(bytes.mid(16 * 2048, 6), QByteArray("\x01"
                                                "CD001"))
      << "the primary volume descriptor";
  const uint32_t root = LittleEndian32(bytes, 16 * 2048 + 158);
  EXPECT_GE(root, sessions[0].startBlock) << "the root folder's address counts from the disc's start";
  EXPECT_LT(root, sessions[0].startBlock + uint32_t(bytes.size() / 2048));
  EXPECT_EQ(SimulatedMediumFlags() & kDevoDiscStatusMask, kDevoDiscStatusComplete);
}

// A disc without an open audio session takes no CD-Extra session: refused
// with the reason, nothing written.
TEST_F(CdImageWriter, ACdExtraSessionIsRefusedWithoutAnOpenAudioSession)
{
  TTones tones(75, 40, 150);
  for (const bool audioClosed : {false, true}) {
    SCOPED_TRACE(audioClosed ? "audio without CD-Extra" : "blank disc");
    InsertSimulatedDisc(kSimulatedBlankCdR);
    if (audioClosed)
      ASSERT_EQ(Write(tones.layout, "Sim-CD-R"), ECdWriteResult::kWritten) << driverText.constData();
    QString error;
    EXPECT_FALSE(WriteCdExtraSession(EntryNamed(table, count, "Sim-CD-R"), error));
    EXPECT_TRUE(error.startsWith("A CD-Extra session cannot be written to this recorder."))
        << error.toStdString();
    EXPECT_TRUE(error.contains("no open audio session")) << error.toStdString();
    EXPECT_TRUE(SimulatedDataSessions().empty());
  }
}

TEST(CdTextField, ConvertsFromUtf8AndCutsToTheField)
{
  char field[8];
  ConvertCdTextField(QString::fromUtf8("Ünïcode text").toUtf8(), field, sizeof field, nullptr);
  EXPECT_STREQ(field, "\xdcn\xef"
                      "code");
  ConvertCdTextField("ab", field, sizeof field, nullptr);
  EXPECT_STREQ(field, "ab");
}

} // namespace
