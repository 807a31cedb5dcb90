#include "gui/backstage/BackstageAnswers.h"

#include "gui/backstage/TBackstageHook.h"

void InstallBackstageAnswers()
{
  static TBackstageHook backstage;
  g_workspaceBackstage.Install(&backstage);
}

void RemoveBackstageAnswers()
{
  g_workspaceBackstage.Install(nullptr);
}
