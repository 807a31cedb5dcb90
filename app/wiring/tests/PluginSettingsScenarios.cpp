// The plug-in settings as a user meets them: the Plug-ins command opens the
// backstage's Preferences page on "Plug-ins"; a setting changed there is kept
// when the user leaves the page, written to the plug-in settings file, and
// read back from it as the next start does.
#include "app/wiring/tests/TRunningProgram.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "framework/appkit/TActionRegistry.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/plugins/TPluginSettingsDialog.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>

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
  RunFor(100);
  const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
  QDir().mkpath(pictures);
  EXPECT_TRUE(MainWindow().grab().save(pictures + "/wiring-plugin-settings-general.png"));
  form.m_tabs->setCurrentWidget(form.m_organizeTab);
  RunFor(50);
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
