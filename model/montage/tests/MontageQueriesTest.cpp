/*
 * Checks the montage's read-only questions about time: lengths derived from the sample rate, the
 * nearest clip edges, the pauses between clips, the clip under the cursor and the searches around
 * a position. Each test builds its own montage and places clips at known frames, so the expected
 * answers can be worked out by hand. A clip's range includes its last frame, while its end edge is
 * the frame after it, and many of the cases turn on that difference.
 */
#include "model/montage/MontageQueries.h"
#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

namespace {

// A detached clip of the given source length, placed at the start.
TClip* Place(TMontage& montage, int track, frame_t start, frame_t length)
{
  auto* clip = new TClip(&montage);
  // The last frame is included: a length of 100 gives 0..99.
  clip->SetSourceRange(TFrameRange(0, length - 1));
  montage.PlaceClip(clip, nullptr, start, track, true, false);
  return clip;
}

} // namespace

TEST(MontageQueries, DefaultLengthsAndConversionsFollowTheRate)
{
  // The fade is a fiftieth of the rate, 20 ms, and the third column is two seconds: 44100 gives
  // 882 and 88200.
  struct TRow
  {
    int rate;
    frame_t fade;
    frame_t dfm;
  } const rows[] = {{44100, 882, 88200}, {22050, 441, 44100}, {48000, 960, 96000}, {8000, 160, 16000}};
  for (const TRow& row : rows) {
    TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, row.rate), 0, QString());
    EXPECT_EQ(MontageQueries::GetDefaultFadeLength(montage, false), row.fade) << row.rate;
    EXPECT_EQ(MontageQueries::GetDefaultFadeOutLength(montage, true), row.fade) << row.rate;
    EXPECT_EQ(MontageQueries::GetDfmSamples(montage), row.dfm) << row.rate;
    EXPECT_EQ(MontageQueries::MoveTolerance(montage), row.rate / 50);
  }
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  // Starting at -1 shows that the call writes the remainder. 44101 * 1000 is 1000 * 44100 + 1000,
  // so 1000 ms are whole and 1000 is left over, counted in parts of 1/44100 ms.
  qint64 remainder = -1;
  EXPECT_EQ(MontageQueries::SamplesToMilliseconds(montage, 44101, &remainder), 1000);
  EXPECT_EQ(remainder, 1000);
}

TEST(MontageQueries, ClipEdgesNeverAnswerTheTimeItself)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  Place(montage, 0, 100, 100); // 100..199
  Place(montage, 0, 300, 50);  // 300..349
  // The edges here are 100, 200, 300 and 350. From 300 the answer is 200, since an edge at the
  // time asked about does not count; with no edge left on that side it is -1.
  EXPECT_EQ(MontageQueries::PreviousClipEdge(montage, -1, 300), 200);
  EXPECT_EQ(MontageQueries::PreviousClipEdge(montage, -1, 100), -1);
  EXPECT_EQ(MontageQueries::NextClipEdge(montage, -1, 200), 300);
  EXPECT_EQ(MontageQueries::NextClipEdge(montage, -1, 350), -1);
}

TEST(MontageQueries, PausesAreGapsOrMinusTheOverlap)
{
  // The pause is the second start minus 1000, the frame after the first clip: 1001 leaves one
  // frame and 900 overlaps by 100.
  struct TRow
  {
    frame_t secondStart;
    frame_t pause;
  } const rows[] = {{1000, 0}, {1001, 1}, {900, -100}};
  for (const TRow& row : rows) {
    TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
    TClip* first = Place(montage, 0, 0, 1000); // 0..999
    TClip* second = Place(montage, 0, row.secondStart, 500);
    MontageQueries::ComputeClipPauses(montage, false);
    EXPECT_EQ(first->GetPauseBefore(), 0);
    EXPECT_EQ(second->GetPauseBefore(), row.pause) << row.secondStart;
  }
}

TEST(MontageQueries, TheFocusedClipIsUnderTheCursorOnTheFocusedTrack)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  TClip* clip = Place(montage, 0, 100, 100);
  montage.SetCursor(150, false, false);
  EXPECT_EQ(montage.GetFocusedClip(true), clip);
  montage.SetCursor(250, false, false);
  EXPECT_EQ(montage.GetFocusedClip(true), nullptr);
}

TEST(MontageQueries, TheSearchesAroundAPositionTakeAnExactBoundAtOnce)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  TClip* a = Place(montage, 0, 100, 100); // 100..199
  TClip* b = Place(montage, 0, 300, 50);  // 300..349
  TClip* c = Place(montage, 1, 500, 100); // 500..599
  // Track -1 searches all tracks, another number only that one: from 301 on track 0 nothing
  // starts, although c starts at 500 on track 1. Ends are counted as the frame after the last, so
  // a, which covers 100..199, has ended by 200, and b still answers at 350 but not at 351.
  struct TRow
  {
    const char* search;
    frame_t position;
    int track;
    TClip* expected;
  } const rows[] = {
      {"starting at or after", 100, -1, a},
      {"starting at or after", 101, -1, b},
      {"starting at or after", 301, 0, nullptr},
      {"starting at or before", 299, -1, a},
      {"starting at or before", 300, -1, b},
      {"starting at or before", 99, -1, nullptr},
      {"ending before", 200, -1, a},
      {"ending before", 400, -1, b},
      {"ending before", 700, 1, c},
      {"ending before", 150, -1, nullptr},
      {"ending at or after", 350, -1, b},
      {"ending at or after", 351, -1, c},
  };
  for (const TRow& row : rows) {
    const std::string search = row.search;
    // The last search takes no track, so the track column has no effect on its rows.
    TClip* found =
        search == "starting at or after"    ? montage.FindClipStartingAtOrAfter(-1, row.position, row.track)
        : search == "starting at or before" ? montage.FindClipStartingAtOrBefore(-1, row.position, row.track)
        : search == "ending before"         ? montage.FindClipEndingBefore(-1, row.position, row.track)
                                            : montage.FindClipEndingAtOrAfter(-1, row.position);
    EXPECT_EQ(found, row.expected) << row.search << " " << row.position;
  }
}
