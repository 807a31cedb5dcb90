/*
 * Fills the global preferences form from the program's settings and writes the form back when the
 * dialog is accepted. The constructor takes a working copy of the synchronisation options and a
 * snapshot of the MIDI note display, then loads the form page by page. Some handlers change the
 * live settings at once, while other controls are read only in SaveData(). done() checks a
 * specific settings folder first, lets the base class end the dialog, and then runs AcceptedHook()
 * or CancelHook(). SaveData() reads the synchronisation controls into the working copy, and
 * AcceptedHook() stores that copy.
 */
#include "gui/preferences/TMainPreferencesDialog.h"

#include "foundation/core/TMidiNoteDisplay.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "framework/runtime/TAppSignals.h"
#include "framework/shell/SettingSync.h"
#include "framework/shell/TCommonTexts.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/KeyboardState.h"
#include "gui/appkit/TApplication.h"
#include "gui/appkit/TGuiApplication.h"
#include "gui/appkit/TRibbon.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/appkit/TWorkspace.h"
#include "gui/appkit/ToolWindowDecoration.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/widgets/FadeShapeIcons.h"
#include "gui/widgets/ProgramMainWindow.h"
#include "gui/widgets/TFreqEditControl.h"
#include "model/audio/AudioCorePreferences.h"
#include "model/cd/CdBurningSettings.h"
#include "model/document/FadeShapes.h"
#include "model/formats/LoudnessTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// One entry of the language combo. The name is only marked for translation here and goes through
// tr() when the combo is filled; the flag is an icon name for Icon().
struct TLanguageItem
{
  const char* name;
  const char* flag;
  int language; // QLocale::Language
};

// The order here is the order in the combo. English has to stay first, because LoadGeneralPage()
// falls back to index 0 when no entry matches the wanted language.
const TLanguageItem kLanguages[] = {
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "English"), "Flag England", QLocale::English},
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "French"), "Flag France", QLocale::French},
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "German"), "Flag Germany", QLocale::German},
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Italian"), "Flag Italy", QLocale::Italian},
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Spanish"), "Flag Spain", QLocale::Spanish},
    {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Japanese"), "Flag Japan", QLocale::Japanese},
};

// The delimiters offered for CSV exports, as character codes.
const std::pair<int, const char*> kCsvDelimiters[] = {
    {';', "; (Semicolon)"}, {',', ", (Comma)"}, {'\t', "Tab"}, {'|', "| (Vertical Bar)"}};

// The position in this table is the stored quality value, so reordering the names would change the
// meaning of saved settings: 0 is "Fastest" and 4 is "Best".
const char* const kSampleRateQualities[] = {QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Fastest"),
                                            QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Fast"),
                                            QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Good"),
                                            QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Better"),
                                            QT_TRANSLATE_NOOP("TMainPreferencesDialog", "Best")};

// Selects the entry by its item data, not by its position. A value the combo does not hold leaves
// the current choice as it is, so the combo must be filled before this is called.
void SelectData(QComboBox* combo, int value)
{
  const int index = combo->findData(value);
  if (index >= 0)
    combo->setCurrentIndex(index);
}

// The reason a folder the user typed cannot hold settings; empty when it can.
// A missing folder is made first.
QString FolderProblem(const QString& folder)
{
  // Blank text is refused before mkpath() can run, and so is a path that names an existing file.
  const QFileInfo info(folder);
  if (folder.trimmed().isEmpty() || (info.exists() && !info.isDir()))
    return TMainPreferencesDialog::tr("This location is not a folder.");
  if (!info.exists() && !QDir().mkpath(folder))
    return TMainPreferencesDialog::tr("This location is write-protected.");
  // A new QFileInfo is needed because info may have cached the state from before mkpath() made the
  // folder.
  if (!QFileInfo(folder).isWritable())
    return TMainPreferencesDialog::tr("This location is write-protected.");
  return QString();
}

void WarnSettingAppliedAtNextSession()
{
  InfoMessage(CommonTexts().settingAppliedAtNextSession);
}

