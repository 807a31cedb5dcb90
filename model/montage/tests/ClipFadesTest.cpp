/*
 * Checks what a clip derives from its envelopes and its source: fade lengths and ranges, the cue
 * point, the source under a time selection, the gap after it and the points the transport jumps
 * to. The volume envelope decides the fades; the clip keeps cached lengths that follow only when
 * an update or refresh is asked for. Envelope selection, which adds, focuses and removes
 * envelopes, and the track of a clip group are covered as well.
 */
#include "model/montage/ClipFades.h"
#include "model/montage/CrossfadeOperations.h"
#include "model/montage/TClipGroup.h"
#include "model/montage/tests/ChangeRecorder.h"
#include "model/montage/tests/MontageGestureFixture.h"

namespace {

using ClipFadesAndCues = MontageGestureFixture;

} // namespace

TEST_F(ClipFadesAndCues, TheFadeLengthsComeFromTheVolumeEnvelopesJunctions)
{
  TClip* clip = Place("A", 0, 1000, 44100, 4410, 2205);
  EXPECT_EQ(ClipFades::GetFadeInLength(*clip), 4410);
  EXPECT_EQ(ClipFades::GetFadeOutLength(*clip), 2205);
  // The range starts on the clip's first frame and includes its last: 1000 + 4410 - 1 = 5409.
  EXPECT_EQ(clip->GetFadeInRange(), TFrameRange(1000, 5409));
  // The clip ends at 1000 + 44100 - 1 = 45099, so a fade-out of 2205 starts at 42895.
  EXPECT_EQ(clip->GetFadeOutRange(), TFrameRange(45100 - 2205, 45099));
  // The cached lengths are left alone until asked to follow.
  ClipFades::SetFadeInLength(*clip, 882, false, nullptr, 0);
  EXPECT_EQ(clip->GetFadeInLength(), 4410);
  ClipFades::UpdateFadeInLength(*clip);
  EXPECT_EQ(clip->GetFadeInLength(), 882);

  TClip* none = Place("B", 1, 0, 1000);
  // A range that ends one frame before it starts has a length of 0 and stands for no fade.
  EXPECT_EQ(none->GetFadeInRange(), TFrameRange(0, -1)) << "a junction at 0 is no fade";
  EXPECT_EQ(none->GetFadeOutRange(), TFrameRange(0, -1));

  auto* picture = new TClip(&montage);
  picture->MediaReference() = TMediaReference(EMediaType::kPicture);
  picture->SetSourceRange(TFrameRange(0, 999));
  // The picture gets the envelopes of a clip that fades, so the zero lengths below come from its
  // media type and not from missing points.
  picture->Envelopes() = clip->GetEnvelopes();
  montage.PlaceClip(picture, nullptr, 0, 1, false, false);
  EXPECT_EQ(ClipFades::GetFadeInLength(*picture), 0);
  EXPECT_EQ(picture->GetFadeInRange(), TFrameRange(0, -1));
}

TEST_F(ClipFadesAndCues, TheCuePointFollowsTheFadeItIsBoundTo)
{
  // The cue column is the expected point after the edit, the posted column the number of envelope
  // set changes told.
  struct TRow
  {
    int cueFlags;
    bool fadeIn;
    frame_t cue;
    int posted;
  } const rows[] = {
      {TClip::kCueAtFadeInEnd, true, 200, 1},
      {TClip::kCueAtFadeOutStart, false, 999 - 300, 1},
      // Bound to both, the fade-in end wins.
      {TClip::kCueAtFadeInEnd | TClip::kCueAtFadeOutStart, false, 100, 0},
      {0, true, 7, 0},
  };
  for (const TRow& row : rows) {
    TClip* clip = Place("C", 0, 0, 1000, 100, 100);
    // Both cue flags are cleared first, so the row alone decides what the cue point is bound to.
    clip->SetFlags((clip->GetFlags() & ~(TClip::kCueAtFadeInEnd | TClip::kCueAtFadeOutStart)) | row.cueFlags);
    // The point starts at the fade-in end where it is bound to it. Elsewhere 7 matches no fade
    // edge, so a move is noticed.
    clip->SetCuePoint(row.cueFlags & TClip::kCueAtFadeInEnd ? 100 : 7);
    // Created after the clip is set up, so that only the fade edit is counted.
    TChangeRecorder changes(montage);
    if (row.fadeIn) {
      ClipFades::SetFadeInLength(*clip, 200, false, nullptr, 0);
      // Setting the length alters the envelope; the refresh is what moves the cue point and tells
      // the change.
      ClipFades::RefreshFadeInLength(*clip, false);
    } else {
      ClipFades::SetFadeOutLength(*clip, 300, false, nullptr, 0);
      // A bound cue point goes to 999 - 300 = 699, counted back from the clip's last frame.
      ClipFades::RefreshFadeOutLength(*clip, false);
    }
    EXPECT_EQ(clip->GetCuePoint(), row.cue) << row.cueFlags;
    EXPECT_EQ(changes.Count(EMontageChange::kClipEnvelopeSet), row.posted) << row.cueFlags;
  }
}

