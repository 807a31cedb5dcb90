#include "gui/preferences/PreferencesAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/AudioCorePreferences.h"

namespace {

// "Aes17" of the global preferences and "SaveErrorMarkers" of the audio
// files preferences; the processing depth keeps its neutral answer until the
// device settings exist.
class TAudioCorePreferences : public IAudioCorePreferencesHook
{
public:
  bool IsAes17On() const override { return GeneralPreferences().aes17; }
  bool SavesErrorMarkers() const override { return WaveViewPreferences().saveErrorMarkers; }
};

class TToolPreferences : public IShellToolServices
{
public:
  std::optional<TLongTaskSoundSettings> LongTaskSoundSettings() const override
  {
    const TGeneralPreferences& p = GeneralPreferences();
    return TLongTaskSoundSettings{p.playAlarmAfterLongTask, p.alarmSoundFile.qString(), p.alarmTimeAsSeconds,
                                  p.alarmForBlockingTasksOnly};
  }
};

TAudioCorePreferences s_audioCorePreferences;
TToolPreferences s_toolPreferences;

} // namespace

void InstallPreferencesAnswers()
{
  g_audioCorePreferencesHook.Install(&s_audioCorePreferences);
  g_shellToolServices.Install(&s_toolPreferences);
}

void RemovePreferencesAnswers()
{
  g_shellToolServices.Install(nullptr);
  g_audioCorePreferencesHook.Install(nullptr);
}
