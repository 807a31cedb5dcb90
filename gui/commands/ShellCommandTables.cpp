/*
 * Describes the shell's commands and menus as constant tables and feeds them to the action
 * registry in two steps. First the tables are made known as seeds, either through the
 * RegisterShell functions or by others reading the two lists of tables. Then the
 * Register...Actions functions walk single tables and create the actions in a given registry by
 * key alone, so the texts, icons and shortcuts have to come from the seeds. Tables are plain
 * arrays without a length: each one defined here ends with a null-key row, and a walk stops there.
 */
#include "gui/commands/ShellCommandTables.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/commands/MontageCommandTables.h"
#include "gui/commands/PodcastCommandTables.h"

#include <QtGlobal>

// Columns: key, second key, context, group, sub-group, text, short text, tool
// tip, reserved, what's-this, icon, shortcut, second shortcut, flags.
#define SEED_END                                                                                             \
  {                                                                                                          \
    nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0                 \
  }

namespace {

// CreateActions tests this same bit to decide whether a row becomes an action, so the flags column
// matters beyond how the command looks.
constexpr qint32 kCommand = TAction::kCommand;
// For commands with an on/off state, such as ActLoop. CreateActions doesn't test for this flag by
// name; a toggle is created because of the kCommand bit within its flags.
constexpr qint32 kToggle = TAction::kCheckableCommand;

} // namespace

// Main window commands for playback, its ranges and its anchors. The key identifies a row, not the
// caption: "Start of File" and "Edit Cursor" appear again in the editing mode table under other
// keys. Explanations mostly stand in the what's-this column, leaving the tool tip empty. Three
// rows near the end have no texts at all and exist for their shortcuts. ActStartPlayback uses both
// shortcut columns, because Qt reports the keypad's Enter and the main Return as different keys.
const TAction::TSeed kTransportCommandSeeds[] = {
    {"ActAutoSelectRange", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Auto Select Range"), "", "", "",
     QT_TRANSLATE_NOOP(
         "TAction",
         "When this option is active, ranges are automatically selected according to the editing actions."),
     "", 0, 0, kToggle},
    {"ActAutoSelectAnchor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Auto Select Anchor"), "", "", "",
     QT_TRANSLATE_NOOP(
         "TAction",
         "When this option is active, anchors are automatically selected according to the editing actions."),
     "", 0, 0, kToggle},
    {"ActTranspRangeSel", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Time Selection"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspRangeMarkers", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Region Between Marker Pairs"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspRangeClip", "", kContextMainWindow, kGroupTransport, -1, QT_TRANSLATE_NOOP("TAction", "Clip"),
     "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspRangeXFade", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Crossfade"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspRangeFadeIn", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Fade In"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspRangeFadeOut", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Fade Out"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchCursor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Edit Cursor"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchBof", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Start of File"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchSelStart", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Start of Selected Time Range"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchSelEnd", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "End of Selected Time Range"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchAnyMarker", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Any Marker"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchRegionStart", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Region Start Marker"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchRegionEnd", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Region End Marker"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchClipStart", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Clip Start"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchClipEnd", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Clip End"), "", "", "", "", "", 0, 0, kToggle},
    {"ActTranspAnchEnvPoint", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Selected Envelope Point in Active Clip"), "", "", "", "", "", 0, 0,
     kToggle},
    {"ActMoveCursorBack", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "After Standard Playback"), "",
     QT_TRANSLATE_NOOP("TAction", "On stop, move cursor back"), "",
     QT_TRANSLATE_NOOP(
         "TAction",
         "If this button is activated, the cursor jumps back to the start position when playback stops."),
     "", 0, 0, kToggle},
    {"ActSkipMode", "", kContextMainWindow, kGroupTransport, -1, QT_TRANSLATE_NOOP("TAction", "Skip Range"),
     "", "", "",
     QT_TRANSLATE_NOOP("TAction",
                       "If this button is activated, playback will skip the selected range and any region "
                       "within exclusion markers."),
     "", 0, 0, kToggle},
    {"ActTogglePreRoll", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Perform Pre-Roll"), "", "", "", "", "play_pre_roll", 0, 0, kToggle},
    {"ActTogglePostRoll", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Perform Post-Roll"), "", "", "", "", "stop_post_roll", 0, 0, kToggle},
    {"ActPlayFromAnchor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Play from Anchor"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Play from anchor, taking pre-roll and post-roll times into account."),
     "play_from", 0, 0, kCommand},
    {"ActPlayTillAnchor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Play until Anchor"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Play until anchor, taking post-roll time into account."), "play_till", 0,
     0, kCommand},
    {"ActPlayRange2", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Play Audio Range"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Play a specific audio range"), "play", 0, 0, kCommand},
    {"ActToggleTransportExtension", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Show/Hide Extension"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "The extension gives access to extra controls."), "extend_left", 0, 0,
     kToggle},
    {"ActPrevAnchor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Move to Previous Anchor"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Move edit cursor or playback position to the previous <b>anchor</b>."),
     "fast_rewind", 0, 0, kCommand},
    {"ActNextAnchor", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Move to Next Anchor"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Move edit cursor or playback position to the next <b>anchor</b>."),
     "fast_forward", 0, 0, kCommand},
    {"ActStartLeadSequence", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Start"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Start a new lead sequence."), "", 0, 0, kCommand},
    {"ActResumeLeadSequence", "", kContextMainWindow, kGroupTransport, -1,
     QT_TRANSLATE_NOOP("TAction", "Resume from Last Interruption"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Continue playback where the lead sequence was last interrupted."), "", 0,
     0, kCommand},
    // The playback keys of the main window (the transport bar's tool tips name them).
    {"ActStartPlayback", "", kContextMainWindow, kGroupTransport, -1, "", "", "", "", "", "", Qt::Key_Enter,
     Qt::Key_Return, kCommand},
    {"ActTogglePlayback", "", kContextMainWindow, kGroupTransport, -1, "", "", "", "", "", "", Qt::Key_Space,
     0, kCommand},
    {"ActStopPlayback", "", kContextMainWindow, kGroupTransport, -1, "", "", "", "", "", "", Qt::Key_0, 0,
     kCommand},
    {"ActLoop", "", kContextMainWindow, kGroupTransport, -1, QT_TRANSLATE_NOOP("TAction", "Loop"), "", "", "",
     QT_TRANSLATE_NOOP("TAction", "Toggle playback <b>Loop</b> mode."), "loop", 0, 0, kToggle},
    SEED_END,
};

