#include "gui/workspace/WorkspaceBars.h"

#include "gui/transport/TAbstractTransportBar.h"
#include "gui/workspace/TAbstractRibbon.h"

THook<IWorkspaceBars> g_workspaceBars("WorkspaceBars", EHookNeed::kOptional);

TAbstractRibbon* IWorkspaceBars::CreateRibbon(QWidget* editArea, QWidget* mainWindow)
{
  auto* ribbon = new TAbstractRibbon(editArea);
  ribbon->setObjectName(QStringLiteral("Ribbon"));
  ribbon->setMinimumHeight(24);
  return ribbon;
}

TAbstractTransportBar* IWorkspaceBars::CreateTransportBar(QWidget* editArea)
{
  auto* bar = new TAbstractTransportBar(editArea);
  bar->setObjectName(QStringLiteral("TransportBar"));
  bar->setMinimumHeight(24);
  return bar;
}
