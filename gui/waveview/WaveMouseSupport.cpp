/*
 * Answers the questions that mouse edits on a wave scene share: whether magnets attract, which
 * channels a press means and which range lies between two markers. It also restarts the cursor
 * blinking and passes a changed selection on to a running loop.
 */
#include "gui/waveview/WaveMouseSupport.h"

#include "engine/processing/PlayRangeServices.h"
#include "engine/processing/PlaybackResync.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"

bool IsSnappingAllowed(const TWaveScene& scene)
{
  // Exactly half a sample per pixel still snaps.
  return !WaveViewPreferences().noSnapIfHyperZoom || scene.GetZoom().m_samplesPerPixel >= 0.5;
}

quint64 EditMaskFromHit(const TWaveScene& scene, int flags)
{
  const TWave* document = scene.GetDocument();
  if (!document)
    return 1;
  const quint64 all = document->GetChannelMask();
  // With one band the band holds every channel of the file.
  if (scene.GetBandCount() != 2)
    return all;
  // The file's mask removes channels it does not have.
  return quint64(ChannelMaskFromHitFlags(flags)) & all;
}

TFrameRange MarkerRangeAround(const TWave& document, frame_t position)
{
  const TMarkerSequence* markers = document.GetMarkerSequence();
  // The whole file is the default, and each marker found narrows one side. The end is inclusive:
  // with markers at 100 and 500, position 100 gives 100 to 499.
  frame_t start = 0;
  frame_t end = document.GetLength() - 1;
  if (markers) {
    if (const TMarker* before = markers->FindAtOrBefore(position))
      start = before->GetPosition();
    if (const TMarker* after = markers->FindNext(position))
      end = after->GetPosition() - 1;
  }
  return {start, end};
}

void RestartSceneCursorBlink(TWaveScene& scene)
{
  if (TWaveView* view = scene.GetControl()->GetView())
    view->RestartCursorBlink(true);
}

void HandSelectionToLoop(TWave& document, const IAutoReplayScope* scope)
{
  // Does nothing unless the document plays in a loop and still has a selection to follow.
  if (!document.IsBeingPlayed() || !IsLoopPlayback(&document, nullptr) || !document.HasSelection())
    return;
  // Without a transport bar nothing but the selection can be looping.
  if (scope && !scope->PlaysSelectionRange())
    return;
  ResyncPlaybackToRange(document, document.GetSelectionStart(), document.GetSelectionEnd());
}
