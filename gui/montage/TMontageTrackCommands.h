#pragma once

#include "gui/montage/TMontageCommandFamily.h"

class TAudioTrack;

// The montage view's track commands on the focused track: mute, solo, add,
// move, delete, route, lock and showing that track alone.
class TMontageTrackCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActMuteTrack(const TActionRegistry* registry);
  void _ActSoloTrack(const TActionRegistry* registry);
  void _ActAddStereoTrack(const TActionRegistry* registry);
  void _ActAddMonoTrack(const TActionRegistry* registry);
  void _ActMoveTrackUp(const TActionRegistry* registry);
  void _ActMoveTrackDown(const TActionRegistry* registry);
  void _ActDeleteTrack(const TActionRegistry* registry);
  void _ActRouteToMastersection(const TActionRegistry* registry);
  void _ActRouteToUpperTrack(const TActionRegistry* registry);
  void _ActRouteToMastersectionAndUpperTrack(const TActionRegistry* registry);
  void _ActLockTrack(const TActionRegistry* registry);
  void _ActTrackZoom(const TActionRegistry* registry);

private:
  TAudioTrack* Focused() const;
  void Route(const TActionRegistry* registry, int mode);
};
