#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's commands that play one clip alone: over its whole
// range, from a pre-roll before it (the length the held modifier keys
// choose), or only its part inside the time selection.
class TMontagePlayCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActPlayClip(const TActionRegistry* registry);
  void _ActPlayClipPreRoll(const TActionRegistry* registry);
  void _ActPlayClipSelection(const TActionRegistry* registry);

private:
  // The target clip when it is an audio clip, else none.
  TClip* AudioTarget() const;
  // Whether the clip and the selected range share a frame.
  bool MeetsSelection(const TClip& clip) const;
};
