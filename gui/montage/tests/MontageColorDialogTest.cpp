/*
 * Drives the montage colour dialog as a user would and checks the colour set, the undo stack, the
 * dialog's own controls and, once, the painted pixels. An edit follows one path: a tree item is
 * selected, _TriangleColorChange passes in a colour, and the dialog writes it to the set that
 * MontageColorSet() returns. The set, the current theme and the undo stack are shared by the whole
 * program, so the fixture puts them back around a test. The selection has to come before the
 * colour, because it decides which part, lane and scheme the colour goes to.
 */
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/montage/TMontageColorDialog.h"
#include "gui/montage/TTrackArea.h"
#include "gui/montage/tests/MontageFixtures.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/viewbase/TMontageViewOptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// Every test edits the custom theme's colours and leaves the set, the theme
// and the steps as they were.
struct MontageColors : ::testing::Test
{
  // Members are initialised in the order of their declaration, so the set and the theme are both
  // read before the body switches to the custom theme.
  MontageColors() : saved(MontageColorSet()), theme(CurrentMontageTheme())
  {
    SetCurrentMontageTheme(kThemeCustom);
    // The stack belongs to the class, not to one dialog, so steps left by an earlier dialog would
    // upset the step counts below.
    TMontageColorDialog::UndoStack().clear();
  }
  ~MontageColors() override
  {
    MontageColorSet() = saved;
    SetCurrentMontageTheme(theme);
    TMontageColorDialog::UndoStack().clear();
  }
  void Select(TMontageColorDialog& dialog, QTreeWidgetItem* item)
  {
    ASSERT_TRUE(item);
    dialog.Tree()->setCurrentItem(item);
  }
  // Returns a reference into the set in use at the time of the call. A test that needs an earlier
  // colour has to copy it, and after a theme is loaded a new call reads the new set.
  TWaveChannelColors& Lane(int scheme, int channel)
  {
    return MontageColorSet().schemes[size_t(scheme)].lanes[channel];
  }

  TMontageViewOptions saved;
  int theme;
};

// Part numbers as PartItem takes them in its second argument, after the scheme and before the
// channel; they have to match the dialog's own numbering.
constexpr int kWaveform = 4, kBackTop = 0, kBackBottom = 1, kAxisZero = 10, kClipName = 13;
constexpr int kCrossfadeSchemeForTest = 23;
constexpr int kMutedSchemeForTest = 22;

} // namespace

TEST_F(MontageColors, AChosenColourRepaintsTheClipsOfAnOpenMontage)
{
  TMontageFixture f;
  f.AddTracks(1);
  TClip* clip = f.AddClip(f.AddWave(44100 * 4, 2, kFormatInt16LE, 0.05f), 0, 44100 * 4, 0);
  ASSERT_TRUE(clip);
  auto view = ShowView(f.montage);
  TTrackArea& area = *view->GetTrackArea();
  ASSERT_FALSE(area.ClipViews().empty());
  const QRect body = area.ClipViews().front()->body;
  // A point of the left lane's background, above the quiet waveform.
  const QPoint inside(body.center().x(), body.top() + 3);
  const QColor red(230, 0, 0);
  // The point must not be red beforehand, or the check after the edit would prove nothing.
  ASSERT_NE(area.grab().toImage().pixelColor(inside), red);

  TMontageColorDialog dialog;
  dialog.ChangeBothChannels()->setChecked(true);
  // Both background colours turn red, so the point is pure red however the background runs from
  // one to the other. Only channel 0 is selected; channel 1 follows through the check box.
  for (int part : {kBackTop, kBackBottom}) {
    Select(dialog, dialog.PartItem(0, part, 0));
    dialog._TriangleColorChange(red);
  }
  Settle();
  EXPECT_EQ(Lane(0, 0).backTop.nor, red);
  EXPECT_EQ(Lane(0, 1).backBottom.nor, red) << "both channels";
  EXPECT_EQ(area.grab().toImage().pixelColor(inside), red) << "the view shows the new colour";
  // Undone, the clip shows its colour again.
  dialog.UndoButton()->click();
  // Two parts were selected, so there are two steps to undo. Each step also takes back the other
  // channel, which the comparison of the whole set confirms.
  dialog.UndoButton()->click();
  Settle();
  EXPECT_EQ(MontageColorSet(), saved);
  EXPECT_NE(area.grab().toImage().pixelColor(inside), red);
}

