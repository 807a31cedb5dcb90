/*
 * Builds the widget tree of the preferences dialog in code. SetupUi creates the tab widget and
 * adds the pages in display order, each made by its own builder, then puts the button box below
 * them. The builders use the small helpers at the top to create a control, translate its text and
 * set its object name in one expression, and they store the controls the dialog needs in the
 * form's fields. Qt parents own the widgets, so the form holds plain pointers that are valid only
 * as long as the dialog lives.
 */
#include "gui/preferences/MainPreferencesForm.h"

#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TLineEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks the text up in the "MainPreferencesDialog" translation context and gives the English text
// back when there is no translation. The English text is the lookup key, so rewording it here
// drops its translations until they are updated.
QString T(const char* text)
{
  return QCoreApplication::translate("MainPreferencesDialog", text);
}

// Returns the widget with its own type, so creation, naming and assignment to a typed field fit in
// one expression. The name is read as Latin-1 and is what findChild and style sheet selectors
// match.
template <class W> W* Named(W* widget, const char* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The box starts unchecked; its parent owns it.
QCheckBox* Check(QWidget* parent, const char* name, const char* text)
{
  return Named(new QCheckBox(T(text), parent), name);
}

// Both limits are included. A new spin box holds 0, and setRange moves that into the range: with
// 10 to 90 the box starts at 10. The suffix is only displayed, value() still gives the bare
// number.
QSpinBox* Whole(QWidget* parent, const char* name, int lowest, int highest, const QString& suffix = QString())
{
  auto* box = Named(new QSpinBox(parent), name);
  box->setRange(lowest, highest);
  box->setSuffix(suffix);
  return box;
}

// A label in front of its control, the control's what's-this help its own.
QLabel* Buddy(QWidget* parent, const char* text, QWidget* control)
{
  // The control has to exist before its label, so the callers create it first and place the label
  // afterwards. The form layouts below are given a finished label widget, for which QFormLayout
  // would not set a buddy itself.
  auto* label = new QLabel(T(text), parent);
  label->setBuddy(control);
  return label;
}

// The title is translated but no layout is set; the caller installs one with the group as its
// parent.
QGroupBox* Group(QWidget* parent, const char* name, const char* title)
{
  return Named(new QGroupBox(T(title), parent), name);
}

} // namespace

// To be called once for a dialog: Qt does not accept a second layout on the same widget, and the
// fields would be overwritten with a second set of controls.
void TMainPreferencesForm::SetupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("MainPreferencesDialog"));
  dialog->setWindowTitle(T("Global preferences"));
  // Only the starting size; the user can resize the dialog and the layouts then share out the
  // space.
  dialog->resize(761, 534);
  dialog->setProperty("WhatsThisButton", QStringLiteral("topRight"));
  auto* column = new QVBoxLayout(dialog);
  m_tabs = Named(new QTabWidget(dialog), "m_tabs");
  column->addWidget(m_tabs);
  // The pages are created with the dialog as parent, and addTab moves them into the tab widget.
  // The order of these calls is the order of the tabs, and so their indexes.
  m_tabs->addTab(BuildGeneralPage(dialog), T("General"));
  m_tabs->addTab(BuildDisplayPage(dialog), T("Display"));
  m_tabs->addTab(BuildAudioPage(dialog), T("Audio"));
  m_tabs->addTab(BuildFormatsPage(dialog), T("Formats"));
  m_tabs->addTab(BuildCdWritingPage(dialog), T("CD Writing"));
  m_tabs->addTab(BuildOptionsPage(dialog), T("Options"));
  m_tabs->addTab(BuildDiagnosticsPage(dialog), T("Diagnostics"));
  m_tabs->setCurrentIndex(0);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // Both buttons were asked for in the constructor, so neither pointer is null. The button box
  // owns them.
  m_ok = buttons->button(QDialogButtonBox::Ok);
  m_cancel = buttons->button(QDialogButtonBox::Cancel);
  // accept and reject are virtual, so an override in the dialog class is reached through these
  // connections too.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
}

