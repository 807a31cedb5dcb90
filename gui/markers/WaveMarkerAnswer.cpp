#include "gui/markers/WaveMarkerAnswer.h"

#include "framework/shell/TDocumentSignaler.h"
#include "gui/appkit/TView.h"
#include "gui/appkit/TWindowManager.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"

void SelectAllListedMarkers()
{
  // The window is made when nothing has asked for it yet: its list is the
  // one the marker commands act on.
  TAbstractTabPanel* panel = g_windowManager ? g_windowManager->ToolPanel("MarkersWindow") : nullptr;
  if (auto* window = qobject_cast<TMarkersControl*>(panel))
    window->GetWaveMarkerControl()->Table()->selectAll();
}
