/*
 * Tests what happens when a montage file is inserted into another montage: it is rendered to an
 * audio file, and a clip of that file goes in. The fixture installs a fake renderer in the global
 * mixdown hook, so AddFilesAt runs its real path of nesting check, rendering, opening and
 * insertion without an engine. Helpers write montage files that play a tone or other montage
 * files. The fake counts its calls and can be told to fail, which shows how far an insertion got
 * before it was refused.
 */
#include "model/montage/MontageFileClips.h"

#include "foundation/base/THook.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/TAbstractMedia.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/ClipFileNames.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Stands in for the engine's rendering: a stereo file of the montage's
// length (to its last clip's end) whose samples tell which montage it was (0.25 here).
struct TFakeMixdowns final : IMontageMixdownMaker
{
  TStatus RenderMontageMixdown(TMontage& montage, const TFileName& file) override
  {
    // Counted before the failure switch is looked at, so a failed attempt counts as a rendering
    // too.
    ++renderings;
    if (fail)
      return TError{QStringLiteral("\"%1\" could not be written.").arg(file.qString())};
    frame_t end = 0;
    // Clip ends are inclusive, hence the + 1: a clip on frames 0 to 29999 gives 30000 samples. A
    // montage without clips gives 0.
    for (const TClip* clip : montage.Clips())
      end = std::max(end, clip->GetClipEnd() + 1);
    const bool written = TWaveFileBuilder()
                             .Channels(2)
                             .Rate(montage.GetSampleRate())
                             .Samples(int(end), [](int, int) { return 0.25; })
                             .WriteTo(file.qString());
    return written ? TStatus() : TStatus(TError{QStringLiteral("no file")});
  }
  int renderings = 0;
  bool fail = false;
};

TSamplePattern Stereo44k()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

// A saved stereo montage that receives montage files, and the montage files
// made for each test beside it.
struct MontageFileClips : ::testing::Test
{
  MontageFileClips() : montage(nullptr, Stereo44k(), 0, QString())
  {
    // The formats are installed before the extension lists are built, and the factory is
    // registered before a test opens a file as a document.
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    folder = TTestEnvironment::NewFolder("montage-file-clips");
    // Nothing is written here. The name alone gives the montage a folder for its new files; one
    // without a name would be sent to the temporary folder.
    montage.SetFileName(TFileName(QDir(folder).filePath("album.mon")));
    montage.Options().autoCreateFadesOverride = 0;
  }
  ~MontageFileClips() override
  {
    // The montage lets go of its history and clips first, then the deletions that wait are carried
    // out, so that no document or file is carried into the next test. The factory is unregistered
    // last, while the member it points to still exists.
    montage.CleanupHistory(true);
    montage.Clips().DeleteAll();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  // A montage file of one clip of `frames` frames of a tone file.
  TFileName SaveMontageOfTone(const QString& title, int frames)
  {
    const QString tone = QDir(folder).filePath(title + "-tone.wav");
    EXPECT_TRUE(TWaveFileBuilder()
                    .Channels(2)
                    .Rate(44100)
                    .Samples(frames, [](int, int) { return 0.5; })
                    .WriteTo(tone));
    TMontage made(nullptr, Stereo44k(), 0, QString());
    made.Options().autoCreateFadesOverride = 0;
    const TResult<bool> added = AddFilesAt(made, {TFileName(tone)}, 0, 0, ERippleMode::kOff, false, false);
    // Two things are checked: that the call succeeded, and that its value says something was
    // inserted. A call can succeed without inserting anything.
    EXPECT_TRUE(added && added.Value());
    const TFileName file(QDir(folder).filePath(title + ".mon"));
    EXPECT_TRUE(made.Save(file, 1, false).IsOk());
    // The local montage gives up its history and clips before it goes out of scope; the fixture's
    // destructor clears just its own montage.
    made.CleanupHistory(true);
    made.Clips().DeleteAll();
    return file;
  }
  // A montage file whose one clip plays the other montage files.
  TFileName SaveMontagePlaying(const QString& title, const QList<TFileName>& played)
  {
    TMontage made(nullptr, Stereo44k(), 0, QString());
    for (const TFileName& file : played) {
      // The played file is given by name and pattern instead of an open medium, so it need not
      // exist yet. The test with two montages that play each other relies on this.
      const TMediaFileDescription description{file, Stereo44k()};
      // The clips all start at 0 on the same track and overlap, which does not matter: what counts
      // is the file each one names. The range 0 to 999 is 1000 frames.
      made.CreateClip(0, TMediaReference(nullptr, &description), QString(), TChannelSet(2, 3),
                      TFrameRange(0, 999), 0, false, false);
    }
    const TFileName file(QDir(folder).filePath(title + ".mon"));
    EXPECT_TRUE(made.Save(file, 1, false).IsOk());
    made.Clips().DeleteAll();
    return file;
  }

  TWaveFactory waves;
  QString folder;
  TMontage montage;
  TFakeMixdowns mixdowns;
  // Declared after the fake it points to, so it is destroyed before it.
  TScopedHook<THook<IMontageMixdownMaker>> hook{g_montageMixdownHook, &mixdowns};
};

} // namespace

