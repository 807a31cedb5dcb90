/*
 * Holds the built-in parameters as constant rows and hands them to a registry. A row gives the
 * context, the name, a count, the group and the title, then the object that carries out a change,
 * the kind of value it needs and its flags. The flags join bits of EParameterFlag with others that
 * have no name there: 0x112 is kEditAtMouse (0x100) and kNoFeedback (0x2) with 0x10. The table
 * functions show the arrays as spans, and both registering functions pass these on in one fixed
 * order, the guarded one just once per process.
 */
#include "engine/remote/RemoteParameterTables.h"

#include "engine/remote/TControllableParameterRegistry.h"

#include <atomic>

namespace {

using K = ETargetKind;
using V = EControlRequirement;

// Titles are translated where they are shown; "$ShiftKey$" and the others
// stand for the names of the modifier keys.
const TControllableParameterSeed kGlobal[] = {
    {"Global", "TogglePlayback", 1, "Transport", "Play/Stop (toggle)", K::kParameter, V::kTrigger, 0x12},
    {"Global", "StartPlayback", 1, "Transport", "Play", K::kParameter, V::kTrigger, 0x14},
    {"Global", "PlayRange", 1, "Transport", "Play range", K::kParameter, V::kTrigger, 0x12},
    {"Global", "PlayFrom", 1, "Transport", "Play from anchor", K::kParameter, V::kTrigger, 0x12},
    {"Global", "PlayTo", 1, "Transport", "Play until anchor", K::kParameter, V::kTrigger, 0x12},
    {"Global", "StopPlayback", 1, "Transport", "Stop", K::kParameter, V::kTrigger, 0x14},
    {"Global", "LoopPlayback", 1, "Transport", "Loop mode", K::kParameter, V::kTrigger, 0x14},
    {"Global", "RecordButton", 1, "Transport", "Record", K::kParameter, V::kTrigger, 0x4},
    {"Global", "GotoPrevAnchor", 1, "Transport", "Previous anchor", K::kDocument, V::kTrigger, 0x12},
    {"Global", "GotoNextAnchor", 1, "Transport", "Next anchor", K::kDocument, V::kTrigger, 0x12},
    {"Global", "MoveCursor", 1, "Transport", "Move cursor", K::kDocument, V::kRelativeValues, 0x12},
    {"Global", "CursorForwards", 1, "Transport", "Move cursor forwards", K::kDocument, V::kOnOffTrigger,
     0x12},
    {"Global", "CursorBackwards", 1, "Transport", "Move cursor backwards", K::kDocument, V::kOnOffTrigger,
     0x12},
    {"Global", "SwitchToWaveWorkspace", 1, "Navigation", "Switch to Audio File workspace", K::kParameter,
     V::kTrigger, 0x4},
    {"Global", "SwitchToMontageWorkspace", 1, "Navigation", "Switch to Audio Montage workspace",
     K::kParameter, V::kTrigger, 0x4},
    {"Global", "SwitchToControlWindow", 1, "Navigation", "Switch to File Tab", K::kParameter, V::kTrigger,
     0x4},
    {"Global", "LastFocusedWorkspace", 1, "Navigation", "Switch to previous workspace", K::kParameter,
     V::kTrigger, 0},
    {"Global", "EditItemAtMouse", 1, "AI editing", "Change active parameter", K::kParameter,
     V::kRelativeValues, 0x112},
    {"Global", "SetDefValueAtMouse", 1, "AI editing", "Set default value", K::kParameter, V::kTrigger, 0x112},
    {"Global", "LockParamAtMouse", 1, "AI editing", "Lock", K::kParameter, V::kTrigger, 0x110},
    {"Global", "MasterSectionBypass", 1, "Master Section", "Bypass all", K::kApplication, V::kTrigger, 0},
    {"Global", "StudioEqMode", 1, "Modes", "Studio EQ", K::kApplication, V::kTrigger, 0x14},
    {"Global", "SimulShift", 1, "Edit modifiers", "$ShiftKey$", K::kParameter, V::kOnOffTrigger, 0x32},
    {"Global", "SimulAlt", 1, "Edit modifiers", "$AltKey$", K::kParameter, V::kOnOffTrigger, 0x32},
    {"Global", "SimulControl", 1, "Edit modifiers", "$CtrlKey$", K::kParameter, V::kOnOffTrigger, 0x32},
    {"Global", "SimulMeta", 1, "Edit modifiers", "$WinKey$", K::kParameter, V::kOnOffTrigger, 0x32},
    {"Global", "Modifier", 6, "Universal Modifiers", "Modifier", K::kApplication, V::kOnOffTrigger, 0x31},
    {"Global", "Option1", 8, "Option Group #1", "Option", K::kDevice, V::kTrigger, 0x51},
    {"Global", "Option2", 8, "Option Group #2", "Option", K::kDevice, V::kTrigger, 0x91},
    {"Global", "MasterSectionFader", 2, "Master Section", "Fader", K::kParameter, V::kAbsoluteWithMidpoint,
     0x1},
    {},
};

// The three view rows send steps to the workspace object, which is null until
// SetRemoteControlWorkspace provides one. The four navigation rows are of kind kParameter and
// depend on an owner: without one, TControllableParameter drops the change and answers -1.
const TControllableParameterSeed kWaveOrMontage[] = {
    {"Wave|AudioMontage", "ScrollTime", 1, "View", "Scroll on timeline", K::kWorkspace, V::kRelativeValues,
     0x2},
    {"Wave|AudioMontage", "ZoomTimeLine", 1, "View", "Zoom timeline", K::kWorkspace, V::kRelativeValues, 0x2},
    {"Wave|AudioMontage", "ZoomLevel", 1, "View", "Zoom audio level", K::kWorkspace, V::kRelativeValues, 0x2},
    {"Wave|AudioMontage", "MoveCursorToPrevMarker", 1, "Navigation", "Go to previous marker", K::kParameter,
     V::kTrigger, 0},
    {"Wave|AudioMontage", "MoveCursorToNextMarker", 1, "Navigation", "Go to next marker", K::kParameter,
     V::kTrigger, 0},
    {"Wave|AudioMontage", "MoveCursorToPrevRegionEdge", 1, "Navigation", "Go to previous region edge",
     K::kParameter, V::kTrigger, 0},
    {"Wave|AudioMontage", "MoveCursorToNextRegionEdge", 1, "Navigation", "Go to next region edge",
     K::kParameter, V::kTrigger, 0},
    {},
};

// These rows all go to the workspace object as relative steps and carry kNoFeedback. The names
// that end in 2 address the overview, so "ScrollVert" and "ScrollVert2" are two separate
// parameters.
const TControllableParameterSeed kWave[] = {
    {"Wave", "ZoomTimeLine2", 1, "View", "Zoom timeline (overview)", K::kWorkspace, V::kRelativeValues, 0x2},
    {"Wave", "ZoomLevel2", 1, "View", "Zoom audio level (overview)", K::kWorkspace, V::kRelativeValues, 0x2},
    {"Wave", "ScrollTime2", 1, "View", "Scroll on timeline (overview)", K::kWorkspace, V::kRelativeValues,
     0x2},
    {"Wave", "ScrollVert", 1, "View", "Scroll vertically", K::kWorkspace, V::kRelativeValues, 0x2},
    {"Wave", "ScrollVert2", 1, "View", "Scroll vertically (overview)", K::kWorkspace, V::kRelativeValues,
     0x2},
    {},
};

// For the kDocument rows the name is more than a label: TActiveDocumentProxy passes it to the
// active document, which gets nothing else to tell the command by. Spellings such as
// "NudgetDefValue" must therefore stay as they are unless the document's side changes too.
// "TrackGain" has a count of 2 and takes an absolute value with a midpoint, while "TrackGainBoth"
// is a single parameter that takes steps.
const TControllableParameterSeed kMontage[] = {
    {"AudioMontage", "Nudge", 1, "Nudge", "Nudge target", K::kParameter, V::kRelativeValues, 0x2},
    {"AudioMontage", "NudgetDefValue", 1, "Nudge", "Set default value for target", K::kDocument, V::kTrigger,
     0x2},
    {"AudioMontage", "MonEditFadeIn", 1, "Nudge", "Set target: fade-in time", K::kDocument, V::kTrigger, 0},
    {"AudioMontage", "MonEditFadeOut", 1, "Nudge", "Set target: fade-out time", K::kDocument, V::kTrigger, 0},
    {"AudioMontage", "MonEditVol", 1, "Nudge", "Set target: envelope level", K::kDocument, V::kTrigger, 0},
    {"AudioMontage", "ScrollTracks", 1, "View", "Scroll tracks", K::kWorkspace, V::kRelativeValues, 0x2},
    {"AudioMontage", "SelectPrevTrack", 1, "Active track", "Select previous", K::kWorkspace, V::kTrigger,
     0x2},
    {"AudioMontage", "SelectNextTrack", 1, "Active track", "Select next", K::kWorkspace, V::kTrigger, 0x2},
    {"AudioMontage", "MonMuteTrack", 1, "Active track", "Mute", K::kDocument, V::kTrigger, 0},
    {"AudioMontage", "MonSoloTrack", 1, "Active track", "Solo", K::kDocument, V::kTrigger, 0},
    {"AudioMontage", "TrackGainBoth", 1, "Active track", "Track output level (both channels)", K::kDocument,
     V::kRelativeValues, 0},
    {"AudioMontage", "TrackGain", 2, "Active track", "Track output level", K::kDocument,
     V::kAbsoluteWithMidpoint, 0x1},
    {"AudioMontage", "MoveCursorToPrevClip", 1, "Navigation", "Go to previous clip", K::kParameter,
     V::kTrigger, 0},
    {"AudioMontage", "MoveCursorToNextClip", 1, "Navigation", "Go to next clip", K::kParameter, V::kTrigger,
     0},
    {},
};

// The four band switches, then the gains, frequencies and Qs of the bands.
const TControllableParameterSeed kStudioEq[] = {
    {"StudioEqContext", "EQ1_ON", 1, "EQ 1", "On/Off", K::kParameter, V::kTrigger, 0},
    {"StudioEqContext", "EQ2_ON", 1, "EQ 2", "On/Off", K::kParameter, V::kTrigger, 0},
    {"StudioEqContext", "EQ3_ON", 1, "EQ 3", "On/Off", K::kParameter, V::kTrigger, 0},
    {"StudioEqContext", "EQ4_ON", 1, "EQ 4", "On/Off", K::kParameter, V::kTrigger, 0},
    {"StudioEqContext", "EQ1_G", 1, "EQ 1", "Gain", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ2_G", 1, "EQ 2", "Gain", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ3_G", 1, "EQ 3", "Gain", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ4_G", 1, "EQ 4", "Gain", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ1_F", 1, "EQ 1", "Frequency", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ2_F", 1, "EQ 2", "Frequency", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ3_F", 1, "EQ 3", "Frequency", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ4_F", 1, "EQ 4", "Frequency", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ1_Q", 1, "EQ 1", "Q", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ2_Q", 1, "EQ 2", "Q", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ3_Q", 1, "EQ 3", "Q", K::kParameter, V::kRelativeValues, 0x2},
    {"StudioEqContext", "EQ4_Q", 1, "EQ 4", "Q", K::kParameter, V::kRelativeValues, 0x2},
    {},
};

// Belongs to the process and not to a registry; nothing here sets it back to false.
std::atomic<bool> g_tablesRegistered{false};

} // namespace