// Replaces the master folder's settings with the active ones, once the user agreed.
void UpdateMasterSettings(const TSettingSyncOptions& options)
{
  // The folder is checked before the question, so the user is never asked to confirm a copy that
  // cannot start.
  if (!IsUsableMasterFolder(options)) {
    StopMessage(TMainPreferencesDialog::tr("The master folder is not valid."));
    return;
  }
  if (!OkCancel(TMainPreferencesDialog::tr(
          "This operation will replace the master settings with the settings that were found when "
          "$APP_NAME$ was launched.\n\nDo you want to proceed?")))
    return;
  if (!CopyActiveSettingsToMaster(options))
    ExclamMessage(TMainPreferencesDialog::tr("An error has occurred while synchronizing the settings."));
}

// Asks for one file through the message presenter; empty when cancelled.
QString AskForFile(const QString& caption, const QString& folder)
{
  TMessageRequest request;
  request.kind = EMessageKind::kOpenFiles;
  request.text = caption;
  request.folder = folder;
  const TMessageAnswer answer = PresentMessage(request);
  // value(0) yields an empty string when the list is empty, where indexing would be out of range.
  return answer.files.value(0);
}

// Returns the first entry that is a real folder, so callers list their preferred one first. Empty
// entries and plain files are passed over, and the home folder is the last resort.
QString FirstExistingFolder(const QStringList& folders)
{
  for (const QString& folder : folders)
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
      return folder;
  return QDir::homePath();
}

} // namespace

// Reduces a locale name to its language part: QLocale::German gives "de_DE", of which "de" is
// kept. The same form is saved as the desired language and compared when the combo is loaded, so
// both sides must use this function.
QString LanguageSymbol(int qlocaleLanguage)
{
  return QLocale(QLocale::Language(qlocaleLanguage)).name().left(2);
}

TDialogAdapter* NewMainPreferencesDialog(QWidget* parent, TRibbon* ribbon)
{
  // The dialog starts without a parent; the adapter's constructor reparents it and so takes
  // ownership. The adapter's default close hook applies, so closing the host cancels the dialog.
  auto* dialog = new TMainPreferencesDialog(nullptr, true, ribbon);
  return new TDialogAdapter(parent, dialog);
}

// m_midiAtStart is captured before the form exists, so it holds the note display as it was when
// the dialog opened, for CancelHook() to compare with.
TMainPreferencesDialog::TMainPreferencesDialog(QWidget* parent, bool embedded, TRibbon* ribbon)
    : TDialog(parent), m_midiAtStart(Midi::s_midiNoteDisplay), m_ribbon(ribbon), m_embedded(embedded)
{
  // 1. The copies that Cancel and the synchronisation work on, the form.
  m_syncOptions = CurrentSettingSyncOptions();
  m_ui.SetupUi(this);
  SetLabelsWhatsThis();
  setWindowIcon(QApplication::windowIcon());

  // 2. The Diagnostics page only on demand: the Alt key alone, or the option.
  const bool altAlone = TrueKeyboardModifiers() == Qt::AltModifier;
  // removeTab() takes the page out of the tab widget but does not delete it, so the page's
  // controls stay valid and can still be filled and read while the page is hidden. The modifiers
  // are compared for equality, so Ctrl+Alt does not count as Alt alone.
  if (!GeneralPreferences().diagTabAlways && !altAlone)
    m_ui.m_tabs->removeTab(m_ui.m_tabs->indexOf(m_ui.tab_4));
  m_ui.m_showDiagTabAlways->setChecked(GeneralPreferences().diagTabAlways);

  // Needs m_syncOptions, set above, because the synchronisation controls are filled from that
  // copy.
  LoadGeneralPage(); // 3, 4, 7
  LoadDisplayPage(); // 5, 6, 9, 13, 15
  LoadAudioPage();
  LoadFormatsPage();   // 8
  LoadCdWritingPage(); // 10
  LoadOptionsPage();   // 11
  LoadDiagnostics();   // 12
  FillFolders();       // 14

  // 16.
  ReadSyncControls();
  // Must follow ReadSyncControls(), since the enabling is decided from the working copy and not
  // from the combos.
  ApplySyncEnabling();
  connect(m_ui.m_helpLogging, &QPushButton::clicked, this, [this] { ShowLoggingHelp(); });
}

bool TMainPreferencesDialog::HasDiagnosticsPage() const
{
  // A removed page has index -1, so this tells whether the constructor kept it.
  return m_ui.m_tabs->indexOf(m_ui.tab_4) >= 0;
}

