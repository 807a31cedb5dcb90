// The commands of the audio-file editor that move the view, the edit
// cursor and the selection: view history, zoom, scrolling, cursor moves and
// the selection commands. Those the montage view serves too go to whichever
// kind of view is active; the others to the audio-file view alone.
#include "gui/commands/ShellCommandTables.h"

#include "gui/appkit/TActionRegistry.h"

#include <QtGlobal>

// Unlike the macros of the editing table, this one takes the context as an argument, since shared
// and audio-file-only rows are mixed here, and it wraps the text in QT_TRANSLATE_NOOP itself, so
// rows pass a bare string literal. Both shortcut columns are fixed at 0. A command that needs a
// default key has to use KEYED_SEED, which also sets kViewKeys. An empty icon argument means the
// row names no picture. As an example, the ActSnapCursor row becomes its key, an empty second key,
// kContextWaveEditor, 0, -1, its text, five empty strings, two zeros and kCommand.
#define SEED(key, text, context, icon)                                                                       \
  {                                                                                                          \
    key, "", context, 0, -1, QT_TRANSLATE_NOOP("TAction", text), "", "", "", "", icon, 0, 0,                 \
        TAction::kCommand                                                                                    \
  }

// The same, bound to a key that the waveform answers while it has the focus.
#define KEYED_SEED(key, text, context, icon, shortcut)                                                       \
  {                                                                                                          \
    key, "", context, 0, -1, QT_TRANSLATE_NOOP("TAction", text), "", "", "", "", icon, int(shortcut), 0,     \
        TAction::kCommand | TAction::kViewKeys                                                               \
  }

