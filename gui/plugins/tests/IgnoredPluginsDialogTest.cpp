/*
 * Checks how the dialog turns a list of found paths and the ones already waiting into a selection,
 * and how the retest file stores such a choice. The first test works on the list widget, the
 * second on the file alone, without a dialog.
 */
#include "foundation/testkit/TTestEnvironment.h"
#include "gui/plugins/TIgnoredPluginsDialog.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

using IgnoredPluginsDialogTest = PluginsTest;

TEST_F(IgnoredPluginsDialogTest, WaitingFilesStartSelectedAndTheChoiceComesFromThePaths)
{
  const QStringList found{"/opt/qbx/Licensed.qbx3", "/opt/qbx/Old32.qbx", "/home/u/qbx/Demo.qbx3"};
  // The waiting path differs from the found one in case alone, yet its entry starts selected, and
  // ChosenFiles returns the spelling of the found list.
  TIgnoredPluginsDialog dialog(nullptr, found, {"/OPT/QBX/old32.QBX"});
  EXPECT_EQ(dialog.windowTitle(), "Ignored Plug-ins");
  QListWidget* files = dialog.Files();
  ASSERT_EQ(files->count(), 3);
  EXPECT_TRUE(files->item(0)->text().startsWith("Licensed.qbx3")) << files->item(0)->text().toStdString();
  EXPECT_TRUE(files->item(1)->isSelected());
  EXPECT_EQ(dialog.ChosenFiles(), QStringList{"/opt/qbx/Old32.qbx"});
  // Every click toggles its entry.
  files->item(2)->setSelected(true);
  files->item(1)->setSelected(false);
  EXPECT_EQ(dialog.ChosenFiles(), QStringList{"/home/u/qbx/Demo.qbx3"});
  EXPECT_EQ(files->selectionMode(), QAbstractItemView::MultiSelection);

  dialog.show();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/ignored-plugins.png"));
}

TEST_F(IgnoredPluginsDialogTest, TheRetestFileHoldsTheChoiceOrGoesWithNone)
{
  const QString file = GetPluginRetestFile();
  ASSERT_TRUE(WritePluginRetestFile({"/opt/a.qbx3", "/opt/b.qbx"}).IsOk());
  EXPECT_EQ(TTestEnvironment::ReadFile(file), "/opt/a.qbx3\n/opt/b.qbx\n");
  // An empty choice removes the file instead of leaving an empty one, so the second empty write
  // meets no file and must still succeed.
  ASSERT_TRUE(WritePluginRetestFile({}).IsOk());
  EXPECT_FALSE(QFileInfo::exists(file)) << "earlier requests are withdrawn";
  EXPECT_TRUE(WritePluginRetestFile({}).IsOk()) << "a missing file is no error";
}

} // namespace
