#include "gui/remote/RemoteCommandParameters.h"

#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/TRemoteControlManager.h"
#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/TActionRegistry.h"

#include <QHash>

namespace {

const QHash<QString, QByteArray>& CommandsOfParameters()
{
  static const QHash<QString, QByteArray> commands{
      {"TogglePlayback", "ActTogglePlayback"}, {"StartPlayback", "ActStartPlayback"},
      {"StopPlayback", "ActStopPlayback"},     {"LoopPlayback", "ActLoop"},
      {"PlayRange", "ActPlayRange2"},          {"PlayFrom", "ActPlayFromAnchor"},
      {"PlayTo", "ActPlayTillAnchor"},
  };
  return commands;
}

TAction* FindCommand(const QByteArray& key)
{
  for (TActionRegistry* registry : AllActionRegistries())
    if (TAction* action = registry->Find(key))
      return action;
  return nullptr;
}

class TCommandParameters : public IControllableParameterProxy
{
public:
  void AbsoluteChange(TControllableParameter& parameter, double) override
  {
    const QByteArray key = CommandsOfParameters().value(parameter.Name());
    for (TActionRegistry* registry : AllActionRegistries())
      if (registry->Find(key) && registry->TriggerAction(key))
        return;
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    TAction* action = FindCommand(CommandsOfParameters().value(parameter.Name()));
    if (!action || !action->isCheckable())
      return -1;
    return action->isChecked() ? 1.0 : 0.0;
  }
};

TCommandParameters g_commandParameters;

} // namespace

void AttachRemoteCommandParameters(TRemoteControlManager& manager)
{
  for (auto it = CommandsOfParameters().begin(); it != CommandsOfParameters().end(); ++it)
    if (TControllableParameter* parameter = manager.FindParameter({Remote::kGlobalContext, it.key(), 0}))
      parameter->SetOwner(&g_commandParameters);
}

void StartRemoteControlUi()
{
  StartRemoteControlSupport();
  if (TRemoteControlManager* manager = RemoteControlManager()) {
    AttachRemoteCommandParameters(*manager);
    manager->UpdateTransportFeedback();
  }
}
