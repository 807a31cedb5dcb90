#include "gui/workspace/EditingModes.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/montage/MontageGlobalSettings.h"

namespace {

constexpr int kDefaultScrollMode = TEditingModes::kViewFollowsCursor;

// These groups hold more keys, which their editors' preferences own; the
// settings file keeps one section per name, so both write into it.
const TAutoSetting kWaveEditingModes("WavePref", ReadWaveEditingModes, WriteWaveEditingModes);
const TAutoSetting kMontageEditingModes("MontagePref", ReadMontageEditingModes, WriteMontageEditingModes);

} // namespace

TEditingModes& EditingModes()
{
  static TEditingModes modes;
  return modes;
}

int ScrollModeFromStored(int stored)
{
  return stored == 2 ? TEditingModes::kAudioScrolls : stored;
}

void ReadWaveEditingModes(TTaggedInputStream& stream)
{
  TEditingModes& modes = EditingModes();
  modes.snapToZeroCrossing = stream.GetValue(true, "SnapToZeroCrossing");
  modes.magnetMask = stream.GetValue(TEditingModes::kDefaultMagnetMask, "Magnet-Mask");
  modes.useWaveUserMagnets = stream.GetValue(modes.useWaveUserMagnets, "UseWaveUserMagnets");
  modes.waveScrollMode = ScrollModeFromStored(stream.GetValue(kDefaultScrollMode, "ScrollOnPlay"));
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

void ReadMontageEditingModes(TTaggedInputStream& stream)
{
  EditingModes().montageScrollMode =
      ScrollModeFromStored(stream.GetValue(kDefaultScrollMode, "ScrollOnPlay"));
  PublishEditingModes();
}

void WriteMontageEditingModes(TTaggedOutputStream& stream)
{
  stream.SetValue(EditingModes().montageScrollMode, "ScrollOnPlay");
}

void PublishEditingModes()
{
  const TEditingModes& modes = EditingModes();
  TWaveEditorPreferences& preferences = WaveEditorPreferences();
  preferences.scrollOnPlay = modes.waveScrollMode;
  preferences.magnetMask = modes.magnetMask;
  preferences.snapToZeroCrossing = modes.snapToZeroCrossing;
  preferences.useWaveUserMagnets = modes.useWaveUserMagnets;
  MontageSettings().scrollOnPlay = modes.montageScrollMode;
}

std::function<void()>& StartRenderCallback()
{
  static std::function<void()> callback;
  return callback;
}
