#pragma once

#include "model/document/AudioFileRequests.h"

#include <QString>

// A view that plays what it shows when the transport's play command comes
// while the keyboard focus is inside it: the file browser plays its file,
// the markers window its marker. The transport finds it among the focused
// widget and its ancestors, up to the window or dock.
class IFocusedViewPlayer
{
public:
  virtual ~IFocusedViewPlayer() = default;
  // Answers the play key of what plays; plays it unless the hint is the
  // query hint (ks_playbackQueryHint).
  virtual QString _Play(QString hint, EPlayRangeOptions mode) = 0;
};