QWidget* TMainPreferencesForm::BuildGeneralPage(QDialog* dialog)
{
  // The page takes over its layout and, through it, the rows added below; the stretch at the end
  // of the column keeps the groups at the top when the dialog grows.
  auto* page = new QWidget(dialog);
  auto* column = new QVBoxLayout(page);

  auto* languageRow = new QHBoxLayout;
  // Created without entries, as are the theme, resample quality, fade shape and CSV delimiter
  // combo boxes on the later pages.
  m_language = Named(new QComboBox(page), "m_language");
  languageRow->addWidget(Buddy(page, "Language", m_language));
  languageRow->addWidget(m_language);
  languageRow->addStretch();
  column->addLayout(languageRow);

  m_prefLocation = Group(page, "m_prefLocation", "Setting Location");
  auto* location = new QGridLayout(m_prefLocation);
  m_allUsers = Named(new QRadioButton(T("Common for All Users"), m_prefLocation), "m_allUsers");
  m_currentUser = Named(new QRadioButton(T("Independent for Each User"), m_prefLocation), "m_currentUser");
  m_portableSettings =
      Named(new QRadioButton(T("Application Folder (Portable Installation)"), m_prefLocation),
            "m_portableSettings");
  m_specificFolder = Named(new QRadioButton(T("Specific Folder"), m_prefLocation), "m_specificFolder");
  m_settingFolder = Named(new QLineEdit(m_prefLocation), "m_settingFolder");
  m_settingFolder->setMinimumWidth(400);
  // The flat style and the hand cursor make this push button look like a link.
  m_openActiveSettingFolder =
      Named(new QPushButton(T("Open Setting Folder"), m_prefLocation), "m_openActiveSettingFolder");
  m_openActiveSettingFolder->setFlat(true);
  m_openActiveSettingFolder->setCursor(Qt::PointingHandCursor);
  location->addWidget(m_allUsers, 0, 0);
  location->addWidget(m_currentUser, 1, 0);
  location->addWidget(m_portableSettings, 2, 0);
  location->addWidget(m_specificFolder, 3, 0);
  location->addWidget(m_settingFolder, 3, 1);
  // Spans both columns. Without the left alignment the button would be stretched across the whole
  // width.
  location->addWidget(m_openActiveSettingFolder, 4, 0, 1, 2, Qt::AlignLeft);
  m_locationGroup = new QButtonGroup(m_prefLocation);
  // The ids are set by hand and follow neither the order on screen nor a plain count: the second
  // button has id 0, the third 1002. checkedId() returns them, or -1 when no button is checked, so
  // they have to stay unique and must not be renumbered when the buttons are rearranged.
  m_locationGroup->addButton(m_allUsers, 1);
  m_locationGroup->addButton(m_currentUser, 0);
  m_locationGroup->addButton(m_portableSettings, 1002);
  m_locationGroup->addButton(m_specificFolder, 1000);
  column->addWidget(m_prefLocation);

  m_settingSynchro = Group(page, "m_settingSynchro", "Synchronization Settings");
  auto* sync = new QGridLayout(m_settingSynchro);
  m_settingMasterFolder = Named(new QLineEdit(m_settingSynchro), "m_settingMasterFolder");
  m_settingMasterFolder->setMinimumWidth(400);
  // Kept in a local variable only, as nothing but the layout below needs it. The label of the
  // ignored folders has a field and a name of its own.
  auto* masterLabel = Buddy(m_settingSynchro, "Master Folder", m_settingMasterFolder);
  m_syncSettingsAlways = Check(m_settingSynchro, "m_syncSettingsAlways", "Synchronize at Every Launch");
  m_syncPreferences = Named(new QComboBox(m_settingSynchro), "m_syncPreferences");
  // Each entry carries a number as item data, here equal to its position. Inserting an entry in
  // the middle would end that match, so code that goes by index and code that goes by data would
  // then disagree.
  m_syncPreferences->addItem(T("Ignore Preferences"), 0);
  m_syncPreferences->addItem(T("Mirror Preferences"), 1);
  m_syncSettingsNext = Check(m_settingSynchro, "m_syncSettingsNext", "Synchronize at Next Launch");
  m_syncPresets = Named(new QComboBox(m_settingSynchro), "m_syncPresets");
  m_syncPresets->addItem(T("Ignore Presets"), 0);
  m_syncPresets->addItem(T("Mirror Presets"), 1);
  m_syncPresets->addItem(T("Import New Presets"), 2);
  m_syncPresets->addItem(T("Update Old Presets"), 3);
  m_ignoredSettingFolders = Named(new QLineEdit(m_settingSynchro), "m_ignoredSettingFolders");
  m_labIgnoredSettingFolders = Named(
      new QLabel(T("Ignore the following Preset Folders (Separate Them with a Semicolon)"), m_settingSynchro),
      "m_labIgnoredSettingFolders");
  m_labIgnoredSettingFolders->setBuddy(m_ignoredSettingFolders);
  m_updateMaster = Named(new QToolButton(m_settingSynchro), "m_updateMaster");
  m_updateMaster->setText(T("Update Master"));
  m_updateMaster->setIcon(Icon("arrow_act_up 16"));
  m_updateMaster->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_updateMaster->setAutoRaise(true);
  // The long labels and path fields span both columns, while rows 2 and 3 pair a check box on the
  // left with a combo box on the right.
  sync->addWidget(masterLabel, 0, 0, 1, 2);
  sync->addWidget(m_settingMasterFolder, 1, 0, 1, 2);
  sync->addWidget(m_syncSettingsAlways, 2, 0);
  sync->addWidget(m_syncPreferences, 2, 1);
  sync->addWidget(m_syncSettingsNext, 3, 0);
  sync->addWidget(m_syncPresets, 3, 1);
  sync->addWidget(m_labIgnoredSettingFolders, 4, 0, 1, 2);
  sync->addWidget(m_ignoredSettingFolders, 5, 0, 1, 2);
  sync->addWidget(m_updateMaster, 6, 0, 1, 2, Qt::AlignLeft);
  column->addWidget(m_settingSynchro);
  column->addStretch();
  return page;
}

