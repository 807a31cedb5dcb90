// The audio-file editor's ruler, tool, processing and file commands and the
// pop-up menus of its two rulers.
#include "gui/commands/ShellCommandTables.h"

#include "gui/appkit/TActionRegistry.h"

#include <QtGlobal>

namespace {

// Names local to this file for the flag words its action rows carry, so that a row reads as either
// a plain command or a checkable one. The unnamed namespace gives them internal linkage, which
// lets another command table define the same short names without a clash at link time.
constexpr qint32 kCommand = TAction::kCommand;
// For commands that hold a checked state, such as the ruler unit Timecode or the Pen tool.
// One-shot commands such as Time Format... take kCommand instead.
constexpr qint32 kToggle = TAction::kCheckableCommand;

} // namespace

// Fills the fourteen positional fields of a TAction::TSeed, so the values must stay in the order
// in which the struct declares them. A row supplies only its key, text, icon name and flags; the
// context is fixed to the wave editor and the remaining fields get the same constants in each row.
// The row for ActWaveToolPlay, for example, becomes its key, "", kContextWaveEditor, 0, -1,
// "Play", four empty strings, "play", 0, 0, kToggle.
#define WAVE_SEED(key, text, icon, flags)                                                                    \
  {                                                                                                          \
    key, "", kContextWaveEditor, 0, -1, text, "", "", "", "", icon, 0, 0, flags                              \
  }
// The ruler commands a montage serves too when no audio file is active.
#define SHARED_RULER_SEED(key, text, flags)                                                                  \
  {                                                                                                          \
    key, "", kContextWaveElseMontage, 0, -1, text, "", "", "", "", "", 0, 0, flags                           \
  }
// The null key is the end mark. Loops over a seed table are given no length and run while
// seed->key is non-null, so without this row they would read past the array, and a row placed
// after it would not be reached. An empty string could not replace the null, since a pointer to ""
// is itself non-null.
#define WAVE_SEED_END                                                                                        \
  {                                                                                                          \
    nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0                 \
  }

