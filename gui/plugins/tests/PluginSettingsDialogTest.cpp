/*
 * Operates the plug-in settings dialog through its form widgets and compares global options, user
 * settings and files before and after. Form edits must stay within the dialog until it is
 * committed, whereas edits in the plug-in tree act at once and must be undone by Cancel. Message
 * boxes are scripted: a test announces the expected one before the click that raises it, and
 * PendingSteps then shows whether it came.
 */
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/plugins/TPluginSettingsDialog.h"
#include "gui/plugins/tests/PluginsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

namespace {

using PluginSettingsDialogTest = PluginsTest;

// Gives one string for each row, the empty entry row at the end included. A cell that has no item
// yet counts as empty text.
QStringList Column(QTableWidget* table, int column)
{
  QStringList texts;
  for (int row = 0; row < table->rowCount(); ++row)
    texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
  return texts;
}

TEST_F(PluginSettingsDialogTest, OkStoresTheGeneralTabAndTheMenuShape)
{
  Add("Reverb");
  // Set before the dialog exists, because the dialog copies the global options when it is created;
  // the sorting box has to start with this value.
  PluginMenuOptions().sortMode = 1;
  TPluginSettingsDialog dialog(nullptr, TPluginSettingsDialog::kPageGeneral, false);
  Ui::PluginSettings& ui = dialog.Form();
  EXPECT_EQ(dialog.windowTitle(), "Plug-in Settings");
  EXPECT_EQ(ui.m_tabs->currentWidget(), ui.m_generalTab);
  EXPECT_TRUE(ui.m_useSharedQbxFolder->isChecked());
  EXPECT_TRUE(ui.m_knobLinear->isChecked());
  EXPECT_EQ(ui.m_ignoredQbxFolder->text(), "Ignore");
  EXPECT_EQ(ui.m_subMenuSorting->currentData().toInt(), 1);

  ui.m_useSharedQbxFolder->setChecked(false);
  ui.m_knobCircularRel->setChecked(true);
  ui.m_ignoredQbxFolder->setText("Old;Broken");
  ui.m_extraQbxFolder2->SetFolder("/opt/more");
  // The entry is chosen by its data value, not its position, so the order of the entries in the
  // box does not matter to the test.
  ui.m_subMenuSorting->setCurrentIndex(ui.m_subMenuSorting->findData(3));
  ui.m_lruPerContext->setChecked(false);
  // The working copy changes, the global options do not before OK.
  EXPECT_EQ(dialog.WorkingOptions().sortMode, 3);
  EXPECT_EQ(PluginMenuOptions().sortMode, 1);
  dialog.show();
  ui.m_buttonBox->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  EXPECT_FALSE(PluginSearchSettings().useSharedQbxFolder);
  // The circular relative button, checked above, is stored as mode 1.
  EXPECT_EQ(PluginSearchSettings().knobMode, 1);
  EXPECT_EQ(PluginSearchSettings().ignoredFolders64, "Old;Broken");
  // The fields on the form count from 1 and the array from 0, so the second folder field ends up
  // in element 1.
  EXPECT_EQ(PluginSearchSettings().extraQbxFolder64[1].qString(), "/opt/more");
  EXPECT_EQ(PluginMenuOptions().sortMode, 3);
  EXPECT_FALSE(PluginMenuOptions().recentPerContext);
  // The settings file is written and reads back.
  const QString file = GetPluginSettingsFileName();
  ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  // Without the reset the checks after loading could pass on values still held in memory, and
  // would prove nothing about the file.
  Reset();
  ASSERT_TRUE(LoadPluginSettingsFile(file).IsOk());
  EXPECT_EQ(PluginSearchSettings().knobMode, 1);
  EXPECT_EQ(PluginMenuOptions().sortMode, 3);
}

TEST_F(PluginSettingsDialogTest, CancelRestoresTheTreesChangesAndNothingElse)
{
  const TPluginRef reverb = Add("Reverb");
  // Makes the settings entry exist; its value is not looked at.
  (void)GetPluginUserSettings(reverb.GetKey());
  // Cancel goes back to the user settings as they are at this point, with Reverb enabled.
  TPluginSettingsDialog dialog(nullptr, TPluginSettingsDialog::kPageOrganize, false);
  EXPECT_EQ(dialog.Form().m_tabs->currentWidget(), dialog.Form().m_organizeTab);
  TPluginTreeModel& model = *dialog.TreeModel();
  TPluginItem* item = model.Root().FindByPlugin(reverb);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(
      model.setData(model.IndexOf(item, TPluginTreeModel::kColumnEffect), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(GetPluginUserSettings(reverb.GetKey()).enabled) << "the tree acts at once";
  // An edit on the other tab is only held by its widget. Cancel does not store it, so the global
  // value is still true at the end.
  dialog.Form().m_useSharedQbxFolder->setChecked(false);
  dialog.show();
  dialog.Form().m_buttonBox->button(QDialogButtonBox::Cancel)->click();
  EXPECT_TRUE(GetPluginUserSettings(reverb.GetKey()).enabled);
  EXPECT_TRUE(PluginSearchSettings().useSharedQbxFolder);
}

TEST_F(PluginSettingsDialogTest, ADoubleClickOnAShortcutCellEditsThePluginsShortcut)
{
  const TPluginRef reverb = Add("Reverb");
  TPluginSettingsDialog dialog(nullptr, TPluginSettingsDialog::kPageOrganize, false);
  TPluginTreeModel& model = *dialog.TreeModel();
  QModelIndexList edited;
  // Takes the place of the real shortcut editor, so the double click is only recorded and no
  // editor opens.
  model.editShortcut = [&](const QModelIndex& index) {
    edited << index;
    return true;
  };
  dialog.resize(1000, 700);
  dialog.show();
  QTreeView* tree = dialog.Form().m_tree;
  // A cell below a collapsed parent has an empty rectangle, and there would be nothing to click
  // on.
  tree->expandAll();
  TPluginItem* item = model.Root().FindByPlugin(reverb);
  ASSERT_NE(item, nullptr);
  // The view shows the proxy, so the source index must be mapped before the view can scroll to it
  // or give its position.
  const QModelIndex cell =
      model.Proxy()->mapFromSource(model.IndexOf(item, TPluginTreeModel::kColumnShortcut));
  tree->scrollTo(cell);
  // Lets pending layout and scroll events run, so that the rectangle taken next is where the cell
  // really is.
  QApplication::processEvents();
  const QRect rect = tree->visualRect(cell);
  ASSERT_FALSE(rect.isEmpty()) << "the Shortcut cell is not shown";
  // A user's double click arrives as a click and then a press that is a
  // double click.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  EXPECT_TRUE(edited.isEmpty()) << "a single click edits nothing";
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  ASSERT_EQ(edited.size(), 1);
  // The callback receives an index of the source model, which ItemOf resolves without mapping it
  // back.
  EXPECT_EQ(model.ItemOf(edited.front()), item);
  EXPECT_EQ(edited.front().column(), int(TPluginTreeModel::kColumnShortcut));
}

TEST_F(PluginSettingsDialogTest, TheIgnoreListIsWrittenOnlyWhenChanged)
{
  const QString user = GetPluginIgnoreListFile(false);
  // Starting without the file makes its existence afterwards the proof of a write.
  QFile::remove(user);
  {
    TPluginSettingsDialog dialog(nullptr, 0, false);
    EXPECT_TRUE(dialog.Form().m_ignoreList->toPlainText().isEmpty());
    // The text is still the one the dialog started with, so the commit succeeds without creating a
    // file.
    ASSERT_TRUE(dialog.CommitData());
    EXPECT_FALSE(QFileInfo::exists(user));
  }
  {
    TPluginSettingsDialog dialog(nullptr, 0, false);
    // The accented letter shows that the file is written as UTF-8; the comparison also rules out
    // an added line break at the end.
    dialog.Form().m_ignoreList->setPlainText(QString::fromUtf8("Crashy\n*Démo"));
    ASSERT_TRUE(dialog.CommitData());
    EXPECT_EQ(TTestEnvironment::ReadFile(user), QString::fromUtf8("Crashy\n*Démo").toUtf8());
  }
  TPluginSettingsDialog dialog(nullptr, 0, false);
  EXPECT_EQ(dialog.Form().m_ignoreList->toPlainText(), QString::fromUtf8("Crashy\n*Démo"));
  QFile::remove(user);
}

TEST_F(PluginSettingsDialogTest, TheSortWarningStartsAbove200Plugins)
{
  // Odd numbers become QBX 3 and even ones type 4, 100 of each. The total of exactly 200 is the
  // highest count that gives no warning.
  for (int i = 0; i < 200; ++i)
    Add(QString("P%1").arg(i), i % 2 ? kPluginTypeQbx3 : 4);
  TPluginSettingsDialog dialog(nullptr, 0, false);
  QComboBox* sorting = dialog.Form().m_subMenuSorting;
  {
    TScopedScriptedMessages messages;
    sorting->setCurrentIndex(sorting->findData(2));
    EXPECT_TRUE(messages->Shown().isEmpty()) << messages->Shown().join('|').toStdString();
  }
  Add("One more", 6);
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kInfo,
                   "You should select \"Sort by Category, Then Vendor\" or \"Sort by Vendor, "
                   "Then Category\"");
  // With the 201st plug-in, mode 0 brings the warning. Modes 1 and 3, chosen next, combine vendor
  // and category as the message advises, so the number of messages stays at one.
  sorting->setCurrentIndex(sorting->findData(0));
  EXPECT_EQ(messages->PendingSteps(), 0);
  sorting->setCurrentIndex(sorting->findData(1));
  sorting->setCurrentIndex(sorting->findData(3));
  EXPECT_EQ(messages->Shown().size(), 1);

  // DirectX plug-ins count for the warning, not in the statistics.
  messages->Expect(
      EMessageKind::kInfo,
      "QBX-3 Plug-ins: <b>100</b><p>QBX-2 Plug-ins: <b>0</b><p>Other Plug-ins: <b>1</b><p>Total: "
      "<b>101</b><p>");
  // Of the 201 plug-ins the 100 of type 4 are left out. The 100 of QBX 3 and the single one of
  // type 6, listed under Other, make the total of 101.
  dialog.Form().m_hyperLink->click();
  EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join('|').toStdString();
}

TEST_F(PluginSettingsDialogTest, TheCategoryTableKeepsOneEntryRowAndDropsEmptyRows)
{
  PluginMenuOptions().originalCategories = QStringList{"Reverb", "Delay", "Eq"};
  PluginMenuOptions().modifiedCategories = QStringList{"Space", "Echo"};
  TPluginSettingsDialog dialog(nullptr, 1, false);
  QTableWidget* table = dialog.Form().m_categoryMap;
  // Only complete pairs become rows: the third original, Eq, has no modified name and is dropped.
  // The empty row after the pairs is the entry row.
  EXPECT_EQ(Column(table, 0), (QStringList{"Reverb", "Delay", ""}));
  // Completing the entry row appends a new one.
  table->item(2, 0)->setText("Dynamics");
  table->item(2, 1)->setText("Dyn");
  EXPECT_EQ(Column(table, 0), (QStringList{"Reverb", "Delay", "Dynamics", ""}));
  // Emptying a middle row removes it; a half row stays but renames nothing.
  table->item(0, 0)->setText("");
  table->item(0, 1)->setText("");
  // Once both of its cells were empty the Reverb row was removed, and row 0 is now the Delay row.
  // Positions shift during editing, so each step fetches its item anew.
  table->item(0, 1)->setText("Echo Two");
  EXPECT_EQ(Column(table, 1), (QStringList{"Echo Two", "Dyn", ""}));
  table->item(0, 0)->setText("");
  EXPECT_EQ(Column(table, 0), (QStringList{"", "Dynamics", ""}));
  // The half row keeps its place in the list as an empty original, while the entry row is left
  // out. The map takes complete pairs only, here Dynamics to Dyn.
  EXPECT_EQ(dialog.WorkingOptions().originalCategories, (QStringList{"", "Dynamics"}));
  EXPECT_EQ(dialog.WorkingOptions().categoryMap.size(), 1);
  EXPECT_EQ(dialog.WorkingOptions().categoryMap.value("Dynamics"), "Dyn");
}

TEST_F(PluginSettingsDialogTest, RemovingTheNewStatusEmptiesTheOnlyNewTree)
{
  Add("Fresh", kPluginTypeQbx3, "Acme", "Effects", true);
  Add("Old");
  TPluginSettingsDialog dialog(nullptr, 1, false);
  Ui::PluginSettings& ui = dialog.Form();
  // The button that removes the "new" status can be used only while the tree is limited to new
  // plug-ins.
  EXPECT_FALSE(ui.toolButton_2->isEnabled());
  ui.m_onlyShowNew->click();
  EXPECT_TRUE(ui.toolButton_2->isEnabled());
  // This is the model the view displays, so its row count reflects the filter; Old is not new and
  // adds no row.
  const QAbstractItemModel* shown = ui.m_tree->model();
  ASSERT_EQ(shown->rowCount(), 1); // the category that holds the new plug-in
  TScopedScriptedMessages messages;
  messages->Expect(EMessageKind::kOkCancel, "not considered \"new\" any longer", kMessageOk);
  ui.toolButton_2->click();
  // Answering the question with OK sets this flag and empties the filtered tree at once, without
  // waiting for the dialog's own OK.
  EXPECT_TRUE(ClearNewPluginsFlag());
  EXPECT_EQ(shown->rowCount(), 0);
  messages->Expect(EMessageKind::kInfo, "No new plug-in was recently detected.");
  // With nothing new left, the same button gives a plain information instead of asking again.
  ui.toolButton_2->click();
  EXPECT_EQ(messages->PendingSteps(), 0);
  ui.m_onlyShowNew->click();
  EXPECT_FALSE(ui.toolButton_2->isEnabled());

  messages->Expect(EMessageKind::kInfo, "no plug-in was ignored");
  ui.m_ignoredPlugins->click();
  EXPECT_EQ(messages->PendingSteps(), 0);
}

TEST_F(PluginSettingsDialogTest, PicturesOfBothTabs)
{
  Add("Reverb", kPluginTypeQbx3, "Zeltrano", "Space");
  Add("Delay", kPluginTypeQbx2, "Zeltrano", "Echo");
  Add("Eq", kPluginTypeQbx3, "Acme", "Filter|Eq");
  TPluginUserSettings favourite;
  favourite.favourite = true;
  favourite.category = "Mastering";
  // The settings are stored under a key built anew from the name, type and id with which Eq was
  // registered above.
  SetPluginUserSettings(TPluginRef::Create("Eq", kPluginTypeQbx3, "Eq-id").GetKey(), favourite);
  PluginMenuOptions().originalCategories = QStringList{"Echo"};
  PluginMenuOptions().modifiedCategories = QStringList{"Delay"};
  TPluginSettingsDialog dialog(nullptr, 0, false);
  dialog.show();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/plugin-settings-general.png"));
  // The picture shows the dialog as it stands, so the tab is switched and the tree expanded before
  // the second one is taken.
  dialog.Form().m_tabs->setCurrentWidget(dialog.Form().m_organizeTab);
  dialog.Form().m_tree->expandAll();
  EXPECT_TRUE(dialog.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/plugin-settings-organize.png"));
}

} // namespace

namespace {

TEST_F(PluginSettingsDialogTest, TheEmbeddedDialogFitsTheBackstageOfASmallScreen)
{
  // The content area of the backstage's Preferences page at 1280 x 800.
  TPluginSettingsDialog dialog(nullptr, 1, true);
  // The wider tab decides the minimum width of the whole dialog. The failure text gives the width
  // of both, which shows the one that has grown beyond 960.
  EXPECT_LE(dialog.minimumSizeHint().width(), 960)
      << "general " << dialog.Form().m_generalTab->minimumSizeHint().width() << ", organize "
      << dialog.Form().m_organizeTab->minimumSizeHint().width();
}

} // namespace
