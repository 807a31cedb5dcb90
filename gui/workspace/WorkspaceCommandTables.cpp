/*
 * Supplies the main window's commands and its two menu bars as static tables and adds them to the
 * application's seed tables. One table describes the commands; the other lays out the menus as a
 * flat list that names commands by the same keys, so a renamed key has to change in both. The
 * titles of menus are rows of the command table, keyed by the path of the nested menu keys.
 * AddWorkspaceCommandTables passes on the addresses of the two arrays, so it has to run before the
 * seed tables are read.
 */
#include "gui/workspace/WorkspaceCommandTables.h"

#include "gui/appkit/CommandSeedTables.h"
#include "gui/commands/ShellCommandTables.h"

#include <QtGlobal>

#include <algorithm>

// Columns: key, second key, context, group, sub-group, text, short text, tool
// tip, reserved, what's-this, icon, shortcut, second shortcut, flags.
#define COMMAND(key, text, icon, flags)                                                                      \
  {                                                                                                          \
    key, "", kContextMainWindow, 0, -1, text, "", "", "", "", icon, 0, 0, flags                              \
  }
// A row with a default shortcut and a help text. The flags are fixed to kCommand, so a checkable
// command cannot be written with it, and the second shortcut stays 0. Rows that have a help text
// but no shortcut, such as ActRenameDoc, are written out in full instead. kCommand is declared
// further down; this works because a macro's names are looked up where it is expanded, inside the
// table, and not where it is defined. The columns are positional and several neighbours are
// strings, so two swapped texts would still compile and show up in the wrong place.
#define KEYED_COMMAND(key, text, icon, shortcut, whatsThis)                                                  \
  {                                                                                                          \
    key, "", kContextMainWindow, 0, -1, text, "", "", "", whatsThis, icon, shortcut, 0, kCommand             \
  }
// A row that gives a menu its title and is no command: the flag is kMenuEntry, with no icon and no
// shortcut. The path joins the keys of the menus from the bar inwards, as they are nested in
// kWorkspaceMenuSeeds. MenuWeb, for example, is opened inside MenuHelp, which is opened inside
// MenuBarMain, which gives MenuBarMain/MenuHelp/MenuWeb. A menu moved under another parent there
// needs its path changed here as well. The two bars themselves have no title row.
#define MENU_TITLE(path, text)                                                                               \
  {                                                                                                          \
    path, "", kContextMainWindow, 0, -1, text, "", "", "", "", "", 0, 0, TAction::kMenuEntry                 \
  }

namespace {

// The flag of a plain command, as against the checkable kind below. It has to stand above the
// command table, since the COMMAND rows pass it by name and KEYED_COMMAND brings it in by itself.
constexpr qint32 kCommand = TAction::kCommand;
// For commands that carry a checked state: the floating meters and the choice between internal and
// external images. The key does not decide this. ActToggleBackstageView, for example, is a plain
// kCommand in spite of its name, so the flag of each row has to be read, not guessed from the
// wording.
constexpr qint32 kToggle = TAction::kCheckableCommand;

} // namespace

