/*
 * Holds the editing modes and the render callback as single shared objects, made on first use.
 */
#include "ui/workspace/EditingModes.h"

TEditingModes& EditingModes()
{
  static TEditingModes modes;
  return modes;
}

int ScrollModeFromStored(int stored)
{
  // Only 2 is translated; other numbers pass through unchecked.
  return stored == 2 ? TEditingModes::kAudioScrolls : stored;
}

// Returns a snapshot; later mode changes do not reach it.
TWaveEditorPreferences TEditingModePreferences::GetPreferences() const
{
  const TEditingModes& modes = EditingModes();
  TWaveEditorPreferences preferences;
  preferences.scrollOnPlay = modes.waveScrollMode;
  preferences.magnetMask = modes.magnetMask;
  preferences.snapToZeroCrossing = modes.snapToZeroCrossing;
  preferences.useWaveUserMagnets = modes.useWaveUserMagnets;
  return preferences;
}

// Empty until someone assigns it, and calling an empty std::function throws.
std::function<void()>& StartRenderCallback()
{
  static std::function<void()> callback;
  return callback;
}