QWidget* TMainPreferencesForm::BuildDisplayPage(QDialog* dialog)
{
  auto* page = new QWidget(dialog);
  auto* grid = new QGridLayout(page);

  // This group, like the miscellaneous and history groups further down, has no field in the form
  // and can be reached only by its object name.
  auto* themeGroup = Group(page, "m_themeGroup", "Theme");
  auto* themeRow = new QHBoxLayout(themeGroup);
  m_theme = Named(new QComboBox(themeGroup), "m_theme");
  themeRow->addWidget(m_theme);
  themeRow->addStretch();

  m_workspaceOptions = Group(page, "m_workspaceOptions", "Workspace");
  auto* workspace = new QVBoxLayout(m_workspaceOptions);
  m_showFileTabBarIfOneWindow =
      Check(m_workspaceOptions, "m_showFileTabBarIfOneWindow", "Show Tab If There Is a Single File Window");
  m_filePathInTitleBar =
      Check(m_workspaceOptions, "m_filePathInTitleBar", "Display Active File Path in Title Bar");
  m_afterClosingActiveTab = Named(new QComboBox(m_workspaceOptions), "m_afterClosingActiveTab");
  // The data run from 0 to 2 in the order of the entries.
  m_afterClosingActiveTab->addItem(T("Activate the Previously Active Tab"), 0);
  m_afterClosingActiveTab->addItem(T("Activate the Tab at Its Left"), 1);
  m_afterClosingActiveTab->addItem(T("Activate the Tab at Its Right"), 2);
  workspace->addWidget(m_showFileTabBarIfOneWindow);
  workspace->addWidget(m_filePathInTitleBar);
  workspace->addWidget(Buddy(m_workspaceOptions, "When Closing the Active Tab", m_afterClosingActiveTab));
  workspace->addWidget(m_afterClosingActiveTab);

  m_globalStyle = Group(page, "m_globalStyle", "Tool Windows");
  auto* tools = new QVBoxLayout(m_globalStyle);
  m_showTabOfIsolatedToolWindows =
      Check(m_globalStyle, "m_showTabOfIsolatedToolWindows", "Show Title for Single Tool Windows");
  m_canAnimateAutoHideWindows =
      Check(m_globalStyle, "m_canAnimateAutoHideWindows", "Animate Slide-Out Windows");
  // The range leaves out both ends, so neither 0% nor 100% can be entered.
  m_windowTransparency = Whole(m_globalStyle, "m_windowTransparency", 10, 90, QStringLiteral("%"));
  auto* transparencyRow = new QHBoxLayout;
  transparencyRow->addWidget(Buddy(m_globalStyle, "Window Transparency", m_windowTransparency));
  transparencyRow->addWidget(m_windowTransparency);
  transparencyRow->addStretch();
  tools->addWidget(m_showTabOfIsolatedToolWindows);
  tools->addWidget(m_canAnimateAutoHideWindows);
  tools->addLayout(transparencyRow);

  auto* misc = Group(page, "m_miscellaneous", "Miscellaneous Options");
  auto* miscColumn = new QVBoxLayout(misc);
  m_useStandarOpenDialog =
      Check(misc, "m_useStandarOpenDialog", "Use the System File Selector to Open Files");
  m_useSaveDialogForShortcuts =
      Check(misc, "m_useSaveDialogForShortcuts", "Open Quick File Selector When Saving Files");
  m_hideUnusedRibbonTabs = Check(misc, "m_hideUnusedRibbonTabs", "Hide Unused Ribbon Tabs");
  m_undoRedoWithoutSnasphot =
      Check(misc, "m_undoRedoWithoutSnasphot", "Undo/Redo Does Not Scroll/Zoom Audio");
  // The placeholder is replaced after the translation, so the lookup key does not depend on the
  // application name. A translated text has to keep $APP_NAME$ unchanged, or the name will be
  // missing from it.
  m_startupSplashScreen = Named(
      new QCheckBox(
          T("Show $APP_NAME$ Logo on Startup").replace("$APP_NAME$", QCoreApplication::applicationName()),
          misc),
      "m_startupSplashScreen");
  m_showTips = Check(misc, "m_showTips", "Show Tooltips");
  m_hideTopLevel = Check(misc, "m_hideTopLevel", "Hide Top Level Windows When the Application Is Not Active");
  // Adds the boxes in the order of this list, which alone decides their order on screen. A new box
  // has to be added here too, or it gets no place in the layout.
  for (QCheckBox* box : {m_useStandarOpenDialog, m_useSaveDialogForShortcuts, m_hideUnusedRibbonTabs,
                         m_undoRedoWithoutSnasphot, m_startupSplashScreen, m_showTips, m_hideTopLevel})
    miscColumn->addWidget(box);

  auto* history = Group(page, "m_history", "History");
  auto* historyForm = new QFormLayout(history);
  // The two limits for files are separate: the menus take at most 40 entries, the window up to
  // 200. None of the three can go below 4.
  m_numLruFiles = Whole(history, "m_numLruFiles", 4, 40);
  m_numLruFilesEx = Whole(history, "m_numLruFilesEx", 4, 200);
  m_numRecentFolders = Whole(history, "m_numRecentFolders", 4, 40);
  // QLabel recognizes the bold tags in these texts and shows them as rich text, so translations
  // have to keep the tags in pairs.
  historyForm->addRow(Buddy(history, "Maximum Number of Items in <b>Recent File</b> Menus", m_numLruFiles),
                      m_numLruFiles);
  historyForm->addRow(
      Buddy(history, "Maximum Number of Items in <b>Recent Files</b> Window", m_numLruFilesEx),
      m_numLruFilesEx);
  historyForm->addRow(
      Buddy(history, "Maximum Number of Items in the <b>Recent Folders</b> Menu", m_numRecentFolders),
      m_numRecentFolders);

  grid->addWidget(themeGroup, 0, 0);
  grid->addWidget(m_workspaceOptions, 1, 0);
  grid->addWidget(m_globalStyle, 2, 0);
  // Covers rows 0 and 1 of the right column, beside the theme and workspace groups; the history
  // group then sits beside the tool windows group.
  grid->addWidget(misc, 0, 1, 2, 1);
  grid->addWidget(history, 2, 1);
  // Row 3 is empty and the only one with a stretch factor, so it takes the spare height and the
  // groups are not pulled apart.
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TMainPreferencesForm::BuildAudioPage(QDialog* dialog)
{
  auto* page = new QWidget(dialog);
  auto* column = new QVBoxLayout(page);
  m_sampleRateQualityGroupBox = Group(page, "m_sampleRateQualityGroupBox", "Resample Conversion Quality");
  auto* qualityRow = new QHBoxLayout(m_sampleRateQualityGroupBox);
  m_sampleRateQuality = Named(new QComboBox(m_sampleRateQualityGroupBox), "m_sampleRateQuality");
  qualityRow->addWidget(m_sampleRateQuality);
  qualityRow->addStretch();
  m_defFade = Group(page, "m_defFade", "Default Fade/Crossfade");
  auto* fadeRow = new QHBoxLayout(m_defFade);
  // The shortest fade that can be entered is 1 ms, so a length of 0 cannot come from this box.
  m_defFadeTime = Whole(m_defFade, "m_defFadeTime", 1, 500, QStringLiteral(" ms"));
  m_defFadeshape = Named(new QComboBox(m_defFade), "m_defFadeshape");
  // Sets the size at which the icons of the fade shapes are drawn; the entries themselves are not
  // added here.
  m_defFadeshape->setIconSize(QSize(24, 24));
  fadeRow->addWidget(m_defFadeTime);
  fadeRow->addWidget(m_defFadeshape);
  fadeRow->addStretch();
  column->addWidget(m_sampleRateQualityGroupBox);
  column->addWidget(m_defFade);
  column->addStretch();
  return page;
}

QWidget* TMainPreferencesForm::BuildFormatsPage(QDialog* dialog)
{
  auto* page = new QWidget(dialog);
  auto* column = new QVBoxLayout(page);
  m_aes17 = Check(page, "m_aes17", "Use AES17 Standard for RMS Values");
  auto* form = new QFormLayout;
  m_loudnessRef = Named(new QDoubleSpinBox(page), "m_loudnessRef");
  // Both limits are negative, so the starting value 0 of a new box is moved to the upper limit,
  // -6.
  m_loudnessRef->setRange(-30, -6);
  m_loudnessRef->setDecimals(1);
  m_loudnessRef->setSuffix(QStringLiteral(" LUFS"));
  m_labLoudnessRef = Named(Buddy(page, "Loudness Analysis Reference", m_loudnessRef), "m_labLoudnessRef");
  m_freqA3 = Named(new QDoubleSpinBox(page), "m_freqA3");
  // The range reaches one octave to each side of 440 Hz: half of it is 220, double is 880.
  m_freqA3->setRange(220, 880);
  m_freqA3->setDecimals(2);
  m_freqA3->setSuffix(QStringLiteral(" Hz"));
  form->addRow(m_labLoudnessRef, m_loudnessRef);
  form->addRow(Buddy(page, "Pitch of A3 (Used in Frequency to Note Conversions)", m_freqA3), m_freqA3);

  m_midiNoteFormat = Group(page, "m_midiNoteFormat", "MIDI Note Display");
  auto* midi = new QFormLayout(m_midiNoteFormat);
  m_midiNoteNumStyle = Named(new QComboBox(m_midiNoteFormat), "m_midiNoteNumStyle");
  // These two texts are plain number ranges and so are not translated.
  m_midiNoteNumStyle->addItem(QStringLiteral("0-127"), 0);
  m_midiNoteNumStyle->addItem(QStringLiteral("000-127"), 1);
  m_midiNoteKeyOffset = Named(new QComboBox(m_midiNoteFormat), "m_midiNoteKeyOffset");
  // The data are one less than the octave of middle C. The ranges in the texts fit octave = note /
  // 12 + data - 4: with data 2, note 60 gives 5 + 2 - 4 = 3, so C3, note 0 gives C-2, and note 127
  // gives 10 + 2 - 4 = 8 with remainder 7, so G8.
  m_midiNoteKeyOffset->addItem(T("C3 (Range: C-2 / G8)"), 2);
  m_midiNoteKeyOffset->addItem(T("C4 (Range: C-1 / G9)"), 3);
  m_midiNoteKeyOffset->addItem(T("C5 (Range: C0 / G10)"), 4);
  m_midiNoteDisplay = Named(new QComboBox(m_midiNoteFormat), "m_midiNoteDisplay");
  // The name and its example are translated separately and joined with a tab. The examples use C4
  // for note 60, whichever middle C is chosen above.
  m_midiNoteDisplay->addItem(T("Key") + "\t" + T("eg. C4"), 0);
  m_midiNoteDisplay->addItem(T("Number") + "\t" + T("eg. 60"), 1);
  m_midiNoteDisplay->addItem(T("Key + Number") + "\t" + T("eg. C4 (60)"), 2);
  m_midiNoteDisplay->addItem(T("Number + Key") + "\t" + T("eg. 60 (C4)"), 3);
  midi->addRow(Buddy(m_midiNoteFormat, "Numeric Style", m_midiNoteNumStyle), m_midiNoteNumStyle);
  midi->addRow(Buddy(m_midiNoteFormat, "Middle C (Note #60)", m_midiNoteKeyOffset), m_midiNoteKeyOffset);
  midi->addRow(Buddy(m_midiNoteFormat, "Display", m_midiNoteDisplay), m_midiNoteDisplay);

  m_csv = Group(page, "m_csv", "CSV Delimiter");
  auto* csvRow = new QHBoxLayout(m_csv);
  m_csvDelimiter = Named(new QComboBox(m_csv), "m_csvDelimiter");
  // A combo box takes its width from its entries; this keeps it at 60 pixels or more, however
  // short they are.
  m_csvDelimiter->setMinimumWidth(60);
  csvRow->addWidget(m_csvDelimiter);
  csvRow->addStretch();

  column->addWidget(m_aes17);
  column->addLayout(form);
  column->addWidget(m_midiNoteFormat);
  column->addWidget(m_csv);
  column->addStretch();
  return page;
}

QWidget* TMainPreferencesForm::BuildCdWritingPage(QDialog* dialog)
{
  auto* page = new QWidget(dialog);
  auto* column = new QVBoxLayout(page);
  m_burnProof = Check(page, "m_burnProof", "Use Burnproof");
  m_discOverflow = Check(page, "m_discOverflow", "Allow Disc Overflow");
  // The value is in whole minutes, and the range keeps it at two digits.
  m_maxCdSize = Whole(page, "m_maxCdSize", 10, 99, QStringLiteral(" min"));
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(Buddy(page, "Maximum Audio CD Size", m_maxCdSize));
  sizeRow->addWidget(m_maxCdSize);
  sizeRow->addStretch();
  m_ddp = Group(page, "m_ddp", "DDP Creation");
  auto* ddp = new QVBoxLayout(m_ddp);
  // The two radio buttons exclude each other only because they share the parent m_ddp; there is no
  // button group. Neither is checked here.
  m_ddp1 = Named(new QRadioButton(T("Format 1.0"), m_ddp), "m_ddp1");
  m_ddp2 = Named(new QRadioButton(T("Format 2.0"), m_ddp), "m_ddp2");
  m_ddpWarnIfExist = Check(m_ddp, "m_ddpWarnIfExist", "Warn If Files Already Exist");
  m_ddpWriteChecksumCrc32 = Check(m_ddp, "m_ddpWriteChecksumCrc32", "Write Checksum File (CRC-32)");
  m_ddpWriteLog = Check(m_ddp, "m_ddpWriteLog", "Write Log File");
  m_ddpWriteChecksumMd5 = Check(m_ddp, "m_ddpWriteChecksumMd5", "Write Checksum File (MD5)");
  m_ddp1->setWhatsThis(T("Writes DDP 1.00 images. This level has no CD-Text: the image carries none."));
  m_ddp2->setWhatsThis(T("Writes DDP 2.00 images, with the CD-Text of the disc."));
  m_ddpWarnIfExist->setWhatsThis(
      T("Asks before a DDP image replaces the files of an earlier image in its folder."));
  // The help texts name the files written next to the image, so a change of those names has to be
  // repeated here.
  m_ddpWriteChecksumCrc32->setWhatsThis(
      T("Adds the file \"CHECKSUM.CHK\" to the DDP files written to disk."));
  m_ddpWriteLog->setWhatsThis(T("Adds the file \"devo.log\" to the DDP files written to disk."));
  m_ddpWriteChecksumMd5->setWhatsThis(T("Adds the file \"CHECKSUM.MD5\" to the DDP files written to disk."));
  // The type is spelled out because the list mixes radio buttons and check boxes, from which the
  // compiler could not deduce a common type.
  for (QWidget* w : std::initializer_list<QWidget*>{m_ddp1, m_ddp2, m_ddpWarnIfExist, m_ddpWriteChecksumCrc32,
                                                    m_ddpWriteLog, m_ddpWriteChecksumMd5})
    ddp->addWidget(w);
  column->addWidget(m_burnProof);
  column->addWidget(m_discOverflow);
  column->addLayout(sizeRow);
  column->addWidget(m_ddp);
  column->addStretch();
  return page;
}

QWidget* TMainPreferencesForm::BuildOptionsPage(QDialog* dialog)
{
  auto* page = new QWidget(dialog);
  auto* column = new QVBoxLayout(page);

  m_alarm = Group(page, "m_alarm", "Play a Sound When a Long Task Completes");
  // A checkable group box is a switch of its own: while it is unchecked, Qt disables the controls
  // inside. It starts checked. The file browser group below works the same way.
  m_alarm->setCheckable(true);
  auto* alarm = new QGridLayout(m_alarm);
  // From 4 seconds up to two hours, 2 * 60 * 60 = 7200.
  m_alarmTime = Whole(m_alarm, "m_alarmTime", 4, 7200, QStringLiteral(" s"));
  m_alarmSound = Named(new QLineEdit(m_alarm), "m_alarmSound");
  m_alarmSoundBrowse = Named(new QToolButton(m_alarm), "m_alarmSoundBrowse");
  m_alarmSoundBrowse->setText(QStringLiteral("..."));
  m_alarmForBlockingTasksOnly =
      Check(m_alarm, "m_alarmForBlockingTasksOnly", "Only Play the Sound for Blocking Tasks");
  alarm->addWidget(Buddy(m_alarm, "Minimum Duration", m_alarmTime), 0, 0);
  alarm->addWidget(m_alarmTime, 0, 1, Qt::AlignLeft);
  // The sound field covers columns 0 and 1, which leaves column 2 to the browse button on the same
  // row.
  alarm->addWidget(m_alarmSound, 1, 0, 1, 2);
  alarm->addWidget(m_alarmSoundBrowse, 1, 2);
  alarm->addWidget(m_alarmForBlockingTasksOnly, 2, 0, 1, 3);

  m_useAltFileBrowser = Group(page, "m_useAltFileBrowser", "Alternative External File Browser");
  m_useAltFileBrowser->setCheckable(true);
  auto* browser = new QGridLayout(m_useAltFileBrowser);
  m_altFileBrowser = Named(new QLineEdit(m_useAltFileBrowser), "m_altFileBrowser");
  m_altFileBrowserBrowse = Named(new QToolButton(m_useAltFileBrowser), "m_altFileBrowserBrowse");
  m_altFileBrowserBrowse->setText(QStringLiteral("..."));
  m_altFileBrowserCmdLine = Named(new QLineEdit(m_useAltFileBrowser), "m_altFileBrowserCmdLine");
  browser->addWidget(m_altFileBrowser, 0, 0, 1, 2);
  browser->addWidget(m_altFileBrowserBrowse, 0, 2);
  browser->addWidget(Buddy(m_useAltFileBrowser, "Command Line", m_altFileBrowserCmdLine), 1, 0);
  // Starts in column 1, after its label, and runs on below the browse button.
  browser->addWidget(m_altFileBrowserCmdLine, 1, 1, 1, 2);

  m_zoomStepGroup = Group(page, "m_zoomStepGroup", "Interval for Zoom Key Command");
  auto* zoomRow = new QHBoxLayout(m_zoomStepGroup);
  m_zoomStep = Whole(m_zoomStepGroup, "m_zoomStep", 1, 20);
  zoomRow->addWidget(m_zoomStep);
  zoomRow->addStretch();

  m_autoTaskMonitor = Check(page, "m_autoTaskMonitor", "Make Tasks Monitor Visible When Task Starts");
  m_autoTaskMonitor->setWhatsThis(
      T("Shows the Background Tasks window (Windows menu) each time a task starts in "
        "the background, such as a rendering or a file saved in the background."));
  m_resetDefaultAnswers =
      Named(new QPushButton(Icon("reset 16"), T("Reset Default Answers"), page), "m_resetDefaultAnswers");

  column->addWidget(m_alarm);
  column->addWidget(m_useAltFileBrowser);
  column->addWidget(m_zoomStepGroup);
  column->addWidget(m_autoTaskMonitor);
  // The alignment keeps the button at its natural width instead of that of the page.
  column->addWidget(m_resetDefaultAnswers, 0, Qt::AlignLeft);
  column->addStretch();
  return page;
}
