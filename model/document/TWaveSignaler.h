#pragma once
// The one relay of the audio file the user works on now: it forwards the
// signals of the document shown in the active audio-file view, so panels,
// tool windows and dialogs connect to it once instead of to each document.
// The application tells it which view is active; every change drops all of
// the connections made for the previous view and makes them anew. Main
// thread.
#include "framework/shell/TDocumentSignaler.h"
#include "model/audio/AudioTypes.h"

class TAudioObject;
class TWave;

class TWaveSignaler : public TDocumentSignaler
{
  Q_OBJECT
public:
  TWaveSignaler();
  ~TWaveSignaler() override;

  // The program's relay; RegisterWaveSignaler makes it known to the shell.
  static TWaveSignaler& Instance();

  // A view that is not an audio-file view counts as none. False when
  // nothing changed (nothing is emitted then).
  bool SetActiveView(IDocumentView* view) override;

  // The document of the active audio-file view, else null.
  TWave* GetActiveWave() const;
  // The document of the active view, else that of the last audio-file view.
  TWave* GetActiveOrLastWave() const;

  // Whether the view is an audio-file view.
  static bool IsWaveView(const QObject* view);

signals:
  void SignalUpdatedWave();
  void SignalWaveSelectionChanged(BUserAction userAction);
  void SignalUpdatedPeakFile();
  void SignalNewCursorPosition(const TAudioObject* document, BUserAction userAction);
  void SignalNewActiveWave();
  void SignalPossibleStyleSwitch();
  void SignalNewVisibleRange();
  void SignalUseMasterSection();
  void SignalNoActiveWave();
  // The active audio-file view changed (either may be null), before the
  // connections to the new one's document are made: the command states
  // leave the previous view and follow the new one, and the new view's
  // visible range is told on as SignalNewVisibleRange().
  void SignalActiveWaveViewChanged(IDocumentView* previous, IDocumentView* active);
  // The active document's metadata changed (a save read it back).
  void SignalMetadataChanged();
};

// Registers the relay with the shell (start-up) and removes it (exit).
void RegisterWaveSignaler();
void UnregisterWaveSignaler();

// Connects the sender's SignalUpdatedWave() and
// SignalWaveSelectionChanged(BUserAction) to one slot of the receiver (a
// SLOT() signature), so that one slot follows either change.
void ConnectToWaveChanges(const QObject* sender, const QObject* receiver, const char* slot);
