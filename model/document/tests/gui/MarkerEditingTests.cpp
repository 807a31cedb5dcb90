/*
 * Checks the marker commands of a wave by what they return, the undo step they record and the
 * marker list they leave. Each test works on the fixture's m_wave: it places markers with Add,
 * runs commands and reads the outcome back through helpers such as Specs, SelectedPositions and
 * LastStep. Add leaves the undo count at 0, so the steps counted afterwards belong to the
 * commands. Where a wave is busy, the expected message has to be announced before the command that
 * shows it.
 */
#include "model/audio/AudioObjectHooks.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/WaveMarkerCommands.h"
#include "model/document/WaveMarkerEdits.h"
#include "model/document/tests/MarkerTestSupport.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace WaveTestAudio;
using namespace MarkerTestSupport;

TEST_F(MarkerEditingTest, EachEditIsOneStepAndAnEditThatChangesNothingRecordsNone)
{
  TMarker* marker = Add(*m_wave, 1000);
  // The marker already has this name, this lock state and this position, so all three calls ask
  // for what is there and return false.
  EXPECT_FALSE(RenameMarker(*m_wave, marker, "m"));
  EXPECT_FALSE(SetMarkerLocked(m_wave.get(), marker, false));
  EXPECT_FALSE(MoveMarker(*m_wave, marker, 1000));
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);

  EXPECT_TRUE(RenameMarker(*m_wave, marker, "Verse"));
  EXPECT_EQ(LastStep(*m_wave), "Change marker name");
  EXPECT_TRUE(SetMarkerLocked(m_wave.get(), marker, true));
  EXPECT_EQ(LastStep(*m_wave), "Change marker lock");
  EXPECT_TRUE(marker->IsLocked());
  // Starts as true so that the check below proves that MoveMarker itself cleared it.
  bool repaired = true;
  // The marker was locked just above and moves all the same: the lock does not stop this command.
  EXPECT_TRUE(MoveMarker(*m_wave, marker, 2000, &repaired));
  EXPECT_FALSE(repaired);
  EXPECT_EQ(LastStep(*m_wave), "Change marker position");
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 3);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->IsModified());

  // Takes back the move alone, from 2000 to 1000. Specs compares position and type, so the name
  // and the lock are not looked at here.
  ASSERT_TRUE(m_wave->UndoOperation());
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{1000, kMarkerGeneric}}));
  EXPECT_FALSE(SetMarkerLocked(nullptr, marker, true));
}

TEST_F(MarkerEditingTest, MovingACdStartOntoACdEndRepairsTheList)
{
  Add(*m_wave, 1000, kMarkerCdTrackStart);
  Add(*m_wave, 5000, kMarkerCdTrackEnd);
  TMarker* second = Add(*m_wave, 8000, kMarkerCdTrackStart);
  Add(*m_wave, 9000, kMarkerCdTrackEnd);
  bool repaired = false;
  // The tracks are 1000 to 5000 and 8000 to 9000; the second start lands exactly on the first end.
  EXPECT_TRUE(MoveMarker(*m_wave, second, 5000, &repaired));
  EXPECT_TRUE(repaired) << "the start and the end that meet are merged";
}

TEST_F(MarkerEditingTest, AnotherTypeIsOneStepAndTheSameTypeNone)
{
  TMarker* marker = Add(*m_wave, 1000);
  bool listed = false;
  // Two separate answers: the return value tells whether the type changed, the flag whether the
  // marker is in the list. The same type gives false and true, a null marker false and false.
  EXPECT_FALSE(SetMarkerType(*m_wave, marker, kMarkerGeneric, &listed));
  EXPECT_TRUE(listed);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 0);
  EXPECT_TRUE(SetMarkerType(*m_wave, marker, kMarkerRegionStart, &listed));
  EXPECT_TRUE(listed);
  EXPECT_EQ(marker->GetType(), kMarkerRegionStart);
  EXPECT_EQ(LastStep(*m_wave), "Change marker type");
  EXPECT_FALSE(SetMarkerType(*m_wave, nullptr, kMarkerRegionStart, &listed));
  EXPECT_FALSE(listed);
}

