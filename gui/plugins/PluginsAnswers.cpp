#include "gui/plugins/PluginsAnswers.h"

#include "engine/plugins/organize/AudioChainErrors.h"
#include "framework/appkit/TApplication.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/plugins/TMontagePluginMenus.h"

#include <QCoreApplication>

namespace {

class TWarningAnswer : public IPluginWarningSink
{
public:
  void PostPluginWarning(const QString& text) override { TApplication::PostWarning(text); }
};
TWarningAnswer g_warningAnswer;
QMetaObject::Connection g_organization;

} // namespace

void InstallPluginsAnswers()
{
  g_pluginWarningHook.Install(&g_warningAnswer);
  InstallPluginOrganizeAnswers();
  g_organization = QObject::connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedPluginOrganization,
                                    [] { MontagePluginMenus().MarkDirty(); });
}

void RemovePluginsAnswers()
{
  QObject::disconnect(g_organization);
  RemovePluginOrganizeAnswers();
  g_pluginWarningHook.Install(nullptr);
}