TEST_F(ClipFadesAndCues, TheSourceUnderTheTimeSelectionIsLimitedToTheClip)
{
  TClip* clip = Place("S", 0, 50, 100);
  // The clip covers 50 to 149, so frame 60 is source frame 1010. Selections reaching beyond the
  // clip are cut: 0 to 99 leaves 50 to 99, which is source 1000 to 1049.
  clip->SetSourceRange(TFrameRange(1000, 1099));
  struct TRow
  {
    frame_t start, end;
    TFrameRange expected;
  } const rows[] = {
      {0, 99, {1000, 1049}},  {60, 500, {1010, 1099}},
      {60, 70, {1010, 1020}}, {200, 300, {1000, 1099}}, // misses the clip
      {1, 0, {1000, 1099}},                             // empty
  };
  for (const TRow& row : rows) {
    montage.SetSelection(row.start, row.end, false);
    EXPECT_EQ(ClipFades::GetSourceRangeUnderSelection(*clip), row.expected) << row.start << " " << row.end;
  }
}

TEST_F(ClipFadesAndCues, EnvelopesAreAddedFoundAndDeselected)
{
  TClip* clip = Place("E", 0, 0, 1000);
  EXPECT_FALSE(ClipFades::HasEnvelope(*clip, kEnvelopePan));
  ClipFades::AddEnvelope(*clip, kEnvelopePan);
  ASSERT_TRUE(ClipFades::HasEnvelope(*clip, kEnvelopePan));
  // The last point is placed on the last frame of the clip, 999, not on its length.
  EXPECT_EQ(clip->GetEnvelopes().back().Points().back().position, 999.0);
  EXPECT_TRUE(ClipFades::IsEnvelopeSelected(*clip, kEnvelopePan, -1));
  EXPECT_FALSE(ClipFades::IsEnvelopeSelected(*clip, kEnvelopePan, 3));
  // The return value tells whether a selection was removed, hence false the second time.
  EXPECT_TRUE(ClipFades::DeselectEnvelopes(*clip));
  EXPECT_FALSE(ClipFades::DeselectEnvelopes(*clip));
  EXPECT_FALSE(ClipFades::IsEnvelopeSelected(*clip, kEnvelopePan, -1));
}

TEST_F(ClipFadesAndCues, ResettingTheRangeTakesTheSourceAsTheNaturalRange)
{
  TClip* clip = Place("N", 0, 0, 1000, 100, 200);
  clip->SetSourceRange(TFrameRange(100, 1099));
  // The end follows the source to 1099 while the start stays at 0.
  ClipFades::UpdateFadeReferenceRange(*clip, false);
  EXPECT_EQ(clip->GetFadeReferenceRange(), TFrameRange(0, 1099));
  // The cached value is wiped so that the 100 below can only have been read from the envelope
  // again.
  clip->SetFadeInLengthValue(0);
  ClipFades::ResetRange(*clip);
  EXPECT_EQ(clip->GetFadeReferenceRange(), TFrameRange(100, 1099));
  EXPECT_EQ(clip->GetFadeInLength(), 100);
  // A reference that would end before it starts is put in order.
  clip->SetFadeReferenceRange(TFrameRange(2000, 3000));
  // The start stays at 2000 and the end becomes 1099, so the two are swapped to give 1099 to 2000.
  ClipFades::UpdateFadeReferenceRange(*clip, false);
  EXPECT_EQ(clip->GetFadeReferenceRange(), TFrameRange(1099, 2000));
}

TEST_F(ClipFadesAndCues, ATextClipIsNamedTextAndTheGapAfterIsItsOwnOrTheMontages)
{
  auto* text = new TClip(&montage);
  text->MediaReference() = TMediaReference(EMediaType::kText);
  text->SetName(QStringLiteral("Hello there"));
  montage.PlaceClip(text, nullptr, 0, 1, false, false);
  EXPECT_EQ(text->GetDisplayName(0), QStringLiteral("Text"));

  TClip* clip = Place("G", 0, 0, 1000);
  // 2000 ms at 44100 frames per second are 88200 frames.
  EXPECT_EQ(GetGapAfter(*clip), 88200) << "the append gap of 2000 ms";
  clip->SetFlags(clip->GetFlags() | TClip::kOwnGap);
  // The extension is given in milliseconds: 10 ms make 441 frames. The flag set before it makes
  // the clip's own value count.
  clip->SetEndExtension(10);
  EXPECT_EQ(GetGapAfter(*clip), 441);
}

