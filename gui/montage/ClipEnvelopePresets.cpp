/*
 * Runs the save command matching the preset's kind, then copies the captured envelope and its
 * length out of the shared preset buffer.
 */
#include "gui/montage/ClipEnvelopePresets.h"

#include "gui/montage/ClipFadeCommands.h"
#include "model/audio/TAudioClipEnvelopeConfig.h"
#include "model/audio/TEnvelope.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageSignaler.h"

bool CaptureClipEnvelopePreset(TAudioClipEnvelopeConfig& preset)
{
  TMontage* montage = TMontageSignaler::Instance().GetActiveMontage();
  if (!montage || !montage->GetFocusedClip(false))
    return false;
  const char* command = nullptr;
  switch (preset.kind) {
  case TAudioClipEnvelopeConfig::kFadeIn:
    command = "ActSaveFadeInPreset";
    break;
  case TAudioClipEnvelopeConfig::kFadeOut:
    command = "ActSaveFadeOutPreset";
    break;
  case TAudioClipEnvelopeConfig::kEnvelope:
    command = "ActSaveEnvelopePreset";
    break;
  default:
    return false;
  }
  // The command also returns true when the clip has no fade, and the buffer then still holds an
  // older capture; only a changed serial proves a new one.
  const int before = LastSavedClipPreset().serial;
  if (!ExecuteClipFadeCommand(command, *montage))
    return false;
  const TSavedClipPreset saved = LastSavedClipPreset();
  if (saved.serial == before || !saved.envelope)
    return false; // nothing captured: the clip has no such fade
  preset.envelope = *saved.envelope;
  // Frames to milliseconds: 22050 frames at 44100 Hz give 500.
  preset.fadeTime = float(double(saved.length) * 1000.0 / double(montage->GetSampleRate()));
  return true;
}