TEST_F(MarkerEditingTest, DeletingTheSelectedMarkersTakesLockedOnesUnlessTheFileIsBusy)
{
  Add(*m_wave, 100)->SetFlag(kMarkerSelected, true);
  TMarker* locked = Add(*m_wave, 200);
  locked->SetFlags(kMarkerSelected | kMarkerLocked);
  Add(*m_wave, 300);
  {
    // The wave counts as busy as long as the guard lives. The inner block ends it, so the same
    // deletion succeeds right after.
    TProcessingGuard busy(m_wave.get());
    m_messages.presenter->Expect(EMessageKind::kStop, "is already being edited");
    EXPECT_FALSE(DeleteSelectedMarkers(*m_wave));
    EXPECT_EQ(m_wave->GetMarkerSequence()->Count(), 3);
  }
  EXPECT_TRUE(DeleteSelectedMarkers(*m_wave));
  EXPECT_EQ(Specs(*m_wave), (std::vector<TSpec>{{300, kMarkerGeneric}}));
  EXPECT_EQ(LastStep(*m_wave), "Delete markers");
}

TEST_F(MarkerEditingTest, AMarkerIsMadeOnlyWhereItMayShareThePlaceAndIsSelectedAlone)
{
  Add(*m_wave, 500)->SetFlag(kMarkerSelected, true);
  m_wave->SetCursor(1000, true);
  // A position of -1 stands for the cursor, set to 1000 above. The marker at 500 loses its
  // selection to the new one.
  TMarker* generic = CreateWaveMarkerAt(*m_wave, -1, kMarkerGeneric, "a", QString());
  ASSERT_TRUE(generic);
  EXPECT_EQ(generic->GetPosition(), 1000);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000}));
  EXPECT_EQ(LastStep(*m_wave), "New Marker");
  const int steps = m_wave->GetNumUndoableOperations();
  // A second generic marker at 1000 is refused and records no step, while a loop start may share
  // the place.
  EXPECT_FALSE(CreateWaveMarkerAt(*m_wave, 1000, kMarkerGeneric, "b", QString()));
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), steps);
  EXPECT_TRUE(CreateWaveMarkerAt(*m_wave, 1000, kMarkerLoopStart, "c", QString()));

  Add(*m_wave, 3000, kMarkerCdTrackStart);
  Add(*m_wave, 5000, kMarkerCdTrackEnd);
  // Making a CD start on a CD end is refused, unlike moving one there, which merges the two.
  EXPECT_FALSE(CreateWaveMarkerAt(*m_wave, 5000, kMarkerCdTrackStart, "d", QString()));
  // Lies inside the track from 1000 to 5000, so it is accepted, and it carries the flag of a new
  // CD mark.
  TMarker* end = CreateWaveMarkerAt(*m_wave, 4000, kMarkerCdTrackIndex, "e", QString());
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->HasFlag(kMarkerNewCdMark));

  // PlaceNewMarker brings 200000 back to 100000 before the marker is made.
  TMarker* clamped = CreateWaveMarkerAt(*m_wave, PlaceNewMarker(*m_wave, kMarkerGeneric, 200000),
                                        kMarkerGeneric, "f", QString());
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->GetPosition(), 100000) << "placed as from a view, within the file";

  // Stays in force to the end of the test, so no further edit can follow it.
  TProcessingGuard busy(m_wave.get());
  m_messages.presenter->Expect(EMessageKind::kStop, "is already being edited");
  EXPECT_FALSE(CreateWaveMarkerAt(*m_wave, 10, kMarkerGeneric, "g", QString()));
}

