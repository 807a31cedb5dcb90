#pragma once

#include "gui/appkit/TMouseAction.h"
#include "gui/waveview/WaveMouseSupport.h"
#include "model/audio/AudioTypes.h"

#include <QPointer>

class TWaveScene;

// The play tool in the channel bands: the press plays the file from the
// pressed sample to its end (the channel of the band half pressed, or both),
// and the release stops playback and leaves the edit cursor there.
class TPlayToolAction : public TMouseAction
{
public:
  TPlayToolAction(TWaveScene* scene, QPoint press, int hitFlags);

  int OnEnd() override;

  // The channels a press in the zones plays: in the two bands of a stereo
  // file the first alone from the upper half of the first band, the second
  // alone from the lower half of the second band, else both; in the one band
  // of any other file every channel.
  static quint64 ChannelsToPlay(const TWaveScene& scene, int hitFlags);

private:
  QPointer<TWaveScene> m_scene;
  frame_t m_pressed;
  TScrollOnPlaySuspension m_noFollow;
};
