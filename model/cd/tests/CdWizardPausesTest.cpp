/*
 * Runs ApplyCdWizardSettings on small montages and checks where the clips land, and whether the
 * call counts as one undoable step or as nothing done. Clip positions are inclusive sample
 * numbers, and a pause is measured from the 588-sample CD frame boundary after the previous clip's
 * end. Each test builds its own CdMontage, so no undo history passes from one to the next.
 */
#include "model/cd/CdWizardPauses.h"
#include "model/cd/CdTrackList.h"
#include "model/cd/tests/CdMontageFixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<frame_t> Starts(const TMontage& montage)
{
  std::vector<frame_t> starts;
  for (const TClip* clip : montage.Clips())
    starts.push_back(clip->GetClipStart());
  return starts;
}

// The first frame boundary after the last sample.
frame_t Boundary(frame_t last)
{
  // The end sample is inclusive, so a clip that ends just before a boundary gets that boundary:
  // 44099 gives (74 + 1) * 588 = 44100, while 44100 gives 44688.
  return (last / 588 + 1) * 588;
}

TEST(CdWizardPauses, DefaultsMoveTheFirstToZeroAndSetTwoSecondsKeepingJoinedClips)
{
  CdMontage m;
  TClip* a = m.Place(1000, 50000);
  TClip* joined = m.Place(50001, 90000); // touches a
  TClip* b = m.Place(100000, 150000);    // a short gap
  TClip* c = m.Place(400000, 450000);    // a long one
  const std::vector<frame_t> before = Starts(m.montage);
  const int steps = m.montage.GetNumUndoableOperations();

  ASSERT_TRUE(WasDone(ApplyCdWizardSettings(m.montage, TCdWizardSettings())));
  EXPECT_EQ(a->GetClipStart(), 0);
  EXPECT_EQ(a->GetClipEnd(), 49000) << "the end moves with the start";
  EXPECT_EQ(joined->GetClipStart(), 49001) << "touching clips stay joined";
  // joined now ends at 90000 - 1000 = 89000, whose boundary is 152 * 588 = 89376; two seconds and
  // the extra sample put b at 177577.
  EXPECT_EQ(b->GetClipStart(), Boundary(joined->GetClipEnd()) + 88200 + 1);
  EXPECT_EQ(c->GetClipStart(), Boundary(b->GetClipEnd()) + 88200 + 1);
  EXPECT_EQ(m.montage.GetNumUndoableOperations(), steps + 1) << "one undo step";

  // The pauses of the CD track list are now two seconds (and one sample).
  const TCdTrackSpans spans = CollectCdTracks(m.montage);
  ASSERT_EQ(spans.size(), 4);
  EXPECT_EQ(spans[2].pause, 88200);
  EXPECT_EQ(spans[3].pause, 88200);

  // The starts were recorded ahead of the call, so a single undo has to bring back all four at
  // once.
  ASSERT_TRUE(m.montage.UndoOperation());
  EXPECT_EQ(Starts(m.montage), before);
  ASSERT_TRUE(m.montage.RedoOperation());
  EXPECT_EQ(a->GetClipStart(), 0);
}

TEST(CdWizardPauses, PauseModesAndTheirLimits)
{
  struct TCase
  {
    const char* what;
    int pauseMode;
    int pauseMs;
    bool keepJoined;
    frame_t gap; // between the end boundary of the first and the second clip
    frame_t expectedPause;
  };
  // The gaps are in samples: 61740 is 1.4 s and rounds to one second, 114660 is 2.6 s and rounds
  // to three. -1 marks touching clips; the second is then placed at 44100, right after 44099.
  const TCase cases[] = {
      {"a fixed pause of three seconds", 0, 3000, true, 5880, 132300},
      {"a fixed pause under a second is one second", 0, 200, true, 5880, 44100},
      {"rounding 1.4 s down", 1, 2000, true, 61740, 44100},
      {"rounding 2.6 s up", 1, 2000, true, 114660, 132300},
      {"rounding a short pause gives one second", 1, 2000, true, 5880, 44100},
      {"touching clips get the pause when not kept joined", 0, 2000, false, -1, 88200},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    CdMontage m;
    m.Place(0, 44099);
    // The first clip ends at 44100 exactly (75 frames); the gap counts from there.
    TClip* second = m.Place(44100 + (c.gap < 0 ? 0 : c.gap), 44100 + (c.gap < 0 ? 0 : c.gap) + 44099);
    TCdWizardSettings settings;
    settings.pauseMode = c.pauseMode;
    settings.pauseMs = c.pauseMs;
    settings.keepJoinedTracks = c.keepJoined;
    ASSERT_TRUE(WasDone(ApplyCdWizardSettings(m.montage, settings)));
    EXPECT_EQ(second->GetClipStart(), 44100 + c.expectedPause + 1);
  }
}

TEST(CdWizardPauses, WithoutAdjustingNothingMovesAndNoStepIsMade)
{
  CdMontage m;
  TClip* a = m.Place(1000, 50000);
  const int steps = m.montage.GetNumUndoableOperations();
  TCdWizardSettings settings;
  settings.adjustPauses = false;
  EXPECT_FALSE(WasDone(ApplyCdWizardSettings(m.montage, settings)));
  EXPECT_EQ(a->GetClipStart(), 1000);
  EXPECT_EQ(m.montage.GetNumUndoableOperations(), steps);

  // An empty montage reports nothing done even with the default settings, which do adjust pauses.
  CdMontage empty;
  EXPECT_FALSE(WasDone(ApplyCdWizardSettings(empty.montage, TCdWizardSettings())));
}

} // namespace
