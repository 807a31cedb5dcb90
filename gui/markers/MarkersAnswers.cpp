/*
 * Keeps one connection from the views' select-all signal to the function that selects the listed
 * markers.
 */
#include "gui/markers/MarkersAnswers.h"

#include "gui/markers/WaveMarkerAnswer.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"

namespace {
QMetaObject::Connection g_selectAll;
} // namespace

void InstallMarkersAnswers()
{
  // Dropping the earlier connection first keeps a repeated install from answering the signal
  // twice.
  QObject::disconnect(g_selectAll);
  TWaveViewWindowSignaler& views = TWaveViewWindowSignaler::Instance();
  g_selectAll = QObject::connect(&views, &TWaveViewWindowSignaler::SignalSelectAllListedMarkers, &views,
                                 &SelectAllListedMarkers);
}

void RemoveMarkersAnswers()
{
  QObject::disconnect(g_selectAll);
}
