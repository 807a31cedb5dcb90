/*
 * Checks how an audio file becomes a montage: one test reads the starting state of the dialog, the
 * other calls the conversion with no parent and inspects the montage it returns. Mark plants a
 * marker in a generated sine document. Both tests give the document its selection and markers
 * first, because the dialog and the montage are derived from what it holds at that moment.
 */
#include "gui/montage/TMontageFromWave.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

void Mark(TWave& wave, frame_t position, qint32 type)
{
  wave.GetMarkerSequence()->AddMarker(nullptr,
                                      std::make_unique<TMarker>(QString(), QString(), position, type));
}

} // namespace

// What the dialog starts from follows the document's selection and markers.
TEST(MontageFromWave, TheDialogStartsFromTheSelectionTheMarkersAndTheRegions)
{
  // The fields up to cdTracks are what the document is given, the others what the dialog must then
  // show. Regions alone tick the split box; with a CD track marker as well it stays enabled but
  // starts unticked; a CD track marker without regions leaves it disabled.
  const struct
  {
    bool selection;
    bool regions;
    bool cdTracks;
    bool selectionChosen;
    bool markersChecked;
    bool splitChecked;
    bool splitEnabled;
  } cases[] = {{false, false, false, false, false, false, false},
               {true, false, false, true, false, false, false},
               {false, true, false, false, true, true, true},
               {false, true, true, false, true, false, true},
               {false, false, true, false, true, false, false}};
  for (const auto& entry : cases) {
    // A new document for each row, so that markers and selection do not carry over to the next.
    std::unique_ptr<TWave> wave = MakeSineDocument(2, kFormatInt16LE, 10000);
    if (entry.selection)
      wave->SetSelection(100, 200, false);
    if (entry.regions) {
      Mark(*wave, 1000, kMarkerRegionStart);
      Mark(*wave, 5000, kMarkerRegionEnd);
    }
    if (entry.cdTracks)
      Mark(*wave, 0, kMarkerCdTrackStart);
    TMontageFromWave dialog(nullptr, *wave);
    // As entry is a reference into cases, the pointer difference is its index: a failure in the
    // third row prints 2.
    const int row = int(&entry - cases);
    EXPECT_EQ(dialog.m_selection->isChecked(), entry.selectionChosen) << row;
    EXPECT_EQ(dialog.m_all->isChecked(), !entry.selectionChosen) << row;
    EXPECT_EQ(dialog.m_selection->isEnabled(), entry.selection) << row;
    EXPECT_EQ(dialog.m_markers->isChecked(), entry.markersChecked) << row;
    EXPECT_EQ(dialog.m_markers->isEnabled(), entry.markersChecked) << row;
    EXPECT_EQ(dialog.m_regionSplit->isChecked(), entry.splitChecked) << row;
    EXPECT_EQ(dialog.m_regionSplit->isEnabled(), entry.splitEnabled) << row;
    EXPECT_TRUE(dialog.m_cdSplit->isHidden());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Audio Montage from Audio File"));
  }
}

TEST(MontageFromWave, WithoutAParentTheWholeFileIsTakenWithItsMarkers)
{
  std::unique_ptr<TWave> wave = MakeSineDocument(1, kFormatInt16LE, 4000);
  // Set to show that it has no effect here: the clip must still cover 0 to 3999, all 4000 frames,
  // as a range includes its last frame.
  wave->SetSelection(100, 200, false);
  Mark(*wave, 50, kMarkerGeneric);
  std::unique_ptr<TMontage> montage = CreateMontageFromAudioFile(nullptr, *wave);
  ASSERT_NE(montage, nullptr);
  ASSERT_EQ(montage->Clips().Count(), 1);
  EXPECT_EQ(montage->Clips().At(0)->GetSourceRange(), TFrameRange(0, 3999));
  EXPECT_EQ(montage->GetMarkerSequence()->Count(), 1);
  // A mono file makes a stereo montage with a mono first track.
  EXPECT_EQ(montage->GetChannelCount(), 2);
  EXPECT_EQ(montage->GetTrack(0)->GetChannelCount(), 1);
  montage->Clips().DeleteAll();
}
