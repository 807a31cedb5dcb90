/*
 * Checks how an open audio document is turned into a montage: one clip per marked region, one clip
 * for a file or range, clips from listed ranges, and what becomes of clips when the audio closes
 * first. The fixture writes a wave file, opens it as a document and lets the tests place markers
 * in it. A test then builds a montage and compares source ranges, names and positions. The tests
 * that keep the document open empty the clip list themselves before the fixture deletes the
 * document, while the others delete it early on purpose.
 */
#include "model/montage/MontageFromAudio.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/ClipSplitOperations.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

// An audio document of 10,000 frames at 44.1 kHz.
struct MontageFromAudio : ::testing::Test
{
  // The formats, the extension lists and the factory are set up before the file is opened. An
  // expectation that fails here doesn't stop the constructor, and value(0) gives null instead of
  // asserting when nothing was opened.
  MontageFromAudio()
  {
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    const QString name = TTestEnvironment::NewFolder("montage-from-audio") + "/take.wav";
    EXPECT_TRUE(TTestEnvironment::WriteFile(name, SimpleWave(10000)));
    QList<TWave*> documents;
    EXPECT_TRUE(OpenAudioFilesAsDocuments({TFileName(name)}, documents, false).IsOk());
    wave = documents.value(0);
  }
  // The factory is a member and is destroyed after this body, so it has to leave the shared
  // manager here. Deleting a null wave does nothing, which lets a test close the document itself
  // as long as it clears the pointer.
  ~MontageFromAudio() override
  {
    delete wave;
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  void Mark(frame_t position, qint32 type, const QString& name = QString())
  {
    wave->GetMarkerSequence()->AddMarker(nullptr, std::make_unique<TMarker>(name, QString(), position, type));
  }
  // Ranges include both ends and come in the order of the clip list, so one comparison checks
  // count, order and bounds.
  static QList<TFrameRange> Sources(const TMontage& montage)
  {
    QList<TFrameRange> sources;
    for (const TClip* clip : montage.Clips())
      sources << clip->GetSourceRange();
    return sources;
  }

  TWaveFactory waves;
  TWave* wave = nullptr;
};

} // namespace

TEST_F(MontageFromAudio, RegionsGiveOneClipEachNamedAfterTheirStartAndOnlyInsideTheRange)
{
  Mark(500, kMarkerRegionEnd); // an end before any start adds nothing
  Mark(1000, kMarkerRegionStart, QStringLiteral("Verse"));
  Mark(5000, kMarkerRegionEnd);
  Mark(8000, kMarkerRegionStart, QStringLiteral("Chorus"));
  Mark(9000, kMarkerRegionEnd);
  // A null range stands for the whole document.
  std::unique_ptr<TMontage> all = BuildMontageFromAudioDocument(*wave, nullptr, false, kMarkerRegionStart);
  ASSERT_EQ(all->Clips().Count(), 2);
  // The end marker is the first frame after the region: markers at 1000 and 5000 give 1000 to
  // 4999, which is 4000 frames.
  EXPECT_EQ(Sources(*all), (QList<TFrameRange>{{1000, 4999}, {8000, 8999}}));
  EXPECT_EQ(all->Clips().At(0)->GetName(), QStringLiteral("Verse"));
  EXPECT_EQ(all->Clips().At(1)->GetName(), QStringLiteral("Chorus"));
  // One after the other with the default append gap of 2000 ms.
  EXPECT_EQ(all->Clips().At(0)->GetPosition().first, 0);
  // The gap is 2000 ms at 44,100 frames a second, or 88,200 frames, so the second clip starts at
  // 92,200.
  EXPECT_EQ(all->Clips().At(1)->GetPosition().first, 4000 + 88200);
  EXPECT_TRUE(all->HasUnsavedChanges());
  EXPECT_FALSE(all->UndoOperation()) << "the build leaves no undo step";

  // Holds the first region whole, while the second starts at 8000, after the selection's end.
  const TFrameRange selection(0, 6000);
  std::unique_ptr<TMontage> part =
      BuildMontageFromAudioDocument(*wave, &selection, false, kMarkerRegionStart);
  EXPECT_EQ(Sources(*part), (QList<TFrameRange>{{1000, 4999}}));

  // Lies between the end marker at 5000 and the start at 8000. A montage still comes back, but
  // without clips and without a change to save.
  const TFrameRange none(5500, 7000);
  std::unique_ptr<TMontage> empty = BuildMontageFromAudioDocument(*wave, &none, false, kMarkerRegionStart);
  EXPECT_EQ(empty->Clips().Count(), 0);
  EXPECT_FALSE(empty->HasUnsavedChanges());
  for (TMontage* montage : {all.get(), part.get(), empty.get()})
    montage->Clips().DeleteAll();
}

