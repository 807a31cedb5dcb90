#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's marker commands: deleting, selecting and locking
// markers, binding the selected markers to the active clip's start or end
// and detaching them, and naming them.
class TMontageMarkerCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActDeleteSelectedMarkers(const TActionRegistry* registry);
  void _ActSelectedAllMarkers(const TActionRegistry* registry);
  void _ActInvertMarkerSelection(const TActionRegistry* registry);
  void _ActDeselectMarkers(const TActionRegistry* registry);
  void _ActLockMarker(const TActionRegistry* registry);
  void _ActAttachMarkerToClipStart(const TActionRegistry* registry);
  void _ActAttachMarkerToClipEnd(const TActionRegistry* registry);
  void _ActDetachMarker(const TActionRegistry* registry);
  void _ActMarkerNaming(const TActionRegistry* registry);

private:
  bool HasSelectedMarker() const;
  // Binds the selected markers to the first selected clip, else the active
  // one (anchor 1 start, 2 end), or detaches them (anchor 0).
  void Bind(const TActionRegistry* registry, int anchor);
};
