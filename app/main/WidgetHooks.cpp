/*
 * Answers the shell's image hook with a factory that makes a new TAppPixmaps on each call.
 */
#include "app/main/WidgetHooks.h"

#include "app/AppPixmapsHook.h"
#include "ui/widgets/TAppPixmaps.h"

namespace {

class TAppPixmapsFactory : public IAppPixmapsFactory
{
public:
  std::shared_ptr<TAppPixmaps> CreateAppPixmaps() override { return std::make_shared<TAppPixmaps>(); }
};

} // namespace

void InstallWidgetHooks()
{
  // Static, because the hook receives only its address.
  static TAppPixmapsFactory factory;
  g_appPixmapsFactory.Install(&factory);
}
