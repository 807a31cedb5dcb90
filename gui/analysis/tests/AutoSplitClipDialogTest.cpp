#include "engine/analysis/TAutoSplitConfig.h"
#include "gui/analysis/TAutoSplitClipDialog.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/widgets/TTimeEditControl.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

// Each time row edits the value its label names: the first the shortest
// region ("mdu"), the second the shortest silence ("arg"); the level is off
// while the automatic detection is on; OK writes the five values back.
TEST(AutoSplitClipDialog, RowsLevelAndOk)
{
  TAutoSplitConfig preset;
  preset.minRegionMs = 1500;
  preset.minSilenceMs = 700;
  TAutoSplitClipDialog dialog(nullptr, preset);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Split Clip at Silences"));
  EXPECT_EQ(dialog.MinimumClipLength()->GetMs(), 1500);
  EXPECT_EQ(dialog.MinimumSilence()->GetMs(), 700);
  EXPECT_TRUE(dialog.AutoLevel()->isChecked());
  EXPECT_FALSE(dialog.SilenceLevel()->isEnabled());
  dialog.AutoLevel()->setChecked(false);
  EXPECT_TRUE(dialog.SilenceLevel()->isEnabled());
  dialog.MinimumClipLength()->SetMs(2500);
  dialog.MinimumSilence()->SetMs(300);
  dialog.SilenceLevel()->SetGain(0.01);
  dialog.FixedGap()->setChecked(true);
  dialog.Buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(preset.minRegionMs, 2500);
  EXPECT_EQ(preset.minSilenceMs, 300);
  EXPECT_NEAR(preset.silenceLevel, 0.01, 1e-4);
  EXPECT_FALSE(preset.autoLevel);
  EXPECT_TRUE(preset.fixedGap);
}