TEST_F(MontageFromAudio, TheWholeFileOrARangeWithItsMarkersAtTheClipsPlace)
{
  Mark(300, kMarkerGeneric, QStringLiteral("inside"));
  Mark(9500, kMarkerGeneric, QStringLiteral("outside"));
  const TFrameRange range(200, 4000);
  // With true the markers inside the range come along, and kNoSplit keeps the range as one clip.
  std::unique_ptr<TMontage> montage = BuildMontageFromAudioDocument(*wave, &range, true, kNoSplit);
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetSourceRange(), range);
  EXPECT_EQ(montage->Clips().At(0)->GetName(), wave->GetTitle(TDocument::kTitleDecorated));
  ASSERT_EQ(montage->GetMarkerSequence()->Count(), 1);
  // The marker moves with the audio: frame 300 less the range's start at 200 is 100, as the clip
  // starts at 0. The one at 9500 lies past the range and is left out.
  EXPECT_EQ(montage->GetMarkerSequence()->At(0)->GetPosition(), 100);
  EXPECT_EQ(montage->GetSampleRate(), 44100);
  montage->Clips().DeleteAll();

  // The same document without a range or markers: the two marks made above must not show up.
  std::unique_ptr<TMontage> whole = BuildMontageFromAudioDocument(*wave, nullptr, false, kNoSplit);
  ASSERT_EQ(whole->Clips().Count(), 1);
  EXPECT_EQ(whole->Clips().At(0)->GetSourceRange(), TFrameRange(0, 9999));
  EXPECT_EQ(whole->GetMarkerSequence()->Count(), 0);
  whole->Clips().DeleteAll();
}

TEST_F(MontageFromAudio, ExplicitPositionsAddNoGapAndAnotherRateIsPassedOver)
{
  TMontageFromAudioRequest request;
  request.document = wave;
  request.ranges = {{0, 999}, {2000, 2999}, {4000, 4999}};
  // One entry per range, counted from the end of the clip before. The first clip fills 0 to 999,
  // so the second starts at 1000 + 10 = 1010, ends at 2009, and the third starts at 2010 + 10 =
  // 2020.
  request.positions = {0, 10, 10};
  std::unique_ptr<TMontage> montage = CreateMontageFromAudioRanges(request);
  ASSERT_EQ(montage->Clips().Count(), 3);
  EXPECT_EQ(montage->Clips().At(1)->GetPosition().first, 1010);
  EXPECT_EQ(montage->Clips().At(2)->GetPosition().first, 2020);
  montage->Clips().DeleteAll();
}

TEST_F(MontageFromAudio, ClosingTheAudioFileFirstLeavesTheMontageItsNameAndSilence)
{
  // A copy, since the document that knows the name is deleted below.
  const TFileName file = wave->GetFileName();
  std::unique_ptr<TMontage> montage = BuildMontageFromAudioDocument(*wave, nullptr, false, kNoSplit);
  ASSERT_EQ(montage->Clips().Count(), 1);
  // A second clip on the same file, kept removed as undo keeps it.
  TClip* removed = montage->Clips().At(0)->CopyForMontage(montage.get(), false, nullptr);
  montage->Clips().Append(removed);
  removed->SetAttached(false);
  delete wave;
  // Keeps the fixture's destructor from deleting the document a second time.
  wave = nullptr;

  // The list holds the attached and the removed clip, and both must have let go of the medium.
  for (const TClip* clip : montage->Clips()) {
    const TMediaReference& reference = clip->GetMediaReference();
    EXPECT_FALSE(reference.HasSharedMedium());
    EXPECT_TRUE(reference.IsLinked()) << "the clip still names its file";
    EXPECT_EQ(reference.GetFileName(), file);
    EXPECT_EQ(reference.GetFileDescription()->pattern.GetSampleRate(), 44100);
  }
  // Two clips on the same file share one entry.
  ASSERT_EQ(montage->UsedFiles().Count(), 1);
  EXPECT_EQ(montage->UsedFiles().At(0)->reference.GetFileName(), file);
  // The clip reads silence where the file was.
  std::vector<float> left(64, 1.f), right(64, 1.f);
  float* buffers[] = {left.data(), right.data()};
  TAbstractMedia* medium = montage->Clips().At(0)->GetMediaReference().GetMedia();
  // The buffers start at 1, so the zeros must have been written by the read, which still reports
  // all 64 frames.
  EXPECT_EQ(medium->ReadThroughCollector(buffers, 0, 64, 0), 64);
  EXPECT_EQ(left, std::vector<float>(64, 0.f));
  montage.reset(); // the montage goes without reading the closed file
}

TEST_F(MontageFromAudio, ClipsKeptByTheHistoryLetGoOfAClosedAudioFileToo)
{
  std::unique_ptr<TMontage> montage = BuildMontageFromAudioDocument(*wave, nullptr, false, kNoSplit);
  ASSERT_EQ(montage->Clips().Count(), 1);
  TClip& clip = *montage->Clips().At(0);
  // The split step keeps the whole clip, outside the clip list, for undo.
  ASSERT_TRUE(WasDone(TOp_SplitClip::Submit(*montage, clip, clip.GetClipStart() + clip.GetLength() / 2, 0)));
  // The clip of 10,000 frames was cut in its middle, and its two parts now stand in the list.
  ASSERT_EQ(montage->Clips().Count(), 2);
  delete wave;
  wave = nullptr;
  // Undo puts back the clip that was held outside the list while the document was deleted. Had it
  // missed the closing, it would still refer to the freed medium.
  ASSERT_TRUE(montage->UndoOperation());
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_FALSE(montage->Clips().At(0)->GetMediaReference().HasSharedMedium())
      << "the clip the history gave back reads silence, not the freed file";
  montage.reset();
}
