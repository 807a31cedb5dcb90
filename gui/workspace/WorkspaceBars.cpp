/*
 * Hands out the maker of the edit area's ribbon and transport bar through one replaceable pointer.
 * The pointer starts at the real maker; a TScopedWorkspaceBars swaps it and puts the former one
 * back, so nested scopes have to end in the reverse order of their start.
 */
#include "gui/workspace/WorkspaceBars.h"

#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TTransportBar.h"

namespace {

// Returns the pointer itself by reference, so that the scoped class can assign to it.
IWorkspaceBars*& CurrentBars()
{
  static IWorkspaceBars real;
  static IWorkspaceBars* current = &real;
  return current;
}

} // namespace

TAbstractRibbon* IWorkspaceBars::CreateRibbon(QWidget* editArea, QWidget* mainWindow)
{
  // The tab at the front is built for the first picture, the others after it.
  return new TRibbonControl(editArea, mainWindow, TRibbonControl::ETabBuilding::kWhenFirstNeeded);
}

TAbstractTransportBar* IWorkspaceBars::CreateTransportBar(QWidget* editArea)
{
  return new TTransportBar(editArea);
}

TAbstractRibbon* TStandInBars::CreateRibbon(QWidget* editArea, QWidget*)
{
  auto* ribbon = new TAbstractRibbon(editArea);
  ribbon->setObjectName(QStringLiteral("Ribbon"));
  ribbon->setMinimumHeight(24);
  return ribbon;
}

TAbstractTransportBar* TStandInBars::CreateTransportBar(QWidget* editArea)
{
  auto* bar = new TAbstractTransportBar(editArea);
  bar->setObjectName(QStringLiteral("TransportBar"));
  bar->setMinimumHeight(24);
  return bar;
}

IWorkspaceBars& WorkspaceBars()
{
  return *CurrentBars();
}

TScopedWorkspaceBars::TScopedWorkspaceBars(IWorkspaceBars& bars) : m_previous(CurrentBars())
{
  // The address is kept, not a copy, so the maker has to outlive this object.
  CurrentBars() = &bars;
}

TScopedWorkspaceBars::~TScopedWorkspaceBars()
{
  CurrentBars() = m_previous;
}
