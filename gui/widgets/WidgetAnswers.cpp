#include "gui/widgets/WidgetAnswers.h"

#include "gui/widgets/SampleRateMenu.h"
#include "model/file/TAudioFile.h"
#include "model/formats/TAudioFileFormatConfig.h"

namespace {

// The sample-rate menu that format presets follow; "DefSampleRate" is the
// audio files' preference until the preferences are built.
class TSampleRateSettings : public ISampleRateSettingsHook
{
public:
  std::vector<int> SampleRateMenuList() const override
  {
    const QList<int> rates = GetSampleRateMenuList();
    return std::vector<int>(rates.begin(), rates.end());
  }
  int DefSampleRate() const override { return AudioFilePreferences().defaultSampleRate; }
};

} // namespace

void InstallWidgetAnswers()
{
  static TSampleRateSettings sampleRateSettings;
  g_sampleRateSettingsHook.Install(&sampleRateSettings);
}

void RemoveWidgetAnswers()
{
  g_sampleRateSettingsHook.Install(nullptr);
}