void TMainPreferencesDialog::LoadGeneralPage()
{
  // Setting location.
  const int stored = TAppSettings::GetDesiredSettingScope();
  // A stored scope for which the group has no button would give a null button, so it falls back to
  // kEachUser, and the next line can use the button without a test.
  m_acceptedScope = m_ui.m_locationGroup->button(stored) ? stored : TAppSettings::kEachUser;
  m_ui.m_locationGroup->button(m_acceptedScope)->setChecked(true);
  m_ui.m_settingFolder->setText(TAppSettings::GetSpecificSettingFolder());
  for (QAbstractButton* button : m_ui.m_locationGroup->buttons())
    connect(button, &QAbstractButton::clicked, this, &TMainPreferencesDialog::_SettingScopeChange);
  // Called by hand because setChecked() emits no clicked signal; this sets the initial state of
  // the folder field.
  _SettingScopeChange();
  connect(m_ui.m_openActiveSettingFolder, &QPushButton::clicked, this,
          &TMainPreferencesDialog::_BrowseActiveSettingFolder);

  // Synchronisation.
  {
    const QSignalBlocker b1(m_ui.m_syncPresets), b2(m_ui.m_syncPreferences), b3(m_ui.m_syncSettingsAlways),
        b4(m_ui.m_syncSettingsNext);
    m_ui.m_settingMasterFolder->setText(m_syncOptions.masterFolder);
    m_ui.m_ignoredSettingFolders->setText(m_syncOptions.GetIgnoredFoldersText());
    m_ui.m_syncSettingsAlways->setChecked(m_syncOptions.syncAlways);
    // The two boxes exclude each other and "always" wins. With syncAlways and syncOnce both true
    // only the first box is ticked, and the next ReadSyncControls() clears syncOnce in the working
    // copy.
    m_ui.m_syncSettingsNext->setChecked(m_syncOptions.syncOnce && !m_syncOptions.syncAlways);
    SelectData(m_ui.m_syncPresets, m_syncOptions.presetMode);
    SelectData(m_ui.m_syncPreferences, m_syncOptions.preferenceMode);
  }
  m_ui.m_ignoredSettingFolders->setWhatsThis(tr("If you want to exclude certain types of presets, enter the "
                                                "name of the enclosing folders. For instance, "
                                                "to ignore the \"QBX Audio Connections\" settings, enter: %1")
                                                 .arg(QStringLiteral("\"QBX Audio Connections\"")));
  connect(m_ui.m_syncSettingsAlways, &QCheckBox::clicked, this, &TMainPreferencesDialog::_SyncAlways);
  connect(m_ui.m_syncSettingsNext, &QCheckBox::clicked, this, &TMainPreferencesDialog::_SyncNextLaunch);
  connect(m_ui.m_updateMaster, &QToolButton::clicked, this, &TMainPreferencesDialog::_UpdateMasterSettings);
  connect(m_ui.m_syncPresets, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TMainPreferencesDialog::_SyncModeChange);
  connect(m_ui.m_syncPreferences, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &TMainPreferencesDialog::_SyncModeChange);
  // textEdited reports only the user's typing, so a setText() from code does not run the slot.
  connect(m_ui.m_settingMasterFolder, &QLineEdit::textEdited, this, &TMainPreferencesDialog::_SyncModeChange);
  connect(m_ui.m_ignoredSettingFolders, &QLineEdit::textEdited, this,
          &TMainPreferencesDialog::_SyncModeChange);

  // Language: the choice applies at the next launch.
  for (const TLanguageItem& item : kLanguages)
    m_ui.m_language->addItem(Icon(item.flag), tr(item.name), item.language);
  // An empty desired language means that none was chosen, so the default locale decides. With
  // "fr_CA" the symbol becomes "fr" and French is selected; with "pt_BR" nothing matches "pt" and
  // English, at index 0, stays.
  QString symbol = TApplication::GetDesiredLanguage();
  if (symbol.isEmpty())
    symbol = QLocale().name().left(2);
  m_ui.m_language->setCurrentIndex(0);
  for (int i = 0; i < m_ui.m_language->count(); ++i)
    if (LanguageSymbol(m_ui.m_language->itemData(i).toInt()) == symbol)
      m_ui.m_language->setCurrentIndex(i);
  // Connected after the selection above, otherwise opening the dialog would already show the
  // next-session message.
  connect(m_ui.m_language, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [] { WarnSettingAppliedAtNextSession(); });
}