TEST_F(MontageColors, ChangesWhileOnePartIsSelectedAreOneStep)
{
  TMontageColorDialog dialog;
  const QColor before = Lane(0, 0).wave.nor;
  Select(dialog, dialog.PartItem(0, kWaveform, 0));
  // Three colours arrive without a new selection, as in a drag, and join into one step that leads
  // from the old colour straight to red 30.
  for (int red : {10, 20, 30})
    dialog._TriangleColorChange(QColor(red, 100, 100));
  EXPECT_EQ(TMontageColorDialog::UndoStack().count(), 1);
  Select(dialog, dialog.PartItem(0, kClipName, 0));
  dialog._TriangleColorChange(QColor(1, 2, 3));
  EXPECT_EQ(TMontageColorDialog::UndoStack().count(), 2) << "another part is another step";
  EXPECT_TRUE(dialog.UndoButton()->isEnabled());
  // The first undo takes back the clip name's colour, the second the waveform's.
  dialog._Undo();
  dialog._Undo();
  EXPECT_EQ(Lane(0, 0).wave.nor, before) << "the colour from before the first change";
  EXPECT_FALSE(dialog.UndoButton()->isEnabled());
  // Redo brings back the last of the joined colours, 30, and not the first one, 10.
  dialog._Redo();
  EXPECT_EQ(Lane(0, 0).wave.nor, QColor(30, 100, 100));
  Select(dialog, dialog.PartItem(0, kWaveform, 0));
  EXPECT_EQ(dialog.RedField()->value(), 30) << "the fields show the selected part's colour";
}

TEST_F(MontageColors, BothChannelsCheckedSchemesHideCopyAndPaste)
{
  TMontageColorDialog dialog;
  dialog.ChangeBothChannels()->setChecked(true);
  // A part without a counterpart changes alone.
  const QColor otherName = MontageColorSet().schemes[2].labelText;
  Select(dialog, dialog.PartItem(0, kClipName, 0));
  EXPECT_FALSE(dialog.ChangeBothChannels()->isEnabled());
  dialog._TriangleColorChange(QColor(5, 5, 5));
  EXPECT_EQ(MontageColorSet().schemes[0].labelText, QColor(5, 5, 5));
  EXPECT_EQ(MontageColorSet().schemes[2].labelText, otherName);

  // Checked schemes take the same part too.
  dialog.SchemeItem(2)->setCheckState(0, Qt::Checked);
  dialog.SchemeItem(7)->setCheckState(0, Qt::Checked);
  // Scheme 3 stays unchecked and is the control: its lane must come through the edit unchanged.
  const QColor unchecked = Lane(3, 0).wave.nor;
  Select(dialog, dialog.PartItem(0, kWaveform, 0));
  // One change reaches six lanes: the selected scheme 0 and the checked schemes 2 and 7, with two
  // channels each.
  dialog._TriangleColorChange(QColor(0, 200, 0));
  for (int scheme : {0, 2, 7})
    for (int channel : {0, 1})
      EXPECT_EQ(Lane(scheme, channel).wave.nor, QColor(0, 200, 0)) << scheme << " " << channel;
  EXPECT_EQ(Lane(3, 0).wave.nor, unchecked);

  // Copy and paste onto another part; hide and show an axis.
  dialog._Copy();
  // The copied colour is the waveform's green. It goes to another kind of part, in another scheme
  // and on the right channel, so the clipboard holds a plain colour that is not tied to its
  // source.
  Select(dialog, dialog.PartItem(kCrossfadeSchemeForTest, kBackTop, 1));
  ASSERT_TRUE(dialog.PasteButton()->isEnabled());
  dialog._Paste();
  EXPECT_EQ(Lane(kCrossfadeSchemeForTest, 1).backTop.nor, QColor(0, 200, 0));
  const QColor axis = Lane(0, 0).axis;
  Select(dialog, dialog.PartItem(0, kAxisZero, 0));
  ASSERT_TRUE(dialog.HideElement()->isEnabled());
  dialog._Hide();
  EXPECT_EQ(Lane(0, 0).axis.alpha(), 0);
  // The same call shows the element again. The whole colour has to return, its alpha included, so
  // hiding must not lose the old value.
  dialog._Hide();
  EXPECT_EQ(Lane(0, 0).axis, axis);
}

TEST_F(MontageColors, OnlyTheCustomThemeIsEdited)
{
  // The theme is set before the dialog is made, so the dialog opens with its colour controls
  // disabled.
  SetCurrentMontageTheme(kThemeLight);
  TMontageColorDialog dialog;
  EXPECT_FALSE(dialog.ColorControls()->isEnabled());
  // The entry is looked up by the theme number in its item data, so the test doesn't depend on the
  // order of the list. Choosing it changes the program's current theme as well.
  dialog.ThemeBox()->setCurrentIndex(dialog.ThemeBox()->findData(int(kThemeCustom)));
  EXPECT_EQ(CurrentMontageTheme(), kThemeCustom);
  EXPECT_TRUE(dialog.ColorControls()->isEnabled());
}

