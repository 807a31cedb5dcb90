/*
 * Runs cue sheets through MontageFromCueSheet and checks the montage, the warnings or the error
 * that comes out. Each test writes a sheet, and where needed its audio file, into the fixture's
 * own folder, imports it in one of the ECdImportMode variants and compares clips and markers with
 * the sheet's times. One test also writes the montage back with WriteMontageCueSheet and compares
 * the lines. A montage that was read is moved into the fixture, whose destructor releases it
 * before the document factory is unregistered.
 */
#include "model/cd/MontageCueSheet.h"

#include "foundation/core/TFile.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/cd/MontageCdData.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

constexpr int kSecond = 44100;

// Owns the wave factory, the folder and the imported montage of one test.
struct MontageCueSheet : ::testing::Test
{
  // Formats and the factory are set up before any test body runs, because the import has to open
  // the audio files that the sheets name.
  MontageCueSheet()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    folder = TTestEnvironment::NewFolder("montage-cue-sheet");
  }
  // The order matters. The montage goes first, while the factory is still registered, then ongoing
  // operations are flushed and pending audio files deleted. The factory is unregistered last, but
  // still before the member waves is destroyed, because the document manager was given its
  // address.
  ~MontageCueSheet() override
  {
    montage.reset();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  QString Path(const QString& name) const { return QDir(folder).filePath(name); }
  // Writes a repeating ramp from 0 to 0.495, the same in every channel. A failing ASSERT here
  // leaves only this helper, not the test that called it.
  void WriteWave(const QString& name, int frames, int rate = kSecond, int channels = 2)
  {
    ASSERT_TRUE(TWaveFileBuilder()
                    .Channels(channels)
                    .Rate(rate)
                    .Samples(frames, [](int frame, int) { return (frame % 100) / 200.0; })
                    .WriteTo(Path(name)));
  }
  void WriteSheet(const QString& name, const QStringList& lines)
  {
    TFile::WriteLines(TFileName(Path(name)), lines);
  }
  // Lists the positions of one marker type in the order of the marker sequence. The member montage
  // must be set before the call.
  QList<frame_t> MarkerPositions(qint32 type) const
  {
    QList<frame_t> positions;
    const TMarkerSequence& markers = *montage->GetMarkerSequence();
    for (int i = 0; i < markers.Count(); ++i)
      if (markers.At(i)->GetType() == type)
        positions << markers.At(i)->GetPosition();
    return positions;
  }

  TWaveFactory waves;
  QString folder;
  std::unique_ptr<TMontage> montage;
};

// Serves both as import input and as the expected output of the writer, so its spacing and line
// order must match what WriteMontageCueSheet produces. Times are minutes:seconds:frames with 75
// frames to the second. INDEX 00 opens a track's pause, INDEX 01 its music. The INDEX 02 line has
// to stay last, because the round trip drops it with removeLast.
const QStringList kSheet = {"TITLE \"Album\"",        "PERFORMER \"Band\"",    "CATALOG 0123456789012",
                            "FILE \"disc.wav\" WAVE", "  TRACK 01 AUDIO",      "    TITLE \"Intro\"",
                            "    ISRC DEA120000001",  "    FLAGS PRE",         "    INDEX 01 00:00:00",
                            "  TRACK 02 AUDIO",       "    TITLE \"Song\"",    "    FLAGS DCP",
                            "    INDEX 00 00:03:00",  "    INDEX 01 00:05:00", "    INDEX 02 00:06:00"};

} // namespace