TEST_F(MontageFileClips, AMontageFileBecomesAClipOfItsMixdownInTheDataFolderInOneStep)
{
  const TFileName inner = SaveMontageOfTone("Live Set", 30000);
  TResult<bool> added = AddFilesAt(montage, {inner}, 1000, 0, ERippleMode::kOff, false, false);
  ASSERT_TRUE(added && added.Value()) << added.Error().text.toStdString();
  ASSERT_EQ(montage.Clips().Count(), 1);
  const TClip& clip = *montage.Clips().At(0);
  EXPECT_EQ(clip.GetClipStart(), 1000);
  EXPECT_EQ(clip.GetLength(), 30000) << "the mixdown is as long as the montage";
  EXPECT_EQ(clip.GetName(), QStringLiteral("Live Set"));
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  ASSERT_TRUE(medium);
  // Both paths are made absolute before they are compared, so the way the folder was spelled does
  // not decide the result.
  EXPECT_EQ(QFileInfo(medium->GetMediaFileName().qString()).absoluteFilePath(),
            QFileInfo(QDir(ChooseNewFileFolder(montage)).filePath("Live Set.wav")).absoluteFilePath());
  EXPECT_TRUE(medium->IsCreatedForMontage()) << "a discard of the montage takes the mixdown along";
  // Rendering the mixdown and opening it leave no steps of their own in the history.
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Paste-mix clip"));
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(montage.Clips().Count(), 0);

  // The same montage again gets a mixdown of its own, numbered.
  TResult<bool> again = AddFilesAt(montage, {inner}, 1000, 0, ERippleMode::kOff, false, false);
  ASSERT_TRUE(again && again.Value());
  // The undo above took the clip away but the name "Live Set.wav" stayed taken, so the second
  // mixdown is numbered _2 and does not overwrite the first.
  const QString second = montage.Clips().At(0)->GetMediaReference().GetMedia()->GetMediaFileName().qString();
  EXPECT_TRUE(second.endsWith(QStringLiteral("Live Set_2.wav"))) << second.toStdString();
}

TEST_F(MontageFileClips, AMontageNeverGoesIntoItselfDirectlyOrThroughOthers)
{
  const TFileName own = montage.GetFileName();
  // The montage has to exist on disk, since the nesting check follows references from file to
  // file.
  ASSERT_TRUE(montage.Save(own, 1, false).IsOk());
  const TFileName plain = SaveMontageOfTone("plain", 1000);
  const TFileName direct = SaveMontagePlaying("direct", {own});
  const TFileName deeper = SaveMontagePlaying("deeper", {plain, direct});
  // Two montages that play each other, but not this one.
  const TFileName loopA(QDir(folder).filePath("loopA.mon")), loopB(QDir(folder).filePath("loopB.mon"));
  // At this moment loopB.mon does not exist yet; the reference is stored by name and becomes valid
  // with the next line.
  SaveMontagePlaying("loopA", {loopB});
  SaveMontagePlaying("loopB", {loopA});
  struct TCase
  {
    const char* name;
    TFileName file;
    bool refused;
    QString named; // in the error
  };
  // For a refusal through several levels the error names the file that was asked for, deeper.mon,
  // and not the one in between. The last row has to end although loopA leads to loopB and back to
  // loopA, and it is accepted because album.mon is not in that circle.
  const TCase cases[] = {
      {"the montage itself", own, true, own.qString()},
      {"the montage by another spelling", TFileName(folder + "/./album.mon"), true, "album.mon"},
      {"a montage that plays it", direct, true, direct.qString()},
      {"a montage that plays one that plays it", deeper, true, deeper.qString()},
      {"a montage that plays others only", plain, false, QString()},
      {"montages that play each other", loopA, false, QString()},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.name);
    const TStatus checked = CheckMontageFileNesting(montage, row.file);
    EXPECT_EQ(!checked, row.refused);
    if (row.refused)
      EXPECT_TRUE(checked.Error().text.contains(row.named)) << checked.Error().text.toStdString();
  }
  // A refused file renders nothing and inserts nothing.
  const int renderings = mixdowns.renderings;
  // The order matters: the acceptable file comes first, so its mixdown is already made when the
  // second file is refused. The whole call then has to be undone, clips and rendered file alike.
  TResult<bool> added = AddFilesAt(montage, {plain, deeper}, 0, 0, ERippleMode::kOff, false, false);
  EXPECT_FALSE(added);
  EXPECT_EQ(montage.Clips().Count(), 0);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  EXPECT_EQ(mixdowns.renderings, renderings + 1) << "only the plain one was rendered";
  EXPECT_FALSE(QFileInfo::exists(QDir(ChooseNewFileFolder(montage)).filePath("plain.wav")))
      << "the mixdown made before the refusal is removed";
}

