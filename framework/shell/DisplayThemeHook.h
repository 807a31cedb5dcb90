#pragma once

// What a change of the application's look asks of the display styles,
// which the style folder of the views answers: each style set that showed
// the previous look follows to the new one, and open montages take the
// montage colours again. Main thread.
#include "foundation/base/THook.h"

class IDisplayThemeHook
{
public:
  virtual ~IDisplayThemeHook() = default;
  // The montage colour set follows when it showed the previous look.
  virtual void FollowMontageTheme(int previous, int current) {}
  // The audio-file style list follows when it showed the previous look.
  virtual void FollowWaveTheme(int previous, int current) {}
  // Every open montage takes its clip colours from the set again.
  virtual void RefreshOpenMontageColors() {}
};
extern THook<IDisplayThemeHook> g_displayThemeHook;
