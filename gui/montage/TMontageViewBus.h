#pragma once

// The notices a montage's windows give one another that are no change of
// the montage itself: a clip gesture under way in a track area, the chain,
// slot and settings the effects window shows. One per montage, shared by
// its views and tool windows (MontageViewBusOf); only the gui posts and
// hears it, so the document's own channel (TMontageChanges) carries only
// what the document changed. Main thread.

#include "model/audio/AudioTypes.h"

#include <QObject>

class TMontage;

class TMontageViewBus : public QObject
{
  Q_OBJECT
public:
  explicit TMontageViewBus(TMontage& montage);

signals:
  // A clip on the track is being moved, resized or pressed; position is
  // where the edge the gesture holds is now.
  void SignalClipGestureInProgress(int track, frame_t position);
  // The effects window shows another chain.
  void SignalEffectsWindowChain();
  // The current slot of the effects window changed.
  void SignalEffectsWindowSlot();
  // A setting of the effects window changed.
  void SignalEffectsWindowSetting();
};

// The montage's bus, made with the first call (a child of the montage, so
// it goes with it).
TMontageViewBus& MontageViewBusOf(TMontage& montage);
