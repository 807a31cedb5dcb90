// The global preferences as a user meets them: the Preferences command
// opens the backstage's Preferences page with the "Global preferences"
// dialog; a change that acts at once shows at once, the others after OK.
#include "app/shell/ShellServices.h"
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace TRunningProgram;

namespace {

TBackstageOptionsPage* PreferencesPage()
{
  return MainWindow().findChild<TBackstageOptionsPage*>();
}

TMainPreferencesDialog* ShownPreferences()
{
  TBackstageOptionsPage* page = PreferencesPage();
  if (!page || !page->isVisible() || !page->Adapter())
    return nullptr;
  return qobject_cast<TMainPreferencesDialog*>(page->Adapter()->Dialog());
}

int ZoomKeyPageStep()
{
  auto* wheel = ActiveWaveView() ? ActiveWaveView()->findChild<QtThumbWheel*>("m_horzZoom") : nullptr;
  return wheel ? wheel->pageStep() : -1;
}

} // namespace

TEST(PreferencesScenarios, TheGlobalPreferencesOpenFromTheirCommandAndTakeEffect)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = NewFolder("preferences");
  const QString first = folder + "/first.wav", second = folder + "/second.wav";
  ASSERT_TRUE(MakeToneFile(first, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(second, 1, "-b 24 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({first}));
  EXPECT_EQ(ZoomKeyPageStep(), 3 * WaveViewPreferences().horzZoomFactor);

  ASSERT_TRUE(Commands().TriggerAction("ActEditGlobalPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPreferences() != nullptr; }));
  TMainPreferencesDialog* dialog = ShownPreferences();
  TMainPreferencesForm& form = dialog->Form();
  EXPECT_EQ(dialog->windowTitle(), "Global preferences");
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-global-preferences.png"));

  // The title bar shows the file's path as soon as the box is clicked.
  form.m_tabs->setCurrentIndex(1);
  SettleEvents();
  form.m_filePathInTitleBar->click();
  EXPECT_TRUE(form.m_filePathInTitleBar->isChecked());
  EXPECT_TRUE(MainWindow().windowTitle().startsWith(first)) << MainWindow().windowTitle().toStdString();
  form.m_useStandarOpenDialog->click();
  form.m_tabs->setCurrentIndex(5);
  form.m_zoomStep->setValue(5);
  form.m_ok->click();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));

  // The Open command now asks the system's file selector, and the file it
  // opens zooms by the new interval.
  {
    TScopedScriptedMessages messages;
    messages->ExpectFiles(EMessageKind::kOpenFiles, "Open", {second});
    ASSERT_TRUE(Commands().TriggerAction("ActOpen"));
    ASSERT_TRUE(RunUntil([&] { return ActiveWave() && ActiveWave()->GetFileName().qString() == second; }))
        << messages->Shown().join(" | ").toStdString() << " " << MainWindow().windowTitle().toStdString();
    EXPECT_EQ(messages->PendingSteps(), 0) << messages->Shown().join(" | ").toStdString();
    EXPECT_TRUE(MainWindow().windowTitle().startsWith(second)) << MainWindow().windowTitle().toStdString();
  }
  EXPECT_EQ(ZoomKeyPageStep(), 15);

  // File > Preferences... opens the same page; Cancel leaves it and changes nothing.
  ASSERT_TRUE(Commands().TriggerAction("ActEditPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPreferences() != nullptr; }));
  EXPECT_EQ(ShownPreferences()->Form().m_zoomStep->value(), 5);
  ShownPreferences()->Form().m_zoomStep->setValue(9);
  ShownPreferences()->Form().m_cancel->click();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  EXPECT_EQ(WaveViewPreferences().horzZoomFactor, 5);

  CloseAllDocuments();
  WorkspaceOptions().filePathInTitleBar = false;
  GeneralPreferences().useStandardOpenDialogForShortcut = false;
  WaveViewPreferences().horzZoomFactor = 2;
}

TEST(PreferencesScenarios, TheApplicationObjectPlaysTheLongTaskSoundByTheGeneralPreferences)
{
  const QString soundFile = TTestEnvironment::NewFolder("alarm") + "/alarm.wav";
  ASSERT_TRUE(TTestEnvironment::WriteFile(soundFile, "RIFF"));
  TGeneralPreferences& p = GeneralPreferences();
  const TGeneralPreferences kept = p;
  p.playAlarmAfterLongTask = true;
  p.alarmSoundFile = TFileName(soundFile);
  p.alarmTimeAsSeconds = 600;
  p.alarmForBlockingTasksOnly = false;
  std::optional<TLongTaskSoundSettings> settings = g_shellToolServices->LongTaskSoundSettings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->playAlarm);
  EXPECT_EQ(settings->soundFile, soundFile);
  EXPECT_EQ(settings->minimumSeconds, 600);
  EXPECT_FALSE(settings->blockingTasksOnly);
  p.alarmForBlockingTasksOnly = true;
  settings = g_shellToolServices->LongTaskSoundSettings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->blockingTasksOnly);
  p = kept;
}

// With "Play a Sound When a Long Task Completes" checked in the Options
// page, a long task's end asks the program's own playback for the chosen
// sound (the file is opened for that alone); a shorter task asks nothing.
TEST(PreferencesScenarios, TheLongTaskSoundChosenInThePreferencesPlaysAtTheEndOfALongTask)
{
  const QString sound = NewFolder("long-task-sound") + "/alarm.wav";
  ASSERT_TRUE(MakeToneFile(sound, 2, "-b 16 -e signed-integer", 0.5));
  const TGeneralPreferences kept = GeneralPreferences();
  ASSERT_TRUE(Commands().TriggerAction("ActEditGlobalPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPreferences() != nullptr; }));
  TMainPreferencesForm& form = ShownPreferences()->Form();
  form.m_tabs->setCurrentIndex(5);
  SettleEvents();
  ASSERT_TRUE(form.m_alarm->isEnabled());
  form.m_alarm->setChecked(true);
  form.m_alarmTime->setValue(4);
  form.m_alarmSound->setText(sound);
  form.m_alarmForBlockingTasksOnly->setChecked(false);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-long-task-sound.png"));
  form.m_ok->click();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  ASSERT_TRUE(GeneralPreferences().playAlarmAfterLongTask);

  // The ends of two batch runs, as the batch tells the application.
  Application().NotifyLongTaskEnded(3, false);
  SettleEvents();
  EXPECT_EQ(TDocManager::Instance().FindDocument(TFileName(sound)), nullptr) << "shorter than the minimum";
  const int before = PlaybackSessions();
  Application().NotifyLongTaskEnded(5, false);
  const QPointer<TDocument> played = TDocManager::Instance().FindDocument(TFileName(sound));
  ASSERT_NE(played, nullptr) << "the sound was not asked for";
  EXPECT_TRUE(played->HasLimitedLife()) << "opened for the sound alone";
  // The playback engine plays it through; the document may go with it.
  EXPECT_TRUE(RunUntil([&] {
    const auto* audio = qobject_cast<const TAudioObject*>(played.data());
    return PlaybackSessions() > before && (!audio || !audio->IsPlaying());
  }));
  CloseAllDocuments();
  GeneralPreferences() = kept;
}

// With "Show Tab If There Is a Single File Window" unchecked, a group that
// holds one file shows no tab; a second file brings the tabs back.
TEST(PreferencesScenarios, ASingleFileShowsItsTabOnlyWhenTheUserWantsIt)
{
  ShowMainWindowAt({1280, 800});
  const QString folder = NewFolder("single-tab");
  const QString first = folder + "/first.wav", second = folder + "/second.wav";
  ASSERT_TRUE(MakeToneFile(first, 2, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(MakeToneFile(second, 1, "-b 16 -e signed-integer", 1.0));
  ASSERT_TRUE(OpenFiles({first}));
  const auto tabsShown = [] {
    auto* view = ActiveWaveView();
    for (QWidget* parent = view; parent; parent = parent->parentWidget())
      if (auto* group = qobject_cast<TFileTabGroup*>(parent))
        return group->TabBar()->isVisible();
    ADD_FAILURE() << "the view is in no file tab group";
    return false;
  };
  EXPECT_TRUE(tabsShown()) << "shown by default";

  ASSERT_TRUE(Commands().TriggerAction("ActEditGlobalPreferences"));
  ASSERT_TRUE(RunUntil([] { return ShownPreferences() != nullptr; }));
  TMainPreferencesForm& form = ShownPreferences()->Form();
  form.m_tabs->setCurrentIndex(1);
  SettleEvents();
  ASSERT_TRUE(form.m_showFileTabBarIfOneWindow->isEnabled());
  QTest::mouseClick(form.m_showFileTabBarIfOneWindow, Qt::LeftButton, {},
                    QPoint(6, form.m_showFileTabBarIfOneWindow->height() / 2));
  EXPECT_FALSE(form.m_showFileTabBarIfOneWindow->isChecked());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(
      MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/wiring-global-preferences-display.png"));
  form.m_ok->click();
  ASSERT_TRUE(RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); }));
  ASSERT_TRUE(RunUntil([&] { return !tabsShown(); })) << "one file, no tab";

  ASSERT_TRUE(OpenFiles({second}));
  ASSERT_TRUE(RunUntil([&] { return tabsShown(); })) << "two files, their tabs";
  PressKeys(QKeySequence("Ctrl+W"));
  ASSERT_TRUE(RunUntil([&] { return !TDocManager::Instance().FindDocument(TFileName(second)); }));
  EXPECT_TRUE(RunUntil([&] { return !tabsShown(); })) << "one file again";

  CloseAllDocuments();
  WorkspaceOptions().showFileTabBarIfOneWindow = true;
  emit TAppSignals::Instance().SignalNewWorkspaceOptions();
}
