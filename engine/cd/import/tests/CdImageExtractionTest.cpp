// Ripping a disc image through the kit's image drive, as the program reads
// a drive: the table of contents, CD-Text, ISRC codes and catalogue number
// of a generated BIN/CUE image with pregaps and silence, and every track
// extracted to WAV and FLAC files (libsndfile judges) and into a montage,
// equal to the generated samples.
#include "engine/cd/device/CdDeviceScan.h"
#include "engine/cd/device/tests/CdDeviceFixture.h"
#include "engine/cd/import/CdDiscContents.h"
#include "engine/cd/import/CdExtractionPlan.h"
#include "engine/cd/import/CdPreviewPlayback.h"
#include "engine/cd/import/CdSectorReaders.h"
#include "engine/cd/import/CdTrackFiles.h"
#include "engine/cd/import/CdTrackMontage.h"
#include "engine/cd/import/TImportTrackTask.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/TSampleFormat.h"
#include "model/codecs/FlacFormat.h"
#include "model/document/TWaveFactory.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/TClip.h"
#include "model/montage/TClipList.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>
#include <sndfile.h>
#include <thread>

using namespace CdDeviceTest;

namespace {

// The image: track one with a pause of 225 sectors before it (INDEX 00),
// track two with a pregap of 75 silent sectors, track three the last.
// Each track's audio ends with silent sectors.
constexpr int kTrackOne = 225, kTrackTwoPause = 395, kTrackTwo = 470, kTrackThree = 620, kDiscEnd = 720;

// Sound fills sectors 225 to 374, 470 to 609 and 620 to 719. Silent are the pause before track one
// (0 to 224), the stretch from 375 to 469, made of track one's last 20 sectors and track two's
// pregap, and the last ten sectors of track two (610 to 619). The trimming and preview tests count
// on these exact borders.
bool SilentSector(int sector)
{
  return sector < kTrackOne || (sector >= kTrackOne + 150 && sector < kTrackTwo) ||
         (sector >= kTrackTwo + 140 && sector < kTrackThree);
}

QByteArray ImageBin()
{
  QByteArray bytes(kDiscEnd * kCdSectorBytes, '\0');
  // A fixed seed gives the same bytes in each run, so a mismatch can be reproduced. The unsigned
  // arithmetic wraps by definition.
  uint32_t noise = 12345;
  for (int sector = 0; sector < kDiscEnd; ++sector) {
    if (SilentSector(sector))
      continue;
    char* data = bytes.data() + size_t(sector) * kCdSectorBytes;
    for (int i = 0; i < kCdSectorBytes; ++i) {
      noise = noise * 1103515245u + 12345u;
      // The middle bits of the generator are taken because the low bits of such a generator repeat
      // after a short period.
      data[i] = char(noise >> 16);
    }
    // Setting the lowest bit of the sector's first byte makes its first left sample odd, hence not
    // zero, whatever the generator gave. Without it a sector of chance zeros could count as
    // silence.
    data[0] |= 1; // never a silent sector
  }
  return bytes;
}

// The times are minutes, seconds and frames of 1/75 second, and have to agree with the sector
// constants: 00:03:00 is 225, 00:05:20 is 5 * 75 + 20 = 395, 00:06:20 is 470 and 00:08:20 is 620.
// Whoever moves a constant must move its index here too. Track three alone has pre-emphasis and
// alone has no ISRC, and two titles hold slashes to try the making of file names.
QString CueText()
{
  return QStringLiteral("CATALOG 4006381333931\n"
                        "PERFORMER \"Generated Band\"\n"
                        "TITLE \"Generated Album\"\n"
                        "FILE \"disc.bin\" BINARY\n"
                        "  TRACK 01 AUDIO\n"
                        "    TITLE \"Intro/Outro\"\n"
                        "    PERFORMER \"Band One\"\n"
                        "    ISRC DEA120000001\n"
                        "    INDEX 00 00:00:00\n"
                        "    INDEX 01 00:03:00\n"
                        "  TRACK 02 AUDIO\n"
                        "    TITLE \"../../escape\"\n"
                        "    ISRC DEA120000002\n"
                        "    INDEX 00 00:05:20\n"
                        "    INDEX 01 00:06:20\n"
                        "  TRACK 03 AUDIO\n"
                        "    FLAGS PRE\n"
                        "    TITLE \"Third\"\n"
                        "    INDEX 01 00:08:20\n");
}

// Each test gets its own image in a new folder and the drive entry that stands for it. The tests
// may therefore damage or remove the data file without touching another test's image.
struct CdImageExtraction : CdDeviceFixture
{
  CdImageExtraction()
  {
    InstallAudioFormats();
    RegisterFioFormats(RegisterFlacFormat);
    BuildKnownExtensionLists();
    // The manager is given the address of a member, so the destructor has to unregister it before
    // the members are destroyed.
    TDocManager::Instance().RegisterFactory(&waves);
    images = TTestEnvironment::NewFolder(QStringLiteral("images"));
    bin = ImageBin();
    const QString cue = QDir(images).filePath(QStringLiteral("disc.cue"));
    // The data file lies beside the cue sheet, which names it without a folder.
    EXPECT_TRUE(TTestEnvironment::WriteFile(QDir(images).filePath(QStringLiteral("disc.bin")), bin));
    EXPECT_TRUE(TTestEnvironment::WriteFile(cue, CueText().toUtf8()));
    EXPECT_TRUE(TTestEnvironment::WriteFile(QDir(configFolder).filePath(QStringLiteral("ImageDrives.txt")),
                                            cue.toUtf8() + "\n"));
    // The list of image drives is written before the kit is ended and started again, and the scan
    // comes last, so that it runs on a kit started with the list in place.
    ExitCdKit();
    Start();
    TCdrEntry table[kCdrTableSize]{};
    const int count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(int(ECdUseType::kCdReading)));
    entry = EntryNamed(table, count, "Image Drive (disc)");
    EXPECT_EQ(entry.Kind(), ECdrKind::kReadOnly) << "the image drive is listed";
  }
  ~CdImageExtraction() override
  {
    // Ongoing operations are finished before pending audio files are deleted, and the wave factory
    // is unregistered only after both, while it still exists.
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }

