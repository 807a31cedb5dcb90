#pragma once

#include "gui/montage/TMontageCommandFamily.h"

#include <QtGlobal>

// The montage view's commands that add markers (at the edit cursor, named
// as the ribbon proposes, or a loop around the selected range) and that
// filter which marker types the markers window and the track area show.
class TMontageMarkerInsertCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActInsertGenericMarker(const TActionRegistry* registry);
  void _ActInsertGenericMarkerEx(const TActionRegistry* registry);
  void _ActInsertLoopStartMarker(const TActionRegistry* registry);
  void _ActInsertLoopEndMarker(const TActionRegistry* registry);
  void _ActInsertRegionStartMarker(const TActionRegistry* registry);
  void _ActInsertRegionEndMarker(const TActionRegistry* registry);
  void _ActCreateLoopFromSelection(const TActionRegistry* registry);
  void _ActFilterGenericMarker(const TActionRegistry* registry);
  void _ActFilterLoopMarkers(const TActionRegistry* registry);
  void _ActFilterRegionMarkers(const TActionRegistry* registry);

private:
  void Insert(const TActionRegistry* registry, qint32 type);
  // Shown checked while any of the types is shown; hides them all then,
  // else shows them all.
  void ToggleFilter(const TActionRegistry* registry, qint32 typeBits);
};
