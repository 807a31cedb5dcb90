#include "gui/widgets/WidgetAnswers.h"

#include "framework/shell/AppPixmapsHook.h"
#include "gui/widgets/SampleRateMenu.h"
#include "gui/widgets/TAppPixmaps.h"

namespace {

class TAppPixmapsFactory : public IAppPixmapsFactory
{
public:
  std::shared_ptr<TAppPixmaps> CreateAppPixmaps() override { return std::make_shared<TAppPixmaps>(); }
};

} // namespace

void InstallWidgetAnswers()
{
  static TAppPixmapsFactory appPixmaps;
  g_appPixmapsFactory.Install(&appPixmaps);
  // Format presets offer the sample-rate menu the user keeps.
  PublishSampleRateMenu();
}

void RemoveWidgetAnswers()
{
  g_appPixmapsFactory.Install(nullptr);
}