void TMainPreferencesDialog::LoadDisplayPage()
{
  const TWorkspaceOptions& options = WorkspaceOptions();
  // Theme: each choice switches at once.
  m_ui.m_theme->addItem(tr("Light"), 0);
  m_ui.m_theme->addItem(tr("Dark"), 1);
  m_ui.m_theme->addItem(tr("Black"), 2);
  // The stored theme is selected before the signal is connected, so loading the page does not
  // switch the theme.
  SelectData(m_ui.m_theme, ThemeExt());
  connect(m_ui.m_theme, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (TGuiApplication* application = TGuiApplication::Instance())
      application->ChangeTheme(m_ui.m_theme->itemData(index).toInt());
  });

  // The options that act at once.
  m_ui.m_useStandarOpenDialog->setChecked(GeneralPreferences().useStandardOpenDialogForShortcut);
  connect(m_ui.m_useStandarOpenDialog, &QCheckBox::clicked, this,
          [](bool on) { GeneralPreferences().useStandardOpenDialogForShortcut = on; });
  m_ui.m_useSaveDialogForShortcuts->setChecked(GeneralPreferences().useSaveDialogForShortcut);
  connect(m_ui.m_useSaveDialogForShortcuts, &QCheckBox::clicked, this,
          [](bool on) { GeneralPreferences().useSaveDialogForShortcut = on; });
  // The ribbon's live state takes precedence over the stored option; the option serves only when
  // the dialog was given no ribbon.
  m_ui.m_hideUnusedRibbonTabs->setChecked(m_ribbon ? m_ribbon->AutoHideTabs() : options.autoHideRibbonTabs);
  connect(m_ui.m_hideUnusedRibbonTabs, &QCheckBox::clicked, this, [this](bool on) {
    WorkspaceOptions().autoHideRibbonTabs = on; // the ribbon starts with it next time
    if (m_ribbon)
      m_ribbon->SetAutoHideTabs(on);
  });
  m_ui.m_showTabOfIsolatedToolWindows->setChecked(options.showTabOfIsolatedToolWindows);
  // When there is a window manager the change goes through it, so that it reaches the open tool
  // windows; without one just the option is written.
  connect(m_ui.m_showTabOfIsolatedToolWindows, &QCheckBox::clicked, this, [](bool on) {
    if (g_windowManager)
      g_windowManager->_SetTabOfIsolatedToolWindowsVisible(on);
    else
      WorkspaceOptions().showTabOfIsolatedToolWindows = on;
  });
  m_ui.m_canAnimateAutoHideWindows->setChecked(options.animateAutoHideWindows);
  connect(m_ui.m_canAnimateAutoHideWindows, &QCheckBox::clicked, this,
          [](bool on) { WorkspaceOptions().animateAutoHideWindows = on; });
  m_ui.m_filePathInTitleBar->setChecked(options.filePathInTitleBar);
  connect(m_ui.m_filePathInTitleBar, &QCheckBox::clicked, this, [](bool on) {
    WorkspaceOptions().filePathInTitleBar = on;
    // The cast gives null when the main window is not a TDocWorkspace, and then there is no title
    // to refresh.
    if (auto* window = qobject_cast<TDocWorkspace*>(ProgramMainWindow()))
      window->_UpdateTitle();
  });

  // The options stored when the dialog is saved.
  SelectData(m_ui.m_afterClosingActiveTab, g_behaviorAfterClosingTab);
  m_ui.m_windowTransparency->setValue(g_toolWindowTransparency);
  m_ui.m_showFileTabBarIfOneWindow->setChecked(options.showFileTabBarIfOneWindow);
  // The box says the opposite of the stored flag, so the value is inverted here and inverted back
  // in SaveData(). Both places have to change together.
  m_ui.m_undoRedoWithoutSnasphot->setChecked(!GeneralPreferences().undoRedoWithSnapshot);
  m_ui.m_startupSplashScreen->setChecked(TGuiApplication::ShowStartupScreen());
  m_ui.m_showTips->setChecked(options.showTips);
  m_ui.m_hideTopLevel->setChecked(options.hideTopLevelWhenInactive);
  m_ui.m_numLruFiles->setValue(options.maxHistoryMenu);
  m_ui.m_numLruFilesEx->setValue(options.maxHistoryWindow);
  m_ui.m_numRecentFolders->setValue(options.maxRecentFolders);
}

