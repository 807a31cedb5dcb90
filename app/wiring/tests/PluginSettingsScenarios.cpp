// The plug-in settings as a user meets them: the Plug-ins command opens the
// backstage's Preferences page on "Plug-ins"; a setting changed there is kept
// when the user leaves the page, written to the plug-in settings file, and
// read back from it as the next start does.
#include "app/wiring/tests/MasterSectionSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/master/TMasterSection.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginTreeModel.h"
#include "engine/plugins/scan/PluginIdentities.h"
#include "engine/processing/TPlugin.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/masterwindow/TFrame.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/plugins/PluginShortcuts.h"
#include "gui/plugins/TPluginSettingsDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequenceEdit>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace TRunningProgram;

namespace {

TBackstageOptionsPage* PreferencesPage()
{
  return MainWindow().findChild<TBackstageOptionsPage*>();
}

TPluginSettingsDialog* ShownPluginSettings()
{
  TBackstageOptionsPage* page = PreferencesPage();
  if (!page || !page->isVisible() || !page->Adapter())
    return nullptr;
  return qobject_cast<TPluginSettingsDialog*>(page->Adapter()->Dialog());
}

} // namespace

TEST(PluginSettingsScenarios, ASettingChangedInThePluginSettingsIsStoredAndReadBack)
{
  ShowMainWindowAt({1280, 800});
  const TPluginSearchSettings before = PluginSearchSettings();
  ASSERT_TRUE(Commands().TriggerAction("ActAudioPluginSettings"));
  ASSERT_TRUE(RunUntil([] { return ShownPluginSettings() != nullptr; }));
  TPluginSettingsDialog* dialog = ShownPluginSettings();
  Ui::PluginSettings& form = dialog->Form();
  EXPECT_TRUE(form.m_buttonBox->isHidden()) << "embedded, the page runs OK and Cancel";
  SettleEvents();
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/wiring-plugin-settings-general.png"));
  form.m_tabs->setCurrentWidget(form.m_organizeTab);
  SettleEvents();
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/wiring-plugin-settings-organize.png"));
  form.m_tabs->setCurrentWidget(form.m_generalTab);

  const int knob = before.knobMode == 0 ? 1 : 0;
  form.m_knobGroup->button(knob)->click();
  form.m_ignoredQbxFolder->setText("Ignore;Broken Plug-ins");
  EXPECT_EQ(PluginSearchSettings().knobMode, before.knobMode) << "nothing is stored before OK";

  // Leaving the page is the OK of the embedded dialog.
  MainWindow().HideBackstageView();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  EXPECT_EQ(PluginSearchSettings().knobMode, knob);
  const QString file = GetPluginSettingsFileName();
  ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();

  // The next start reads the file into fresh values.
  PluginSearchSettings() = TPluginSearchSettings();
  ASSERT_TRUE(LoadPluginSettingsFile(file).IsOk());
  EXPECT_EQ(PluginSearchSettings().knobMode, knob);
  EXPECT_EQ(PluginSearchSettings().ignoredFolders64, "Ignore;Broken Plug-ins");

  // And the dialog shows them when it opens again.
  ASSERT_TRUE(Commands().TriggerAction("ActAudioPluginSettings"));
  ASSERT_TRUE(RunUntil([] { return ShownPluginSettings() != nullptr; }));
  EXPECT_TRUE(ShownPluginSettings()->Form().m_knobGroup->button(knob)->isChecked());
  MainWindow().HideBackstageView();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  PluginSearchSettings() = before;
  ASSERT_TRUE(SavePluginSettings().IsOk());
}

TEST(PluginSettingsScenarios, EscapeInTheEmbeddedSettingsLeavesTheBackstageAsOnEveryPage)
{
  ShowMainWindowAt({1280, 800});
  ASSERT_TRUE(Commands().TriggerAction("ActAudioPluginSettings"));
  ASSERT_TRUE(RunUntil([] { return ShownPluginSettings() != nullptr; }));
  TPluginSettingsDialog* dialog = ShownPluginSettings();
  dialog->Form().m_ignoredQbxFolder->setFocus();
  QTest::keyClick(dialog->Form().m_ignoredQbxFolder, Qt::Key_Escape);
  // Not a page left empty by a dialog that Escape ended.
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  ASSERT_TRUE(Commands().TriggerAction("ActAudioPluginSettings"));
  ASSERT_TRUE(RunUntil([] { return ShownPluginSettings() != nullptr; }));
  EXPECT_TRUE(ShownPluginSettings()->isVisible());
  MainWindow().HideBackstageView();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
}

