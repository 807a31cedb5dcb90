/*
 * Copies, cuts, deletes and pastes clips in a montage built from real wave files, and checks the
 * layout, markers, undo steps and clipboard contents that result. Several clips travel as a copied
 * montage in TMontageClipboard, while a single audio clip or a time range shows up as an audio
 * range, and PasteInMontage takes either. The clipboards, the document manager and the pending
 * audio files are shared by the whole process, so the fixture registers its factory first and its
 * destructor empties and unregisters all it used.
 */
#include "model/montage/MontageClipboard.h"

#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/TMarker.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/montage/ClipInsertOperations.h"
#include "model/montage/MontageFileInsertion.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A stereo montage with two stereo tracks; clips of a stereo file of 10,000
// frames: A [0, 9999] and B [20000, 29999] on track 0, C [5000, 14999] on 1.
struct MontageClipboard : ::testing::Test
{
  MontageClipboard() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    // Formats, extension lists and the wave factory are put in place before the first AddFilesAt,
    // which has to open a wave file.
    InstallAudioFormats();
    BuildKnownExtensionLists();
    TDocManager::Instance().RegisterFactory(&waves);
    TMontageClipboard::Instance().FollowAudioClipboard();
    folder = TTestEnvironment::NewFolder("montage-clipboard");
    montage.Options().autoCreateFadesOverride = 0;
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
    stereo = Write("stereo.wav", 2);
    // EXPECT and not ASSERT, since a googletest ASSERT returns from its function and cannot be
    // used in a constructor.
    EXPECT_TRUE(AddFilesAt(montage, {stereo}, 0, 0, ERippleMode::kOff, false, false));
    EXPECT_TRUE(AddFilesAt(montage, {stereo}, 20000, 0, ERippleMode::kOff, false, false));
    EXPECT_TRUE(AddFilesAt(montage, {stereo}, 5000, 1, ERippleMode::kOff, false, false));
    // The insertions above are not part of any test. Dropping their history lets the tests count
    // undo steps from zero.
    montage.CleanupHistory(true);
    // Clips are listed in the order they were added. The tests rely on this when they find pasted
    // clips at index 3 and 4.
    a = montage.Clips().At(0);
    b = montage.Clips().At(1);
    c = montage.Clips().At(2);
  }
  // Takes things down from the users to the used: clipboards, undo history and clips first, then
  // the ongoing operations and pending audio files. The factory is a member of this fixture, so it
  // has to leave the document manager before it is destroyed.
  ~MontageClipboard() override
  {
    TMontageClipboard::Instance().Clear();
    ClearAudioClipboard();
    montage.CleanupHistory(true);
    montage.Clips().DeleteAll();
    TDocManager::Instance().FlushOngoingOperations();
    TAudioFile::DeletePendingAudioFiles();
    TDocManager::Instance().UnregisterFactory(&waves);
  }
  TFileName Write(const QString& name, int channels)
  {
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(TWaveFileBuilder()
                    .Channels(channels)
                    .Rate(44100)
                    .Samples(10000, [](int f, int) { return (f % 100) / 200.0; })
                    .WriteTo(path));
    return TFileName(path);
  }
  int Count() const { return montage.Clips().Count(); }

  TWaveFactory waves;
  QString folder;
  TFileName stereo;
  TMontage montage;
  TClip* a;
  TClip* b;
  TClip* c;
};

} // namespace

TEST_F(MontageClipboard, SeveralClipsGoToTheMontageClipboardAloneAndPasteAsOneStep)
{
  a->Select();
  c->Select();
  CopyClipsToClipboard(montage, kCopySelectedClips);
  ASSERT_NE(TMontageClipboard::Instance().Copy(), nullptr);
  EXPECT_EQ(TMontageClipboard::Instance().Copy()->Clips().Count(), 2);
  // Two clips do not fit one audio range, so that side of the clipboard stays empty.
  EXPECT_TRUE(TMontageClipboard::Instance().AudioRange().IsEmpty());
  EXPECT_TRUE(CanPasteInMontage());
  ASSERT_TRUE(PasteInMontage(montage, 0, 100000));
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  // The copies keep their places relative to each other: C 5000 after A, a track below.
  QList<TClip*> pasted;
  // The originals start at 20000 at the latest, so a start from 100000 on picks out the copies.
  for (TClip* clip : montage.Clips())
    if (clip->GetClipStart() >= 100000)
      pasted << clip;
  ASSERT_EQ(pasted.size(), 2);
  EXPECT_EQ(pasted[0]->GetClipStart(), 100000);
  EXPECT_EQ(pasted[0]->GetTrackIndex(), 0);
  EXPECT_EQ(pasted[1]->GetClipStart(), 105000);
  EXPECT_EQ(pasted[1]->GetTrackIndex(), 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Count(), 3);
}

