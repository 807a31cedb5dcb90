// The audio-file editor's editing commands: clipboard and paste, range
// edits, fades and the change history. They run in the active audio-file
// view's main wave control; undo and redo reach the active view of any kind.
#include "gui/commands/ShellCommandTables.h"

#include <QtGlobal>

// Columns: key, second key, context, group, sub-group, text, short text, tool
// tip, reserved, what's-this, icon, shortcut, second shortcut, flags.
#define WAVE_EDIT(key, text, shortcut)                                                                       \
  {                                                                                                          \
    key, "", kContextWaveEditor, 0, -1, text, "", "", "", "", "", shortcut, 0, TAction::kCommand             \
  }
// The same, with the name of the command's picture.
#define WAVE_EDIT_ICON(key, text, icon, shortcut)                                                            \
  {                                                                                                          \
    key, "", kContextWaveEditor, 0, -1, text, "", "", "", "", icon, shortcut, 0, TAction::kCommand           \
  }
// Differs from WAVE_EDIT in two columns: the context is kContextActiveView instead of the
// audio-file editor, and kActiveViewContext is added to the flags. Keep the two together when
// changing either. The values are matched to the seed's fields by position alone, so a column
// added or moved there has to be changed in all four macros, in the two nudge rows written out by
// hand and in the closing null row. The text argument arrives already wrapped in
// QT_TRANSLATE_NOOP, so that Qt's string extraction finds the literal in the table itself.
#define HISTORY(key, text, shortcut)                                                                         \
  {                                                                                                          \
    key, "", kContextActiveView, 0, -1, text, "", "", "", "", "", shortcut, 0,                               \
        TAction::kCommand | TAction::kActiveViewContext                                                      \
  }

// The same row as HISTORY with the picture's name in the eleventh column, just before the
// shortcut. For example, the ActUndo row expands to the key, an empty second key,
// kContextActiveView, group 0, sub-group -1, the text "Undo", four empty strings, "undo", Ctrl+Z,
// 0 and the two flags. The shortcut argument fills the first of the two shortcut columns and the
// second stays 0, so a further key for the same command needs a row of its own.
#define HISTORY_ICON(key, text, icon, shortcut)                                                              \
  {                                                                                                          \
    key, "", kContextActiveView, 0, -1, text, "", "", "", "", icon, shortcut, 0,                             \
        TAction::kCommand | TAction::kActiveViewContext                                                      \
  }

