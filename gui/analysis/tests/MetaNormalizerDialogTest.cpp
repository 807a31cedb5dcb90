/*
 * Checks how the controls of the loudness dialog depend on each other and what reaches its preset.
 * The tests share a fixture with a montage of two clips, neither selected nor focused at first,
 * and build the dialog on it. They change a control through its item data, then read which others
 * are enabled, listed or checked. Values travel from preset to controls with PresetToDialog and
 * back with DialogToPreset, and Apply either closes the dialog or raises a message and leaves it
 * open.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/analysis/MontageMetaNormalizerCommand.h"
#include "gui/analysis/TMontageMetaNormalizerDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct MetaNormalizerDialog : ::testing::Test
{
  MetaNormalizerDialog()
      : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QStringLiteral("Album"))
  {
    // The clips start at 0 and 2000 and take about 1000 frames each, so they stand apart on the
    // same track and neither placement disturbs the other.
    for (int i = 0; i < 2; ++i) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 999));
      montage.PlaceClip(clip, nullptr, 2000 * i, 0, false, false);
      clips.push_back(clip);
    }
  }
  // Gives the button itself, so that a test can both read its enabled state and click it.
  QPushButton* Apply(TMontageMetaNormalizerDialog& dialog)
  {
    return dialog.Buttons()->button(QDialogButtonBox::Apply);
  }
  static QStringList Items(const QComboBox* combo)
  {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }
  // Selects by the stored number. A value that is not in the list gives index -1 and so clears the
  // selection, which the checks after it would then show.
  static void Choose(QComboBox* combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

  TMontage montage;
  // Plain pointers for selecting and focusing clips; the fixture does not delete them.
  std::vector<TClip*> clips;
};

} // namespace

// Follows the enabled state of Apply while the stages are switched on and off: a stage counts only
// when its group is checked and it changes loudness or controls peaks.
TEST_F(MetaNormalizerDialog, ApplyNeedsAStageWithSomethingToDo)
{
  TMontageMetaNormalizerDialog dialog(nullptr, montage);
  EXPECT_TRUE(Apply(dialog)->isEnabled());
  // Clips without loudness change or peaks, the output stages unchecked.
  Choose(dialog.LoudnessTarget(), TMetaNormalizeStage::kNoLoudnessChange);
  Choose(dialog.Stage(0).peakType, TMetaNormalizeStage::kNoPeakControl);
  dialog.Stage(1).group->setChecked(false);
  EXPECT_FALSE(Apply(dialog)->isEnabled());
  // Checking the group is not enough, because this stage has neither a loudness change nor peak
  // control yet.
  dialog.Stage(2).group->setChecked(true); // "Ignore Peaks" as the preset says
  EXPECT_FALSE(Apply(dialog)->isEnabled());
  Choose(dialog.Stage(2).peakType, TMetaNormalizeStage::kSamplePeaks);
  EXPECT_TRUE(Apply(dialog)->isEnabled());
  EXPECT_TRUE(dialog.Stage(2).peakLimit->isEnabled());
  // Stage 2 still has sample peaks chosen, but with its group unchecked that no longer counts:
  // Apply goes off, and the peak limit is disabled along with the group.
  dialog.Stage(0).group->setChecked(false);
  dialog.Stage(2).group->setChecked(false);
  EXPECT_FALSE(Apply(dialog)->isEnabled());
  EXPECT_FALSE(dialog.Stage(2).peakLimit->isEnabled());
}

// The loudness mode decides which peak types are offered, and mode and peak type together decide
// whether equal loudness can be forced.
TEST_F(MetaNormalizerDialog, ModesPeaksAndForceEqualLoudnessGoTogether)
{
  TMontageMetaNormalizerDialog dialog(nullptr, montage);
  QComboBox* peaks = dialog.Stage(0).peakType;
  EXPECT_EQ(Items(peaks), (QStringList{"Ignore Peaks", "Limit Digital Peaks"}));
  EXPECT_FALSE(dialog.ForceEqualLoudness()->isEnabled()); // no peak control
  Choose(peaks, TMetaNormalizeStage::kSamplePeaks);
  EXPECT_TRUE(dialog.ForceEqualLoudness()->isEnabled());
  // Checked on purpose before the mode changes, so that the test sees the box being cleared and
  // not merely disabled.
  dialog.ForceEqualLoudness()->setChecked(true);
  Choose(dialog.LoudnessTarget(), TMetaNormalizeStage::kEqualizePeaks);
  // Equalizing peaks makes no sense while ignoring them, so that entry leaves the list.
  EXPECT_EQ(Items(peaks), QStringList{"Limit Digital Peaks"});
  EXPECT_FALSE(dialog.ForceEqualLoudness()->isEnabled());
  EXPECT_FALSE(dialog.ForceEqualLoudness()->isChecked());
  Choose(dialog.LoudnessTarget(), TMetaNormalizeStage::kMatchFocusedClip);
  EXPECT_EQ(Items(peaks).size(), 2);
  // The list is back to two entries, and the choice of sample peaks has survived both changes of
  // the list.
  EXPECT_EQ(peaks->currentData().toInt(), TMetaNormalizeStage::kSamplePeaks);
  EXPECT_TRUE(dialog.ForceEqualLoudness()->isEnabled());
  Choose(peaks, TMetaNormalizeStage::kNoPeakControl);
  EXPECT_FALSE(dialog.ForceEqualLoudness()->isEnabled());
}

TEST_F(MetaNormalizerDialog, HiddenSettingsPassThroughAndSelectionNeedsSelectedClips)
{
  TMontageMetaNormalizerDialog dialog(nullptr, montage);
  TMontageMetaNormalizerConfig& preset = dialog.Preset();
  // No clip is selected, so this value cannot stand: PresetToDialog shows the box disabled and
  // unchecked, and DialogToPreset then writes false back.
  preset.onlySelectedClips = true;
  preset.montageOutput.mode = TMetaNormalizeStage::kMatchReference;
  // The values set from here on must come back unchanged from the round trip. 0.25 is exact in
  // binary, so the float can be compared for equality.
  preset.masterSection.referenceLoudness = 0.25f;
  preset.clips.reference = TMetaNormalizeStage::kMaxShortTerm;
  preset.showLog = true;
  preset.testOnly = false;
  dialog.PresetToDialog();
  EXPECT_FALSE(dialog.OnlySelectedClips()->isEnabled());
  EXPECT_FALSE(dialog.OnlySelectedClips()->isChecked());
  dialog.DialogToPreset();
  EXPECT_FALSE(preset.onlySelectedClips);
  EXPECT_EQ(preset.montageOutput.mode, TMetaNormalizeStage::kMatchReference);
  EXPECT_EQ(preset.masterSection.referenceLoudness, 0.25f);
  EXPECT_EQ(preset.clips.reference, TMetaNormalizeStage::kMaxShortTerm);
  EXPECT_TRUE(preset.showLog);
  // "tst" comes back only together with "log".
  preset.testOnly = true;
  // With the log off, the test-only flag must not survive the round trip, although it was set to
  // true just above.
  preset.showLog = false;
  dialog.PresetToDialog();
  dialog.DialogToPreset();
  EXPECT_FALSE(preset.testOnly);
  EXPECT_FALSE(preset.showLog);

  // The selection is made before a second dialog is built, which has to find it on its own and
  // enable the box.
  clips[1]->Select();
  TMontageMetaNormalizerDialog selected(nullptr, montage);
  EXPECT_TRUE(selected.OnlySelectedClips()->isEnabled());
}

// Goes through two refusals and then a success on the same dialog, each step removing one cause.
TEST_F(MetaNormalizerDialog, MatchingTheActiveClipNeedsAFocusedClip)
{
  TScopedScriptedMessages messages;
  TMontageMetaNormalizerDialog dialog(nullptr, montage);
  dialog.show(); // loads the preset into the controls
  Choose(dialog.LoudnessTarget(), TMetaNormalizeStage::kMatchFocusedClip);
  // The message is announced before the click, because it comes up while the click is still being
  // handled. The dialog has to stay open after it.
  messages->Expect(EMessageKind::kStop,
                   QStringLiteral("No audio clip has the focus. \"Match active clip\" cannot be applied."));
  Apply(dialog)->click();
  EXPECT_TRUE(dialog.isVisible());
  // Clip 0 has the focus but only clip 1 is selected. Limiting the work to selected clips thus
  // excludes the focused one, and a different message is due.
  montage.SetActiveClip(clips[0], false);
  clips[1]->Select();
  dialog.OnlySelectedClips()->setChecked(true);
  messages->Expect(EMessageKind::kStop,
                   QStringLiteral("None of the selected clips has the focus. The options \"Match active "
                                  "clip\" and \"Only selected clips\" cannot be applied."));
  Apply(dialog)->click();
  EXPECT_TRUE(dialog.isVisible());
  // Without the limit to selected clips, the focus on clip 0 is enough and Apply closes the
  // dialog.
  dialog.OnlySelectedClips()->setChecked(false);
  Apply(dialog)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(messages->Unexpected().isEmpty())
      << messages->Unexpected().join(QLatin1Char('\n')).toStdString();
  // Zero pending steps proves that both announced messages did appear; the check before it proves
  // that no others did.
  EXPECT_EQ(messages->PendingSteps(), 0);
}
