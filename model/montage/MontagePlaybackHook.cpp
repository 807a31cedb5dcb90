/*
 * Defines the hook and its base answer: false, which a caller reads as a refused start.
 */
#include "model/montage/MontagePlaybackHook.h"

THook<IMontagePlaybackStarter> g_montagePlaybackHook("g_montagePlaybackHook", EHookNeed::kRequired);

bool IMontagePlaybackStarter::StartMontagePlayback(TMontage&, bool, EPlayKind, frame_t, frame_t, QObject*,
                                                   void*, const TPlayRange*)
{
  return false;
}
