#include "gui/widgets/WidgetAnswers.h"

#include "framework/shell/AppPixmapsHook.h"
#include "gui/widgets/SampleRateMenu.h"
#include "gui/widgets/TAppPixmaps.h"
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

class TAppPixmapsFactory : public IAppPixmapsFactory
{
public:
  std::shared_ptr<TAppPixmaps> CreateAppPixmaps() override { return MakeSharedAppPixmaps(); }
};

} // namespace

void InstallWidgetAnswers()
{
  static TAppPixmapsFactory appPixmaps;
  g_appPixmapsFactory.Install(&appPixmaps);
  static TSampleRateSettings sampleRateSettings;
  g_sampleRateSettingsHook.Install(&sampleRateSettings);
}

void RemoveWidgetAnswers()
{
  g_sampleRateSettingsHook.Install(nullptr);
  g_appPixmapsFactory.Install(nullptr);
}