TEST_F(MontageCueSheet, AnImageAndItsSheetBecomeAMontageWhoseClipsAndMarkersMatch)
{
  WriteWave("disc.wav", 9 * kSecond);
  WriteSheet("album.cue", kSheet);
  TResult<std::unique_ptr<TMontage>> read =
      MontageFromCueSheet(TFileName(Path("album.cue")), ECdImportMode::kStandard);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  // Moved into the fixture so that its destructor controls when the montage is released.
  montage = std::move(read).Value();
  // The montage is titled after the sheet's file name; the sheet's own TITLE goes to the album's
  // CD-Text.
  EXPECT_EQ(montage->GetTitle(), "album");
  EXPECT_EQ(montage->GetCdData().album.texts[0], "Album");
  EXPECT_EQ(montage->GetCdData().album.texts[1], "Band");
  EXPECT_EQ(GetMontageUpcEan(*montage), "0123456789012");
  ASSERT_EQ(montage->Clips().Count(), 2);
  const TClip& intro = *montage->Clips().At(0);
  const TClip& song = *montage->Clips().At(1);
  EXPECT_EQ(intro.GetName(), "Intro");
  EXPECT_EQ(intro.GetPosition(), TFrameRange(0, 3 * kSecond - 1)) << "the intro ends at the song's pause";
  EXPECT_EQ(intro.GetCdTrackInfo().isrc, "DEA120000001");
  EXPECT_TRUE(intro.GetCdTrackInfo().emphasis);
  // Track 1 has no DCP flag, which permits digital copies, so it counts as copy protected; track 2
  // has the flag and does not.
  EXPECT_TRUE(intro.GetCdTrackInfo().copyProtected);
  EXPECT_EQ(song.GetName(), "Song");
  // The pause from 3 s to 5 s belongs to neither clip, and the song keeps its place: it lies at 5
  // s in the montage and starts at 5 s in its source.
  EXPECT_EQ(song.GetClipStart(), 5 * kSecond);
  EXPECT_EQ(song.GetSourceRange(), TFrameRange(5 * kSecond, 9 * kSecond - 1));
  EXPECT_FALSE(song.GetCdTrackInfo().copyProtected);
  EXPECT_EQ(song.GetCdTrackInfo().cdText.clipId, song.GetId());
  EXPECT_EQ(MarkerPositions(kMarkerCdTrackIndex), QList<frame_t>({6 * kSecond}));
  // The import must not leave steps behind that a user could undo.
  EXPECT_EQ(montage->GetNumUndoableOperations(), 0);

  // Its own sheet, written for the image, lists the same disc.
  montage->CdData().cdTextEnabled = true;
  const TFileName again(Path("again.cue"));
  ASSERT_TRUE(WriteMontageCueSheet(*montage, again, TFileName(Path("disc.wav")), 0, false, true).IsOk());
  QStringList lines;
  ASSERT_TRUE(TFile::ReadLines(again, lines));
  QStringList expected = kSheet;
  expected.removeLast(); // the sub-index is a marker, which the sheet does not list
  EXPECT_EQ(lines, expected);
}

// Both track starts come from the INDEX 01 times, and the one end marker lies at the end of the 9
// s file. The start of the pause at 3 s gets no end marker.
TEST_F(MontageCueSheet, OnlyIndexesLaysOutTheCdMarkersWithoutAudio)
{
  WriteWave("disc.wav", 9 * kSecond);
  WriteSheet("album.cue", kSheet);
  TResult<std::unique_ptr<TMontage>> read =
      MontageFromCueSheet(TFileName(Path("album.cue")), ECdImportMode::kOnlyIndexes);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  montage = std::move(read).Value();
  EXPECT_EQ(montage->Clips().Count(), 0);
  EXPECT_EQ(MarkerPositions(kMarkerCdTrackStart), QList<frame_t>({0, 5 * kSecond}));
  EXPECT_EQ(MarkerPositions(kMarkerCdTrackEnd), QList<frame_t>({9 * kSecond}));
  EXPECT_EQ(MarkerPositions(kMarkerCdTrackIndex), QList<frame_t>({6 * kSecond}));
}

TEST_F(MontageCueSheet, SheetsThatCannotBeImportedSayWhy)
{
  WriteWave("fast.wav", kSecond, 48000);
  // File names without quotes and lines without indentation are accepted too, so the rate is the
  // only reason to refuse this sheet.
  WriteSheet("fast.cue", {"FILE fast.wav WAVE", "TRACK 01 AUDIO", "INDEX 01 00:00:00"});
  TResult<std::unique_ptr<TMontage>> wrongRate =
      MontageFromCueSheet(TFileName(Path("fast.cue")), ECdImportMode::kStandard);
  ASSERT_FALSE(wrongRate.IsOk());
  EXPECT_TRUE(wrongRate.Error().text.startsWith("You can only use 44100 Hz Audio Files in a CD."));
  EXPECT_TRUE(wrongRate.Error().text.contains("fast.wav")) << wrongRate.Error().text.toStdString();

  // absent.wav is never written; the error counts lines from 1 and points at the FILE line.
  WriteSheet("missing.cue", {"FILE absent.wav WAVE", "TRACK 01 AUDIO", "INDEX 01 00:00:00"});
  TResult<std::unique_ptr<TMontage>> missing =
      MontageFromCueSheet(TFileName(Path("missing.cue")), ECdImportMode::kStandard);
  ASSERT_FALSE(missing.IsOk());
  EXPECT_TRUE(missing.Error().text.startsWith("Cue sheet error at line 1."));
  EXPECT_TRUE(missing.Error().text.contains("absent.wav")) << missing.Error().text.toStdString();

  WriteSheet("empty.cue", {"TITLE \"Nothing\""});
  TResult<std::unique_ptr<TMontage>> empty =
      MontageFromCueSheet(TFileName(Path("empty.cue")), ECdImportMode::kStandard);
  ASSERT_FALSE(empty.IsOk());
  EXPECT_TRUE(empty.Error().IsSilent()) << "nothing to import, nothing to tell";
}