  // Reads the plan's tracks into files of the format, as an extraction does.
  TCdReadOutcome Extract(const TCdExtractionPlan& plan, const TAudioFileFormatConfig& format,
                         TCdReadOptions options, TFileNameList& written,
                         ICdImportProgress* progress = nullptr)
  {
    // The sink is declared before the task that writes to it, so it is destroyed after the task.
    TCdTrackFileSink sink(format, plan.disc, plan.list, plan.names, false, true);
    const ECdReadSecurity security = options.ultraSafe ? ECdReadSecurity::kSecure : ECdReadSecurity::kFast;
    TImportTrackTask task(plan.list, options, MakeCdSectorReader(entry, 1, 0, security), sink);
    task.SetProgress(progress);
    task.start();
    // The task reads on its own thread. The sink's file list and the outcome are taken only once
    // that thread has ended, which makes the whole call synchronous for the tests.
    task.wait();
    written = sink.WrittenFiles();
    return task.Outcome();
  }

  // The rows read into Wave files of a new folder, in the fast or the secure mode.
  TCdReadOutcome ExtractRows(const TCddaDiscInfo& disc, std::vector<int> rows, bool ultraSafe,
                             TFileNameList& written, QString* folder = nullptr);

  // Both ends are included: 225 to 374 gives 150 sectors. A last sector one below the first gives
  // an empty array.
  QByteArray BinSectors(int first, int last) const
  {
    return bin.mid(first * kCdSectorBytes, (last - first + 1) * kCdSectorBytes);
  }

  TWaveFactory waves;
  QString images;
  QByteArray bin;
  TCdrEntry entry{};
};