TEST_F(MontageClipboard, PastedClipsBringTheMarkersBoundToThemBoundToTheCopies)
{
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  // Adds a generic marker, binds it to the clip with the given anchor, or leaves it free when the
  // clip is null, and returns its id.
  const auto add = [&](frame_t position, TClip* clip, int anchor) {
    auto marker = std::make_unique<TMarker>(QStringLiteral("M%1").arg(position), QString(), position);
    // Taken before the move, because the sequence owns the marker afterwards and the binding still
    // needs it.
    TMarker* added = marker.get();
    markers.InsertSorted(std::move(marker));
    if (clip)
      UpdateClipMarkerReference(montage, *added, *clip, anchor, true);
    return added->GetUniqueId();
  };
  add(0, a, kAnchorClipStart);
  add(3000, a, kAnchorClipSource);
  add(15500, c, kAnchorClipEnd); // 500 after C's end
  add(22000, b, kAnchorClipSource);
  add(60000, nullptr, kAnchorNone);
  // The ids in sequence order. They serve twice: a copy must have an id that is not in this list,
  // and after undo the list must match entry by entry.
  const QList<qint32> before = [&] {
    QList<qint32> ids;
    for (int i = 0; i < markers.Count(); ++i)
      ids << markers.At(i)->GetUniqueId();
    return ids;
  }();
  a->Select();
  c->Select();
  CopyClipsToClipboard(montage, kCopySelectedClips);
  ASSERT_TRUE(PasteInMontage(montage, 0, 100000));
  ASSERT_EQ(Count(), 5);
  TClip* pastedA = montage.Clips().At(3);
  TClip* pastedC = montage.Clips().At(4);
  ASSERT_EQ(pastedA->GetClipStart(), 100000);
  ASSERT_EQ(pastedC->GetClipStart(), 105000);

  // The markers of the copied clips, at their places by the copies, bound
  // to the copies under new ids; the markers of other clips and the free
  // one stay single.
  struct TExpected
  {
    frame_t position;
    TClip* clip;
    int anchor;
  };
  // Used after the paste and again after redo with the same clip pointers, so redo has to bring
  // back the very same clip objects.
  const auto expectPasted = [&](const char* when) {
    SCOPED_TRACE(when);
    // Five markers before, plus two bound to A and one bound to C.
    ASSERT_EQ(markers.Count(), 8);
    // Each copy keeps its distance from the start of its clip. For C that is 15500 - 5000 = 10500,
    // and 105000 + 10500 = 115500, which is still beyond the end of the clip.
    for (const TExpected& row :
         {TExpected{100000, pastedA, kAnchorClipStart}, TExpected{103000, pastedA, kAnchorClipSource},
          TExpected{115500, pastedC, kAnchorClipEnd}}) {
      const int index = markers.IndexAt(row.position, kMarkerGeneric);
      ASSERT_GE(index, 0) << row.position;
      const TMarker& copy = *markers.At(index);
      EXPECT_EQ(BoundClipOf(montage, copy), row.clip) << row.position;
      EXPECT_EQ(AnchorKindOf(copy), row.anchor) << row.position;
      EXPECT_FALSE(before.contains(copy.GetUniqueId())) << row.position;
    }
  };
  expectPasted("after the paste");
  // They follow their copy, not the clip they were copied from.
  pastedA->SetPosition(TFrameRange(101000, 110999));
  UpdateClipMarkerPositions(montage, false);
  EXPECT_GE(markers.IndexAt(104000, kMarkerGeneric), 0);
  EXPECT_GE(markers.IndexAt(3000, kMarkerGeneric), 0);
  // Back to the pasted place, so that the positions expected after redo are the same as before.
  pastedA->SetPosition(TFrameRange(100000, 109999));
  UpdateClipMarkerPositions(montage, false);

  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(Count(), 3);
  ASSERT_EQ(markers.Count(), 5) << "the markers went with the copies";
  for (int i = 0; i < markers.Count(); ++i)
    EXPECT_EQ(markers.At(i)->GetUniqueId(), before[i]);
  ASSERT_TRUE(montage.RedoOperation());
  expectPasted("after redo");
}

