#include "gui/remote/RemoteCommandParameters.h"

#include "engine/remote/RemoteControlAnswers.h"
#include "engine/remote/TRemoteControlManager.h"
#include "gui/appkit/ActionRegistries.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TAppMainWindow.h"
#include "gui/remote/RemoteAtMouseParameters.h"
#include "model/audio/CurrentAudioObject.h"
#include "model/montage/MontageRemote.h"
#include "model/montage/TMontage.h"

namespace {

QByteArray CommandOf(const TControllableParameter& parameter)
{
  return "Act" + parameter.Name().toLatin1();
}

// The command whose checked state is the parameter's value: its own, or,
// for the loop's toggle, the loop's switch.
QByteArray StateCommandOf(const TControllableParameter& parameter)
{
  return parameter.Name() == QLatin1String("LoopPlayback") ? QByteArray("ActLoop") : CommandOf(parameter);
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
    const QByteArray key = CommandOf(parameter);
    for (TActionRegistry* registry : AllActionRegistries())
      if (registry->Find(key) && registry->TriggerAction(key))
        return;
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    TAction* action = FindCommand(StateCommandOf(parameter));
    if (!action || !action->isCheckable())
      return -1;
    return action->isChecked() ? 1.0 : 0.0;
  }
};

TCommandParameters g_commandParameters;

// The views' parameters (scrolling, zooming, the focused track) go to the
// main window, which hands them to the active view: a step moves by the
// modifier's size (fine, normal, coarse), a press triggers.
class TWorkspaceParameters : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter& parameter, EChangeModifier modifier, double step) override
  {
    if (TAppMainWindow* window = TAppMainWindow::Find())
      window->ControllerMove(parameter.Name().toLatin1(), int(modifier), step);
  }
  void AbsoluteChange(TControllableParameter& parameter, double) override
  {
    if (TAppMainWindow* window = TAppMainWindow::Find())
      window->ControllerTrigger(parameter.Name().toLatin1());
  }
  double CurrentValue(const TControllableParameter& parameter) const override
  {
    TAppMainWindow* window = TAppMainWindow::Find();
    return window ? window->ControllerValue(parameter.Name().toLatin1()) : -1;
  }
};

TWorkspaceParameters g_workspaceParameters;

// The montage's nudge: a step of the knob moves the current montage's
// nudge target, by the modifier's size.
class TNudgeParameter : public IControllableParameterProxy
{
public:
  void StepChange(TControllableParameter&, EChangeModifier modifier, double step) override
  {
    TAudioObject* document = GetCurrentAudioObject();
    if (TMontage* montage = document ? document->AsMontage() : nullptr)
      NudgeCurrentTarget(*montage, int(modifier), step);
  }
};

TNudgeParameter g_nudge;

} // namespace

void AttachRemoteCommandParameters(TRemoteControlManager& manager)
{
  manager.SetParametersAtMouse(MakeParametersAtMouse(manager));
  for (const auto& parameter : manager.Parameters()) {
    const bool atMouse = parameter->Key() == QLatin1String("GlobalEditItemAtMouse") ||
                         parameter->Key() == QLatin1String("GlobalSetDefValueAtMouse") ||
                         parameter->Key() == QLatin1String("GlobalLockParamAtMouse");
    // The object at the mouse is new: its parameters take it again.
    if (atMouse)
      parameter->SetOwner(manager.ParametersAtMouse());
    if (parameter->TargetKind() != ETargetKind::kParameter || parameter->Owner())
      continue;
    if (parameter->Key() == QLatin1String("AudioMontageNudge"))
      parameter->SetOwner(&g_nudge);
    else
      parameter->SetOwner(&g_commandParameters);
  }
  SetRemoteControlWorkspace(&g_workspaceParameters);
}

void StartRemoteControlUi()
{
  StartRemoteControlSupport();
  if (TRemoteControlManager* manager = RemoteControlManager()) {
    AttachRemoteCommandParameters(*manager);
    manager->UpdateTransportFeedback();
  }
}
