#pragma once

#include <QtGlobal>

class TAbstractTabPanel;

// Selects the marker of that id in the audio-file list of the markers window
// ("MarkersWindow") alone and shows its row; false when the panel is not
// the markers window (the montage list is not built yet).
bool SelectMarkerInMarkersWindow(TAbstractTabPanel* markersWindow, qint32 markerId);