TEST_F(MontageClipboard, OneAudioClipFillsTheAudioClipboardWhichPastesItsRange)
{
  montage.SetActiveClip(b, true);
  CopyFocusedClip(montage);
  const TAudioRangeInfo& audio = TMontageClipboard::Instance().AudioRange();
  ASSERT_FALSE(audio.IsEmpty());
  // Counted in frames of the source file: B stands at 20000 in the montage, but plays its file
  // from 0.
  EXPECT_EQ(audio.range, TFrameRange(0, 9999));
  ASSERT_TRUE(PasteInMontage(montage, 1, 50000));
  ASSERT_EQ(Count(), 4);
  const TClip* pasted = montage.Clips().At(3);
  EXPECT_EQ(pasted->GetPosition(), TFrameRange(50000, 59999));
  EXPECT_EQ(pasted->GetTrackIndex(), 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Paste-mix clip"));
}

TEST_F(MontageClipboard, DeletingSeveralClipsAsksOnceAndCuttingNever)
{
  // Answers questions from a prepared list and records their texts, so the test can count how
  // often the user was asked.
  TFakeInteraction interaction;
  a->Select();
  b->Select();
  interaction.answers = {false};
  // Declining is reported as a cancelled error, and no clip is gone.
  EXPECT_TRUE(DeleteSelectedClips(montage, true).Error().cancelled);
  EXPECT_EQ(interaction.asked, QStringList{"2 clips will be deleted. Are you sure?"});
  EXPECT_EQ(Count(), 3);
  interaction.answers = {true};
  EXPECT_TRUE(WasDone(DeleteSelectedClips(montage, true)));
  EXPECT_EQ(Count(), 1);
  c->Select();
  EXPECT_TRUE(WasDone(DeleteSelectedClips(montage, true))) << "one clip is deleted without a question";
  // The declined and the confirmed deletion of two clips; the single clip added no question.
  EXPECT_EQ(interaction.asked.size(), 2);
  // The first undo brings back C and the second A and B, so the loop below selects all three.
  montage.UndoOperation();
  montage.UndoOperation();
  for (TClip* clip : montage.Clips())
    clip->Select();
  EXPECT_TRUE(WasDone(CutSelectedClips(montage)));
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(interaction.asked.size(), 2) << "cutting never asks";
  EXPECT_EQ(TMontageClipboard::Instance().Copy()->Clips().Count(), 3);
}

TEST_F(MontageClipboard, PasteChecksTheTrackAndSplitsStereoOverALinkedMonoPair)
{
  montage.SetActiveClip(a, true);
  CopyFocusedClip(montage);
  montage.CreateTrack(2, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  // Track 2 is mono and not linked yet, so the stereo copy has no second track to go to.
  TStatus mono = PasteInMontage(montage, 2, 0);
  ASSERT_FALSE(mono);
  EXPECT_EQ(mono.Error().text,
            QStringLiteral(
                "The current clipboard contains stereo audio data. You cannot paste it into a mono track."));
  montage.CreateTrack(3, 1, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  // With both mono tracks linked, the same clipboard is accepted and gives one clip for each
  // track.
  montage.GetTrack(2)->SetPairLink(4);
  montage.GetTrack(3)->SetPairLink(5);
  const int before = montage.GetNumUndoableOperations();
  ASSERT_TRUE(PasteInMontage(montage, 3, 40000)); // on the pair's second track
  // Two clips are created, but one undo has to take back both.
  EXPECT_EQ(montage.GetNumUndoableOperations(), before + 1);
  EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(),
            QStringLiteral("Paste Stereo to Mid/Side Tracks"));
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(montage.Clips().At(3)->GetTrackIndex(), 2);
  // The mask has one bit for each channel: 1 is the first channel, on the first track of the pair,
  // and 2 the second, on the other.
  EXPECT_EQ(montage.Clips().At(3)->GetChannelSet().GetMask(), 1u);
  EXPECT_EQ(montage.Clips().At(4)->GetTrackIndex(), 3);
  EXPECT_EQ(montage.Clips().At(4)->GetChannelSet().GetMask(), 2u);
}

TEST_F(MontageClipboard, CuttingATimeRangeWithRippleClosesTheGapOnItsTrack)
{
  // Ripple limited to the track is what leaves C on track 1 in place while the later clips of
  // track 0 move.
  montage.Options().rippleMode = ERippleMode::kTrack;
  montage.SetSelection(1000, 1999, false);
  montage.GetTrack(0)->SetInTimeSelection(true);
  ASSERT_TRUE(CutClipRange(montage, *a, TFrameRange(1000, 1999)));
  // A starts at 0 and plays its file from 0, so montage frames and source frames are the same
  // numbers here.
  EXPECT_EQ(TMontageClipboard::Instance().AudioRange().range, TFrameRange(1000, 1999));
  // A keeps [0, 999]; its right part and B move back by 1000; C stays.
  QStringList layout;
  for (const TClip* clip : montage.Clips())
    layout << QStringLiteral("%1-%2/%3")
                  .arg(clip->GetClipStart())
                  .arg(clip->GetClipEnd())
                  .arg(clip->GetTrackIndex());
  // Sorted as text, which makes the check independent of the clip order. This is why 19000 comes
  // before 5000 in the expected list. The right part of A was 2000 to 9999 and becomes 1000 to
  // 8999.
  layout.sort();
  EXPECT_EQ(layout, (QStringList{"0-999/0", "1000-8999/0", "19000-28999/0", "5000-14999/1"}));
  EXPECT_FALSE(montage.HasSelection());
  // Splitting A, removing the range and moving B count as a single step, so one undo puts B back
  // at 20000.
  EXPECT_EQ(montage.GetNumUndoableOperations(), 1);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(b->GetClipStart(), 20000);
}