TEST_F(MarkerEditingTest, APairFromTheSelectionIsOneStepNamedByItsType)
{
  Add(*m_wave, 100)->SetFlag(kMarkerSelected, true);
  // Both ends of the selection are included: 1000 to 1999 is 1000 frames, and the end marker goes
  // to 2000, one past the last selected frame.
  m_wave->SetSelection(1000, 1999, 3, false, true);
  QSignalSpy selection(m_wave.get(), &TWave::SignalMarkerSelection);
  EXPECT_TRUE(CreateMarkerPairFromSelection(*m_wave, kMarkerLoopStart).IsOk());
  EXPECT_EQ(Specs(*m_wave),
            (std::vector<TSpec>{{100, kMarkerGeneric}, {1000, kMarkerLoopStart}, {2000, kMarkerLoopEnd}}));
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000, 2000}));
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(1)->GetName(), "Next");
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(2)->GetName(), "End");
  // Deselecting the marker at 100 and selecting the new pair are announced together, by one
  // signal.
  EXPECT_EQ(selection.count(), 1);
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 1);
  EXPECT_EQ(LastStep(*m_wave), "New Loop markers");

  m_wave->ClearSelection();
  EXPECT_FALSE(CreateMarkerPairFromSelection(*m_wave, kMarkerRegionStart));
  EXPECT_EQ(m_wave->GetNumUndoableOperations(), 1);
}

TEST_F(MarkerEditingTest, ACdTrackAcrossTheEdgeOfAnotherIsRefusedWithItsReason)
{
  Add(*m_wave, 1000, kMarkerCdTrackStart);
  Add(*m_wave, 3000, kMarkerCdTrackEnd);
  const int markers = m_wave->GetMarkerSequence()->Count();
  // The pair would stand at 2000 and 5000, with the existing track end at 3000 between them.
  m_wave->SetSelection(2000, 4999, 3, false, true);
  EXPECT_EQ(ErrorText(CreateMarkerPairFromSelection(*m_wave, kMarkerCdTrackStart)),
            "The audio range contains a start or end CD track marker. This is not allowed.");
  EXPECT_EQ(m_wave->GetMarkerSequence()->Count(), markers) << "no marker was added";
}

TEST_F(MarkerEditingTest, SelectionCommandsAndFilters)
{
  // The positions lie on and just beside both edges. The selection ends at 1999, yet 2000 is
  // taken, since an end marker stands one past the last frame; 999 and 2001 stay out.
  for (frame_t position : {999, 1000, 1500, 2000, 2001})
    Add(*m_wave, position);
  m_wave->SetSelection(1000, 1999, 3, false, true);
  QSignalSpy selection(m_wave.get(), &TWave::SignalMarkerSelection);
  SelectMarkersInTimeRange(*m_wave);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{1000, 1500, 2000}));
  InvertMarkerSelection(*m_wave);
  EXPECT_EQ(SelectedPositions(*m_wave), (std::vector<frame_t>{999, 2001}));
  DeselectMarkers(*m_wave);
  EXPECT_TRUE(SelectedPositions(*m_wave).empty());
  // One signal for each of the three commands, however many markers it changed.
  EXPECT_EQ(selection.count(), 3);

  // Index 2 is the marker at 1500. Its flag is set directly, after the signals were counted.
  m_wave->GetMarkerSequence()->At(2)->SetFlag(kMarkerSelected, true);
  LockSelectedMarker(*m_wave);
  EXPECT_TRUE(m_wave->GetMarkerSequence()->At(2)->IsLocked());

  // Read here rather than assumed to be false, because the edits above may already have changed
  // the wave.
  const bool modified = m_wave->HasUnsavedChanges();
  ToggleMarkerFilter(*m_wave, kLoopMarkersMask);
  EXPECT_EQ(m_wave->GetMarkerSequence()->GetVisibleTypes() & kLoopMarkersMask, 0);
  ToggleMarkerFilter(*m_wave, kLoopMarkersMask);
  // Compared with the whole mask, so every loop type must be visible again, not just one of them.
  EXPECT_EQ(m_wave->GetMarkerSequence()->GetVisibleTypes() & kLoopMarkersMask, kLoopMarkersMask);
  EXPECT_EQ(m_wave->HasUnsavedChanges(), modified) << "filters do not change the file";
}