// The 16-bit samples of a file as libsndfile reads them, as bytes.
QByteArray SndfileBytes(const QString& path)
{
  // Any file that is not 44.1 kHz stereo, or cannot be opened, gives an empty array, which then
  // fails the comparison with the sectors expected.
  SF_INFO info;
  // libsndfile wants the format field to be zero when a file is opened for reading.
  std::memset(&info, 0, sizeof info);
  SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
  if (!file || info.channels != 2 || info.samplerate != 44100) {
    if (file)
      sf_close(file);
    return {};
  }
  // Four bytes a frame: two channels of 16 bits. The array is cut afterwards to the frames really
  // read, so a short read shows up as a difference in size and not as trailing zeros.
  QByteArray bytes(int(info.frames * 4), '\0');
  const sf_count_t read = sf_readf_short(file, reinterpret_cast<short*>(bytes.data()), info.frames);
  sf_close(file);
  bytes.resize(int(read * 4));
  return bytes;
}

TEST_F(CdImageExtraction, TheDiscContentsComeFromTheImage)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  ASSERT_EQ(disc.TrackCount(), 3);
  // Tracks start at their INDEX 01, not at the pause before it. The last track ends one sector
  // before the end of the disc.
  EXPECT_EQ(disc.tracks[0].first, kTrackOne);
  EXPECT_EQ(disc.tracks[1].first, kTrackTwo);
  EXPECT_EQ(disc.tracks[2].first, kTrackThree);
  EXPECT_EQ(disc.tracks[2].last, kDiscEnd - 1);
  EXPECT_TRUE(disc.tracks[2].preEmphasis && !disc.tracks[0].preEmphasis);
  EXPECT_EQ(disc.names, QStringList({"Track 01", "Track 02", "Track 03"}));

  ASSERT_TRUE(ReadCdText(entry, disc, false));
  EXPECT_EQ(disc.albumCdText.texts[0], QStringLiteral("Generated Album"));
  EXPECT_EQ(disc.albumCdText.texts[1], QStringLiteral("Generated Band"));
  EXPECT_EQ(disc.tracks[0].cdText.texts[1], QStringLiteral("Band One"));
  // CD-Text replaces the numbered names with the titles just as they are, slashes included. Making
  // them fit for a file name is left to the extraction.
  EXPECT_EQ(disc.names, QStringList({"Intro/Outro", "../../escape", "Third"}));

  // The codes are emptied first, so that those checked below can only come from the scan. Track
  // three stays empty because the cue sheet gives it none.
  for (TCddaTrackEntry& track : disc.tracks)
    track.isrc.clear();
  TScanCD scan(entry, disc);
  scan.start();
  scan.wait();
  ASSERT_TRUE(scan.Succeeded());
  EXPECT_EQ(disc.tracks[0].isrc, QByteArray("DEA120000001"));
  EXPECT_EQ(disc.tracks[1].isrc, QByteArray("DEA120000002"));
  EXPECT_TRUE(disc.tracks[2].isrc.isEmpty());
  EXPECT_EQ(ReadCatalogNumber(entry, disc), QByteArray("4006381333931"));
  // The start value of -1 differs from the expected 0, so the check fails if the call leaves the
  // state unset.
  int state = -1;
  EXPECT_TRUE(ReadDriveState(entry, state, false));
  EXPECT_EQ(state, 0);
}

