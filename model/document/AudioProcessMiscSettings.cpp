/*
 * Holds the two mix gains in one static object and registers the functions that read and write it
 * under a single setting name.
 */
#include "model/document/AudioProcessMiscSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

namespace {
// Reader and writer share these key strings; renaming one makes gains stored under the old key
// read back as 1.0.
constexpr const char* kDestinationGainKey = "mixDestGain";
constexpr const char* kClipboardGainKey = "mixClipboardGain";

const TAutoSetting kAudioProcessMisc("AudioProcessMisc", ReadAudioProcessMiscSettings,
                                     WriteAudioProcessMiscSettings);
} // namespace

TAudioProcessMiscSettings& AudioProcessMiscSettings()
{
  // Built on the first call, so code that runs during static initialisation also finds the
  // defaults in place.
  static TAudioProcessMiscSettings settings;
  return settings;
}

void ReadAudioProcessMiscSettings(TTaggedInputStream& stream)
{
  TAudioProcessMiscSettings& settings = AudioProcessMiscSettings();
  settings.mixDestGain = stream.GetValue(1.0f, kDestinationGainKey);
  settings.mixClipboardGain = stream.GetValue(1.0f, kClipboardGainKey);
}

void WriteAudioProcessMiscSettings(TTaggedOutputStream& stream)
{
  const TAudioProcessMiscSettings& settings = AudioProcessMiscSettings();
  stream.SetValue(settings.mixDestGain, kDestinationGainKey);
  stream.SetValue(settings.mixClipboardGain, kClipboardGainKey);
}