// Each ruler has two sets of rows, the second with keys ending in 2. The paired texts are
// identical, so only the key tells the two actions apart. The second time-ruler set has no origin
// commands. In the first set, File Size and the BWF origin are bound to the wave editor alone,
// while the other eight rows use the shared context. QT_TRANSLATE_NOOP leaves the English literal
// in the table and merely marks it for extraction under the context "TAction", so a translation
// has to be looked up at run time with that same context.
const TAction::TSeed kWaveRulerCommandSeeds[] = {
    SHARED_RULER_SEED("ActTimeRulerTimeCode", QT_TRANSLATE_NOOP("TAction", "Timecode"), kToggle),
    SHARED_RULER_SEED("ActTimeRulerClock", QT_TRANSLATE_NOOP("TAction", "Clock"), kToggle),
    SHARED_RULER_SEED("ActTimeRulerSamples", QT_TRANSLATE_NOOP("TAction", "Samples"), kToggle),
    SHARED_RULER_SEED("ActTimeRulerMeter", QT_TRANSLATE_NOOP("TAction", "Bars and Beats"), kToggle),
    WAVE_SEED("ActTimeRulerFileSize", QT_TRANSLATE_NOOP("TAction", "File Size"), "", kToggle),
    SHARED_RULER_SEED("ActTimeRulerFormat", QT_TRANSLATE_NOOP("TAction", "Time Format..."), kCommand),
    SHARED_RULER_SEED("ActTimeRulerSaveDef", QT_TRANSLATE_NOOP("TAction", "Save Current Settings as Default"),
                      kCommand),
    SHARED_RULER_SEED("ActTimeRulerOffset0",
                      QT_TRANSLATE_NOOP("TAction", "Set Ruler's Origin to Start of File"), kCommand),
    WAVE_SEED("ActTimeRulerOffsetBwf", QT_TRANSLATE_NOOP("TAction", "Set Ruler's Origin to BWF Reference"),
              "", kCommand),
    SHARED_RULER_SEED("ActTimeRulerOffsetCursor",
                      QT_TRANSLATE_NOOP("TAction", "Set Ruler's Origin at Cursor"), kCommand),
    WAVE_SEED("ActTimeRulerTimeCode2", QT_TRANSLATE_NOOP("TAction", "Timecode"), "", kToggle),
    WAVE_SEED("ActTimeRulerClock2", QT_TRANSLATE_NOOP("TAction", "Clock"), "", kToggle),
    WAVE_SEED("ActTimeRulerSamples2", QT_TRANSLATE_NOOP("TAction", "Samples"), "", kToggle),
    WAVE_SEED("ActTimeRulerMeter2", QT_TRANSLATE_NOOP("TAction", "Bars and Beats"), "", kToggle),
    WAVE_SEED("ActTimeRulerFileSize2", QT_TRANSLATE_NOOP("TAction", "File Size"), "", kToggle),
    WAVE_SEED("ActTimeRulerFormat2", QT_TRANSLATE_NOOP("TAction", "Time Format..."), "", kCommand),
    WAVE_SEED("ActTimeRulerSaveDef2", QT_TRANSLATE_NOOP("TAction", "Save Current Settings as Default"), "",
              kCommand),
    WAVE_SEED("ActLevelRulerDB", QT_TRANSLATE_NOOP("TAction", "dB"), "", kToggle),
    WAVE_SEED("ActLevelRulerPercent", QT_TRANSLATE_NOOP("TAction", "+- 100 %"), "", kToggle),
    WAVE_SEED("ActLevelRulerNorm", QT_TRANSLATE_NOOP("TAction", "Normalized +1 / -1"), "", kToggle),
    WAVE_SEED("ActLevelRuler16bit", QT_TRANSLATE_NOOP("TAction", "16-bit Range"), "", kToggle),
    WAVE_SEED("ActLevelRuler24bit", QT_TRANSLATE_NOOP("TAction", "24-bit Range"), "", kToggle),
    WAVE_SEED("ActLevelRulerSaveDef", QT_TRANSLATE_NOOP("TAction", "Save Current Settings as Default"), "",
              kCommand),
    WAVE_SEED("ActLevelRulerDB2", QT_TRANSLATE_NOOP("TAction", "dB"), "", kToggle),
    WAVE_SEED("ActLevelRulerPercent2", QT_TRANSLATE_NOOP("TAction", "+- 100 %"), "", kToggle),
    WAVE_SEED("ActLevelRulerNorm2", QT_TRANSLATE_NOOP("TAction", "Normalized +1 / -1"), "", kToggle),
    WAVE_SEED("ActLevelRuler16bit2", QT_TRANSLATE_NOOP("TAction", "16-bit Range"), "", kToggle),
    WAVE_SEED("ActLevelRuler24bit2", QT_TRANSLATE_NOOP("TAction", "24-bit Range"), "", kToggle),
    WAVE_SEED("ActLevelRulerSaveDef2", QT_TRANSLATE_NOOP("TAction", "Save Current Settings as Default"), "",
              kCommand),
    WAVE_SEED("ActWaveToolTimeSelection", QT_TRANSLATE_NOOP("TAction", "Time Selection"), "tool_select",
              kToggle),
    WAVE_SEED("ActWaveToolPlay", QT_TRANSLATE_NOOP("TAction", "Play"), "play", kToggle),
    WAVE_SEED("ActWaveToolZoom", QT_TRANSLATE_NOOP("TAction", "Zoom"), "tool_zoom", kToggle),
    WAVE_SEED("ActWaveToolPen", QT_TRANSLATE_NOOP("TAction", "Pen"), "tool_pen", kToggle),
    WAVE_SEED("ActWaveToolSpectrumSelection", QT_TRANSLATE_NOOP("TAction", "Spectrum Selection"), "",
              kCommand),
    WAVE_SEED_END,
};

