/*
 * Starts from default preferences, overlays the three playback drawing flags and returns the
 * result by value, so callers hold a snapshot.
 */
#include "gui/transport/TransportViewPreferences.h"

#include "gui/transport/TransportSettings.h"

TWaveViewPreferences TTransportViewPreferences::GetPreferences() const
{
  TWaveViewPreferences preferences;
  preferences.showPlaybackRange = g_transportFlags.showPlaybackRange;
  preferences.showPlaybackAnchor = g_transportFlags.showPlaybackAnchor;
  preferences.showPlaybackRollTimes = g_transportFlags.showPlaybackRollTimes;
  return preferences;
}