TEST_F(MontageCueSheet, ABinaryImageIsReadAsCdAudio)
{
  // Raw CD audio takes 4 bytes per stereo sample frame, two channels of 16 bits, so these 352800
  // bytes are 88200 frames or two seconds.
  ASSERT_TRUE(TTestEnvironment::WriteFile(Path("image.bin"), QByteArray(2 * kSecond * 4, '\x01')));
  WriteSheet("image.cue", {"FILE \"image.bin\" BINARY", "TRACK 01 AUDIO", "INDEX 01 00:00:00"});
  TResult<std::unique_ptr<TMontage>> read =
      MontageFromCueSheet(TFileName(Path("image.cue")), ECdImportMode::kAudioInPauses);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  montage = std::move(read).Value();
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetPosition(), TFrameRange(0, 2 * kSecond - 1));
  // Without a TITLE line the clip is named after its track number.
  EXPECT_EQ(montage->Clips().At(0)->GetName(), "Track 01");
}

TEST_F(MontageCueSheet, AFileLineNamingNoRegularFileIsRefusedAtOnceWithItsName)
{
  // Opening a pipe for reading normally blocks until something writes to it, so an import that
  // simply opened the file could hang here instead of failing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.wav")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(folder).mkdir("folder.wav"));
  for (const char* line :
       {"FILE pipe.wav WAVE", "FILE pipe.wav BINARY", "FILE folder.wav WAVE", "FILE folder.wav BINARY"}) {
    WriteSheet("odd.cue", {line, "TRACK 01 AUDIO", "INDEX 01 00:00:00"});
    TResult<std::unique_ptr<TMontage>> read =
        MontageFromCueSheet(TFileName(Path("odd.cue")), ECdImportMode::kStandard);
    ASSERT_FALSE(read.IsOk()) << line << " was taken as audio";
    EXPECT_TRUE(read.Error().text.startsWith("Cue sheet error at line 1."))
        << read.Error().text.toStdString();
    // Takes the second word of the FILE line, for example pipe.wav, which the message has to
    // contain.
    EXPECT_TRUE(read.Error().text.contains(QString(line).section(' ', 1, 1)))
        << read.Error().text.toStdString();
  }
}

TEST_F(MontageCueSheet, TracksThatDoNotFitTheirFileAreLeftOutAndNamedWithTheirReason)
{
  WriteWave("disc.wav", 10 * kSecond);
  // Track 2 ends before it starts (the next index goes back), track 4 starts
  // after the file's end.
  WriteSheet("unfit.cue", {"FILE \"disc.wav\" WAVE", "TRACK 01 AUDIO", "INDEX 01 00:00:00", "TRACK 02 AUDIO",
                           "INDEX 01 00:05:00", "TRACK 03 AUDIO", "INDEX 01 00:03:00", "TRACK 04 AUDIO",
                           "INDEX 01 00:20:00"});
  TResult<std::unique_ptr<TMontage>> read =
      MontageFromCueSheet(TFileName(Path("unfit.cue")), ECdImportMode::kStandard);
  ASSERT_TRUE(read.IsOk()) << read.Error().text.toStdString();
  // Tracks that are left out do not fail the import: the result is Ok and carries one warning for
  // each of them.
  ASSERT_EQ(read.Warnings().size(), 2) << read.Warnings().join("|").toStdString();
  EXPECT_TRUE(read.Warnings()[0].startsWith("The CD track 2 is left out: it ends before it starts"))
      << read.Warnings()[0].toStdString();
  EXPECT_TRUE(
      read.Warnings()[1].startsWith("The CD track 4 is left out: it starts after the end of its file"))
      << read.Warnings()[1].toStdString();
  for (const QString& warning : read.Warnings())
    EXPECT_TRUE(warning.contains("disc.wav"));
  montage = std::move(read).Value();
  // Tracks 1 and 3 remain. Track 2 would run from 5 s back to 3 s, and track 4 starts at 20 s in a
  // file of 10 s.
  ASSERT_EQ(montage->Clips().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TClip* clip = montage->Clips().At(i);
    EXPECT_GT(clip->GetSourceRange().last, clip->GetSourceRange().first);
    // The index after track 3 is at 20 s, so its end must be limited to the file: the last sample
    // may be 440999 at most.
    EXPECT_LT(clip->GetSourceRange().last, 10 * kSecond);
  }
}