TEST_F(MontageColors, ACustomSchemesConditionsAreEditedAndTheOtherValuesKept)
{
  // A channel count is stored although its test is off. Editing the name condition later must not
  // reset this unused value.
  MontageColorSet().schemes[2].condition.channels = 1;
  TMontageColorDialog dialog;
  Select(dialog, dialog.SchemeItem(0));
  EXPECT_FALSE(dialog.ConditionBox()->isEnabled()) << "only custom schemes have conditions";
  Select(dialog, dialog.SchemeItem(2));
  ASSERT_TRUE(dialog.ConditionBox()->isEnabled());
  EXPECT_EQ(dialog.ChannelsField()->value(), 1) << "the stored channel count";
  dialog.NameCondition()->setChecked(true);
  // The text is split at the semicolon and the space after it is dropped, giving "vocal" and
  // "choir".
  dialog.NameField()->setText(QStringLiteral("vocal; choir"));
  const TWaveStyleCondition& condition = MontageColorSet().schemes[2].condition;
  EXPECT_TRUE(condition.testKeyWords);
  EXPECT_EQ(condition.keyWords, (QStringList{"vocal", "choir"}));
  EXPECT_EQ(condition.channels, 1) << "another condition keeps the channel count";
  EXPECT_FALSE(condition.testChannels);

  // Renaming a custom scheme is a step; its check box is none.
  const int steps = TMontageColorDialog::UndoStack().count();
  // Qt reports a new check state and a new text both as a change of the item, so the dialog has to
  // tell them apart: the check mark adds no step.
  dialog.SchemeItem(2)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(TMontageColorDialog::UndoStack().count(), steps);
  dialog.SchemeItem(2)->setText(0, QStringLiteral("Vocals"));
  EXPECT_EQ(MontageColorSet().schemes[2].name, QStringLiteral("Vocals"));
}

TEST_F(MontageColors, ASchemeDroppedOnAnotherGivesItsColoursAndConditionButNotItsName)
{
  // The rate test serves as the mark that shows whether the source's condition has reached the
  // target.
  MontageColorSet().schemes[kMutedSchemeForTest].condition.testRate = true;
  TMontageColorDialog dialog;
  auto& tree = static_cast<TMontageTreeColors&>(*dialog.Tree());
  QTreeWidgetItem* target = dialog.SchemeItem(4);
  const QString name = target->text(0);
  {
    // The scripted answer lasts for this block only, so the second drop below gets an answer of
    // its own.
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "Please confirm", kMessageCancel);
    EXPECT_FALSE(tree.DropScheme(target, kMutedSchemeForTest));
  }
  EXPECT_FALSE(MontageColorSet().schemes[4].condition.testRate) << "cancelled";
  EXPECT_FALSE(tree.DropScheme(target, 4)) << "a scheme on itself";
  {
    TScopedScriptedMessages messages;
    messages->Expect(EMessageKind::kOkCancel, "Please confirm", kMessageOk);
    EXPECT_TRUE(tree.DropScheme(target, kMutedSchemeForTest));
    EXPECT_TRUE(messages->Unexpected().isEmpty());
  }
  const TWaveColorScheme& copied = MontageColorSet().schemes[4];
  EXPECT_TRUE(copied.condition.testRate);
  EXPECT_EQ(copied.lanes[1].wave.nor, Lane(kMutedSchemeForTest, 1).wave.nor);
  EXPECT_EQ(copied.name, name);
  // Colours and condition were copied in one step, so a single undo takes the condition back too.
  dialog._Undo();
  EXPECT_FALSE(MontageColorSet().schemes[4].condition.testRate);
}

// A theme loaded while the dialog is open (the application's look changed
// under it) replaces the set the dialog edits: the dialog lets go of the
// old set's colours, shows the selected part's colour of the new set, and
// the next edit changes the new set.
TEST_F(MontageColors, AThemeLoadedWhileTheDialogIsOpenIsTheSetItEditsNext)
{
  TMontageColorDialog dialog;
  Select(dialog, dialog.PartItem(0, kWaveform, 0));
  dialog._TriangleColorChange(QColor(10, 20, 30));
  ASSERT_EQ(Lane(0, 0).wave.nor, QColor(10, 20, 30));
  // The address is kept just to show that loading a theme brings another set; it isn't used to
  // read the old one.
  const TMontageViewOptions* before = &MontageColorSet();
  EXPECT_TRUE(ApplyMontageStylePreset(kThemeDark).IsOk());
  ASSERT_NE(&MontageColorSet(), before) << "a set of its own";
  const QColor loaded = Lane(0, 0).wave.nor;
  // The loaded colour must differ from the edited one, or the checks below couldn't tell a
  // refreshed dialog from a stale one.
  ASSERT_NE(loaded, QColor(10, 20, 30));
  EXPECT_EQ(dialog.EditedColor(), loaded);
  EXPECT_EQ(dialog.RedField()->value(), loaded.red()) << "the fields show the loaded colour";
  // No item is selected again: the selection made before the load now stands for the same part of
  // the new set.
  dialog._TriangleColorChange(QColor(40, 50, 60));
  EXPECT_EQ(Lane(0, 0).wave.nor, QColor(40, 50, 60)) << "the edit reaches the set in use";
}