void TMainPreferencesDialog::LoadAudioPage()
{
  const TAudioDefaults& defaults = AudioDefaults();
  // Each value up to kHighestSampleRateQuality indexes the name table, which has five entries, so
  // that constant must not exceed 4 unless names are added.
  for (int quality = 0; quality <= kHighestSampleRateQuality; ++quality)
    m_ui.m_sampleRateQuality->addItem(tr(kSampleRateQualities[quality]), quality);
  SelectData(m_ui.m_sampleRateQuality, defaults.sampleRateQuality);
  m_ui.m_defFadeTime->setValue(defaults.defaultFadeTimeMs);
  // The item data is the enum value, not the position, so the order of FadeShapeList() can change
  // without affecting the saved shape.
  for (EFadeShape shape : FadeShapeList())
    m_ui.m_defFadeshape->addItem(FadeShapeIcon(shape, 0, 24, 0), GetFadeShapeName(shape), int(shape));
  SelectData(m_ui.m_defFadeshape, defaults.defaultFadeShape);
}

void TMainPreferencesDialog::LoadFormatsPage()
{
  m_ui.m_freqA3->setValue(g_A3Pitch);
  m_ui.m_aes17->setChecked(AudioCorePreferences().IsAes17On());
  m_ui.m_loudnessRef->setValue(GetReferenceLoudness());
  const TMidiNoteDisplay& midi = Midi::s_midiNoteDisplay;
  SelectData(m_ui.m_midiNoteNumStyle, midi.m_numericStyle);
  SelectData(m_ui.m_midiNoteKeyOffset, midi.KeyOffset());
  SelectData(m_ui.m_midiNoteDisplay, midi.m_displayMode);
  // The character code is the item data: Tab is stored as 9 and the semicolon as 59. The combo has
  // to be filled before SelectData() can find the stored code.
  for (const auto& [code, text] : kCsvDelimiters)
    m_ui.m_csvDelimiter->addItem(tr(text), code);
  SelectData(m_ui.m_csvDelimiter, GeneralPreferences().csvDelimiter);
}

void TMainPreferencesDialog::LoadCdWritingPage()
{
  // This page draws on two stores: the burning options and the disc size come from
  // CdBurningSettings(), the DDP options from CdWritingSettings(). SaveData() writes each back to
  // the same one.
  const TCdWritingSettings& cd = CdWritingSettings();
  m_ui.m_burnProof->setChecked(CdBurningSettings().burnProof);
  m_ui.m_discOverflow->setChecked(CdBurningSettings().allowDiscOverflow);
  m_ui.m_maxCdSize->setValue(CdBurningSettings().maxAudioCdMinutes);
  (cd.ddpFormat2 ? m_ui.m_ddp2 : m_ui.m_ddp1)->setChecked(true);
  m_ui.m_ddpWarnIfExist->setChecked(cd.ddpWarnIfExist);
  m_ui.m_ddpWriteChecksumCrc32->setChecked(cd.ddpWriteChecksumCrc32);
  m_ui.m_ddpWriteLog->setChecked(cd.ddpWriteLog);
  m_ui.m_ddpWriteChecksumMd5->setChecked(cd.ddpWriteChecksumMd5);
}

void TMainPreferencesDialog::LoadOptionsPage()
{
  const TGeneralPreferences& p = GeneralPreferences();
  m_ui.m_alarm->setChecked(p.playAlarmAfterLongTask);
  m_ui.m_alarmTime->setValue(p.alarmTimeAsSeconds);
  m_ui.m_alarmSound->setText(p.alarmSoundFile.qString());
  m_ui.m_alarmForBlockingTasksOnly->setChecked(p.alarmForBlockingTasksOnly);
  connect(m_ui.m_alarmSoundBrowse, &QToolButton::clicked, this, [this] {
    const QString file = AskForFile(tr("Sound File"), QFileInfo(m_ui.m_alarmSound->text()).path());
    // An empty answer means the chooser was cancelled, so the current sound stays.
    if (!file.isEmpty())
      m_ui.m_alarmSound->setText(file);
  });

  m_ui.m_useAltFileBrowser->setChecked(g_useAltFileBrowser);
  m_ui.m_altFileBrowser->setText(g_altFileBrowser.qString());
  m_ui.m_altFileBrowserCmdLine->setText(g_altFileBrowserCmdLine);
  connect(m_ui.m_altFileBrowserBrowse, &QToolButton::clicked, this, [this] {
    // The chooser starts where the user last found a browser, else among the programs.
    const QString start =
        FirstExistingFolder({GeneralPreferences().lastPath.qString(), QStringLiteral("/usr/bin")});
    const QString program = AskForFile(tr("Alternative External File Browser"), start);
    if (program.isEmpty())
      return;
    m_ui.m_altFileBrowser->setText(program);
    // The folder is remembered at once, not in SaveData(), so the next use of the chooser starts
    // there even while the dialog is still open.
    GeneralPreferences().lastPath = TFileName(QFileInfo(program).path());
  });

  m_ui.m_zoomStep->setValue(WaveViewPreferences().horzZoomFactor);
  m_ui.m_autoTaskMonitor->setChecked(WorkspaceOptions().autoTaskMonitor);
  connect(m_ui.m_resetDefaultAnswers, &QPushButton::clicked, this,
          &TMainPreferencesDialog::_ResetMessageBoxOptions);
}

