/*
 * Declares the set of controls that the preferences dialog works on, grouped by page. All pointers
 * are null until SetupUi has run; after that they refer to widgets owned by the dialog's widget
 * tree, so the form deletes nothing and must not be used once the dialog is gone. The dialog code
 * then reads and writes the controls directly through these public fields, while the page builders
 * stay private.
 */
#pragma once

// Forward declarations are enough for pointer fields. Code that calls into a control has to
// include the header of its class itself.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolBox;
class QToolButton;
class QWidget;
class TLineEdit;

// The controls of the "Global preferences" dialog, laid out on its seven
// pages by SetupUi. The form fills only what never changes (texts, ranges,
// fixed items); the dialog loads and stores the values.
struct TMainPreferencesForm
{
  // Has to be called before any field is used.
  void SetupUi(QDialog* dialog);

  QTabWidget* m_tabs = nullptr;

  // "General"
  QComboBox* m_language = nullptr;
  QGroupBox* m_prefLocation = nullptr;
  // Gives the choice of setting location as one number: the ids are 1 for m_allUsers, 0 for
  // m_currentUser, 1002 for m_portableSettings and 1000 for m_specificFolder.
  QButtonGroup* m_locationGroup = nullptr;
  QRadioButton* m_allUsers = nullptr;
  QRadioButton* m_currentUser = nullptr;
  QRadioButton* m_portableSettings = nullptr;
  QRadioButton* m_specificFolder = nullptr;
  QLineEdit* m_settingFolder = nullptr;
  QPushButton* m_openActiveSettingFolder = nullptr;
  QGroupBox* m_settingSynchro = nullptr;
  QLineEdit* m_settingMasterFolder = nullptr;
  QCheckBox* m_syncSettingsAlways = nullptr;
  QComboBox* m_syncPreferences = nullptr;
  QCheckBox* m_syncSettingsNext = nullptr;
  // The entries carry the data 0 to 3, one more choice than ignore, mirror and import: the last
  // one updates old presets.
  QComboBox* m_syncPresets = nullptr;
  QLabel* m_labIgnoredSettingFolders = nullptr;
  QLineEdit* m_ignoredSettingFolders = nullptr;
  QToolButton* m_updateMaster = nullptr;

  // "Display"
  QComboBox* m_theme = nullptr;
  QGroupBox* m_workspaceOptions = nullptr;
  QCheckBox* m_showFileTabBarIfOneWindow = nullptr;
  QCheckBox* m_filePathInTitleBar = nullptr;
  QComboBox* m_afterClosingActiveTab = nullptr;
  QGroupBox* m_globalStyle = nullptr;
  QCheckBox* m_showTabOfIsolatedToolWindows = nullptr;
  QCheckBox* m_canAnimateAutoHideWindows = nullptr;
  // In percent, from 10 to 90.
  QSpinBox* m_windowTransparency = nullptr;
  QCheckBox* m_useStandarOpenDialog = nullptr;
  QCheckBox* m_useSaveDialogForShortcuts = nullptr;
  QCheckBox* m_hideUnusedRibbonTabs = nullptr;
  QCheckBox* m_undoRedoWithoutSnasphot = nullptr;
  QCheckBox* m_startupSplashScreen = nullptr;
  QCheckBox* m_showTips = nullptr;
  QCheckBox* m_hideTopLevel = nullptr;
  QSpinBox* m_numLruFiles = nullptr;
  QSpinBox* m_numLruFilesEx = nullptr;
  QSpinBox* m_numRecentFolders = nullptr;

  // "Audio"
  QGroupBox* m_sampleRateQualityGroupBox = nullptr;
  QComboBox* m_sampleRateQuality = nullptr;
  QGroupBox* m_defFade = nullptr;
  // In milliseconds, from 1 to 500.
  QSpinBox* m_defFadeTime = nullptr;
  QComboBox* m_defFadeshape = nullptr;

  // "Formats"
  QCheckBox* m_aes17 = nullptr;
  QLabel* m_labLoudnessRef = nullptr;
  // In LUFS, from -30 to -6 with one decimal.
  QDoubleSpinBox* m_loudnessRef = nullptr;
  QDoubleSpinBox* m_freqA3 = nullptr;
  QGroupBox* m_midiNoteFormat = nullptr;
  QComboBox* m_midiNoteNumStyle = nullptr;
  // The entries carry the data 2, 3 and 4 for a middle C of C3, C4 and C5, so the data differ from
  // the entry's index.
  QComboBox* m_midiNoteKeyOffset = nullptr;
  QComboBox* m_midiNoteDisplay = nullptr;
  QGroupBox* m_csv = nullptr;
  QComboBox* m_csvDelimiter = nullptr;