// Ends with a null key, so new rows must go above that one. Redo has two keys for its two
// shortcuts: ActRedo takes Ctrl+Shift+Z and ActRedo2 Ctrl+Y. QT_TRANSLATE_NOOP only marks a text
// and leaves it in English, so it must be looked up under "TAction" when shown. Equal texts share
// one translation there: "Linear" serves both ActFadeInLinear and ActFadeOutLinear, and only the
// key tells the rows apart. The nudge rows are spelled out because WAVE_EDIT fixes the context to
// the audio-file editor, while they need kContextWaveElseMontage.
const TAction::TSeed kWaveEditingCommandSeeds[] = {
    HISTORY_ICON("ActUndo", QT_TRANSLATE_NOOP("TAction", "Undo"), "undo", int(Qt::CTRL | Qt::Key_Z)),
    HISTORY_ICON("ActUndo2", QT_TRANSLATE_NOOP("TAction", "Undo"), "undo", 0),
    HISTORY_ICON("ActRedo", QT_TRANSLATE_NOOP("TAction", "Redo"), "redo",
                 int(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
    HISTORY_ICON("ActRedo2", QT_TRANSLATE_NOOP("TAction", "Redo"), "redo", int(Qt::CTRL | Qt::Key_Y)),
    WAVE_EDIT("ActPurgeUndo", QT_TRANSLATE_NOOP("TAction", "Clear change history..."), 0),

    WAVE_EDIT_ICON("ActCutWave", QT_TRANSLATE_NOOP("TAction", "Cut"), "cut", int(Qt::CTRL | Qt::Key_X)),
    WAVE_EDIT_ICON("ActCopyWave", QT_TRANSLATE_NOOP("TAction", "Copy"), "copy", int(Qt::CTRL | Qt::Key_C)),
    WAVE_EDIT_ICON("ActPasteWave", QT_TRANSLATE_NOOP("TAction", "Paste"), "paste", int(Qt::CTRL | Qt::Key_V)),
    WAVE_EDIT("ActPasteOverwrite", QT_TRANSLATE_NOOP("TAction", "Overwrite"), 0),
    WAVE_EDIT("ActPasteAppend", QT_TRANSLATE_NOOP("TAction", "Append"), 0),
    WAVE_EDIT("ActPastePrepend", QT_TRANSLATE_NOOP("TAction", "Prepend"), 0),
    WAVE_EDIT("ActPasteMultipleCopies", QT_TRANSLATE_NOOP("TAction", "Multiple Copies..."), 0),
    WAVE_EDIT("ActPasteMix", QT_TRANSLATE_NOOP("TAction", "Mix..."), 0),
    WAVE_EDIT("ActXFade", QT_TRANSLATE_NOOP("TAction", "Paste and Crossfade"), 0),
    WAVE_EDIT("ActXFadeLinear", QT_TRANSLATE_NOOP("TAction", "Linear (Equal Gain)"), 0),
    WAVE_EDIT("ActXFadeSinus", QT_TRANSLATE_NOOP("TAction", "Sinus (Equal Power)"), 0),
    WAVE_EDIT("ActXFadeSquareRoot", QT_TRANSLATE_NOOP("TAction", "Square-Root (Equal Power)"), 0),

    WAVE_EDIT_ICON("ActRemoveWaveRange", QT_TRANSLATE_NOOP("TAction", "Delete"), "delete",
                   int(Qt::Key_Delete)),
    WAVE_EDIT_ICON("ActTrimWave", QT_TRANSLATE_NOOP("TAction", "Crop"), "crop", 0),
    WAVE_EDIT("ActFastMute", QT_TRANSLATE_NOOP("TAction", "Mute Selection"), 0),
    WAVE_EDIT("ActSwapChannels", QT_TRANSLATE_NOOP("TAction", "Swap Stereo Channels"), 0),
    // The audio editor's nudges move its selection; in a montage the
    // montage's nudge target.
    {"ActWaveNudgeLeft", "", kContextWaveElseMontage, 0, -1, QT_TRANSLATE_NOOP("TAction", "Nudge Left"), "",
     "", "", "", "", 0, 0, TAction::kCommand},
    {"ActWaveNudgeRight", "", kContextWaveElseMontage, 0, -1, QT_TRANSLATE_NOOP("TAction", "Nudge Right"), "",
     "", "", "", "", 0, 0, TAction::kCommand},
    WAVE_EDIT("ActInsertWaveAtStart", QT_TRANSLATE_NOOP("TAction", "Insert Audio File at Start..."), 0),
    WAVE_EDIT("ActInsertWaveAtEnd", QT_TRANSLATE_NOOP("TAction", "Insert Audio File at End..."), 0),
    WAVE_EDIT("ActInsertWaveAtCursor",
              QT_TRANSLATE_NOOP("TAction", "Insert Audio File at Cursor Position..."), 0),

    WAVE_EDIT("ActEasyFade", QT_TRANSLATE_NOOP("TAction", "Easy Fade"), 0),
    WAVE_EDIT("ActFadeIn", QT_TRANSLATE_NOOP("TAction", "Fade In"), 0),
    WAVE_EDIT("ActFadeInLinear", QT_TRANSLATE_NOOP("TAction", "Linear"), 0),
    WAVE_EDIT("ActFadeInSinus", QT_TRANSLATE_NOOP("TAction", "Sinus (*)"), 0),
    WAVE_EDIT("ActFadeInSquareRoot", QT_TRANSLATE_NOOP("TAction", "Square-Root (*)"), 0),
    WAVE_EDIT("ActFadeInSinusoid", QT_TRANSLATE_NOOP("TAction", "Sinusoid"), 0),
    WAVE_EDIT("ActFadeInLog", QT_TRANSLATE_NOOP("TAction", "Log"), 0),
    WAVE_EDIT("ActFadeInExp", QT_TRANSLATE_NOOP("TAction", "Exponential"), 0),
    WAVE_EDIT("ActFadeInExpPlus", QT_TRANSLATE_NOOP("TAction", "Exponential+"), 0),
    WAVE_EDIT("ActFadeOut", QT_TRANSLATE_NOOP("TAction", "Fade Out"), 0),
    WAVE_EDIT("ActFadeOutLinear", QT_TRANSLATE_NOOP("TAction", "Linear"), 0),
    WAVE_EDIT("ActFadeOutSinus", QT_TRANSLATE_NOOP("TAction", "Sinus (*)"), 0),
    WAVE_EDIT("ActFadeOutSquareRoot", QT_TRANSLATE_NOOP("TAction", "Square-Root (*)"), 0),
    WAVE_EDIT("ActFadeOutSinusoid", QT_TRANSLATE_NOOP("TAction", "Sinusoid"), 0),
    WAVE_EDIT("ActFadeOutLog", QT_TRANSLATE_NOOP("TAction", "Log"), 0),
    WAVE_EDIT("ActFadeOutExp", QT_TRANSLATE_NOOP("TAction", "Exponential"), 0),
    WAVE_EDIT("ActFadeOutExpPlus", QT_TRANSLATE_NOOP("TAction", "Exponential+"), 0),
    {nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
};

#undef WAVE_EDIT
#undef HISTORY
#undef WAVE_EDIT_ICON
#undef HISTORY_ICON
