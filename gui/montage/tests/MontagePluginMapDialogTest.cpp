/*
 * Shows the plug-in map dialog over a small montage whose plug-ins sit on two clips and on the
 * output. The fixture fills the slots before a dialog is built; the tests then read the dialog's
 * tree model, where top rows are plug-ins and child rows are the places that use them, and
 * double-click rows of both kinds.
 */
#include "gui/montage/TMontagePluginMapDialog.h"
#include "gui/montage/tests/RegisteredMontagePlugins.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontagePluginTreeModel.h"
#include "model/montage/TPluginSlot.h"
#include "model/montage/tests/FakePluginHost.h"

#include <QDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

struct MontagePluginMapDialog : ::testing::Test
{
  MontagePluginMapDialog() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    for (const char* name : {"Verse", "Chorus"}) {
      auto* clip = new TClip(&montage);
      clip->SetSourceRange(TFrameRange(0, 999));
      clip->SetName(QString::fromLatin1(name));
      // Count is taken before the clip is placed, so Verse starts at 0 and Chorus at 2000, each
      // 1000 frames long with a gap of 1000 between them.
      montage.PlaceClip(clip, nullptr, 2000 * montage.Clips().Count(), 0, false, false);
      clip->SetSlot(TestSlot("Compressor"), 0, false);
    }
    // With this, Compressor is used in three places and Limiter in one, which gives the two top
    // rows and the three children that the tests count on.
    montage.OutputTrack().SetSlot(TestSlot("Limiter"), 0, false);
    montage.OutputTrack().SetSlot(TestSlot("Compressor"), 1, false);
  }
  // Declared before the montage, so it is destroyed after it and the plug-ins stay registered as
  // long as slots refer to them.
  TRegisteredPlugins plugins;
  TMontage montage;
};

} // namespace

TEST_F(MontagePluginMapDialog, ShowsThePlugInsWithTheirPlacesAndIsPhotographed)
{
  TMontagePluginMapDialog dialog(nullptr, montage);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("MontagePluginMap"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plug-in Map"));
  dialog.show();
  dialog.m_tree->expandAll();
  TMontagePluginTreeModel& model = dialog.Model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Compressor"));
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 3);
  // Saving a pixmap does not create missing folders.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/montage-plugin-map.png"));
}

TEST_F(MontagePluginMapDialog, APlugInRowKeepsTheDialogOpenAndAPlaceClosesItWithThatPlace)
{
  TMontagePluginMapDialog dialog(nullptr, montage);
  dialog.show();
  TMontagePluginTreeModel& model = dialog.Model();
  const QModelIndex compressor = model.index(0, 0);
  dialog._DoubleClicked(compressor);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.GetChosenUser(), nullptr);
  // Chorus, the output, Verse.
  dialog._DoubleClicked(model.index(2, 0, compressor));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_NE(dialog.GetChosenUser(), nullptr);
  // The chosen row was Verse, which was placed at frame 0 and is therefore the first clip.
  EXPECT_EQ(&dialog.GetChosenUser()->GetChain(), static_cast<TDspUnit*>(montage.Clips().First()));
}
