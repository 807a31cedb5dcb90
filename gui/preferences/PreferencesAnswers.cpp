#include "gui/preferences/PreferencesAnswers.h"

#include "framework/shell/AppHooks.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/GeneralPreferences.h"

namespace {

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

TToolPreferences s_toolPreferences;

} // namespace

void InstallPreferencesAnswers()
{
  // The documents read the editor's defaults of the global preferences.
  PublishEditorDefaults();
  g_shellToolServices.Install(&s_toolPreferences);
}

void RemovePreferencesAnswers()
{
  g_shellToolServices.Install(nullptr);
}
