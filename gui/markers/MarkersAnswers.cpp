#include "gui/markers/MarkersAnswers.h"

#include "gui/markers/WaveMarkerAnswer.h"

void InstallMarkersAnswers()
{
  // Markers are made in the focused audio-file view and named by the ribbon.
  static TWaveMarkerAnswer waveMarkers;
  g_waveMarkerHook.Install(&waveMarkers);
}

void RemoveMarkersAnswers()
{
  g_waveMarkerHook.Install(nullptr);
}