TEST_F(CdImageExtraction, EveryTrackReachesItsFileSampleForSampleInsideTheFolder)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  ASSERT_TRUE(ReadCdText(entry, disc, false));
  struct TFormat
  {
    const char* name;
    int type;
  };
  // Both formats keep 16-bit samples without loss, so one byte-for-byte comparison with the image
  // serves for WAV and FLAC.
  for (const TFormat& format : {TFormat{"wav", kFileTypeWave}, TFormat{"flac", kFileTypeFlac}}) {
    SCOPED_TRACE(format.name);
    TAudioFileFormatConfig preset;
    preset.ResetToType(format.type);
    preset.RefreshFormatInfo();
    preset.CompleteFromSamplePattern(TSamplePattern(kFormatInt16LE, 2, true, 44100));
    TCdExtractionRequest request;
    request.rows = {0, 1, 1, 2};
    request.folder = TFileName(TTestEnvironment::NewFolder(QStringLiteral("rips")));
    request.extension = preset.GetDefaultExtension();
    const TCdExtractionPlan plan = PlanCdExtraction(disc, request);
    ASSERT_EQ(plan.list.entries.size(), 3u) << "a track chosen twice is read once";
    TFileNameList written;
    const TCdReadOutcome outcome = Extract(plan, preset, {}, written);
    ASSERT_TRUE(outcome.Succeeded()) << int(outcome.error);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(QDir(request.folder.qString()).entryList(QDir::Files).size(), 3) << "nothing else is left";
    // The rows 0, 1, 1, 2 shrink to the entries 0, 1, 2, so the index of a written file is also
    // the index of its track.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(QFileInfo(written[i].qString()).absolutePath(),
                QDir(request.folder.qString()).absolutePath());
      EXPECT_TRUE(SndfileBytes(written[i].qString()) ==
                  BinSectors(disc.tracks[size_t(i)].first, disc.tracks[size_t(i)].last))
          << "track " << i + 1;
    }
    // In the title "../../escape" the slashes turn into dashes and the leading dots are gone. Left
    // as it was, the title would name a place two folders above the chosen one.
    EXPECT_EQ(QFileInfo(written[1].qString()).fileName(), QStringLiteral("-..-escape.") + request.extension);
  }
}

// The pattern is the disc's own, 16-bit stereo at 44.1 kHz, so the samples need no conversion on
// their way to the file.
TAudioFileFormatConfig WavPreset()
{
  TAudioFileFormatConfig preset;
  preset.ResetToType(kFileTypeWave);
  preset.RefreshFormatInfo();
  preset.CompleteFromSamplePattern(TSamplePattern(kFormatInt16LE, 2, true, 44100));
  return preset;
}

TCdReadOutcome CdImageExtraction::ExtractRows(const TCddaDiscInfo& disc, std::vector<int> rows,
                                              bool ultraSafe, TFileNameList& written, QString* folder)
{
  TCdExtractionRequest request;
  request.rows = std::move(rows);
  request.folder = TFileName(TTestEnvironment::NewFolder(QStringLiteral("rows")));
  request.extension = QStringLiteral("wav");
  if (folder)
    *folder = request.folder.qString();
  TCdReadOptions options;
  options.ultraSafe = ultraSafe;
  return Extract(PlanCdExtraction(disc, request), WavPreset(), options, written);
}