// Fills all columns but key, text and flags, so a row made with it has no tool tip, icon or
// shortcut. A mode that needs one of these must be written out in full, as in the transport table.
// The macro is undefined right after the table it serves.
#define MODE_SEED(key, text, flags)                                                                          \
  {                                                                                                          \
    key, "", kContextMainWindow, kGroupTransport, -1, text, "", "", "", "", "", 0, 0, flags                  \
  }

// View scrolling, magnets and playback display modes, nearly all toggles; cancelling an insertion,
// locking a parameter and rendering are the plain commands among them. All of them share the
// transport group. The table reaches the registry as seeds through ShellActionSeedTables; the
// functions below that create actions don't walk it.
const TAction::TSeed kEditingModeCommandSeeds[] = {
    MODE_SEED("ActImmobileView", QT_TRANSLATE_NOOP("TAction", "Immobile View"), kToggle),
    MODE_SEED("ActViewFollowsCursor", QT_TRANSLATE_NOOP("TAction", "View Follows Playback Cursor"), kToggle),
    MODE_SEED("ActScrollAudioAlways", QT_TRANSLATE_NOOP("TAction", "Audio Scrolls Under Fixed Cursor"),
              kToggle),
    MODE_SEED("ActMagnetizeStart", QT_TRANSLATE_NOOP("TAction", "Start of File"), kToggle),
    MODE_SEED("ActMagnetizeEnd", QT_TRANSLATE_NOOP("TAction", "End of File"), kToggle),
    MODE_SEED("ActMagnetizeTime", QT_TRANSLATE_NOOP("TAction", "Time Ruler Ticks"), kToggle),
    MODE_SEED("ActMagnetizeMarkers", QT_TRANSLATE_NOOP("TAction", "Markers"), kToggle),
    MODE_SEED("ActMagnetizeSelectionEdges", QT_TRANSLATE_NOOP("TAction", "Selection Edges"), kToggle),
    MODE_SEED("ActMagnetizeCursor", QT_TRANSLATE_NOOP("TAction", "Edit Cursor"), kToggle),
    MODE_SEED("ActSnapToZeroCrossing", QT_TRANSLATE_NOOP("TAction", "Snap to Zero Crossings"), kToggle),
    MODE_SEED("ActSnapToUserMagnets", QT_TRANSLATE_NOOP("TAction", "Snap to Magnets"), kToggle),
    MODE_SEED("ActCancelDefaultInsertAction", QT_TRANSLATE_NOOP("TAction", "Cancel Pending Insertion"),
              kCommand),
    MODE_SEED("ActLockParamAtMouse", QT_TRANSLATE_NOOP("TAction", "Lock Parameter Under Mouse"), kCommand),
    MODE_SEED("ActStartRender", QT_TRANSLATE_NOOP("TAction", "Render"), kCommand),
    MODE_SEED("ActShowPlaybackRange", QT_TRANSLATE_NOOP("TAction", "Show Playback Range"), kToggle),
    MODE_SEED("ActShowPlaybackAnchor", QT_TRANSLATE_NOOP("TAction", "Show Playback Anchor"), kToggle),
    MODE_SEED("ActShowPlaybackRollTimes", QT_TRANSLATE_NOOP("TAction", "Show Pre-Roll and Post-Roll"),
              kToggle),
    SEED_END};