namespace RemoteParameterTables {

// The counts of this table must agree with the condition bits in RemoteControlTypes.h: 6 for
// "Modifier" fills bits 4 to 9, and 8 for each of "Option1" and "Option2" fills bits 10 to 17 and
// 18 to 25, which makes 26 with the four keys. The flags 0x51 and 0x91 tell the option groups
// apart by kOptionGroup1 (0x40) and kOptionGroup2 (0x80).
std::span<const TControllableParameterSeed> GlobalTable()
{
  // The span covers the whole array, so its size includes the empty row at the end. Code that
  // walks a table by size meets that row too; the same holds for the other four.
  return kGlobal;
}
std::span<const TControllableParameterSeed> WaveOrMontageTable()
{
  return kWaveOrMontage;
}
std::span<const TControllableParameterSeed> WaveTable()
{
  return kWave;
}
std::span<const TControllableParameterSeed> MontageTable()
{
  return kMontage;
}
// The four switches carry no flags, the twelve other rows kNoFeedback. This fits
// TQbxRemoteControl, where an edit asks for feedback just when it concerns one of the four
// switches.
std::span<const TControllableParameterSeed> StudioEqTable()
{
  return kStudioEq;
}

} // namespace RemoteParameterTables

void RegisterRemoteParameterTables(TControllableParameterRegistry& registry)
{
  // The exchange returns the old value, so the first call alone sees false and registers. The flag
  // is set before the tables go in: a call made during the registration returns at once. A later
  // call with another registry leaves that registry empty of these rows.
  if (!g_tablesRegistered.exchange(true))
    RegisterBuiltInParameters(registry);
}

// Neither reads nor sets the flag, so a call here does not keep RegisterRemoteParameterTables from
// registering later. Calling it twice on one registry passes the same rows twice.
void RegisterBuiltInParameters(TControllableParameterRegistry& registry)
{
  using namespace RemoteParameterTables;
  // The braces need one common type, so a further table function has to return the same kind of
  // span. Copying a span copies no rows.
  for (auto table : {GlobalTable(), WaveOrMontageTable(), WaveTable(), MontageTable(), StudioEqTable()})
    registry.RegisterControllableParameters(table);
}
