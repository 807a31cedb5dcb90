#include "gui/markers/MarkersAnswers.h"

#include "gui/markers/WaveMarkerAnswer.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"

namespace {
QMetaObject::Connection g_selectAll;
} // namespace

void InstallMarkersAnswers()
{
  // Markers are made in the focused audio-file view and named by the ribbon.
  static TWaveMarkerAnswer waveMarkers;
  g_waveMarkerHook.Install(&waveMarkers);
  QObject::disconnect(g_selectAll);
  TWaveViewWindowSignaler& views = TWaveViewWindowSignaler::Instance();
  g_selectAll = QObject::connect(&views, &TWaveViewWindowSignaler::SignalSelectAllListedMarkers, &views,
                                 &SelectAllListedMarkers);
}

void RemoveMarkersAnswers()
{
  QObject::disconnect(g_selectAll);
  g_waveMarkerHook.Install(nullptr);
}