// The image drive is read through libcdio-paranoia, as a drive of the
// machine is: its entry names the cue sheet, and both the plain and the
// verified reading give the image's samples.
TEST_F(CdImageExtraction, TheImageDriveIsReadThroughParanoiaInBothModes)
{
  EXPECT_EQ(QByteArray(entry.readSource),
            QFile::encodeName(QDir(images).filePath(QStringLiteral("disc.cue"))));
  // Only the type of the reader is checked here; it is destroyed at the end of the statement
  // without having been opened.
  EXPECT_TRUE(
      dynamic_cast<TParanoiaSectorReader*>(MakeCdSectorReader(entry, 1, 0, ECdReadSecurity::kFast).get()));
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  for (const bool ultraSafe : {false, true}) {
    SCOPED_TRACE(ultraSafe ? "secure" : "fast");
    TFileNameList written;
    const TCdReadOutcome outcome = ExtractRows(disc, {0, 1, 2}, ultraSafe, written);
    ASSERT_TRUE(outcome.Succeeded()) << int(outcome.error) << " " << outcome.driverText.toStdString();
    ASSERT_EQ(written.size(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(SndfileBytes(written[i].qString()) ==
                  BinSectors(disc.tracks[size_t(i)].first, disc.tracks[size_t(i)].last))
          << "track " << i + 1;
  }
}

// A data file cut short after the table of contents was read: inside the
// disc that is a read error with libcdio's words, and nothing is kept; in
// the last 64 sectors of the last track the reading ends there and keeps
// only sectors the file holds (cut at 700, the image driver's reads of 25
// and then 2 sectors of the chunk at 674 end past the file's end and still
// report success);
// an image gone is a disc that cannot be opened.
TEST_F(CdImageExtraction, ADamagedImageFailsOrLosesOnlyTheLastTracksTail)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  const QString binPath = QDir(images).filePath(QStringLiteral("disc.bin"));
  struct TCase
  {
    int sectorsLeft;
    ECdReadError error;
  };
  // Track three covers 620 to 719, and its last 64 sectors begin at 656. A cut at 700 falls within
  // them and is tolerated; a cut at 650 comes before them and is an error; a cut at 480 leaves
  // nothing of the track.
  for (const bool ultraSafe : {false, true})
    for (const TCase& damage :
         {TCase{kDiscEnd - 20, ECdReadError::kNone}, TCase{kDiscEnd - 70, ECdReadError::kReadFailed},
          TCase{kTrackTwo + 10, ECdReadError::kReadFailed}}) {
      SCOPED_TRACE(testing::Message() << damage.sectorsLeft << (ultraSafe ? " secure" : " fast"));
      // Each case cuts the full image kept in memory, not the file left by the case before, so the
      // order of the cases does not matter.
      ASSERT_TRUE(TTestEnvironment::WriteFile(binPath, bin.left(damage.sectorsLeft * kCdSectorBytes)));
      QString folder;
      TFileNameList written;
      const TCdReadOutcome outcome = ExtractRows(disc, {2}, ultraSafe, written, &folder);
      EXPECT_EQ(outcome.error, damage.error) << outcome.driverText.toStdString();
      if (damage.error == ECdReadError::kNone) {
        ASSERT_EQ(written.size(), 1);
        const QByteArray samples = SndfileBytes(written[0].qString());
        // The length of the file decides how many sectors are compared, so any shorter beginning
        // of the track passes, but padding or a broken sector does not. An empty file would pass
        // too; the next check excludes it.
        EXPECT_TRUE(samples == BinSectors(kTrackThree, kTrackThree + samples.size() / kCdSectorBytes - 1));
        // With a cut at 700 the image holds 80 sectors of the track. The file may lack at most one
        // request's worth of them.
        EXPECT_GE(samples.size() / kCdSectorBytes, damage.sectorsLeft - kTrackThree - kCdSectorsPerRequest);
      } else {
        EXPECT_FALSE(outcome.driverText.isEmpty());
        // Hidden files are listed too, so a temporary file left behind fails the test as well.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
      }
    }
  // Only the data file goes; the cue sheet is still there. Opening has to fail all the same, and
  // to give a text for the user.
  ASSERT_TRUE(QFile::remove(binPath));
  TParanoiaSectorReader gone(entry.readSource, ECdReadSecurity::kFast, 0);
  EXPECT_FALSE(gone.Open());
  EXPECT_FALSE(gone.DriverText().isEmpty());
}

// What the playback side of a preview's ring gets, read as the engine
// reads its CD track source, until the end (0) or a failure (-1).
struct TPreviewPlayback
{
  explicit TPreviewPlayback(TCdAudioRing& ring)
      : player([this, &ring] {
          std::vector<float> left(2048), right(2048);
          float* channels[2] = {left.data(), right.data()};
          // The last result stays in the member after the loop, so the test can tell an end (0)
          // from a failure (-1).
          while ((result = ring.Read(channels, 2048)) > 0)
            // A block of silence is a ring that ran dry for a moment; the track has sound throughout.
            if (std::any_of(left.begin(), left.begin() + result, [](float v) { return v != 0.0f; }))
              for (int i = 0; i < result; ++i)
                played << int16_t(std::lround(left[size_t(i)] * 32768.0f))
                       << int16_t(std::lround(right[size_t(i)] * 32768.0f));
        })
  {
  }
  QVector<int16_t> played;
  int result = 1;
  // Declared last on purpose of order: members are initialised as declared, and the thread uses
  // the other two as soon as it starts. It also keeps the object's address, so the object must
  // stay in place, and it must be joined before the object is destroyed.
  std::thread player;
};

// A previewed track is streamed to the playback while it is read, sample
// for sample, and ends there; a read error ends the playback as a failure.
TEST_F(CdImageExtraction, APreviewStreamsTheTrackToThePlaybackSampleForSample)
{
  TCdReadList list;
  // The entry covers sectors 490 to 609, ending right before track two's silent tail. Real silence
  // in it would be taken for a ring run dry and dropped from the comparison.
  list.entries.push_back({kTrackTwo + 20, 120, 1, false, 0, 0}); // sound throughout
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "whole");
    // The whole image has to come first, since the cut file is not restored. It ends at sector
    // 530, so 40 of the 120 sectors can still be read before the error.
    if (damaged)
      ASSERT_TRUE(TTestEnvironment::WriteFile(QDir(images).filePath(QStringLiteral("disc.bin")),
                                              bin.left((kTrackTwo + 60) * kCdSectorBytes)));
    TCdAudioRing ring;
    // The playback starts before the reading, so that somebody makes room when the ring is full.
    TPreviewPlayback playback(ring);
    TCdPreviewSink sink(ring, [] { return false; });
    TImportTrackTask task(list, {}, MakeCdSectorReader(entry, 1, 0, ECdReadSecurity::kFast), sink);
    task.start();
    task.wait();
    // The join comes before any check that may leave the test, because destroying a thread not yet
    // joined ends the program. After it, the samples and the result can be read without a race.
    playback.player.join();
    if (damaged) {
      EXPECT_EQ(task.Outcome().error, ECdReadError::kReadFailed);
      EXPECT_EQ(playback.result, -1) << "the playback ends as a failure";
      continue;
    }
    ASSERT_TRUE(task.Outcome().Succeeded());
    EXPECT_EQ(playback.result, 0);
    const QByteArray expected = BinSectors(kTrackTwo + 20, kTrackTwo + 139);
    ASSERT_EQ(playback.played.size() * 2, expected.size());
    EXPECT_EQ(std::memcmp(playback.played.constData(), expected.constData(), size_t(expected.size())), 0);
  }
}

