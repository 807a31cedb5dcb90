#include "gui/markers/MarkersWindowMaker.h"

#include "framework/appkit/TContent.h"
#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

TAbstractTabPanel* TMarkersWindowMaker::CreateToolWindow(const TContent& content, QWidget* mainWindow)
{
  if (content.name == "MarkersWindow")
    return new TMarkersControl(nullptr);
  return m_others ? m_others->CreateToolWindow(content, mainWindow)
                  : IToolWindowMaker::CreateToolWindow(content, mainWindow);
}

void TMarkersWindowMaker::SelectMarker(TAbstractTabPanel* markersWindow, bool montageList, qint32 markerId)
{
  auto* window = qobject_cast<TMarkersControl*>(markersWindow);
  if (!window || montageList) {
    if (m_others)
      m_others->SelectMarker(markersWindow, montageList, markerId);
    return;
  }
  TWaveMarkerControl* list = window->WaveMarkers();
  TWave* document = list->FocusedDocument();
  TMarker* marker = document ? document->GetMarkerSequence()->FindById(markerId) : nullptr;
  if (!marker)
    return;
  if (document->GetMarkerSequence()->SelectMarker(marker, true)) {
    document->NotifyViews(1008);
    emit document->SignalMarkerSelection();
  }
  list->ScrollToMarkerId(markerId);
}
