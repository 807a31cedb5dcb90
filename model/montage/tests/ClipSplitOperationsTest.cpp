/*
 * Splits one clip in two, with or without a crossfade or a removed range, and checks the parts,
 * their fades, the bound markers and the undo steps. The fixture places 10000 frames of source
 * from 5000 on at montage position 1000, so the clip covers 1000 to 10999 and a source frame is
 * the montage position plus 4000. A split replaces the clip by two parts, which Parts() fetches in
 * position order. Undo puts the same clip object back, which lets the tests go on using their
 * pointer to it.
 */
#include "model/montage/ClipSplitOperations.h"
#include "model/montage/ClipFades.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"
#include "model/montage/tests/OperationRows.h"

#include <gtest/gtest.h>

namespace {

struct ClipSplitOperations : ::testing::Test
{
  ClipSplitOperations() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.Options().autoCreateFadesOverride = 0; // no fades at the cuts unless a case asks
    clip = new TClip(&montage);
    clip->SetSourceRange(TFrameRange(5000, 14999));
    clip->SetName(QStringLiteral("Take"));
    clip->ResetVolumeEnvelope(false, false);
    // Different lengths at the two ends show which part inherits which fade.
    ClipFades::SetFadeInLength(*clip, 100, true, nullptr, 0);
    ClipFades::SetFadeOutLength(*clip, 200, true, nullptr, 0);
    montage.PlaceClip(clip, nullptr, 1000, 0, false, false);
    // The clip a user splits is the active, selected one.
    montage.SetActiveClip(clip, true);
    montage.Selection().SelectClip(clip, true, false, false);
  }
  // The two clips the montage has after a split, in position order.
  std::pair<TClip*, TClip*> Parts()
  {
    EXPECT_EQ(montage.Clips().Count(), 2);
    TClip* a = montage.Clips().First();
    TClip* b = montage.Clips().Last();
    // Sorting by start here keeps the tests independent of the order in which the montage lists
    // its clips.
    return a->GetClipStart() <= b->GetClipStart() ? std::make_pair(a, b) : std::make_pair(b, a);
  }
  TMarker* AddBound(frame_t position, int anchor)
  {
    auto marker = std::make_unique<TMarker>(QStringLiteral("M"), QString(), position);
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
    TMarker* added = marker.get();
    montage.GetMarkerSequence()->InsertSorted(std::move(marker));
    UpdateClipMarkerReference(montage, *added, *clip, anchor, true);
    return added;
  }
  TMontage montage;
  TClip* clip;
};

} // namespace

TEST_F(ClipSplitOperations, EachSplitUndoesToTheClipAndRedoesToTheParts)
{
  const QString name = QStringLiteral("Clip Name: \"Take\"");
  const TOperationRow rows[] = {
      {"at a position without a crossfade",
       [&] { return WasDone(TOp_SplitClip::Submit(montage, *clip, 4000, 0)); }, name,
       [&] {
         auto [left, right] = Parts();
         // Ranges include their last frame, so the left part ends at 3999 and the right one starts
         // at 4000. The cut lies 3000 frames into the clip, which makes the right part's source
         // start at 5000 + 3000 = 8000.
         EXPECT_EQ(left->GetPosition(), TFrameRange(1000, 3999));
         EXPECT_EQ(right->GetPosition(), TFrameRange(4000, 10999));
         EXPECT_EQ(left->GetSourceRange(), TFrameRange(5000, 7999));
         EXPECT_EQ(right->GetSourceRange(), TFrameRange(8000, 14999));
         EXPECT_EQ(left->GetFadeInLength(), 100);
         // The new edges at the cut get no fades; the clip's own fades stay at its outer ends.
         EXPECT_EQ(left->GetFadeOutLength(), 0);
         EXPECT_EQ(right->GetFadeInLength(), 0);
         EXPECT_EQ(right->GetFadeOutLength(), 200);
         EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Split clip"));
       }},
      {"at a position with a crossfade of 400",
       [&] { return WasDone(TOp_SplitClip::Submit(montage, *clip, 4000, 400)); }, name,
       [&] {
         auto [left, right] = Parts();
         // The crossfade is centred on the cut: each part reaches 200 frames past it, so the left
         // one ends at 3999 + 200 and the right one starts at 4000 - 200. The overlap, 3800 to
         // 4199, is the 400 frames of both fades.
         EXPECT_EQ(left->GetPosition(), TFrameRange(1000, 4199));
         EXPECT_EQ(right->GetPosition(), TFrameRange(3800, 10999));
         EXPECT_EQ(left->GetFadeOutLength(), 400);
         EXPECT_EQ(right->GetFadeInLength(), 400);
         // The cue point counts from the start of the part, so here it sits at the end of the new
         // fade-in.
         EXPECT_EQ(right->GetCuePoint(), 400);
       }},
      {"a range cut out",
       [&] { return WasDone(TOp_SplitCutClip::Submit(montage, *clip, TFrameRange(3000, 4999))); }, name,
       [&] {
         auto [left, right] = Parts();
         EXPECT_EQ(left->GetPosition(), TFrameRange(1000, 2999));
         // The 6000 frames from 5000 on move left by the 2000 removed ones. Their source still
         // starts at 5000 + 4000 = 9000.
         EXPECT_EQ(right->GetPosition(), TFrameRange(3000, 8999)) << "the gap is closed";
         EXPECT_EQ(right->GetSourceRange(), TFrameRange(9000, 14999));
         EXPECT_EQ(montage.FirstUndoableOperation()->GetShortDescription(), QStringLiteral("Split/Cut clip"));
       }},
      {"a range erased",
       [&] {
         return WasDone(montage.SubmitOperation(
             std::make_unique<TOp_SplitEraseClip>(montage, *clip, TFrameRange(3000, 4999), false)));
       },
       name,
       [&] {
         auto [left, right] = Parts();
         EXPECT_EQ(left->GetPosition(), TFrameRange(1000, 2999));
         EXPECT_EQ(right->GetPosition(), TFrameRange(5000, 10999)) << "the gap stays";
         EXPECT_EQ(right->GetSourceRange(), TFrameRange(9000, 14999));
       }},
  };
  for (const TOperationRow& row : rows) {
    CheckOperationRow(montage, row);
    // The rows all work on the same clip, so each split has to be undone before the next row. The
    // pointer check below also makes sure that the clip the rows captured is the one back in the
    // montage.
    ASSERT_TRUE(montage.UndoOperation());
    ASSERT_EQ(montage.Clips().First(), clip);
  }
}

