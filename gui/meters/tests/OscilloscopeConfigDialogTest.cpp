/*
 * Drives the settings dialogs of two meters against real panes and managers, and checks where a
 * preset finds its defaults. A dialog edits a copy of the settings; Apply hands that copy through
 * a callback to the pane, and rejecting the dialog puts back what the pane had before. No audio is
 * pushed, since only settings and sizes are looked at.
 */
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/meters/QtColorPicker.h"
#include "gui/meters/TOscilloscopeConfigDialog.h"
#include "gui/meters/TOscilloscopePane.h"
#include "gui/meters/TOscilloscopeWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(OscilloscopeConfigDialogTest, ApplyReachesTheOscilloscopeAndCancelGivesItsSettingsBack)
{
  IMeterStreamSources sources;
  TAudioMeterManager manager(0, &sources, false);
  TOscilloscopePane pane(nullptr, &manager, 0);
  TOscilloscopeConfig copy = pane.Oscilloscope().Settings();
  copy.difference = true; // the dialog leaves it alone
  const TOscilloscopeConfig before = pane.Oscilloscope().Settings();
  TOscilloscopeConfigDialog dialog(nullptr, &copy, &ApplyOscilloscopeConfig, &pane);
  dialog.findChild<QtColorPicker*>("m_colorGrid")->setCurrentColor(QColor(1, 2, 3));
  dialog.findChild<QCheckBox*>("m_normalize")->setChecked(true);
  dialog.findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Apply)->click();
  EXPECT_EQ(pane.Oscilloscope().Settings().grid, QColor(1, 2, 3));
  // The check box m_normalize drives this field. Apply hands over the whole copy, so difference,
  // which was changed outside the dialog, arrives too.
  EXPECT_TRUE(pane.Oscilloscope().Settings().autoZoom);
  EXPECT_TRUE(pane.Oscilloscope().Settings().difference);
  dialog.reject();
  EXPECT_EQ(pane.Oscilloscope().Settings().grid, before.grid);
  EXPECT_EQ(pane.Oscilloscope().Settings().autoZoom, before.autoZoom);
}

// The dialog keeps the height of its form; only its width follows the grip.
TEST(OscilloscopeConfigDialogTest, TheDialogsHeightIsFixedByItsForm)
{
  TOscilloscopeConfig preset;
  // Without a callback or a target the dialog can still be built, measured and rejected.
  TOscilloscopeConfigDialog dialog(nullptr, &preset, nullptr, nullptr);
  EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());
  EXPECT_GE(dialog.minimumHeight(), dialog.layout()->minimumSize().height());
  EXPECT_LT(dialog.minimumWidth(), dialog.maximumWidth());
  dialog.reject();
}

// Restoring the defaults takes those the installation ships for the kind,
// else those of a new preset; either way the title stays.
TEST(OscilloscopeConfigDialogTest, DefaultsComeFromTheInstallationElseFromANewPreset)
{
  TOscilloscopeConfig preset;
  preset.SetTitle("Mine");
  preset.grid = QColor(9, 9, 9);
  preset.autoZoom = true;
  ASSERT_TRUE(preset.ResetToDefaults());
  // Equal although the title is still Mine: the comparison leaves the title out.
  EXPECT_TRUE(preset == TOscilloscopeConfig());
  EXPECT_EQ(preset.GetTitle(), "Mine");

  TOscilloscopeConfig shipped;
  shipped.background = QColor(0x10, 0x20, 0x30);
  const QString file = shipped.FactoryFolder() + "Intern/Default.dat";
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, shipped.ToBytes()));
  EXPECT_TRUE(preset.SetDefaultValues());
  EXPECT_EQ(preset.background, QColor(0x10, 0x20, 0x30));
  // Another colour first, so that the shipped one can be seen to come back.
  preset.background = Qt::white;
  preset.SetTitle("Mine");
  ASSERT_TRUE(preset.ResetToDefaults());
  EXPECT_EQ(preset.background, QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(preset.GetTitle(), "Mine");
  QFile::remove(file);
  // Here the two calls differ: without a shipped file SetDefaultValues fails and leaves the preset
  // alone, while ResetToDefaults above fell back to a new preset's values.
  EXPECT_FALSE(preset.SetDefaultValues()) << "nothing shipped";
  EXPECT_EQ(preset.background, QColor(0x10, 0x20, 0x30)) << "and nothing changed";
}

} // namespace

#include "gui/meters/TLevelMeterConfigDialog.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TLevelMeterWindow.h"

#include <QSpinBox>

namespace {

TEST(LevelMeterConfigDialogTest, ApplyResetsOnlyOnChangeAndCommitsTheVuColourEverywhere)
{
  IMeterStreamSources sources;
  TAudioMeterManager manager(0, &sources, false);
  TLevelMeterConfig settings;
  TLevelMeterPane pane(nullptr, &manager, 0, &settings);
  TLevelMeterConfig copy = pane.LevelMeter().Settings();
  TLevelMeterConfigDialog dialog(nullptr, &copy, &ApplyLevelMeterConfig, &pane);
  // isVisibleTo tells whether the widget would show along with the dialog, which itself is never
  // shown here.
  EXPECT_FALSE(dialog.findChild<QWidget*>("m_showPan")->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.findChild<QWidget*>("m_rmsZones")->isVisibleTo(&dialog));
  dialog.Apply();
  // Apply writes into the dialog's copy as well: rgr and rye take the value of rrd, even with
  // nothing edited.
  EXPECT_EQ(copy.rgr, copy.rrd);
  EXPECT_EQ(copy.rye, copy.rrd);
  dialog.findChild<QSpinBox*>("m_relRate")->setValue(40);
  dialog.Apply();
  EXPECT_EQ(pane.LevelMeter().Settings().prr, 40);
  dialog.reject();
  // Back to the value from before the dialog, though Apply had run twice.
  EXPECT_EQ(pane.LevelMeter().Settings().prr, 20);
}

} // namespace