// A shortcut bound in the plug-in tree: a double click on the plug-in's
// Shortcut cell opens the shortcut editor titled with its name; the keys
// chosen there are stored, shown in the cell, and bound to the master
// section's command that places the plug-in into its current slot.
TEST(PluginSettingsScenarios, AShortcutBoundInThePluginTreePlacesThePluginInTheMasterSection)
{
  ShowMainWindowAt({1280, 800});
  if (!MasterSection::TWindow::Instance() || !MasterSection::TWindow::Instance()->isVisible())
    ASSERT_TRUE(Commands().TriggerAction("ActShowMasterSection"));
  ASSERT_TRUE(RunUntil([] { return MasterSection::TWindow::Instance() != nullptr; }, 10));
  TMasterSection* master = TMasterSection::Global();
  ASSERT_TRUE(master);
  const TPluginRef leveler = BuiltInPluginRef(QStringLiteral("Leveler"));
  ASSERT_TRUE(Commands().TriggerAction("ActAudioPluginSettings"));
  ASSERT_TRUE(RunUntil([] { return ShownPluginSettings() != nullptr; }));
  Ui::PluginSettings& form = ShownPluginSettings()->Form();
  form.m_tabs->setCurrentWidget(form.m_organizeTab);
  auto* proxy = qobject_cast<QSortFilterProxyModel*>(form.m_tree->model());
  ASSERT_TRUE(proxy);
  auto* model = qobject_cast<TPluginTreeModel*>(proxy->sourceModel());
  ASSERT_TRUE(model);
  TPluginItem* item = model->Root().FindByPlugin(leveler);
  ASSERT_TRUE(item) << "the tree lists the built-in Leveler";
  // The page is left whatever happens, so that the next scenario finds the
  // main window as usual.
  const std::unique_ptr<void, void (*)(void*)> leave(&form, [](void*) {
    MainWindow().HideBackstageView();
    SettleEvents();
  });
  const QModelIndex cell = proxy->mapFromSource(model->IndexOf(item, TPluginTreeModel::kColumnShortcut));
  form.m_tree->expandAll();
  form.m_tree->scrollTo(cell);
  SettleEvents();
  ASSERT_FALSE(form.m_tree->visualRect(cell).isEmpty()) << "the Shortcut cell is not shown";

  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  QString title;
  QTimer answer;
  answer.setInterval(50);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!editor || editor->objectName() != "TShortcutEditor")
      return;
    answer.stop();
    title = editor->windowTitle();
    editor->findChild<QKeySequenceEdit*>("m_shortcut")->setKeySequence(QKeySequence("Ctrl+Alt+Shift+L"));
    editor->grab().save(pictures + "/wiring-plugin-shortcut-editor.png");
    editor->accept();
  });
  answer.start();
  // A user's double click arrives as a click and then a press that is a
  // double click.
  const QPoint centre = form.m_tree->visualRect(cell).center();
  QTest::mouseClick(form.m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(form.m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_TRUE(RunUntil([&] { return !title.isEmpty(); }, 5)) << "no shortcut editor";
  EXPECT_EQ(title, QStringLiteral("Leveler"));
  EXPECT_EQ(cell.data().toString(), QKeySequence("Ctrl+Alt+Shift+L").toString(QKeySequence::NativeText));

  TActionRegistry* registry = MasterSection::TWindow::GetActionRegistry();
  ASSERT_TRUE(registry);
  const QByteArray command = "ActMsInsertPlugin>" + leveler.GetKey();
  ASSERT_TRUE(registry->Find(command));
  EXPECT_EQ(registry->Find(command)->shortcut(), QKeySequence("Ctrl+Alt+Shift+L"));
  MainWindow().HideBackstageView();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));

  // The command places the plug-in into the master section's current slot.
  const slotIndex_t slot = MasterSection::TWindow::Instance()->Frame()->ActivePluginWindowSlot();
  ASSERT_TRUE(registry->TriggerAction(command));
  ASSERT_TRUE(
      RunUntil([&] { return master->SlotAt(slot) && master->SlotAt(slot)->ref.HasSameKey(leveler); }, 5))
      << "the command did not place the Leveler";
  master->RemovePlugin(slot);
  ASSERT_TRUE(SaveShortcuts(leveler.GetKey(), {}));
  SettleEvents();
  CloseMasterSectionWindow();
}