// The first entry is read from sector 0. Of the 225 sectors before track one, 150 are the usual
// two-second pause, which leaves 75 as extra.
TEST_F(CdImageExtraction, TrimmingAndThePauseBeforeTrackOne)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  TAudioFileFormatConfig preset;
  preset.ResetToType(kFileTypeWave);
  preset.RefreshFormatInfo();
  preset.CompleteFromSamplePattern(TSamplePattern(kFormatInt16LE, 2, true, 44100));
  TCdExtractionRequest request;
  request.rows = {0, 1};
  request.folder = TFileName(TTestEnvironment::NewFolder(QStringLiteral("trimmed")));
  request.extension = QStringLiteral("wav");
  request.extractPause0 = true;
  const TCdExtractionPlan plan = PlanCdExtraction(disc, request);
  EXPECT_EQ(plan.list.entries[0].firstSector, 0);
  EXPECT_EQ(plan.list.extraLeading, kTrackOne - 150);
  TCdReadOptions options;
  options.trimSilence = true;
  TFileNameList written;
  const TCdReadOutcome outcome = Extract(plan, preset, options, written);
  ASSERT_TRUE(outcome.Succeeded());
  ASSERT_EQ(written.size(), 2);
  // Trimming takes away the silence on both sides: the file begins at 225, after 225 silent
  // sectors, and ends at 374. Track two starts with sound at 470 and loses only its ten silent
  // sectors from 610 on.
  EXPECT_TRUE(SndfileBytes(written[0].qString()) == BinSectors(kTrackOne, kTrackOne + 149));
  EXPECT_EQ(outcome.entries[0].leadingSilent, kTrackOne);
  EXPECT_TRUE(SndfileBytes(written[1].qString()) == BinSectors(kTrackTwo, kTrackTwo + 139));
  EXPECT_EQ(outcome.entries[1].trailingSilent, 10);
}

