#pragma once

// What the montage view's fade and envelope commands do to the focused
// clip's active envelope: fade shapes and lengths, default fades, copying
// and pasting fades and envelopes, presets, smoothing, locks and resets,
// each change one undo step; pasting a fade to every selected clip is one
// step too. The commands hand their names here (see ClipFadeCommandRunner.h).

#include "model/audio/AudioTypes.h"

#include <QByteArray>

class TClip;
class TEnvelope;
class TMontage;

// The focused clip's active envelope (the first shown one when the active
// one is hidden) runs the command; false for no clip or an unknown command.
bool ExecuteClipFadeCommand(const QByteArray& command, TMontage& montage);
// Runs the command on the clip's envelope of the row; before is the
// envelope as it was. Whether the name is a known command.
bool ExecuteClipEnvelopeCommand(const QByteArray& command, TMontage& montage, TClip& clip, int row,
                                const TEnvelope& before);
// The length a shape command gives a clip without that fade: the part of
// the time selection over the clip's start (end), else the preference
// "fadeInTime" ("fadeOutTime") in milliseconds, told to the user.
frame_t SuggestFadeLength(TMontage& montage, const TClip& clip, bool fadeIn);

// What the save-preset commands ("ActSaveFadeInPreset",
// "ActSaveFadeOutPreset", "ActSaveEnvelopePreset") captured last: the
// focused clip's envelope and the fade length in frames (0 for an
// envelope); no envelope before the first. The serial counts the captures.
struct TSavedClipPreset
{
  const TEnvelope* envelope = nullptr;
  frame_t length = 0;
  int serial = 0;
};
TSavedClipPreset LastSavedClipPreset();
