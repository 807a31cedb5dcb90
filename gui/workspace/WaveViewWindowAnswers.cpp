#include "gui/workspace/WaveViewWindowAnswers.h"

#include "framework/appkit/TActionRegistry.h"
#include "framework/appkit/TDockSpace.h"
#include "framework/appkit/TFileTabGroup.h"
#include "framework/shell/TSonmiraApplication.h"
#include "gui/workspace/FocusedViews.h"
#include "gui/workspace/TEditArea.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceBackstage.h"
#include "model/document/TWave.h"

TActionRegistry* TWaveViewWindowAnswers::GetActionRegistry() const
{
  return g_mainWorkspace ? g_mainWorkspace->GetActionRegistry() : nullptr;
}

void TWaveViewWindowAnswers::RunCommand(const char* slot)
{
  // Only command slots run, and through the registry's state protocol: a
  // disabled command does nothing.
  const QByteArray name(slot ? slot : "");
  if (!g_mainWorkspace || !name.startsWith("_Act"))
    return;
  TActionRegistry* registry = g_mainWorkspace->GetActionRegistry();
  const QByteArray key = name.mid(1);
  if (!registry->Find(key))
    registry->CreateAction(key);
  if (!registry->ReceiverOf(key))
    registry->ConnectActions(g_mainWorkspace);
  registry->TriggerAction(key);
}

void TWaveViewWindowAnswers::NotifyViewChanged(QWidget* /*view*/)
{
  if (g_mainWorkspace)
    g_mainWorkspace->NotifyViewChanged();
}

bool TWaveViewWindowAnswers::IsBackstageCovering() const
{
  return g_workspaceBackstage->IsVisible();
}

void TWaveViewWindowAnswers::ShowWavePreferences(int /*page*/)
{
  // The audio-file editor's preferences are one sub-page of the Preferences.
  if (g_mainWorkspace)
    g_mainWorkspace->OpenBackstagePage(8, 19);
}

bool TWaveViewWindowAnswers::IsInCrowdedTabGroup(QWidget* parent) const
{
  for (QWidget* widget = parent; widget; widget = widget->parentWidget())
    if (auto* group = qobject_cast<TFileTabGroup*>(widget))
      return group->DockSpace() && group->DockSpace()->TabGroups().size() > 1;
  // Views are made in the edit area's holder before they reach their tab.
  return g_mainWorkspace && g_mainWorkspace->EditArea() &&
         g_mainWorkspace->EditArea()->IsHostingForCrowdedDockSpace(parent);
}

TTimeFormatNotifier* TWaveViewWindowAnswers::GetTimeFormatNotifier() const
{
  return g_mainWorkspace ? &g_mainWorkspace->Notifier() : nullptr;
}

bool TWaveViewWindowAnswers::IsSequencerFile(const TWave& document) const
{
  return TSonmiraApplication::IsSameAudioFormat(TSonmiraApplication::Instance(), document.GetIdBytes());
}

void TWaveViewWindowAnswers::RevealMarkersWindow(qint32 markerId)
{
  ::RevealMarkersWindow(1, markerId);
}

void TWaveViewWindowAnswers::ShowInsertMarkerMenu(QPoint global)
{
  if (g_mainWorkspace)
    g_mainWorkspace->ShowInsertMarkerMenu(global);
}