// QT_TRANSLATE_NOOP marks a text for Qt's extraction tool under the context TAction and leaves the
// untranslated literal in the table, so the translation has to be looked up later with that same
// context. Keys and icon names are identifiers and stay unmarked. A %1 in a text is the place of a
// number, as in "Mute Track #%1", and a translation has to keep it. New rows go above the last
// one, whose null key marks the end, as no length is stored. The header's extern declaration gives
// this const array external linkage; without it the name would be local to this source.
const TAction::TSeed kWorkspaceCommandSeeds[] = {
    // Tool windows; only the first eight and the meters have windows.
    COMMAND("ActShowMarkerControl", QT_TRANSLATE_NOOP("TAction", "Markers"), "marker", kCommand),
    COMMAND("ActShowClipList", QT_TRANSLATE_NOOP("TAction", "CD"), "", kCommand),
    COMMAND("ActShowMontageEffects", QT_TRANSLATE_NOOP("TAction", "Effects"), "", kCommand),
    COMMAND("ActShowNotes", QT_TRANSLATE_NOOP("TAction", "Notes"), "", kCommand),
    COMMAND("ActShowSampleAttributes", QT_TRANSLATE_NOOP("TAction", "Sample Attributes"), "", kCommand),
    COMMAND("ActShowFileBrowser", QT_TRANSLATE_NOOP("TAction", "File Browser"), "", kCommand),
    COMMAND("ActShowMetaData", QT_TRANSLATE_NOOP("TAction", "Meta-Data"), "", kCommand),
    COMMAND("ActShowMasterSection", QT_TRANSLATE_NOOP("TAction", "Master Section"), "", kCommand),
    COMMAND("ActShowMontageFiles", QT_TRANSLATE_NOOP("TAction", "Files"), "", kCommand),
    COMMAND("ActShowHistory", QT_TRANSLATE_NOOP("TAction", "History"), "", kCommand),
    COMMAND("ActShowClipEditor", QT_TRANSLATE_NOOP("TAction", "Clip Editor"), "", kCommand),
    COMMAND("ActShowNavigator", QT_TRANSLATE_NOOP("TAction", "Navigator"), "", kCommand),
    COMMAND("ActShowMontageWaveMatchingControl", QT_TRANSLATE_NOOP("TAction", "Crossfade Editor"), "",
            kCommand),
    COMMAND("ActShowCdTracks", QT_TRANSLATE_NOOP("TAction", "CD Tracks"), "", kCommand),
    COMMAND("ActShowGroups", QT_TRANSLATE_NOOP("TAction", "Groups"), "", kCommand),
    COMMAND("ActShowErrorCorrection", QT_TRANSLATE_NOOP("TAction", "Error Correction"), "", kCommand),
    COMMAND("ActShowSpectrumEditor", QT_TRANSLATE_NOOP("TAction", "Spectrum Editor"), "", kCommand),
    COMMAND("ActShowLog", QT_TRANSLATE_NOOP("TAction", "Log"), "", kCommand),
    COMMAND("ActShowBackgroundTasks", QT_TRANSLATE_NOOP("TAction", "Background Tasks"), "", kCommand),
    COMMAND("ActShowProject", QT_TRANSLATE_NOOP("TAction", "Project"), "", kCommand),
    COMMAND("ActShowWatchFolders", QT_TRANSLATE_NOOP("TAction", "Watch Folders"), "", kCommand),
    COMMAND("ActShowBatchPlugins", QT_TRANSLATE_NOOP("TAction", "Plug-ins"), "", kCommand),
    COMMAND("ActAudioLevelMeter", QT_TRANSLATE_NOOP("TAction", "Level/Pan Meter"), "", kCommand),
    COMMAND("ActAudioSpectroscope", QT_TRANSLATE_NOOP("TAction", "Spectroscope"), "", kCommand),
    COMMAND("ActAudioOscilloscope", QT_TRANSLATE_NOOP("TAction", "Oscilloscope"), "", kCommand),
    COMMAND("ActShowHideMasterSection", QT_TRANSLATE_NOOP("TAction", "Show/Hide Master Section"), "",
            kCommand),
    COMMAND("ActToggleFloatingMeters", QT_TRANSLATE_NOOP("TAction", "Floating Meters"), "", kToggle),
    // Window layouts.
    COMMAND("ActLayoutDefault", QT_TRANSLATE_NOOP("TAction", "Reset Default Layout"), "", kCommand),
    COMMAND("ActLayoutComplete", QT_TRANSLATE_NOOP("TAction", "Complete"), "", kCommand),
    COMMAND("ActLayoutSmallLaptop", QT_TRANSLATE_NOOP("TAction", "Small Laptop"), "", kCommand),
    COMMAND("ActLayoutMiniLaptop", QT_TRANSLATE_NOOP("TAction", "Mini Laptop"), "", kCommand),
    COMMAND("ActLayoutNoToolWindow", QT_TRANSLATE_NOOP("TAction", "Minimal"), "", kCommand),
    COMMAND("ActLayoutCd", QT_TRANSLATE_NOOP("TAction", "CD Mastering"), "", kCommand),
    COMMAND("ActLayoutAudioEditing", QT_TRANSLATE_NOOP("TAction", "Audio Editing"), "", kCommand),
    COMMAND("ActLayoutAudioAnalysis", QT_TRANSLATE_NOOP("TAction", "Audio Analysis"), "", kCommand),
    COMMAND("ActLayoutRadioWorks", QT_TRANSLATE_NOOP("TAction", "Radio Works"), "", kCommand),
    COMMAND("ActLayoutHugeSceen", QT_TRANSLATE_NOOP("TAction", "Huge Screen"), "", kCommand),
    COMMAND("ActLayout2Screens", QT_TRANSLATE_NOOP("TAction", "2 Screens"), "", kCommand),
    COMMAND("ActLayout3Screens", QT_TRANSLATE_NOOP("TAction", "3 Screens"), "", kCommand),
    // Control windows; their texts follow the names the user gives them.
    COMMAND("ActControlWindow1", QT_TRANSLATE_NOOP("TAction", "Control Window 1"), "", kCommand),
    COMMAND("ActControlWindow2", QT_TRANSLATE_NOOP("TAction", "Control Window 2"), "", kCommand),
    COMMAND("ActControlWindow3", QT_TRANSLATE_NOOP("TAction", "Control Window 3"), "", kCommand),
    COMMAND("ActControlWindow4", QT_TRANSLATE_NOOP("TAction", "Control Window 4"), "", kCommand),
    COMMAND("ActRenameControlWindows", QT_TRANSLATE_NOOP("TAction", "Rename Control Windows..."), "",
            kCommand),
    // Tab groups of the edit area.
    COMMAND("ActSplitVertically", QT_TRANSLATE_NOOP("TAction", "Create a Tab Group (Split Vertically)"),
            "layout2v", kCommand),
    COMMAND("ActSplitHorizontally", QT_TRANSLATE_NOOP("TAction", "Create a Tab Group (Split Horizontally)"),
            "layout2h", kCommand),
    // Documents and the backstage pages.
    COMMAND("ActNew", QT_TRANSLATE_NOOP("TAction", "New..."), "new", kCommand),
    COMMAND("ActOpen", QT_TRANSLATE_NOOP("TAction", "Open..."), "open", kCommand),
    COMMAND("ActOpenWave", QT_TRANSLATE_NOOP("TAction", "Audio File..."), "wave", kCommand),
    COMMAND("ActOpenMontage", QT_TRANSLATE_NOOP("TAction", "Audio Montage..."), "montage", kCommand),
    COMMAND("ActOpenPodcast", QT_TRANSLATE_NOOP("TAction", "Podcast..."), "podcast", kCommand),
    {"ActOpenClipboardFiles", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Open Files from Clipboard"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "If you copy files from the file manager, you can open them in $APP_NAME$ "
                                  "with this command."),
     "paste", 0, 0, kCommand},
    {"ActLruDialogWave", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Open recent..."), "",
     QT_TRANSLATE_NOOP("TAction",
                       "Open a window that lists a greater number of files than the menu can display."),
     "", "", "", 0, 0, kCommand},
    {"ActImportSpecialAudioFile", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Unknown Audio File..."), "", "", "",
     QT_TRANSLATE_NOOP("TAction",
                       "Allows you to specify the characteristics of an audio file that is not recognized "
                       "by $APP_NAME$ before it is opened."),
     "", 0, 0, kCommand},
    COMMAND("ActImportFromAudioCd", QT_TRANSLATE_NOOP("TAction", "Import Audio CD..."), "grab_cd", kCommand),
    COMMAND("ActNewWave", QT_TRANSLATE_NOOP("TAction", "Audio File"), "wave", kCommand),
    COMMAND("ActNewMontage", QT_TRANSLATE_NOOP("TAction", "Audio Montage"), "montage", kCommand),
    COMMAND("ActNewPodcast", QT_TRANSLATE_NOOP("TAction", "Podcast"), "podcast", kCommand),
    KEYED_COMMAND("ActSave", QT_TRANSLATE_NOOP("TAction", "Save"), "save", int(Qt::CTRL | Qt::Key_S),
                  QT_TRANSLATE_NOOP("TAction", "Save active file.")),
    COMMAND("ActSaveAsBk", QT_TRANSLATE_NOOP("TAction", "Save As..."), "save_as", kCommand),
    {"ActRenameDoc", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Rename..."), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Rename the active file together with its marker and peak files."),
     "rename", 0, 0, kCommand},
    {"ActDeleteDoc", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Delete File..."), "", "",
     "", QT_TRANSLATE_NOOP("TAction", "Close the active file and delete it with its marker and peak files."),
     "delete", 0, 0, kCommand},
    {"ActRevertToSavedDoc", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Revert to Saved File"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Discard every change of the active file since it was saved."), "refresh",
     0, 0, kCommand},
    {"ActReattachAudioFile", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Re-attach Audio File..."), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Attach the active audio file again where another program moved it."), "",
     0, 0, kCommand},
    KEYED_COMMAND("ActClose", QT_TRANSLATE_NOOP("TAction", "Close"), "close", int(Qt::CTRL | Qt::Key_W),
                  QT_TRANSLATE_NOOP("TAction", "Close the active file.")),
    KEYED_COMMAND("ActQuit", QT_TRANSLATE_NOOP("TAction", "Quit"), "", int(Qt::CTRL | Qt::Key_Q),
                  QT_TRANSLATE_NOOP("TAction", "Close all files and end $APP_NAME$.")),
    COMMAND("ActImportBk", QT_TRANSLATE_NOOP("TAction", "Import..."), "import", kCommand),
    COMMAND("ActExportBk", QT_TRANSLATE_NOOP("TAction", "Export..."), "export", kCommand),
    COMMAND("ActDataCd", QT_TRANSLATE_NOOP("TAction", "Data CD/DVD..."), "data_cd", kCommand),
    {"ActAddToDataCd", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Add to Data CD/DVD..."),
     "", "", "",
     QT_TRANSLATE_NOOP(
         "TAction",
         "Add the active document to a Data CD/DVD, together with all its related documents, if any."),
     "", 0, 0, kCommand},
    COMMAND("ActTools", QT_TRANSLATE_NOOP("TAction", "Tools..."), "tools", kCommand),
    // The audio file's own properties.
    {"ActEditWaveProperties", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Audio Properties..."), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Change the sample rate or the bit resolution of the audio file."), "", 0,
     0, kCommand},
    {"ActEditMetaData", "", kContextMainWindow, 0, -1, QT_TRANSLATE_NOOP("TAction", "Meta-Data..."), "", "",
     "", QT_TRANSLATE_NOOP("TAction", "Edit the meta-data of the active audio file."), "label", 0, 0,
     kCommand},
    // Opening the file bound to the command (recent-file entries).
    COMMAND("ActOpenSpecifiedWave", QT_TRANSLATE_NOOP("TAction", "Open Audio File"), "", kCommand),
    COMMAND("ActOpenSpecifiedMontage", QT_TRANSLATE_NOOP("TAction", "Open Audio Montage"), "", kCommand),
    COMMAND("ActOpenSpecifiedPodcast", QT_TRANSLATE_NOOP("TAction", "Open Podcast"), "", kCommand),
    // The Preferences page, on the page of each setting.
    COMMAND("ActEditPreferences", QT_TRANSLATE_NOOP("TAction", "Preferences..."), "preferences", kCommand),
    COMMAND("ActEditGlobalPreferences", QT_TRANSLATE_NOOP("TAction", "Global Preferences..."), "", kCommand),
    COMMAND("ActAudioStreamingSettings", QT_TRANSLATE_NOOP("TAction", "Audio Connections..."), "", kCommand),
    COMMAND("ActEditShortcuts", QT_TRANSLATE_NOOP("TAction", "Customize Commands..."), "", kCommand),
    COMMAND("ActAudioPluginSettings", QT_TRANSLATE_NOOP("TAction", "Plug-ins..."), "", kCommand),
    COMMAND("ActRemoteControlDevices", QT_TRANSLATE_NOOP("TAction", "Remote Devices..."), "", kCommand),
    COMMAND("ActFolderPref", QT_TRANSLATE_NOOP("TAction", "Folders..."), "", kCommand),
    COMMAND("ActVariablesAndSnippets", QT_TRANSLATE_NOOP("TAction", "Variables and Text Snippets..."), "",
            kCommand),
    COMMAND("ActEditWavePreferences", QT_TRANSLATE_NOOP("TAction", "Audio File Editing..."), "", kCommand),
    COMMAND("ActMontagePrefs", QT_TRANSLATE_NOOP("TAction", "Audio Montage Editing..."), "", kCommand),
    // The backstage view and the ribbon's tabs.
    COMMAND("ActToggleBackstageView", QT_TRANSLATE_NOOP("TAction", "Backstage View"), "", kCommand),
    COMMAND("ActActivateRibbonView", QT_TRANSLATE_NOOP("TAction", "View Tab"), "", kCommand),
    COMMAND("ActActivateRibbonEdit", QT_TRANSLATE_NOOP("TAction", "Edit Tab"), "", kCommand),
    COMMAND("ActActivateRibbonInsert", QT_TRANSLATE_NOOP("TAction", "Insert Tab"), "", kCommand),
    COMMAND("ActActivateRibbonProcess", QT_TRANSLATE_NOOP("TAction", "Process Tab"), "", kCommand),
    COMMAND("ActActivateRibbonFade", QT_TRANSLATE_NOOP("TAction", "Fade Tab"), "", kCommand),
    COMMAND("ActActivateRibbonEnvelope", QT_TRANSLATE_NOOP("TAction", "Envelope Tab"), "", kCommand),
    COMMAND("ActActivateRibbonRender", QT_TRANSLATE_NOOP("TAction", "Render Tab"), "", kCommand),
    // The developer user interface: images from a folder of the developer's.
    COMMAND("ActInternalPixmaps", QT_TRANSLATE_NOOP("TAction", "Internal Images"), "", kToggle),
    COMMAND("ActExternalPixmaps", QT_TRANSLATE_NOOP("TAction", "External Images"), "", kToggle),
    COMMAND("ActEditExternalPixmapsPath", QT_TRANSLATE_NOOP("TAction", "External Images Folder..."), "",
            kCommand),
    // Pages of the maker's web site, opened in the browser.
    COMMAND("ActUrlSonmiraProductPage", QT_TRANSLATE_NOOP("TAction", "Sonmira Product Page"), "", kCommand),
    COMMAND("ActUrlSupport", QT_TRANSLATE_NOOP("TAction", "Support"), "", kCommand),
    COMMAND("ActUrlUpdate", QT_TRANSLATE_NOOP("TAction", "Check for Updates"), "", kCommand),
    COMMAND("ActForum", QT_TRANSLATE_NOOP("TAction", "User Forum"), "", kCommand),
    COMMAND("ActQbxPlugInZone", QT_TRANSLATE_NOOP("TAction", "QBX Plug-in Zone"), "", kCommand),
    COMMAND("ActUrlVantorellHome", QT_TRANSLATE_NOOP("TAction", "Vantorell Home Page"), "", kCommand),
    COMMAND("ActFacebook", QT_TRANSLATE_NOOP("TAction", "Facebook"), "", kCommand),
    COMMAND("ActGoogle", QT_TRANSLATE_NOOP("TAction", "Google"), "", kCommand),
    COMMAND("ActTwitter", QT_TRANSLATE_NOOP("TAction", "Twitter"), "", kCommand),
    COMMAND("ActSoundcloud", QT_TRANSLATE_NOOP("TAction", "SoundCloud"), "", kCommand),
    COMMAND("ActInstagram", QT_TRANSLATE_NOOP("TAction", "Instagram"), "", kCommand),
    COMMAND("ActYouTube", QT_TRANSLATE_NOOP("TAction", "YouTube"), "", kCommand),
    COMMAND("ActCopyrights", QT_TRANSLATE_NOOP("TAction", "Copyrights"), "", kCommand),
    // The active document's file.
    COMMAND("ActOpenDocFolder", QT_TRANSLATE_NOOP("TAction", "Reveal in File Manager"), "explore", kCommand),
    COMMAND("ActCopyPathAndName", QT_TRANSLATE_NOOP("TAction", "Copy Path and Name"), "", kCommand),
    COMMAND("ActCopyPath", QT_TRANSLATE_NOOP("TAction", "Copy Path"), "", kCommand),
    COMMAND("ActCopyName", QT_TRANSLATE_NOOP("TAction", "Copy Name"), "", kCommand),
    COMMAND("ActCopyNameNoExt", QT_TRANSLATE_NOOP("TAction", "Copy Name Without Extension"), "", kCommand),
    // The numbered shortcut families: titles for the shortcut editor, no commands of the main window.
    COMMAND("ActNumShortcutFileTab", QT_TRANSLATE_NOOP("TAction", "Activate File Tab #%1"), "", 0),
    COMMAND("ActNumShortcutMarker", QT_TRANSLATE_NOOP("TAction", "Jump to Marker #%1"), "", 0),
    COMMAND("ActNumShortcutRegionStart", QT_TRANSLATE_NOOP("TAction", "Jump to Region Start #%1"), "", 0),
    COMMAND("ActNumShortcutSelectionEdge", QT_TRANSLATE_NOOP("TAction", "Move Cursor to Selection Edge #%1"),
            "", 0),
    COMMAND("ActNumShortcutPluginInChainWindow",
            QT_TRANSLATE_NOOP("TAction", "Activate Plug-in #%1 in Chain Window"), "", 0),
    COMMAND("ActNumShortcutSelectTrack", QT_TRANSLATE_NOOP("TAction", "Select Audio Montage Track #%1"), "",
            0),
    COMMAND("ActNumShortcutMuteTrack", QT_TRANSLATE_NOOP("TAction", "Mute Track #%1"), "", 0),
    COMMAND("ActNumShortcutSoloTrack", QT_TRANSLATE_NOOP("TAction", "Solo Track #%1"), "", 0),
    COMMAND("ActNumShortcutRibbonTab", QT_TRANSLATE_NOOP("TAction", "Activate Ribbon Tab #%1"), "", 0),
    COMMAND("ActAddToMontage", QT_TRANSLATE_NOOP("TAction", "Add to Audio Montage"), "", kCommand),
    MENU_TITLE("MenuBarMain/MenuFile", QT_TRANSLATE_NOOP("TAction", "File")),
    MENU_TITLE("MenuBarMain/MenuWindows", QT_TRANSLATE_NOOP("TAction", "Windows")),
    MENU_TITLE("MenuBarMain/MenuWindows/MenuLayouts", QT_TRANSLATE_NOOP("TAction", "Layouts")),
    MENU_TITLE("MenuBarMain/MenuWindows/MenuNewFileGroup", QT_TRANSLATE_NOOP("TAction", "New File Group")),
    MENU_TITLE("MenuBarMain/MenuCommands", QT_TRANSLATE_NOOP("TAction", "Commands")),
    MENU_TITLE("MenuBarMain/MenuHelp", QT_TRANSLATE_NOOP("TAction", "Help")),
    MENU_TITLE("MenuBarMain/MenuWindows/MenuControlWindows", QT_TRANSLATE_NOOP("TAction", "Control Windows")),
    MENU_TITLE("MenuBarDeveloper/MenuDeveloper", QT_TRANSLATE_NOOP("TAction", "Developer")),
    MENU_TITLE("MenuBarMain/MenuHelp/MenuWeb", QT_TRANSLATE_NOOP("TAction", "On the Web")),
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

