#pragma once
// What an edit scope needs of the audio-file document it brackets: its undo
// lists, capturing and restoring its state, and the notices after an edit.
#include "foundation/core/TUndoable.h"

#include <QtGlobal>

class TWaveUndoMemento;

class IWaveUndoDocument
{
public:
  virtual TUndoable& GetUndoLists() = 0;
  // Fills the memento's parts from the current state, under the document's
  // mutex; with a snapshot of the view state when asked.
  virtual void CaptureUndoState(TWaveUndoMemento& memento, bool withSnapshot) = 0;
  // After the edit: fills `after` with the state the edit left (for the
  // comparison) and lets `before` keep only what the edit changed.
  virtual void CaptureEditResult(TWaveUndoMemento& before, TWaveUndoMemento& after)
  {
    (void)before;
    CaptureUndoState(after, false);
  }
  // Puts the memento's parts back, under the document's mutex; the undo view
  // snapshot or, with useUndoView false, the redo one.
  virtual void RestoreUndoState(const TWaveUndoMemento& memento, bool useUndoView) = 0;
  // An edit recorded a step of these parts: events, view titles and the
  // data-changed signals (with the new size when the length changed).
  virtual void OnEditStepRecorded(quint32 parts, bool lengthChanged) = 0;
  // A marker edit recorded no step; the marker views still hear of it.
  virtual void OnMarkerEditWithoutStep() = 0;

protected:
  ~IWaveUndoDocument() = default;
};
