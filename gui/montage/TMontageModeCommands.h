#pragma once

#include "gui/montage/TMontageCommandFamily.h"
#include "model/audio/ERippleMode.h"

// The montage view's editing-mode commands: default fades in new clips, the
// automatic crossfade mode, automatic shifting (ripple), snapping and its
// magnets, and the full attachment of markers to their clips.
class TMontageModeCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActAutoCreateFades(const TActionRegistry* registry);
  void _ActNoAutoXFading(const TActionRegistry* registry);
  void _ActNoXFadingFreeOverlap(const TActionRegistry* registry);
  void _ActNoAutoShifting(const TActionRegistry* registry);
  void _ActAutoTrackShifting(const TActionRegistry* registry);
  void _ActAutoGlobalShifting(const TActionRegistry* registry);
  void _ActGlobalSnap(const TActionRegistry* registry);
  void _ActMonMagnetizeTime(const TActionRegistry* registry);
  void _ActMonMagnetizeCursor(const TActionRegistry* registry);
  void _ActMonMagnetizeClipStart(const TActionRegistry* registry);
  void _ActMonMagnetizeClipEnd(const TActionRegistry* registry);
  void _ActMonMagnetizeStart(const TActionRegistry* registry);
  void _ActMonMagnetizeMarkers(const TActionRegistry* registry);
  void _ActMonMagnetizeCue(const TActionRegistry* registry);
  void _ActMonMagnetizeEndCue(const TActionRegistry* registry);
  void _ActFullClipAttachment(const TActionRegistry* registry);

private:
  void ChooseCrossfadeMode(const TActionRegistry* registry, int mode);
  void ChooseRippleMode(const TActionRegistry* registry, ERippleMode mode);
  void ToggleMagnet(const TActionRegistry* registry, int magnet);
};