TEST_F(MontageFileClips, AFailedMixdownInsertsNothingAndNamesTheFile)
{
  const TFileName inner = SaveMontageOfTone("inner", 1000);
  mixdowns.fail = true;
  TResult<bool> added = AddFilesAt(montage, {inner}, 0, 0, ERippleMode::kOff, false, false);
  ASSERT_FALSE(added);
  // The error names the mixdown that could not be written, inner.wav, and not the montage file
  // inner.mon.
  EXPECT_TRUE(added.Error().text.contains(QStringLiteral("inner.wav"))) << added.Error().text.toStdString();
  EXPECT_EQ(montage.Clips().Count(), 0);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 0);
  // A file that is no montage is named too.
  const QString broken = QDir(folder).filePath("broken.mon");
  ASSERT_TRUE(TTestEnvironment::WriteFile(broken, "not a montage"));
  // Rendering would work again, so the error that follows can come from nothing but reading the
  // file.
  mixdowns.fail = false;
  // The counter already holds the failed attempt above, so it is compared with its present value
  // and not with 0.
  const int renderings = mixdowns.renderings;
  TResult<bool> unreadable = AddFilesAt(montage, {TFileName(broken)}, 0, 0, ERippleMode::kOff, false, false);
  ASSERT_FALSE(unreadable);
  EXPECT_TRUE(unreadable.Error().text.contains(QStringLiteral("broken.mon")))
      << unreadable.Error().text.toStdString();
  EXPECT_EQ(mixdowns.renderings, renderings);
}

// The audio files of a montage file read and let go are closed from the
// event loop; a second reading before that takes them over and keeps them,
// so its clips play the audio and not silence.
TEST_F(MontageFileClips, AMontageFileReadAgainRightAfterAnEarlierReadingWentPlaysItsAudio)
{
  const TFileName file = SaveMontageOfTone("Twice", 2000);
  // Carries out what writing the file left waiting, so that later just the documents of the first
  // reading are due for deletion.
  TDocManager::Instance().FlushOngoingOperations();
  TMontageReadOptions quietly;
  quietly.openMode = kOpenWithoutFile;
  quietly.askNothing = true;
  quietly.showMessages = false;
  TResult<std::unique_ptr<TMontage>> first = ReadMontageFile(file, quietly);
  ASSERT_TRUE(first.IsOk()) << first.Error().text.toStdString();
  // Destroys the first montage. Its audio document is now waiting to be closed, and the second
  // reading has to claim it before the event loop gets there.
  first.Value().reset();

  TResult<std::unique_ptr<TMontage>> second = ReadMontageFile(file, quietly);
  ASSERT_TRUE(second.IsOk()) << second.Error().text.toStdString();
  // What the event loop does next: the deletions that wait.
  TDocManager::Instance().FlushOngoingOperations();
  TMontage& again = *second.Value();
  ASSERT_EQ(again.Clips().Count(), 1);
  TAbstractMedia* medium = again.Clips().At(0)->GetMediaReference().GetMedia();
  ASSERT_NE(medium, nullptr);
  const auto* document = qobject_cast<const TWave*>(medium->GetMediaObject());
  ASSERT_TRUE(TDocManager::Instance().IsValidDocument(document)) << "the clip's audio file stays open";
  std::vector<float> left(64), right(64);
  float* buffers[] = {left.data(), right.data()};
  // Reads 64 frames from frame 100 of the file. 0.5 is exact in binary, so the samples are
  // compared for equality; a medium that lost its document would not deliver them.
  ASSERT_EQ(medium->ReadThroughCollector(buffers, 100, 64, 0), 64);
  EXPECT_EQ(left, std::vector<float>(64, 0.5f));
  EXPECT_EQ(right, std::vector<float>(64, 0.5f));
  // This montage is not the fixture's, so its clips are removed here, before the fixture's
  // destructor carries out the waiting deletions.
  again.Clips().DeleteAll();
}
