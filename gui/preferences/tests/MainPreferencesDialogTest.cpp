/*
 * Drives the global preferences dialog through the widgets of its form and checks what reaches the
 * global preference objects, the startup store, the application signals and the disk. A test sets
 * the globals, opens a dialog, which reads them, changes widgets, and closes it with OK or cancel.
 * Message boxes are scripted, so each expected one is announced before the action that raises it.
 * The globals and stored settings are shared by all tests in the process, which is why many tests
 * end by putting values back.
 */
#include "engine/processors/loudness/LoudnessHelper.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppSignals.h"
#include "framework/shell/AppLogging.h"
#include "framework/shell/MessageLog.h"
#include "framework/shell/SettingSync.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/NotAvailableControl.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/audio/AudioCorePreferences.h"
#include "model/formats/LoudnessTexts.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QToolTip>

#include <memory>

// The loudness reference is kept by the loudness helper's group; naming it
// links the group in, as the program does.
extern const void* const kLoudnessReferenceGroup;
// The extern declaration before it gives this constant external linkage. A const at namespace
// scope is otherwise local to its file, and the compiler could drop it together with the reference
// it holds.
const void* const kLoudnessReferenceGroup = reinterpret_cast<const void*>(&LoudnessHelper::ReadSettings);

namespace {

// Catches what the dialog reveals in the file manager.
class TRevealCatcher : public QObject
{
  Q_OBJECT
public:
  // The handler is called by the name of its slot, so Catch must stay a slot with this spelling.
  // File addresses then arrive there instead of opening a window on the desktop.
  TRevealCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Catch"); }
  // The registration holds for the whole application, so it ends with the catcher.
  ~TRevealCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList revealed;

public slots:
  // Keeps plain local paths, which the tests can compare with folders directly.
  void Catch(const QUrl& url) { revealed << url.toLocalFile(); }
};

class MainPreferencesDialog : public ::testing::Test
{
protected:
  // The dialog takes its values from these globals when it opens, so they must be at their
  // defaults before a test sets its own. The saved language is fixed as well, because the language
  // list shows it.
  void SetUp() override
  {
    GeneralPreferences() = TGeneralPreferences{};
    WorkspaceOptions() = TWorkspaceOptions{};
    Midi::s_midiNoteDisplay = TMidiNoteDisplay{};
    TAppSettings::ResetCachedScope();
    TApplication::SaveDesiredLanguage(QStringLiteral("en"));
  }
  void TearDown() override { TAppSettings::ResetCachedScope(); }

  // Builds the dialog without showing it; the form can be used at once. A dialog that is not
  // stored lives until the end of the full expression, long enough for checks that read one widget
  // from it.
  std::unique_ptr<TMainPreferencesDialog> Open()
  {
    return std::make_unique<TMainPreferencesDialog>(nullptr, true, nullptr);
  }
  // Closes the dialog with OK, as its button does.
  static void Accept(TMainPreferencesDialog& dialog) { dialog.done(QDialog::Accepted); }

