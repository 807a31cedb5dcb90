// The settings group "AudioStreamingSettings": the current audio connection
// configuration (kept as the last used preset of its kind), the flag
// "MSPlay" and the device list with its cache.
#include "engine/devices/PortMaps.h"
#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/processing/MasterSectionPlaybackStart.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <memory>

namespace {

std::unique_ptr<TAudioStreamingConfig> s_current;

const TAutoSetting s_setting("AudioStreamingSettings", ReadAudioStreamingSettings,
                             WriteAudioStreamingSettings);
// Ended apart from the writing, which runs again whenever a general setting
// is saved during the run.
const TAutoSetting s_objects("AudioStreamingObjects", TAutoSetting::TProc(), EndAudioStreamingSettings);

} // namespace

TAudioStreamingConfig* CurrentAudioStreamingConfig()
{
  return s_current.get();
}

void ReadAudioStreamingSettings(TTaggedInputStream& stream)
{
  s_current = std::make_unique<TAudioStreamingConfig>();
  s_current->LoadLastUsed();
  MasterSectionForPlayback() = stream.GetValue(true, "MSPlay");
  CreateQuiloDeviceList();
  LoadQuiloDeviceCache(*QuiloDeviceList(), QuiloDeviceCacheFile());
}

void WriteAudioStreamingSettings(TTaggedOutputStream& stream)
{
  if (s_current && s_current->m_changedOutsideDialog)
    s_current->SaveAsLastUsed();
  stream.SetValue(MasterSectionForPlayback(), "MSPlay");
}

void EndAudioStreamingSettings()
{
  s_current.reset();
  DestroyQuiloDeviceList();
}
