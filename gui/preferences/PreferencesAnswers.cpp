#include "gui/preferences/PreferencesAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/preferences/GeneralPreferences.h"
#include "model/audio/AudioCorePreferences.h"

namespace {

// "Aes17" is the only audio-core preference these pages edit; the others
// keep their neutral answers until their pages exist.
class TAudioCorePreferences : public IAudioCorePreferencesHook
{
public:
  bool IsAes17On() const override { return GeneralPreferences().aes17; }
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
