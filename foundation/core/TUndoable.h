#pragma once

#include "foundation/core/TChiefOperator.h"
#include "foundation/core/TUndoMemento.h"

#include <QString>

#include <climits>
#include <memory>
#include <optional>

// An undo history whose steps are mementos: an edit saves the state it
// replaces as a memento; undo asks the owner to restore it (the restore hook)
// and keeps the memento of the state that replaced, for redo, and the other
// way round. Each memento is one step of the owner's TChiefOperator history,
// so a memento document is undone and redone the way every other document is.
// The owner also learns of every recorded step.
class TUndoable : public TChiefOperator
{
public:
  // At most that many undo steps are kept; the oldest go first.
  explicit TUndoable(int maxUndoMementos = INT_MAX);
  ~TUndoable() override;

  // Records a step; the redo steps are dropped. Calls the step-recorded hook
  // with the memento's quiet option.
  void AddToUndoList(std::unique_ptr<TUndoMemento> memento);
  // Records the before-memento only when it differs from the after-state:
  // done, or nothing to change.
  [[nodiscard]] TSubmitResult AdoptMementoIfDifference(std::unique_ptr<TUndoMemento> before,
                                                       const TUndoMemento& after);

  // The most recent step's memento, or null.
  const TUndoMemento* GetLastUndoMemento() const;
  TUndoMemento* GetLastUndoMemento();
  // The memento the next redo restores, or null.
  TUndoMemento* GetNextRedoMemento();

  // Recording by name: after DoNotSaveUndoMementosWithName(name) steps of that
  // name are no longer recorded (an edit repeated many times records only its
  // first step); SaveUndoMementosWithAnyName ends that.
  bool IsUndoEnabledFor(const QString& name) const;
  void DoNotSaveUndoMementosWithName(const QString& name);
  void SaveUndoMementosWithAnyName();

  // The owner's state was saved: remembered to tell whether it can still be
  // reached.
  void MarkSavedState() { m_savedState = m_currentState; }
  bool IsAtSavedState() const { return m_currentState == m_savedState; }
  // Empties the history. closing: the owner goes away, so its saved state
  // does not matter; otherwise *savedStateLost tells whether the saved state
  // could only have been reached through the dropped steps.
  void ClearUndoRedoMementos(bool closing, bool* savedStateLost = nullptr);

  // Every memento of the history, oldest first: the undo steps, then the
  // undone ones.
  void ForEachMemento(const std::function<void(const TUndoMemento&)>& visit) const;

  virtual int GetNumInvolvedUndoFiles() const;
  virtual qint64 GetInvolvedUndoMemory() const;
  virtual qint64 GetInvolvedUndoDiskSpace() const;
  // A step was recorded since the saved state.
  virtual bool HasMajorModification() const { return !IsAtSavedState(); }

protected:
  // After a step was recorded.
  virtual void OnUndoStepRecorded(TUndoMemento* memento, bool quiet);
  // Puts the memento's state back (redo false: an undo) and answers the
  // memento of the state it replaced, kept for the opposite direction (null
  // when there is none).
  virtual std::unique_ptr<TUndoMemento> RestoreUndoMemento(TUndoMemento& memento, bool redo) = 0;
  // After an undo or a redo.
  virtual void OnAfterUndoRedo(bool redo);

  void OnOperationDone(qint64 operationId) override;
  void OnHistoryMoved() override;

private:
  class TMementoStep;

  static TUndoMemento* MementoOf(const TOperation* operation);
  // The sum of one query over the mementos of the history.
  template <typename TValue, typename TQuery> TValue SumOverMementos(TQuery query) const;

  QString m_suspendedName;
  bool m_suspended = false;
  qint64 m_currentState = 0;
  qint64 m_savedState = 0;
  qint64 m_nextState = 1;
  // Set by a step that was restored, for the after-undo hook.
  std::optional<bool> m_restoredRedo;
};