#undef MODE_SEED

// Key and caption don't always use the same word: the key ending in ThreeTabGroupsVert is shown as
// "Three Tab Groups (Stack)" and the one ending in Ext as "(Mix)". Code finds these commands by
// key, so a caption can be changed freely, a key can't.
const TAction::TSeed kNewFileGroupCommandSeeds[] = {
    {"ActNewFileGroupAsActiveFileGroup", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "As Active File Group"), "",
     QT_TRANSLATE_NOOP("TAction", "Create a new file group modeled as the active file group."), "", "", "", 0,
     0, kCommand},
    {"ActNewFileGroupSingleTabGroup", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Single Tab Group"), "", "", "", "", "layout1", 0, 0, kCommand},
    {"ActNewFileGroupTwoTabGroupsHorz", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Two Tab Groups (Horizontal)"), "", "", "", "", "layout2h", 0, 0, kCommand},
    {"ActNewFileGroupTwoTabGroupsVert", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Two Tab Groups (Vertical)"), "", "", "", "", "layout2v", 0, 0, kCommand},
    {"ActNewFileGroupThreeTabGroupsHorz", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Three Tab Groups (Horizontal)"), "", "", "", "", "layout3b", 0, 0,
     kCommand},
    {"ActNewFileGroupThreeTabGroupsVert", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Three Tab Groups (Stack)"), "", "", "", "", "layout3h", 0, 0, kCommand},
    {"ActNewFileGroupThreeTabGroupsExt", "", kContextMainWindow, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Three Tab Groups (Mix)"), "", "", "", "", "layout1v2h", 0, 0, kCommand},
    SEED_END,
};

// The explanations are in the tool tip column here, not in what's-this as in the transport table.
// The last row is no command but the title of a menu: its key joins the menu bar's key and the
// menu's key with a slash, and both parts must match the entries in kShellMenuSeeds. It carries
// kMenuEntry in place of kCommand.
const TAction::TSeed kLevelMeterCommandSeeds[] = {
    {"ActLevelMeterConfig", "", kContextMainWindow, kGroupAudioMeters, -1,
     QT_TRANSLATE_NOOP("TAction", "Settings..."), "",
     QT_TRANSLATE_NOOP("TAction", "Set parameters related to this meter."), "", "", "settings", 0, 0,
     kCommand},
    {"ActLevelMeterRotate", "", kContextMainWindow, kGroupAudioMeters, -1,
     QT_TRANSLATE_NOOP("TAction", "Rotate"), "",
     QT_TRANSLATE_NOOP("TAction", "Change the axis of the meter."), "", "", "rotate", 0, 0, kCommand},
    {"ActLevelMeterReset", "", kContextMainWindow, kGroupAudioMeters, -1,
     QT_TRANSLATE_NOOP("TAction", "Reset"), "", QT_TRANSLATE_NOOP("TAction", "Reset the peak values."), "",
     "", "reset", 0, 0, kCommand},
    {"ActCustomizeLevelMeter", "", kContextMainWindow, kGroupAudioMeters, -1,
     QT_TRANSLATE_NOOP("TAction", "Customize Command Bar..."), "",
     QT_TRANSLATE_NOOP("TAction", "Define what buttons should be visible in the command bar."), "", "",
     "customize", 0, 0, kCommand},
    {"MenuBarLevelMeterWindow/MenuFunctions", "", kContextMainWindow, kGroupAudioMeters, -1,
     QT_TRANSLATE_NOOP("TAction", "Functions"), "", "", "", "", "", 0, 0, TAction::kMenuEntry},
    SEED_END,
};

// The captions of the marker commands are ours; their behaviour is the audio-file editor's, or
// the montage view's for those a montage has too.
const TAction::TSeed kMarkerCommandSeeds[] = {
    {"ActInsertGenericMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Insert Marker"), "", "", "", "", "marker", 0, 0, kCommand},
    {"ActInsertGenericMarkerEx", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Create Markers..."), "", "", "", "", "marker_plus", 0, 0, kCommand},
    {"ActInsertLoopStartMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Insert Loop Start Marker"), "", "", "", "", "", 0, 0, kCommand},
    {"ActInsertLoopEndMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Insert Loop End Marker"), "", "", "", "", "", 0, 0, kCommand},
    {"ActInsertRegionStartMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Insert Region Start Marker"), "", "", "", "", "", 0, 0, kCommand},
    {"ActInsertRegionEndMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Insert Region End Marker"), "", "", "", "", "", 0, 0, kCommand},
    {"ActCreateLoopFromSelection", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Create Loop from Selection"), "", "", "", "", "", 0, 0, kCommand},
    {"ActCreateGenericRegionFromSelection", "", kContextWaveEditor, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Create Region from Selection"), "", "", "", "", "", 0, 0, kCommand},
    {"ActDeleteSelectedMarkers", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Delete Selected Markers"), "", "", "", "", "delete", 0, 0, kCommand},
    {"ActSelectedAllMarkers", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Select All Markers"), "", "", "", "", "", 0, 0, kCommand},
    {"ActSelectMarkersInTimeRange", "", kContextWaveEditor, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Select Markers in Time Selection"), "", "", "", "", "", 0, 0, kCommand},
    {"ActInvertMarkerSelection", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Invert Marker Selection"), "", "", "", "", "", 0, 0, kCommand},
    {"ActDeselectMarkers", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Deselect Markers"), "", "", "", "", "", 0, 0, kCommand},
    {"ActLockMarker", "", kContextWaveElseMontage, 0, -1, QT_TRANSLATE_NOOP("TAction", "Lock Marker"), "", "",
     "", "", "lock", 0, 0, kToggle},
    {"ActMarkerNaming", "", kContextWaveElseMontage, 0, -1, QT_TRANSLATE_NOOP("TAction", "Marker Naming..."),
     "", "", "", "", "", 0, 0, kCommand},
    {"ActFilterGenericMarker", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Show Generic Markers"), "", "", "", "", "", 0, 0, kToggle},
    {"ActFilterLoopMarkers", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Show Loop Markers"), "", "", "", "", "", 0, 0, kToggle},
    {"ActFilterRegionMarkers", "", kContextWaveElseMontage, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Show Region Markers"), "", "", "", "", "", 0, 0, kToggle},
    {"ActCustomizeMarkerMenu", "", kContextWaveEditor, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Customize Command Bar..."), "", "", "", "", "customize", 0, 0, kCommand},
    // The titles of the markers window's menus.
    {"MenuBarWaveMarkers/MenuMarkerFunctions", "", kContextWaveEditor, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Functions"), "", "", "", "", "", 0, 0, TAction::kMenuEntry},
    {"MenuBarWaveMarkers/MenuFilterMarker", "", kContextWaveEditor, 0, -1,
     QT_TRANSLATE_NOOP("TAction", "Filter"), "", "", "", "", "", 0, 0, TAction::kMenuEntry},
    SEED_END,
};

namespace {

constexpr qint32 kBar = TMenuItem::kOpensMenuBar;
// A menu is two things at once: it opens a level of its own and is an entry of the level around
// it. It still needs just one kClose.
constexpr qint32 kMenu = TMenuItem::kOpensMenu | TMenuItem::kMenuEntry;
constexpr qint32 kSeparator = TMenuItem::kSeparator;
// Goes with a null key. Readers of the list must therefore look at the flags as well: {nullptr,
// kClose} ends one level, while {nullptr, 0} ends the whole list.
constexpr qint32 kClose = TMenuItem::kCloses;

} // namespace

// A flat list that stands for nested menus: each kBar or kMenu entry goes one level down and needs
// its own kClose. For the markers window the depth runs 1 at the bar, 2 in Functions, back to 1, 2
// in Filter, 1, and 0 after the second of the two closes in a row. With one close left out, the
// zoom menu that follows would land inside the markers bar. Entries hold keys only; captions such
// as "Filter" come from the action row "MenuBarWaveMarkers/MenuFilterMarker". Separators may
// repeat, as their key identifies nothing.
const TMenuItem::TSeed kShellMenuSeeds[] = {
    {"MenuBarWaveMarkers", kBar},
    {"MenuMarkerFunctions", kMenu},
    {"ActSelectedAllMarkers", 0},
    {"ActSelectMarkersInTimeRange", 0},
    {"ActInvertMarkerSelection", 0},
    {"ActDeselectMarkers", 0},
    {"Separator", kSeparator},
    {"ActDeleteSelectedMarkers", 0},
    {"ActMarkerNaming", 0},
    {"Separator", kSeparator},
    {"ActLockMarker", 0},
    {"Separator", kSeparator},
    {"ActCustomizeMarkerMenu", 0},
    {nullptr, kClose},
    {"MenuFilterMarker", kMenu},
    {"ActFilterGenericMarker", 0},
    {"Separator", kSeparator},
    {"ActFilterRegionMarkers", 0},
    {"ActFilterLoopMarkers", 0},
    {nullptr, kClose},
    {nullptr, kClose},

    {"PoupMenuWaveZoom", kMenu},
    {"ActZoomForOverview", 0},
    {"ActZoom_20MIN", 0},
    {"ActZoom_4MIN", 0},
    {"ActZoom_1MIN", 0},
    {"ActZoom_30SEC", 0},
    {"ActZoom_10SEC", 0},
    {"ActZoom_2SEC", 0},
    {"ActZoom_500MS", 0},
    {"ActZoom_100MS", 0},
    {"ActZoom_20MS", 0},
    {"ActZoom1_1", 0},
    {"ActZoomMicroscope", 0},
    {"ActZoomSelection", 0},
    {"Separator", kSeparator},
    {"ActZoomCustom", 0},
    {"Separator", kSeparator},
    {"ActZoomResetVertical", 0},
    {"ActZoomOptimizeVertical", 0},
    {"ActZoom_6dB", 0},
    {"ActZoom_12dB", 0},
    {"ActZoom_24dB", 0},
    {"ActZoom_48dB", 0},
    {"ActZoom_96dB", 0},
    {nullptr, kClose},

    {"MenuBarLevelMeterWindow", kBar},
    {"MenuFunctions", kMenu},
    {"ActLevelMeterConfig", 0},
    {"ActLevelMeterRotate", 0},
    {"Separator", kSeparator},
    {"ActLevelMeterReset", 0},
    {"Separator", kSeparator},
    {"ActCustomizeLevelMeter", 0},
    {nullptr, kClose},
    {nullptr, kClose},
    {nullptr, 0},
};

// The single list of action tables, used both by RegisterShellActionSeeds and by
// InstallCommandAnswers. A new table has to be added here to be known as seeds. The order counts:
// InstallCommandAnswers puts the tables in front of the others in just this sequence, and
// recognises an earlier installation by finding the same sequence again.
const std::vector<const TAction::TSeed*>& ShellActionSeedTables()
{
  // Holds pointers to the arrays, not copies. Being local and static, it is built on the first
  // call, so it doesn't depend on the order in which the globals of different sources are
  // initialised, and the returned reference stays valid.
  static const std::vector<const TAction::TSeed*> tables{
      kTransportCommandSeeds,   kEditingModeCommandSeeds, kNewFileGroupCommandSeeds,
      kLevelMeterCommandSeeds,  kMarkerCommandSeeds,      kWaveRulerCommandSeeds,
      kWaveProcessCommandSeeds, kWaveFileCommandSeeds,    kWaveNavigationCommandSeeds,
      kWaveEditingCommandSeeds, kMontageCommandSeeds,     kPodcastCommandSeeds};
  return tables;
}

// The counterpart for menus, with the same rules on order and additions. The montage editor
// supplies two of the lists, one for its tool windows and one for its pop-up menus.
const std::vector<const TMenuItem::TSeed*>& ShellMenuSeedTables()
{
  static const std::vector<const TMenuItem::TSeed*> tables{kShellMenuSeeds, kWaveRulerMenuSeeds,
                                                           kMontageWindowMenuSeeds, kMontagePopupMenuSeeds};
  return tables;
}

// Hands the tables to the registry class one by one, in list order. The call is static, so no
// registry object has to exist yet. Unlike InstallCommandAnswers, it doesn't look whether the
// tables were added before.
void RegisterShellActionSeeds()
{
  for (const TAction::TSeed* table : ShellActionSeedTables())
    TActionRegistry::RegisterActionSeeds(table);
}

// Separate from the action tables because menu rows have a type of their own, with only a key and
// flags.
void RegisterShellMenuSeeds()
{
  for (const TMenuItem::TSeed* list : ShellMenuSeedTables())
    TActionRegistry::RegisterMenuSeeds(list);
}

namespace {

// Creates one action for each command row of a table, in table order. Context isn't looked at, so
// every command row is created whichever editor serves it; choosing the right tables is up to the
// callers below.
void CreateActions(TActionRegistry& registry, const TAction::TSeed* table)
{
  // Stops at the first null key. A table without its end row would be read past its end, and a row
  // placed after the end row would never be seen.
  for (const TAction::TSeed* seed = table; seed->key; ++seed) {
    // Passes over rows that only name a menu. "MenuBarLevelMeterWindow/MenuFunctions" is such a
    // row: it lends its text to a menu title and has nothing to run.
    if (!(seed->flags & TAction::kCommand))
      continue;
    // Only the key is passed on, so the registry has to find the row's other columns through the
    // registered seeds.
    registry.CreateAction(seed->key);
  }
}

} // namespace

// Covers the transport table alone; the editing modes share its command group but are not created
// here.
void RegisterTransportActions(TActionRegistry& registry)
{
  CreateActions(registry, kTransportCommandSeeds);
}

// Creates the commands of the audio file editor from six tables, markers first. Many marker rows
// have the context kContextWaveElseMontage and so serve a montage as well. They are created here
// together with the wave-only ones, so code that sets up montage commands in the same registry
// should not expect these keys to be free.
void RegisterWaveEditorActions(TActionRegistry& registry)
{
  CreateActions(registry, kMarkerCommandSeeds);
  CreateActions(registry, kWaveRulerCommandSeeds);
  CreateActions(registry, kWaveProcessCommandSeeds);
  CreateActions(registry, kWaveFileCommandSeeds);
  CreateActions(registry, kWaveNavigationCommandSeeds);
  CreateActions(registry, kWaveEditingCommandSeeds);
}

// The two small main window tables, new file groups and level meter. The meter's menu title row is
// left out by the flag test in CreateActions.
void RegisterExtraActions(TActionRegistry& registry)
{
  CreateActions(registry, kNewFileGroupCommandSeeds);
  CreateActions(registry, kLevelMeterCommandSeeds);
}

// Creates five commands from keys listed on the spot, since none of the tables defined above has a
// row for them. No flags are tested here, so each key named is created. The braces form a list of
// known length, which needs no null entry at its end.
void RegisterPathCopyActions(TActionRegistry& registry)
{
  for (const char* key :
       {"ActOpenDocFolder", "ActCopyPathAndName", "ActCopyPath", "ActCopyName", "ActCopyNameNoExt"})
    registry.CreateAction(key);
}