TEST_F(ClipSplitOperations, SplitsAtTheFirstFrameOrOnTheEdgesOfARangeAreRefused)
{
  const int before = montage.GetNumUndoableOperations();
  // A split says why it did not happen; the right part is asked and stays none.
  for (const frame_t at : {frame_t(1000), frame_t(11000), frame_t(500)}) {
    // Starts as a non-null pointer, so that the check below sees the refused split reset it. The
    // positions tried are the clip's first frame, the frame just after its last one, and one
    // before the clip.
    TClip* right = clip;
    const TSubmitResult split = TOp_SplitClip::Submit(montage, *clip, at, 0, &right);
    ASSERT_FALSE(split) << at;
    EXPECT_EQ(split.Error().text,
              QStringLiteral("The clip \"Take\" cannot be split at its first frame or outside it."));
    EXPECT_EQ(right, nullptr);
  }
  // A range on either edge would leave only one part: this one begins at the first frame, the next
  // one ends at the last.
  EXPECT_FALSE(WasDone(TOp_SplitCutClip::Submit(montage, *clip, TFrameRange(1000, 2000))));
  EXPECT_FALSE(WasDone(TOp_SplitCutClip::Submit(montage, *clip, TFrameRange(5000, 10999))));
  EXPECT_EQ(montage.GetNumUndoableOperations(), before);
  EXPECT_EQ(montage.Clips().Count(), 1);
  TClip* right = nullptr;
  ASSERT_TRUE(WasDone(TOp_SplitClip::Submit(montage, *clip, 10999, 0, &right)))
      << "the last frame may start a part";
  EXPECT_EQ(right, Parts().second);
  EXPECT_EQ(right->GetLength(), 1);
}

TEST_F(ClipSplitOperations, BoundMarkersGoToThePartTheyLieOnAndBackToTheClip)
{
  // Ids are kept instead of pointers, so the lookups after the undo do not rely on the marker
  // objects surviving the split.
  const qint32 early = AddBound(2000, kAnchorClipStart)->GetUniqueId();
  const qint32 late = AddBound(9000, kAnchorClipSource)->GetUniqueId();
  ASSERT_TRUE(WasDone(TOp_SplitClip::Submit(montage, *clip, 4000, 0)));
  auto [left, right] = Parts();
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  ASSERT_EQ(markers.Count(), 2);
  // The sequence is sorted by position: the marker at 2000 comes before the cut at 4000, the one
  // at 9000 after it.
  EXPECT_EQ(BoundClipOf(montage, *markers.At(0)), left);
  EXPECT_EQ(BoundClipOf(montage, *markers.At(1)), right);
  ASSERT_TRUE(montage.UndoOperation());
  ASSERT_EQ(markers.Count(), 2);
  EXPECT_EQ(BoundClipOf(montage, *markers.FindById(early)), clip);
  EXPECT_EQ(BoundClipOf(montage, *markers.FindById(late)), clip);
}

TEST_F(ClipSplitOperations, UndoingACutBindsTheClipsMarkersAgain)
{
  const qint32 id = AddBound(6000, kAnchorClipStart)->GetUniqueId();
  ASSERT_TRUE(WasDone(TOp_SplitCutClip::Submit(montage, *clip, TFrameRange(3000, 4999))));
  TMarkerSequence& markers = *montage.GetMarkerSequence();
  ASSERT_NE(markers.FindById(id), nullptr) << "kept in the montage while the clip is away";
  EXPECT_EQ(markers.FindById(id)->GetBoundClip(), nullptr);
  ASSERT_TRUE(montage.UndoOperation());
  EXPECT_EQ(BoundClipOf(montage, *markers.FindById(id)), clip);
}

TEST_F(ClipSplitOperations, WithAutomaticFadesACutGetsTheDefaultCrossfadeAtBothEdges)
{
  // Overrides the fixture's 0, which keeps fades away from the cuts in the other tests.
  montage.Options().autoCreateFadesOverride = 1;
  const frame_t d = TOp_SplitClip::DefaultCrossfade(montage);
  ASSERT_GT(d, 0);
  ASSERT_TRUE(WasDone(TOp_SplitCutClip::Submit(montage, *clip, TFrameRange(4000, 5999))));
  auto [left, right] = Parts();
  // Halving drops the remainder, so the fades are compared with 2 * m and not with d: a d of 441
  // would give m = 220 and fades of 440.
  const frame_t m = d / 2;
  EXPECT_EQ(left->GetClipEnd(), 3999 + m);
  EXPECT_EQ(left->GetFadeOutLength(), 2 * m);
  EXPECT_EQ(right->GetFadeInLength(), 2 * m);
  // The right part starts m frames before 6000 and then moves left by the 2000 removed frames, to
  // 4000 - m. With the left part ending at 3999 + m, the two overlap by 2 * m.
  EXPECT_EQ(right->GetClipStart(), 6000 - m - 2000);
}
