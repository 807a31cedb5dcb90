/*
 * Both functions stay quiet on success and on silent errors; they differ only in the kind of
 * message box.
 */
#include "gui/viewbase/PlaybackRefusal.h"

#include "framework/appkit/TMessageBox.h"

void ShowPlaybackRefusal(const TStatus& started)
{
  if (!started && !started.Error().IsSilent())
    InfoMessage(started.Error().text);
}

void WarnOfPlaybackRefusal(const TStatus& started)
{
  if (!started && !started.Error().IsSilent())
    StopMessage(started.Error().text);
}
