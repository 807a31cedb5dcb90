/*
 * Checks how a montage keeps track of the audio files its clips use: finding them again on
 * reading, counting their uses, and merging entries that name one file. The reading tests write a
 * single entry into a tagged stream by hand and restore it through a reading context, so no
 * montage file has to exist on disk. The other tests work on the used-file list of the fixture's
 * montage, or on the user count of an opened document. Documents are held by the application-wide
 * manager, so the fixture has to clear them away after each test.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveMedia.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/MontageIds.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageReadingContext.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order of declaration, so the factory, declared first, outlives
// the montage.
struct MontageUsedFiles : ::testing::Test
{
  MontageUsedFiles() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&factory);
    folder = TTestEnvironment::NewFolder("montage-used-files");
  }
  ~MontageUsedFiles() override
  {
    // The montage lets go of its media first; the documents behind them are deleted just below.
    montage.UsedFiles().ReleaseAll();
    // The loop walks its own copy of the list, so a document leaving the manager while it is
    // deleted cannot disturb the iteration.
    const QList<TDocument*> documents = TDocManager::Instance().Documents();
    for (TDocument* document : documents)
      if (qobject_cast<TWave*>(document))
        delete document;
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&factory);
  }
  QString Wave(const QString& title, int frames = 1000)
  {
    const QString name = folder + QLatin1Char('/') + title;
    // A failed write is reported here, but the name is still returned and the test goes on.
    EXPECT_TRUE(TTestEnvironment::WriteFile(name, SimpleWave(frames)));
    return name;
  }
  // One used-file entry written with a montage file name and the file text
  // (an audio file with the pattern of the files the tests write), read back
  // in a fresh montage whose file is readAs.
  std::unique_ptr<TUsedMediaFile> ReadEntry(const QString& fileText, const QString& readAs, int type = 0,
                                            TMontageReadingContext* given = nullptr)
  {
    TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("T"));
    out.MoveDown("E");
    out.SetValue(type, "typ");
    // Only an audio entry carries a sample pattern; a video entry is written without one.
    if (type == int(EMediaType::kAudio))
      TSamplePattern(0x8105, 2, true, 44100).Write(out, "spt");
    out.SetValue(7, "uid");
    out.SetValue(fileText, "P8");
    TTaggedInputStream in(TTaggedStream::kBinaryMode, out.GetAsByteArray());
    // The local context ends with this call. A test that wants to look at what reading left in the
    // context, such as the modified flag, passes its own.
    TMontageReadingContext local;
    TMontageReadingContext& context = given ? *given : local;
    context.montage = &montage;
    // Relative names are resolved against this name's folder. The montage file itself is never
    // created by these tests.
    context.montageFile = TFileName(readAs);
    context.askNothing = true;
    auto entry = std::make_unique<TUsedMediaFile>();
    // Restoring must succeed even when the audio file is missing; what was found shows in the
    // entry's reference.
    EXPECT_TRUE(entry->RestoreState(in, &context, "E", 0));
    return entry;
  }
  TWaveFactory factory;
  TMontage montage;
  QString folder;
};

} // namespace

TEST_F(MontageUsedFiles, AFileIsFoundWhereItWasOrByItsPathRelativeToTheMontage)
{
  const QString present = Wave("present.wav");
  std::unique_ptr<TUsedMediaFile> one = ReadEntry(present, folder + "/m.mon");
  EXPECT_TRUE(one->reference.HasSharedMedium());

  // The montage and its files moved to another folder: the absolute name is
  // gone, the relative one finds the file beside the montage.
  QDir().mkpath(folder + "/moved/sub");
  const QString moved = folder + "/moved/sub/take.wav";
  ASSERT_TRUE(TTestEnvironment::WriteFile(moved, SimpleWave(500)));
  // The text holds the absolute name, a bar, then the relative name. Here "sub/take.wav" is joined
  // to the folder of "moved/m.mon" and gives "moved/sub/take.wav".
  std::unique_ptr<TUsedMediaFile> two =
      ReadEntry(QStringLiteral("/nowhere/old/sub/take.wav|sub/take.wav"), folder + "/moved/m.mon");
  ASSERT_TRUE(two->reference.HasSharedMedium());
  EXPECT_EQ(two->reference.GetMedia()->GetMediaFileName().qString(), moved);
}

TEST_F(MontageUsedFiles, AMissingFileKeepsItsNameAndPlaysSilenceWithoutAsking)
{
  std::unique_ptr<TUsedMediaFile> entry =
      ReadEntry(QStringLiteral("/nowhere/gone.wav|gone.wav"), folder + "/m.mon");
  // Neither name leads to a file, so there is no medium. The reference still describes the file by
  // the absolute name, the part before the bar, and stays linked to it.
  EXPECT_FALSE(entry->reference.HasSharedMedium());
  ASSERT_NE(entry->reference.GetFileDescription(), nullptr);
  EXPECT_EQ(entry->reference.GetFileName().qString(), QStringLiteral("/nowhere/gone.wav"));
  EXPECT_TRUE(entry->reference.IsLinked());
}

TEST_F(MontageUsedFiles, ABracedNameIsAFileOfTheDataFolderAndStaysInIt)
{
  QDir().mkpath(folder + "/Data");
  const QString kept = folder + "/Data/{Take 1}.wav";
  ASSERT_TRUE(TTestEnvironment::WriteFile(kept, SimpleWave(300)));
  // The entry gives neither folder nor extension. The braces are part of the name on disk, so
  // "{Take 1}" becomes "Data/{Take 1}.wav" beside the montage.
  std::unique_ptr<TUsedMediaFile> entry = ReadEntry(QStringLiteral("{Take 1}"), folder + "/m.mon");
  ASSERT_TRUE(entry->reference.HasSharedMedium());
  EXPECT_EQ(entry->reference.GetMedia()->GetMediaFileName().qString(), kept);
  // Everything up to the last slash is dropped, the opening brace with it: "{../../etc/x}" leaves
  // "x}", and the result is "Data/x}.wav". The name is returned although no such file was written.
  EXPECT_EQ(
      ResolveBracedName(QStringLiteral("{../../etc/x}"), TFileName(folder + "/m.mon"), TFileName("Data"))
          .qString(),
      folder + "/Data/x}.wav");
}

TEST_F(MontageUsedFiles, AVideoEntryReadsOnTheEmptyMediumAndMarksTheMontageChanged)
{
  TMontageReadingContext context;
  // The wave file does exist, so the missing medium comes from the entry's type and not from a
  // failed search.
  std::unique_ptr<TUsedMediaFile> entry = ReadEntry(Wave("v.wav"), folder + "/m.mon", 2, &context);
  EXPECT_FALSE(entry->reference.HasSharedMedium());
  EXPECT_TRUE(context.modified);
}

TEST_F(MontageUsedFiles, ClipsOfOneFileShareOneEntryUntilTheLastIsReleased)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({TFileName(Wave("shared.wav"))}, documents, false).IsOk());
  TMediaReference reference(&documents.front()->Media(), nullptr);
  TMontageUsedFiles& files = montage.UsedFiles();
  const int id = files.AddUsedFile(reference);
  // Adding the same reference again returns the first id and raises the use count to 2, so two
  // releases are needed before the entry goes.
  EXPECT_EQ(files.AddUsedFile(reference), id);
  ASSERT_EQ(files.Count(), 1);
  EXPECT_EQ(files.Find(id)->useCount, 2);
  files.ReleaseUsedFile(id, false);
  EXPECT_EQ(files.Count(), 1);
  files.ReleaseUsedFile(id, false);
  EXPECT_EQ(files.Count(), 0);
  files.ReleaseUsedFile(id, false); // an unknown id does nothing
}

// A rendering's copy of a clip gives back only the use it took: the clip the
// user inserted still holds the file's document, which must not go.
TEST_F(MontageUsedFiles, AClipAndEachCopyOfItHoldTheirFilesDocumentUntilTheyGo)
{
  QList<TWave*> documents;
  ASSERT_TRUE(OpenAudioFilesAsDocuments({TFileName(Wave("used.wav"))}, documents, false).IsOk());
  TWave& document = *documents.front();
  // The counts below are compared with this starting value, whatever users the open document
  // already has.
  const int unused = document.GetUserCount();
  TChannelSet channels;
  channels.SetChannelCount(document.GetChannelCount());
  TClip* clip = montage.CreateClip(0, TMediaReference(&document.Media(), nullptr), QStringLiteral("used"),
                                   channels, TFrameRange(0, 999), 0, false, false);
  ASSERT_TRUE(clip);
  EXPECT_EQ(document.GetUserCount(), unused + 1);
  TMontage rendering(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  // The copy belongs to the second montage but uses the same document, so the count rises to two
  // above the start.
  TClip* copy = clip->CopyForMontage(&rendering, false, nullptr);
  EXPECT_EQ(document.GetUserCount(), unused + 2);
  copy->DeleteSelf();
  EXPECT_EQ(document.GetUserCount(), unused + 1);
  // Removing the copy must not queue the document for deletion while the first clip still uses it.
  EXPECT_FALSE(TDocManager::Instance().IsDeletionPending(&document));
  // The clip is taken out of its montage before it is deleted, so the montage keeps no pointer to
  // it.
  ASSERT_TRUE(montage.DetachClip(clip, false, false));
  clip->DeleteSelf();
  EXPECT_EQ(document.GetUserCount(), unused);
}

TEST_F(MontageUsedFiles, DuplicateEntriesMergeIntoTheFirstAndNewIdsNeverCollide)
{
  const QString name = Wave("twice.wav");
  TMontageUsedFiles& files = montage.UsedFiles();
  // InsertRead keeps the ids given here, which puts two entries for one file in the list.
  // AddUsedFile would have returned the existing entry instead.
  for (int id : {40, 41}) {
    auto entry = std::make_unique<TUsedMediaFile>();
    entry->reference.SetFileDescription(TFileName(name), TSamplePattern());
    entry->reference.SetId(id);
    files.InsertRead(std::move(entry));
  }
  const QList<QPair<int, int>> pairs = files.MergeDuplicateMediaReferences();
  ASSERT_EQ(pairs.size(), 1);
  // A pair holds the dropped id, then the kept one. Anything still naming 41 can be redirected to
  // 40 with it.
  EXPECT_EQ(pairs.front(), qMakePair(41, 40));
  ASSERT_EQ(files.Count(), 1);
  // Entry 41 is gone after the merge, but its number must not be given out again. With the counter
  // raised to 41, the next new entry has to get a higher id.
  RaiseMontageId(EMontageCounter::kUsedFile, 41);
  TMediaReference other;
  other.SetFileDescription(TFileName(Wave("other.wav")), TSamplePattern());
  EXPECT_GT(files.AddUsedFile(other), 41);
}
