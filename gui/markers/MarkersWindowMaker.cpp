/*
 * Selects a marker by its id in the document the markers list has in focus, then scrolls the list
 * to it.
 */
#include "gui/markers/MarkersWindowMaker.h"

#include "gui/markers/TMarkersControl.h"
#include "gui/markers/TWaveMarkerControl.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveLiveEdits.h"

bool SelectMarkerInMarkersWindow(TAbstractTabPanel* markersWindow, qint32 markerId)
{
  auto* window = qobject_cast<TMarkersControl*>(markersWindow);
  if (!window)
    return false;
  TWaveMarkerControl* list = window->GetWaveMarkerControl();
  TWave* document = list->FocusedDocument();
  TMarker* marker = document ? document->GetMarkerSequence()->FindById(markerId) : nullptr;
  // False is kept for a panel of another kind; without a document or a matching marker nothing
  // changes, yet the answer is true.
  if (!marker)
    return true;
  TWaveLiveEdits(*document).SelectMarker(*marker, true);
  list->ScrollToMarkerId(markerId);
  return true;
}
