#pragma once

// The one relay of the montage the user works on now: it forwards the
// signals of the montage shown in the active montage view, so tool windows,
// the ribbon and the transport bar connect once instead of to every
// montage. Every change of the active view drops the connections made for
// the previous one and makes them anew. Main thread.

#include "framework/shell/TDocumentSignaler.h"
#include "model/audio/AudioTypes.h"

class TAudioObject;
class TMontage;

class TMontageSignaler : public TDocumentSignaler
{
  Q_OBJECT
public:
  TMontageSignaler();
  ~TMontageSignaler() override;
  static TMontageSignaler& Instance();

  // A view that does not show a montage counts as none. False when nothing
  // changed (nothing is emitted then).
  bool SetActiveView(IDocumentView* view) override;
  // The montage of the followed view, else null.
  TMontage* GetActiveMontage() const;
  static bool IsMontageView(const QObject* view);

signals:
  void SignalNewActiveMontage();
  void SignalUpdatedMontage();
  void SignalSelectedRangeChanged();
  void SignalClipSelectionChanged();
  void SignalActiveClip(TMontage* montage);
  void SignalNewCursorPosition(const TAudioObject* document, BUserAction userAction);
  void SignalPossibleStyleSwitch();
  void SignalNewVisibleRange();
  void SignalUseMasterSection();
  void SignalMovedOrResizedClips();
};

// Whether the followed montage has an active clip.
bool ActiveMontageHasActiveClip();

void RegisterMontageSignaler();
void UnregisterMontageSignaler();
