// The global preferences as a user meets them: the Preferences command
// opens the backstage's Preferences page with the "Global preferences"
// dialog; a change that acts at once shows at once, the others after OK.
#include "app/shell/ShellServices.h"
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppSignals.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/MessageLog.h"
#include "framework/shell/TLogFileWriter.h"
#include "gui/appkit/QtThumbWheel.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTabGroup.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "gui/filebrowser/TFileSystemModel.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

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

namespace {

// The Diagnostics page of the global preferences, opened from their command
// and its tab clicked; the page shows without the Alt key by the user's
// "Always Show this Tab".
TMainPreferencesForm* OpenDiagnosticsPage()
{
  GeneralPreferences().diagTabAlways = true;
  if (!Commands().TriggerAction("ActEditGlobalPreferences") ||
      !RunUntil([] { return ShownPreferences() != nullptr; }))
    return nullptr;
  TMainPreferencesForm& form = ShownPreferences()->Form();
  QTabBar* tabs = form.m_tabs->tabBar();
  const int index = form.m_tabs->indexOf(form.tab_4);
  if (index < 0)
    return nullptr;
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  SettleEvents();
  return form.m_tabs->currentWidget() == form.tab_4 ? &form : nullptr;
}

void ClickBox(QCheckBox* box)
{
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

bool ClosePreferencesWith(QAbstractButton* button)
{
  button->click();
  return RunUntil([] { return !PreferencesPage() || !PreferencesPage()->isVisible(); });
}

// Puts the diagnostics choices back as a fresh run has them.
void ForgetDiagnosticsChoices()
{
  g_diagUserLoggingEnabled = false;
  DiagnosticsSwitches() = TDiagnosticsSwitches{};
  SaveDiagnosticsSwitches();
  ApplyLoggingRules();
  GeneralPreferences().diagTabAlways = false;
}

// Catches what the program reveals in the file manager.
class TRevealedFolders : public QObject
{
  Q_OBJECT
public:
  TRevealedFolders() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Catch"); }
  ~TRevealedFolders() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList revealed;

public slots:
  void Catch(const QUrl& url) { revealed << url.toLocalFile(); }
};

// The program started over the settings of the root, running until the
// file holds the text or the seconds have passed.
struct TStartOverRoot
{
  TStartOverRoot(const QString& root, const QString& file)
  {
    program.setProcessEnvironment(EnvironmentOfRoot(root));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(TTestEnvironment::ExecutableFolder() + "/sonmira", {"--oneShot", file});
    program.waitForStarted(10000);
  }
  bool RunUntilFileHolds(const QString& path, const QByteArray& text, int seconds = 180)
  {
    for (QDeadlineTimer deadline(seconds * 1000);
         !deadline.hasExpired() && program.state() == QProcess::Running;) {
      program.waitForReadyRead(200);
      output += program.readAll();
      if (TTestEnvironment::ReadFile(path).contains(text))
        return true;
    }
    return false;
  }
  QProcess program;
  QByteArray output;
};

int ModeOf(const QString& path)
{
  return int(QFile::permissions(path) &
             (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

} // namespace

// "Enable Crash Report and Message Logging to File" acts from the next
// start on: that start writes its messages into the user's own log folder,
// and the start after a run that was killed keeps the killed run's lines.
TEST(DiagnosticsPreferences, LoggingToAFileStartsAtTheNextStartAndKeepsTheLinesOfAKilledRun)
{
  ShowMainWindowAt({1280, 800});
  const auto forget = qScopeGuard([] { ForgetDiagnosticsChoices(); });
  TMainPreferencesForm* form = OpenDiagnosticsPage();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->m_saveLog->isEnabled());
  ClickBox(form->m_crashReport);
  EXPECT_TRUE(form->m_crashReport->isChecked());
  EXPECT_TRUE(form->m_saveLog->isEnabled());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(MainWindow().grab().save(QString(SONMIRA_SCREENSHOT_DIR) +
                                       "/wiring-global-preferences-diagnostics.png"));
  ASSERT_TRUE(ClosePreferencesWith(form->m_ok));
  EXPECT_TRUE(TAppSettings::OpenStartupStore()->value("diagLogToFile").toBool());
  EXPECT_TRUE(MessageLog::FilePath().isEmpty()) << "not before the next start";

  // The next start reads the choice from the start-up switches, as this run left them.
  const QString root = NewFolder("log-file-next-start");
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString store =
      root + "/home/.config/" + QDir(config).relativeFilePath(TAppSettings::StartupStoreFileName());
  QDir().mkpath(QFileInfo(store).absolutePath());
  ASSERT_TRUE(QFile::copy(TAppSettings::StartupStoreFileName(), store));
  const QString logFile =
      root + "/home/.local/share/" + QDir(data).relativeFilePath(MessageLog::DefaultFilePath());
  const QString previousFile = TLogFileWriter::PreviousPathOf(logFile);

  const QString wave = root + "/take.wav";
  ASSERT_TRUE(MakeToneFile(wave, 2, "-b 16 -e signed-integer", 1.0));
  // The file on screen: the program is up, and its messages say so.
  const QByteArray shown = "Shown in a file tab";
  qint64 killedProcess = 0;
  {
    TStartOverRoot killed(root, wave);
    ASSERT_TRUE(killed.RunUntilFileHolds(logFile, shown)) << killed.output.constData();
    killedProcess = killed.program.processId();
    killed.program.kill(); // nothing of the program runs after it
    killed.program.waitForFinished(10000);
  }
  const QByteArray killedLines = TTestEnvironment::ReadFile(logFile);
  EXPECT_TRUE(killedLines.contains("process " + QByteArray::number(killedProcess) + ":"))
      << killedLines.constData();
  EXPECT_TRUE(killedLines.contains("Zid.Documents: Opened Wave " + wave.toUtf8()))
      << "the run's own messages";
  EXPECT_EQ(ModeOf(logFile), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) << "the user's eyes only";

  TStartOverRoot next(root, wave);
  ASSERT_TRUE(
      next.RunUntilFileHolds(logFile, "process " + QByteArray::number(next.program.processId()) + ":"))
      << next.output.constData();
  ASSERT_TRUE(next.RunUntilFileHolds(logFile, shown)) << next.output.constData();
  next.program.terminate(); // a session's end: the program quits in order
  ASSERT_TRUE(next.program.waitForFinished(60000));
  EXPECT_EQ(next.program.exitStatus(), QProcess::NormalExit) << next.output.constData();
  EXPECT_EQ(TTestEnvironment::ReadFile(previousFile), killedLines) << "the killed run's lines, whole";
  QDir(root).removeRecursively();
}

// "Watch Folders" logs what the file browser notices of the folder it
// shows, and "Save Current Log to File" hands the user those lines.
TEST(DiagnosticsPreferences, WatchFoldersLogsAFileThatArrivesAndTheSavedLogHoldsIt)
{
  ShowMainWindowAt({1280, 800});
  const auto forget = qScopeGuard([] { ForgetDiagnosticsChoices(); });
  TMainPreferencesForm* form = OpenDiagnosticsPage();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->m_diagWatchFolder->isEnabled()) << "an area of user logging";
  ClickBox(form->m_allowLogging);
  ASSERT_TRUE(form->m_diagWatchFolder->isEnabled());
  ClickBox(form->m_diagWatchFolder);
  ASSERT_TRUE(ClosePreferencesWith(form->m_ok));
  EXPECT_TRUE(LogWatchFolders().isInfoEnabled());

  const QString folder = NewFolder("watched-folder");
  ASSERT_TRUE(MakeToneFile(folder + "/first.wav", 2, "-b 16 -e signed-integer", 0.5));
  ASSERT_TRUE(Commands().TriggerAction("ActOpenWave"));
  ASSERT_TRUE(RunUntil([] { return TFileBrowser::HasInstance() && TFileBrowser::Instance()->isVisible(); }));
  TFileBrowser* browser = TFileBrowser::Instance();
  browser->ShowFolder(folder);
  TFileSystemModel* model = browser->FileSystemModel();
  ASSERT_TRUE(RunUntil([&] { return model->index(folder + "/first.wav").isValid(); }));
  // A file comes from outside the program.
  ASSERT_TRUE(MakeToneFile(folder + "/arrived.wav", 1, "-b 24 -e signed-integer", 0.5));
  ASSERT_TRUE(RunUntil([&] { return model->index(folder + "/arrived.wav").isValid(); }))
      << "the list shows it";
  const QString noticed = "file list in " + folder + " added: arrived.wav";
  ASSERT_TRUE(RunUntil([&] { return MessageLog::RecentLines().join('\n').contains(noticed); }))
      << MessageLog::RecentLines().join('\n').right(3000).toStdString();
  MainWindow().OwnBackstage().ExistingView()->_Hide();
  SettleEvents();

  // The log of this run, saved from the page and shown in the file manager.
  form = OpenDiagnosticsPage();
  ASSERT_TRUE(form);
  ClickBox(form->m_crashReport);
  TRevealedFolders files;
  QTest::mouseClick(form->m_saveLog, Qt::LeftButton);
  ASSERT_EQ(files.revealed.size(), 1);
  const QStringList saved = QDir(TAppSettings::LogPath()).entryList({"Sonmira Log *.txt"}, QDir::Files);
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(QDir(files.revealed[0]), QDir(TAppSettings::LogPath()));
  EXPECT_TRUE(TTestEnvironment::ReadFile(TAppSettings::LogPath() + saved[0]).contains(noticed.toUtf8()));
  ASSERT_TRUE(ClosePreferencesWith(form->m_cancel));
  EXPECT_FALSE(DiagnosticsSwitches().logToFile) << "Cancel keeps the choice as it was";
  QDir(TAppSettings::LogPath()).removeRecursively();
}

#include "PreferencesScenarios.moc"
