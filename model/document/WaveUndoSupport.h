#pragma once
// Undo and redo of audio-file documents: the edit scope's view of a TWave
// and the document's undo hooks, which TWave forwards here.
#include "model/document/IWaveUndoDocument.h"

#include <memory>

class TUndoMemento;
class TWave;

// Captures and restores a TWave's state for its edit scopes.
class TWaveUndoDocument : public IWaveUndoDocument
{
public:
  explicit TWaveUndoDocument(TWave& wave) : m_wave(wave) {}
  virtual ~TWaveUndoDocument() = default;

  TUndoable& GetUndoLists() override;
  void CaptureUndoState(TWaveUndoMemento& memento, bool withSnapshot) override;
  void CaptureEditResult(TWaveUndoMemento& before, TWaveUndoMemento& after) override;
  void RestoreUndoState(const TWaveUndoMemento& memento, bool useUndoView) override;
  void OnEditStepRecorded(quint32 parts, bool lengthChanged) override;
  void OnMarkerEditWithoutStep() override;

private:
  TWave& m_wave;
};

// The restore hook: undoes or redoes the step and answers the state it
// replaced.
std::unique_ptr<TUndoMemento> RestoreWaveUndoStep(TWave& wave, TUndoMemento& step, bool redo);
// The step-recorded hook: drops the working copies other tools own and,
// unless quiet, reports the step with its duration.
void OnWaveUndoStepRecorded(TWave& wave, const TUndoMemento& step, bool quiet);
// After an undo or a redo; `otherTop` is the step now on top of the list
// the restored step did not go to (may be null).
void OnWaveAfterUndoRedo(TWave& wave, TUndoMemento* otherTop);