// Runs after each click on a location button and once while loading. m_acceptedScope holds the
// last location that passed the check, to return to when the portable one is refused.
void TMainPreferencesDialog::_SettingScopeChange()
{
  m_ui.m_settingFolder->setEnabled(m_ui.m_specificFolder->isChecked());
  const int selected = m_ui.m_locationGroup->checkedId();
  // An empty path means the portable folder could not be provided.
  if (selected == TAppSettings::kPortable && TAppSettings::CreatePortableSettingPath().isEmpty()) {
    StopMessage(
        tr("It is not possible to write settings to this location. This mode is normally used when the "
           "application is installed on an USB stick."));
    if (m_acceptedScope != TAppSettings::kPortable) {
      // setChecked() emits no clicked signal, so this does not re-enter the slot. The field must
      // be enabled again afterwards: going from the specific folder to portable disabled it at the
      // top, and returning to the specific folder has to undo that.
      m_ui.m_locationGroup->button(m_acceptedScope)->setChecked(true);
      m_ui.m_settingFolder->setEnabled(m_ui.m_specificFolder->isChecked());
    }
    return;
  }
  // Compared with the stored scope and not with the previous click, so going back to the stored
  // location shows no message.
  if (selected != TAppSettings::GetDesiredSettingScope())
    WarnSettingAppliedAtNextSession();
  m_acceptedScope = selected;
}

// Copies the controls into m_syncOptions only; nothing is stored until AcceptedHook().
void TMainPreferencesDialog::ReadSyncControls()
{
  m_syncOptions.masterFolder = m_ui.m_settingMasterFolder->text();
  m_syncOptions.SetIgnoredFoldersFromText(m_ui.m_ignoredSettingFolders->text());
  m_syncOptions.syncAlways = m_ui.m_syncSettingsAlways->isChecked();
  m_syncOptions.syncOnce = m_ui.m_syncSettingsNext->isChecked();
  m_syncOptions.presetMode = m_ui.m_syncPresets->currentData().toInt();
  m_syncOptions.preferenceMode = m_ui.m_syncPreferences->currentData().toInt();
}

void TMainPreferencesDialog::ApplySyncEnabling()
{
  // The ignored folders matter only for presets, while the master update is offered when either
  // mode is not 0. With preset mode 0 and a preference mode of 1, the button is enabled and the
  // ignored-folders field is not.
  const bool presets = m_syncOptions.presetMode != 0;
  m_ui.m_updateMaster->setEnabled(presets || m_syncOptions.preferenceMode != 0);
  m_ui.m_labIgnoredSettingFolders->setEnabled(presets);
  m_ui.m_ignoredSettingFolders->setEnabled(presets);
}

void TMainPreferencesDialog::_SyncModeChange()
{
  ReadSyncControls();
  ApplySyncEnabling();
}

void TMainPreferencesDialog::_SyncAlways(bool checked)
{
  // Unticking the other box with setChecked() emits no clicked signal, so _SyncNextLaunch() does
  // not run in turn. The working copy is read after both boxes have settled.
  if (checked && m_ui.m_syncSettingsNext->isChecked())
    m_ui.m_syncSettingsNext->setChecked(false);
  _SyncModeChange();
}

void TMainPreferencesDialog::_SyncNextLaunch(bool checked)
{
  if (checked && m_ui.m_syncSettingsAlways->isChecked())
    m_ui.m_syncSettingsAlways->setChecked(false);
  _SyncModeChange();
}

void TMainPreferencesDialog::_UpdateMasterSettings()
{
  // Read again so that the copy uses the folder and modes now shown in the form, even though they
  // are not saved yet.
  ReadSyncControls();
  UpdateMasterSettings(m_syncOptions);
}

