/*
 * Gives each marker action its own slot, which forwards the pane's document and the action to a
 * shared marker function. The slots keep no state of their own and take document and control from
 * the base class. Most leave the check of the action's context to the function they call.
 */
#pragma once

#include "gui/waveview/TWaveCommandFamily.h"

// The marker commands of an audio-file pane: inserting markers of each kind, regions and
// loops from the selection, selecting, locking, naming and filtering them.
class TWaveMarkerCommands : public TWaveCommandFamily
{
  Q_OBJECT
public:
  using TWaveCommandFamily::TWaveCommandFamily;

public slots:
  void _ActInsertGenericMarker(const TActionRegistry* ar);
  // Opens the creation dialog instead of inserting at once, and checks the action's context
  // itself.
  void _ActInsertGenericMarkerEx(const TActionRegistry* ar);
  void _ActInsertLoopStartMarker(const TActionRegistry* ar);
  void _ActInsertLoopEndMarker(const TActionRegistry* ar);
  void _ActInsertRegionStartMarker(const TActionRegistry* ar);
  void _ActInsertRegionEndMarker(const TActionRegistry* ar);
  void _ActCreateLoopFromSelection(const TActionRegistry* ar);
  void _ActCreateGenericRegionFromSelection(const TActionRegistry* ar);
  void _ActDeleteSelectedMarkers(const TActionRegistry* ar);
  // Works through a signal rather than on the document.
  void _ActSelectedAllMarkers(const TActionRegistry* ar);
  void _ActSelectMarkersInTimeRange(const TActionRegistry* ar);
  void _ActInvertMarkerSelection(const TActionRegistry* ar);
  void _ActDeselectMarkers(const TActionRegistry* ar);
  void _ActLockMarker(const TActionRegistry* ar);
  void _ActMarkerNaming(const TActionRegistry* ar);
  void _ActFilterGenericMarker(const TActionRegistry* ar);
  void _ActFilterLoopMarkers(const TActionRegistry* ar);
  void _ActFilterRegionMarkers(const TActionRegistry* ar);
};
