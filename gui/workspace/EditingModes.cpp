/*
 * Keeps one set of editing modes in memory, loads and saves four of them through the "WavePref"
 * settings group, and copies those four into the editor preferences. Code that changes a mode must
 * call PublishEditingModes afterwards, since the preferences hold their own copy.
 */
#include "gui/workspace/EditingModes.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/montage/MontageGlobalSettings.h"

namespace {

constexpr int kDefaultScrollMode = TEditingModes::kViewFollowsCursor;

// The group holds more keys, which the editor's preferences own; the
// settings file keeps one section per name, so both write into it.
const TAutoSetting kWaveEditingModes("WavePref", ReadWaveEditingModes, WriteWaveEditingModes);

} // namespace

TEditingModes& EditingModes()
{
  static TEditingModes modes;
  return modes;
}

void ReadWaveEditingModes(TTaggedInputStream& stream)
{
  TEditingModes& modes = EditingModes();
  modes.snapToZeroCrossing = stream.GetValue(true, "SnapToZeroCrossing");
  // Without a stored key the mask is 2334, which is 0x800 + 0x100 + 0x10 + 0xC + 0x2, so only
  // kMagnetTime (0x1) is off.
  modes.magnetMask = stream.GetValue(TEditingModes::kDefaultMagnetMask, "Magnet-Mask");
  modes.useWaveUserMagnets = stream.GetValue(modes.useWaveUserMagnets, "UseWaveUserMagnets");
  modes.waveScrollMode = ScrollModeFromStored(stream.GetValue(kDefaultScrollMode, "ScrollOnPlay"));
  // Runs after all four values are read, so the preferences never get a mix of old and new ones.
  PublishEditingModes();
}

void WriteWaveEditingModes(TTaggedOutputStream& stream)
{
  const TEditingModes& modes = EditingModes();
  stream.SetValue(modes.snapToZeroCrossing, "SnapToZeroCrossing");
  stream.SetValue(modes.magnetMask, "Magnet-Mask");
  stream.SetValue(modes.useWaveUserMagnets, "UseWaveUserMagnets");
  stream.SetValue(modes.waveScrollMode, "ScrollOnPlay");
}

void PublishEditingModes()
{
  const TEditingModes& modes = EditingModes();
  TWaveEditorPreferences& preferences = WaveEditorPreferences();
  preferences.scrollOnPlay = modes.waveScrollMode;
  preferences.magnetMask = modes.magnetMask;
  preferences.snapToZeroCrossing = modes.snapToZeroCrossing;
  preferences.useWaveUserMagnets = modes.useWaveUserMagnets;
}

std::function<void()>& StartRenderCallback()
{
  // Test it before calling: an empty std::function throws when called.
  static std::function<void()> callback;
  return callback;
}