TEST_F(ClipFadesAndCues, TheTransportFindsTheSelectedEnvelopePointsAroundATime)
{
  TClip* clip = Place("K", 0, 1000, 1000);
  TEnvelope& volume = clip->Envelopes().front();
  ASSERT_TRUE(volume.InsertPoint(300, 0, 0.5f));
  ASSERT_TRUE(volume.InsertPoint(600, 0, 0.5f));
  for (TEnvelopePoint& point : volume.Points())
    if (point.position == 300 || point.position == 600)
      point.flags |= kPointSelected;
  // Points are stored relative to the clip, times are those of the montage: 300 in a clip at 1000
  // is found at 1300.
  EXPECT_EQ(clip->FindNextSelectedEnvelopePoint(1000), 1300);
  // The search starts beyond the given time, so a point at that time is not found again; -1 means
  // there is none left.
  EXPECT_EQ(clip->FindNextSelectedEnvelopePoint(1300), 1600);
  EXPECT_EQ(clip->FindNextSelectedEnvelopePoint(1600), -1);
  EXPECT_EQ(clip->FindPreviousSelectedEnvelopePoint(1600), 1300);
  EXPECT_EQ(clip->FindPreviousSelectedEnvelopePoint(1300), -1);
  volume.SetFlags(volume.GetFlags() & ~kEnvelopeShown);
  EXPECT_EQ(clip->FindNextSelectedEnvelopePoint(1000), -1) << "only envelopes selected for editing";
}

TEST(ClipGroups, AGroupKeepsItsTrackUntilAClipOfAnotherJoins)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  TClip first(&montage);
  first.SetTrackIndex(2);
  TClip second(&montage);
  second.SetTrackIndex(2);
  TClip third(&montage);
  third.SetTrackIndex(0);
  EXPECT_EQ(TClipGroup().GetTrack(), -1);
  TClipGroup group(&first);
  EXPECT_EQ(group.GetTrack(), 2);
  group.Append(&second);
  EXPECT_EQ(group.GetTrack(), 2);
  group.Append(&third);
  // As soon as the clips differ in track the group has no common one and reports -1, as an empty
  // group does.
  EXPECT_EQ(group.GetTrack(), -1);
  const QList<TClipGroup> groups{TClipGroup(&third), group};
  EXPECT_EQ(FindClipGroup(groups, &second), 1);
  // The third clip is in both groups; the first match in the list is the one returned.
  EXPECT_EQ(FindClipGroup(groups, &third), 0);
  EXPECT_EQ(FindClipGroup(groups, nullptr), -1);
}

TEST_F(ClipFadesAndCues, SelectingAnEnvelopeAddsItFocusesItAndAFlatOneGoesWhenDeselected)
{
  TClip* clip = Place("P", 0, 0, 1000);
  ASSERT_EQ(clip->GetEnvelopes().size(), 1u);
  // The second argument selects with 0, deselects with 2 and toggles with 5. The result tells
  // whether something changed.
  EXPECT_FALSE(clip->SelectEnvelope(kEnvelopePan, 2, 0)) << "deselecting one it has not";
  EXPECT_TRUE(clip->SelectEnvelope(kEnvelopePan, 0, 0));
  ASSERT_EQ(clip->GetEnvelopes().size(), 2u);
  EXPECT_EQ(clip->GetFocusedEnvelope(), 1);
  EXPECT_TRUE(ClipFades::IsEnvelopeSelected(*clip, kEnvelopePan, 0));
  EXPECT_FALSE(ClipFades::IsEnvelopeSelected(*clip, kEnvelopeVolumeBoth, -1)) << "the choice moved";
  EXPECT_FALSE(clip->SelectEnvelope(kEnvelopePan, 0, 0)) << "selected already";

  // Selecting the volume envelope focuses it; the flat pan envelope stays
  // until it is deselected itself.
  EXPECT_TRUE(clip->SelectEnvelope(kEnvelopeVolumeBoth, 0, 0));
  EXPECT_EQ(clip->GetFocusedEnvelope(), 0);
  EXPECT_EQ(clip->GetEnvelopes().size(), 2u);
  EXPECT_TRUE(clip->SelectEnvelope(kEnvelopePan, 5, 0)); // toggled on
  EXPECT_TRUE(clip->SelectEnvelope(kEnvelopePan, 5, 0)); // and off again: it is flat, so it goes
  EXPECT_FALSE(ClipFades::HasEnvelope(*clip, kEnvelopePan));
  // A pan envelope with a point of its own stays when deselected.
  ASSERT_TRUE(clip->SelectEnvelope(kEnvelopePan, 0, 0));
  // A point off the flat line gives the envelope content of its own, so deselecting must not
  // remove it.
  ASSERT_TRUE(clip->Envelopes().back().InsertPoint(500, 0, 0.25f));
  EXPECT_TRUE(clip->SelectEnvelope(kEnvelopePan, 2, 0));
  EXPECT_TRUE(ClipFades::HasEnvelope(*clip, kEnvelopePan));
}