void TMainPreferencesDialog::_ResetMessageBoxOptions()
{
  ResetMessageBoxOptions();
  AutoCloseMessage_Info(tr("Every message asks again."), 1500);
}

void TMainPreferencesDialog::_BrowseActiveSettingFolder()
{
  const QString root = TAppSettings::GetRootPath(TAppSettings::kActive);
  // The folder may not exist yet, and the file browser needs one to show.
  QDir().mkpath(root);
  RevealInExplorer(root);
}

// Ends the dialog in a fixed order: folder check, base class, then the hook for the outcome. Each
// way of closing that goes through done() gets the same treatment.
void TMainPreferencesDialog::done(int result)
{
  // Only accepting needs a usable folder; a cancel must work whatever was typed. Returning before
  // the base class is called keeps the dialog open, with the focus on the faulty field.
  if (result == Accepted && m_ui.m_specificFolder->isChecked()) {
    const QString problem = FolderProblem(m_ui.m_settingFolder->text());
    if (!problem.isEmpty()) {
      ExclamMessage(problem);
      m_ui.m_tabs->setCurrentIndex(0);
      m_ui.m_settingFolder->setFocus();
      return;
    }
  }
  TDialog::done(result);
  // The requested result is not enough for AcceptedHook(): the base class may refuse to accept, so
  // result() is asked again. A refused accept runs neither hook.
  if (result != Accepted)
    CancelHook();
  else if (this->result() == Accepted)
    AcceptedHook();
}

void TMainPreferencesDialog::SaveData()
{
  // 1. (The framework's CommitData ran before.)
  // 2, 3. Location and language, for the next launch.
  TAppSettings::SaveDesiredSpecificSettingScope(m_ui.m_locationGroup->checkedId(),
                                                m_ui.m_settingFolder->text());
  TApplication::SaveDesiredLanguage(LanguageSymbol(m_ui.m_language->currentData().toInt()));
  // 4, 5. Pitch and RMS convention.
  g_A3Pitch = m_ui.m_freqA3->value();
  TGeneralPreferences& p = GeneralPreferences();
  // The signal goes out only on a real change, so listeners do no work when the box was left
  // alone. The setting is written first, because listeners may read it while the signal is being
  // delivered.
  if (m_ui.m_aes17->isChecked() != AudioCorePreferences().IsAes17On()) {
    AudioCorePreferences().SetAes17On(m_ui.m_aes17->isChecked());
    emit TAppSignals::Instance().SignalNewAes17Setting();
  }
  // 6. MIDI note display; a combo without a choice keeps the field.
  TMidiNoteDisplay midi = Midi::s_midiNoteDisplay;
  // An index of -1 means that the stored value was not among the entries. Its currentData() would
  // turn into 0 and overwrite a value the user never touched.
  if (m_ui.m_midiNoteNumStyle->currentIndex() >= 0)
    midi.m_numericStyle = m_ui.m_midiNoteNumStyle->currentData().toInt();
  if (m_ui.m_midiNoteKeyOffset->currentIndex() >= 0)
    midi.SetKeyOffset(m_ui.m_midiNoteKeyOffset->currentData().toInt());
  if (m_ui.m_midiNoteDisplay->currentIndex() >= 0)
    midi.m_displayMode = m_ui.m_midiNoteDisplay->currentData().toInt();
  // The edits are gathered in a copy, so that one comparison decides and a single signal covers
  // all three fields.
  if (midi != Midi::s_midiNoteDisplay) {
    Midi::s_midiNoteDisplay = midi;
    emit TAppSignals::Instance().SignalNewMidiNoteFormat();
  }
  // 7, 8. History, tips, tab after closing, logo.
  SaveWorkspaceOptions();
  // 9. Diagnostics.
  SaveDiagnostics();
  // 10. CD writing.
  TCdWritingSettings& cd = CdWritingSettings();
  CdBurningSettings().burnProof = m_ui.m_burnProof->isChecked();
  CdBurningSettings().allowDiscOverflow = m_ui.m_discOverflow->isChecked();
  CdBurningSettings().maxAudioCdMinutes = m_ui.m_maxCdSize->value();
  cd.ddpFormat2 = m_ui.m_ddp2->isChecked();
  cd.ddpWarnIfExist = m_ui.m_ddpWarnIfExist->isChecked();
  cd.ddpWriteChecksumCrc32 = m_ui.m_ddpWriteChecksumCrc32->isChecked();
  cd.ddpWriteLog = m_ui.m_ddpWriteLog->isChecked();
  cd.ddpWriteChecksumMd5 = m_ui.m_ddpWriteChecksumMd5->isChecked();
  // 11. The alternative browser.
  g_useAltFileBrowser = m_ui.m_useAltFileBrowser->isChecked();
  g_altFileBrowser = TFileName(m_ui.m_altFileBrowser->text());
  // Derived from the program path set just above, so it has to follow that assignment to match the
  // new browser.
  g_altFileBrowserTitle = ProgramTitle(g_altFileBrowser.qString());
  g_altFileBrowserCmdLine = m_ui.m_altFileBrowserCmdLine->text();
  // The controls whose keys the steps above leave out.
  p.undoRedoWithSnapshot = !m_ui.m_undoRedoWithoutSnasphot->isChecked();
  p.playAlarmAfterLongTask = m_ui.m_alarm->isChecked();
  p.alarmTimeAsSeconds = m_ui.m_alarmTime->value();
  p.alarmSoundFile = TFileName(m_ui.m_alarmSound->text());
  p.alarmForBlockingTasksOnly = m_ui.m_alarmForBlockingTasksOnly->isChecked();
  p.csvDelimiter = m_ui.m_csvDelimiter->currentData().toInt();
  WaveViewPreferences().horzZoomFactor = m_ui.m_zoomStep->value();
  TAudioDefaults& audio = AudioDefaults();
  audio.sampleRateQuality = m_ui.m_sampleRateQuality->currentData().toInt();
  audio.defaultFadeTimeMs = m_ui.m_defFadeTime->value();
  audio.defaultFadeShape = m_ui.m_defFadeshape->currentData().toInt();
  // Comes after the audio defaults are written, so that the documents get the new values and not
  // the previous ones.
  PublishEditorDefaults();
  SetReferenceLoudness(float(m_ui.m_loudnessRef->value()));
  // 12.
  ReadSyncControls();
}