namespace {

// Opens a menu bar, the outermost level of the table. MenuBarMain and MenuBarDeveloper are
// separate bars, one after the other and not nested, so the first has to be closed before the
// second is opened.
constexpr qint32 kBar = TMenuItem::kOpensMenuBar;
// For a menu that sits directly on a bar, such as MenuFile or MenuHelp. Two flags are joined here:
// one opens the level, the other marks the row as a menu entry. This kMenuEntry belongs to
// TMenuItem; the one in MENU_TITLE belongs to TAction. They are two constants for two tables and
// must not be exchanged.
constexpr qint32 kMenu = TMenuItem::kOpensMenu | TMenuItem::kMenuEntry;
// For a menu inside another menu: MenuControlWindows, MenuLayouts and MenuNewFileGroup within
// MenuWindows, and MenuWeb within MenuHelp. Unlike kMenu it does not include the menu entry flag.
// A menu moved from a bar into another menu, or the other way round, therefore needs its flag
// changed along with its place.
constexpr qint32 kSubMenu = TMenuItem::kOpensSubMenu;
// Rows with this flag all use the key "Separator", which has no row in the command table. The key
// repeats within one menu, so keys in the menu table are not unique and a separator is known by
// its place.
constexpr qint32 kSeparator = TMenuItem::kSeparator;
// Ends the level opened last. Such a row has a null key, just like the end of the table, and only
// the flag tells the two apart: {nullptr, kClose} goes on, {nullptr, 0} stops. A loop that stopped
// at the first null key would read no further than MenuFile.
constexpr qint32 kClose = TMenuItem::kCloses;

} // namespace