// ActPitchQuantize and ActApplySpecificCorrection2 have an empty text, so code that labels a
// command from its row gets nothing to show for these two. Their literals skip QT_TRANSLATE_NOOP
// because there is nothing to extract. ActPlayThoughMasterSection is the one checkable row here.
// Commands are looked up by key, so a new row needs a key of its own and a place before the end
// row.
const TAction::TSeed kWaveProcessCommandSeeds[] = {
    WAVE_SEED("ActInvertPhase", QT_TRANSLATE_NOOP("TAction", "Invert Phase"), "phase", kCommand),
    WAVE_SEED("ActReverseWave", QT_TRANSLATE_NOOP("TAction", "Reverse"), "", kCommand),
    WAVE_SEED("ActEliminateDcOffset", QT_TRANSLATE_NOOP("TAction", "Remove DC Offset..."), "", kCommand),
    WAVE_SEED("ActGain", QT_TRANSLATE_NOOP("TAction", "Gain"), "", kCommand),
    WAVE_SEED("ActNormalizer", QT_TRANSLATE_NOOP("TAction", "Level Normalizer"), "", kCommand),
    WAVE_SEED("ActWaveLevelEnvelope", QT_TRANSLATE_NOOP("TAction", "Envelope"), "", kCommand),
    WAVE_SEED("ActPitchBend", QT_TRANSLATE_NOOP("TAction", "Pitch Bend"), "", kCommand),
    WAVE_SEED("ActTimeStretching", QT_TRANSLATE_NOOP("TAction", "Time Stretching..."), "", kCommand),
    WAVE_SEED("ActPitchCorrection", QT_TRANSLATE_NOOP("TAction", "Pitch Shifting..."), "", kCommand),
    WAVE_SEED("ActWaveformRestorer", QT_TRANSLATE_NOOP("TAction", "Waveform Restorer..."), "", kCommand),
    WAVE_SEED("ActSilence", QT_TRANSLATE_NOOP("TAction", "Silence Generator..."), "", kCommand),
    WAVE_SEED("ActConvertSampleRate", QT_TRANSLATE_NOOP("TAction", "Resample..."), "", kCommand),
    WAVE_SEED("ActPitchQuantize", "", "", kCommand),
    WAVE_SEED("ActCorrectSamples", QT_TRANSLATE_NOOP("TAction", "Correct Samples"), "", kCommand),
    WAVE_SEED("ActApplySpecificCorrection2", "", "", kCommand),
    WAVE_SEED("ActGlobalAnalysis", QT_TRANSLATE_NOOP("TAction", "Global Analysis..."), "", kCommand),
    WAVE_SEED("ActSpectrum3D", QT_TRANSLATE_NOOP("TAction", "3D Frequency Analysis"), "", kCommand),
    WAVE_SEED("ActLoudnessDistribution", QT_TRANSLATE_NOOP("TAction", "Loudness distribution..."), "",
              kCommand),
    WAVE_SEED("ActRebuildPeakDisplay", QT_TRANSLATE_NOOP("TAction", "Rebuild Display"), "", kCommand),
    WAVE_SEED("ActPlayThoughMasterSection", QT_TRANSLATE_NOOP("TAction", "Bypass Master Section"), "",
              kToggle),
    WAVE_SEED("ActXFadeLooper", QT_TRANSLATE_NOOP("TAction", "Loop Tweaker"), "", kCommand),
    WAVE_SEED("ActLoopToneEq", QT_TRANSLATE_NOOP("TAction", "Loop Tone Uniformizer"), "", kCommand),
    WAVE_SEED_END,
};

// All rows are plain commands. The texts are not unique: ActWaveLeftChannelCopy and
// ActSaveLeftChannel differ only by the trailing dots, so code must pick a row by key and not by
// text. These rows are the last use of WAVE_SEED, which is undefined right after them; a further
// table of this kind has to stand above the #undef lines.
const TAction::TSeed kWaveFileCommandSeeds[] = {
    WAVE_SEED("ActWaveLeftChannelCopy", QT_TRANSLATE_NOOP("TAction", "Left Channel"), "", kCommand),
    WAVE_SEED("ActWaveRightChannelCopy", QT_TRANSLATE_NOOP("TAction", "Right Channel"), "", kCommand),
    WAVE_SEED("ActWaveEmptyCopy", QT_TRANSLATE_NOOP("TAction", "Empty (With Same Properties)"), "", kCommand),
    WAVE_SEED("ActWaveCopyAsIs", QT_TRANSLATE_NOOP("TAction", "Duplicate"), "", kCommand),
    WAVE_SEED("ActWaveCopyToStereo", QT_TRANSLATE_NOOP("TAction", "Stereo Version"), "", kCommand),
    WAVE_SEED("ActWaveCopyToMono", QT_TRANSLATE_NOOP("TAction", "Mono Mixdown"), "", kCommand),
    WAVE_SEED("ActWaveCopyToMonoAlt",
              QT_TRANSLATE_NOOP("TAction", "Mono Mixdown (Subtract Right Channel from Left Channel)"), "",
              kCommand),
    WAVE_SEED("ActSaveSelection", QT_TRANSLATE_NOOP("TAction", "Selected Time Range..."), "", kCommand),
    WAVE_SEED("ActSaveLeftChannel", QT_TRANSLATE_NOOP("TAction", "Left Channel..."), "", kCommand),
    WAVE_SEED("ActSaveRightChannel", QT_TRANSLATE_NOOP("TAction", "Right Channel..."), "", kCommand),
    WAVE_SEED("ActCreateAudioMontageFromWave",
              QT_TRANSLATE_NOOP("TAction", "Insert Audio File in New Montage"), "montage", kCommand),
    WAVE_SEED("ActCreatePodcastFromWave", QT_TRANSLATE_NOOP("TAction", "Create Podcast from Active File..."),
              "podcast", kCommand),
    WAVE_SEED("ActUploadToSoundCloud", QT_TRANSLATE_NOOP("TAction", "Upload to SoundCloud"), "", kCommand),
    WAVE_SEED("ActTriggerSequencerEventUpdate", QT_TRANSLATE_NOOP("TAction", "Trigger Hexmor/Palrix Update"),
              "", kCommand),
    WAVE_SEED("ActEditSequencerProjectFromRenderedWave",
              QT_TRANSLATE_NOOP("TAction", "Edit Hexmor/Palrix Project"), "sequencer_edit", kCommand),
    WAVE_SEED_END,
};