void TMainPreferencesDialog::SaveWorkspaceOptions()
{
  TWorkspaceOptions& options = WorkspaceOptions();
  options.maxHistoryMenu = m_ui.m_numLruFiles->value();
  options.maxHistoryWindow = m_ui.m_numLruFilesEx->value();
  options.maxRecentFolders = m_ui.m_numRecentFolders->value();
  options.showTips = m_ui.m_showTips->isChecked();
  // Without a selection currentData() would convert to 0, so the current behaviour is kept
  // instead.
  if (m_ui.m_afterClosingActiveTab->currentIndex() >= 0)
    g_behaviorAfterClosingTab = m_ui.m_afterClosingActiveTab->currentData().toInt();
  TGuiApplication::SetShowStartupScreen(m_ui.m_startupSplashScreen->isChecked());
  g_toolWindowTransparency = m_ui.m_windowTransparency->value();
  // Has to follow the assignment of the transparency, which would otherwise take effect only at a
  // later call.
  ApplyToolWindowOptions();
  options.showFileTabBarIfOneWindow = m_ui.m_showFileTabBarIfOneWindow->isChecked();
  options.hideTopLevelWhenInactive = m_ui.m_hideTopLevel->isChecked();
  options.autoTaskMonitor = m_ui.m_autoTaskMonitor->isChecked();
  // Called once the three history limits above are set, so that the new sizes are the ones
  // applied.
  options.ApplyHistorySize();
}

// Runs from done() after the base class has accepted, so views and listeners refresh with the
// saved values in place.
void TMainPreferencesDialog::AcceptedHook()
{
  TDocManager::Instance().UpdateAllViewTitles();
  emit TAppSignals::Instance().SignalNewWorkspaceOptions();
  // SaveData() only fills the working copy; this call stores it, so a cancelled dialog leaves the
  // stored synchronisation options alone.
  SaveSettingSyncOptions(m_syncOptions, false);
}

// Puts back the note display captured in the constructor. When nothing differs no signal is sent,
// so a plain cancel causes no refresh.
void TMainPreferencesDialog::CancelHook()
{
  if (Midi::s_midiNoteDisplay != m_midiAtStart) {
    Midi::s_midiNoteDisplay = m_midiAtStart;
    emit TAppSignals::Instance().SignalNewMidiNoteFormat();
  }
}