// The nesting is given by order alone: rows after an opening row belong to it until its kClose.
// MenuBarMain is level 1, MenuWindows level 2 and MenuLayouts level 3; the close after
// ActLayoutNoToolWindow returns to level 2, which makes MenuNewFileGroup a neighbour of
// MenuLayouts and not its child. Eleven rows open a level and eleven close one; with one close too
// few, the rows after it would sit a level too deep. The order of items is set here and not by the
// command table: ActShowMasterSection leads MenuWindows but is the eighth command row.
const TMenuItem::TSeed kWorkspaceMenuSeeds[] = {
    {"MenuBarMain", kBar},
    {"MenuFile", kMenu},
    {"ActNew", 0},
    {"ActOpen", 0},
    {"ActLruDialogWave", 0},
    {"Separator", kSeparator},
    {"ActSave", 0},
    {"ActSaveAsBk", 0},
    {"ActRenameDoc", 0},
    {"ActRevertToSavedDoc", 0},
    {"ActReattachAudioFile", 0},
    {"ActDeleteDoc", 0},
    {"ActImportBk", 0},
    {"ActImportFromAudioCd", 0},
    {"ActExportBk", 0},
    {"Separator", kSeparator},
    {"ActAddToDataCd", 0},
    {"ActDataCd", 0},
    {"Separator", kSeparator},
    {"ActClose", 0},
    {"Separator", kSeparator},
    {"ActEditWaveProperties", 0},
    {"ActEditMetaData", 0},
    {"Separator", kSeparator},
    {"ActEditPreferences", 0},
    {"ActEditWavePreferences", 0},
    {"ActMontagePrefs", 0},
    {"Separator", kSeparator},
    {"ActQuit", 0},
    {nullptr, kClose},
    {"MenuWindows", kMenu},
    {"ActShowMasterSection", 0},
    {"ActShowFileBrowser", 0},
    {"ActShowMarkerControl", 0},
    {"ActShowMetaData", 0},
    {"ActShowSampleAttributes", 0},
    {"ActShowClipList", 0},
    {"ActShowNotes", 0},
    {"ActShowMontageEffects", 0},
    {"ActShowBackgroundTasks", 0},
    {"Separator", kSeparator},
    {"ActAudioLevelMeter", 0},
    {"ActAudioSpectroscope", 0},
    {"ActAudioOscilloscope", 0},
    {"ActToggleFloatingMeters", 0},
    {"Separator", kSeparator},
    {"MenuControlWindows", kSubMenu},
    {"ActControlWindow1", 0},
    {"ActControlWindow2", 0},
    {"ActControlWindow3", 0},
    {"ActControlWindow4", 0},
    {"Separator", kSeparator},
    {"ActRenameControlWindows", 0},
    {nullptr, kClose},
    {"MenuLayouts", kSubMenu},
    {"ActLayoutDefault", 0},
    {"ActLayoutComplete", 0},
    {"ActLayoutSmallLaptop", 0},
    {"ActLayoutMiniLaptop", 0},
    {"ActLayoutNoToolWindow", 0},
    {nullptr, kClose},
    {"MenuNewFileGroup", kSubMenu},
    {"ActNewFileGroupAsActiveFileGroup", 0},
    {"ActNewFileGroupSingleTabGroup", 0},
    {"ActNewFileGroupTwoTabGroupsHorz", 0},
    {"ActNewFileGroupTwoTabGroupsVert", 0},
    {"ActNewFileGroupThreeTabGroupsHorz", 0},
    {"ActNewFileGroupThreeTabGroupsVert", 0},
    {"ActNewFileGroupThreeTabGroupsExt", 0},
    {nullptr, kClose},
    {nullptr, kClose},
    // The presets made commands, filled as it opens.
    {"MenuCommands", kMenu},
    {nullptr, kClose},
    {"MenuHelp", kMenu},
    {"ActUrlSonmiraProductPage", 0},
    {"ActUrlSupport", 0},
    {"ActUrlUpdate", 0},
    {"ActForum", 0},
    {"ActQbxPlugInZone", 0},
    {"Separator", kSeparator},
    {"MenuWeb", kSubMenu},
    {"ActUrlVantorellHome", 0},
    {"ActFacebook", 0},
    {"ActGoogle", 0},
    {"ActTwitter", 0},
    {"ActSoundcloud", 0},
    {"ActInstagram", 0},
    {"ActYouTube", 0},
    {nullptr, kClose},
    {"Separator", kSeparator},
    {"ActCopyrights", 0},
    {nullptr, kClose},
    {nullptr, kClose},
    // Added to the menu bar only with the developer user interface.
    {"MenuBarDeveloper", kBar},
    {"MenuDeveloper", kMenu},
    {"ActInternalPixmaps", 0},
    {"ActExternalPixmaps", 0},
    {"ActEditExternalPixmapsPath", 0},
    {nullptr, kClose},
    {nullptr, kClose},
    {nullptr, 0},
};