// The null key in the last row ends the table. The context decides a row's reach:
// kContextWaveElseMontage for zoom, scrolling and plain cursor moves, kContextWaveEditor for
// selection commands and a few others such as ActZoomOptimizeVertical. Keys ending in 2 or 3
// repeat a command's text, some to carry another shortcut: ActZoomInAudio has Up, ActZoomInAudio2
// has Plus. Modifiers follow a pattern: Left moves one point, Ctrl+Left a big step, Shift+Left
// extends the selection by a point and Ctrl+Shift+Left by several samples. No key combination
// occurs twice here, which new rows should preserve.
const TAction::TSeed kWaveNavigationCommandSeeds[] = {
    SEED("ActNavigateBackwards", "Navigate Backwards", kContextWaveElseMontage, ""),
    SEED("ActNavigateBackwards2", "Navigate Backwards", kContextWaveElseMontage, ""),
    SEED("ActNavigateBackwards3", "Navigate Backwards", kContextWaveElseMontage, ""),
    SEED("ActNavigateForwards", "Navigate Forwards", kContextWaveElseMontage, ""),
    SEED("ActNavigateForwards2", "Navigate Forwards", kContextWaveElseMontage, ""),
    SEED("ActNavigateForwards3", "Navigate Forwards", kContextWaveElseMontage, ""),
    KEYED_SEED("ActZoomInAudio", "Zoom in Audio", kContextWaveElseMontage, "zoom_in", Qt::Key_Up),
    KEYED_SEED("ActZoomInAudio2", "Zoom in Audio", kContextWaveElseMontage, "zoom_in", Qt::Key_Plus),
    KEYED_SEED("ActZoomOutAudio", "Zoom out Audio", kContextWaveElseMontage, "zoom_out", Qt::Key_Down),
    KEYED_SEED("ActZoomOutAudio2", "Zoom out Audio", kContextWaveElseMontage, "zoom_out", Qt::Key_Minus),
    KEYED_SEED("ActZoomInAudio10", "Zoom in Audio (10 x)", kContextWaveElseMontage, "zoom_in",
               Qt::SHIFT | Qt::Key_Up),
    KEYED_SEED("ActZoomOutAudio10", "Zoom out Audio (10 x)", kContextWaveElseMontage, "zoom_out",
               Qt::SHIFT | Qt::Key_Down),
    SEED("ActZoomForOverview", "View All", kContextWaveElseMontage, ""),
    SEED("ActZoom1_1", "Zoom in 1:1", kContextWaveElseMontage, ""),
    SEED("ActZoomMicroscope", "Microscope", kContextWaveElseMontage, ""),
    SEED("ActZoomSelection", "Zoom Selection", kContextWaveElseMontage, ""),
    SEED("ActZoomCustom", "Edit Zoom Factor...", kContextWaveElseMontage, ""),
    SEED("ActZoom_20MS", "Show 20 ms", kContextWaveElseMontage, ""),
    SEED("ActZoom_100MS", "Show 100 ms", kContextWaveElseMontage, ""),
    SEED("ActZoom_500MS", "Show 500 ms", kContextWaveElseMontage, ""),
    SEED("ActZoom_2SEC", "Show 2 Seconds", kContextWaveElseMontage, ""),
    SEED("ActZoom_10SEC", "Show 10 Seconds", kContextWaveElseMontage, ""),
    SEED("ActZoom_30SEC", "Show 30 Seconds", kContextWaveElseMontage, ""),
    SEED("ActZoom_1MIN", "Show 1 Minute", kContextWaveElseMontage, ""),
    SEED("ActZoom_4MIN", "Show 4 Minutes", kContextWaveElseMontage, ""),
    SEED("ActZoom_20MIN", "Show 20 Minutes", kContextWaveElseMontage, ""),
    SEED("ActZoomResetVertical", "Reset Zoom to 0 dB", kContextWaveElseMontage, ""),
    KEYED_SEED("ActZoomInVertical", "Zoom in Vertically", kContextWaveElseMontage, "zoom_in",
               Qt::CTRL | Qt::Key_Up),
    KEYED_SEED("ActZoomOutVertical", "Zoom out Vertically", kContextWaveElseMontage, "zoom_out",
               Qt::CTRL | Qt::Key_Down),
    SEED("ActZoom_6dB", "Zoom to -6 dB", kContextWaveElseMontage, ""),
    SEED("ActZoom_12dB", "Zoom to -12 dB", kContextWaveElseMontage, ""),
    SEED("ActZoom_24dB", "Zoom to -24 dB", kContextWaveElseMontage, ""),
    SEED("ActZoom_48dB", "Zoom to -48 dB", kContextWaveElseMontage, ""),
    SEED("ActZoom_96dB", "Zoom to -96 dB", kContextWaveElseMontage, ""),
    SEED("ActScrollToStart", "Start", kContextWaveElseMontage, ""),
    SEED("ActScrollToEnd", "End", kContextWaveElseMontage, ""),
    SEED("ActScrollToSelectionStart", "Start of Selection", kContextWaveElseMontage, ""),
    SEED("ActScrollToSelectionEnd", "End of Selection", kContextWaveElseMontage, ""),
    SEED("ActScrollToCursor", "Cursor", kContextWaveElseMontage, ""),
    KEYED_SEED("ActMoveCursorToStart", "Move Cursor to Start of File", kContextWaveElseMontage, "back",
               Qt::Key_Home),
    KEYED_SEED("ActMoveCursorToEnd", "Move Cursor to End of File", kContextWaveElseMontage, "next",
               Qt::Key_End),
    SEED("ActMoveCursorToStartSel", "Start of Selection", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorToEndSel", "End of Selection", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorToPrevMarker", "Previous Marker", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorToNextMarker", "Next Marker", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorToPrevRegionEdge", "Previous Region Edge", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorToNextRegionEdge", "Next Region Edge", kContextWaveElseMontage, ""),
    SEED("ActMoveCursorCustom", "Edit Cursor Position...", kContextWaveElseMontage, ""),
    SEED("ActZoomOptimizeVertical", "Optimize Vertical Zoom", kContextWaveEditor, ""),
    KEYED_SEED("ActMoveCursorLeftOnePoint", "Move Cursor One Point to the Left", kContextWaveElseMontage, "",
               Qt::Key_Left),
    KEYED_SEED("ActMoveCursorRightOnePoint", "Move Cursor One Point to the Right", kContextWaveElseMontage,
               "", Qt::Key_Right),
    KEYED_SEED("ActMoveCursorLeftBigStep", "Move Cursor to the Left", kContextWaveElseMontage, "",
               Qt::CTRL | Qt::Key_Left),
    KEYED_SEED("ActMoveCursorLeftBigStep2", "Move Cursor to the Left", kContextWaveElseMontage, "",
               Qt::Key_PageUp),
    KEYED_SEED("ActMoveCursorRightBigStep", "Move Cursor to the Right", kContextWaveElseMontage, "",
               Qt::CTRL | Qt::Key_Right),
    KEYED_SEED("ActMoveCursorRightBigStep2", "Move Cursor to the Right", kContextWaveElseMontage, "",
               Qt::Key_PageDown),
    KEYED_SEED("ActMoveCursorLeftOnePointSel", "Select One More Point on the Left", kContextWaveEditor, "",
               Qt::SHIFT | Qt::Key_Left),
    KEYED_SEED("ActMoveCursorRightOnePointSel", "Select One More Point on the Right", kContextWaveEditor, "",
               Qt::SHIFT | Qt::Key_Right),
    KEYED_SEED("ActMoveCursorLeftBigStepSel", "Select Several Samples on the Left", kContextWaveEditor, "",
               Qt::CTRL | Qt::SHIFT | Qt::Key_Left),
    KEYED_SEED("ActMoveCursorRightBigStepSel", "Select Several Samples on the Right", kContextWaveEditor, "",
               Qt::CTRL | Qt::SHIFT | Qt::Key_Right),
    SEED("ActSnapCursor", "Snap to Zero-Crossing", kContextWaveEditor, ""),
    SEED("ActToggleCursorChannel", "Toggle cursor's channel", kContextWaveEditor, ""),
    SEED("ActSelectAllWave", "All", kContextWaveEditor, ""),
    SEED("ActToggleWaveSelection", "Toggle", kContextWaveEditor, ""),
    KEYED_SEED("ActSelectWaveFromCursorTillStart", "From Start of File Until Cursor", kContextWaveEditor, "",
               Qt::SHIFT | Qt::Key_Home),
    KEYED_SEED("ActSelectWaveFromCursorTillEnd", "From Cursor to End of File", kContextWaveEditor, "",
               Qt::SHIFT | Qt::Key_End),
    SEED("ActSelectWaveFromCursorTillPrevEdge", "From Cursor to Previous Marker", kContextWaveEditor, ""),
    SEED("ActSelectWaveFromCursorTillNextEdge", "From Cursor to Next Marker", kContextWaveEditor, ""),
    SEED("ActSelectWaveExtendTillStart", "Extend to Start of File", kContextWaveEditor, ""),
    SEED("ActSelectWaveExtendTillEnd", "Extend to End of File", kContextWaveEditor, ""),
    SEED("ActSelectWaveExtendTillPrevEdge", "Extend to Previous Marker", kContextWaveEditor, ""),
    SEED("ActSelectWaveExtendTillNextEdge", "Extend to Next Marker", kContextWaveEditor, ""),
    SEED("ActSelectWaveExtendTillCursor", "Extend to Cursor", kContextWaveEditor, ""),
    SEED("ActDoubleWaveSelection", "Double Selection Length", kContextWaveEditor, ""),
    SEED("ActHalveWaveSelection", "Halve Selection Length", kContextWaveEditor, ""),
    SEED("ActSelectAllWaveChannels", "Extend to All Channels", kContextWaveEditor, ""),
    SEED("ActSelectLeftChannelOnly", "Left Channel Only", kContextWaveEditor, ""),
    SEED("ActSelectRightChannelOnly", "Right Channel Only", kContextWaveEditor, ""),
    SEED("ActSelectWaveLoopRegion", "Loop Region", kContextWaveEditor, ""),
    SEED("ActSelectWaveMuteRegion", "Exclusion Region", kContextWaveEditor, ""),
    SEED("ActSelectWaveGenericRegion", "Generic Region", kContextWaveEditor, ""),
    SEED("ActSelectionStartAtPlayback", "From Playback Position to End of File", kContextWaveEditor, ""),
    SEED("ActSelectionEndAtPlayback", "From Playback Position to Start of File", kContextWaveEditor, ""),
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

#undef SEED
#undef KEYED_SEED