// Cancels once the reading is inside the given entry.
struct TCancelInEntry : ICdImportProgress
{
  explicit TCancelInEntry(int entry) : entry(entry) {}
  void Progress(int at, int64_t, int64_t, ECdReadState state, const TUltraSafeStatus&) override
  {
    // The request to cancel waits for the reading state of the chosen entry, so the entries before
    // it are complete by then. Once set it stays set.
    if (at == entry && state == ECdReadState::kReading)
      cancel = true;
  }
  bool CancelRequested() override { return cancel; }
  void ReadingEnded(bool success) override { ended = success ? 1 : 0; }
  int entry;
  bool cancel = false;
  // -1 means that the end was never reported, which a test can tell from an end without success
  // (0).
  int ended = -1;
};

// The cancel comes in the second of three entries: the first file is finished and kept, the second
// is dropped, the third is never written. Hidden files are listed as well, to catch a temporary
// one.
TEST_F(CdImageExtraction, ACancelledExtractionKeepsTheFinishedFilesAndNoHalfWrittenOne)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  const TAudioFileFormatConfig preset(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  TCdExtractionRequest request;
  request.rows = {0, 1, 2};
  request.folder = TFileName(TTestEnvironment::NewFolder(QStringLiteral("cancelled")));
  request.extension = QStringLiteral("wav");
  const TCdExtractionPlan plan = PlanCdExtraction(disc, request);
  TCancelInEntry progress(1);
  TFileNameList written;
  EXPECT_EQ(Extract(plan, preset, {}, written, &progress).error, ECdReadError::kCancelled);
  EXPECT_EQ(progress.ended, 0);
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(QDir(request.folder.qString()).entryList(QDir::Files | QDir::Hidden),
            QStringList({QFileInfo(written[0].qString()).fileName()}));
}

TEST_F(CdImageExtraction, AMontageOfTheTracksKeepsTheirSamplesAndCdData)
{
  TCddaDiscInfo disc;
  ASSERT_TRUE(ReadTableOfContents(entry, disc));
  ASSERT_TRUE(ReadCdText(entry, disc, false));
  ReadCatalogNumber(entry, disc);
  TAudioFileFormatConfig preset(TSamplePattern(kFormatInt16LE, 2, true, 44100), false);
  TCdExtractionRequest request;
  request.kind = ECdExtractKind::kMontage;
  request.rows = {0, 1, 2};
  request.folder = TFileName(TTestEnvironment::NewFolder(QStringLiteral("montage")));
  request.extension = QStringLiteral("wav");
  const TCdExtractionPlan plan = PlanCdExtraction(disc, request);
  TFileNameList written;
  const TCdReadOutcome outcome = Extract(plan, preset, {}, written);
  ASSERT_TRUE(outcome.Succeeded());
  TResult<std::unique_ptr<TMontage>> montage =
      CreateMontageFromCdTracks(written, plan.list, outcome, disc, false);
  ASSERT_TRUE(montage) << montage.Error().text.toStdString();
  const TClipList& clips = montage.Value()->Clips();
  ASSERT_EQ(clips.Count(), 3);
  frame_t expectedStart = 0;
  for (int i = 0; i < clips.Count(); ++i) {
    SCOPED_TRACE(i);
    const TClip& clip = *clips.At(i);
    // A sector holds 588 frames (44100 / 75), so the 100 sectors of track three make a clip of
    // 58800 frames.
    EXPECT_EQ(clip.GetLength(), frame_t(disc.tracks[size_t(i)].Length()) * 588);
    EXPECT_EQ(clip.GetPosition().first, expectedStart);
    // Clips follow each other with a gap of 88200 frames, two seconds at 44.1 kHz; the first
    // starts at 0.
    expectedStart += clip.GetLength() + 88200;
  }
}

} // namespace
