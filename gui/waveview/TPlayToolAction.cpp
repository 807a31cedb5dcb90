/*
 * Starts playback in the constructor, with the channels ChannelsToPlay picks, and stops it in
 * OnEnd; m_pressed, held at 0 or above, is both the sample played from and the place the cursor
 * gets.
 */
#include "gui/waveview/TPlayToolAction.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "gui/viewbase/PlaybackRefusal.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveHit.h"
#include "gui/waveview/TWaveScene.h"
#include "model/document/TWave.h"

quint64 TPlayToolAction::ChannelsToPlay(const TWaveScene& scene, int hitFlags)
{
  const TWave* document = scene.GetDocument();
  if (!document || document->GetChannelCount() < 2)
    return 1;
  // One band shows every channel of the file: a press in it plays them all,
  // as the cursor over it and a selection in it say.
  if (scene.GetBandCount() != 2)
    return document->GetChannelMask();
  // Both bits of a zone must be set, so the lower half of the first band matches neither test and
  // gets the whole mask.
  const auto inZone = [hitFlags](int zone) { return (hitFlags & zone) == zone; };
  if (inZone(TWaveHit::kFirstChannel | TWaveHit::kUpperHalf))
    return 1;
  if (inZone(TWaveHit::kSecondChannel | TWaveHit::kLowerHalf))
    return 2;
  return document->GetChannelMask();
}

TPlayToolAction::TPlayToolAction(TWaveScene* scene, QPoint press, int hitFlags)
    : TMouseAction(press, 0), m_scene(scene),
      m_pressed(std::max<frame_t>(0, scene->ColumnToSample(qint64(press.x()))))
{
  TWave* document = scene->GetDocument();
  if (!document)
    return;
  WarnOfPlaybackRefusal(StartPlayingChannels(*document, m_pressed, ChannelsToPlay(*scene, hitFlags)));
}

int TPlayToolAction::OnEnd()
{
  // The scene may be gone by the release; playback is stopped even then, and only the cursor move
  // is dropped.
  TWave* document = m_scene ? m_scene->GetDocument() : nullptr;
  StopPlayingDocument();
  if (document)
    document->MoveCursor(m_pressed, true);
  return 1;
}
