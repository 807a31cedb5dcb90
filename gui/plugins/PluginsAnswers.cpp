/*
 * Connects the engine's plug-in hooks to the user interface and takes them off again in reverse
 * order. The hooks receive pointers to objects that live as long as the program.
 */
#include "gui/plugins/PluginsAnswers.h"

#include "engine/plugins/organize/AudioChainErrors.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/appkit/TApplication.h"
#include "gui/plugins/PluginScanDialogs.h"
#include "gui/plugins/TMontagePluginMenus.h"

#include <QCoreApplication>

namespace {

class TWarningAnswer : public IPluginWarningSink
{
public:
  void PostPluginWarning(const QString& text) override { TApplication::PostWarning(text); }
};
TWarningAnswer g_warningAnswer;
TPluginScanDialogs g_pluginScanDialogs;
// The lambda is connected without a receiver object, so this handle is what RemovePluginsAnswers
// needs to break the connection.
QMetaObject::Connection g_organization;

} // namespace

void InstallPluginsAnswers()
{
  g_pluginWarningHook.Install(&g_warningAnswer);
  g_pluginScanHook.Install(&g_pluginScanDialogs);
  InstallPluginOrganizeAnswers();
  g_organization = QObject::connect(&TAppSignals::Instance(), &TAppSignals::SignalUpdatedPluginOrganization,
                                    [] { MontagePluginMenus().MarkDirty(); });
}

void RemovePluginsAnswers()
{
  QObject::disconnect(g_organization);
  RemovePluginOrganizeAnswers();
  g_pluginScanHook.Install(nullptr);
  g_pluginWarningHook.Install(nullptr);
}