  // GoogleTest makes a new fixture for each test, so no expectation or recorded message carries
  // over to the next.
  TScopedScriptedMessages m_messages;
};

TEST_F(MainPreferencesDialog, TheDiagnosticsPageComesWithTheAltKeyAloneOrTheOption)
{
  EXPECT_EQ(Open()->Form().m_tabs->count(), 6);
  {
    // The simulated modifiers must be alive while the dialog is built, and the inner block ends
    // them before the next case.
    TScopedKeyboardModifiers alt(Qt::AltModifier);
    EXPECT_EQ(Open()->Form().m_tabs->count(), 7);
  }
  {
    // Alt has to be the only modifier: with Shift added the page count stays at 6, so testing for
    // the Alt bit alone would not do.
    TScopedKeyboardModifiers altShift(Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Open()->Form().m_tabs->count(), 6);
  }
  GeneralPreferences().diagTabAlways = true;
  auto dialog = Open();
  EXPECT_EQ(dialog->Form().m_tabs->count(), 7);
  EXPECT_TRUE(dialog->Form().m_showDiagTabAlways->isChecked());
  // Clearing the option counts from the next dialog on: after OK the global is false and a new
  // dialog has 6 pages again.
  dialog->Form().m_showDiagTabAlways->setChecked(false);
  Accept(*dialog);
  EXPECT_FALSE(GeneralPreferences().diagTabAlways);
  EXPECT_EQ(Open()->Form().m_tabs->count(), 6);
}

TEST_F(MainPreferencesDialog, SynchronisationControlsAreExclusiveAndEnabledByTheirModes)
{
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  EXPECT_FALSE(ui.m_updateMaster->isEnabled());
  EXPECT_FALSE(ui.m_ignoredSettingFolders->isEnabled());
  // One active mode is enough for the master button, while the list of ignored folders depends on
  // the presets mode alone.
  ui.m_syncPreferences->setCurrentIndex(1);
  EXPECT_TRUE(ui.m_updateMaster->isEnabled());
  EXPECT_FALSE(ui.m_ignoredSettingFolders->isEnabled()); // presets still ignored
  ui.m_syncPresets->setCurrentIndex(2);
  EXPECT_TRUE(ui.m_ignoredSettingFolders->isEnabled());

  // The two boxes exclude each other like radio buttons, but both may be off. Always and then Next
  // leaves Next alone, a second click on Next leaves neither, and the last click turns Always on
  // for the checks after OK.
  QTest::mouseClick(ui.m_syncSettingsAlways, Qt::LeftButton);
  QTest::mouseClick(ui.m_syncSettingsNext, Qt::LeftButton);
  EXPECT_TRUE(ui.m_syncSettingsNext->isChecked());
  EXPECT_FALSE(ui.m_syncSettingsAlways->isChecked());
  QTest::mouseClick(ui.m_syncSettingsNext, Qt::LeftButton); // off again: the other stays off
  EXPECT_FALSE(ui.m_syncSettingsAlways->isChecked());
  QTest::mouseClick(ui.m_syncSettingsAlways, Qt::LeftButton);

  // Splitting at the semicolons gives four parts, two of them empty. The empty ones are dropped,
  // so two folders are stored and the text comes back without the doubled and trailing semicolons.
  ui.m_ignoredSettingFolders->setText(QStringLiteral("QBX Audio Connections;;Meters;"));
  ui.m_settingMasterFolder->setText(TTestEnvironment::NewFolder(QStringLiteral("master")));
  Accept(*dialog);
  const TSettingSyncOptions& stored = CurrentSettingSyncOptions();
  EXPECT_EQ(stored.ignoredFolders, QStringList({"QBX Audio Connections", "Meters"}));
  EXPECT_EQ(stored.presetMode, 2);
  EXPECT_EQ(stored.preferenceMode, 1);
  EXPECT_TRUE(stored.syncAlways);
  EXPECT_FALSE(stored.syncOnce);
  EXPECT_EQ(TAppSettings::OpenStartupStore()->value("FoldersToIgnore").toString(),
            "QBX Audio Connections;Meters");
  EXPECT_EQ(Open()->Form().m_ignoredSettingFolders->text(), "QBX Audio Connections;Meters");
  // Stores the default options again, so that the modes chosen here do not reach later tests.
  SaveSettingSyncOptions(TSettingSyncOptions{}, true);
}

TEST_F(MainPreferencesDialog, ALocationChoiceTellsOfTheNextLaunchOnlyWhenItDiffers)
{
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  EXPECT_TRUE(ui.m_currentUser->isChecked());
  EXPECT_FALSE(ui.m_settingFolder->isEnabled());
  // Announced before the click, because the box comes up while the click is still being handled.
  m_messages->Expect(EMessageKind::kInfo, QString());
  QTest::mouseClick(ui.m_specificFolder, Qt::LeftButton);
  EXPECT_TRUE(ui.m_settingFolder->isEnabled());
  QTest::mouseClick(ui.m_currentUser, Qt::LeftButton); // the stored one: no notice
  // Still one: choosing the folder raised the notice and going back to the stored choice raised
  // none.
  EXPECT_EQ(m_messages->Shown().size(), 1);
  EXPECT_TRUE(m_messages->Unexpected().isEmpty());
}

TEST_F(MainPreferencesDialog, AFolderThatCannotHoldSettingsKeepsTheDialogOpen)
{
  // An ordinary file stands where a folder is needed, which makes the first OK fail.
  const QString file = TTestEnvironment::Root() + "/not-a-folder";
  ASSERT_TRUE(TTestEnvironment::WriteFile(file, "x"));
  auto dialog = Open();
  // Shown here, unlike in most tests, because done() hides a dialog that really closes. Visibility
  // thus tells a refused OK from an accepted one.
  dialog->show();
  TMainPreferencesForm& ui = dialog->Form();
  m_messages->Expect(EMessageKind::kInfo, QString()); // applies at the next launch
  ui.m_specificFolder->click();
  ASSERT_TRUE(ui.m_specificFolder->isChecked());
  // Moves to another page, so that index 0 after the refusal proves the dialog turned back to the
  // page with the faulty field.
  ui.m_tabs->setCurrentIndex(3);
  ui.m_settingFolder->setText(file);
  m_messages->Expect(EMessageKind::kExclam, QStringLiteral("This location is not a folder."));
  Accept(*dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(ui.m_tabs->currentIndex(), 0);
  // 1000 is the stored scope for a specific folder, as the accepted OK further down shows. A
  // refused OK must not leave it in the store.
  EXPECT_NE(TAppSettings::OpenStartupStore()->value("SettingScope").toInt(), 1000);

  // Permission bits do not stop the root user from writing, so the write-protected case could not
  // be produced there.
  if (geteuid() != 0) {
    const QString locked = TTestEnvironment::NewFolder(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    ui.m_settingFolder->setText(locked);
    m_messages->Expect(EMessageKind::kExclam, QStringLiteral("This location is write-protected."));
    Accept(*dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The owner gets write access back so that the folder can be filled or cleaned up later.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QString good = TTestEnvironment::NewFolder(QStringLiteral("specific"));
  // The same dialog accepts a usable folder after the refusals, so a failed OK leaves it fully
  // working.
  ui.m_settingFolder->setText(good);
  Accept(*dialog);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(TAppSettings::OpenStartupStore()->value("SettingScope").toInt(), 1000);
  EXPECT_TRUE(m_messages->Unexpected().isEmpty()) << m_messages->Unexpected().join("|").toStdString();
  // The scope is kept in the startup store, so the choice of a specific folder would otherwise
  // last beyond this test.
  TAppSettings::SaveDesiredSpecificSettingScope(TAppSettings::kEachUser);
}

TEST_F(MainPreferencesDialog, TheMidiNoteDisplayIsSavedOnceAndCancelRestoresIt)
{
  // Counts the change signals over several dialogs, so the numbers below are running totals.
  QSignalSpy changed(&TAppSignals::Instance(), &TAppSignals::SignalNewMidiNoteFormat);
  {
    auto dialog = Open();
    dialog->Form().m_midiNoteKeyOffset->setCurrentIndex(1);
    dialog->Form().m_midiNoteDisplay->setCurrentIndex(2);
    Accept(*dialog);
  }
  // The first list's index 1 stands for key offset 3, which names note 60 C4, and the second
  // list's index 2 puts the key before the number. Two settings changed, yet one OK sends one
  // signal.
  EXPECT_EQ(Midi::s_midiNoteDisplay.DisplayText(60), "C4 (60)");
  EXPECT_EQ(changed.count(), 1);
  Accept(*Open()); // the same values again: no second signal
  EXPECT_EQ(changed.count(), 1);

  auto dialog = Open();
  EXPECT_EQ(dialog->Form().m_midiNoteKeyOffset->currentData().toInt(), 3);
  dialog->Form().m_midiNoteNumStyle->setCurrentIndex(1);
  Accept(*dialog);
  // The other number style pads to three digits, so 7 is written as 007.
  EXPECT_EQ(Midi::s_midiNoteDisplay.NumberText(7), "007");
  EXPECT_EQ(changed.count(), 2);
  // A later cancel of a dialog opened before goes back to what it saw.
  auto older = std::make_unique<TMainPreferencesDialog>(nullptr, true, nullptr);
  // Written straight into the global while the older dialog is open, so no signal goes out. The
  // count moves from 2 to 3 only when the cancel puts back the mode that dialog found on opening.
  Midi::s_midiNoteDisplay.m_displayMode = TMidiNoteDisplay::kNumber;
  older->done(QDialog::Rejected);
  EXPECT_EQ(Midi::s_midiNoteDisplay.m_displayMode, TMidiNoteDisplay::kKeyAndNumber);
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(MainPreferencesDialog, EveryPageShowsTheStoredValuesAndSavesTheChanges)
{
  // The values set here must all turn up in the widgets, which shows that the dialog reads the
  // globals each time it opens.
  g_A3Pitch = 441;
  AudioCorePreferences().SetAes17On(true);
  GeneralPreferences().alarmTimeAsSeconds = 900;
  WaveViewPreferences().horzZoomFactor = 2;
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  EXPECT_DOUBLE_EQ(ui.m_freqA3->value(), 441);
  EXPECT_TRUE(ui.m_aes17->isChecked());
  EXPECT_EQ(ui.m_alarmTime->value(), 900);
  EXPECT_EQ(ui.m_zoomStep->value(), 2);
  EXPECT_TRUE(ui.m_undoRedoWithoutSnasphot->isChecked());
  EXPECT_EQ(ui.m_language->currentText(), "English");

  // The spy starts after the dialog has been filled, so it counts only what the changes and the OK
  // send.
  QSignalSpy aes17(&TAppSignals::Instance(), &TAppSignals::SignalNewAes17Setting);
  ui.m_freqA3->setValue(432);
  ui.m_aes17->setChecked(false);
  ui.m_alarm->setChecked(true);
  ui.m_alarmTime->setValue(60);
  ui.m_alarmForBlockingTasksOnly->setChecked(true);
  ui.m_zoomStep->setValue(5);
  // This box says the opposite of the stored option: clearing it makes undoRedoWithSnapshot true.
  ui.m_undoRedoWithoutSnasphot->setChecked(false);
  ui.m_numLruFiles->setValue(12);
  ui.m_numLruFilesEx->setValue(150);
  ui.m_showTips->setChecked(false);
  ui.m_windowTransparency->setValue(40);
  ui.m_afterClosingActiveTab->setCurrentIndex(2);
  ui.m_csvDelimiter->setCurrentIndex(1);
  ui.m_maxCdSize->setValue(80);
  // The DDP group, each away from its default.
  ui.m_ddp1->setChecked(true);
  ui.m_ddpWarnIfExist->setChecked(false);
  ui.m_ddpWriteChecksumCrc32->setChecked(true);
  ui.m_ddpWriteLog->setChecked(true);
  ui.m_ddpWriteChecksumMd5->setChecked(false);
  ui.m_defFadeTime->setValue(25);
  // The shape is looked up by its number because a position in the list need not equal it.
  ui.m_defFadeshape->setCurrentIndex(ui.m_defFadeshape->findData(3));
  ui.m_sampleRateQuality->setCurrentIndex(4);
  ui.m_loudnessRef->setValue(-16);
  ui.m_useAltFileBrowser->setChecked(true);
  ui.m_altFileBrowser->setText(QStringLiteral("/usr/bin/thunar"));
  ui.m_altFileBrowserCmdLine->setText(QStringLiteral("--select %1"));
  ui.m_language->setCurrentIndex(2);
  Accept(*dialog);
  EXPECT_EQ(aes17.count(), 1);

  // The values reach their users.
  EXPECT_DOUBLE_EQ(g_A3Pitch, 432);
  EXPECT_FALSE(AudioCorePreferences().IsAes17On());
  EXPECT_EQ(WaveViewPreferences().horzZoomFactor, 5);
  EXPECT_TRUE(GeneralPreferences().undoRedoWithSnapshot);
  EXPECT_EQ(GeneralPreferences().alarmTimeAsSeconds, 60);
  EXPECT_TRUE(GeneralPreferences().alarmForBlockingTasksOnly);
  EXPECT_EQ(g_behaviorAfterClosingTab, kActivateRightTab);
  // The history takes the larger figure, 150, and not the 12 of the other field.
  EXPECT_EQ(TFileHistorian::Instance().MaxCount(), 150);
  {
    QWidget tipped;
    tipped.setToolTip(QStringLiteral("tip"));
    // Sends the event that hovering would cause. The return value alone proves little, since a
    // widget that shows its tip also reports the event as handled; the second check makes sure
    // that none appeared.
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(QApplication::sendEvent(&tipped, &tip)); // taken before the widget sees it
    EXPECT_FALSE(QToolTip::isVisible());
  }
  EXPECT_EQ(g_altFileBrowserTitle, "thunar");
  // The folder name contains a blank and still replaces %1 as a single argument.
  EXPECT_EQ(AltFileBrowserCommand("/a b").arguments, QStringList({"--select", "/a b"}));
  EXPECT_EQ(TApplication::GetDesiredLanguage(), "de");

  // They survive a restart of the settings and show again.
  TAutoSetting::DeleteGlobalObjects();
  g_A3Pitch = 440;
  GeneralPreferences() = TGeneralPreferences{};
  WorkspaceOptions() = TWorkspaceOptions{};
  CdWritingSettings() = TCdWritingSettings{};
  AudioDefaults() = TAudioDefaults{};
  // These two values lie outside the option structures reset above, so they are changed one by
  // one.
  g_useAltFileBrowser = false;
  SetReferenceLoudness(-23);
  TAutoSetting::CreateGlobalObjects();
  auto again = Open();
  TMainPreferencesForm& shown = again->Form();
  EXPECT_DOUBLE_EQ(shown.m_freqA3->value(), 432);
  EXPECT_FALSE(shown.m_aes17->isChecked());
  // Put back as soon as the box has been checked; the dialog already holds its own copy in the
  // widget.
  AudioCorePreferences().SetAes17On(true);
  EXPECT_TRUE(shown.m_alarm->isChecked());
  EXPECT_EQ(shown.m_alarmTime->value(), 60);
  EXPECT_EQ(shown.m_zoomStep->value(), 5);
  EXPECT_FALSE(shown.m_undoRedoWithoutSnasphot->isChecked());
  EXPECT_EQ(shown.m_numLruFiles->value(), 12);
  EXPECT_EQ(shown.m_numLruFilesEx->value(), 150);
  EXPECT_FALSE(shown.m_showTips->isChecked());
  EXPECT_EQ(shown.m_windowTransparency->value(), 40);
  EXPECT_EQ(shown.m_afterClosingActiveTab->currentIndex(), 2);
  EXPECT_EQ(shown.m_csvDelimiter->currentIndex(), 1);
  EXPECT_EQ(shown.m_maxCdSize->value(), 80);
  EXPECT_TRUE(shown.m_ddp1->isChecked());
  EXPECT_FALSE(shown.m_ddpWarnIfExist->isChecked());
  EXPECT_TRUE(shown.m_ddpWriteChecksumCrc32->isChecked());
  EXPECT_TRUE(shown.m_ddpWriteLog->isChecked());
  EXPECT_FALSE(shown.m_ddpWriteChecksumMd5->isChecked());
  EXPECT_EQ(shown.m_defFadeTime->value(), 25);
  EXPECT_EQ(shown.m_defFadeshape->currentData().toInt(), 3);
  EXPECT_EQ(shown.m_sampleRateQuality->currentIndex(), 4);
  EXPECT_DOUBLE_EQ(shown.m_loudnessRef->value(), -16);
  EXPECT_TRUE(shown.m_useAltFileBrowser->isChecked());
  EXPECT_EQ(shown.m_altFileBrowserCmdLine->text(), "--select %1");
  EXPECT_EQ(shown.m_language->currentText(), "German");
  // The rest returns the globals to ordinary values for the tests that follow.
  g_A3Pitch = 440;
  g_useAltFileBrowser = false;
  g_altFileBrowser = TFileName();
  g_altFileBrowserCmdLine = QStringLiteral("%1");
  g_behaviorAfterClosingTab = kActivateRightTab;
  CdWritingSettings() = TCdWritingSettings{};
  AudioDefaults() = TAudioDefaults{};
  WorkspaceOptions() = TWorkspaceOptions{};
  // The history still works with the size of 150 given by the dialog, so the default has to be
  // passed on to it as well.
  WorkspaceOptions().ApplyHistorySize();
  WaveViewPreferences().horzZoomFactor = 2;
  GeneralPreferences() = TGeneralPreferences{};
}

TEST_F(MainPreferencesDialog, EveryOptionCanBeSetAndSlideOutAnimationIsAssignedAtOnce)
{
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  // The current value is remembered and compared with its opposite, so the test holds for either
  // default.
  const bool animate = WorkspaceOptions().animateAutoHideWindows;
  EXPECT_EQ(ui.m_canAnimateAutoHideWindows->isChecked(), animate);
  QTest::mouseClick(ui.m_canAnimateAutoHideWindows, Qt::LeftButton);
  EXPECT_EQ(WorkspaceOptions().animateAutoHideWindows, !animate) << "a click assigns it, before OK";
  // Restored by hand, because the click has already changed the global and this dialog is neither
  // accepted nor cancelled.
  WorkspaceOptions().animateAutoHideWindows = animate;
  // A new user's DDP images: level 2.0 with MD5 sums, and a question before one is replaced.
  EXPECT_TRUE(ui.m_ddp2->isChecked());
  EXPECT_TRUE(ui.m_ddpWriteChecksumMd5->isChecked());
  EXPECT_TRUE(ui.m_ddpWarnIfExist->isChecked());
  // What the program reads stays open to the user.
  for (QWidget* control : std::initializer_list<QWidget*>{ui.m_hideUnusedRibbonTabs,
                                                          ui.m_showTips,
                                                          ui.m_defFadeTime,
                                                          ui.m_sampleRateQuality,
                                                          ui.m_filePathInTitleBar,
                                                          ui.m_zoomStep,
                                                          ui.m_freqA3,
                                                          ui.m_burnProof,
                                                          ui.m_discOverflow,
                                                          ui.m_maxCdSize,
                                                          ui.m_showFileTabBarIfOneWindow,
                                                          ui.m_csvDelimiter,
                                                          ui.m_showTabOfIsolatedToolWindows,
                                                          ui.m_windowTransparency,
                                                          ui.m_startupSplashScreen,
                                                          ui.m_hideTopLevel,
                                                          ui.m_alarm,
                                                          ui.m_autoTaskMonitor,
                                                          ui.m_canAnimateAutoHideWindows,
                                                          ui.m_ddp,
                                                          ui.m_ddp1,
                                                          ui.m_ddp2,
                                                          ui.m_ddpWarnIfExist,
                                                          ui.m_ddpWriteChecksumCrc32,
                                                          ui.m_ddpWriteLog,
                                                          ui.m_ddpWriteChecksumMd5}) {
    // Being enabled and being marked as not available are separate states, so both are checked.
    // The object name in the message tells which control of the list failed.
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(IsMarkedNotAvailable(control)) << control->objectName().toStdString();
  }
}

TEST_F(MainPreferencesDialog, ThemeAndShortcutOptionsActAtOnceAndStayOnCancel)
{
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  // These two boxes write to the globals on the click itself. Cancel does not take them back,
  // unlike the MIDI note display, which it restores.
  QTest::mouseClick(ui.m_useSaveDialogForShortcuts, Qt::LeftButton);
  QTest::mouseClick(ui.m_useStandarOpenDialog, Qt::LeftButton);
  EXPECT_TRUE(GeneralPreferences().useSaveDialogForShortcut);
  EXPECT_TRUE(GeneralPreferences().useStandardOpenDialogForShortcut);
  // Picking the entry by its data selects theme 1 whatever its place in the list, and the list's
  // change is what triggers the switch.
  ui.m_theme->setCurrentIndex(ui.m_theme->findData(1));
  EXPECT_EQ(ThemeExt(), kThemeDark) << "the application switched at once";
  dialog->done(QDialog::Rejected);
  EXPECT_TRUE(GeneralPreferences().useSaveDialogForShortcut);
  // The new dialog asks for the remembered choice, so the theme also outlasts the cancel.
  EXPECT_EQ(Open()->Form().m_theme->currentData().toInt(), 1);
  // The theme belongs to the whole application, and later tests would otherwise be drawn dark.
  TGuiApplication::Instance()->ChangeTheme(kThemeLight);
}

TEST_F(MainPreferencesDialog, UpdateMasterCopiesTheActiveSettingsByTheChosenModes)
{
  const QString master = TTestEnvironment::NewFolder(QStringLiteral("update-master"));
  const QString active = TAppSettings::GetRootPath(TAppSettings::kActive);
  // This preset exists only in the active settings, so finding its content under the master folder
  // proves the copy. The root path already ends with a separator, which is why the rest is simply
  // appended.
  ASSERT_TRUE(TTestEnvironment::WriteFile(active + "Presets/Gain/Loud.preset", "loud"));
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  ui.m_settingMasterFolder->setText(master);
  // Only the presets get a mode, which is enough to enable the button and to have the preset
  // copied.
  ui.m_syncPresets->setCurrentIndex(2);
  // The scripted answer is OK; the files are replaced after this question has been confirmed.
  m_messages->Expect(EMessageKind::kOkCancel, QStringLiteral("replace the master settings"), kMessageOk);
  QTest::mouseClick(ui.m_updateMaster, Qt::LeftButton);
  EXPECT_EQ(TTestEnvironment::ReadFile(master + "/Presets/Gain/Loud.preset"), "loud");
  // The subfolder does not exist. The only box expected is the error, so a question asked before
  // the folder is checked would count as unexpected.
  ui.m_settingMasterFolder->setText(master + "/missing");
  m_messages->Expect(EMessageKind::kStop, QStringLiteral("The master folder is not valid."));
  QTest::mouseClick(ui.m_updateMaster, Qt::LeftButton);
  EXPECT_TRUE(m_messages->Unexpected().isEmpty());
  // No step may be left over, which shows that both announced boxes really appeared.
  EXPECT_EQ(m_messages->PendingSteps(), 0);
}

// Prepares the diagnostics page with a known state: the page always present, logging allowed, the
// areas off, one rule text and one code filled in. The startup store is deleted too, so whether a
// dialog saved anything can be read from the presence of a key.
class DiagnosticsPage : public MainPreferencesDialog
{
protected:
  void SetUp() override
  {
    // Must come first, since it resets the general preferences and would undo the option set right
    // after it.
    MainPreferencesDialog::SetUp();
    GeneralPreferences().diagTabAlways = true;
    g_diagUserLoggingEnabled = true;
    DiagnosticsSwitches() = TDiagnosticsSwitches{};
    g_diagWhenStarting = g_diagExtreme = g_diagFTP = false;
    g_diagLoggingRules = QByteArray("Log.Paths=true");
    g_diagCode1 = QStringLiteral("alpha");
    g_diagCode2.clear();
    QFile::remove(TAppSettings::StartupStoreFileName());
  }
  // Looks for the key and not its value, so a stored false also counts as written.
  static bool StoreWritten() { return TAppSettings::OpenStartupStore()->contains("diagUserLoggingEnabled"); }
};

TEST_F(DiagnosticsPage, ShowsTheSwitchesAndSavesOnlyWhatChanged)
{
  // Switched on behind the dialog's back and before it opens, to show that the boxes follow the
  // current switches.
  DiagnosticsSwitches().midi = true;
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  EXPECT_EQ(ui.m_diagLogRules->text(), "Log.Paths=true");
  EXPECT_EQ(ui.m_diagCode1->text(), "alpha");
  EXPECT_TRUE(ui.m_diagMidi->isChecked());
  EXPECT_TRUE(ui.m_diagMidi->isEnabled());
  Accept(*dialog);
  EXPECT_FALSE(StoreWritten()); // nothing changed: nothing stored

  auto codeOnly = Open();
  // One changed field is enough to save the whole group: the rules were not touched, yet they are
  // found in the store as well.
  codeOnly->Form().m_diagCode2->setText(QStringLiteral("beta"));
  Accept(*codeOnly);
  EXPECT_TRUE(StoreWritten());
  EXPECT_EQ(TAppSettings::OpenStartupStore()->value("diagCode2").toString(), "beta");
  EXPECT_EQ(TAppSettings::OpenStartupStore()->value("diagLoggingRules").toByteArray(), "Log.Paths=true");
}

TEST_F(DiagnosticsPage, LoggingOffForcesEveryAreaOffAndKeepsTheRules)
{
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  // The areas are ticked before logging is turned off, so the OK has ticks to override. With
  // logging already off the boxes would be disabled.
  ui.m_diagMidi->setChecked(true);
  ui.m_diagFTP->setChecked(true);
  ui.m_diagWatchFolder->setChecked(true);
  ui.m_allowLogging->setChecked(false);
  EXPECT_FALSE(ui.m_diagMidi->isEnabled());
  EXPECT_FALSE(ui.m_diagWatchFolder->isEnabled());
  EXPECT_FALSE(ui.m_diagLogRules->isEnabled());
  // The codes do not depend on logging, so their fields stay open.
  EXPECT_TRUE(ui.m_diagCode1->isEnabled());
  Accept(*dialog);
  EXPECT_FALSE(g_diagUserLoggingEnabled);
  EXPECT_FALSE(DiagnosticsSwitches().midi);
  EXPECT_FALSE(g_diagFTP);
  EXPECT_FALSE(DiagnosticsSwitches().watchFolder);
  // The rule text survives although it has no effect now, so it is there again when logging is
  // allowed later.
  EXPECT_EQ(g_diagLoggingRules, "Log.Paths=true");
  EXPECT_EQ(g_diagCode1, "alpha");
  EXPECT_FALSE(TAppSettings::OpenStartupStore()->value("diagMidi").toBool());
}

TEST_F(DiagnosticsPage, TheLogFileActsFromTheNextStartAndTheLogOfThisRunCanBeSavedAtOnce)
{
  MessageLog::Install();
  // A guard, because a failed ASSERT leaves the function at once and the message handler would
  // then stay installed for other tests.
  const auto uninstall = qScopeGuard([] { MessageLog::Uninstall(); });
  auto dialog = Open();
  TMainPreferencesForm& ui = dialog->Form();
  EXPECT_FALSE(ui.m_crashReport->isChecked());
  EXPECT_FALSE(ui.m_saveLog->isEnabled());
  // Aims at the tick mark near the left edge, halfway down. The middle of a wide box can lie
  // beyond its text, where a click does nothing.
  QTest::mouseClick(ui.m_crashReport, Qt::LeftButton, {}, QPoint(6, ui.m_crashReport->height() / 2));
  EXPECT_TRUE(ui.m_saveLog->isEnabled());
  Accept(*dialog);
  EXPECT_TRUE(DiagnosticsSwitches().logToFile);
  EXPECT_TRUE(TAppSettings::OpenStartupStore()->value("diagLogToFile").toBool());
  // The option is stored, but this run has no log file: the switch is looked at when the program
  // starts.
  EXPECT_TRUE(MessageLog::FilePath().isEmpty()) << "not before the next start";

  // Saving the log keeps this run's lines, without their secrets, and shows the file.
  qWarning("a line of this run, sent with password=hunter2");
  // In place before the button is clicked, so the revealed folder is recorded and no file manager
  // opens.
  TRevealCatcher catcher;
  // A second dialog shows the saved option ticked, which also enables its button from the start.
  auto again = Open();
  ASSERT_TRUE(again->Form().m_crashReport->isChecked());
  ASSERT_TRUE(again->Form().m_saveLog->isEnabled());
  QTest::mouseClick(again->Form().m_saveLog, Qt::LeftButton);
  // A successful save shows no box; if one came up, its text is printed here to explain the
  // failure.
  EXPECT_TRUE(m_messages->Shown().isEmpty()) << m_messages->Shown().join(" | ").toStdString();
  const QStringList saved = QDir(TAppSettings::LogPath()).entryList({"Sonmira Log *.txt"}, QDir::Files);
  ASSERT_EQ(saved.size(), 1);
  const QByteArray text = TTestEnvironment::ReadFile(TAppSettings::LogPath() + saved[0]);
  // The line itself is kept and only the value after "password=" is replaced by three stars.
  EXPECT_TRUE(text.contains("a line of this run, sent with password=***")) << text.constData();
  EXPECT_FALSE(text.contains("hunter2"));
  ASSERT_EQ(catcher.revealed.size(), 1);
  // The folder is revealed, not the file in it. Comparing as QDir ignores a trailing separator.
  EXPECT_EQ(QDir(catcher.revealed[0]), QDir(TAppSettings::LogPath()));
  // The check for exactly one saved log would fail on the next run if this one stayed behind.
  QDir(TAppSettings::LogPath()).removeRecursively();
}

TEST_F(DiagnosticsPage, TheFoldersTableListsTheSettingsFoldersAndRevealsThem)
{
  TRevealCatcher catcher;
  auto dialog = Open();
  QTableWidget* table = dialog->Form().m_pathList;
  // The rows are addressed by number below, so a folder added to or moved within the table changes
  // those checks too.
  ASSERT_EQ(table->rowCount(), 7);
  EXPECT_EQ(table->item(0, 0)->text(), "Active settings");
  EXPECT_EQ(table->item(6, 0)->text(), "Factory Presets");
  EXPECT_EQ(table->item(3, 1)->whatsThis(), "Settings that needs to be known as soon as the program starts.");
  // Selecting a row puts its explanation under the table, and losing the selection empties that
  // text again.
  table->selectRow(2);
  EXPECT_EQ(dialog->Form().m_pathComment->text(), "Settings shared by all users of this computer.");
  table->clearSelection();
  EXPECT_TRUE(dialog->Form().m_pathComment->text().isEmpty());
  // Emitted directly in place of a click on the row's header. Row 3 stands for the startup store,
  // which is a file, so the folder around it is what gets revealed.
  emit table->verticalHeader()->sectionClicked(3);
  ASSERT_EQ(catcher.revealed.size(), 1);
  EXPECT_EQ(catcher.revealed[0], QFileInfo(TAppSettings::StartupStoreFileName()).absolutePath());
}

TEST_F(DiagnosticsPage, TheHintMenuOffersEveryLoggingCategory)
{
  // Checks the list of names itself, without opening a dialog; the four names are samples from
  // different areas.
  const QStringList names = GetAllLoggingCategoryNames();
  for (const char* name : {"Log.Startup", "Log.AudioStreaming", "Log.Midi", "Log.Cd"})
    EXPECT_TRUE(names.contains(name)) << name;
  // Asking leaves the categories as they were.
  EXPECT_FALSE(LogMidi().isDebugEnabled());
}

TEST_F(DiagnosticsPage, TheLoggingHelpNamesTheProgramAndItsLog)
{
  auto dialog = Open();
  // The help text must contain the path of the running program, so the user can copy a command
  // that fits this installation.
  m_messages->Expect(EMessageKind::kInfo, QCoreApplication::applicationFilePath());
  QTest::mouseClick(dialog->Form().m_helpLogging, Qt::LeftButton);
  EXPECT_EQ(m_messages->PendingSteps(), 0);
  ASSERT_FALSE(m_messages->Shown().isEmpty());
  // The example command joins the error output to the standard output and pipes both through tee,
  // which shows the log and writes it to a file at the same time.
  EXPECT_TRUE(m_messages->Shown().last().contains("2>&1 | tee"));
  EXPECT_FALSE(m_messages->Shown().last().contains("Mac OSX"));
}

// Pictures of every page, for a person to look at.
TEST_F(DiagnosticsPage, EveryPageIsDrawn)
{
  // Saving a picture does not create folders, so the whole path is made first.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  auto dialog = Open();
  dialog->show();
  // One name for each page in tab order; the loop index picks from it. The seven names fit the
  // seven pages present when diagnostics are shown, and a further page needs a name here or the
  // loop reads past the end.
  const char* const names[] = {"general",    "display", "audio",      "formats",
                               "cd-writing", "options", "diagnostics"};
  for (int i = 0; i < dialog->Form().m_tabs->count(); ++i) {
    dialog->Form().m_tabs->setCurrentIndex(i);
    // Runs the event loop briefly so that the new page is laid out and painted before it is
    // captured.
    QTest::qWait(20);
    EXPECT_TRUE(
        dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/global-preferences-" + names[i] + ".png"));
  }
  // The loop ends on the diagnostics page, so the second part of its tool box can be opened and
  // drawn without changing the tab.
  dialog->Form().m_toolBox->setCurrentIndex(1);
  EXPECT_TRUE(
      dialog->grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/global-preferences-diagnostics-folders.png"));
}

} // namespace

#include "MainPreferencesDialogTest.moc"
