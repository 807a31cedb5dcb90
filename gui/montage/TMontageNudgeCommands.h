#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The nudge commands in a montage: the montage's nudge target (the focused
// clip's position unless an edit chose an edge, a fade, the cursor, a
// selection edge, the view's nudge marker or an envelope level; or the
// running playback) moves one step back or forth. Steps in a row are one
// undo step.
class TMontageNudgeCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActWaveNudgeLeft(const TActionRegistry* registry);
  void _ActWaveNudgeRight(const TActionRegistry* registry);

private:
  void NudgeTarget(const TActionRegistry* registry, bool forwards);
};