  // "CD Writing"
  QCheckBox* m_burnProof = nullptr;
  QCheckBox* m_discOverflow = nullptr;
  // In minutes.
  QSpinBox* m_maxCdSize = nullptr;
  QGroupBox* m_ddp = nullptr;
  QRadioButton* m_ddp1 = nullptr;
  QRadioButton* m_ddp2 = nullptr;
  QCheckBox* m_ddpWarnIfExist = nullptr;
  QCheckBox* m_ddpWriteChecksumCrc32 = nullptr;
  QCheckBox* m_ddpWriteLog = nullptr;
  QCheckBox* m_ddpWriteChecksumMd5 = nullptr;

  // "Options"
  QGroupBox* m_alarm = nullptr;
  QSpinBox* m_alarmTime = nullptr; // in seconds
  QLineEdit* m_alarmSound = nullptr;
  QToolButton* m_alarmSoundBrowse = nullptr;
  QCheckBox* m_alarmForBlockingTasksOnly = nullptr;
  // Checkable, so the group box itself holds the on or off state of the option, as m_alarm does.
  QGroupBox* m_useAltFileBrowser = nullptr;
  QLineEdit* m_altFileBrowser = nullptr;
  QToolButton* m_altFileBrowserBrowse = nullptr;
  QLineEdit* m_altFileBrowserCmdLine = nullptr;
  QGroupBox* m_zoomStepGroup = nullptr;
  QSpinBox* m_zoomStep = nullptr;
  QCheckBox* m_autoTaskMonitor = nullptr;
  QPushButton* m_resetDefaultAnswers = nullptr;

  // "Diagnostics"
  QWidget* tab_4 = nullptr;
  QCheckBox* m_showDiagTabAlways = nullptr;
  QToolBox* m_toolBox = nullptr;
  // Master switch of the logging areas: it enables the rules field and the area boxes, and saving
  // with it unchecked turns all the areas off.
  QCheckBox* m_allowLogging = nullptr;
  QCheckBox* m_diagExtreme = nullptr;
  QCheckBox* m_diagWhenStarting = nullptr;
  QCheckBox* m_diagWhenQuitting = nullptr;
  QCheckBox* m_diagShortcuts = nullptr;
  QCheckBox* m_diagAudioStreaming = nullptr;
  QCheckBox* m_diagPluginScanning = nullptr;
  QCheckBox* m_diagQbx = nullptr;
  QCheckBox* m_diagCd = nullptr;
  QCheckBox* m_diagMidi = nullptr;
  QCheckBox* m_diagAssistant = nullptr;
  QCheckBox* m_diagWatchFolder = nullptr;
  QCheckBox* m_diagFTP = nullptr;
  // Its hint menu signal opens the list of logging categories, and a chosen name is inserted at
  // the cursor.
  TLineEdit* m_diagLogRules = nullptr;
  QLineEdit* m_diagCode1 = nullptr;
  QLineEdit* m_diagCode2 = nullptr;
  QPushButton* m_helpLogging = nullptr;
  QToolButton* m_saveLog = nullptr;
  // The log file it asks for starts only with the next launch. Its tooltip shows the path of that
  // file.
  QCheckBox* m_crashReport = nullptr;
  QTableWidget* m_pathList = nullptr;
  // Shows the comment of the folder selected in m_pathList and is empty without a selection.
  QLabel* m_pathComment = nullptr;

  // The OK and Cancel buttons of a dialog that is not embedded.
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;

private:
  // SetupUi calls each builder once. The returned page passes to the tab widget, and the fields of
  // that page are set as a side effect.
  QWidget* BuildGeneralPage(QDialog* dialog);
  QWidget* BuildDisplayPage(QDialog* dialog);
  QWidget* BuildAudioPage(QDialog* dialog);
  QWidget* BuildFormatsPage(QDialog* dialog);
  QWidget* BuildCdWritingPage(QDialog* dialog);
  QWidget* BuildOptionsPage(QDialog* dialog);
  QWidget* BuildDiagnosticsPage(QDialog* dialog);
};