#undef WAVE_SEED
#undef WAVE_SEED_END

namespace {

// Opening row of a menu, with both bits set in one word. The rows that follow belong to that menu
// until a row with a null key closes it, so one flat array can hold several menus without counts
// or pointers.
constexpr qint32 kMenu = TMenuItem::kOpensMenu | TMenuItem::kMenuEntry;
// A separator row still needs a non-null key, because a null key would read as the end of the
// menu. The key "Separator" recurs in each menu, so the flag identifies the row and the key does
// not.
constexpr qint32 kSeparator = TMenuItem::kSeparator;
// Has to be non-zero: a closing row has no key, so its flag is all that distinguishes it from the
// end row {nullptr, 0}. A loop that runs while key or flags is set would otherwise stop after the
// first menu.
constexpr qint32 kClose = TMenuItem::kCloses;

} // namespace

// Entries refer to the ruler rows above by key string, so a renamed key must be changed in both
// tables; the compiler does not notice a mismatch. An entry with flags 0 is valid because its key
// is non-null. PopupMenuWaveTimeRuler2, for instance, takes ten rows: the opening row, five units,
// a separator, two commands and the closing row. If that closing row were dropped, the rows of
// PopupMenuWaveLevelRuler would run on as part of the same menu.
const TMenuItem::TSeed kWaveRulerMenuSeeds[] = {
    {"PopupMenuWaveTimeRuler", kMenu},
    {"ActTimeRulerTimeCode", 0},
    {"ActTimeRulerClock", 0},
    {"ActTimeRulerSamples", 0},
    {"ActTimeRulerMeter", 0},
    {"ActTimeRulerFileSize", 0},
    {"Separator", kSeparator},
    {"ActTimeRulerFormat", 0},
    {"ActTimeRulerSaveDef", 0},
    {"Separator", kSeparator},
    {"ActTimeRulerOffset0", 0},
    {"ActTimeRulerOffsetBwf", 0},
    {"ActTimeRulerOffsetCursor", 0},
    {nullptr, kClose},

    {"PopupMenuWaveTimeRuler2", kMenu},
    {"ActTimeRulerTimeCode2", 0},
    {"ActTimeRulerClock2", 0},
    {"ActTimeRulerSamples2", 0},
    {"ActTimeRulerMeter2", 0},
    {"ActTimeRulerFileSize2", 0},
    {"Separator", kSeparator},
    {"ActTimeRulerFormat2", 0},
    {"ActTimeRulerSaveDef2", 0},
    {nullptr, kClose},

    {"PopupMenuWaveLevelRuler", kMenu},
    {"ActLevelRulerDB", 0},
    {"ActLevelRulerPercent", 0},
    {"ActLevelRulerNorm", 0},
    {"ActLevelRuler16bit", 0},
    {"ActLevelRuler24bit", 0},
    {"Separator", kSeparator},
    {"ActLevelRulerSaveDef", 0},
    {nullptr, kClose},

    {"PopupMenuWaveLevelRuler2", kMenu},
    {"ActLevelRulerDB2", 0},
    {"ActLevelRulerPercent2", 0},
    {"ActLevelRulerNorm2", 0},
    {"ActLevelRuler16bit2", 0},
    {"ActLevelRuler24bit2", 0},
    {"Separator", kSeparator},
    {"ActLevelRulerSaveDef2", 0},
    {nullptr, kClose},
    {nullptr, 0},
};
