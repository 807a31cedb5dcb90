#include "gui/ribbon/RibbonAnswers.h"

#include "gui/ribbon/TClipEnvelopeRibbonState.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TTransportBar.h"
#include "gui/workspace/TMainWorkspace.h"
#include "gui/workspace/WorkspaceBars.h"
#include "model/audio/MarkerNaming.h"

namespace {

// The edit area holds the ribbon and the transport bar.
class TWorkspaceBars : public IWorkspaceBars
{
public:
  TAbstractRibbon* CreateRibbon(QWidget* editArea, QWidget* mainWindow) override
  {
    return new TRibbonControl(editArea, mainWindow);
  }
  TAbstractTransportBar* CreateTransportBar(QWidget* editArea) override
  {
    return new TTransportBar(editArea);
  }
};

// New markers are named by the ribbon's Insert tab.
class TRibbonMarkerNaming : public IMarkerNamingHook
{
public:
  QString NextMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    return ribbon ? ribbon->NextMarkerName(type) : QString();
  }
  QString NextEndMarkerName(EMarkerType type) override
  {
    TRibbonControl* ribbon = Ribbon();
    return ribbon ? ribbon->NextEndMarkerName(type) : QString();
  }

private:
  static TRibbonControl* Ribbon()
  {
    return g_mainWorkspace ? qobject_cast<TRibbonControl*>(g_mainWorkspace->GetRibbon()) : nullptr;
  }
};

} // namespace

void InstallRibbonAnswers()
{
  static TRibbonMarkerNaming markerNaming;
  g_markerNamingHook.Install(&markerNaming);
  // The ribbon and the transport bar in the edit area; saving clip
  // envelope presets asks the ribbon's montage side.
  static TWorkspaceBars workspaceBars;
  static TRibbonClipEnvelopeCapture clipEnvelopeCapture;
  g_clipEnvelopeCaptureHook.Install(&clipEnvelopeCapture);
  g_workspaceBars.Install(&workspaceBars);
}

void RemoveRibbonAnswers()
{
  g_workspaceBars.Install(nullptr);
  g_clipEnvelopeCaptureHook.Install(nullptr);
  g_markerNamingHook.Install(nullptr);
}
