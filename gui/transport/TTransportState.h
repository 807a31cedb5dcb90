#pragma once

#include "foundation/core/TClockTimer.h"
#include "model/audio/TAudioObject.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class TAutoReplayScope;
class TTransportBar;

// What the transport bar remembers between its commands: the items the user
// last picked in a document, the anchor and range last played, whether
// anchors and ranges are searched from the cursor, the automatic replay of
// an edit in progress, the pending restore of the options after a preset
// played and its timers. One per bar, owned by it.
// Main thread.
class TTransportState : public QObject
{
  Q_OBJECT
public:
  // Replay states.
  enum EReplay
  {
    kReplayIdle = 0,
    kReplayArmed = -1,
    kReplayFromAnchor = 2,
    kReplayUntilAnchor = 3,
    kReplayRange = 4
  };

  explicit TTransportState(TTransportBar& bar);
  // The bar's state, made on first use.
  static TTransportState& Of(TTransportBar& bar);

  TTransportBar& Bar() const { return m_bar; }
  // Sets replayState; the main bar's also goes to the documents
  // (model/document/TransportPlayMode.h).
  void SetReplayState(int state);
  // Forgets the cached anchor and range.
  void ResetCaches();
  // The picked items count only for the document they were picked in.
  bool IsPicked(const TAudioObject* document) const { return document && pickedDocument == document; }

  QPointer<TAudioObject> pickedDocument;
  int pickedMarkerId = -1;
  frame_t pickedMarkerPosition = -1; // the dragged position, -1: the marker's own
  int pickedEnvelopeClipId = 0;      // the clip of the envelope point picked last; 0 none
  frame_t pickedEnvelopePoint = -1;  // montage time of that point
  int fadeOutClipId = 0;             // the clip whose end side (the left of a crossfade) was picked
  int fadeInClipId = 0;              // the clip whose start side (the right of a crossfade) was picked
  frame_t cachedAnchor = -1;
  TFrameRange cachedRange;
  bool anchorSearch = true; // search from the cursor rather than the picked items
  bool rangeSearch = true;

  int replayState = kReplayIdle;
  TAutoReplayScope* scope = nullptr;
  bool restorePending = false;

  // On the clock timers, so that tests advance their time.
  TClockTimer replayTimer;  // 100 ms before a replay
  TClockTimer restoreTimer; // 200 ms before the options come back
  TClockTimer stepTimer;    // 100 ms steps of the rewind and forward buttons
  bool stepForward = false;

  // The time display's refresh; it sleeps while nothing plays and nothing
  // the user does could move the position shown.
  QTimer* timeDisplayTimer = nullptr;
  int timeDisplayIdleTicks = 0;

private:
  TTransportBar& m_bar;
};

// The key of the item the focused list view played last; one per process.
QString& PlayContextKey();