// May be called more than once. Each table is looked for before it is appended, so the first call
// makes each of the two lists one entry longer and a second call changes nothing. A command also
// needs no menu row to be added: ActSplitVertically, for example, is in the command table but in
// neither menu bar, and still goes in with the rest of its table.
void AddWorkspaceCommandTables()
{
  // Bound by reference on purpose: a copy would take the new entries and be thrown away at the end
  // of the function, leaving the application's lists as they were.
  TCommandSeedTables& tables = CommandSeedTables();
  // The array turns into the address of its first row, so the search compares addresses and does
  // not look at keys or texts. Another table with the same rows would count as a different one.
  // What is appended is that address too, not the rows; it stays valid because the array lives as
  // long as the program. The number of rows is not passed along, which is why the closing row with
  // the null key must not be dropped. Appending at the end leaves the tables added earlier in
  // their places.
  if (std::find(tables.actions.begin(), tables.actions.end(), kWorkspaceCommandSeeds) == tables.actions.end())
    tables.actions.push_back(kWorkspaceCommandSeeds);
  // Checked apart from the command table, so that the menus are still added when the commands are
  // already in the list. The reader of this table gets just the address as well and has to look at
  // the flags as well as the null key to find its end.
  if (std::find(tables.menus.begin(), tables.menus.end(), kWorkspaceMenuSeeds) == tables.menus.end())
    tables.menus.push_back(kWorkspaceMenuSeeds);
}
